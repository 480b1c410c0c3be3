/*
 * Runs the world-filling code on small hand-made modules and checks where it puts places, how it
 * rates danger and what it writes. withWorld turns rows of characters into a module with a world
 * map, FinishRun sets up the work and the filler on it, and FillerTestAccess reaches the filler's
 * inner steps so that each can be tested alone. The maps are mostly water or mostly grass, so
 * distances and candidate cells can be counted by hand. Tests that edit the module do so before
 * building the run, except the first, which changes files under a live view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"

using kestrune::FinishParams;
using kestrune::GenFiles;
using kestrune::Json;
using kestrune::Position;
using kestrune::finish::FillerTestAccess;
using kestrune::testing::addPlace;
using kestrune::testing::filledRows;
using kestrune::testing::finishMap;
using kestrune::testing::finishModule;
using kestrune::testing::FinishRun;

namespace {

using Rows = std::vector<std::string>;

// The row is picked by y and the character by x, the reverse of the argument order. Nothing checks
// the range, so the cell must lie inside the rows.
void put(Rows& rows, int x, int y, char tile) { rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = tile; }

// The module with a world map of the rows, the party starting on it.
GenFiles withWorld(const Rows& rows, std::optional<Position> start, bool wrap = false) {
    GenFiles files = finishModule();
    Json world = finishMap("world", "world", rows);
    world["name"] = "The Vale";
    world["wrap"] = wrap;
    addPlace(files, "maps", world);
    // Without a start the module keeps whatever the fixture gave it, which lets a test set its own
    // start or do without one on the world map.
    if (start) files["module.json"]["start"] = Json{{"map", "world"}, {"x", start->x}, {"y", start->y}};
    return files;
}

// Keeps the order of the list, so a comparison also shows where an entrance was inserted.
std::vector<Position> cellsOf(const Json& entrances) {
    std::vector<Position> out;
    for (const Json& e : entrances) out.push_back({e.at("x").get<int64_t>(), e.at("y").get<int64_t>()});
    return out;
}

} // namespace

TEST(FinishFiller, TheViewHoldsNothingALaterWriteCouldFree) {
    GenFiles files = withWorld(filledRows(8, 8), Position{0, 0});
    addPlace(files, "maps", finishMap("ash", "town", filledRows(4, 4)));
    addPlace(files, "maps", finishMap("birch", "town", filledRows(4, 4)));
    FinishRun run(files);
    // Editing both maps first gives the run its own copies of them, and the refresh below makes
    // the view take those up. Only then do the later delete and replace free something the view
    // has been using.
    run.work->edit("maps/ash.json")["name"] = "Ash";
    run.work->edit("maps/birch.json")["name"] = "Birch";
    FillerTestAccess::refresh(run.f());
    const kestrune::finish::Module& view = run.f().m();
    EXPECT_EQ(kestrune::finish::placeName(view, "ash"), "Ash");
    // Deleting frees the run's copy; replacing frees its inner values.
    run.work->deleteFile("maps/ash.json");
    run.work->putFile("maps/birch.json", finishMap("birch", "town", filledRows(2, 2)));
    // There is no refresh between the writes and these checks: the same view must already miss the
    // deleted map and show the replaced one, whose name is no longer "Birch".
    EXPECT_EQ(view.map("ash"), nullptr);
    EXPECT_EQ(view.mapIds(), (std::vector<std::string>{"birch", "world"}));
    EXPECT_EQ(kestrune::finish::placeName(view, "birch"), "birch");
    // The path list still has as many entries as the module had files at first, although one map
    // was deleted since.
    EXPECT_EQ(view.paths().size(), files.size());
}

TEST(FinishFiller, DangerStepsUpWithTheDistanceFromTheStart) {
    FinishRun run(withWorld(filledRows(64, 64), Position{0, 0}));
    // The pairs sit on both sides of each step: danger is still 1 at 8 steps and 2 from 9, and so
    // on to 5 from 34, where it stays up to the far corner at 126.
    const std::vector<std::pair<int64_t, int64_t>> rows = {{0, 1},  {8, 1},  {9, 2},  {16, 2}, {17, 3},
                                                           {25, 3}, {26, 4}, {33, 4}, {34, 5}, {126, 5}};
    for (const auto& [distance, danger] : rows) {
        // Spends up to 63 steps along x and the rest down y, as a row is only 64 cells long.
        // Distance 126 becomes the corner (63,63).
        const Position cell{std::min<int64_t>(distance, 63), std::max<int64_t>(distance - 63, 0)};
        EXPECT_EQ(FillerTestAccess::danger(run.f(), "world", cell), danger) << distance;
    }
}

TEST(FinishFiller, PlainTilesAreWalkableAndNotSpecial) {
    FinishRun run(withWorld(filledRows(4, 4), Position{0, 0}));
    // A tile must pass both tests, so walking alone is not enough. An empty or unknown id counts
    // as not plain and raises no error.
    const std::vector<std::pair<std::string, bool>> rows = {
        {"grass", true}, {"road", true},       {"water", false},           {"mountains", false},
        {"town", false}, {"", false},          {"dungeon_entrance", false}, {"no_such_tile", false}};
    for (const auto& [tile, plain] : rows) EXPECT_EQ(FillerTestAccess::plain(run.f(), tile), plain) << tile;
}

TEST(FinishFiller, OfTwoDefinitionsOfATileTheFirstCounts) {
    // Both walk; only one of them is special.
    const Json open = Json::parse(R"({"id":"moor","flags":["walk"]})");
    const Json special = Json::parse(R"({"id":"moor","flags":["walk"],"special":"entrance"})");
    // The same pair goes in both ways round, so the answer has to change with the order; a rule by
    // which any special definition wins would fail the first case.
    for (const auto& [first, second, plain] : std::vector<std::tuple<Json, Json, bool>>{{open, special, true},
                                                                                      {special, open, false}}) {
        GenFiles files = withWorld(filledRows(4, 4), Position{0, 0});
        files["tiles.json"]["tiles"].push_back(first);
        files["tiles.json"]["tiles"].push_back(second);
        FinishRun run(files);
        EXPECT_EQ(FillerTestAccess::plain(run.f(), "moor"), plain) << first.dump();
    }
}

TEST(FinishFiller, CellsGivenBeyondAWrappingMapCountWhereTheyWrap) {
    // The party starts at x 125 of a world 40 wide, which the game reads as
    // x 5; the author's towns stand at x 126 (6), 130 (10) and 25.
    const auto module = [](int64_t startX) {
        GenFiles files = withWorld(filledRows(40, 40), Position{startX, 3}, true);
        files["maps/world.json"]["entrances"] = Json::parse(
            R"([{"x":25,"y":3,"target":"far"},{"x":130,"y":3,"target":"ash"},{"x":126,"y":3,"target":"near"}])");
        for (const char* town : {"far", "ash", "near"}) addPlace(files, "maps", finishMap(town, "town", filledRows(4, 4)));
        return files;
    };
    FinishParams params;
    // The count is the total wanted on the world map, not the number to add. Three town entrances
    // stand there already, so one town is added, as the note below says.
    params.towns = 4;
    params.dungeons = 1;
    FinishRun beyond(module(125), params);
    FinishRun inside(module(5), params);

    // Each cell must rate the same in both runs, since 125 and 5 are one column on a map 40 wide.
    // The last cell also lies beyond the edge: 165 wraps to 5, the start itself.
    for (const Position cell : {Position{6, 3}, {13, 3}, {25, 23}, {30, 30}, {165, 3}}) {
        EXPECT_EQ(FillerTestAccess::danger(beyond.f(), "world", cell), FillerTestAccess::danger(inside.f(), "world", cell))
            << cell.x << "," << cell.y;
    }
    // This is the farthest cell from (5,3), 20 columns and 20 rows away even with wrapping, so it
    // reaches the top danger.
    EXPECT_EQ(FillerTestAccess::danger(beyond.f(), "world", {25, 23}), 5);

    // Sites are expected by distance from the start: 1, 5 and 20 cells once wrapped. The entrances
    // were listed as far, ash, near, so neither list order nor unwrapped columns of the towns
    // against a wrapped start would pass.
    std::vector<std::string> order;
    for (const kestrune::WorldSite& site : FillerTestAccess::storySites(beyond.f(), "world").sites) {
        order.push_back(site.target);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"near", "ash", "far"}));

    beyond.fixAll({"sites"});
    EXPECT_EQ(beyond.f().notes(), std::vector<std::string>{"Added 1 town(s) and 1 dungeon(s) to the world map."});
    EXPECT_EQ(beyond.work->log(), beyond.f().notes());
}

TEST(FinishFiller, TheStartComesFromTheModuleTheEntranceOrTheMap) {
    // A town entrance tile in the middle: the party may start on it, but
    // nobody walks over it.
    Rows rows = filledRows(6, 6, '~');
    put(rows, 2, 2, 'T');
    put(rows, 3, 2, '.');
    put(rows, 4, 2, '.');
    struct Row {
        std::string start;  // map the module starts on
        Json mapStart;
        Json entrances;
        Position expected;
        std::size_t reach;
    };
    // The start is the module's own if it lies on the world, else the entrance leading to the map
    // it names, else the map's start, else the middle. The start cell counts as reached whatever
    // its tile: in the last row (3,3) is water, yet it makes three with the two open cells. The
    // town tile counts only in the first row, where the party starts on it.
    const std::vector<Row> table = {
        {"world", nullptr, Json::array(), {2, 2}, 3},
        {"hub", nullptr, Json::parse(R"([{"x":4,"y":2,"target":"hub"}])"), {4, 2}, 2},
        {"hub", Json{{"x", 3}, {"y", 2}}, Json::array(), {3, 2}, 2},
        {"", nullptr, Json::array(), {3, 3}, 3},
    };
    for (const Row& row : table) {
        GenFiles files = withWorld(rows, std::nullopt);
        files["maps/world.json"]["entrances"] = row.entrances;
        if (!row.mapStart.is_null()) files["maps/world.json"]["start"] = row.mapStart;
        addPlace(files, "maps", finishMap("hub", "town", filledRows(4, 4)));
        // The party starts at (2,2) of the named map. For the hub that is a cell inside the town
        // and must not be taken for one on the world.
        if (!row.start.empty()) files["module.json"]["start"] = Json{{"map", row.start}, {"x", 2}, {"y", 2}};
        FinishRun run(files);
        const auto world = FillerTestAccess::worldGrid(run.f(), "world");
        EXPECT_EQ(world.start, row.expected) << row.start;
        EXPECT_EQ(world.reach.size(), row.reach) << row.start;
    }
}

TEST(FinishFiller, AStartOrEntranceWithoutNumbersIsNoStateOfTheSeed) {
    // The same for every seed: no error that would let another seed try.
    // A real with a fraction is no cell, as the module loader takes it for no
    // integer.
    GenFiles files = withWorld(filledRows(8, 8), std::nullopt);
    for (const char* x : {"\"3\"", "3.7"}) {
        files["module.json"]["start"] = Json::parse(std::string(R"({"map":"world","y":1,"x":)") + x + "}");
        FinishRun text(files);
        // A plain catch is used because the message matters too: it has to name the key, the file
        // and the coordinate that is wrong.
        try {
            FillerTestAccess::freeCells(text.f(), "world", 1, "sites");
            ADD_FAILURE() << x;
        } catch (const kestrune::GenTypeError& error) {
            EXPECT_STREQ(error.what(), "\"start\" in module.json: \"x\" is not a whole number") << x;
        }
    }
    // A real without a fraction is accepted, so 3.0 reads as 3 and the start is good. That leaves
    // the entrance without a y as the only thing that can fail below.
    files["module.json"]["start"] = Json::parse(R"({"map":"world","x":3.0,"y":1})");
    files["maps/world.json"]["entrances"] = Json::parse(R"([{"x":1,"target":"a"}])");
    FinishRun entrance(files);
    // Finding the start succeeds because the module gives it directly; the broken entrance is an
    // error only once free cells are looked for.
    EXPECT_EQ(FillerTestAccess::worldGrid(entrance.f(), "world").start, (Position{3, 1}));
    EXPECT_THROW(FillerTestAccess::freeCells(entrance.f(), "world", 1, "sites"), kestrune::GenTypeError);
}

TEST(FinishFiller, FreeCellsDrawNothingForNoCount) {
    FinishRun run(finishModule());
    // Not even the map is looked at.
    EXPECT_TRUE(FillerTestAccess::freeCells(run.f(), "no_map", 0, "sites").empty());
    // Asking for a single cell is enough to need the map, and the unknown id then becomes an error
    // about the argument.
    EXPECT_THROW(FillerTestAccess::freeCells(run.f(), "no_map", 1, "sites"), kestrune::GenArgumentError);
}

TEST(FinishFiller, FreeCellsTakeTheFirstBestOfTheTriesInRowOrder) {
    // Water with paths from (3,3) to two crossings, each with all four
    // neighbours plain: the only candidates, (6,3) and (3,6), both 3 steps
    // from the start.
    Rows rows = filledRows(10, 10, '~');
    for (const Position cell : {Position{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {6, 2}, {6, 4}, {3, 4}, {3, 5},
                                Position{3, 6}, {2, 6}, {4, 6}, {3, 7}}) {
        put(rows, static_cast<int>(cell.x), static_cast<int>(cell.y), '.');
    }
    const Position east{6, 3};
    const Position south{3, 6};
    std::vector<Position> firsts;
    for (const int64_t seed : {11, 12, 13, 14, 15, 16}) {
        FinishRun run(withWorld(rows, Position{3, 3}), {}, seed);
        // Equal scores: the first try wins, counted in row-then-column order.
        kestrune::Rng rng = kestrune::genRng(seed, "sites");
        // Repeats the filler's first draw with the same seed and the same label. Candidates are
        // numbered row by row, so 0 is (6,3) in row 3 and 1 is (3,6) in row 6. Changing the label
        // on one side only would break the match.
        const Position first = rng.nextInt(2) == 0 ? east : south;
        const Position second = first == east ? south : east;
        firsts.push_back(first);
        // Picked cells score 0 after that, which ends the picking.
        EXPECT_EQ(FillerTestAccess::freeCells(run.f(), "world", 5, "sites"), (std::vector<Position>{first, second}))
            << seed;
    }
    // Makes sure the six seeds do not all start with the same crossing; otherwise the test could
    // not tell a draw from a fixed order.
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), east), 0);
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), south), 0);
    // From (5,3) the east crossing is 1 step away: the south one is picked,
    // and after it no score reaches 3.
    FinishRun near(withWorld(rows, Position{5, 3}));
    EXPECT_EQ(FillerTestAccess::freeCells(near.f(), "world", 2, "sites"), std::vector<Position>{south});
}

TEST(FinishFiller, FreeCellsOnAWrappingMapLookAcrossTheEdge) {
    // A crossing at the corner (0,0) whose west and north arms lie across
    // the edges, reached from (3,0).
    struct Row {
        bool wrap;
        bool westArm;
        std::vector<Position> expected;
    };
    // Only the first row allows a site. Without the west arm (7,0) is water, and without wrapping
    // the corner has no neighbours across the edge, so in both cases it lacks four plain ones. The
    // corner is 3 steps from the start, just enough to be picked.
    const std::vector<Row> table = {{true, true, {{0, 0}}}, {true, false, {}}, {false, true, {}}};
    for (const Row& row : table) {
        Rows rows = filledRows(8, 8, '~');
        for (const Position cell : {Position{3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 7}}) {
            put(rows, static_cast<int>(cell.x), static_cast<int>(cell.y), '.');
        }
        if (row.westArm) put(rows, 7, 0, '.');
        FinishRun run(withWorld(rows, Position{3, 0}, row.wrap));
        EXPECT_EQ(FillerTestAccess::freeCells(run.f(), "world", 2, "place"), row.expected)
            << row.wrap << row.westArm;
    }
}

TEST(FinishFiller, AnEntranceReplacesTheOneOnItsCellAndKeepsTheLegend) {
    GenFiles files = withWorld(filledRows(6, 6), Position{0, 0});
    files["maps/world.json"]["entrances"] = Json::parse(
        R"([{"x":1,"y":1,"target":"a"},{"x":2,"y":2,"target":"b","tx":1,"ty":1},{"x":3,"y":3,"target":"c"}])");
    FinishRun run(files);
    FillerTestAccess::entrance(run.f(), "world", {2, 2}, "d", "village");
    const Json& map = run.file("maps/world.json");
    // The old entrance on (2,2) is removed and the new one goes to the end, while the others keep
    // their order.
    EXPECT_EQ(cellsOf(map.at("entrances")), (std::vector<Position>{{1, 1}, {3, 3}, {2, 2}}));
    // The whole object is compared to show that tx and ty of the replaced entrance are not carried
    // over to the new target.
    EXPECT_EQ(map.at("entrances").back(), Json::parse(R"({"x":2,"y":2,"target":"d"})"));
    // The author's characters stay, also for tiles no cell shows.
    const Json& legend = map.at("legend");
    std::vector<std::string> keys;
    for (const auto& entry : legend.items()) keys.push_back(entry.key());
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 4)), (std::vector<std::string>{".", "~", "^", "T"}));
    // The new character is looked up by its position, so the test does not depend on which one the
    // encoder picks for the village.
    EXPECT_EQ(legend.at(keys[4]), "village");
    EXPECT_EQ(kestrune::decodeGrid(map).at(2, 2), "village");
    EXPECT_EQ(kestrune::decodeGrid(map).at(1, 2), "grass");
    EXPECT_EQ(run.work->tiles().added().size(), 1u);
}

TEST(FinishFiller, DungeonLevelsGrowWithDangerUpToTheMost) {
    // Each row holds the most levels, the danger and the expected count. The counts agree with
    // most times danger over 5, rounded up and never below 1: 3 at danger 2 is 1.2 and gives 2,
    // while 0 and -4 still give one level.
    const std::vector<std::tuple<int64_t, int64_t, int64_t>> rows = {
        {3, 1, 1}, {3, 2, 2}, {3, 3, 2}, {3, 4, 3}, {3, 5, 3}, {8, 5, 8}, {8, 1, 2}, {0, 1, 1}, {0, 5, 1}, {-4, 5, 1}};
    for (const auto& [most, danger, levels] : rows) {
        // The call takes danger first, the reverse of the order in the table.
        EXPECT_EQ(FillerTestAccess::levelCount(danger, most), levels) << most << " " << danger;
    }
    // A new dungeon far from the start has danger 5.
    for (const auto& [most, levels] : std::vector<std::pair<int64_t, std::size_t>>{{8, 8}, {0, 1}}) {
        FinishParams params;
        params.maxLevels = most;
        FinishRun run(withWorld(filledRows(64, 64), Position{0, 0}), params);
        // The cell (40,30) is 70 steps from the start, well past the 34 where danger reaches 5, so
        // the dungeon gets the full number of levels. The returned id is also the name of the file
        // written.
        const std::string id = FillerTestAccess::newDungeon(run.f(), "world", {40, 30}, "site_dungeon0");
        EXPECT_EQ(run.file("dungeons/" + id + ".json").at("levels").size(), levels) << most;
    }
}
