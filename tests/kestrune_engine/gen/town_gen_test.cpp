/*
 * Generates towns from small parameter sets and checks what comes out: the map's layout and
 * people, the shops and their prices, the log and the finished files. A town passes through
 * makeTown, which wraps the module's files in a GenWork, runs generateTown and keeps a pointer to
 * the new map. Some tests read maps and shops straight from that work; others finish it, lay the
 * result over the starting files with applied and ask loadErrors whether the whole module still
 * loads. Seeds are fixed, so the cells, prices and texts compared here repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/engine/systems/shop_catalog.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

using kestrune::GenFiles;
using kestrune::GenWork;
using kestrune::Json;
using kestrune::TownParams;
using kestrune::testing::applied;
using kestrune::testing::genModule;
using kestrune::testing::loadErrors;

namespace {

// The nine kinds of shop a town can hold. Tests that pass this list count on its length: nine
// keepers come first among the npcs, and fewer than nine shops means that some found no parcel.
const std::vector<std::string> kAllServices = {"weapons", "armour",   "food",  "healer", "inn",
                                               "tavern",  "reagents", "guild", "stable"};

// The name gives the "marrowdale_" prefix that the ids are checked against. The default of six
// folk is counted on too: a walled town made with it has 6 + 2 guards = 8 moving people. The tier
// stays at the TownParams default unless a test sets it.
TownParams params(const std::string& size, std::vector<std::string> services = {}, int64_t folk = 6) {
    TownParams p;
    p.name = "Marrowdale";
    p.size = size;
    p.services = std::move(services);
    p.folk = folk;
    p.region = "The Wide Vale";
    return p;
}

// Keeps the files and the work together with map, which is a plain pointer got from work->read and
// owns nothing. Moving a Town leaves the GenWork where it is on the heap, so the pointer can be
// returned along with it.
struct Town {
    std::shared_ptr<const GenFiles> files;
    std::unique_ptr<GenWork> work;
    std::string id;
    const Json* map = nullptr;
};

// The module is taken by value, so a caller's copy is not changed by the run. The map can be read
// only after generateTown, because its path is built from the id which that call returns.
Town makeTown(const TownParams& p, int64_t seed = 7, GenFiles module = genModule()) {
    Town town;
    town.files = std::make_shared<const GenFiles>(std::move(module));
    town.work = std::make_unique<GenWork>(town.files, "2025-01-02", Json::object(), seed, "town");
    town.id = kestrune::generateTown(*town.work, p);
    town.map = town.work->read("maps/" + town.id + ".json");
    return town;
}

// Selects by the presence of the key, whatever its value, and keeps the map's order, so element 0
// is the first such person. The pointers lead into map, which must outlive them and stay
// unchanged.
std::vector<const Json*> npcsWhere(const Json& map, const char* key) {
    std::vector<const Json*> out;
    for (const Json& npc : map.at("npcs")) {
        if (npc.contains(key)) out.push_back(&npc);
    }
    return out;
}

kestrune::Position cellOf(const Json& npc) { return {npc.at("x").get<int64_t>(), npc.at("y").get<int64_t>()}; }

} // namespace

TEST(TownGen, LayoutsBySize) {
    // street is the upper of the two rows of the main street, counted from 0 at the top.
    struct Row {
        const char* size;
        int64_t width;
        int64_t height;
        int64_t street;
        bool walled;
    };
    // The last row repeats the village's numbers: a size that is none of the four others gets the
    // village layout. Only town and city are walled.
    const Row rows[] = {
        {"hamlet", 28, 16, 7, false}, {"village", 36, 18, 8, false}, {"town", 44, 32, 8, true},
        {"city", 56, 32, 8, true},    {"metropolis", 36, 18, 8, false},
    };
    for (const Row& row : rows) {
        const Town town = makeTown(params(row.size), 3);
        const Json& map = *town.map;
        EXPECT_EQ(map.at("width"), row.width) << row.size;
        EXPECT_EQ(map.at("height"), row.height) << row.size;
        // The party starts at the west end of the street, on its upper row.
        EXPECT_EQ(map.at("start"), (Json{{"x", 0}, {"y", row.street}})) << row.size;
        EXPECT_EQ(map.at("kind"), "town");
        EXPECT_EQ(map.at("music"), "town");
        EXPECT_FALSE(map.contains("exit"));
        EXPECT_EQ(map.at("rows").size(), static_cast<std::size_t>(row.height));
        const kestrune::TileGrid grid = kestrune::decodeGrid(map);
        // The street is two cells high and runs the full width, so both rows are road from x = 0
        // to the last column, gates included.
        for (int64_t x = 0; x < row.width; ++x) {
            EXPECT_EQ(grid.at(x, row.street), "road") << row.size << " " << x;
            EXPECT_EQ(grid.at(x, row.street + 1), "road") << row.size << " " << x;
        }
        const auto guards = npcsWhere(map, "guard");
        if (row.walled) {
            // An ASSERT, since the next lines index both guards and must not run on a shorter
            // list.
            ASSERT_EQ(guards.size(), 2u) << row.size;
            // The guards flank the west gate: the street takes rows 8 and 9, so rows 7 and 10 are
            // the cells just above and below it.
            EXPECT_EQ(cellOf(*guards[0]), (kestrune::Position{2, 7}));
            EXPECT_EQ(cellOf(*guards[1]), (kestrune::Position{2, 10}));
            EXPECT_EQ(guards[0]->at("monster"), "bandit");  // the first of danger tier 3
            // The cross street is two columns wide and ends at b. In a town of width 44, b is 22,
            // so columns 21 and 22 are road at the top and bottom edges and column 23 is wall
            // again.
            const int64_t b = row.width / 2;
            for (int64_t y = 0; y < row.height; ++y) {
                // A walled town has two streets, on rows 8 and 9 and on rows 22 and 23. Each
                // breaks both side walls, and the other cells of the two outer columns must be
                // wall.
                const bool gate = y == 8 || y == 9 || y == 22 || y == 23;
                EXPECT_EQ(grid.at(0, y), gate ? "road" : "wall") << row.size << " " << y;
                EXPECT_EQ(grid.at(row.width - 1, y), gate ? "road" : "wall") << row.size << " " << y;
            }
            EXPECT_EQ(grid.at(b - 1, 0), "road");
            EXPECT_EQ(grid.at(b, row.height - 1), "road");
            EXPECT_EQ(grid.at(b + 1, 0), "wall");
            // Keepers would not count towards this total here, as params asks for no services.
            EXPECT_EQ(npcsWhere(map, "movement").size(), 8u);  // six townsfolk and the guards
        } else {
            EXPECT_TRUE(guards.empty()) << row.size;
            int trees = 0;
            int ring = 0;
            for (int64_t y = 0; y < row.height; ++y) {
                for (int64_t x = 0; x < row.width; ++x) {
                    // Skips the inside, so that ring counts the border cells once each. A 28 by 16
                    // hamlet has 2 * 28 + 2 * 14 = 84 of them.
                    if (y != 0 && x != 0 && y != row.height - 1 && x != row.width - 1) continue;
                    ++ring;
                    if (grid.at(x, y) == "forest") ++trees;
                }
            }
            // The edge of an unwalled town is part forest, drawn by chance, so a share is checked
            // and not a pattern. For the hamlet's 84 cells the whole-number bounds are 29 and 63,
            // which allows 30 to 62 trees.
            EXPECT_GT(trees, ring * 35 / 100) << row.size;
            EXPECT_LT(trees, ring * 75 / 100) << row.size;
        }
        // The cell just below the street, four columns in from the east edge: (24, 9) in the
        // hamlet and (40, 10) in the town. A building may cover it, which is why wooden walls and
        // floors are let through below.
        const std::string feature = grid.at(row.width - 4, row.street + 2);
        const std::string expected = std::string(row.size) == "hamlet"    ? ""
                                     : std::string(row.size) == "village" ? "campfire"
                                                                          : "fountain";
        if (expected.empty()) {
            EXPECT_NE(feature, "campfire");
            EXPECT_NE(feature, "fountain");
        } else if (feature != "wall_wood" && feature != "floor_wood") {
            EXPECT_EQ(feature, expected) << row.size;
        }
        // Reading the map alone would miss broken links between files, so the result is laid over
        // the starting files and the whole module is loaded.
        EXPECT_TRUE(loadErrors(applied(*town.files, town.work->finish("Generate town"))).empty()) << row.size;
    }
}

TEST(TownGen, ATownWithAllNineServicesBuildsEveryShopWithItsPrices) {
    TownParams p = params("town", kAllServices, 10);
    // Two sites, few enough for the tavern keeper to tell of both; the rumour text is searched for
    // each name further down.
    p.known = {{"the Sunken Crypt", {3, 1}}, {"Redfern's Lair", {5, 3}}};
    p.map = "world";
    // An exit needs the map and the cell together. With the map alone no exit is written, as
    // NamesTiersExitsAndGivenIds shows.
    p.cell = kestrune::Position{2, 2};
    Town town = makeTown(p, 11);
    const Json& map = *town.map;
    EXPECT_EQ(map.at("width"), 44);
    EXPECT_EQ(map.at("height"), 32);
    EXPECT_EQ(map.at("exit"), (Json{{"map", "world"}, {"x", 2}, {"y", 2}}));
    // A building that finds no parcel is logged, so an empty log means that all nine were placed.
    EXPECT_TRUE(town.work->log().empty());
    // Keepers first, then townsfolk, then the two guards.
    const Json& npcs = map.at("npcs");
    ASSERT_EQ(npcs.size(), 9u + 10u + 2u);
    // Indexes 0 to 8 are keepers, 9 to 18 the ten townsfolk, and 19 and 20 the guards. Testing
    // both keys on every npc also proves that no keeper is a guard and no townsperson has a shop.
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        EXPECT_EQ(npcs[i].contains("shop"), i < 9) << i;
        EXPECT_EQ(npcs[i].contains("guard"), i >= 19) << i;
    }
    for (std::size_t i = 9; i < 19; ++i) {
        // rfind with position 0 can match only at the very start, so a result of 0 is a prefix
        // test. The same form is used for ids and log lines below.
        EXPECT_EQ(npcs[i].at("id").get<std::string>().rfind("marrowdale_", 0), 0u);
    }
    // Parcels in all four bands: buildings stand north and south of both streets.
    const kestrune::TileGrid grid = kestrune::decodeGrid(map);
    for (const int64_t row : {3, 12, 18, 26}) {
        bool built = false;
        for (int64_t x = 0; x < 44; ++x) built = built || grid.at(x, row) == "wall" || grid.at(x, row) == "wall_wood";
        EXPECT_TRUE(built) << row;
    }

    const Json& shops = town.work->read("shops.json")->at("shops");
    ASSERT_EQ(shops.size(), 9u);
    // Indexed by kind so that the checks do not depend on the order in which the shops were
    // written. The values are copies of the shop objects.
    std::map<std::string, Json> byKind;
    for (const Json& shop : shops) byKind[shop.at("kind").get<std::string>()] = shop;
    EXPECT_EQ(byKind.at("food").at("prices"), Json::parse(R"({"per25":10})"));
    EXPECT_EQ(byKind.at("healer").at("prices"), Json::parse(R"({"cure":15,"heal":25,"resurrect":200})"));
    EXPECT_EQ(byKind.at("inn").at("prices"), Json::parse(R"({"room":15})"));
    EXPECT_EQ(byKind.at("tavern").at("prices"), Json::parse(R"({"meal":5,"tip":10})"));
    EXPECT_EQ(byKind.at("stable").at("prices"), Json::parse(R"({"horse":180})"));
    // Stock maps an item id to its price, here one dagger for 8, where service shops carry a
    // prices object.
    EXPECT_EQ(byKind.at("weapons").at("stock"), Json::parse(R"({"dagger":8})"));
    // The keys are collected in iteration order and compared as a list, so a field written in
    // another place fails just as a missing one does.
    std::vector<std::string> keys;
    for (auto it = byKind.at("inn").begin(); it != byKind.at("inn").end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "kind", "name", "greeting", "prices"}));
    EXPECT_EQ(byKind.at("inn").at("id"), "marrowdale_inn");
    EXPECT_EQ(byKind.at("inn").at("greeting"), "A bed for the night, and a door that locks.");

    for (std::size_t i = 0; i < 9; ++i) {
        const Json& keeper = npcs[i];
        std::vector<std::string> keeperKeys;
        for (auto it = keeper.begin(); it != keeper.end(); ++it) keeperKeys.push_back(it.key());
        // The keeper's shop id is the town's prefix followed by the kind, so cutting the prefix
        // from "marrowdale_inn" leaves "inn".
        const std::string kind = keeper.at("shop").get<std::string>().substr(std::string("marrowdale_").size());
        std::vector<std::string> expected = {"id", "name", "pronoun", "sprite", "x", "y", "movement", "look", "shop"};
        // Among the keepers, the tavern's is the one with topics, which hold the rumours.
        if (kind == "tavern") expected.push_back("topics");
        EXPECT_EQ(keeperKeys, expected) << kind;
        EXPECT_EQ(keeper.at("id"), "marrowdale_" + kind + "_keeper");
        const Json& shop = byKind.at(kind);
        EXPECT_EQ(keeper.at("look"), "the keeper of " + shop.at("name").get<std::string>());
        if (kind == "tavern") {
            const std::string text = keeper.at("topics")[0].at("text").get<std::string>();
            EXPECT_NE(text.find("Sunken Crypt"), std::string::npos) << text;
            EXPECT_NE(text.find("Redfern's Lair"), std::string::npos) << text;
        }
        // The keeper stands behind a counter, in line with the door.
        const auto cell = cellOf(keeper);
        const bool counterBelow = grid.at(cell.x, cell.y + 1) == "counter";
        const bool counterAbove = grid.at(cell.x, cell.y - 1) == "counter";
        EXPECT_TRUE(counterBelow || counterAbove) << kind;
        if (kind == "healer") {
            bool altar = false;
            // Looks for the altar in the keeper's own row, among the six cells to the west, from x
            // - 6 to x - 1.
            for (int64_t x = cell.x - 6; x < cell.x; ++x) altar = altar || grid.at(x, cell.y) == "altar";
            EXPECT_TRUE(altar);
        }
    }
    const auto result = town.work->finish("Generate town Marrowdale", "maps/" + town.id + ".json");
    EXPECT_TRUE(loadErrors(applied(*town.files, result)).empty());
}

TEST(TownGen, BuildingsWithoutAParcelAreNamedInTheLog) {
    // Nine buildings are too many for the smallest layout, so some of them have to be left out.
    Town town = makeTown(params("hamlet", kAllServices, 0), 5);
    // All buildings left out share one log line. The ASSERT guards the index below.
    ASSERT_EQ(town.work->log().size(), 1u);
    const std::string line = town.work->log()[0];
    EXPECT_EQ(line.rfind(town.id + ": no room for ", 0), 0u) << line;
    // The ending is 23 characters long, counting its leading space.
    EXPECT_EQ(line.substr(line.size() - 23), " (choose a bigger town)") << line;
    const std::size_t built = town.work->read("shops.json")->at("shops").size();
    // Strictly between none and nine: the shortage drops some buildings and still builds the
    // others.
    EXPECT_LT(built, 9u);
    EXPECT_GT(built, 0u);
    EXPECT_EQ(town.map->at("npcs").size(), built);  // folk 0 and no walls: only keepers
}

TEST(TownGen, ServicesNeedItemsToStock) {
    GenFiles module = genModule();
    // The only weapon costs 0 and so cannot be sold, there is no armour at all, and the herb has a
    // price.
    module["items.json"] = Json::parse(R"({"items":[{"id":"sword","name":"Sword","kind":"weapon","price":0},
        {"id":"herb","name":"Herb","kind":"reagent","price":3}]})");
    const auto files = std::make_shared<const GenFiles>(module);
    GenWork work(files, "", Json::object(), 1, "town");
    // Kinds that need stock drop out when nothing can be sold: weapons, armour and guild here. The
    // inn needs none, and the herb keeps reagents. "market" stays although it is not one of the
    // nine, so this call does not reject unknown kinds. The order asked for is kept.
    EXPECT_EQ(kestrune::availableServices(work, {"weapons", "inn", "armour", "reagents", "guild", "market"}),
              (std::vector<std::string>{"inn", "reagents", "market"}));
    const std::string id = kestrune::generateTown(work, params("village", {"weapons", "inn"}, 0));
    const Json& shops = work.read("shops.json")->at("shops");
    // generateTown applies the same rule by itself: weapons was asked for and is left out without
    // an error.
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0].at("kind"), "inn");
}

TEST(TownGen, PeopleStandApartAndInsideTheTown) {
    Town town = makeTown(params("city", {"inn", "tavern"}, 30), 21);
    // Townsfolk and guards have a "job" and keepers do not, so the inn and tavern keepers are not
    // in this list.
    const auto folk = npcsWhere(*town.map, "job");
    const kestrune::TileGrid grid = kestrune::decodeGrid(*town.map);
    std::set<std::pair<int64_t, int64_t>> cells;
    for (const Json* person : folk) {
        const auto cell = cellOf(*person);
        // insert reports false for a cell that is already in the set, so two people on one cell
        // fail here.
        EXPECT_TRUE(cells.insert({cell.x, cell.y}).second);
        // The city is 56 by 32. The bounds leave x from 1 to 54 and y from 1 to 30, which is
        // everything inside the border.
        EXPECT_TRUE(cell.x > 0 && cell.y > 0 && cell.x < 55 && cell.y < 31);
        const std::string movement = person->at("movement");
        EXPECT_TRUE(movement == "fixed" || movement == "wander");
    }
    EXPECT_EQ(folk.size(), 32u);  // 30 townsfolk and the two guards
}

TEST(TownGen, NamesTiersExitsAndGivenIds) {
    TownParams p = params("village", {"food", "healer"}, 2);
    // Too long to show in full: displayName is cut to 22 characters, while the id keeps the whole
    // name in lower case with underscores.
    p.name = "Saint Brendan of the Seven Sorrows";
    // Above the range 1..5, so it acts as 5. That is why food costs 18 and resurrection 400 below,
    // against 10 and 200 in the town with all nine services.
    p.tier = 9;
    p.map = "world";  // a map without a cell gives no exit
    Town town = makeTown(p, 4);
    EXPECT_EQ(town.id, "saint_brendan_of_the_seven_sorrows");
    EXPECT_EQ(town.map->at("displayName"), "Saint Brendan of the S");
    EXPECT_FALSE(town.map->contains("exit"));
    for (const Json& npc : town.map->at("npcs")) {
        EXPECT_EQ(npc.at("id").get<std::string>().rfind("saint_brendan_of_the_seven_sorrows_", 0), 0u);
    }
    std::map<std::string, Json> prices;
    for (const Json& shop : town.work->read("shops.json")->at("shops")) prices[shop.at("kind")] = shop.at("prices");
    EXPECT_EQ(prices.at("food"), Json::parse(R"({"per25":18})"));
    EXPECT_EQ(prices.at("healer"), Json::parse(R"({"cure":35,"heal":65,"resurrect":400})"));

    // The same parameters are used again, so services, folk and p.map carry over. Tier 0 acts as
    // 1, the lower end.
    p.tier = 0;
    p.name = "Bree";
    p.id = "world";  // an existing map is replaced
    p.cell = kestrune::Position{1, 2};
    Town low = makeTown(p, 4);
    // A given id takes the place of the one made from the name.
    EXPECT_EQ(low.id, "world");
    // A name short enough to show whole gets no displayName.
    EXPECT_FALSE(low.map->contains("displayName"));
    EXPECT_EQ(low.map->at("exit"), (Json{{"map", "world"}, {"x", 1}, {"y", 2}}));
    std::map<std::string, Json> lowPrices;
    for (const Json& shop : low.work->read("shops.json")->at("shops")) lowPrices[shop.at("kind")] = shop.at("prices");
    EXPECT_EQ(lowPrices.at("food"), Json::parse(R"({"per25":10})"));
    // Replacing a map must not list it a second time in the module.
    EXPECT_EQ(low.work->read("module.json")->at("maps"), Json::parse(R"(["world"])"));
}

TEST(TownGen, TheSameSeedAndModuleGiveTheSameFiles) {
    // Joins the path and the canonical text of each file in the result, so one string comparison
    // covers file names as well as contents.
    const auto texts = [](int64_t seed, const std::string& theme) {
        Town town = makeTown(params("city", kAllServices, 12), seed, genModule(theme));
        const auto result = town.work->finish("Generate town", "maps/" + town.id + ".json");
        std::string all;
        for (const auto& [path, value] : result.files) all += path + "\n" + kestrune::canonicalText(*value);
        return all;
    };
    const std::string first = texts(42, "fantasy");
    EXPECT_EQ(first, texts(42, "fantasy"));
    // Guards against a generator that ignores its seed, which would pass the comparison above.
    EXPECT_NE(first, texts(43, "fantasy"));
    // Fixed across processes and builds.
    EXPECT_EQ(kestrune::bytesHash(first), "17e97292");
}

TEST(TownGen, EverySettingsTownLoadsWithoutErrors) {
    for (const char* theme : {"fantasy", "scifi", "modern", "postapoc", "western", "cyberpunk", "pirate", "horror",
                              "steampunk", ""}) {
        TownParams p = params("city", kAllServices, 20);
        p.terrain = std::string(theme) == "western" ? "desert" : "plains";
        p.known = {{"Old Mine", {5, 3}}};
        Town town = makeTown(p, 8, genModule(theme));
        const auto result = town.work->finish("Generate town", "maps/" + town.id + ".json");
        const auto errors = loadErrors(applied(*town.files, result));
        // Gathers the errors into one message, so that a failure shows the theme and all that the
        // loader said.
        std::string all;
        for (const auto& error : errors) all += "\n" + error;
        EXPECT_TRUE(errors.empty()) << theme << ": " << all;
    }
}

TEST(TownGen, AServiceOutsideTheNineFailsWithTheNamePacksStateError) {
    try {
        // "market" passes availableServices, so the failure comes later, when the shop is to be
        // named. FAIL is reached only if nothing is thrown.
        makeTown(params("village", {"market"}, 0));
        FAIL();
    } catch (const kestrune::GenStateError& error) {
        EXPECT_STREQ(error.what(), "name pack fantasy has no \"market\" patterns");
    }
}

TEST(TownGen, ShopsStockOnlyWhatTheGameLetters) {
    // 40 weapons and 40 goods, the cheapest last: a weapons shop letters the
    // first 26 weapons of the module, a guild the first 26 lines of its stock.
    GenFiles module = genModule();
    Json& items = module["items.json"]["items"];
    // Prices fall from 400 for number 0 to 205 for number 39. Choosing the cheapest items and
    // choosing the first ones therefore give different stock.
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        items.push_back({{"id", "blade" + n}, {"name", "Blade " + n}, {"kind", "weapon"}, {"price", 400 - 5 * i}});
        items.push_back({{"id", "flask" + n}, {"name", "Flask " + n}, {"kind", "consumable"}, {"price", 400 - 5 * i}});
    }
    TownParams p = params("city", {"weapons", "guild"}, 0);
    p.tier = 5;
    Town town = makeTown(p, 7, module);
    const auto files = applied(*town.files, town.work->finish("Generate town", "maps/" + town.id + ".json"));

    const kestrune::ModuleLoadResult loaded = kestrune::testing::loadedModule(files);
    // The loop below dereferences the module, so the test has to stop if loading failed.
    ASSERT_TRUE(loaded.module);
    EXPECT_EQ(loaded.report.errors, std::vector<std::string>{});
    std::set<std::string> kinds;
    for (const auto& [id, shop] : loaded.module->shops()) {
        kinds.insert(shop.kind);
        std::vector<std::string> stocked;
        for (const auto& [item, price] : shop.stock) stocked.push_back(item);
        std::vector<std::string> offered;
        // Offers come from the game's own catalog, not from the generator. An item that is stocked
        // but gets no letter would be missing here.
        for (const auto& offer : kestrune::ShopCatalog(*loaded.module, shop).offers()) offered.push_back(offer.id);
        // The two lists are built in different orders. Sorted, they are equal only if they hold
        // the same ids the same number of times.
        std::sort(stocked.begin(), stocked.end());
        std::sort(offered.begin(), offered.end());
        // Two empty lists would compare equal, so an empty shop is ruled out first.
        EXPECT_FALSE(stocked.empty()) << id;
        EXPECT_EQ(offered, stocked) << id;
    }
    // Shows that both shops were built and went through the loop.
    EXPECT_EQ(kinds, (std::set<std::string>{"weapons", "guild"}));

    // Priced weapons that no letter reaches leave nothing to sell.
    GenFiles late = genModule();
    Json weapons = Json::array();
    // These 26 have no price but still use up the 26 letters, so the club, 27th in the list and
    // the only one with a price, cannot be offered.
    for (int i = 0; i < 26; ++i) weapons.push_back({{"id", "relic" + std::to_string(i)}, {"kind", "weapon"}});
    weapons.push_back({{"id", "club"}, {"name", "Club"}, {"kind", "weapon"}, {"price", 2}});
    late["items.json"]["items"] = weapons;
    GenWork work(std::make_shared<const GenFiles>(late), "", Json::object(), 1, "town");
    EXPECT_EQ(kestrune::availableServices(work, {"weapons", "inn"}), std::vector<std::string>{"inn"});
}

TEST(TownGen, CountsBeyondTheirRangeActAsItsEnds) {
    // Folk 0..30, tier 1..5.
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    // Seed and services are fixed, so two calls can differ only through folk and tier.
    const auto made = [](int64_t folk, int64_t tier) {
        TownParams p = params("city", {"weapons", "inn"}, folk);
        p.tier = tier;
        Town town = makeTown(p, 9);
        return kestrune::testing::madeTexts(town.work->finish("Generate town", "maps/" + town.id + ".json"));
    };
    // Each row pairs the folk and tier asked for with the pair inside the range that must give the
    // same files. The extremes of int64_t would overflow if anything were added to or subtracted
    // from them before they are limited.
    const std::vector<std::pair<std::pair<int64_t, int64_t>, std::pair<int64_t, int64_t>>> rows = {
        {{kMost, kMost}, {30, 5}},
        {{std::numeric_limits<int>::max(), 6}, {30, 5}},
        {{kLeast, kLeast}, {0, 1}},
        {{-1, -1}, {0, 1}},
    };
    for (const auto& [asked, same] : rows) {
        SCOPED_TRACE(asked.first);
        EXPECT_EQ(made(asked.first, asked.second), made(same.first, same.second));
    }
}
