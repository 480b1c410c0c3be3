#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/schema/field_spec.hpp"

namespace kestrune {

// The kind of value a test compares, which decides its operators.
enum class SubjectKind { boolean, number, text };

// "is", "is not" / "==" … ">=" / "==", "!=": the first is the default.
const std::vector<std::string>& operatorsOf(SubjectKind kind);

// One thing a condition can test, such as the party's gold.
struct ConditionSubject {
    // The name written into the expression.
    std::string id;
    // The name shown in the subject drop-down and in problem messages.
    std::string label;
    SubjectKind kind = SubjectKind::number;
    // The kind of id the test takes as its argument.
    std::optional<RefKind> argRef;
    // The test takes a whole number (a member, the moon, n).
    bool takesNumber = false;
    // The label of the number box.
    std::string numberLabel;
    // The kind of id the compared value is chosen from.
    std::optional<RefKind> valueRef;
};

// The 15 subjects, in the order of the subject drop-down.
const std::vector<ConditionSubject>& conditionSubjects();
// The first subject with the id; the variable subject for an unknown id.
const ConditionSubject& subjectById(const std::string& id);

// One test of the condition builder, changed in place as the user edits it.
// `varType` is the type of the variable the clause names ("int", "bool",
// "string"), none when the module lacks it or has not loaded.
struct ConditionClause {
    explicit ConditionClause(const ConditionSubject& subject);

    const ConditionSubject* subject;
    // The chosen id of the argument; "" for none.
    std::string arg;
    // The member, moon or n.
    int64_t number = 1;
    std::string op;
    // The compared value as typed or chosen.
    std::string value;

    // The variable subject follows its variable's type; every other subject
    // has its own kind.
    SubjectKind kind(const std::optional<std::string>& varType) const;
    std::string toExpr(const std::optional<std::string>& varType) const;
    // What is missing before the clause can be used, or none.
    std::optional<std::string> problem(const std::optional<std::string>& varType) const;
};

// The texts joined with " && " (all) or " || " (any), without brackets.
std::string combineClauses(const std::vector<std::string>& texts, bool all);

// One condition that needs both: a side holding "||" is bracketed; an empty
// side gives the other.
std::string andWith(const std::string& a, const std::string& b);

} // namespace kestrune
