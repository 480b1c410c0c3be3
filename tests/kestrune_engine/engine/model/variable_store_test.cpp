/*
 * Checks the store of module variables and the ordered map. Each variable has a type fixed by its
 * definition, and set and add convert whatever they are given to that type before storing it. Ids
 * without a definition read as the empty value and ignore writes. The JSON follows definition
 * order.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/model/ordered_map.hpp"
#include "kestrune_engine/engine/model/variable_store.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

std::shared_ptr<const GameModule> withVariables() {
    // The gaps are deliberate cases: "seen" has no initial value and starts as false, "count" has
    // no type and is a whole number, and the "7" of "word" must stay text.
    return loadModule(with(townFiles(), "variables.json",
                           R"([{"id":"seen","type":"bool"},{"id":"count","initial":3},
                               {"id":"word","type":"string","initial":"7"},{"id":"flag","type":"bool","initial":true}])"));
}

} // namespace

TEST(VariableStore, StartsAtInitialValuesInDefinitionOrder) {
    const auto module = withVariables();
    const VariableStore store(module->variables());
    EXPECT_EQ(store["seen"], ExprValue{false});
    EXPECT_EQ(store["count"], ExprValue{int64_t{3}});
    EXPECT_EQ(store["word"], ExprValue{std::string("7")});
    EXPECT_EQ(store["none"], ExprValue{});
    EXPECT_EQ(store.toJson().dump(), R"({"seen":false,"count":3,"word":"7","flag":true})");
}

TEST(VariableStore, ValuesTakeTheirVariablesType) {
    const auto module = withVariables();
    struct Row {
        const char* id;
        ExprValue value;
        ExprValue stored;
    };
    // For a bool any text with characters in it is true, even "no". For a number, spaces round the
    // digits are skipped and unreadable text gives 0. The comparison covers the type held as well
    // as the value.
    const Row rows[] = {
        {"seen", int64_t{0}, false},
        {"seen", std::string("no"), true},
        {"seen", std::monostate{}, false},
        {"count", std::string(" 12 "), int64_t{12}},
        {"count", std::string("many"), int64_t{0}},
        {"count", true, int64_t{1}},
        {"word", int64_t{-4}, std::string("-4")},
        {"word", false, std::string("false")},
        {"word", std::monostate{}, std::string("null")},
    };
    for (const Row& row : rows) {
        VariableStore store(module->variables());
        store.set(row.id, row.value);
        EXPECT_EQ(store[row.id], row.stored) << row.id << " " << valueText(row.value);
    }
}

TEST(VariableStore, AddingUsesTheWholeNumberReading) {
    const auto module = withVariables();
    VariableStore store(module->variables());
    // "7" reads as 7, the sum is 8, and the result goes back in as the text "8" because the
    // variable is a string.
    store.add("word", 1);
    EXPECT_EQ(store["word"], ExprValue{std::string("8")});
    store.add("count", -5);
    EXPECT_EQ(store["count"], ExprValue{int64_t{-2}});
    store.add("flag", -1);  // 1 - 1 = 0
    EXPECT_EQ(store["flag"], ExprValue{false});
    store.add("undefined", 4);
    store.set("undefined", int64_t{4});
    EXPECT_FALSE(store.defined("undefined"));
    EXPECT_EQ(store["undefined"], ExprValue{});
}

TEST(OrderedMap, KeepsFirstPlacesAcrossReplacementsAndErasures) {
    OrderedMap<std::string, int> m;
    m.set("a", 1);
    m.set("b", 2);
    m.set("c", 3);
    m.set("a", 4);
    // Erasing b moves c forward one place, so the position find uses for c has to be updated with
    // it. Setting b again then puts it last, not back in its old place.
    EXPECT_TRUE(m.erase("b"));
    EXPECT_FALSE(m.erase("b"));
    ASSERT_NE(m.find("c"), nullptr);
    EXPECT_EQ(*m.find("c"), 3);  // found after the entries before it moved
    m.set("b", 5);
    std::string order;
    for (const auto& [k, v] : m) order += k + std::to_string(v);
    EXPECT_EQ(order, "a4c3b5");
}
