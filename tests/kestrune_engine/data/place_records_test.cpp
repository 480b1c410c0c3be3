/*
 * Reads small JSON texts as maps, dungeons and arenas, then checks the fields that come out and
 * the exact problem lines left behind. A ReadFixture holds the parsed text and its report;
 * fromJson takes the fixture's root node and fills record and report in one pass, so errors are
 * compared only after that call. Error lists are compared whole, which makes the order in which a
 * reader visits its keys part of the tested behaviour. Reading goes on after a problem, so one
 * faulty text can yield several messages and still give a record to look at.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/arena_def.hpp"
#include "kestrune_engine/data/dungeon_def.hpp"
#include "kestrune_engine/data/map_def.hpp"
#include "tests/kestrune_engine/data/read_fixture.hpp"

using namespace kestrune;
using kestrune::testing::Lines;
using kestrune::testing::ReadFixture;

namespace {

// Builds the JSON text of a grid of dots, to be spliced between raw literals: rowsOf(3, 2) gives
// ["...","..."], and a height of 0 gives [].
std::string rowsOf(int width, int height) {
    std::string rows = "[";
    for (int y = 0; y < height; ++y) {
        if (y > 0) rows += ",";
        rows += '"';
        rows.append(static_cast<std::size_t>(width), '.');
        rows += '"';
    }
    return rows + "]";
}

} // namespace

// The kind sets only defaults: a world map wraps and has an encounterPct of 4, a map without a
// kind has neither. Keys written in the file win over both, as the fourth case shows.
TEST(MapDef, KindDecidesWrapEncountersAndStart) {
    struct Case {
        std::string json;
        bool wrap;
        int64_t encounterPct;
        Position start;
    };
    const std::string grid20 = R"("legend":{".":"grass"},"rows":)" + rowsOf(20, 15);
    const std::string grid21 = R"("legend":{".":"grass"},"rows":)" + rowsOf(21, 15);
    // An unwritten start is the middle of the bottom row, x = width / 2 and y = height - 1.
    // Integer division takes widths 20 and 21 both to 10, and 15 rows give 14. With no rows the
    // same sum gives {0, -1}, a cell off the grid that is not reported.
    const std::vector<Case> cases = {
        {R"({"id":"t",)" + grid20 + "}", false, 0, {10, 14}},
        {R"({"id":"t",)" + grid21 + "}", false, 0, {10, 14}},
        {R"({"id":"t","kind":"world",)" + grid20 + "}", true, 4, {10, 14}},
        {R"({"id":"t","kind":"world","wrap":false,"encounterPct":9,"start":{"x":1,"y":2},)" + grid20 + "}", false,
         9, {1, 2}},
        {R"({"id":"t","rows":[]})", false, 0, {0, -1}},
    };
    for (const auto& c : cases) {
        ReadFixture f(c.json);
        const MapDef m = MapDef::fromJson(f.root());
        EXPECT_EQ(m.wrap, c.wrap) << c.json;
        EXPECT_EQ(m.encounterPct, c.encounterPct) << c.json;
        EXPECT_EQ(m.start, c.start) << c.json;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(f.errors().empty()) << c.json << "\n" << f.errors().front();
    }
}

TEST(MapDef, NamesAndIdProblems) {
    ReadFixture plain(R"({"id":"town","rows":[]})");
    const MapDef town = MapDef::fromJson(plain.root());
    // The id becomes the name, and the displayName too unless the file writes its own.
    EXPECT_EQ(town.name, "town");
    EXPECT_EQ(town.displayName, "town");
    EXPECT_EQ(town.kind, "town");

    ReadFixture display(R"({"id":"town","displayName":"Old Town","rows":[]})");
    const MapDef shown = MapDef::fromJson(display.root());
    EXPECT_EQ(shown.name, "town");
    EXPECT_EQ(shown.displayName, "Old Town");

    // The id stands first in the text but is reported last, since messages follow the reader's
    // order. A wrong id leaves the name empty, while the unlisted kind "cave" is kept as written.
    ReadFixture bad(R"({"id":3,"kind":"cave","width":2,"rows":["..."],"legend":{".":"g"},"colour":1})");
    const MapDef m = MapDef::fromJson(bad.root());
    EXPECT_EQ(m.name, "");
    EXPECT_EQ(m.kind, "cave");
    EXPECT_EQ(bad.errors(), (Lines{"f.json: kind: must be one of world/town", "f.json: rows: width is 3, expected 2",
                                   "f.json: id: expected a string"}));
    // An unknown key is a warning and not an error. The size is asserted first because the next
    // line indexes the list, and only the start of the message is compared, so the later allowed
    // keys are left open.
    ASSERT_EQ(bad.warnings().size(), 1u);
    EXPECT_TRUE(bad.warnings()[0].starts_with("f.json: colour: unknown key (allowed: id, name, displayName, kind,"));
}

TEST(MapDef, EntrancesObjectsAndEvents) {
    ReadFixture f(R"({"id":"m","rows":[],
        "entrances":[{"x":1,"y":2,"target":"cave","tx":3},{"x":0,"y":0,"target":"inn","ty":4},
                     {"x":0,"y":0,"target":"keep","tx":5,"ty":6}],
        "objects":[{"type":"chest","x":1,"y":1,"trap":"gas","gold":[5,10],"items":{"key":1},"if":"flag","id":"c1"},
                   {"type":"boat","x":0,"y":0}],
        "events":[{"trigger":"use_item","x":1,"y":1},{"trigger":"step","w":3,"h":0,"y":2},
                  {"trigger":"look","x":4,"actions":[{"say":"hi"}]}],
        "exit":{"map":"world","x":3,"y":4}})");
    const MapDef m = MapDef::fromJson(f.root());
    EXPECT_EQ(f.errors(),
              (Lines{"f.json: entrances[0].ty: missing integer", "f.json: objects[0].trap: must be one of acid/poison/bomb/sleep",
                     "f.json: objects[1].type: must be one of chest/ship/horse/balloon",
                     "f.json: events[0]: use_item event needs \"item\"", "f.json: events[1].h: must be >= 1 (got 0)",
                     "f.json: events[2].y: missing integer"}));
    ASSERT_EQ(m.entrances.size(), 3u);
    // The x half decides whether there is a position: tx alone gives {3, 0} and an error for ty,
    // while ty alone in the next entrance gives no position and no error.
    EXPECT_EQ(m.entrances[0].targetAt, (Position{3, 0}));
    EXPECT_FALSE(m.entrances[1].targetAt.has_value());
    EXPECT_EQ(m.entrances[2].targetAt, (Position{5, 6}));
    // A value outside the allowed list is reported but stays in the record.
    EXPECT_EQ(m.objects[0].trap, "gas");
    EXPECT_EQ(m.objects[0].gold, (IntRange{5, 10}));
    EXPECT_EQ(m.objects[0].condition, "flag");
    EXPECT_EQ(m.objects[0].id, "c1");
    // The same rule holds for events: y without x leaves the place unset in silence, and x without
    // y gives {4, 0} with an error.
    EXPECT_FALSE(m.events[1].at.has_value());
    EXPECT_EQ(m.events[1].w, 3);
    EXPECT_EQ(m.events[2].at, (Position{4, 0}));
    ASSERT_EQ(m.events[2].actions.size(), 1u);
    ASSERT_TRUE(m.exit.has_value());
    EXPECT_EQ(m.exit->map, "world");
    EXPECT_EQ(m.exit->at, (Position{3, 4}));
}

TEST(MapDef, PeopleAndTopics) {
    ReadFixture f(R"({"id":"m","rows":[],"npcs":[
        {"id":"bob","name":"Bob","x":1,"y":2,"movement":"dance","turnAway":150,
         "topics":[{"words":"job","text":"I farm.","ask":{"yes":{"text":"Good.","actions":[{"give":1}]}}},
                   {"words":["a",1],"ask":{"no":{}}}]}]})");
    const MapDef m = MapDef::fromJson(f.root());
    ASSERT_EQ(m.npcs.size(), 1u);
    const NpcDef& bob = m.npcs[0];
    EXPECT_EQ(bob.movement, "dance");
    // From here to the bye line the text writes none of these keys, so the values are the defaults
    // for a person.
    EXPECT_EQ(bob.pronoun, "they");
    EXPECT_EQ(bob.sprite, "npc_villager");
    EXPECT_EQ(bob.health, "I'm feeling fine.");
    EXPECT_EQ(bob.unknown, "I'm not sure about that.");
    EXPECT_EQ(bob.bye, "BYE.");
    EXPECT_EQ(bob.at, (Position{1, 2}));
    ASSERT_EQ(bob.topics.size(), 2u);
    // A single string is taken as a list of one word.
    EXPECT_EQ(bob.topics[0].words, (std::vector<std::string>{"job"}));
    ASSERT_TRUE(bob.topics[0].yes.has_value());
    EXPECT_EQ(bob.topics[0].yes->text, "Good.");
    EXPECT_EQ(bob.topics[0].yes->actions.size(), 1u);
    EXPECT_FALSE(bob.topics[0].no.has_value());
    // An empty object is enough for an answer to exist; its lack of text and actions is no error.
    EXPECT_TRUE(bob.topics[1].no.has_value());
    // turnAway is written before the topics but checked after them, so its message comes last.
    EXPECT_EQ(f.errors(), (Lines{"f.json: npcs[0].movement: must be one of fixed/wander/follow/hostile",
                                 "f.json: npcs[0].topics[1].words: expected a list of strings",
                                 "f.json: npcs[0].topics[1].text: missing string",
                                 "f.json: npcs[0].turnAway: must be <= 100 (got 150)"}));
}

TEST(DungeonDef, LegendCellTypesAndLevelSizes) {
    ReadFixture f(R"({"id":"d","name":"Deep","size":3,
        "legend":{"#":"wall",".":"floor","?":"lava","!":7},
        "levels":[{"rows":["#.#","...","#?#"]},{"legend":{"?":"water"},"rows":["#?#","..","###"]},{"rows":["###"]}],
        "start":{"x":1,"y":1}})");
    const DungeonDef d = DungeonDef::fromJson(f.root());
    // A rejected legend entry is dropped, so "?" in the first level is also reported as missing
    // from the legend. The second level adds its own "?" and still knows "#" and "." from the
    // dungeon's legend.
    EXPECT_EQ(f.errors(), (Lines{"f.json: legend.?: unknown dungeon cell type \"lava\"",
                                 "f.json: legend.!: unknown dungeon cell type \"7\"",
                                 "f.json: levels[0].rows: characters not in legend: \"?\"",
                                 "f.json: levels[1].rows[1]: row length 2, expected 3",
                                 "f.json: levels[2].rows: height is 1, expected 3"}));
    ASSERT_EQ(d.levels.size(), 3u);
    EXPECT_EQ(d.levels[0].idAt(0, 0), std::optional<std::string_view>("wall"));
    EXPECT_EQ(d.levels[1].idAt(1, 0), std::optional<std::string_view>("water"));
    EXPECT_EQ(d.encounterPct, 6);

    // A size over the limit is reported and still used as the expected width and height, hence the
    // 40 in the row messages. Unlike a map, a dungeon must write its start.
    ReadFixture big(R"({"id":"d","name":"D","size":40,"legend":{".":"floor"},"levels":[{"rows":["..."]}]})");
    DungeonDef::fromJson(big.root());
    EXPECT_EQ(big.errors(), (Lines{"f.json: size: must be <= 32 (got 40)", "f.json: levels[0].rows: width is 3, expected 40",
                                   "f.json: levels[0].rows: height is 1, expected 40", "f.json: start.x: missing integer",
                                   "f.json: start.y: missing integer"}));

    // An empty object shows what is required and in which order it is looked for; a missing size
    // brings no message.
    ReadFixture bare(R"({})");
    DungeonDef::fromJson(bare.root());
    EXPECT_EQ(bare.errors(), (Lines{"f.json: legend: missing object", "f.json: id: missing string",
                                    "f.json: name: missing string", "f.json: levels: missing list",
                                    "f.json: start.x: missing integer", "f.json: start.y: missing integer"}));
}

TEST(DungeonDef, RoomsPartySides) {
    // Both rooms share this legend and grid, so their errors can come only from the keys around
    // it.
    const std::string room = R"("legend":{".":"floor"},"rows":)" + rowsOf(11, 11);
    ReadFixture f(R"({"id":"d","name":"D","size":2,"legend":{".":"floor"},"levels":[{"rows":["..",".."]}],
        "start":{"x":0,"y":0},"rooms":[
          {"id":"r1","level":0,"x":1,"y":1,)" + room + R"(,"party":{"north":[{"x":1,"y":5}],"any":[]},
           "monsters":[{"monster":"rat","x":5,"y":5}],"events":[{"trigger":"enter"}]},
          {"id":"r2","x":0,"y":0,)" + room + R"(}]})");
    const DungeonDef d = DungeonDef::fromJson(f.root());
    EXPECT_EQ(f.errors(), (Lines{"f.json: rooms[1].level: missing integer", "f.json: rooms[1].party: missing object"}));
    ASSERT_EQ(d.rooms.size(), 2u);
    const DungeonRoom& r = d.rooms[0];
    ASSERT_EQ(r.party.size(), 2u);
    EXPECT_EQ(r.party[0].first, "north");
    EXPECT_EQ(r.party[0].second, (std::vector<Position>{{1, 5}}));
    // A side with an empty list is kept as an entry without cells.
    EXPECT_TRUE(r.party[1].second.empty());
    ASSERT_EQ(r.monsters.size(), 1u);
    EXPECT_EQ(r.monsters[0].monster, "rat");
    EXPECT_EQ(r.events.size(), 1u);
    // A room without level or party is still added, with an empty party, so the room count stays
    // that of the file.
    EXPECT_TRUE(d.rooms[1].party.empty());
}

TEST(ArenaDef, RequiresPartyAndMonsterCells) {
    const std::string grid = R"("legend":{".":"grass"},"rows":)" + rowsOf(11, 11);
    ReadFixture f(R"({"id":"field",)" + grid + R"(,"monsters":[{"x":5,"y":1},{"x":-1}]})");
    const ArenaDef a = ArenaDef::fromJson(f.root());
    EXPECT_TRUE(a.party.empty());
    // The faulty second cell still counts, and its x and y are each reported.
    ASSERT_EQ(a.monsters.size(), 2u);
    EXPECT_EQ(a.monsters[0], (Position{5, 1}));
    EXPECT_EQ(f.errors(), (Lines{"f.json: party: missing list", "f.json: monsters[1].x: must be >= 0 (got -1)",
                                 "f.json: monsters[1].y: missing integer"}));
}
