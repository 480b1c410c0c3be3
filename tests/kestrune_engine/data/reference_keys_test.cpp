// The kinds of record that condition functions name, read alike by the
// validator and by the removal of a generation run.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/reference_keys.hpp"
#include "kestrune_engine/gen/named_ids.hpp"
#include "tests/kestrune_engine/data/validator_test_module.hpp"

using namespace kestrune;
using kestrune::testing::cleanModule;
using kestrune::testing::reportOf;
using kestrune::testing::withFiles;

// Each function the game looks its text argument up by: the kind of record
// it looks in, what the removal spares for it (stats are never taken away)
// and what the validator says of an id the module lacks. A function added
// to the table, or a kind changed, fails here until both readers answer
// for it.
TEST(ConditionArguments, TheValidatorAndTheRemovalReadOneTable) {
    struct Row {
        std::string_view function;
        RecordKind kind;
        std::optional<NamedKind> spared;
        const char* unknown;
    };
    const Row expected[] = {
        {"has_item", RecordKind::item, NamedKind::item, "unknown item \"nowhere\""},
        {"count_item", RecordKind::item, NamedKind::item, "unknown item \"nowhere\""},
        {"visited", RecordKind::map, NamedKind::place, "visited(\"nowhere\"): no such map"},
        {"in_party", RecordKind::npc, NamedKind::npc, "in_party(\"nowhere\"): no such npc"},
        {"stat", RecordKind::stat, std::nullopt, "stat(n, \"nowhere\"): not a stat or hp/maxhp/mp/level/xp"},
        {"var", RecordKind::variable, NamedKind::variable, "var(\"nowhere\") is not declared"},
    };
    const auto table = conditionArguments();
    ASSERT_EQ(table.size(), std::size(expected));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& row = expected[i];
        SCOPED_TRACE(std::string(row.function));
        EXPECT_EQ(table[i].function, row.function);
        EXPECT_EQ(table[i].kind, row.kind);

        const std::string call = std::string(table[i].function) + (table[i].kind == RecordKind::stat ? "(1, " : "(");
        const std::string condition = call + "'nowhere') == 1";
        const Json map{{"id", "town"},
                       {"name", "Town"},
                       {"legend", {{".", "grass"}, {"#", "wall"}}},
                       {"rows", {"..#", "..."}},
                       {"npcs", {Json{{"id", "ann"},
                                      {"name", "Ann"},
                                      {"x", 0},
                                      {"y", 0},
                                      {"topics", {Json{{"words", {"hi"}}, {"text", "Hi."}, {"if", condition}}}}}}}};
        const ValidationReport report = reportOf(withFiles(cleanModule(), {{"maps/town.json", map.dump()}}));
        EXPECT_EQ(report.errors, std::vector<std::string>{"maps/town.json: npcs[ann].topics[0].if: " +
                                                          std::string(row.unknown)});

        NamedIds named;
        NamedIdFinder().findUnder("if", Json(condition), named);
        NamedIds spared;
        if (row.spared) spared.insert(NamedId{*row.spared, "nowhere"});
        EXPECT_EQ(named, spared);
    }
}
