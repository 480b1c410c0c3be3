/*
 * Loads small modules built from JSON text and compares the validator's lines for maps and
 * dungeons, in their order. Helper functions join a fixed head with a caller's extra keys;
 * withMoor() and withPit() turn such text into files that are laid over the clean module. A case
 * handed to expectCases() holds a name, the replaced files, the errors and then the warnings, and
 * a list left out stands for no lines. The map tests come first and the dungeon tests follow with
 * text helpers of their own. Some tests call reportOf() themselves, for example where only the
 * start of a parser message can be compared.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kestrune_engine/data/validator_test_module.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The clean module's 3x2 town with more keys.
std::string town(const std::string& extra, const std::string& name = "Town") {
    // The head ends in a comma, so extra must hold at least one key and must not start with a
    // comma. Row 0 is "..#" and row 1 is "...", so valid cells have x 0..2 and y 0..1, the 3x2 of
    // the expected lines. The name is pasted in raw; a quote or backslash in it would have to be
    // escaped by the caller.
    return R"({"id":"town","name":")" + name + R"(","legend":{".":"grass","#":"wall"},"rows":["..#","..."],)" + extra +
           "}";
}

// Unlike in town(), extra brings its own leading comma. The fixed keys come first so that a
// repeated key in extra replaces them: with ,"x":3 the person stands at (3,0), because the last of
// two equal keys wins when the loader parses the text.
std::string npc(const std::string& id, const std::string& extra = "") {
    return R"({"id":")" + id + R"(","name":"N","x":0,"y":0)" + extra + "}";
}

// The words are the text of a whole JSON list, brackets included, not a single word. The text "T"
// holds no token, so a topic gives no text warning unless extra adds one.
std::string topic(const std::string& words, const std::string& extra = "") {
    return R"({"words":)" + words + R"(,"text":"T")" + extra + "}";
}

// The clean module with a second map "moor" of 4x1, listed after the town.
ModuleFiles withMoor(const std::string& moor, const std::string& townText = town(R"("npcs":[])")) {
    // module.json has to be replaced together with the maps, because the moor belongs to the
    // module only once "maps" lists it. The order town, moor is also the order of the expected
    // lines. The pit is a complete 2x2 dungeon, there so that an entrance can lead into a dungeon.
    return {
        {"module.json",
         R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town","moor"],"dungeons":["pit"]})"},
        {"maps/town.json", townText},
        {"maps/moor.json", moor},
        {"dungeons/pit.json", R"({"id":"pit","name":"Pit","size":2,"legend":{".":"floor"},
                                  "levels":[{"rows":["..",".."]}],"start":{"x":0,"y":0}})"},
    };
}

// One row of four cells, so x runs 0..3 and y is 0. The start is already set, and extra follows a
// comma, so it must hold at least one key.
std::string moor(const std::string& extra) {
    return R"({"id":"moor","name":"Moor","legend":{".":"grass"},"rows":["...."],"start":{"x":0,"y":0},)" + extra + "}";
}

} // namespace

// The long name has 26 characters, four over the limit, and the line points at the key in use:
// "name" without a display name, else "displayName". Too long is a warning, an empty display name
// an error. "Ærøskøbing Harbour Inn" has 22 letters but 25 bytes in UTF-8, so counting bytes would
// bring a warning that the case forbids. The start (1,2) is one row too low, as y ends at 1.
TEST(MapValidation, NamesAndStart) {
    const std::string name26 = "The Very Long Name Of Osts";
    expectCases({
        {"a long name shown as it is",
         {{"maps/town.json", town(R"("wrap":false)", name26)}},
         {},
         {"maps/town.json: name: longer than 22 characters: clipped in the map frame (set a shorter "
          "\"displayName\")"}},
        {"a long display name of its own",
         {{"maps/town.json", town(R"("displayName":")" + name26 + "\"")}},
         {},
         {"maps/town.json: displayName: longer than 22 characters: clipped in the map frame (set a shorter "
          "\"displayName\")"}},
        // Letters outside ASCII count once each.
        {"exactly 22 characters", {{"maps/town.json", town(R"("displayName":"Ærøskøbing Harbour Inn")")}}, {}},
        {"empty display name",
         {{"maps/town.json", town(R"("displayName":"")")}},
         {"maps/town.json: displayName: must not be empty"}},
        {"start off the map",
         {{"maps/town.json", town(R"("start":{"x":1,"y":2})")}},
         {"maps/town.json: start: position (1,2) outside 3x2"}},
    });
}

// The cell an exit leads to is measured against the target's size, not against the map that holds
// the exit: x 3 fits the moor's four columns but not the town's three. In an entrance, x and y lie
// on the town, tx and ty on the target, so (4,0) misses the 4x1 moor by one column and (3,0) is
// its last cell. The unknown "fen" gives one line for its name and none for the cell beside it.
TEST(MapValidation, ExitsAndEntrances) {
    expectCases({
        {"exits",
         withMoor(moor(R"("exit":{"map":"town","x":3,"y":0})"), town(R"("exit":{"map":"fen","x":0,"y":0})")),
         {"maps/town.json: exit.map: unknown map \"fen\"", "maps/moor.json: exit: position (3,0) outside 3x2"}},
        // A dungeon's arrival cell and that of an unknown target are not
        // checked; a map's is checked against the target map.
        {"entrances",
         withMoor(moor(R"("npcs":[])"), town(R"("entrances":[{"x":3,"y":0,"target":"moor","tx":4,"ty":0},
                                       {"x":0,"y":0,"target":"pit","tx":99,"ty":99},
                                       {"x":1,"y":1,"target":"fen","tx":99,"ty":99},
                                       {"x":1,"y":0,"target":"moor","tx":3,"ty":0}])")),
         {"maps/town.json: entrances[0]: position (3,0) outside 3x2",
          "maps/town.json: entrances[0].tx: position (4,0) outside 4x1",
          "maps/town.json: entrances[2].target: unknown map/dungeon \"fen\""}},
    });
}

// Bob's ogre is unknown, yet no warning says he has nothing to fight as, because the key is there.
// Cat is hostile and a guard and gets the hostile line alone. In the text case the token letters
// follow the order in the JSON, the expected lines the order of the checks: bye is written first
// but comes after unknown, and the yes branch of an ask precedes no although no is written first.
// A topic id of one space counts as empty.
TEST(MapValidation, People) {
    expectCases({
        // The checks of one person all come before the next person's.
        {"references, conditions and fighting",
         {{"maps/town.json",
           town(R"("npcs":[)" + npc("ann", R"(,"x":3,"shop":"forge","joinClass":"mage")") + "," +
                npc("bob", R"(,"monster":"ogre","if":"flag","guard":true)") + "," +
                npc("cat", R"(,"movement":"hostile","guard":true)") + "," +
                npc("dan", R"(,"guard":true,"monster":"rat")") + "," + npc("eve", R"(,"guard":true)") + "]")}},
         {"maps/town.json: npcs[ann]: position (3,0) outside 3x2",
          "maps/town.json: npcs[ann].shop: unknown shop \"forge\"",
          "maps/town.json: npcs[ann].joinClass: unknown class \"mage\"",
          "maps/town.json: npcs[bob].monster: unknown monster \"ogre\"",
          "maps/town.json: npcs[bob].if: condition uses undeclared variable \"flag\" (add it to variables.json)"},
         {"maps/town.json: npcs[cat]: hostile npc has no \"monster\" to fight as",
          "maps/town.json: npcs[eve]: guard npc has no \"monster\" to fight as"}},
        {"texts in their order",
         {{"maps/town.json",
           town(R"("npcs":[)" +
                npc("ann",
                    R"(,"bye":"{a}","look":"{b}","greeting":"{c}","job":"{d}","health":"{e}","unknown":"{f}",)"
                    R"("topics":[{"words":["w"],"text":"{g}","ask":{"no":{"text":"{h}"},"yes":{"text":"{i}"}}}])") +
                "]")}},
         {},
         {"maps/town.json: npcs[ann].look: unknown text token {b}; it is shown as written",
          "maps/town.json: npcs[ann].greeting: unknown text token {c}; it is shown as written",
          "maps/town.json: npcs[ann].job: unknown text token {d}; it is shown as written",
          "maps/town.json: npcs[ann].health: unknown text token {e}; it is shown as written",
          "maps/town.json: npcs[ann].unknown: unknown text token {f}; it is shown as written",
          "maps/town.json: npcs[ann].bye: unknown text token {a}; it is shown as written",
          "maps/town.json: npcs[ann].topics[0].text: unknown text token {g}; it is shown as written",
          "maps/town.json: npcs[ann].topics[0].ask.yes.text: unknown text token {i}; it is shown as written",
          "maps/town.json: npcs[ann].topics[0].ask.no.text: unknown text token {h}; it is shown as written"}},
        {"topic conditions, actions and ids",
         {{"maps/town.json",
           town(R"("npcs":[)" +
                npc("ann",
                    R"(,"topics":[)" +
                        topic(R"(["a"])",
                              R"(,"id":"t","if":"luck > 1","actions":[{"give":"gem"}],)"
                              R"("ask":{"no":{"actions":[{"take":"orb"}]},"yes":{"actions":[{"combat":"ogre"}]}})") +
                        "," + topic(R"(["b"])", R"(,"id":"t")") + "," + topic(R"(["c"])", R"(,"id":" ")") + "]") +
                "]")}},
         {"maps/town.json: npcs[ann].topics[0].if: condition uses undeclared variable \"luck\" (add it to "
          "variables.json)",
          "maps/town.json: npcs[ann].topics[0].actions[0].give: unknown item \"gem\"",
          "maps/town.json: npcs[ann].topics[0].ask.yes.actions[0].combat: unknown monster \"ogre\"",
          "maps/town.json: npcs[ann].topics[0].ask.no.actions[0].take: unknown item \"orb\"",
          "maps/town.json: npcs[ann].topics[1].id: duplicate id \"t\"",
          "maps/town.json: npcs[ann].topics[2].id: id must not be empty"}},
    });
}

// The words "names" and " name " both end up as NAME and lose to topic 0, while "work" is still
// free. The line quotes the later word as written but the earlier one by its key. "ærø" has three
// letters, so its key is not ÆRØS and it gives no line. Around ÆRØSKØBING stand U+00A0 and U+3000,
// as the expected line spells out; plain spaces there would fail the case. In the last case topic
// 2 is named, because topics 0 and 1 claimed nothing.
TEST(MapValidation, ShadowedKeywords) {
    expectCases({
        {"a later topic repeats an answered keyword",
         {{"maps/town.json", town(R"("npcs":[)" +
                                  npc("ann", R"(,"topics":[)" + topic(R"(["NAME","job"])") + "," +
                                                 topic(R"(["names"," name ","work"])") + "]") +
                                  "]")}},
         {},
         {"maps/town.json: npcs[ann].topics[1].words: \"names\" never matches: topic 0 answers \"NAME\" first",
          "maps/town.json: npcs[ann].topics[1].words: \" name \" never matches: topic 0 answers \"NAME\" first"}},
        // A topic given only once, or only under a condition, claims no
        // keyword, but its own words are still checked.
        // Keys are trimmed of any white space, in capitals and cut to four
        // letters, counted as letters and not as bytes.
        {"keys of words beyond ASCII",
         {{"maps/town.json",
           town(R"("npcs":[)" +
                npc("ann", R"(,"topics":[)" + topic(R"(["ærøs"])") + "," + topic(R"([" ÆRØSKØBING　","ærø"])") + "]") +
                "]")}},
         {},
         {"maps/town.json: npcs[ann].topics[1].words: \"\u00a0ÆRØSKØBING\u3000\" never matches: topic 0 answers "
          "\"ÆRØS\" first"}},
        {"once and conditional topics claim nothing",
         {{"variables.json", R"([{"id":"flag","type":"bool","initial":false}])"},
          {"maps/town.json",
           town(R"("npcs":[)" +
                npc("ann", R"(,"topics":[)" + topic(R"(["NAME"])", R"(,"once":true)") + "," +
                               topic(R"(["job"])", R"(,"if":"flag")") + "," + topic(R"(["name","job"])") + "," +
                               topic(R"(["NAMEless","Job"])") + "]") +
                "]")}},
         {},
         {"maps/town.json: npcs[ann].topics[3].words: \"NAMEless\" never matches: topic 2 answers \"NAME\" first",
          "maps/town.json: npcs[ann].topics[3].words: \"Job\" never matches: topic 2 answers \"JOB\" first"}},
    });
}

// Npc ids are unique in the whole module, taken in the order of its map list. The town's first ann
// stands and each later one gets a line of its own, two in the town and one on the moor. The
// moor's smith is a duplicate too, although he is the first entry of his map.
TEST(MapValidation, DuplicatePeopleAcrossMaps) {
    expectCases({
        {"on one map and on an earlier map",
         withMoor(moor(R"("npcs":[)" + npc("smith") + "," + npc("ann") + "]"),
                  town(R"("npcs":[)" + npc("ann") + "," + npc("smith") + "," + npc("ann") + "," + npc("ann") + "]")),
         {"maps/town.json: npcs[ann]: duplicate npc id", "maps/town.json: npcs[ann]: duplicate npc id",
          "maps/moor.json: npcs[smith]: duplicate npc id", "maps/moor.json: npcs[ann]: duplicate npc id"}},
    });
}

// The last cell of an area is (x + w - 1, y + h - 1): event 0 at (1,0) with w 3 and h 2 ends at
// (3,1), one column too far, while its first cell fits. Without w and h both ends are the same
// cell, so (5,5) is listed twice. The duplicate id of events[1] comes after the position of
// events[2], so the ids have a pass of their own after the events. An object may lack an id, as
// the horse does, but an empty event id is an error.
TEST(MapValidation, ObjectsEventsAndEncounters) {
    expectCases({
        {"objects",
         {{"maps/town.json",
           town(R"("objects":[{"id":"c","type":"chest","x":3,"y":0,"items":{"sword":1,"gem":2},"if":"luck"},
                              {"id":"c","type":"ship","x":0,"y":0},{"type":"horse","x":0,"y":1}])")}},
         {"maps/town.json: objects[0]: position (3,0) outside 3x2",
          "maps/town.json: objects[0].items: unknown item \"gem\"",
          "maps/town.json: objects[0].if: condition uses undeclared variable \"luck\" (add it to variables.json)",
          "maps/town.json: objects[1].id: duplicate id \"c\""}},
        // An area is checked at its first and at its last cell; an event
        // without a cell is anywhere on the map.
        {"events and encounters",
         {{"maps/town.json", town(R"("events":[{"id":"e","trigger":"step","x":1,"y":0,"w":3,"h":2},
                             {"id":"e","trigger":"use_item","item":"gem","if":"luck","actions":[{"give":"orb"}]},
                             {"id":"","trigger":"turn","x":5,"y":5}],
                   "encounters":["rat","ogre"])")}},
         {"maps/town.json: events[0]: position (3,1) outside 3x2",
          "maps/town.json: events[1].item: unknown item \"gem\"",
          "maps/town.json: events[1].if: condition uses undeclared variable \"luck\" (add it to variables.json)",
          "maps/town.json: events[1].actions[0].give: unknown item \"orb\"",
          "maps/town.json: events[2]: position (5,5) outside 3x2",
          "maps/town.json: events[2]: position (5,5) outside 3x2", "maps/town.json: events[1].id: duplicate id \"e\"",
          "maps/town.json: events[2].id: id must not be empty",
          "maps/town.json: encounters: unknown monster \"ogre\""}},
    });
}

TEST(MapValidation, UnreadableMapFileGetsNoChecks) {
    // The broken text must be laid on last to replace the readable moor. module.json still lists
    // the map, so the file is looked for and fails only in parsing.
    const ValidationReport report =
        reportOf(withFiles(withFiles(cleanModule(), withMoor(moor(R"("npcs":[])"))), {{"maps/moor.json", "{"}}));
    // The count is asserted before errors[0] is read, since indexing an empty vector is undefined.
    ASSERT_EQ(report.errors.size(), 1u) << report.toString();
    EXPECT_TRUE(report.errors[0].starts_with("maps/moor.json: invalid JSON: ")) << report.errors[0];
}

// A listed map or dungeon whose file did not parse is a place of the module
// all the same: its one line is its own, and nothing that leads into it or
// names it is reported besides. A place that is not there is still unknown.
TEST(MapValidation, APlaceThatDidNotParseHasItsOwnLineAlone) {
    // The two unreadable places are named by an exit, entrances, a visited() condition, teleports
    // and a set_tile. The fen is the counter-example: no list has it, so it must still give its
    // line. The second raw string needs the delimiter x, because the condition ends in a
    // parenthesis and a quote, which would close a plain one early.
    const std::string naming = town(R"("exit":{"map":"moor","x":0,"y":0},
        "entrances":[{"x":0,"y":0,"target":"moor"},{"x":1,"y":0,"target":"pit"},{"x":1,"y":1,"target":"fen"}],
        "npcs":[)" + npc("guide", R"(,"topics":[)" + topic(R"(["go"])", R"x(,"if":"visited(\"moor\")",
            "actions":[{"teleport":{"map":"moor","x":0,"y":0}},{"teleport":{"map":"pit","x":0,"y":0}},
                       {"set_tile":{"map":"moor","x":0,"y":0,"tile":"grass"}}])x") + "]") + "]");
    ModuleFiles files = withFiles(withFiles(cleanModule(), withMoor("{", naming)), {{"dungeons/pit.json", "[1,"}});
    // The rules name the moor as well, as the place of resurrection, so a reference from outside
    // the maps is covered too.
    files["rules.json"] =
        R"({"stats":[{"id":"str","name":"STR"}],"partyMax":1,"death":{"mode":"resurrect","map":"moor","x":0,"y":0}})";
    const ValidationReport report = reportOf(files);
    ASSERT_EQ(report.errors.size(), 3u) << report.toString();
    EXPECT_TRUE(report.errors[0].starts_with("maps/moor.json: invalid JSON: ")) << report.errors[0];
    EXPECT_TRUE(report.errors[1].starts_with("dungeons/pit.json: invalid JSON: ")) << report.errors[1];
    EXPECT_EQ(report.errors[2], "maps/town.json: entrances[2].target: unknown map/dungeon \"fen\"");

    // Over files parsed by the caller, who reports the one it could not
    // read: nothing at all of it here.
    const ModuleLoader loader = ModuleLoader::overParsedFiles(
        [&files](std::string_view path) -> std::optional<ModuleLoader::ParsedFile> {
            const auto text = files.find(std::string(path));
            if (text == files.end()) return std::nullopt;
            // Three answers are kept apart: nullopt for a path the module does not have, an empty
            // ParsedFile for a file that is there but could not be read, and a document otherwise.
            // With nullopt here the two places would count as absent and not as unreadable.
            if (path == "maps/moor.json" || path == "dungeons/pit.json") return ModuleLoader::ParsedFile{};
            return ModuleLoader::ParsedFile{std::make_shared<const Json>(parseJson(text->second)), {}};
        });
    // Compared with the three errors above, the two about JSON are gone and the fen stays.
    EXPECT_EQ(loader.load().report.errors,
              (std::vector<std::string>{"maps/town.json: entrances[2].target: unknown map/dungeon \"fen\""}));
}

namespace {

// A dungeon of 4x4 cells, two levels, whose room cells are (1,1) and
// (2,3) on level 0 and (3,0) on level 1.
std::string pit(const std::string& extra) {
    // The text of extra starts with a comma and comes last, so a repeated key such as "start" or
    // "arena" overrides the one written here. Cell (0,0) of level 0 is the wall that the start
    // test uses; the default start (1,0) beside it is floor.
    return R"({"id":"pit","name":"Pit","size":4,"legend":{".":"floor","#":"wall","R":"room"},
               "levels":[{"rows":["#...",".R..","....","..R."]},{"rows":["...R","....","....","...."]}],
               "start":{"x":1,"y":0},"arena":"field")" +
           extra + "}";
}

// Rooms are measured as 11x11, so their contents may stand at 0..10, and the default party cell
// (5,10) lies on the last row. The level, x and y must name an R cell of pit() for the room to be
// accepted. Legend and party are passed as whole JSON objects so that a test can put wrong ones
// in.
std::string room(const std::string& id, int level, int x, int y, const std::string& extra = "",
                 const std::string& legend = R"({".":"grass"})",
                 const std::string& party = R"({"any":[{"x":5,"y":10}]})") {
    return R"({"id":")" + id + R"(","level":)" + std::to_string(level) + R"(,"x":)" + std::to_string(x) + R"(,"y":)" +
           std::to_string(y) + R"(,"legend":)" + legend + R"(,"rows":)" + arenaRows() + R"(,"party":)" + party + extra +
           "}";
}

ModuleFiles withPit(const std::string& pitText) {
    return {
        {"module.json",
         R"({"id":"m","title":"T","start":{"map":"town","x":0,"y":0},"maps":["town"],"dungeons":["pit"]})"},
        {"dungeons/pit.json", pitText},
    };
}

// Must match the R cells of pit(): if its rows change, this list has to follow, or the tests built
// on it gain lines about rooms and cells. It starts with a comma and ends without one, so more
// keys can be appended.
const std::string kAllRooms =
    R"(,"rooms":[)" + room("a", 0, 1, 1) + "," + room("b", 0, 2, 3) + "," + room("c", 1, 3, 0) + "]";

} // namespace

TEST(DungeonValidation, CleanDungeon) {
    // The baseline: with a room on each room cell there is no line at all, so a line in a later
    // case stems from what that case changed.
    EXPECT_EQ(reportOf(withFiles(cleanModule(), withPit(pit(kAllRooms)))).toString(), "");
}

// Levels are numbered from 0, so level 2 does not exist in a dungeon of two, and the contents of
// "far" are then left alone: its unknown ogre gives no line. Room "off" stands on plain floor.
// Neither fills a room cell, which leaves (1,1) and (3,0) without a room, while b covers (2,3).
TEST(DungeonValidation, StartAndRoomCells) {
    expectCases({
        {"start on a wall",
         withPit(pit(kAllRooms + R"(,"start":{"x":0,"y":0})")),
         {"dungeons/pit.json: start: start cell is a wall"}},
        {"start outside the levels",
         withPit(pit(kAllRooms + R"(,"start":{"x":4,"y":0})")),
         {"dungeons/pit.json: start: position (4,0) outside 4x4"}},
        // Cells without a room are listed in the order they were found,
        // after every room.
        {"rooms and room cells",
         withPit(pit(R"(,"rooms":[)" + room("far", 2, 0, 0, R"(,"monsters":[{"monster":"ogre","x":0,"y":0}])") + "," +
                     room("off", 0, 0, 2) + "," + room("b", 0, 2, 3) + "]")),
         {"dungeons/pit.json: rooms[far].level: dungeon has 2 levels",
          "dungeons/pit.json: rooms[off]: cell (0,2) on level 0 is not a room cell",
          "dungeons/pit.json: levels[0]: room cell (1,1) has no room definition",
          "dungeons/pit.json: levels[1]: room cell (3,0) has no room definition"}},
    });
}

// A monster is checked for its kind and for its cell, so the ogre at (11,0) gives two lines; the
// rat at (10,10) is known and stands on the last cell. Event 0 starts at x 9 with w 3 and so ends
// at x 11; without h it is one row high. The duplicate event id again follows the contents of the
// events.
TEST(DungeonValidation, RoomContents) {
    expectCases({
        {"legend, monsters, party sides and events",
         withPit(pit(R"(,"rooms":[)" +
                     room("a", 0, 1, 1,
                          R"(,"monsters":[{"monster":"ogre","x":11,"y":0},{"monster":"rat","x":10,"y":10}],
                              "events":[{"id":"e","trigger":"step","x":9,"y":9,"w":3},
                                        {"id":"e","trigger":"enter","actions":[{"give":"gem"}]}])",
                          R"({".":"grass","~":"lava"})", R"({"up":[{"x":0,"y":0}],"south":[{"x":0,"y":11}]})") +
                     "," + room("b", 0, 2, 3) + "," + room("c", 1, 3, 0) + "]")),
         {"dungeons/pit.json: rooms[a].legend.~: unknown tile \"lava\"",
          "dungeons/pit.json: rooms[a].monsters: unknown monster \"ogre\"",
          "dungeons/pit.json: rooms[a].monsters: position (11,0) outside 11x11",
          "dungeons/pit.json: rooms[a].party.up: expected north/east/south/west/any",
          "dungeons/pit.json: rooms[a].party.south: position (0,11) outside 11x11",
          "dungeons/pit.json: rooms[a].events[0]: position (11,9) outside 11x11",
          "dungeons/pit.json: rooms[a].events[1].actions[0].give: unknown item \"gem\"",
          "dungeons/pit.json: rooms[a].events[1].id: duplicate id \"e\""}},
    });
}

TEST(DungeonValidation, EncountersAndArena) {
    // Cuts out the arena that pit() writes, which find() meets first because extra comes after it.
    // The literal must match the text in pit() exactly; otherwise find() returns npos and erase()
    // throws std::out_of_range.
    const auto without = [](const std::string& extra) {
        std::string text = pit(kAllRooms + extra);
        text.erase(text.find(R"(,"arena":"field")"), std::string(R"(,"arena":"field")").size());
        return text;
    };
    const std::string corridor =
        "dungeons/pit.json: arena: no corridor arena: wandering monsters fight on the first arena that fits";
    // In the first case the extra arena overrides the one of pit(), and "pit" is the id of a
    // dungeon, not of an arena. The corridor warning needs an encounter list and a chance as well
    // as the absent arena: the last two cases take away the chance, then the list, and expect
    // silence.
    expectCases({
        {"unknown encounter and arena",
         withPit(pit(kAllRooms + R"(,"encounters":["rat","ogre"],"arena":"pit")")),
         {"dungeons/pit.json: encounters: unknown monster \"ogre\"",
          "dungeons/pit.json: arena: unknown arena \"pit\""}},
        {"no corridor arena", withPit(without(R"(,"encounters":["rat"])")), {}, {corridor}},
        {"no corridor arena, no chance", withPit(without(R"(,"encounters":["rat"],"encounterPct":0)")), {}},
        {"no corridor arena, no encounters", withPit(without("")), {}},
    });
}

TEST(DungeonValidation, DungeonWithoutLevelsIsNotChecked) {
    // There is no level to measure the start (9,9) against, and the arena and the encounter list
    // are passed over along with it.
    const ValidationReport report = reportOf(withFiles(
        cleanModule(),
        withPit(
            R"({"id":"pit","name":"Pit","legend":{},"levels":[],"start":{"x":9,"y":9},"arena":"none","encounters":["x"]})")));
    EXPECT_EQ(report.toString(), "");
}
