/*
 * Pins the two forms that are not lists of entities: the fields of module.json and those of
 * rules.json. Both are plain trees of FieldSpec, so the tests walk them by key path with fieldAt
 * and check labels, bounds, help, visibility and the defaults given to new list items. The
 * constants field is a special case, an integer map with a fixed set of known keys, each with a
 * hint and a default. The two EveryFieldRow tests list the trees in full, while the shorter tests
 * before them cover behaviour that a row cannot show, such as what a visibility rule returns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"

namespace kestrune {
namespace {

using testing::expectRows;
using testing::fieldAt;
using testing::FieldRow;
using testing::keyOutline;
using testing::shownFor;
using Options = std::vector<std::string>;

// New list items start with the defaults of their fields, in field order.
std::string itemDefaults(const FieldSpec& list) {
    // Starts as an empty object, not null, so a list whose fields have no defaults still prints as
    // "{}".
    Json item = Json::object();
    for (const FieldSpec& f : list.fields) {
        // A field without a default leaves its key out instead of writing null. Only direct fields
        // are read: a nested list contributes its own default, if it has one, but never the
        // defaults of its sub-fields.
        if (f.defaultValue) item[f.key] = *f.defaultValue;
    }
    return compactText(item);
}

TEST(ModuleFields, FieldOutlineLabelsAndBounds) {
    const auto& module = moduleFields();
    // Counts top-level fields only; start, party, creation and the other groups count as one each,
    // however many sub-fields they hold.
    EXPECT_EQ(module.size(), 19u);
    // The pieces are adjacent literals joined into one string, so the space at the end of a piece
    // is part of the expected text. Both endings must list the same four sub-fields in the same
    // order.
    EXPECT_EQ(keyOutline(module),
              "id title version minEngineVersion author description theme font "
              "start(map x y) maps dungeons party(gold food items members(name class sex)) "
              "creation(mode intro askSex nameLength classes questions(text options(text class "
              "stats))) "
              "text(npcUppercase) idlePassSeconds "
              "music(title world town dungeon combat sailing victory defeat) intro "
              "titleScreen(map x y byline) "
              "endings(victory(title text music cutscene) defeat(title text music cutscene))");
    // Pairs a field with the title it must show. Most titles are set explicitly, but
    // minEngineVersion and titleScreen have no label in the row table, so "Min engine version" and
    // "Title screen" come from splitting the key at its capitals.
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

    // The upper bound of 9 is also the default length named in this field's help text, so the two
    // need to change together.
    EXPECT_EQ(fieldAt(module, {"creation", "nameLength"}).min, 1);
    EXPECT_EQ(fieldAt(module, {"creation", "nameLength"}).max, 9);
    EXPECT_TRUE(fieldAt(module, {"start", "map"}).required);
    EXPECT_EQ(fieldAt(module, {"maps"}).ref, RefKind::mapFile);
    EXPECT_EQ(fieldAt(module, {"dungeons"}).ref, RefKind::dungeonFile);
    EXPECT_EQ(fieldAt(module, {"theme"}).ref, RefKind::theme);
    EXPECT_EQ(fieldAt(module, {"music", "sailing"}).ref, RefKind::music);
    EXPECT_EQ(fieldAt(module, {"endings", "defeat", "cutscene"}).ref, RefKind::cutscene);
    // Companion names use the same name kind as NPC names, "person".
    EXPECT_EQ(fieldAt(module, {"party", "members", "name"}).nameKind, "person");
    EXPECT_EQ(fieldAt(module, {"creation", "mode"}).options, (Options{"pick", "questionnaire"}));
    EXPECT_EQ(fieldAt(module, {"party", "members", "sex"}).options, (Options{"male", "female"}));
    // class is written as an empty string because it has an empty default, so the required key is
    // present from the start, waiting for a choice.
    EXPECT_EQ(itemDefaults(fieldAt(module, {"party", "members"})),
              R"({"name":"COMPANION","class":"","sex":"male"})");
    // Here class and stats have no defaults and are left out. An answer without a class is
    // therefore allowed, in contrast to a companion, whose class is required.
    EXPECT_EQ(itemDefaults(fieldAt(module, {"creation", "questions", "options"})),
              R"({"text":"ANSWER"})");
    // text is required but has no default, and neither has options, so a new question is empty.
    // The "ANSWER" default belongs to the items of options and does not leak upward.
    EXPECT_EQ(itemDefaults(fieldAt(module, {"creation", "questions"})), "{}");
}

TEST(ModuleFields, FontChoicesAndHelpComeFromTheBuiltInFonts) {
    // The reference is used after this statement, so moduleFields() must return a tree that lives
    // on, not a temporary.
    const FieldSpec& font = fieldAt(moduleFields(), {"font"});
    EXPECT_EQ(font.kind, FieldKind::choice);
    // Not alphabetical: "classic" comes first, and it is the font the help names as the default.
    // The help text describes the fonts in this same order.
    EXPECT_EQ(font.options,
              (Options{"classic", "fantasy", "scifi", "wasteland", "spy", "frontier", "cyber"}));
    // The whole sentence is compared, including the separator dots. Adding a font means extending
    // the options above, this text and the font row in EveryFieldRow.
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
    // The rule reads mode from the creation object that holds the questions. In pick mode they
    // stay hidden even if the file already contains some, and with no mode at all they are hidden
    // too, which fits the default of "pick".
    EXPECT_TRUE(shownFor(questions, parseJson(R"({"mode":"questionnaire"})")));
    EXPECT_FALSE(shownFor(questions, parseJson(R"({"mode":"pick","questions":[{}]})")));
    EXPECT_FALSE(shownFor(questions, Json::object()));
    // Confirms that questions is the one conditional field in creation; a rule added to a sibling
    // by mistake fails here with its key.
    for (const FieldSpec& other : fieldAt(moduleFields(), {"creation"}).fields) {
        if (other.key != "questions") {
            EXPECT_FALSE(other.visibleIf) << other.key;
        }
    }
}

TEST(ModuleFields, HelpTexts) {
    const auto& module = moduleFields();
    // Covers the longer texts of both forms, so fields from moduleFields() and rulesFields() share
    // one table. Some failures print a key that occurs more than once, such as title or mode, and
    // then the help text itself tells them apart.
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
    // Top-level fields only, as for the module form: stats, moons, wind and death count as one
    // each.
    EXPECT_EQ(rules.size(), 11u);
    EXPECT_EQ(keyOutline(rules),
              "stats(id name cap) maxLevel xp hpPerLevel partyMax foodMovesPerUnit peerNeedsItem "
              "moons(name phases turnsPerPhase) wind(changePct) "
              "death(mode map x y goldPenaltyPct) constants");
    // The XP table is an ordered list of integers, where position stands for the level, unlike
    // constants, which maps names to integers.
    EXPECT_EQ(fieldAt(rules, {"xp"}).kind, FieldKind::intList);
    EXPECT_EQ(fieldAt(rules, {"xp"}).title(), "XP table");
    EXPECT_EQ(fieldAt(rules, {"hpPerLevel"}).title(), "HP per level");
    EXPECT_EQ(fieldAt(rules, {"death"}).title(), "Party death");
    EXPECT_EQ(fieldAt(rules, {"death", "goldPenaltyPct"}).title(), "Gold lost %");
    EXPECT_EQ(fieldAt(rules, {"peerNeedsItem"}).help,
              "off (default): Peer is free on towns and world maps; dungeons always need an item "
              "with effect \"view\"");
    // A party holds at least one and at most eight; a change to either bound must also be made in
    // the partyMax row below.
    EXPECT_EQ(fieldAt(rules, {"partyMax"}).min, 1);
    EXPECT_EQ(fieldAt(rules, {"partyMax"}).max, 8);
    EXPECT_EQ(fieldAt(rules, {"moons", "phases"}).min, 1);
    EXPECT_EQ(fieldAt(rules, {"moons", "phases"}).max, 8);
    // The first option is not the default: the list is alphabetical, while the row table gives
    // "resurrect" as the starting value.
    EXPECT_EQ(fieldAt(rules, {"death", "mode"}).options, (Options{"game_over", "resurrect"}));
    // cap has no default and is left out; its help gives 50 as the value used when it is empty.
    EXPECT_EQ(itemDefaults(fieldAt(rules, {"stats"})), R"({"id":"stat","name":"STAT"})");
    // Eight phases is also the maximum for that field, so a new moon starts at the upper end of
    // its range.
    EXPECT_EQ(itemDefaults(fieldAt(rules, {"moons"})),
              R"({"name":"Moon","phases":8,"turnsPerPhase":10})");
}

TEST(RulesFields, DeathPlaceShowsUnlessTheGameEnds) {
    // Relies on mode being the first field of death, since the loop below treats index 0 as the
    // controlling field and the rest as dependent.
    const auto& death = fieldAt(rulesFields(), {"death"}).fields;
    for (const char* holder : {R"({"mode":"game_over"})", R"({"mode":"resurrect"})", R"({})",
                               R"({"mode":7})"}) {
        // Only the exact text "game_over" hides the place fields. A missing mode and the number 7
        // both leave them visible, the opposite of questions, which need a matching mode to
        // appear. Converting to std::string makes this a comparison of text, not of pointers.
        const bool wakes = std::string(holder) != R"({"mode":"game_over"})";
        // The mode itself must stay visible in every case, or a user who picked game_over could
        // not switch back.
        EXPECT_TRUE(shownFor(death[0], parseJson(holder)));
        // Starts at 1 to skip mode, then expects map, x, y and goldPenaltyPct to follow the same
        // rule together.
        for (std::size_t i = 1; i < death.size(); ++i) {
            EXPECT_EQ(shownFor(death[i], parseJson(holder)), wakes) << death[i].key << holder;
        }
    }
}

TEST(RulesFields, ConstantsAreKnownKeysWithHintsAndDefaults) {
    const FieldSpec& constants = fieldAt(rulesFields(), {"constants"});
    EXPECT_EQ(constants.kind, FieldKind::intMap);
    // No reference kind is set because the keys are a fixed set of names, not ids of entities, as
    // they are for party items.
    EXPECT_FALSE(constants.ref);
    EXPECT_EQ(constants.help, "numeric tuning; missing ones use the default");
    // Stops the test on a wrong count, since front(), back() and the fixed index 27 below assume a
    // filled list.
    ASSERT_EQ(constants.options.size(), 50u);
    EXPECT_EQ(constants.optionHints.size(), 50u);
    EXPECT_EQ(constants.optionDefaults.size(), 50u);
    EXPECT_EQ(constants.options.front(), "armourHitFactor");
    // A probe in the middle of the table. Any constant that sorts before monsterSpawnDistance
    // shifts it, so adding one means raising this index along with the three sizes.
    EXPECT_EQ(constants.options[27], "monsterSpawnDistance");
    EXPECT_EQ(constants.options.back(), "trapDamage");
    // A hint repeats its default in words before the explanation. The number 7 for
    // monsterSpawnDistance, for example, appears both in the hint and in optionDefaults, and the
    // two must agree.
    EXPECT_EQ(constants.optionHints.at("armourHitFactor"),
              "default 3 · armor defense × this lowers the hit chance");
    EXPECT_EQ(constants.optionHints.at("monsterSpawnDistance"),
              "default 7 · roaming monsters appear this far away (default: just out of view)");
    EXPECT_EQ(constants.optionDefaults.at("monsterSpawnDistance"), 7);
    EXPECT_EQ(constants.optionDefaults.at("torchTurns"), 100);
    EXPECT_EQ(constants.optionDefaults.at("poisonDamage"), 1);
    for (const std::string& name : constants.options) {
        // at() throws for a name that has no default, so an option missing from the defaults fails
        // the test instead of being skipped. The type check keeps out fractions and strings,
        // because the map holds integers.
        EXPECT_TRUE(constants.optionDefaults.at(name).is_number_integer()) << name;
    }
    // The table is written alphabetically; a misplaced row would show here.
    EXPECT_TRUE(std::is_sorted(constants.options.begin(), constants.options.end()));
}

// Every field of the two forms, row by row (see the map forms). The font
// help has its own test.
TEST(ModuleFields, EveryFieldRow) {
    // Rows run depth first, with a slash per level, down to creation/questions/options/class. The
    // font row passes std::nullopt in place of a help text, whereas "" on other rows states that
    // the help is empty. The victory and defeat rows have identical wording, so a change to the
    // ending fields usually means editing both groups.
    const std::vector<FieldRow> moduleJson = {
        {"id", "text req", ""},
        {"title", "text req", ""},
        {"version", "text", ""},
        {"minEngineVersion", "text",
         "oldest Kestrune Engine version that can play this module, e.g. \"0.8\" (this editor's "
         "engine); older engines refuse to load it. Empty = any version"},
        {"author", "text", ""},
        {"description", "longText", ""},
        {"theme", "ref ref=theme",
         "built-in art set (tiles, sprites, frame, colors, music) used for every file the module "
         "does not ship itself; empty = the default fantasy art. Words: see Terms"},
        {"font", "choice opts=classic,fantasy,scifi,wasteland,spy,frontier,cyber", std::nullopt},
        {"start", "object label=Start position", ""},
        {"start/map", "ref ref=map req", ""},
        {"start/x", "integer min=0", ""},
        {"start/y", "integer min=0", ""},
        {"maps", "refList ref=mapFile", "maps to load (files maps/<id>.json)"},
        {"dungeons", "refList ref=dungeonFile", "dungeons to load (files dungeons/<id>.json)"},
        {"party", "object label=Starting party", ""},
        {"party/gold", "integer min=0", ""},
        {"party/food", "integer min=0", ""},
        {"party/items", "intMap ref=item", "item → count"},
        {"party/members", "list label=Companions", "join after the created character"},
        {"party/members/name", "text req def=\"COMPANION\" name=person", ""},
        {"party/members/class", "ref ref=klass req def=\"\"", ""},
        {"party/members/sex", "choice def=\"male\" opts=male,female", ""},
        {"creation", "object label=Character creation", ""},
        {"creation/mode", "choice def=\"pick\" opts=pick,questionnaire",
         "questionnaire: answers pick the class · pick: choose the class directly"},
        {"creation/intro", "textList", "paragraphs shown first"},
        {"creation/askSex", "boolean label=Ask male/female", ""},
        {"creation/nameLength", "integer min=1 max=9", "default 9"},
        {"creation/classes", "refList ref=klass", "pick mode: classes offered (empty = all)"},
        {"creation/questions", "list vis", "each answer scores 1 for its class and adds its stats"},
        {"creation/questions/text", "longText req", ""},
        {"creation/questions/options", "list label=Answers", ""},
        {"creation/questions/options/text", "text req def=\"ANSWER\"", ""},
        {"creation/questions/options/class", "ref ref=klass", ""},
        {"creation/questions/options/stats", "intMap ref=stat", "stat bonuses"},
        {"text", "object label=Text options", ""},
        {"text/npcUppercase", "boolean label=NPC speech in capitals", "default off"},
        {"idlePassSeconds", "integer min=0",
         "auto-pass a turn after this many idle seconds; 0 = the world waits for the player "
         "(players can change it in Options)"},
        {"music", "object label=Music cues", "music played per situation"},
        {"music/title", "ref ref=music", ""},
        {"music/world", "ref ref=music", ""},
        {"music/town", "ref ref=music", ""},
        {"music/dungeon", "ref ref=music", ""},
        {"music/combat", "ref ref=music", ""},
        {"music/sailing", "ref ref=music", ""},
        {"music/victory", "ref ref=music", ""},
        {"music/defeat", "ref ref=music", ""},
        {"intro", "ref label=Intro cut-scene ref=cutscene",
         "played once when a new game starts, after character creation"},
        {"titleScreen", "object", ""},
        {"titleScreen/map", "ref ref=map", ""},
        {"titleScreen/x", "integer min=0", ""},
        {"titleScreen/y", "integer min=0", ""},
        {"titleScreen/byline", "text", ""},
        {"endings", "object", ""},
        {"endings/victory", "object", ""},
        {"endings/victory/title", "text", "default Victory! / The End"},
        {"endings/victory/text", "textList", "paragraphs, one per line"},
        {"endings/victory/music", "ref ref=music", "default: the victory / defeat cue"},
        {"endings/victory/cutscene", "ref ref=cutscene", "played before the end screen opens"},
        {"endings/defeat", "object", ""},
        {"endings/defeat/title", "text", "default Victory! / The End"},
        {"endings/defeat/text", "textList", "paragraphs, one per line"},
        {"endings/defeat/music", "ref ref=music", "default: the victory / defeat cue"},
        {"endings/defeat/cutscene", "ref ref=cutscene", "played before the end screen opens"},
    };
    expectRows(moduleFields(), moduleJson, "module.json");
}

TEST(RulesFields, EveryFieldRow) {
    // In the constants row, hints=50 and optionDefaults=50 are counts; the values are sampled in
    // the constants test above. The long opts text is joined from several literals, so a break
    // must fall right after a comma with no space added. The four death rows after mode carry
    // "vis", matching the rule tested in DeathPlaceShowsUnlessTheGameEnds.
    const std::vector<FieldRow> rulesJson = {
        {"stats", "list", "character stats; the first three show on the sheet"},
        {"stats/id", "text req def=\"stat\"", ""},
        {"stats/name", "text req def=\"STAT\"", "short name, 3 letters"},
        {"stats/cap", "integer min=1", "default 50"},
        {"maxLevel", "integer min=1", ""},
        {"xp", "intList label=XP table",
         "Comma-separated list: the XP needed for level 1, 2, 3… in order, e.g. 0, 100, 200, 400 "
         "(at least maxLevel numbers; spaces also work)"},
        {"hpPerLevel", "integer label=HP per level min=1", ""},
        {"partyMax", "integer min=1 max=8", ""},
        {"foodMovesPerUnit", "integer min=0", ""},
        {"peerNeedsItem", "boolean label=Peer needs a gem outside dungeons",
         "off (default): Peer is free on towns and world maps; dungeons always need an item with "
         "effect \"view\""},
        {"moons", "list", ""},
        {"moons/name", "text req def=\"Moon\"", ""},
        {"moons/phases", "integer def=8 min=1 max=8", ""},
        {"moons/turnsPerPhase", "integer def=10 min=1", ""},
        {"wind", "object", ""},
        {"wind/changePct", "integer label=Change % min=0 max=100", "chance per move; 0 = no wind"},
        {"death", "object label=Party death", ""},
        {"death/mode", "choice req def=\"resurrect\" opts=game_over,resurrect",
         "resurrect: wake at a place · game_over: end screen"},
        {"death/map", "ref ref=map vis", "default: module start"},
        {"death/x", "integer min=0 vis", ""},
        {"death/y", "integer min=0 vis", ""},
        {"death/goldPenaltyPct", "integer label=Gold lost % min=0 max=100 vis", ""},
        {"constants",
         "intMap "
         "opts=armourHitFactor,cannonHitPct,cannonRange,chestTrapAvoidPct,combatMaxIdleRounds,"
         "damageStrDivisor,doorOpenTurns,dropChestTrapPct,dungeonChestGoldMax,dungeonChestGoldMin,"
         "dungeonSpawnDistance,dungeonViewDepth,fieldDamage,fleeChancePct,foeFleeHpPct,"
         "foePoisonPct,foeRangedPct,foeSleepPct,handsDamage,hitBase,hitDexDivisor,killSpellPct,"
         "levelStatGainMax,levelStatGainMin,monsterDespawnDistance,monsterMax,monsterMovePct,"
         "monsterSpawnDistance,mpRegenTurns,npcFollowBackOff,npcFollowPatience,npcWanderPct,"
         "npcWanderRadius,orbDamage,orbStatGain,poisonDamage,regenerateHp,repelUndeadPct,"
         "shipIntoWindSlowPct,shopSellPct,sleepSpellPct,sleepWakePct,starveDamage,stealFoodMax,"
         "stealGoldMax,tavernMealFood,teleportPct,torchTurns,trapAvoidPct,trapDamage hints=50 "
         "optionDefaults=50",
         "numeric tuning; missing ones use the default"},
    };
    expectRows(rulesFields(), rulesJson, "rules.json");
}

} // namespace
} // namespace kestrune
