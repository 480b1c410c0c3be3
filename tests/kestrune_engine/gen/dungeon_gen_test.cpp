/*
 * Generates dungeons and checks the written file for many seeds and parameters. makeDungeon runs
 * generateDungeon in a GenWork of its own, and the helpers read each level back as rows of
 * letters. A level is a square grid that wraps at its edges, holding a maze whose nodes stand on
 * even x and y with passage cells between them. Ladders join the levels, and each node must be
 * within reach on foot from the up ladder. One test redraws a maze from its named random stream,
 * so the order in which the generator spends random numbers is fixed as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/dungeon_rooms.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"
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

// The id is always set here, so the file is dungeons/old_mine.json. Tests that want an id made
// from the name reset it.
DungeonParams params(const std::string& kind = "cave", int64_t levels = 3, int64_t danger = 2, int64_t size = 8,
                     int64_t rooms = 1, bool boss = true) {
    DungeonParams p;
    p.name = "Old Mine";
    p.id = "old_mine";
    p.kind = kind;
    p.size = size;
    p.levels = levels;
    p.danger = danger;
    p.rooms = rooms;
    p.boss = boss;
    return p;
}

// Keeps the input files beside the work that was built on them. Members are destroyed in reverse
// order, so the work goes before this hold on the files does.
struct Generated {
    std::shared_ptr<const GenFiles> files;
    std::unique_ptr<GenWork> work;
    std::string id;

    // Reads through the work, so the Generated must be kept in a variable while the result is in
    // use. Call it again after writing the same dungeon id a second time.
    const Json& dungeon() const { return *work->read("dungeons/" + id + ".json"); }
};

Generated makeDungeon(const DungeonParams& p, int64_t seed = 7, GenFiles module = genModule()) {
    Generated run;
    run.files = std::make_shared<const GenFiles>(std::move(module));
    run.work = std::make_unique<GenWork>(run.files, "2025-01-02", Json::object(), seed, "dungeon");
    run.id = kestrune::generateDungeon(*run.work, p);
    return run;
}

std::vector<std::string> rowsOf(const Json& level) {
    return level.at("rows").get<std::vector<std::string>>();
}

// In C++ the remainder of a negative number is not positive, so size is added and the remainder
// taken again: on size 8, x = -1 gives -1, then 7, then 7. The rows must form a square that is not
// empty.
char at(const std::vector<std::string>& rows, Position cell) {
    const auto size = static_cast<int64_t>(rows.size());
    return rows[static_cast<std::size_t>(((cell.y % size) + size) % size)]
               [static_cast<std::size_t>(((cell.x % size) + size) % size)];
}

std::vector<Position> cellsOf(const std::vector<std::string>& rows, char c) {
    std::vector<Position> out;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == c) out.push_back({static_cast<int64_t>(x), static_cast<int64_t>(y)});
        }
    }
    return out;
}

// Counts cells that hold any one of the letters, so "Tr" means T or r and not the two in a row.
int64_t countOf(const std::vector<std::string>& rows, std::string_view letters) {
    int64_t n = 0;
    for (const auto& row : rows) {
        n += std::count_if(row.begin(), row.end(), [&](char c) { return letters.find(c) != std::string_view::npos; });
    }
    return n;
}

// The cells a party reaches on foot, without spells: walls and energy
// fields stop it; the level wraps around. One flag per cell, x + size * y.
std::vector<char> reachable(const std::vector<std::string>& rows, Position from) {
    const auto size = static_cast<int64_t>(rows.size());
    std::vector<char> seen(static_cast<std::size_t>(size * size), 0);
    // The start counts as reached without looking at its own letter, so the caller must pass a
    // cell the party can stand on.
    seen[static_cast<std::size_t>(from.x + size * from.y)] = 1;
    std::vector<Position> stack = {from};
    while (!stack.empty()) {
        const Position cell = stack.back();
        stack.pop_back();
        for (const auto& [dx, dy] : std::array<std::pair<int64_t, int64_t>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
            const Position next{((cell.x + dx) % size + size) % size, ((cell.y + dy) % size + size) % size};
            const char c = at(rows, next);
            char& flag = seen[static_cast<std::size_t>(next.x + size * next.y)];
            // Doors and secret doors are let through; only walls and energy fields stop the walk.
            // A cell is flagged when it is pushed, so it enters the stack once and the loop ends.
            if (c == '#' || c == 'E' || flag) continue;
            flag = 1;
            stack.push_back(next);
        }
    }
    return seen;
}

// Every level: the arrival ladder leads to the down ladder, every room and
// every node of the maze.
void expectAllReachable(const Json& dungeon, const std::string& what) {
    const auto size = dungeon.at("size").get<int64_t>();
    for (std::size_t L = 0; L < dungeon.at("levels").size(); ++L) {
        const auto rows = rowsOf(dungeon.at("levels")[L]);
        const auto ups = cellsOf(rows, 'U');
        ASSERT_EQ(ups.size(), 1u) << what;
        const auto seen = reachable(rows, ups.front());
        for (int64_t y = 0; y < size; y += 2) {
            for (int64_t x = 0; x < size; x += 2) {
                EXPECT_TRUE(seen[static_cast<std::size_t>(x + size * y)]) << what << " level " << L << " node " << x << "," << y;
            }
        }
    }
}

// The pointer leads into the dungeon passed in, which must outlive it; it is null when no room has
// the id.
const Json* roomById(const Json& dungeon, const std::string& id) {
    for (const Json& room : dungeon.at("rooms")) {
        if (room.at("id") == id) return &room;
    }
    return nullptr;
}

} // namespace

TEST(DungeonGen, LevelsJoinByLaddersAndHoldTheBossRoomOverManySeeds) {
    for (int64_t seed = 1; seed <= 50; ++seed) {
        // Danger cycles through 1 to 5: seed 4 gives 5 and seed 5 gives 1. The encounter chance
        // checked below then runs from 7 to 11.
        const int64_t danger = 1 + seed % 5;
        const Generated run = makeDungeon(params("cave", 3, danger), seed);
        const Json& dungeon = run.dungeon();
        const std::string what = "seed " + std::to_string(seed);
        ASSERT_EQ(dungeon.at("levels").size(), 3u) << what;
        EXPECT_EQ(dungeon.at("encounterPct"), danger + 6) << what;
        EXPECT_EQ(dungeon.at("start"), (Json{{"x", 0}, {"y", 0}}));
        std::vector<std::vector<std::string>> levels;
        for (const Json& level : dungeon.at("levels")) levels.push_back(rowsOf(level));
        EXPECT_EQ(at(levels[0], {0, 0}), 'U') << what;
        for (std::size_t L = 0; L < levels.size(); ++L) {
            const auto ups = cellsOf(levels[L], 'U');
            const auto downs = cellsOf(levels[L], 'D');
            ASSERT_EQ(ups.size(), 1u) << what;
            if (L + 1 < levels.size()) {
                ASSERT_EQ(downs.size(), 1u) << what;
                // Both lists hold one cell, so this says that the ladder down and the next level's
                // ladder up stand at the same x and y.
                EXPECT_EQ(cellsOf(levels[L + 1], 'U'), downs) << what << " level " << L;
            } else {
                EXPECT_TRUE(downs.empty()) << what;
            }
        }
        // With one room a level and the boss: room1 on level 0, room2 on
        // level 1, then the boss (index 2) and room4 on the last level.
        std::vector<std::string> ids;
        for (const Json& room : dungeon.at("rooms")) ids.push_back(room.at("id"));
        EXPECT_EQ(ids, (std::vector<std::string>{"old_mine_room1", "old_mine_room2", "old_mine_boss", "old_mine_room4"}))
            << what;
        const Json* boss = roomById(dungeon, "old_mine_boss");
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->at("level"), 2);
        const Position bossCell{boss->at("x").get<int64_t>(), boss->at("y").get<int64_t>()};
        // The boss is on level 2, the last of three, and its recorded cell must carry the room
        // letter on that level.
        EXPECT_EQ(at(levels[2], bossCell), 'R') << what;
        for (const Json& room : dungeon.at("rooms")) {
            const auto& rows = levels[room.at("level").get<std::size_t>()];
            EXPECT_EQ(at(rows, {room.at("x").get<int64_t>(), room.at("y").get<int64_t>()}), 'R') << what;
        }
        // Three ordinary rooms and the boss make four. Together with the loop above, this rules
        // out a room letter that no entry in the rooms list accounts for.
        EXPECT_EQ(countOf(levels[0], "R") + countOf(levels[1], "R") + countOf(levels[2], "R"), 4) << what;
        expectAllReachable(dungeon, what);
    }
}

TEST(DungeonGen, RoomIndexesRunAcrossLevels) {
    const Generated run = makeDungeon(params("cave", 2, 2, 8, 1, true), 3);
    std::vector<std::string> ids;
    for (const Json& room : run.dungeon().at("rooms")) ids.push_back(room.at("id"));
    // The number in an id is the room's place in the whole list, and the boss uses one up. As the
    // second room it takes the place of room2, so the next one is room3.
    EXPECT_EQ(ids, (std::vector<std::string>{"old_mine_room1", "old_mine_boss", "old_mine_room3"}));
}

// Energy fields block the party until a spell dispels them: they may stand
// only on loop passages, never on the passages that hold the maze together.
TEST(DungeonGen, EnergyFieldsNeverCutTheMaze) {
    int64_t energyFields = 0;
    for (const char* kind : {"tower", "lab", "bunker"}) {
        for (const int64_t size : {8, 16}) {
            for (int64_t seed = 1; seed <= 40; ++seed) {
                // Eight levels at danger 5 with many rooms, for three kinds, two sizes and forty
                // seeds, make 240 dungeons. The walk in expectAllReachable treats an energy field
                // as a wall, so a field on a passage the maze depends on would cut off a node.
                const Generated run = makeDungeon(params(kind, 8, 5, size, 6), seed);
                const std::string what = std::string(kind) + " size " + std::to_string(size) + " seed " +
                                         std::to_string(seed);
                expectAllReachable(run.dungeon(), what);
                for (const Json& level : run.dungeon().at("levels")) energyFields += countOf(rowsOf(level), "E");
            }
        }
    }
    EXPECT_GT(energyFields, 100);  // the fields are still placed, only elsewhere
}

TEST(DungeonGen, DrawsItsMazeFromTheNamedStream) {
    const Generated run = makeDungeon(params("mine", 3, 2, 8, 1, true), 11);
    // Steps one and two of the first level, redone on the stream
    // "dungeon:old_mine:0": walls, doors and secret doors depend on nothing else.
    kestrune::Rng rng = kestrune::genRng(11, "dungeon:old_mine:0");
    // From here on every draw must come in the generator's own order. One draw more or less shifts
    // all that follow, and the grids no longer match.
    const int64_t size = 8;
    std::vector<std::string> rows(size, std::string(size, '#'));
    const auto wrap = [&](int64_t v) { return ((v % size) + size) % size; };
    std::set<std::pair<int64_t, int64_t>> visited = {{0, 0}};
    rows[0][0] = '.';
    std::vector<Position> stack = {{0, 0}};
    while (!stack.empty()) {
        const Position top = stack.back();
        std::vector<std::pair<int64_t, int64_t>> steps = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
        // The steps are shuffled at each look at the top cell, also when it turns out to have no
        // free neighbour, because the shuffle spends random numbers either way.
        kestrune::RngGen::shuffle(rng, steps);
        bool carved = false;
        for (const auto& [dx, dy] : steps) {
            const Position target{wrap(top.x + dx), wrap(top.y + dy)};
            if (visited.contains({target.x, target.y})) continue;
            // The passage is the cell halfway to the target: from (0,0) the step (-2,0) opens x =
            // 7 and reaches the node at x = 6. The door is drawn once for each carved passage,
            // after the visited check, so skipped targets spend nothing.
            rows[wrap(top.y + dy / 2)][wrap(top.x + dx / 2)] = rng.chance(14) ? '+' : '.';
            rows[target.y][target.x] = '.';
            visited.insert({target.x, target.y});
            stack.push_back(target);
            carved = true;
            break;
        }
        // A cell stays on the stack until none of its four neighbours is new, which is how the
        // walk backs out of dead ends and reaches every node.
        if (!carved) stack.pop_back();
    }
    for (int64_t y = 0; y < size; y += 2) {
        for (int64_t x = 0; x < size; x += 2) {
            // Looking only right and down meets each passage between two nodes once, as the left
            // and upper ones belong to the neighbours.
            for (const Position p : {Position{wrap(x + 1), y}, Position{x, wrap(y + 1)}}) {
                char& c = rows[p.y][p.x];
                // The draws depend on each other: an open cell spends none, a wall spends one, and
                // only a wall that is opened spends a second to choose between secret door and
                // floor.
                if (c == '#' && rng.chance(18)) c = rng.chance(35) ? 's' : '.';
            }
        }
    }
    const auto made = rowsOf(run.dungeon().at("levels")[0]);
    for (int64_t y = 0; y < size; ++y) {
        for (int64_t x = 0; x < size; ++x) {
            const char expected = rows[y][x];
            const char got = made[y][x];
            // Later steps put ladders, rooms and other contents on open floor, so a floor cell
            // need only not be a wall. Walls, doors and secret doors must come through unchanged.
            if (expected == '#' || expected == '+' || expected == 's') {
                EXPECT_EQ(got, expected) << x << "," << y;
            } else {
                EXPECT_NE(got, '#') << x << "," << y;
            }
        }
    }
}

TEST(DungeonGen, WritesTheDungeonFileAndListsItOnce) {
    const Generated run = makeDungeon(params("mine", 3, 2, 8, 1, true), 5);
    EXPECT_EQ(run.id, "old_mine");
    const Json& dungeon = run.dungeon();
    std::vector<std::string> keys;
    for (auto it = dungeon.begin(); it != dungeon.end(); ++it) keys.push_back(it.key());
    // The JSON keeps its keys in the order they were added, so this fixes the order in the written
    // file as well as the set of keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "music", "size", "legend", "start", "levels",
                                              "encounterPct", "encounters", "arena", "rooms"}));
    EXPECT_EQ(dungeon.at("name"), "Old Mine");
    EXPECT_EQ(dungeon.at("music"), "dungeon");
    EXPECT_EQ(dungeon.at("size"), 8);
    EXPECT_EQ(dungeon.at("arena"), "arena_corridor");
    EXPECT_EQ(dungeon.at("encounters"), run.work->content().monstersFor(2));
    std::string legend;
    for (auto it = dungeon.at("legend").begin(); it != dungeon.at("legend").end(); ++it) legend += it.key();
    // The legend's letters are compared in order too, so a new letter or a moved one has to be
    // changed here as well.
    EXPECT_EQ(legend, "#.UD+s$fpcanTrwPFEZRo");
    EXPECT_EQ(dungeon.at("legend").at("E"), "field_energy");
    EXPECT_EQ(run.work->read("module.json")->at("dungeons"), Json::array({"old_mine"}));
    EXPECT_TRUE(run.work->placeIds().contains("old_mine"));

    // The same id again replaces the file and is not listed twice.
    kestrune::generateDungeon(*run.work, params("cave", 1, 1, 8, 0, false));
    EXPECT_EQ(run.work->read("module.json")->at("dungeons"), Json::array({"old_mine"}));
    EXPECT_EQ(run.work->read("dungeons/old_mine.json")->at("levels").size(), 1u);

    // Without an id the name gives one, unique among the places.
    DungeonParams unnamed = params();
    unnamed.id.reset();
    // "Old Mine" would give old_mine, which is taken by the dungeon above, so a number is added.
    EXPECT_EQ(kestrune::generateDungeon(*run.work, unnamed), "old_mine_2");
}

// Compares canonical text, path by path and in order. The second check makes sure that the seed
// matters at all, since a generator that ignored it would pass the first.
TEST(DungeonGen, SameSeedGivesByteIdenticalFiles) {
    const auto texts = [](int64_t seed) {
        Generated run = makeDungeon(params("tower", 4, 3, 16, 3), seed);
        std::vector<std::string> out;
        for (const auto& [path, value] : run.work->finish("Generate dungeon Old Mine").files) {
            out.push_back(path + "\n" + (value ? kestrune::canonicalText(*value) : "none"));
        }
        return out;
    };
    EXPECT_EQ(texts(9), texts(9));
    EXPECT_NE(texts(9), texts(10));
}

TEST(DungeonGen, GeneratedModulesLoadWithoutErrors) {
    const char* kinds[] = {"cave", "mine", "lair", "crypt", "temple", "ruin",
                           "tower", "fort", "lab", "bunker", "sewer", "wreck"};
    for (int64_t seed = 1; seed <= 24; ++seed) {
        const auto files = std::make_shared<const GenFiles>(genModule());
        GenWork work(files, "2025-01-02", Json::object(), seed, "dungeon");
        // Different divisors mix the parameters: over 24 seeds each of the twelve kinds comes up
        // twice and each level count from 1 to 8 three times. Seed 14, for one, is a lair with 7
        // levels, danger 5, size 8, no ordinary rooms and a boss.
        DungeonParams p = params(kinds[seed % 12], 1 + seed % 8, 1 + seed % 5, seed % 2 ? 16 : 8, seed % 7, seed % 3 != 0);
        p.id.reset();
        kestrune::generateDungeon(work, p);
        const auto result = work.finish("Generate dungeon");
        // The result is laid over the input files and the whole module loaded, so a reference from
        // the dungeon to an id the module lacks can show up as an error.
        EXPECT_EQ(loadErrors(applied(*files, result)), std::vector<std::string>{}) << "seed " << seed;
    }
}

TEST(DungeonGen, LevelContentsFollowTheDepth) {
    // The depths named below fit danger plus level index: 1 + 0 = 1 for the shallow level, and 5 +
    // 1 = 6 for the second level of the deep dungeon.
    for (int64_t seed = 1; seed <= 20; ++seed) {
        // Depth 1: one trap of pit or rocks, no field, one healing fountain.
        const Generated shallow = makeDungeon(params("tower", 1, 1, 8, 0, false), seed);
        const auto rows = rowsOf(shallow.dungeon().at("levels")[0]);
        EXPECT_EQ(countOf(rows, "Tr"), 1) << seed;
        EXPECT_EQ(countOf(rows, "w"), 0) << seed;
        EXPECT_EQ(countOf(rows, "PFEZ"), 0) << seed;
        EXPECT_EQ(countOf(rows, "f"), 1) << seed;
        EXPECT_EQ(countOf(rows, "pcan"), 0) << seed;
        EXPECT_EQ(countOf(rows, "o"), 0) << seed;  // no orb on the first level
        EXPECT_GE(countOf(rows, "$"), 1) << seed;
        EXPECT_LE(countOf(rows, "$"), 2) << seed;
        // One level without a boss: the farthest node is plain floor.
        EXPECT_EQ(countOf(rows, "DR"), 0) << seed;

        // Depth 6 on a size-16 level: four traps, four fields, two fountains.
        const Generated deep = makeDungeon(params("cave", 2, 5, 16, 0, false), seed);
        const auto second = rowsOf(deep.dungeon().at("levels")[1]);
        EXPECT_EQ(second.size(), 16u);
        EXPECT_EQ(countOf(second, "Trw"), 4) << seed;
        // In this cave the four fields are all P or F; the shallow check above counts E and Z as
        // fields too.
        EXPECT_EQ(countOf(second, "PF"), 4) << seed;
        EXPECT_EQ(countOf(second, "fpcan"), 2) << seed;
        EXPECT_GE(countOf(second, "$"), 2) << seed;
        EXPECT_LE(countOf(second, "$"), 4) << seed;
    }
}

TEST(DungeonGen, ParametersAreClamped) {
    // Size 12 builds size 8; five rooms on size 8 give at most three a level;
    // an unknown kind builds cave rooms.
    const Generated run = makeDungeon(params("volcano", 12, 9, 12, 5, false), 4);
    const Json& dungeon = run.dungeon();
    EXPECT_EQ(dungeon.at("size"), 8);
    EXPECT_EQ(dungeon.at("levels").size(), 8u);
    // Danger 9 is held to 5, and 5 + 6 gives 11; the twelve levels asked for are held to 8 in the
    // same way.
    EXPECT_EQ(dungeon.at("encounterPct"), 11);
    for (const Json& level : dungeon.at("levels")) {
        const auto rows = rowsOf(level);
        EXPECT_EQ(rows.size(), 8u);
        EXPECT_LE(countOf(rows, "R"), 3);
    }
    std::set<std::string> layouts;
    // The second row of a room's layout is used to tell the layouts apart.
    for (const Json& room : dungeon.at("rooms")) layouts.insert(room.at("rows")[1].get<std::string>());
    const std::set<std::string> cave = {kestrune::roomLayout(1)[1], kestrune::roomLayout(2)[1],
                                        kestrune::roomLayout(3)[1]};
    // Checks one direction only: each layout that appears must be one of the three for caves, but
    // not all three have to appear.
    for (const auto& row : layouts) EXPECT_TRUE(cave.contains(row)) << row;
}
