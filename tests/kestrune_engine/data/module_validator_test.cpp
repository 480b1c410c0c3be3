/*
 * Feeds small game modules, written as JSON text keyed by file path, to the validator and compares
 * the problems it reports with exact lists of message lines. Most tests hand a table of cases to
 * expectCases: a label, the files that differ from the clean module, the expected errors and,
 * where there are some, the expected warnings. Small helpers build the JSON around the part a case
 * is about, so that a case shows little more than its own mistake. Errors and warnings are kept in
 * two lists, so the order of lines matters within a list but not between them. Whole messages are
 * compared, so rewording one in the validator means changing it here too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kestrune_engine/data/validator_test_module.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Builds a module.json whose one map is "town". The extra members go after "maps", and the joining
// comma is written only when there are some, so an empty extra still gives valid JSON. The start
// argument is the inside of the start object, without its braces, and defaults to cell (0,0) of
// town.
std::string moduleJson(const std::string& extra, const std::string& start = R"("map":"town","x":0,"y":0)") {
    return R"({"id":"m","title":"T","start":{)" + start + R"(},"maps":["town"])" + (extra.empty() ? "" : ",") + extra +
           "}";
}

// The texts as the elements of a JSON list.
std::string jsonList(const std::vector<std::string>& elements) {
    // With no elements the result is "[]".
    std::string list = "[";
    // A list longer than its opening bracket already holds an element, so a comma is due. This
    // relies on the elements not being empty: an empty first one would leave the length at 1 and
    // the next would get no comma.
    for (const std::string& element : elements) list.append(list.size() > 1 ? "," : "").append(element);
    // append returns a reference to the local string, so this return copies it rather than moving
    // it.
    return list.append("]");
}

// Rules with the stats "str" and "int" and a party of one. The comma before the extra members is
// fixed, so extra must hold at least one member; an empty one would leave a trailing comma before
// the closing brace. partyMax 1 lets an arena with a single party cell pass, as in
// PassesRunFileByFile.
std::string rulesJson(const std::string& extra) {
    return R"({"stats":[{"id":"str","name":"STR"},{"id":"int","name":"INT"}],"partyMax":1,)" + extra + "}";
}

} // namespace

// The baseline for the other tests: cases replace files of this module and list only the findings
// their change causes. If the clean module gains a problem of its own, this test shows it
// directly, while many others would fail with an extra line. A report without findings prints as
// an empty string.
TEST(ModuleValidator, CleanModuleHasNoProblems) { EXPECT_EQ(reportOf(cleanModule()).toString(), ""); }

// module.json with nothing but its id, title, start and one map, and no
// other file: the loader's missing files and the three things a module
// cannot do without.
TEST(ModuleValidator, BareModule) {
    // Built from a bare file list instead of the clean module, so nothing fills in for the absent
    // files.
    const ValidationReport report =
        reportOf({{"module.json", R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town"]})"}});
    // The eight findings from loading come first, the three from the checks after them. The absent
    // rules.json leads to three lines: the file itself, the missing "stats" list, and later the
    // check that there is at least one stat. The map named in "maps" has no file, so start.map
    // counts it as unknown. Absent optional files, such as spells.json or shops.json, add nothing.
    EXPECT_EQ(report.errors,
              (Lines{"rules.json: file not found", "rules.json: stats: missing list", "classes.json: file not found",
                     "tiles.json: file not found", "items.json: file not found", "monsters.json: file not found",
                     "arenas.json: file not found", "maps/town.json: file not found",
                     "module.json: start.map: unknown map \"town\"", "classes.json: no classes defined",
                     "rules.json: stats: at least one stat is required"}));
    EXPECT_TRUE(report.warnings.empty());
    // The count in the heading must match the eleven lines above. The text is compared only at its
    // start, and the full report is printed when the check fails.
    EXPECT_TRUE(report.toString().starts_with("11 error(s):\n")) << report.toString();
}

// Plants one error in each of thirteen files and expects thirteen lines. The files are listed with
// cutscenes.json first and module.json last, roughly the reverse of the expected order, so a
// report that merely followed the listing would fail. A new pass needs its own file here and its
// line at the right place below.
TEST(ModuleValidator, PassesRunFileByFile) {
    // Problems in every record file come out in the fixed order of the
    // passes, whatever order the files are listed in.
    const ValidationReport report = reportOf(
        withFiles(cleanModule(),
                  {{"cutscenes.json", R"([{"id":"c","stage":{"arena":"field"},"steps":[{"wait":10}],
                                          "then":[{"combat":"ogre"}]}])"},
                   {"shops.json", R"([{"id":"s","kind":"guild","name":"S","stock":{"gem":1}}])"},
                   {"variables.json", R"([{"id":"turn"}])"},
                   {"arenas.json", R"([{"id":"field","legend":{".":"lava"},"rows":)" + arenaRows() +
                                       R"(,"party":[{"x":1,"y":1}],"monsters":[]}])"},
                   {"monsters.json", R"([{"id":"rat","name":"Rat","terrains":["lava"]}])"},
                   {"spells.json", R"([{"id":"s","name":"S","letter":"S","mp":1,"effect":"heal","reagents":["gem"]}])"},
                   {"items.json", R"([{"id":"sword","name":"Sword","kind":"weapon","use":[{"give":"gem"}]}])"},
                   {"tiles.json", R"([{"id":"grass","flags":["walk"]},{"id":"wall","arena":"pit"}])"},
                   {"classes.json", R"([{"id":"fighter","name":"Fighter","startWeapon":"axe","weapons":["*"]}])"},
                   {"rules.json", rulesJson(R"("death":{"map":"crypt"})")},
                   {"dungeons/pit.json", R"({"id":"pit","name":"Pit","size":2,"legend":{".":"floor"},"arena":"ring",
                                             "levels":[{"rows":["..",".."]}],"start":{"x":0,"y":0}})"},
                   {"maps/town.json", R"({"id":"town","name":"Town","legend":{".":"grass"},"rows":[".."],
                                          "encounters":["ogre"]})"},
                   {"module.json", moduleJson(R"("intro":"opening","dungeons":["pit"])")}}));
    // The double dot in "legend.." is no slip: the path "legend." is followed by the legend's own
    // character, which is "." here. The fighter gets one line for "axe", not two, because its
    // weapons list is "*" and so only the item's existence is in question. Warnings are not
    // compared in this test.
    EXPECT_EQ(
        report.errors,
        (Lines{"module.json: intro: unknown cutscene \"opening\"", "rules.json: death.map: unknown map \"crypt\"",
               "classes.json: classes[fighter].startWeapon: unknown item \"axe\"",
               "tiles.json: tiles[wall].arena: unknown arena \"pit\"",
               "items.json: items[sword].use[0].give: unknown item \"gem\"",
               "spells.json: spells[s].reagents: \"gem\" is not a reagent item",
               "monsters.json: monsters[rat].terrains: unknown tile \"lava\"",
               "arenas.json: arenas[field].legend..: unknown tile \"lava\"",
               "variables.json: variables[turn]: \"turn\" is a built-in name (gold, food, party_size, turn, "
               "level, map, x, y); choose another id",
               "maps/town.json: encounters: unknown monster \"ogre\"",
               "dungeons/pit.json: arena: unknown arena \"ring\"", "shops.json: shops[s].stock: unknown item \"gem\"",
               "cutscenes.json: cutscenes[c].then[0].combat: unknown monster \"ogre\""}));
}

// The clean town map is 3 cells wide and 2 high, with a wall at (2,0). Positions count from 0, so
// x 3 is the first column outside and (3,1) is reported against 3x2. A start cell that cannot be
// resolved to a tile gives one finding, at its cause: the position, the legend or the map name,
// with no further line about walking.
TEST(ModuleValidator, StartAndTitleScreen) {
    expectCases({
        {"start on a wall",
         {{"module.json", moduleJson("", R"("map":"town","x":2,"y":0)")}},
         {"module.json: start: start tile \"wall\" is not walkable"}},
        {"start off the map: no tile check",
         {{"module.json", moduleJson("", R"("map":"town","x":3,"y":1)")}},
         {"module.json: start: position (3,1) outside 3x2"}},
        {"start on a cell without a legend entry",
         {{"maps/town.json", R"({"id":"town","name":"Town","legend":{".":"grass"},"rows":["?..","..."]})"}},
         {"maps/town.json: rows: characters not in legend: \"?\""}},
        {"start on a tile that does not exist",
         {{"maps/town.json", R"({"id":"town","name":"Town","legend":{".":"lava"},"rows":["...","..."]})"}},
         {"maps/town.json: legend..: unknown tile \"lava\""}},
        // An unknown start map skips the start cell; the title screen falls
        // back on it and adds nothing of its own.
        {"unknown start map",
         {{"module.json", moduleJson(R"("titleScreen":{"x":9,"y":9})", R"("map":"cave","x":9,"y":9)")}},
         {"module.json: start.map: unknown map \"cave\""}},
        {"unknown title map",
         {{"module.json", moduleJson(R"("titleScreen":{"map":"moor","x":0,"y":0})")}},
         {"module.json: titleScreen.map: unknown map \"moor\""}},
        {"title position off the start map",
         {{"module.json", moduleJson(R"("titleScreen":{"x":3,"y":0})")}},
         {"module.json: titleScreen: position (3,0) outside 3x2"}},
        {"title on the start map without a position", {{"module.json", moduleJson(R"("titleScreen":{})")}}, {}},
    });
}

// Classes and stats named by the creation questions are looked up one option at a time, class
// before stats: "mage", then its "luck", then "thief" from the next option. The messages give the
// question's index, counted from 0, but not the option. The list of offered classes is checked
// after the questions, so "bard" comes last though it stands first in the JSON.
TEST(ModuleValidator, PartyAndCreation) {
    expectCases({
        {"party",
         {{"module.json", moduleJson(R"("party":{"items":{"sword":1,"gem":2},"members":[{"name":"A","class":"mage"},)"
                                     R"({"name":"B","class":"fighter"}]})")}},
         {"module.json: party.items: unknown item \"gem\"", "module.json: party.members: unknown class \"mage\""}},
        {"questionnaire without questions",
         {{"module.json", moduleJson(R"("creation":{"mode":"questionnaire"})")}},
         {"module.json: creation.questions: questionnaire mode needs questions"}},
        {"questions and offered classes",
         {{"module.json", moduleJson(R"("creation":{"mode":"questionnaire","classes":["fighter","bard"],"questions":[)"
                                     R"({"text":"q","options":[{"text":"a","class":"fighter"}]},)"
                                     R"({"text":"q","options":[{"text":"a","class":"mage","stats":{"str":1,"luck":2}},)"
                                     R"({"text":"b","class":"thief"}]}]})")}},
         {"module.json: creation.questions[1]: unknown class \"mage\"",
          "module.json: creation.questions[1]: unknown stat \"luck\"",
          "module.json: creation.questions[1]: unknown class \"thief\"",
          "module.json: creation.classes: unknown class \"bard\""}},
        {"no classes", {{"classes.json", "[]"}}, {"classes.json: no classes defined"}},
    });
}

// Findings here differ in weight. An unknown cutscene, ending name or badly formed theme id is an
// error; an ending without text or an unknown font is a warning, as the classic font is used
// instead. One entry can give both: "draw" is refused as an ending and its empty text is still
// reported.
TEST(ModuleValidator, IntroEndingsThemeAndFont) {
    expectCases({
        {"intro and endings",
         {{"module.json", moduleJson(R"("intro":"opening","endings":{"victory":{"text":["Won"],"cutscene":"parade"},)"
                                     R"("draw":{"text":[]},"defeat":{"text":["Lost"]}})")}},
         {"module.json: intro: unknown cutscene \"opening\"",
          "module.json: endings.victory.cutscene: unknown cutscene \"parade\"",
          "module.json: endings.draw: ending must be one of victory/defeat"},
         {"module.json: endings.draw.text: ending has no text"}},
        {"theme and font",
         {{"module.json", moduleJson(R"("theme":"Dark Age","font":"gothic")")}},
         {"module.json: theme: theme id must be lower case letters, digits or _"},
         {"module.json: font: unknown font \"gothic\" (classic used); one of "
          "classic/fantasy/scifi/wasteland/spy/frontier/cyber"}},
        {"known theme and font", {{"module.json", moduleJson(R"("theme":"steam_2","font":"spy")")}}, {}},
        // The font ids are exact: letter case counts.
        {"font in capitals",
         {{"module.json", moduleJson(R"("font":"Classic")")}},
         {},
         {"module.json: font: unknown font \"Classic\" (classic used); one of "
          "classic/fantasy/scifi/wasteland/spy/frontier/cyber"}},
    });
}

// Problems with terms are warnings, never errors, in these cases. They come in the order the terms
// are written, so cmd.nope stands before cmd.A. Blank means more than ASCII spaces: cmd.D holds a
// no-break space and an ideographic space, left as JSON escapes by the raw string and decoded by
// the JSON reader. cmd.B and create.sex are good overrides and must give no line.
TEST(ModuleValidator, TermOverrides) {
    expectCases({
        {"terms",
         {{"module.json",
           moduleJson(
               R"("terms":{"cmd.nope":"Xyzzy","cmd.A":"   ","msg.magicOrb":"An orb glows.",)"
               R"("cmd.B":"Embark","create.sex":"{name}: male or female?","cmd.C":"","cmd.D":"\u00a0\u3000"})")}},
         {},
         {"module.json: terms.cmd.nope: unknown term (see the editor's Terms page)",
          "module.json: terms.cmd.A: empty term", "module.json: terms.msg.magicOrb: text without {name}",
          "module.json: terms.cmd.C: empty term", "module.json: terms.cmd.D: empty term"}},
        // An unknown key skips the text checks; a blank text skips the
        // {name} check.
        {"one finding per term",
         {{"module.json", moduleJson(R"("terms":{"cmd.nope":"","create.sex":"  ","create.confirm":"You, {sex}."})")}},
         {},
         {"module.json: terms.cmd.nope: unknown term (see the editor's Terms page)",
          "module.json: terms.create.sex: empty term", "module.json: terms.create.confirm: text without {name}"}},
    });
}

// The death map is looked up before its cell, so an unknown map gives one line and no position
// finding. On the 3x2 town the rows are 0 and 1, which puts (0,2) just outside. An empty "stats"
// list gives only the check's line; the extra "missing list" line in BareModule appears when the
// member is absent.
TEST(ModuleValidator, Rules) {
    expectCases({
        {"unknown death map",
         {{"rules.json", rulesJson(R"("death":{"mode":"resurrect","map":"crypt","x":0,"y":0})")}},
         {"rules.json: death.map: unknown map \"crypt\""}},
        {"death cell off the map",
         {{"rules.json", rulesJson(R"("death":{"map":"town","x":0,"y":2})")}},
         {"rules.json: death: position (0,2) outside 3x2"}},
        {"game over ignores the map", {{"rules.json", rulesJson(R"("death":{"mode":"game_over","map":"crypt"})")}}, {}},
        {"no stats",
         {{"rules.json", R"({"stats":[],"partyMax":1})"}},
         {"rules.json: stats: at least one stat is required"}},
    });
}

// An item list reports a wrong kind and an unknown id with the same words: "mail" exists but is
// armour, "axe" does not exist, and both are "not a weapon". Start gear has two separate findings.
// The knight's "axe" is in its weapons list but unknown, while "mail" exists but is not in its
// armour list. The monk has no weapons list at all, which allows nothing rather than everything.
TEST(ModuleValidator, Classes) {
    expectCases({
        {"every class check",
         {{"classes.json",
           R"([{"id":"knight","name":"K","stats":{"str":5,"luck":1},"mp":{"stat":"wis","mult":1.5},
                "weapons":["sword","mail","axe"],"armour":["sword"],"startWeapon":"axe","startArmour":"mail"}])"}},
         {"classes.json: classes[knight].stats: unknown stat \"luck\"",
          "classes.json: classes[knight].mp.stat: unknown stat \"wis\"",
          "classes.json: classes[knight].weapons: \"mail\" is not a weapon",
          "classes.json: classes[knight].weapons: \"axe\" is not a weapon",
          "classes.json: classes[knight].armour: \"sword\" is not armour",
          "classes.json: classes[knight].startArmour: class cannot use \"mail\"",
          "classes.json: classes[knight].startWeapon: unknown item \"axe\""}},
        // "*" lets the class use any start weapon, which must still exist;
        // without magic the magic stat is not looked at.
        {"any weapon",
         {{"classes.json", R"([{"id":"rogue","name":"R","mp":{"stat":"wis","mult":0},"weapons":["*"],
                               "startWeapon":"dagger","armour":["mail"],"startArmour":"mail"}])"}},
         {"classes.json: classes[rogue].startWeapon: unknown item \"dagger\""}},
        {"start weapon not in the list",
         {{"classes.json", R"([{"id":"monk","name":"M","startWeapon":"sword"}])"}},
         {"classes.json: classes[monk].startWeapon: class cannot use \"sword\""}},
    });
}

// The case replaces tiles.json as a whole, so grass and wall are given again for the town map's
// legend. The warning about jimmying asks only whether "opensTo" is set: "gate" names an unknown
// tile and gets the error without the warning, while "bars" has none and gets the warning. A plain
// "door" needs no target.
TEST(ModuleValidator, Tiles) {
    expectCases({
        {"tiles",
         {{"tiles.json", R"([{"id":"grass","flags":["walk"]},{"id":"wall"},
                             {"id":"gate","arena":"pit","opensTo":"void","special":"locked_door"},
                             {"id":"bars","special":"locked_door"},
                             {"id":"oak","special":"locked_door","opensTo":"grass","arena":"field"},
                             {"id":"door","special":"door"}])"}},
         {"tiles.json: tiles[gate].arena: unknown arena \"pit\"",
          "tiles.json: tiles[gate].opensTo: unknown tile \"void\""},
         {"tiles.json: tiles[bars]: locked_door without \"opensTo\" cannot be jimmied"}},
    });
}

TEST(ModuleValidator, Spells) {
    // Builds a heal spell that uses the reagent "ash". The extra members must bring their own
    // leading comma. An extra "effect" repeats a key already written, and the gate cases below
    // rely on the later value winning.
    const auto spell = [](const std::string& id, const std::string& letter, const std::string& extra = "") {
        return R"({"id":")" + id + R"(","name":"N","letter":")" + letter +
               R"(","mp":1,"effect":"heal","reagents":["ash"])" + extra + "}";
    };
    // Letters are compared without regard to case and reported in capitals, so "f" clashes with
    // "F". A "to" target is checked on any effect: "moor" is a heal spell and its unknown map is
    // still reported. "home" points at (2,1), the last cell of the 3x2 town, and passes. Having no
    // reagents is a warning, a wrong one is an error.
    expectCases({
        // Each spell is told about the latest earlier one with its letter.
        {"shared letters",
         {{"spells.json", jsonList({spell("ice", "F"), spell("heal", "H"), spell("fog", "F"), spell("fire", "f")})}},
         {"spells.json: spells[fog].letter: letter F also used by \"ice\"",
          "spells.json: spells[fire].letter: letter F also used by \"fog\""}},
        {"reagents",
         {{"spells.json",
           R"([{"id":"a","name":"A","letter":"A","mp":1,"effect":"heal","reagents":["sword","gem","ash"]},
                              {"id":"b","name":"B","letter":"B","mp":1,"effect":"heal"}])"}},
         {"spells.json: spells[a].reagents: \"sword\" is not a reagent item",
          "spells.json: spells[a].reagents: \"gem\" is not a reagent item"},
         {"spells.json: spells[b].reagents: no reagents: the spell cannot be mixed"}},
        {"gates and area",
         {{"spells.json", jsonList({spell("gate", "G", R"(,"effect":"gate")"),
                                    spell("moor", "M", R"(,"to":{"map":"moor","x":0,"y":0})"),
                                    spell("far", "R", R"(,"effect":"gate","to":{"map":"town","x":3,"y":0})"),
                                    spell("home", "O", R"(,"effect":"gate","to":{"map":"town","x":2,"y":1})"),
                                    spell("wide", "W", R"(,"target":"area")")})}},
         {"spells.json: spells[gate]: gate needs \"to\" {map, x, y}",
          "spells.json: spells[moor].to.map: unknown map \"moor\"",
          "spells.json: spells[far].to: position (3,0) outside 3x2"},
         {"spells.json: spells[wide].target: \"area\" is treated like \"none\""}},
    });
}

TEST(ModuleValidator, Monsters) {
    // The extra members need a leading comma here too, since they follow the name directly.
    const auto monster = [](const std::string& id, const std::string& extra) {
        return R"({"id":")" + id + R"(","name":"N")" + extra + "}";
    };
    // An effect ending in "_field" needs a tile with the words swapped: "acid_field" looks for
    // "field_acid", which is absent, and "fire_field" finds the "field_fire" added to tiles.json.
    // "any" is accepted as a terrain although no tile has that id. The flag check is separate from
    // the effect check, so "slime" appears in both lists and "drake", with a known effect, only
    // among the warnings.
    expectCases({
        {"ranged effects and terrains",
         {{"tiles.json", R"([{"id":"grass","flags":["walk"]},{"id":"wall"},{"id":"field_fire"}])"},
          {"monsters.json",
           jsonList(
               {monster("slime", R"(,"rangedEffect":"acid_field")"),
                monster("robot", R"(,"rangedEffect":"laser","flags":["ranged"])"),
                monster("imp", R"(,"rangedEffect":"fire_field","flags":["ranged"],"terrains":["any","grass","lava"])"),
                monster("archer", R"(,"rangedEffect":"poison","flags":["ranged"])"),
                monster("drake", R"(,"rangedEffect":"fire")")})}},
         {"monsters.json: monsters[slime].rangedEffect: needs a tile \"field_acid\"",
          "monsters.json: monsters[robot].rangedEffect: unknown \"laser\" (fire/cannon/magic/sleep/poison or "
          "<kind>_field)",
          "monsters.json: monsters[imp].terrains: unknown tile \"lava\""},
         {"monsters.json: monsters[slime].rangedEffect: set but the monster is not \"ranged\"",
          "monsters.json: monsters[drake].rangedEffect: set but the monster is not \"ranged\""}},
        // The flag warning follows an unknown effect too.
        {"unknown effect without the flag",
         {{"monsters.json", jsonList({monster("robot", R"(,"rangedEffect":"laser")")})}},
         {"monsters.json: monsters[robot].rangedEffect: unknown \"laser\" (fire/cannon/magic/sleep/poison or "
          "<kind>_field)"},
         {"monsters.json: monsters[robot].rangedEffect: set but the monster is not \"ranged\""}},
    });
}

TEST(ModuleValidator, Arenas) {
    // Six party cells: (11,0), which is one column outside the grid, and then (1,1) to (5,1) from
    // the loop.
    std::string sixCells = R"({"x":11,"y":0})";
    for (int i = 1; i < 6; ++i) sixCells += R"(,{"x":)" + std::to_string(i) + R"(,"y":1})";
    // Six cells against a partyMax of 8 give the last error, which names the number needed and not
    // the number found. Party and monster cells share one message, so (11,0) comes from the party
    // and (0,11) from the monsters; (10,10) is the last valid cell. The count is reported after
    // the positions.
    expectCases({
        {"party cells against partyMax and the 11x11 grid",
         {{"rules.json", R"({"stats":[{"id":"str","name":"STR"}],"partyMax":8})"},
          {"arenas.json", R"([{"id":"field","legend":{".":"grass","~":"lava"},"rows":)" + arenaRows() +
                              R"(,"party":[)" + sixCells + R"(],"monsters":[{"x":0,"y":11},{"x":10,"y":10}]}])"}},
         {"arenas.json: arenas[field].legend.~: unknown tile \"lava\"",
          "arenas.json: arenas[field]: position (11,0) outside 11x11",
          "arenas.json: arenas[field]: position (0,11) outside 11x11",
          "arenas.json: arenas[field].party: needs 8 party start positions"}},
    });
}

// The match with the built-in names is exact, so "Gold" is allowed beside the refused "gold".
TEST(ModuleValidator, Variables) {
    expectCases({
        {"built-in names",
         {{"variables.json",
           R"([{"id":"gold"},{"id":"Gold"},{"id":"party_size"},{"id":"flag","type":"bool","initial":false}])"}},
         {"variables.json: variables[gold]: \"gold\" is a built-in name (gold, food, party_size, turn, level, map, x, "
          "y); choose another id",
          "variables.json: variables[party_size]: \"party_size\" is a built-in name (gold, food, party_size, turn, "
          "level, map, x, y); choose another id"}},
    });
}

// A selling shop's stock is checked item by item: an unknown id and an item of the wrong kind are
// errors with different texts. The guild takes a weapon and an armour without complaint, as it is
// not tied to one kind. An empty stock is only a warning, and so are prices on a shop that sells
// from stock.
TEST(ModuleValidator, SellingShops) {
    expectCases({
        {"weapons shop",
         {{"shops.json", R"([{"id":"smithy","kind":"weapons","name":"S","stock":{"gem":3,"mail":5,"sword":10},
                             "prices":{"room":1}}])"}},
         {"shops.json: shops[smithy].stock: unknown item \"gem\"",
          "shops.json: shops[smithy].stock: \"mail\" is a armour item; this shop sells weapon items"},
         {"shops.json: shops[smithy].prices: ignored by a weapons shop (use stock)"}},
        {"reagents and guild",
         {{"shops.json", R"([{"id":"herbs","kind":"reagents","name":"H","stock":{"ash":1,"sword":2}},
                             {"id":"guild","kind":"guild","name":"G","stock":{"sword":1,"mail":1}},
                             {"id":"empty","kind":"armour","name":"E"}])"}},
         {"shops.json: shops[herbs].stock: \"sword\" is a weapon item; this shop sells reagent items"},
         {"shops.json: shops[empty].stock: shop has nothing to sell"}},
    });
}

TEST(ModuleValidator, ShopLetterCount) {
    // A weapons shop offers every weapon of the module; a guild only its
    // stock.
    const auto itemsWith = [](int weapons) {
        // The two items that are not weapons show that the count goes by kind: with 26 weapons the
        // file holds 28 items, and the weapons shop still gets no warning.
        std::string items =
            R"([{"id":"mail","name":"Mail","kind":"armour"},{"id":"ash","name":"Ash","kind":"reagent"})";
        for (int i = 0; i < weapons; ++i) {
            items += R"(,{"id":"w)" + std::to_string(i) + R"(","name":"W","kind":"weapon"})";
        }
        return items + "]";
    };
    // The stock object for items w0 up to count - 1. Each id must exist in the items.json of the
    // same case, so a guild of 27 needs itemsWith(27), which ends at w26.
    const auto guildStock = [](int count) {
        std::string stock;
        // The first part is made a std::string because two string literals cannot be joined with
        // +.
        for (int i = 0; i < count; ++i) stock += std::string(i > 0 ? "," : "") + "\"w" + std::to_string(i) + "\":1";
        return "{" + stock + "}";
    };
    const std::string letters = "only the first 26 items get a letter";
    // The limit is tested on both sides, 26 without a warning and 27 with one. The smithy stocks
    // only "w0" and is still warned at 27 weapons, while the small guild stays quiet with 26 in
    // stock although the module has 27.
    expectCases({
        {"27 weapons, one in stock",
         {{"items.json", itemsWith(27)},
          {"shops.json", R"([{"id":"smithy","kind":"weapons","name":"S","stock":{"w0":1}}])"}},
         {},
         {"shops.json: shops[smithy].stock: " + letters}},
        {"26 weapons",
         {{"items.json", itemsWith(26)},
          {"shops.json", R"([{"id":"smithy","kind":"weapons","name":"S","stock":{"w0":1}}])"}},
         {}},
        {"guild of 26 and of 27",
         {{"items.json", itemsWith(27)},
          {"shops.json", R"([{"id":"small","kind":"guild","name":"G","stock":)" + guildStock(26) +
                             R"(},{"id":"big","kind":"guild","name":"G","stock":)" + guildStock(27) + "}]"}},
         {},
         {"shops.json: shops[big].stock: " + letters}},
    });
}

// Service shops live by prices, and one known price is enough: a tavern with "meal" passes that
// check although "tip" is absent. A misspelt price counts as absent, so "heel" gives both the
// error for the healer's missing price and a warning for the unknown name. The known names depend
// on the kind: "per25" suits the food shop and is unknown to the stable. Stock on a tavern is
// warned about as ignored, yet its items are still looked up.
TEST(ModuleValidator, ServiceShops) {
    expectCases({
        {"inn without a room price",
         {{"shops.json", R"([{"id":"inn","kind":"inn","name":"I","prices":{}}])"}},
         {"shops.json: shops[inn].prices: a inn shop needs room"}},
        {"healer with a misspelt price",
         {{"shops.json", R"([{"id":"h","kind":"healer","name":"H","prices":{"heel":5}}])"}},
         {"shops.json: shops[h].prices: a healer shop needs cure or heal or resurrect"},
         {"shops.json: shops[h].prices.heel: unknown price; expected cure/heal/resurrect"}},
        {"tavern with stock and one known price",
         {{"shops.json", R"([{"id":"t","kind":"tavern","name":"T","stock":{"gem":1},"prices":{"meal":2,"ale":1}}])"}},
         {"shops.json: shops[t].stock: unknown item \"gem\""},
         {"shops.json: shops[t].stock: ignored by a tavern shop (use prices)",
          "shops.json: shops[t].prices.ale: unknown price; expected meal/tip"}},
        {"food and stable",
         {{"shops.json", R"([{"id":"f","kind":"food","name":"F","prices":{"per25":3}},
                             {"id":"s","kind":"stable","name":"S","prices":{"per25":3}}])"}},
         {"shops.json: shops[s].prices: a stable shop needs horse"},
         {"shops.json: shops[s].prices.per25: unknown price; expected horse"}},
        // A kind the reader refused gets only the stock checks.
        {"unknown kind",
         {{"shops.json", R"([{"id":"bank","kind":"bank","name":"B","stock":{"gem":1},"prices":{"x":1}}])"}},
         {"shops.json: [0].kind: must be one of weapons/armour/food/reagents/healer/inn/tavern/guild/stable",
          "shops.json: shops[bank].stock: unknown item \"gem\""}},
    });
}
