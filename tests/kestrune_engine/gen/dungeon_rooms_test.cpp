/*
 * Builds dungeon rooms, whole dungeons and the corridor arena from a module held in memory and
 * checks the JSON that comes out. A Work holds the module's files and the GenWork that generation
 * writes to; room then makes one room with a random generator seeded afresh, so a seed fixes its
 * draws. What is left to chance is checked over a range of seeds, with bounds or counts in place
 * of exact cells. The arena tests read the files back from the work and look in its changed paths
 * to see whether arenas.json was touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/dungeon_rooms.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

using kestrune::DungeonParams;
using kestrune::GenFiles;
using kestrune::GenWork;
using kestrune::Json;
using kestrune::Position;
using kestrune::testing::applied;
using kestrune::testing::genModule;
using kestrune::testing::loadErrors;

namespace {

// The order of the members matters: they are initialised as declared, and work is built from
// files, so files has to come first.
struct Work {
    std::shared_ptr<const GenFiles> files;
    std::unique_ptr<GenWork> work;

    // The module comes in by value and is moved on, so a test can hand over an edited copy and
    // still hold its own for comparison. This seed goes to GenWork; the draws of room come from a
    // separate generator.
    explicit Work(GenFiles module = genModule(), int64_t seed = 5)
        : files(std::make_shared<const GenFiles>(std::move(module))),
          work(std::make_unique<GenWork>(files, "2025-01-02", Json::object(), seed, "dungeon")) {}
};

DungeonParams dungeon(const std::string& kind) {
    DungeonParams p;
    p.name = "Old Mine";
    p.id = "old_mine";
    p.kind = kind;
    return p;
}

// The generator is made anew on every call, so two calls with one seed start from the same draws
// even on the same Work. The index counts from 0 while room ids count from 1: index 2 gives
// old_mine_room3.
Json room(Work& w, const std::string& kind, int64_t depth, bool boss, int64_t seed, int64_t index = 0) {
    kestrune::Rng rng = kestrune::genRng(seed, "rooms");
    return kestrune::dungeonRoom(*w.work, dungeon(kind), "old_mine", 1, Position{4, 2}, index,
                                 kestrune::dungeonKindFor(kind), rng, depth, boss);
}

std::vector<Position> monsterCells(const Json& room) {
    std::vector<Position> out;
    for (const Json& m : room.at("monsters")) out.push_back({m.at("x").get<int64_t>(), m.at("y").get<int64_t>()});
    return out;
}

// Joins the keys in the order the legend yields them. The expected strings, such as ".#o~a", are
// not sorted, so the checks also pin the order in which the generator adds its entries.
std::string legendKeys(const Json& legend) {
    std::string keys;
    for (auto it = legend.begin(); it != legend.end(); ++it) keys += it.key();
    return keys;
}

// Tells which layout was drawn, since the room itself is not asked for a layout number. It fits
// only rooms that show their layout unaltered.
bool sameRows(const Json& room, int layout) {
    const auto& rows = kestrune::roomLayout(layout);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (room.at("rows")[y] != rows[y]) return false;
    }
    return true;
}

GenFiles withoutMonsters() {
    GenFiles files = genModule();
    files.erase("monsters.json");
    return files;
}

} // namespace

TEST(DungeonRooms, TheBossStandsBeforeTheHoardAndNothingOnIt) {
    for (int64_t seed = 1; seed <= 30; ++seed) {
        Work w;
        // Odd seeds test depth 3 and even ones depth 4, the two sides of the step at which the
        // boss gets more company.
        const int64_t depth = seed % 2 ? 3 : 4;
        const Json boss = room(w, "crypt", depth, true, seed);
        EXPECT_EQ(boss.at("id"), "old_mine_boss");
        // Stops the test here on an empty list, because the next check reads the first monster.
        ASSERT_FALSE(boss.at("monsters").empty());
        EXPECT_EQ(boss.at("monsters")[0], (Json{{"monster", "troll"}, {"x", 5}, {"y", 2}}));
        const auto cells = monsterCells(boss);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), Position{4, 1}), 0) << seed;
        EXPECT_EQ(std::count(cells.begin(), cells.end(), Position{5, 2}), 1) << seed;
        // The boss and 2 more at depth 3; 4 more from depth 4.
        EXPECT_EQ(cells.size(), depth == 3 ? 3u : 5u) << seed;
        // Starts at 1 to skip the boss, whose cell is fixed above; only the others may stand
        // anywhere in rows 1 to 4.
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_GE(cells[i].y, 1);
            EXPECT_LE(cells[i].y, 4);
        }
        ASSERT_EQ(boss.at("events").size(), 1u);
        // Gold and experience grow in step with depth: 450 and 120 at depth 3, 600 and 160 at
        // depth 4. The event sits on (4,1), the cell that was found free of monsters above.
        EXPECT_EQ(boss.at("events")[0],
                  Json::parse(R"({"trigger":"step","x":4,"y":1,"once":true,"actions":[
                      {"message":"Behind the altar lies the hoard of Old Mine."},
                      {"add":"gold","value":)" + std::to_string(150 * depth) + R"(},{"xp":)" +
                              std::to_string(40 * depth) + R"(},{"sound":"level_up"}]})"));
        EXPECT_EQ(legendKeys(boss.at("legend")), ".#o~a");
        EXPECT_EQ(boss.at("legend").at("o"), "column");
        EXPECT_EQ(boss.at("rows")[0], "####a######");
    }
}

TEST(DungeonRooms, LayoutsLegendsAndChests) {
    // Layouts are drawn at random, so the checks inside the two layout branches might never run.
    // These flags make the test fail if 60 seeds miss either layout.
    bool sawCaveThree = false;
    bool sawCryptFour = false;
    for (int64_t seed = 1; seed <= 60; ++seed) {
        Work w;
        const Json cave = room(w, "cave", 1, false, seed, 2);
        EXPECT_EQ(cave.at("id"), "old_mine_room3");
        EXPECT_EQ(cave.at("level"), 1);
        EXPECT_EQ(cave.at("x"), 4);
        EXPECT_EQ(cave.at("y"), 2);
        const auto count = cave.at("monsters").size();
        EXPECT_TRUE(count == 2 || count == 3) << seed;
        if (sameRows(cave, 3)) {
            sawCaveThree = true;
            EXPECT_EQ(legendKeys(cave.at("legend")), ".#o");
            EXPECT_FALSE(cave.contains("events"));
        }
        const int64_t depth = 2;
        // Uses the cave's seed and Work again, but with its own generator, so the draws for the
        // cave do not shift those for the crypt.
        const Json crypt = room(w, "crypt", depth, false, seed);
        if (sameRows(crypt, 4)) {
            sawCryptFour = true;
            EXPECT_EQ(legendKeys(crypt.at("legend")), ".#oyc");
            EXPECT_EQ(crypt.at("legend").at("y"), "altar");
            EXPECT_EQ(crypt.at("legend").at("c"), "chest");
            ASSERT_EQ(crypt.at("events").size(), 1u);
            const Json& chest = crypt.at("events")[0];
            EXPECT_EQ(chest.at("x"), 5);
            EXPECT_EQ(chest.at("y"), 4);
            EXPECT_EQ(chest.at("actions")[0], (Json{{"message", "You open the chest."}}));
            // The lower bound is included and the upper one is not: at depth 2 the chest holds 40
            // to 79 gold.
            const auto gold = chest.at("actions")[1].at("value").get<int64_t>();
            EXPECT_GE(gold, 20 * depth);
            EXPECT_LT(gold, 40 * depth);
            EXPECT_EQ(chest.at("actions")[2], (Json{{"sound", "chest"}}));
        }
        const Json& party = cave.at("party");
        std::string sides;
        for (auto it = party.begin(); it != party.end(); ++it) sides += it.key() + " ";
        EXPECT_EQ(sides, "north south west east any ");
        EXPECT_EQ(party.at("west")[0], (Json{{"x", 1}, {"y", 5}}));
        // The "any" entry has to match the south side exactly, so a party with no known side is
        // seated as if it came from the south.
        EXPECT_EQ(party.at("any"), party.at("south"));
    }
    EXPECT_TRUE(sawCaveThree);
    EXPECT_TRUE(sawCryptFour);
}

TEST(DungeonRooms, EveryRoomMakesItsKindsTilesAvailable) {
    Work w;
    // The returned room is dropped on purpose; what counts is the effect on the tiles of the work.
    // The list below also names tiles that this one room need not show, such as the altar and the
    // chest.
    room(w, "lab", 2, false, 1);
    std::vector<std::string> added;
    for (const auto& [id, def] : w.work->tiles().added()) added.push_back(id);
    EXPECT_EQ(added, (std::vector<std::string>{"floor_stone", "wall", "column", "swamp", "altar", "chest",
                                               "field_poison"}));
}

TEST(DungeonRooms, WithoutLandMonstersRoomsStandEmpty) {
    Work w(withoutMonsters());
    const Json boss = room(w, "cave", 3, true, 2);
    EXPECT_TRUE(boss.at("monsters").empty());
    // The hoard does not depend on the boss: its event is there even when nobody guards it.
    EXPECT_EQ(boss.at("events").size(), 1u);

    DungeonParams p = dungeon("cave");
    p.levels = 2;
    kestrune::generateDungeon(*w.work, p);
    const Json& file = *w.work->read("dungeons/old_mine.json");
    // With no monsters there is nothing to fight, so the dungeon names neither encounters nor an
    // arena, and no corridor arena is added to the module either.
    EXPECT_FALSE(file.contains("encounters"));
    EXPECT_FALSE(file.contains("arena"));
    const auto changed = w.work->changedPaths();
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "arenas.json"), 0);
}

TEST(DungeonRooms, TheCorridorArenaSeatsTheParty) {
    struct Row {
        int64_t partyMax;
        std::size_t cells;
    };
    // The number of party cells follows partyMax but is held between 1 and 14: 20 gives 14, 0
    // gives 1, while 4 and 9 pass unchanged.
    for (const Row row : {Row{20, 14}, Row{0, 1}, Row{4, 4}, Row{9, 9}}) {
        GenFiles files = genModule();
        files["rules.json"]["partyMax"] = row.partyMax;
        // Starting from an empty list makes the corridor arena the only entry, so index 0 below is
        // sure to be it.
        files["arenas.json"] = Json::parse(R"({"arenas":[]})");
        Work w(files);
        EXPECT_EQ(kestrune::corridorArena(*w.work), "arena_corridor");
        const Json& arenas = w.work->read("arenas.json")->at("arenas");
        ASSERT_EQ(arenas.size(), 1u);
        const Json& arena = arenas[0];
        EXPECT_EQ(arena.at("party").size(), row.cells) << row.partyMax;
        EXPECT_EQ(arena.at("party")[0], (Json{{"x", 2}, {"y", 9}}));
        // Seats fill seven to a row, x 2 to 8, so the eighth starts again at x 2 one row up.
        // Smaller parties have no such seat, and reading it would fail.
        if (row.cells > 7) {
            EXPECT_EQ(arena.at("party")[7], (Json{{"x", 2}, {"y", 8}}));
        }
        EXPECT_EQ(arena.at("monsters").size(), 14u);
        EXPECT_EQ(arena.at("monsters")[13], (Json{{"x", 8}, {"y", 2}}));
        EXPECT_EQ(arena.at("rows").size(), 11u);
        EXPECT_EQ(arena.at("rows")[0], "##.......##");
        EXPECT_EQ(arena.at("legend"), (Json{{".", "floor_stone"}, {"#", "wall"}}));
    }
}

TEST(DungeonRooms, AnExistingCorridorArenaIsKept) {
    GenFiles files = genModule();
    // The id alone decides that the arena exists. Its grass legend and empty rows differ from the
    // generated ones, so an overwrite would show up as a change.
    files["arenas.json"] = Json::parse(R"({"arenas":[{"id":"arena_corridor","legend":{".":"grass"},"rows":[]}]})");
    Work w(files);
    kestrune::generateDungeon(*w.work, dungeon("cave"));
    EXPECT_EQ(w.work->read("dungeons/old_mine.json")->at("arena"), "arena_corridor");
    const auto changed = w.work->changedPaths();
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "arenas.json"), 0);
}

// An arenas file may hold its list bare; adding the corridor arena keeps
// every arena the author made.
TEST(DungeonRooms, ABareArenaListKeepsItsArenas) {
    const GenFiles module = genModule();
    ASSERT_TRUE(module.at("arenas.json").is_array());
    Work w(module);
    kestrune::generateDungeon(*w.work, dungeon("cave"));
    // The bare list has become an object with an "arenas" key, the old arena first and the new one
    // appended.
    const Json& arenas = w.work->read("arenas.json")->at("arenas");
    ASSERT_EQ(arenas.size(), 2u);
    EXPECT_EQ(arenas[0], module.at("arenas.json")[0]);
    EXPECT_EQ(arenas[1].at("id"), "arena_corridor");
    const auto result = w.work->finish("Generate dungeon Old Mine");
    // Loading the module with the result applied shows that the rewritten arenas file is still one
    // the loader accepts.
    EXPECT_EQ(loadErrors(applied(*w.files, result)), std::vector<std::string>{});

    // A bare list that already holds the corridor arena is left alone.
    GenFiles again = module;
    again["arenas.json"].push_back(arenas[1]);
    Work second(again);
    kestrune::generateDungeon(*second.work, dungeon("cave"));
    const auto changed = second.work->changedPaths();
    EXPECT_EQ(std::count(changed.begin(), changed.end(), "arenas.json"), 0);
}

TEST(DungeonRooms, AnArenaListOfTheWrongKindIsATypeError) {
    Work w;
    // The object carries the right id but is not a list, so it must be refused and not mistaken
    // for an arena that is already there.
    w.work->putFile("arenas.json", Json::parse(R"({"arenas":{"id":"arena_corridor"}})"));
    EXPECT_THROW(kestrune::corridorArena(*w.work), kestrune::GenTypeError);
}

TEST(DungeonRooms, UnknownKindsAreCaves) {
    EXPECT_STREQ(kestrune::dungeonKindFor("volcano").kind, "cave");
    EXPECT_STREQ(kestrune::dungeonKindFor("bunker").fields, "EPF");
    EXPECT_THROW(kestrune::roomLayout(7), kestrune::GenArgumentError);
}
