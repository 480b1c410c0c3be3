/*
 * Generates whole world maps from small modules and checks both the files written and the list of
 * sites returned. makeWorld() builds a GenWork over a module, runs generateWorld on it and keeps
 * both, so a test can read back the map, its towns and dungeons, the changed module.json and
 * rules.json and the log. The sites come towns first, with the capital at index 0 and the dungeons
 * after the last town, and many checks index into them by that order. walkableFrom() floods the
 * finished map to prove that places connect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/name_gen.hpp"
#include "kestrune_engine/gen/tile_kit.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

using kestrune::GenFiles;
using kestrune::GenWork;
using kestrune::Json;
using kestrune::Position;
using kestrune::TileGrid;
using kestrune::WorldParams;
using kestrune::WorldSite;
using kestrune::testing::applied;
using kestrune::testing::genModule;
using kestrune::testing::loadErrors;
using kestrune::testing::templateFiles;

namespace {

struct World {
    std::shared_ptr<const GenFiles> files;
    std::unique_ptr<GenWork> work;
    std::vector<WorldSite> sites;

    // Reads the fixed path maps/world.json, so it suits only worlds whose id is "world". A test
    // that gives its world another id has to read the map by its own path.
    const Json& map() const { return *work->read("maps/world.json"); }
};

WorldParams world(int64_t width = 64, int64_t height = 64, int64_t towns = 4, int64_t dungeons = 4) {
    WorldParams p;
    p.id = "world";
    p.width = width;
    p.height = height;
    p.towns = towns;
    p.dungeons = dungeons;
    p.maxLevels = 3;
    return p;
}

// The module is taken by value, so a test can change its files between calls without touching an
// earlier world. Seed and parameters are the only other things that vary, which the tests on equal
// output rely on.
World makeWorld(const WorldParams& p, int64_t seed = 7, GenFiles module = genModule()) {
    World w;
    w.files = std::make_shared<const GenFiles>(std::move(module));
    w.work = std::make_unique<GenWork>(w.files, "2025-01-02", Json::object(), seed, "world");
    w.sites = kestrune::generateWorld(*w.work, p);
    return w;
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The run's tile kit knows the module's tiles and every tile it added.
kestrune::CellSet walkableFrom(World& w, Position from) {
    const TileGrid grid = kestrune::decodeGrid(w.map());
    kestrune::TileKit& tiles = w.work->tiles();
    // The flood goes on over every walkable tile, entrances included, so a site counts as reached
    // even if the way there leads across another one.
    return grid.flood(from, [&](int64_t, int64_t, const std::string& tile) { return tiles.walkable(tile); });
}

} // namespace

TEST(WorldGen, DefaultWorldHoldsItsSitesInOrder) {
    World w = makeWorld(world());
    const Json& map = w.map();
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"id", "name", "kind", "width", "height", "wrap", "music", "start",
                                                     "legend", "rows", "encounterPct", "entrances", "npcs", "objects",
                                                     "events"}));
    EXPECT_EQ(map.at("kind"), "world");
    EXPECT_EQ(map.at("width"), 64);
    EXPECT_EQ(map.at("height"), 64);
    EXPECT_EQ(map.at("wrap"), false);
    EXPECT_EQ(map.at("music"), "overworld");
    EXPECT_EQ(map.at("encounterPct"), 4);
    EXPECT_EQ(map.at("rows").size(), 64u);

    // Four towns and four dungeons: indexes 0 to 3 are towns, and each site's entrance stands at
    // the same index in the map.
    ASSERT_EQ(w.sites.size(), 8u);
    std::vector<std::string> townIds;
    for (std::size_t i = 0; i < w.sites.size(); ++i) {
        const WorldSite& site = w.sites[i];
        EXPECT_EQ(site.kind == "town", i < 4) << i;
        EXPECT_FALSE(site.name.empty()) << i;
        EXPECT_FALSE(site.target.empty()) << i;
        EXPECT_EQ(map.at("entrances")[i],
                  (Json{{"x", site.cell.x}, {"y", site.cell.y}, {"target", site.target}}));
        if (site.kind == "town") {
            townIds.push_back(site.target);
            EXPECT_EQ(site.tier, 1);
            const Json& town = *w.work->read("maps/" + site.target + ".json");
            EXPECT_EQ(town.at("name"), site.name);
            EXPECT_EQ(town.at("exit"), (Json{{"map", "world"}, {"x", site.cell.x}, {"y", site.cell.y}}));
        } else {
            EXPECT_TRUE(site.size.empty());
            EXPECT_GE(site.tier, 1);
            EXPECT_LE(site.tier, 5);
            const Json& dungeon = *w.work->read("dungeons/" + site.target + ".json");
            EXPECT_EQ(dungeon.at("name"), site.name);
            const Json& rooms = dungeon.at("rooms");
            EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(),
                                    [&](const Json& room) { return room.at("id") == site.target + "_boss"; }));
        }
    }
    // Four towns: the capital is a town, so the world has no castle.
    EXPECT_EQ(w.sites[0].size, "town");
    EXPECT_EQ(w.sites[1].size, "town");
    for (const std::size_t k : {2u, 3u}) EXPECT_TRUE(w.sites[k].size == "village" || w.sites[k].size == "hamlet");
    const TileGrid grid = kestrune::decodeGrid(map);
    EXPECT_EQ(grid.at(w.sites[0].cell.x, w.sites[0].cell.y), "town");
    for (const auto& tile : grid.cells()) EXPECT_NE(tile, "castle");

    std::vector<std::string> maps = w.work->read("module.json")->at("maps").get<std::vector<std::string>>();
    std::vector<std::string> expected = {"world"};  // the module's own world map was listed already
    expected.insert(expected.end(), townIds.begin(), townIds.end());
    EXPECT_EQ(maps, expected);
}

TEST(WorldGen, NewTownsAreListedBeforeANewWorld) {
    // The module already has a map called "world", so a world with another id is added beside it.
    // The list then holds the old world, the four towns and the new map at the end, six in all.
    World w = makeWorld([] {
        WorldParams p = world();
        p.id = "mainland";
        return p;
    }());
    const auto maps = w.work->read("module.json")->at("maps").get<std::vector<std::string>>();
    ASSERT_EQ(maps.size(), 6u);
    EXPECT_EQ(maps.front(), "world");
    EXPECT_EQ(maps.back(), "mainland");
    // The start has moved to the new map, which is read by its own path because World::map() would
    // return the module's old world.
    EXPECT_EQ(w.work->read("module.json")->at("start"),
              (Json{{"map", "mainland"}, {"x", w.work->read("maps/mainland.json")->at("start").at("x")},
                    {"y", w.work->read("maps/mainland.json")->at("start").at("y")}}));
}

// The fifth town is what turns the capital from a town into a city with a castle tile. With the
// towns at 0 to 4, index 5 is the first dungeon.
TEST(WorldGen, FiveTownsMakeTheCapitalACity) {
    World w = makeWorld(world(64, 64, 5, 2), 3);
    ASSERT_EQ(w.sites.size(), 7u);
    EXPECT_EQ(w.sites[0].size, "city");
    EXPECT_EQ(w.sites[1].size, "town");
    for (const std::size_t k : {2u, 3u, 4u}) EXPECT_TRUE(w.sites[k].size == "village" || w.sites[k].size == "hamlet");
    const TileGrid grid = kestrune::decodeGrid(w.map());
    EXPECT_EQ(grid.at(w.sites[0].cell.x, w.sites[0].cell.y), "castle");
    EXPECT_EQ(grid.at(w.sites[5].cell.x, w.sites[5].cell.y), "dungeon_entrance");
}

TEST(WorldGen, SizesAreClampedAndWrappingWorldsHaveNoSeaBorder) {
    struct Row {
        int64_t width;
        int64_t height;
        bool wrap;
        int64_t expectedWidth;
        int64_t expectedHeight;
    };
    for (const Row row : {Row{300, 40, false, 256, 40}, Row{10, 30, false, 24, 30}, Row{0, 0, true, 24, 24},
                          Row{48, 32, true, 48, 32}}) {
        WorldParams p = world(row.width, row.height, 2, 2);
        p.wrap = row.wrap;
        World w = makeWorld(p, 5);
        const Json& map = w.map();
        EXPECT_EQ(map.at("width"), row.expectedWidth);
        EXPECT_EQ(map.at("height"), row.expectedHeight);
        EXPECT_EQ(map.at("wrap"), row.wrap);
        ASSERT_EQ(map.at("rows").size(), static_cast<std::size_t>(row.expectedHeight));
        EXPECT_EQ(map.at("rows")[0].get<std::string>().size(), static_cast<std::size_t>(row.expectedWidth));
        if (row.wrap) {
            const std::string& town = w.sites[0].target;
            const Json& folk = w.work->read("maps/" + town + ".json")->at("npcs");
            EXPECT_FALSE(folk.empty());
        } else {
            // Two rings of sea around a world that does not wrap.
            const TileGrid grid = kestrune::decodeGrid(map);
            for (int64_t x = 0; x < grid.width(); ++x) {
                EXPECT_TRUE(grid.at(x, 0) == "deep_water" || grid.at(x, 0) == "water") << x;
            }
        }
    }
}

TEST(WorldGen, ASmallIslandHoldsFewerTowns) {
    // Sites keep three steps apart, so a small island runs out of room for
    // the most towns on some seeds, and for the most dungeons beside the
    // most towns.
    int fewerTowns = 0;
    int fewerDungeons = 0;
    for (int64_t seed = 1; seed <= 30; ++seed) {
        World w = makeWorld(world(24, 24, 12, 0), seed);
        const std::size_t towns = w.sites.size();
        ASSERT_GE(towns, 1u);
        const std::string line = "Room for only " + std::to_string(towns) + " town(s).";
        // The line has to be logged exactly when fewer than the twelve towns asked for were
        // placed, so a missing line and a needless one both fail.
        EXPECT_EQ(contains(w.work->log(), line), towns < 12) << seed;
        if (towns < 12) ++fewerTowns;

        // The same seed again, now with twelve dungeons asked for as well. They are counted by
        // kind, since the number of towns before them varies from seed to seed.
        World caves = makeWorld(world(24, 24, 12, 12), seed);
        const auto dungeons = static_cast<std::size_t>(std::count_if(
            caves.sites.begin(), caves.sites.end(), [](const WorldSite& site) { return site.kind != "town"; }));
        const std::string cavesLine = "Room for only " + std::to_string(dungeons) + " dungeon(s).";
        EXPECT_EQ(contains(caves.work->log(), cavesLine), dungeons < 12) << seed;
        if (dungeons < 12) ++fewerDungeons;
    }
    // Without at least one short seed of each sort, the checks above would never have seen the
    // lines logged.
    EXPECT_GT(fewerTowns, 0);
    EXPECT_GT(fewerDungeons, 0);
}

TEST(WorldGen, NamesTheRegionAndShortensLongNames) {
    WorldParams p = world(32, 32, 1, 0);
    p.name = "The Long Marches Of Old Kestrel";  // 31 characters
    World longName = makeWorld(p);
    EXPECT_EQ(longName.map().at("name"), *p.name);
    EXPECT_EQ(longName.map().at("displayName"), "The Long Marches Of Ol");

    p.name = "Marches of Lower Trent";  // 22 characters
    World shortName = makeWorld(p);
    EXPECT_FALSE(shortName.map().contains("displayName"));

    // The first 22 characters are 19 of text and three blanks, and the blanks are dropped from the
    // end.
    p.name = "The Long Marches of                     Gold";  // the cut ends in blanks
    World blanks = makeWorld(p);
    EXPECT_EQ(blanks.map().at("displayName"), "The Long Marches of");

    p.name.reset();
    World generated = makeWorld(p);
    EXPECT_FALSE(generated.map().at("name").get<std::string>().empty());
    const Json& town = *generated.work->read("maps/" + generated.sites[0].target + ".json");
    EXPECT_FALSE(town.at("npcs").empty());
}

TEST(WorldGen, EverySiteIsReachableOnFootFromTheCapital) {
    for (const char* shape : {"island", "archipelago", "continent"}) {
        for (const bool wrap : {false, true}) {
            for (int64_t seed = 1; seed <= 6; ++seed) {
                WorldParams p = world(64, 48, 6, 6);
                p.shape = shape;
                p.wrap = wrap;
                // Three shapes, with and without wrapping, and six seeds make 36 worlds. The
                // climate follows the seed: 3 and 6 are arid, 1 and 4 wet, 2 and 5 temperate.
                p.climate = seed % 3 == 0 ? "arid" : seed % 3 == 1 ? "wet" : "temperate";
                World w = makeWorld(p, seed);
                const std::string what = std::string(shape) + (wrap ? " wrapping" : "") + " seed " +
                                         std::to_string(seed);
                const Position capital = w.sites[0].cell;
                const kestrune::CellSet reached = walkableFrom(w, capital);
                for (const WorldSite& site : w.sites) EXPECT_TRUE(reached.contains(site.cell)) << what;

                const Json& start = w.map().at("start");
                const Position startCell{start.at("x").get<int64_t>(), start.at("y").get<int64_t>()};
                const TileGrid grid = kestrune::decodeGrid(w.map());
                // The party starts beside the capital and not on it, on a cell it can walk, and
                // module.json must name the same cell as the map.
                EXPECT_EQ(grid.dist(startCell, capital), 1) << what;
                EXPECT_TRUE(w.work->tiles().walkable(grid.at(startCell.x, startCell.y))) << what;
                EXPECT_EQ(w.work->read("module.json")->at("start"),
                          (Json{{"map", "world"}, {"x", startCell.x}, {"y", startCell.y}}));
            }
        }
    }
}

TEST(WorldGen, DungeonTiersGrowWithTheDistanceFromTheCapital) {
    WorldParams p = world(96, 96, 3, 10);
    p.maxLevels = 8;
    World w = makeWorld(p, 4);
    std::vector<const WorldSite*> dungeons;
    for (const WorldSite& site : w.sites) {
        if (site.kind != "town") dungeons.push_back(&site);
    }
    ASSERT_EQ(dungeons.size(), 10u);
    const TileGrid grid = kestrune::decodeGrid(w.map());
    // Dungeons are ranked by their distance from the capital. The sort is stable, so dungeons
    // equally far away keep their order in the site list, and the expected tiers depend on that.
    std::stable_sort(dungeons.begin(), dungeons.end(), [&](const WorldSite* a, const WorldSite* b) {
        return grid.dist(a->cell, w.sites[0].cell) < grid.dist(b->cell, w.sites[0].cell);
    });
    for (std::size_t k = 0; k < dungeons.size(); ++k) {
        // Ten dungeons share five tiers two by two: ranks 0 and 1 get tier 1, rank 3 gives 15 / 10
        // + 1 = 2, and rank 9 gives 45 / 10 + 1 = 5.
        EXPECT_EQ(dungeons[k]->tier, static_cast<int64_t>(k) * 5 / 10 + 1) << k;
        const Json& dungeon = *w.work->read("dungeons/" + dungeons[k]->target + ".json");
        // With at most 8 levels asked for, tier 1 has 8 / 5 + 1 = 2 levels, tier 3 has 24 / 5 + 1
        // = 5, and tier 5 would have 9 and is held at 8.
        EXPECT_EQ(dungeon.at("levels").size(), static_cast<std::size_t>(std::min<int64_t>(dungeons[k]->tier * 8 / 5 + 1, 8)));
        EXPECT_EQ(dungeon.at("encounterPct"), dungeons[k]->tier + 6);
    }
}

TEST(WorldGen, MoveStartSetsTheRespawnPointUnlessTheGameEnds) {
    GenFiles files = genModule();
    // A game that ends on death has no respawn point to move, so rules.json stays untouched
    // although the start in module.json changes.
    files["rules.json"]["death"] = Json{{"mode", "game_over"}, {"map", "world"}, {"x", 1}, {"y", 1}};
    World over = makeWorld(world(32, 32, 1, 0), 3, files);
    const auto changed = over.work->changedPaths();
    EXPECT_TRUE(contains(changed, "module.json"));
    EXPECT_FALSE(contains(changed, "rules.json"));

    // Only the map and cell of the respawn point follow the new start; the mode and the 50 gold
    // must survive.
    files["rules.json"]["death"] = Json{{"mode", "respawn"}, {"map", "world"}, {"x", 1}, {"y", 1}, {"gold", 50}};
    World respawn = makeWorld(world(32, 32, 1, 0), 3, files);
    const Json& start = respawn.map().at("start");
    EXPECT_EQ(respawn.work->read("rules.json")->at("death"),
              (Json{{"mode", "respawn"}, {"map", "world"}, {"x", start.at("x")}, {"y", start.at("y")}, {"gold", 50}}));

    WorldParams stay = world(32, 32, 1, 0);
    stay.moveStart = false;
    World kept = makeWorld(stay, 3, files);
    EXPECT_EQ(kept.work->read("module.json")->at("start"), files.at("module.json").at("start"));
    EXPECT_FALSE(contains(kept.work->changedPaths(), "rules.json"));
}

TEST(WorldGen, LogsWhenNoMonsterRoamsTheWorld) {
    const std::string line = "No monster has encounter terrains: the world has no random encounters yet.";
    World none = makeWorld(world(32, 32, 1, 0));
    EXPECT_TRUE(contains(none.work->log(), line));

    GenFiles files = genModule();
    files["monsters.json"]["monsters"][0]["terrains"] = Json::array({"grass"});
    World roaming = makeWorld(world(32, 32, 1, 0), 7, files);
    EXPECT_FALSE(contains(roaming.work->log(), line));

    // A text in place of a list is refused with an error and not taken as a list of one.
    files["monsters.json"]["monsters"][0]["terrains"] = "grass";
    EXPECT_THROW(makeWorld(world(32, 32, 1, 0), 7, files), kestrune::GenTypeError);
}

TEST(WorldGen, NoTownWantedStillGivesTheCapital) {
    // The fewest towns a world is made with is one.
    const World w = makeWorld(world(32, 32, 0, 2));
    ASSERT_FALSE(w.sites.empty());
    EXPECT_EQ(w.sites.front().kind, "town");
    EXPECT_EQ(std::count_if(w.sites.begin(), w.sites.end(), [](const WorldSite& s) { return s.kind == "town"; }), 1);
}

TEST(WorldGen, NoWalkableTileLeavesAGrassBlockForTheCapital) {
    GenFiles files = genModule();
    Json tiles = Json::array();
    for (const char* id : {"deep_water", "water", "grass", "mountains", "hills", "forest", "scrub", "desert", "swamp"}) {
        // Empty flags leave none of these terrain tiles walkable, so the generator finds no land
        // of its own to put a town on.
        tiles.push_back(Json{{"id", id}, {"flags", Json::array()}});
    }
    files["tiles.json"]["tiles"] = tiles;
    World w = makeWorld(world(40, 40, 2, 0), 3, files);
    ASSERT_GE(w.sites.size(), 1u);
    // The centre of a 40 by 40 map is near (20,20), and the capital has to lie within three cells
    // of it on both axes.
    const Position capital = w.sites[0].cell;
    EXPECT_GE(capital.x, 17);
    EXPECT_LE(capital.x, 23);
    EXPECT_GE(capital.y, 17);
    EXPECT_LE(capital.y, 23);
}

TEST(WorldGen, SameSeedAndModuleGiveByteIdenticalFiles) {
    const auto texts = [](int64_t seed, bool wrap) {
        WorldParams p = world(48, 48, 5, 4);
        p.wrap = wrap;
        World w = makeWorld(p, seed, templateFiles("fantasy"));
        std::vector<std::string> out;
        for (const auto& [path, value] : w.work->finish("Generate world", "maps/world.json").files) {
            // Path and canonical text of each file go into the list, so a different file order,
            // path or value would show. A path without a value counts as "none".
            out.push_back(path + "\n" + (value ? kestrune::canonicalText(*value) : "none"));
        }
        return out;
    };
    EXPECT_EQ(texts(21, false), texts(21, false));
    EXPECT_EQ(texts(21, true), texts(21, true));
    EXPECT_NE(texts(21, false), texts(22, false));
}

TEST(WorldGen, GeneratedModulesLoadWithoutErrors) {
    const char* styles[] = {"fantasy", "scifi", "modern", "postapoc", "western",
                            "cyberpunk", "pirate", "horror", "steampunk"};
    const char* shapes[] = {"island", "continent", "archipelago"};
    for (int64_t seed = 1; seed <= 18; ++seed) {
        const std::string style = styles[seed % 9];
        // Every fourth seed uses the plain test module in place of a template. The 18 seeds go
        // round the nine styles twice, and since no style falls on a multiple of four both times,
        // each template is still used at least once.
        const auto files = std::make_shared<const GenFiles>(seed % 4 == 0 ? genModule() : templateFiles(style));
        GenWork work(files, "2025-01-02", Json::object(), seed, "world");
        // Widths run from 32 to 64, heights from 32 to 56, towns from 1 to 6 and dungeons from 0
        // to 6, each on its own cycle of the seed. Seed 6, for example, asks for 40 by 56, one
        // town and six dungeons.
        WorldParams p = world(32 + 8 * (seed % 5), 32 + 4 * (seed % 7), 1 + seed % 6, seed % 7);
        p.shape = shapes[seed % 3];
        p.wrap = seed % 5 == 0;
        p.maxLevels = 1 + seed % 8;
        kestrune::generateWorld(work, p);
        const auto result = work.finish("Generate world", "maps/world.json");
        // The changed files are laid over the module before loading. Comparing with an empty list
        // makes a failure print the errors themselves.
        EXPECT_EQ(loadErrors(applied(*files, result)), std::vector<std::string>{}) << style << " seed " << seed;
    }
}

TEST(WorldGen, TerrainTagsCountTheSurroundings) {
    TileGrid grid(20, 20, "grass");
    // At the corner of a world that does not wrap, 33 of the 49 cells lie
    // outside and count as deep water.
    EXPECT_EQ(kestrune::terrainTagAt(grid, {0, 0}), "coast");
    // Four mountains on row 1 and one on row 2 make five, which is too few. The sixth at (1,2)
    // decides for mountains even though the 33 outside cells still count as water.
    for (int64_t x = 0; x < 4; ++x) grid.set(x, 1, "mountains");
    grid.set(0, 2, "mountains");
    EXPECT_EQ(kestrune::terrainTagAt(grid, {0, 0}), "coast");  // five of the inside cells
    grid.set(1, 2, "mountains");
    EXPECT_EQ(kestrune::terrainTagAt(grid, {0, 0}), "mountains");
    EXPECT_EQ(kestrune::terrainTagAt(grid, {10, 10}), "plains");

    TileGrid wrapping(20, 20, "grass", true);
    EXPECT_EQ(kestrune::terrainTagAt(wrapping, {0, 0}), "plains");
    // The rectangle covers 17..19 and 0..2 on both axes. The cells within three steps of the
    // corner run over 17..19 and 0..3, so 36 of the 49 are hills.
    wrapping.rect(17, 17, 6, 6, "hills");  // wraps onto the corner
    EXPECT_EQ(kestrune::terrainTagAt(wrapping, {0, 0}), "hills");

    struct Row {
        const char* tile;
        int64_t count;
        const char* tag;
    };
    // The desert and forest counts sit on either side of a limit: 13 desert cells still give
    // plains and 14 give desert, 15 forest cells give plains and 16 give forest.
    for (const Row row : {Row{"water", 10, "coast"}, Row{"shallow_water", 9, "plains"}, Row{"swamp", 10, "swamp"},
                          Row{"desert", 13, "plains"}, Row{"desert", 14, "desert"}, Row{"forest", 16, "forest"},
                          Row{"forest", 15, "plains"}}) {
        TileGrid g(20, 20, "grass");
        // Fills the 7 by 7 cells around (10,10) row by row from (7,7). A count of 10 covers that
        // part of row 7 and then columns 7 to 9 of row 8.
        for (int64_t i = 0; i < row.count; ++i) g.set(7 + i % 7, 7 + i / 7, row.tile);
        EXPECT_EQ(kestrune::terrainTagAt(g, {10, 10}), row.tag) << row.tile << " " << row.count;
    }
}

TEST(WorldGen, SiteKindsSuitTheTerrainAmongThePacksKinds) {
    kestrune::NamePack pack = kestrune::namePackFor("fantasy");
    pack.siteKinds = {{"lab", {"Lab"}}, {"mine", {"Mine"}}, {"tower", {"Tower"}}};
    const kestrune::NameGen names(pack, kestrune::Rng(1));
    // Mountains: mine, cave, fort, tower, bunker; the pack has mine and tower.
    EXPECT_EQ(kestrune::siteKindFor(names, "mountains", 0), "mine");
    EXPECT_EQ(kestrune::siteKindFor(names, "mountains", 1), "tower");
    // The roll is taken modulo the number of fitting kinds: 1001 % 2 is 1, the second one.
    EXPECT_EQ(kestrune::siteKindFor(names, "mountains", 1001), "tower");
    // Coast names none of the pack's kinds: the roll picks among the pack's own.
    EXPECT_EQ(kestrune::siteKindFor(names, "coast", 0), "lab");
    // The pack's three kinds count as 0 to 2, and 4 % 3 is 1, which is the mine.
    EXPECT_EQ(kestrune::siteKindFor(names, "coast", 4), "mine");
    EXPECT_EQ(kestrune::siteKindFor(names, "plains", 0), "lab");
}

TEST(WorldGen, KnownSitesAreTheDungeonsBehindAMapsEntrances) {
    World w = makeWorld(world(48, 48, 2, 3), 6);
    const auto known = kestrune::knownSites(*w.work, "world");
    ASSERT_EQ(known.size(), 3u);
    // Two towns come first, so the dungeons begin at index 2; the towns' entrances must not show
    // up among the known sites.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(known[i].name, w.sites[2 + i].name);
        EXPECT_EQ(known[i].cell, w.sites[2 + i].cell);
    }
    EXPECT_TRUE(kestrune::knownSites(*w.work, "nowhere").empty());

    GenFiles files = genModule();
    files["maps/world.json"]["entrances"] = Json::parse(R"([{"x":1,"y":1,"target":"world"},
        {"x":2,"y":1,"target":"crypt"},{"x":3,"y":1,"target":"cave"}])");
    files["dungeons/crypt.json"] = Json::parse(R"({"id":"crypt","name":"The Crypt"})");
    // The cave has no name and is known by its id. The entrance to "world" is passed over, as no
    // dungeon file stands behind it.
    files["dungeons/cave.json"] = Json::parse(R"({"id":"cave"})");
    const auto shared = std::make_shared<const GenFiles>(files);
    GenWork work(shared, "", Json::object(), 1, "folk");
    const auto sites = kestrune::knownSites(work, "world");
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0].name, "The Crypt");
    EXPECT_EQ(sites[0].cell, (Position{2, 1}));
    EXPECT_EQ(sites[1].name, "cave");

    // A cell is read as the module loader reads a position, a number beyond
    // any map held far out; whatever the loader takes for no integer (a
    // real with a fraction, a number beyond the int64 range, a text) is
    // refused.
    const std::pair<Json, int64_t> held[] = {{Json(3.0), 3},
                                             {Json(std::numeric_limits<int64_t>::max()), kestrune::kFarthestCell},
                                             {Json(std::numeric_limits<int64_t>::min()), -kestrune::kFarthestCell}};
    for (const auto& [x, cell] : held) {
        files["maps/world.json"]["entrances"][1]["x"] = x;
        GenWork read(std::make_shared<const GenFiles>(files), "", Json::object(), 1, "folk");
        EXPECT_EQ(kestrune::knownSites(read, "world")[0].cell, (Position{cell, 1})) << x.dump();
    }
    for (const Json& x : {Json(2.5), Json(-2.7), Json(1e300), Json("two")}) {
        files["maps/world.json"]["entrances"][1]["x"] = x;
        GenWork bad(std::make_shared<const GenFiles>(files), "", Json::object(), 1, "folk");
        // The error is caught by hand so that its text can be compared too; reaching ADD_FAILURE
        // means that no error was thrown.
        try {
            kestrune::knownSites(bad, "world");
            ADD_FAILURE() << x.dump() << " was read as a cell";
        } catch (const kestrune::GenTypeError& error) {
            EXPECT_STREQ(error.what(), "entrance to \"crypt\" in maps/world.json: \"x\" is not a whole number")
                << x.dump();
        }
    }
}

TEST(WorldGen, CountsBeyondTheirRangeActAsItsEnds) {
    // Towns 1..12, dungeons 0..12, levels 1..8, sides 24..256.
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    constexpr int64_t kIntMost = std::numeric_limits<int>::max();
    struct Row {
        WorldParams asked;
        WorldParams same;
    };
    const auto params = [](int64_t towns, int64_t dungeons, int64_t levels, int64_t side = 40) {
        WorldParams p = world(side, side, towns, dungeons);
        p.maxLevels = levels;
        return p;
    };
    // The first entry of a row lies beyond the ranges and the second holds the nearest allowed
    // values. Numbers this extreme also show whether they are clamped before a sum with them could
    // overflow.
    const std::vector<Row> rows = {
        {params(kMost, kMost, kMost), params(12, 12, 8)},
        {params(kIntMost, kIntMost, kIntMost), params(12, 12, 8)},
        {params(kLeast, kLeast, kLeast, kLeast), params(1, 0, 1, 24)},
        {params(-1, -1, -1, 0), params(1, 0, 1, 24)},
    };
    const auto made = [](const WorldParams& p) {
        World w = makeWorld(p, 5);
        // Both worlds of a row use seed 5, so parameters that are equal after clamping must give
        // the same text in every file made.
        return kestrune::testing::madeTexts(w.work->finish("Generate world", "maps/world.json"));
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked.towns);
        EXPECT_EQ(made(row.asked), made(row.same));
    }
}
