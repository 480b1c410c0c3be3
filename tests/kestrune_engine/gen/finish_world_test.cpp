/*
 * Each test builds a small module in memory, runs named fixes over it with `fixAll`, and compares
 * what comes out with exact values. A run is judged from several sides: `notes()` holds the
 * summaries of the fixes, `work->log()` holds those together with warnings, and `file()` gives
 * single files after the run. Several tests also load the finished module, so that a fix which
 * reports success but leaves broken references is caught. The helpers at the top build towns and a
 * world map and read back tiles and open gaps; the tests depend on entrances added by a fix coming
 * after the author's own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"

using kestrune::FinishGap;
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
using kestrune::testing::loadErrors;

namespace {

using Rows = std::vector<std::string>;

// The exit points at the town itself, so the town has a valid exit before any world map exists. A
// fix that puts the town on a map must replace that exit, which the tests can then see.
Json townMap(const std::string& id, const std::string& name) {
    Json map = finishMap(id, "town", filledRows(12, 12));
    map["name"] = name;
    map["exit"] = Json{{"map", id}, {"x", 1}, {"y", 1}};
    // The id is spliced into the JSON text without escaping, so it has to be a plain word. It also
    // keeps the keepers of two towns apart.
    map["npcs"] = Json::parse(R"([{"id":"keeper_)" + id + R"(","name":"Keeper","x":5,"y":5,"job":"I keep watch."}])");
    return map;
}

// A world map of the rows with the party starting at (1,3).
GenFiles withWorld(const Rows& rows, const std::string& entrances = "[]") {
    GenFiles files = finishModule();
    Json world = finishMap("world", "world", rows);
    world["name"] = "The Vale";
    world["entrances"] = Json::parse(entrances);
    addPlace(files, "maps", world);
    // (1,3) is the west end of the road in the tests that fill the map with water, so moving the
    // start means moving those roads too.
    files["module.json"]["start"] = Json{{"map", "world"}, {"x", 1}, {"y", 3}};
    return files;
}

// Gives the tile name under each entrance, in the order of the entrance list. With `from` a test
// skips the entrances that were there before a fix: with 8 already present, `from` = 8 reads just
// the added ones. The entrances read must lie on the map.
std::vector<std::string> tilesAtEntrances(const Json& map, std::size_t from = 0) {
    const kestrune::TileGrid grid = kestrune::decodeGrid(map);
    std::vector<std::string> out;
    const Json& entrances = map.at("entrances");
    for (std::size_t i = from; i < entrances.size(); ++i) {
        out.push_back(grid.at(entrances[i].at("x").get<int64_t>(), entrances[i].at("y").get<int64_t>()));
    }
    return out;
}

std::vector<std::string> gapTexts(FinishRun& run, const std::string& kind) {
    std::vector<std::string> out;
    // The tests call this after `fixAll`, so the filler is refreshed first and the gaps are then
    // taken from its current module.
    FillerTestAccess::refresh(run.f());
    for (const FinishGap& gap : findGaps(run.f().m())) {
        if (gap.kind == kind) out.push_back(gap.text);
    }
    return out;
}

} // namespace

// The order of the fixes matters: the world map has to exist before the author's towns can be put
// on it.
TEST(FinishWorld, AWorldMapIsMadeAndTheAuthorsTownsPutOnIt) {
    GenFiles files = finishModule();
    addPlace(files, "maps", townMap("ash", "Ash"));
    addPlace(files, "maps", townMap("birch", "Birch"));
    FinishRun run(files);
    run.fixAll({"world", "place"});

    EXPECT_EQ(run.f().notes(), (std::vector<std::string>{
                                   "Made the world map \"world\" with 4 towns and 4 dungeons.",
                                   "Put 2 of your place(s) on the world map: Ash, Birch.",
                               }));
    const Json& world = run.file("maps/world.json");
    const Json& entrances = world.at("entrances");
    // 4 new towns, 4 new dungeons and the author's 2 make 10, with the author's at indices 8 and
    // 9.
    ASSERT_EQ(entrances.size(), 10u);
    EXPECT_EQ(tilesAtEntrances(world, 8), (std::vector<std::string>{"village", "village"}));
    for (std::size_t i = 8; i < 10; ++i) {
        const std::string town = entrances[i].at("target");
        Json expected = townMap(town, town == "ash" ? "Ash" : "Birch");
        // The expected exit is the very cell of the town's entrance, so leaving the town leads
        // back to where the party went in.
        expected["exit"] = Json{{"map", "world"}, {"x", entrances[i].at("x")}, {"y", entrances[i].at("y")}};
        // Nothing of the author's town changed but its exit.
        EXPECT_EQ(run.file("maps/" + town + ".json"), expected);
    }
    EXPECT_EQ(loadErrors(run.finished()), std::vector<std::string>{});
}

// The id "world" is held by a dungeon, not a map, and still counts as taken: a place id is unique
// across both kinds.
TEST(FinishWorld, TheWorldMapTakesAFreeId) {
    GenFiles files = finishModule();
    addPlace(files, "dungeons", Json{{"id", "world"}, {"name", "The World Below"}});
    FinishParams params;
    params.towns = 0;  // held at one
    params.dungeons = 0;
    FinishRun run(files, params);
    run.fixAll({"world"});
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Made the world map \"world_2\" with 1 towns and 0 dungeons."});
    EXPECT_EQ(run.file("maps/world_2.json").at("kind"), "world");
}

// Both maps name "lost", so the note must count one place, not two entrances. The new place has
// one exit, and it can lead to just one of the two.
TEST(FinishWorld, TwoEntrancesToOneMissingPlaceMakeItOnce) {
    GenFiles files = withWorld(filledRows(16, 16), R"([{"x":3,"y":4,"target":"lost"}])");
    Json ash = townMap("ash", "Ash");
    ash["entrances"] = Json::parse(R"([{"x":6,"y":7,"target":"lost"}])");
    addPlace(files, "maps", ash);
    FinishRun run(files);
    run.fixAll({"targets"});
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Generated 1 place(s) that entrances led to."});
    // Made for the first entrance in map order: the one in Ash.
    EXPECT_EQ(run.file("maps/lost.json").at("exit"), Json::parse(R"({"map":"ash","x":6,"y":7})"));
    // The entrances already name the right target, so the maps that hold them must come through
    // unchanged.
    EXPECT_EQ(run.file("maps/world.json"), files.at("maps/world.json"));
    EXPECT_EQ(run.file("maps/ash.json"), ash);
    EXPECT_EQ(loadErrors(run.finished()), std::vector<std::string>{});
}

// The name of the tile under the entrance decides the kind. A longer name such as "old_mine_shaft"
// can count as a dungeon, while the upper-case "OLD_CRYPT" does not; a tile that is not
// recognised, such as grass, gives a town.
TEST(FinishWorld, TheEntranceTileTellsADungeonFromATown) {
    const std::vector<std::pair<std::string, bool>> rows = {
        {"ruins", true},  {"dungeon_entrance", true}, {"old_mine_shaft", true}, {"castle", false},
        {"village", false}, {"OLD_CRYPT", false},     {"grass", false}};
    for (const auto& [tile, dungeon] : rows) {
        GenFiles files = withWorld(filledRows(16, 16), R"([{"x":3,"y":4,"target":"lost"}])");
        files["maps/world.json"]["legend"]["R"] = tile;
        // The R stands at x = 3 of row 4, exactly under the entrance at (3,4), and the row keeps
        // the map's width of 16.
        files["maps/world.json"]["rows"][4] = "...R............";
        FinishRun run(files);
        run.fixAll({"targets"});
        // `read` gives null for a file that does not exist. Checking both paths proves that one
        // kind was made and the other was not.
        EXPECT_EQ(run.work->read("dungeons/lost.json") != nullptr, dungeon) << tile;
        EXPECT_EQ(run.work->read("maps/lost.json") != nullptr, !dungeon) << tile;
    }
}

// A place id becomes a file name, as in maps/lost.json, so a target that breaks the id rule is
// refused rather than altered to fit. The run goes on and logs the reason.
TEST(FinishWorld, ATargetThatIsNoPlainIdGetsNoPlace) {
    GenFiles files = withWorld(filledRows(16, 16), R"([{"x":3,"y":4,"target":"../items"},
        {"x":5,"y":4,"target":"../items"},{"x":7,"y":4,"target":"a:b"},{"x":9,"y":4,"target":""},
        {"x":11,"y":4,"target":"Old Keep"}])");
    FinishRun run(files);
    run.fixAll({"targets"});
    EXPECT_TRUE(run.f().notes().empty());
    // Five entrances give four lines, because "../items" is reported once although two entrances
    // lead to it.
    EXPECT_EQ(run.work->log(), (std::vector<std::string>{
                                    "No place made for \"../items\": a place id is lower-case letters, digits and \"_\", starting with a letter.",
                                    "No place made for \"a:b\": a place id is lower-case letters, digits and \"_\", starting with a letter.",
                                    "No place made for \"\": a place id is lower-case letters, digits and \"_\", starting with a letter.",
                                    "No place made for \"Old Keep\": a place id is lower-case letters, digits and \"_\", starting with a letter.",
                                }));
    EXPECT_TRUE(run.work->changedPaths().empty());
    // Gaps are counted per entrance, not per target, so the doubled "../items" counts twice here.
    EXPECT_EQ(gapTexts(run, "targets").size(), 5u);
}

TEST(FinishWorld, SitesFillTheWorldUpToTheSettings) {
    // One town and four dungeons: three villages are added, no dungeon.
    std::string entrances = R"([{"x":3,"y":3,"target":"ash"})";
    // The entrances are set further down, once the loop has put together the list with the dungeon
    // ids.
    GenFiles files = withWorld(filledRows(32, 32), "[]");
    addPlace(files, "maps", townMap("ash", "Ash"));
    for (int i = 0; i < 4; ++i) {
        const std::string id = "pit" + std::to_string(i);
        addPlace(files, "dungeons", Json{{"id", id}});
        // The dungeons stand at x = 6, 9, 12 and 15 on the row of the town at (3,3).
        entrances += R"(,{"x":)" + std::to_string(6 + 3 * i) + R"(,"y":3,"target":")" + id + "\"}";
    }
    files["maps/world.json"]["entrances"] = Json::parse(entrances + "]");
    FinishRun run(files);
    run.fixAll({"sites"});
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Added 3 town(s) and 0 dungeon(s) to the world map."});
    // Indices 0 to 4 are the town and the four dungeons given above, so the new sites start at 5.
    // All are villages because the world already has a town.
    EXPECT_EQ(tilesAtEntrances(run.file("maps/world.json"), 5),
              (std::vector<std::string>{"village", "village", "village"}));
    // Equal to the notes means that no warning was logged: everything asked for found room.
    EXPECT_EQ(run.work->log(), run.f().notes());
}

// The default settings ask for 4 towns and 4 dungeons, but this map has room for 5 sites. Towns
// are served first, which leaves one place for a dungeon.
TEST(FinishWorld, WithRoomForFewerSitesTheDungeonsGoWithout) {
    // A road along y = 3 with five crossings, each 4 cells from the next.
    Rows rows = filledRows(23, 7, '~');
    for (int x = 1; x <= 21; ++x) rows[3][static_cast<std::size_t>(x)] = '.';
    // Each crossing adds a land cell above and below the road; the rest of the map is water. The
    // number of crossings sets how many sites fit, so changing this list changes the counts
    // expected below.
    for (const int x : {4, 8, 12, 16, 20}) {
        rows[2][static_cast<std::size_t>(x)] = '.';
        rows[4][static_cast<std::size_t>(x)] = '.';
    }
    FinishRun run(withWorld(rows));
    run.fixAll({"sites"});
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Added 4 town(s) and 1 dungeon(s) to the world map."});
    EXPECT_EQ(run.work->log().back(), "Room on the world map for only 5 of 8 new site(s).");
    // The first town of a world without towns is a proper town.
    EXPECT_EQ(tilesAtEntrances(run.file("maps/world.json")),
              (std::vector<std::string>{"town", "village", "village", "village", "dungeon_entrance"}));
    EXPECT_EQ(loadErrors(run.finished()), std::vector<std::string>{});
}

TEST(FinishWorld, PlacesWithoutRoomStayOpen) {
    // Room for five: the maps go first, then the dungeons, each by id.
    Rows rows = filledRows(23, 7, '~');
    for (int x = 1; x <= 21; ++x) rows[3][static_cast<std::size_t>(x)] = '.';
    for (const int x : {4, 8, 12, 16, 20}) {
        rows[2][static_cast<std::size_t>(x)] = '.';
        rows[4][static_cast<std::size_t>(x)] = '.';
    }
    GenFiles files = withWorld(rows);
    // The ids are given in reverse, so the sorted order in the note cannot come from the order of
    // adding.
    for (const char* id : {"dale", "cove", "bay", "ash"}) addPlace(files, "maps", townMap(id, id));
    // With its exit gone, bay shows that the fix rewrites an exit that exists but does not invent
    // one.
    files["maps/bay.json"].erase("exit");
    for (const char* id : {"pit", "cave"}) addPlace(files, "dungeons", Json{{"id", id}, {"name", id}});
    FinishRun run(files);
    run.fixAll({"place"});
    EXPECT_EQ(run.f().notes(),
              std::vector<std::string>{"Put 5 of your place(s) on the world map: ash, bay, cove, dale, cave."});
    // The summary first, then the warning.
    EXPECT_EQ(run.work->log(), (std::vector<std::string>{run.f().notes().front(),
                                                         "No room on the world map for 1 place(s)."}));
    // The author's towns all get village tiles, even the first on a map without towns, unlike the
    // towns that the sites fix makes.
    EXPECT_EQ(tilesAtEntrances(run.file("maps/world.json")),
              (std::vector<std::string>{"village", "village", "village", "village", "dungeon_entrance"}));
    // A town without an exit gets none.
    EXPECT_EQ(run.file("maps/bay.json"), files.at("maps/bay.json"));
    // Six places for five spots: the four maps and "cave" fit, and "pit", last by id among the
    // dungeons, remains an open gap.
    EXPECT_EQ(gapTexts(run, "place"), std::vector<std::string>{"pit has no entrance on any map."});
}

// With `towns` = 1, counting the entrance to "isles" as a town would leave nothing to add. The one
// town added shows that it is not counted.
TEST(FinishWorld, AnotherWorldMapIsNoTownForTheSites) {
    GenFiles files = withWorld(filledRows(16, 16), R"([{"x":3,"y":3,"target":"isles"}])");
    addPlace(files, "maps", finishMap("isles", "world", filledRows(4, 4)));
    FinishParams params;
    params.towns = 1;
    params.dungeons = 0;
    FinishRun run(files, params);
    run.fixAll({"sites"});
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Added 1 town(s) and 0 dungeon(s) to the world map."});
}

// The exit of a new place must be a cell on the map even when its entrance is not. Without
// wrapping, each coordinate is held to the nearest edge, and a cell of water gives way to land
// beside it.
TEST(FinishWorld, APlaceMadeForAnEntranceOffItsMapLeadsOutOntoTheMap) {
    // Water down the east edge, where an entrance beyond it is held to.
    Rows rows = filledRows(32, 32);
    for (std::size_t y = 0; y < 6; ++y) rows[y][31] = '~';
    struct Case {
        int64_t x, y;
        bool wrap;
        Position exit;
    };
    // On the 32 by 32 map, x = 40 is held to 31, which is water at y = 3, so the exit moves to x =
    // 30. (-7,-9) is held to (0,0). With wrapping, 40 becomes 40 - 32 = 8 instead.
    const Case cases[] = {
        {40, 3, false, {30, 3}}, {-1, 3, false, {0, 3}}, {5, 40, false, {5, 31}}, {-7, -9, false, {0, 0}},
        // A wrapping map takes the cell where it wraps to, as every fix does.
        {40, 3, true, {8, 3}},
        // On the map the exit leads back onto the entrance itself.
        {4, 4, false, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.wrap ? " wrapping" : ""));
        GenFiles files = withWorld(rows, Json::array({Json{{"x", c.x}, {"y", c.y}, {"target", "lost_town"}}}).dump());
        files["maps/world.json"]["wrap"] = c.wrap;
        FinishRun run(files);
        run.fixAll({"targets"});
        EXPECT_EQ(run.file("maps/lost_town.json").at("exit"), (Json{{"map", "world"}, {"x", c.exit.x}, {"y", c.exit.y}}));
        // The fix adds no error of its own; the author's entrance off the map
        // stays reported as it was.
        std::vector<std::string> before;
        // Errors that name lost_town come from the place not existing yet and must be gone after
        // the fix. The others are kept as the exact list expected afterwards, so a new error and a
        // lost one both fail the test.
        for (const std::string& error : loadErrors(files)) {
            if (error.find("lost_town") == std::string::npos) before.push_back(error);
        }
        EXPECT_EQ(loadErrors(run.finished()), before);
    }
}

// The editor gives a run a map or dungeon that did not parse as null.
TEST(FinishWorld, NoFixMakesAPlaceThatDidNotParseAgain) {
    GenFiles files = finishModule();
    Json ash = townMap("ash", "Ash");
    ash["entrances"] = Json::parse(R"([{"x":2,"y":2,"target":"keep"},{"x":3,"y":3,"target":"lost"}])");
    addPlace(files, "maps", ash);
    for (const char* id : {"world", "keep"}) {
        // A null value has no id inside it, so the file and its entry in the module's map list are
        // set by hand instead of through `addPlace`.
        files["maps/" + std::string(id) + ".json"] = nullptr;
        files["module.json"]["maps"].push_back(id);
    }
    files["module.json"]["start"] = Json{{"map", "world"}, {"x", 1}, {"y", 1}};
    FinishRun run(files);
    // The fixes that make places run together with those that fill them, since each could touch a
    // null file. The single note shows that just "lost" was made: "world" and "keep" count as
    // existing although they hold nothing.
    run.fixAll({"world", "targets", "levels", "people", "talk"});
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Generated 1 place(s) that entrances led to."});
    EXPECT_NE(run.work->read("maps/lost.json"), nullptr);
    const kestrune::GenResult result = run.work->finish("Finish adventure");
    // The result must not carry the two null files at all, or it would overwrite what the author
    // has under those paths.
    for (const auto& [path, value] : result.files) {
        EXPECT_NE(path, "maps/world.json");
        EXPECT_NE(path, "maps/keep.json");
    }

    // Nor is the world map that did not parse shown after the run.
    FinishParams params;
    params.fixes = {"targets"};
    const auto shared = std::make_shared<const GenFiles>(files);
    // This goes through the whole `finishAdventure` call, where the result also names a file to
    // show. With the world map null, that is module.json.
    EXPECT_EQ(kestrune::finishAdventure(shared, params, "2025-03-04", Json::object(), 11).show, "module.json");
}
