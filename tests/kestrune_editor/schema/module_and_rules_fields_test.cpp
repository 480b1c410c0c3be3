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

TEST(ModuleFields, FieldOutlineLabelsAndBounds) {
    const auto& module = moduleFields();
    EXPECT_EQ(module.size(), 19u);
    EXPECT_EQ(keyOutline(module),
              "id title version minEngineVersion author description theme font "
              "start(map x y) maps dungeons party(gold food items members(name class sex)) "
              "creation(mode intro askSex nameLength classes questions(text options(text class "
              "stats))) "
              "text(npcUppercase) idlePassSeconds "
              "music(title world town dungeon combat sailing victory defeat) intro "
              "titleScreen(map x y byline) "
              "endings(victory(title text music cutscene) defeat(title text music cutscene))");
    const struct {
        const FieldSpec& field;
        const char* title;
    } titles[] = {
        {fieldAt(module, {"start"}), "Start position"},
        {fieldAt(module, {"party"}), "Starting party"},
        {fieldAt(module, {"party", "members"}), "Companions"},
        {fieldAt(module, {"creation"}), "Character creation"},
        {fieldAt(module, {"creation", "askSex"}), "Ask male/female"},
        {fieldAt(module, {"creation", "questions", "options"}), "Answers"},
        {fieldAt(module, {"text"}), "Text options"},
        {fieldAt(module, {"text", "npcUppercase"}), "NPC speech in capitals"},
        {fieldAt(module, {"music"}), "Music cues"},
        {fieldAt(module, {"intro"}), "Intro cut-scene"},
        {fieldAt(module, {"minEngineVersion"}), "Min engine version"},
        {fieldAt(module, {"titleScreen"}), "Title screen"},
    };
    for (const auto& t : titles) EXPECT_EQ(t.field.title(), t.title) << t.field.key;

    EXPECT_EQ(fieldAt(module, {"creation", "nameLength"}).min, 1);
    EXPECT_EQ(fieldAt(module, {"creation", "nameLength"}).max, 9);
    EXPECT_TRUE(fieldAt(module, {"start", "map"}).required);
    EXPECT_EQ(fieldAt(module, {"maps"}).ref, RefKind::mapFile);
    EXPECT_EQ(fieldAt(module, {"dungeons"}).ref, RefKind::dungeonFile);
    EXPECT_EQ(fieldAt(module, {"theme"}).ref, RefKind::theme);
    EXPECT_EQ(fieldAt(module, {"music", "sailing"}).ref, RefKind::music);
    EXPECT_EQ(fieldAt(module, {"endings", "defeat", "cutscene"}).ref, RefKind::cutscene);
    EXPECT_EQ(fieldAt(module, {"party", "members", "name"}).nameKind, "person");
    EXPECT_EQ(fieldAt(module, {"creation", "mode"}).options, (Options{"pick", "questionnaire"}));
    EXPECT_EQ(fieldAt(module, {"party", "members", "sex"}).options, (Options{"male", "female"}));
    EXPECT_EQ(itemDefaults(fieldAt(module, {"party", "members"})),
              R"({"name":"COMPANION","class":"","sex":"male"})");
    EXPECT_EQ(itemDefaults(fieldAt(module, {"creation", "questions", "options"})),
              R"({"text":"ANSWER"})");
    EXPECT_EQ(itemDefaults(fieldAt(module, {"creation", "questions"})), "{}");
}

TEST(ModuleFields, FontChoicesAndHelpComeFromTheBuiltInFonts) {
    const FieldSpec& font = fieldAt(moduleFields(), {"font"});
    EXPECT_EQ(font.kind, FieldKind::choice);
    EXPECT_EQ(font.options,
              (Options{"classic", "fantasy", "scifi", "wasteland", "spy", "frontier", "cyber"}));
    EXPECT_EQ(font.help,
              "built-in screen font: classic = square, bold 8-bit computer lettering (the "
              "default) · fantasy = bold serif book-hand with rounded bowls: swords and sorcery "
              "· scifi = thin, wide, clipped-corner console lettering: space and starships · "
              "wasteland = heavy stencil lettering sprayed on scrap: post-apocalyptic · spy = "
              "thin slab-serif typewriter of a case file: spy, thriller, mystery · frontier = "
              "wanted-poster wood type, thin stems under heavy slab serifs: westerns · cyber = "
              "slanted neon lettering with a glitch-slice break: cyberpunk sprawl. Empty = the "
              "theme's font, else classic. A module fonts/font_8x8.png replaces it (Art & "
              "sound)");
}

TEST(ModuleFields, QuestionsShowOnlyInQuestionnaireMode) {
    const FieldSpec& questions = fieldAt(moduleFields(), {"creation", "questions"});
    EXPECT_TRUE(shownFor(questions, parseJson(R"({"mode":"questionnaire"})")));
    EXPECT_FALSE(shownFor(questions, parseJson(R"({"mode":"pick","questions":[{}]})")));
    EXPECT_FALSE(shownFor(questions, Json::object()));
    for (const FieldSpec& other : fieldAt(moduleFields(), {"creation"}).fields) {
        if (other.key != "questions") {
            EXPECT_FALSE(other.visibleIf) << other.key;
        }
    }
}

TEST(ModuleFields, HelpTexts) {
    const auto& module = moduleFields();
    const struct {
        const FieldSpec& field;
        const char* help;
    } cases[] = {
        {fieldAt(module, {"minEngineVersion"}),
         "oldest Kestrune Engine version that can play this module, e.g. \"0.8\" (this editor's "
         "engine); older engines refuse to load it. Empty = any version"},
        {fieldAt(module, {"theme"}),
         "built-in art set (tiles, sprites, frame, colors, music) used for every file the module "
         "does not ship itself; empty = the default fantasy art. Words: see Terms"},
        {fieldAt(module, {"creation", "mode"}),
         "questionnaire: answers pick the class · pick: choose the class directly"},
        {fieldAt(module, {"idlePassSeconds"}),
         "auto-pass a turn after this many idle seconds; 0 = the world waits for the player "
         "(players can change it in Options)"},
        {fieldAt(module, {"endings", "victory", "title"}), "default Victory! / The End"},
        {fieldAt(module, {"endings", "defeat", "music"}), "default: the victory / defeat cue"},
        {fieldAt(module, {"party", "items"}), "item → count"},
        {fieldAt(rulesFields(), {"xp"}),
         "Comma-separated list: the XP needed for level 1, 2, 3… in order, e.g. 0, 100, 200, 400 "
         "(at least maxLevel numbers; spaces also work)"},
        {fieldAt(rulesFields(), {"death", "mode"}),
         "resurrect: wake at a place · game_over: end screen"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.field.help, c.help) << c.field.key;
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
