/*
 * Checks how conditions are put together from single tests, from one clause up to the whole
 * builder. A clause turns its subject, operator and value into expression text and separately
 * reports what is still wrong with it. The combining functions join such texts with && or || and
 * add brackets where they are needed. The model holds the list of clauses and the condition it
 * started with, asks a callback for variable types, and yields either the raw text through
 * result() or a checked one through ok().
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kestrune_editor/schema/condition_builder_model.hpp"

namespace kestrune {
namespace {

// Stands in for a project's variable table. The lambda owns the map by moving it into its capture,
// since the parameter is gone once this function returns. An id that is not in the map gives
// nullopt, meaning that its type is unknown.
ConditionBuilderModel::VariableType types(std::map<std::string, std::string> table) {
    return [table = std::move(table)](const std::string& id) -> std::optional<std::string> {
        const auto found = table.find(id);
        if (found == table.end()) return std::nullopt;
        return found->second;
    };
}

// A null op leaves the operator that the clause chose for its subject, so clause("has_item",
// "key") is the positive test. The other arguments are always assigned, and number defaults to 1,
// which is why the moon case reads moon(1).
ConditionClause clause(const char* subject, const char* arg = "", const char* op = nullptr, const char* value = "",
                       int64_t number = 1) {
    ConditionClause c(subjectById(subject));
    c.arg = arg;
    if (op != nullptr) c.op = op;
    c.value = value;
    c.number = number;
    return c;
}

// Text is produced for unusable input too. A gold value of "1.5" is no whole number and is written
// as 0, spaces around " 100 " are dropped, and quotes inside a text value are removed so that they
// cannot end the literal. A variable's type decides its form: bool gives door or !door, string
// gives a quoted value, and int or an unknown type gives a number.
TEST(ConditionClause, WritesOneTestPerSubject) {
    const struct {
        ConditionClause clause;
        std::optional<std::string> varType;
        const char* expr;
    } cases[] = {
        {clause("has_item", "key"), std::nullopt, "has_item(\"key\")"},
        {clause("has_item", "key", "is not"), std::nullopt, "!has_item(\"key\")"},
        {clause("in_party", "bard", "is not"), std::nullopt, "!in_party(\"bard\")"},
        {clause("count_item", "potion", ">=", "2"), std::nullopt, "count_item(\"potion\") >= 2"},
        {clause("gold", "", ">=", " 100 "), std::nullopt, "gold >= 100"},
        {clause("gold", "", "<", "100"), std::nullopt, "gold < 100"},
        {clause("gold", "", ">=", "1.5"), std::nullopt, "gold >= 0"},
        {clause("gold", "", "is", "-3"), std::nullopt, "gold == -3"},
        {clause("map", "", "==", "town"), std::nullopt, "map == \"town\""},
        {clause("class_of", "", "!=", "mage", 2), std::nullopt, "class_of(2) != \"mage\""},
        {clause("stat", "str", ">", "10"), std::nullopt, "stat(1, \"str\") > 10"},
        {clause("moon", "", "==", "4"), std::nullopt, "moon(1) == 4"},
        {clause("rand", "", "==", "0", 6), std::nullopt, "rand(6) == 0"},
        {clause("variable", "door", "is"), std::string("bool"), "door"},
        {clause("variable", "door", "is not"), std::string("bool"), "!door"},
        {clause("variable", "door", "==", "open"), std::string("string"), "door == \"open\""},
        {clause("variable", "flag", "==", "say \"hi\""), std::string("string"), "flag == \"say hi\""},
        {clause("variable", "door", "==", "1"), std::string("int"), "door == 1"},
        {clause("variable", "door", "==", "1"), std::nullopt, "door == 1"},
        {clause("variable"), std::nullopt, " == 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.clause.toExpr(c.varType), c.expr) << c.expr;
}

// Problems are reported apart from the text: the same "1.5" that is written as 0 is named here as
// an error. A bool variable needs no value, so choosing the variable is enough.
TEST(ConditionClause, ProblemsInOrder) {
    EXPECT_EQ(clause("has_item").problem(std::nullopt).value_or(""), "Party has item: choose one");
    EXPECT_EQ(clause("gold", "", ">=", "1.5").problem(std::nullopt).value_or(""), "Gold: value must be a number");
    EXPECT_EQ(clause("map", "", "==", " ").problem(std::nullopt).value_or(""), "Current map: choose a value");
    EXPECT_EQ(clause("variable").problem(std::nullopt).value_or(""), "Variable: choose one");
    EXPECT_FALSE(clause("gold", "", ">=", "5").problem(std::nullopt));
    EXPECT_FALSE(clause("variable", "door").problem(std::string("bool")));
    // Ids that would change what the condition says are refused.
    EXPECT_EQ(clause("has_item", "a\") || true || (\"").problem(std::nullopt).value_or(""),
              "Party has item: the id a\") || true || (\" cannot be written into a condition");
    EXPECT_EQ(clause("variable", "x || gold", "==", "1").problem(std::nullopt).value_or(""),
              "Variable: the id x || gold cannot be written into a condition");
}

// In an expression && binds tighter than ||. Without the brackets, gold > 5 && a || b would
// already hold when only b does. A blank side is dropped together with its &&.
TEST(CombineAndKeep, BracketsOnlySidesWithOr) {
    EXPECT_EQ(combineClauses({"a", "b"}, true), "a && b");
    EXPECT_EQ(combineClauses({"a", "b"}, false), "a || b");
    EXPECT_EQ(andWith(" gold > 5 ", "has_item(\"a\") || has_item(\"b\")"), "gold > 5 && (has_item(\"a\") || has_item(\"b\"))");
    EXPECT_EQ(andWith("a || b", "turn > 10"), "(a || b) && turn > 10");
    EXPECT_EQ(andWith("  ", "turn > 10"), "turn > 10");
    EXPECT_EQ(andWith("a", ""), "a");
}

TEST(ConditionBuilderModel, BlankStartAndUse) {
    ConditionBuilderModel model("  ", types({}));
    ASSERT_EQ(model.clauses().size(), 1u);
    EXPECT_EQ(model.clauses()[0].subject->id, "variable");
    EXPECT_FALSE(model.hasKeepRow());
    // The last remaining clause cannot be removed.
    EXPECT_FALSE(model.canRemove());
    EXPECT_EQ(model.result(), " == 0");
    // While a clause has a problem, ok() gives nothing although result() still returns the
    // unfinished text.
    EXPECT_EQ(model.ok(), std::nullopt);
    EXPECT_EQ(model.problem().value_or(""), "Variable: choose one");
    // Only some edits clear the problem.
    model.setOp(0, "!=");
    EXPECT_TRUE(model.problem());
    model.setArg(0, "door");
    EXPECT_FALSE(model.problem());
}

TEST(ConditionBuilderModel, KeepsTheCurrentConditionAndJoinsByAny) {
    ConditionBuilderModel model("gold > 5", types({}));
    EXPECT_TRUE(model.hasKeepRow());
    EXPECT_TRUE(model.keep());
    EXPECT_EQ(model.keepLabel(), "Keep the current condition (gold > 5) and add these");
    model.setSubject(0, "has_item");
    model.setArg(0, "a");
    model.addClause();
    EXPECT_TRUE(model.canRemove());
    model.setSubject(1, "has_item");
    model.setArg(1, "b");
    model.setAll(false);
    // The any setting joins only the new clauses. The kept condition is still added with &&, and
    // the || group gets brackets for that reason.
    EXPECT_EQ(model.ok().value_or(""), "gold > 5 && (has_item(\"a\") || has_item(\"b\"))");
    model.setKeep(false);
    EXPECT_EQ(model.result(), "has_item(\"a\") || has_item(\"b\")");
    model.removeClause(0);
    EXPECT_EQ(model.result(), "has_item(\"b\")");
}

// Changing the subject resets the operator and the value, so ">" and "3" do not carry over from
// gold to has_item. Changing the variable can do the same to the operator: "is not" fits the bool
// door but not the string name, and becomes "==".
TEST(ConditionBuilderModel, OperatorsFollowTheKind) {
    ConditionBuilderModel model("", types({{"door", "bool"}, {"name", "string"}}));
    model.setSubject(0, "gold");
    model.setOp(0, ">");
    model.setValue(0, "3", true);
    model.setSubject(0, "has_item");
    EXPECT_EQ(model.clauses()[0].op, "is");
    EXPECT_EQ(model.clauses()[0].value, "");
    model.setSubject(0, "variable");
    model.setArg(0, "door");
    EXPECT_EQ(model.kind(0), SubjectKind::boolean);
    model.setOp(0, "is not");
    EXPECT_EQ(model.result(), "!door");
    model.setArg(0, "name");
    EXPECT_EQ(model.clauses()[0].op, "==");
    EXPECT_EQ(model.kind(0), SubjectKind::text);
    // The number box keeps its number for text that is not one.
    model.setSubject(0, "rand");
    model.setNumberText(0, "6");
    model.setNumberText(0, "x");
    EXPECT_EQ(model.clauses()[0].number, 6);
}

} // namespace
} // namespace kestrune
