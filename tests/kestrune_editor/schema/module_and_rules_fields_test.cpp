#include <gtest/gtest.h>

#include <algorithm>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"

namespace kestrune {
namespace {

using testing::fieldAt;
using testing::keyOutline;
using testing::shownFor;
using Options = std::vector<std::string>;

// New list items start with the defaults of their fields, in field order.
std::string itemDefaults(const FieldSpec& list) {
    Json item = Json::object();
    for (const FieldSpec& f : list.fields) {
        if (f.defaultValue) item[f.key] = *f.defaultValue;
    }
    return compactText(item);
}

TEST(RulesFields, FieldOutlineLabelsAndBounds) {
    const auto& rules = rulesFields();
    EXPECT_EQ(rules.size(), 11u);
    EXPECT_EQ(keyOutline(rules),
              "stats(id name cap) maxLevel xp hpPerLevel partyMax foodMovesPerUnit peerNeedsItem "
              "moons(name phases turnsPerPhase) wind(changePct) "
              "death(mode map x y goldPenaltyPct) constants");
    EXPECT_EQ(fieldAt(rules, {"xp"}).kind, FieldKind::intList);
    EXPECT_EQ(fieldAt(rules, {"xp"}).title(), "XP table");
    EXPECT_EQ(fieldAt(rules, {"hpPerLevel"}).title(), "HP per level");
    EXPECT_EQ(fieldAt(rules, {"death"}).title(), "Party death");
    EXPECT_EQ(fieldAt(rules, {"death", "goldPenaltyPct"}).title(), "Gold lost %");
    EXPECT_EQ(fieldAt(rules, {"peerNeedsItem"}).help,
              "off (default): Peer is free on towns and world maps; dungeons always need an item "
              "with effect \"view\"");
    EXPECT_EQ(fieldAt(rules, {"partyMax"}).min, 1);
    EXPECT_EQ(fieldAt(rules, {"partyMax"}).max, 8);
    EXPECT_EQ(fieldAt(rules, {"moons", "phases"}).min, 1);
    EXPECT_EQ(fieldAt(rules, {"moons", "phases"}).max, 8);
    EXPECT_EQ(fieldAt(rules, {"death", "mode"}).options, (Options{"game_over", "resurrect"}));
    EXPECT_EQ(itemDefaults(fieldAt(rules, {"stats"})), R"({"id":"stat","name":"STAT"})");
    EXPECT_EQ(itemDefaults(fieldAt(rules, {"moons"})),
              R"({"name":"Moon","phases":8,"turnsPerPhase":10})");
}

TEST(RulesFields, DeathPlaceShowsUnlessTheGameEnds) {
    const auto& death = fieldAt(rulesFields(), {"death"}).fields;
    for (const char* holder : {R"({"mode":"game_over"})", R"({"mode":"resurrect"})", R"({})",
                               R"({"mode":7})"}) {
        const bool wakes = std::string(holder) != R"({"mode":"game_over"})";
        EXPECT_TRUE(shownFor(death[0], parseJson(holder)));
        for (std::size_t i = 1; i < death.size(); ++i) {
            EXPECT_EQ(shownFor(death[i], parseJson(holder)), wakes) << death[i].key << holder;
        }
    }
}

TEST(RulesFields, ConstantsAreKnownKeysWithHintsAndDefaults) {
    const FieldSpec& constants = fieldAt(rulesFields(), {"constants"});
    EXPECT_EQ(constants.kind, FieldKind::intMap);
    EXPECT_FALSE(constants.ref);
    EXPECT_EQ(constants.help, "numeric tuning; missing ones use the default");
    ASSERT_EQ(constants.options.size(), 50u);
    EXPECT_EQ(constants.optionHints.size(), 50u);
    EXPECT_EQ(constants.optionDefaults.size(), 50u);
    EXPECT_EQ(constants.options.front(), "armourHitFactor");
    EXPECT_EQ(constants.options[27], "monsterSpawnDistance");
    EXPECT_EQ(constants.options.back(), "trapDamage");
    EXPECT_EQ(constants.optionHints.at("armourHitFactor"),
              "default 3 · armor defense × this lowers the hit chance");
    EXPECT_EQ(constants.optionHints.at("monsterSpawnDistance"),
              "default 7 · roaming monsters appear this far away (default: just out of view)");
    EXPECT_EQ(constants.optionDefaults.at("monsterSpawnDistance"), 7);
    EXPECT_EQ(constants.optionDefaults.at("torchTurns"), 100);
    EXPECT_EQ(constants.optionDefaults.at("poisonDamage"), 1);
    for (const std::string& name : constants.options) {
        EXPECT_TRUE(constants.optionDefaults.at(name).is_number_integer()) << name;
    }
    // The table is written alphabetically; a misplaced row would show here.
    EXPECT_TRUE(std::is_sorted(constants.options.begin(), constants.options.end()));
}

} // namespace
} // namespace kestrune
