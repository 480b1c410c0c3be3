#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/schema/condition_clause.hpp"

namespace kestrune {

class GameModule;

// The state of the condition builder: its clauses, whether all or any of
// them must hold, whether the current condition is kept, and the problem
// that "Use" found. The widget shows it and calls its edits; it writes the
// condition text and never reads one back.
class ConditionBuilderModel {
public:
    // The type of a module variable by id, or none when there is no such
    // variable (or no loaded module).
    using VariableType = std::function<std::optional<std::string>(const std::string& id)>;

    // Variable types read from a loaded module (null: no module), which
    // the lookup keeps alive.
    static VariableType typesOf(std::shared_ptr<const GameModule> module);

    ConditionBuilderModel(std::string currentText, VariableType variableType);

    const std::vector<ConditionClause>& clauses() const { return clauses_; }
    const std::string& currentText() const { return current_; }
    // The type of the variable a clause names; none for other subjects.
    std::optional<std::string> varType(std::size_t clause) const;
    SubjectKind kind(std::size_t clause) const;

    bool all() const { return all_; }
    void setAll(bool all) { all_ = all; }
    // The keep row shows only over a current condition that is not blank.
    bool hasKeepRow() const;
    std::string keepLabel() const;
    bool keep() const { return keep_; }
    void setKeep(bool keep) { keep_ = keep; }

    void addClause();
    bool canRemove() const { return clauses_.size() > 1; }
    void removeClause(std::size_t clause);
    // A new subject empties the argument and the value; number and operator
    // stay, the operator put right for the new kind.
    void setSubject(std::size_t clause, const std::string& subjectId);
    void setArg(std::size_t clause, std::string arg);
    // Left as it was when the text is not a whole number.
    void setNumberText(std::size_t clause, const std::string& text);
    void setOp(std::size_t clause, std::string op);
    // Typed values clear the problem; values chosen from a drop-down do not.
    void setValue(std::size_t clause, std::string value, bool typed);

    // The clauses joined; the result adds the kept condition in front.
    std::string built() const;
    std::string result() const;
    const std::optional<std::string>& problem() const { return problem_; }
    // "Use": the result, or none with the first clause's problem shown.
    std::optional<std::string> ok();

private:
    void fixOperators();

    std::string current_;
    VariableType variableType_;
    std::vector<ConditionClause> clauses_;
    bool all_ = true;
    bool keep_ = false;
    std::optional<std::string> problem_;
};

} // namespace kestrune
