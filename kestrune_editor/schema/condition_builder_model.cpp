/*
 * Keeps a list of condition clauses in step with the user's edits and writes them out as one
 * condition text. An edit that can change a clause's kind ends in fixOperators, so the stored
 * operator is one that kind offers. Output runs the other way: toExpr writes each clause,
 * combineClauses joins them in built, and result puts the kept condition in front through andWith.
 * Only ok sets the problem message; later edits of subject, argument or typed value clear it.
 */
#include "kestrune_editor/schema/condition_builder_model.hpp"

#include <algorithm>

#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_engine/data/game_module.hpp"

namespace kestrune {

ConditionBuilderModel::VariableType ConditionBuilderModel::typesOf(std::shared_ptr<const GameModule> module) {
    return [module = std::move(module)](const std::string& id) -> std::optional<std::string> {
        if (module == nullptr) return std::nullopt;
        const VariableDef* variable = module->variables().find(id);
        if (variable == nullptr) return std::nullopt;
        return variable->type;
    };
}

ConditionBuilderModel::ConditionBuilderModel(std::string currentText, VariableType variableType)
    : current_(std::move(currentText)), variableType_(std::move(variableType)) {
    clauses_.emplace_back(subjectById("variable"));
    // An existing condition is kept by default, so using the builder adds to it rather than
    // replacing it until the user turns keep off.
    keep_ = hasKeepRow();
    fixOperators();
}

std::optional<std::string> ConditionBuilderModel::varType(std::size_t clause) const {
    const ConditionClause& c = clauses_.at(clause);
    if (c.subject->id != "variable" || !variableType_) return std::nullopt;
    return variableType_(c.arg);
}

SubjectKind ConditionBuilderModel::kind(std::size_t clause) const { return clauses_.at(clause).kind(varType(clause)); }

bool ConditionBuilderModel::hasKeepRow() const { return !trimText(current_).empty(); }

std::string ConditionBuilderModel::keepLabel() const {
    return "Keep the current condition (" + trimText(current_) + ") and add these";
}

void ConditionBuilderModel::addClause() {
    clauses_.emplace_back(subjectById("variable"));
    fixOperators();
}

void ConditionBuilderModel::removeClause(std::size_t clause) {
    // The last clause stays, so built has at least one clause to write and clauses_.front()
    // remains valid for the widget's first row.
    if (!canRemove() || clause >= clauses_.size()) return;
    clauses_.erase(clauses_.begin() + static_cast<std::ptrdiff_t>(clause));
}

void ConditionBuilderModel::setSubject(std::size_t clause, const std::string& subjectId) {
    ConditionClause& c = clauses_.at(clause);
    c.subject = &subjectById(subjectId);
    c.arg.clear();
    c.value.clear();
    problem_.reset();
    // This must follow the change of subject, because kind reads the new subject to decide which
    // operators are allowed.
    fixOperators();
}

void ConditionBuilderModel::setArg(std::size_t clause, std::string arg) {
    clauses_.at(clause).arg = std::move(arg);
    problem_.reset();
    fixOperators();
}

void ConditionBuilderModel::setNumberText(std::size_t clause, const std::string& text) {
    if (const auto number = parseWholeNumber(trimText(text))) clauses_.at(clause).number = *number;
}

void ConditionBuilderModel::setOp(std::size_t clause, std::string op) {
    clauses_.at(clause).op = std::move(op);
    fixOperators();
}

void ConditionBuilderModel::setValue(std::size_t clause, std::string value, bool typed) {
    clauses_.at(clause).value = std::move(value);
    if (typed) problem_.reset();
}

std::string ConditionBuilderModel::built() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < clauses_.size(); ++i) texts.push_back(clauses_[i].toExpr(varType(i)));
    return combineClauses(texts, all_);
}

// With "gold > 5" kept and two clauses joined by "||", andWith brackets the new part: gold > 5 &&
// (a || b).
std::string ConditionBuilderModel::result() const { return keep_ ? andWith(current_, built()) : built(); }

std::optional<std::string> ConditionBuilderModel::ok() {
    for (std::size_t i = 0; i < clauses_.size(); ++i) {
        if (auto problem = clauses_[i].problem(varType(i))) {
            problem_ = std::move(problem);
            return std::nullopt;
        }
    }
    problem_.reset();
    return result();
}

void ConditionBuilderModel::fixOperators() {
    // A new subject or variable type can change the kind, and with it the
    // operators offered.
    for (std::size_t i = 0; i < clauses_.size(); ++i) {
        // A clause set to "<" whose variable turns out to be a bool falls back to "is"; an
        // operator the new kind also offers is left alone.
        const auto& ops = operatorsOf(kind(i));
        if (std::find(ops.begin(), ops.end(), clauses_[i].op) == ops.end()) clauses_[i].op = ops.front();
    }
}

} // namespace kestrune
