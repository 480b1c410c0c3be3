/*
 * Checks how single people are made and how they are put into an existing town map. townsfolk and
 * rumourTopics are called directly with a seeded Rng and a folk pack, while openTownCells and
 * populateTown read the map through a GenWork over files built for the case. openTownCells tells
 * free cells from used ones; populateTown sets people on free cells, fills their topics and logs a
 * shortfall. A GenWork gets its own copy of the files, so an edit to a test's files needs a new
 * work to be seen. Several cases hold the generator to the loader's own reading of numbers and
 * sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/validation_report.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

using kestrune::GenFiles;
using kestrune::GenWork;
using kestrune::Json;
using kestrune::KnownSite;
using kestrune::Position;
using kestrune::Rng;
using kestrune::TownParams;
using kestrune::testing::genModule;

namespace {

// Takes the files by value: a test can go on editing its own copy, and the work already made does
// not notice. The work is returned by pointer and owns the copy through a shared pointer.
std::unique_ptr<GenWork> workOver(GenFiles files, int64_t seed = 1, Json params = Json::object()) {
    return std::make_unique<GenWork>(std::make_shared<const GenFiles>(std::move(files)), "", std::move(params), seed,
                                     "folk");
}

// The name starts with an article on purpose of the checks below: ids drop it ("old_mill_farmer"),
// and texts keep it with a small or capital letter. No site is known and no cell is set.
TownParams town(std::string region = "") {
    TownParams p;
    p.name = "The Old Mill";
    p.region = std::move(region);
    return p;
}

// Lists the keys in iteration order, so comparing the result checks the order of the fields as
// well as their presence.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> out;
    for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
    return out;
}

// Gives the text of the first topic that lists the word, or an empty string if none does. A search
// in that empty string finds nothing, so a missing topic fails the caller's check. The npc must
// have "topics".
std::string topicText(const Json& npc, const char* word) {
    for (const Json& topic : npc.at("topics")) {
        for (const Json& w : topic.at("words")) {
            if (w == word) return topic.at("text");
        }
    }
    return "";
}

// Seven dungeons at rising distance from (0, 0).
std::vector<KnownSite> sevenSites() {
    std::vector<KnownSite> out;
    // Site A stands at (4, 0) and site G at (10, 0), so alphabetical order is also order of
    // distance.
    for (int i = 0; i < 7; ++i) out.push_back({"Site " + std::string(1, static_cast<char>('A' + i)), {i + 4, 0}});
    return out;
}

} // namespace

TEST(Townsfolk, APersonOfTheRoleWithItsLinesFilled) {
    auto work = workOver(genModule());
    const auto& pack = kestrune::folkPackFor("fantasy");
    Rng rng(3);
    const Json npc = kestrune::townsfolk(*work, rng, pack, town(), {5, 6}, pack.roles[0], "wander");
    EXPECT_EQ(keysOf(npc), (std::vector<std::string>{"id", "name", "pronoun", "sprite", "x", "y", "movement", "look",
                                                     "job", "unknown", "topics"}));
    EXPECT_EQ(npc.at("id"), "old_mill_farmer");
    EXPECT_EQ(npc.at("sprite"), "npc_villager");
    EXPECT_EQ(npc.at("x"), 5);
    EXPECT_EQ(npc.at("movement"), "wander");
    // The role has more than one look and one is drawn, so either is accepted.
    EXPECT_TRUE(npc.at("look") == "a farmer with earth on their boots" || npc.at("look") == "a tired field hand");
    // No known dungeons: the role's topic and the town topic only.
    ASSERT_EQ(npc.at("topics").size(), 2u);
    EXPECT_EQ(npc.at("topics")[0].at("words"), Json::parse(R"(["crops","field","harvest"])"));
    EXPECT_EQ(npc.at("topics")[1].at("words"), Json::parse(R"(["town","place"])"));
    const std::string townLine = npc.at("topics")[1].at("text");
    // The article follows its place in the sentence: "the Old Mill" inside a line, "The Old Mill"
    // at its start.
    EXPECT_TRUE(townLine.find("the Old Mill") != std::string::npos || townLine.rfind("The Old Mill", 0) == 0)
        << townLine;
    // The next person of the role gets the next id.
    const Json again = kestrune::townsfolk(*work, rng, pack, town(), {6, 6}, pack.roles[0]);
    EXPECT_EQ(again.at("id"), "old_mill_farmer_2");
    // Without a movement argument a person stays in place.
    EXPECT_EQ(again.at("movement"), "fixed");

    // The guard role adds "guard" and, from the last argument, "monster". Both go between
    // "unknown" and "topics".
    const Json guard = kestrune::townsfolk(*work, rng, pack, town(), {2, 7}, pack.guard, "fixed", std::string("orc"));
    EXPECT_EQ(keysOf(guard), (std::vector<std::string>{"id", "name", "pronoun", "sprite", "x", "y", "movement", "look",
                                                       "job", "unknown", "guard", "monster", "topics"}));
    EXPECT_EQ(guard.at("monster"), "orc");
    EXPECT_EQ(guard.at("guard"), true);
}

TEST(Townsfolk, AnEmptyRegionIsTheseParts) {
    auto work = workOver(genModule());
    const auto& pack = kestrune::folkPackFor("fantasy");
    Rng rng(8);
    // The fisher's first job line names the region.
    bool seen = false;
    // The job line is drawn, so up to 40 people are made until the wanted one turns up. The seed
    // is fixed, so the number needed is the same on each run. Each person made is also searched
    // whole for a placeholder left unfilled.
    for (int i = 0; i < 40 && !seen; ++i) {
        const Json npc = kestrune::townsfolk(*work, rng, pack, town(), {1, 1}, pack.roles[1]);
        if (npc.at("job") == "I fish the waters off these parts.") seen = true;
        EXPECT_EQ(npc.dump().find("{region}"), std::string::npos);
    }
    EXPECT_TRUE(seen);
}

TEST(Townsfolk, PronounsComeFromTitlesOrByWeight) {
    auto work = workOver(genModule());
    const auto& pack = kestrune::folkPackFor("fantasy");
    Rng rng(17);
    std::map<std::string, int> counts;
    // Titles that settle the pronoun. Other names have theirs drawn by weight.
    const std::map<std::string, std::string> titled = {{"Granny", "she"}, {"Brother", "he"}, {"Sister", "she"},
                                                       {"Mother", "she"}, {"Father", "he"}};
    for (int i = 0; i < 1500; ++i) {
        const Json npc = kestrune::townsfolk(*work, rng, pack, town(), {1, 1}, pack.roles[2]);
        const std::string name = npc.at("name");
        // For a name without a space, find gives npos and substr returns the whole name.
        const std::string first = name.substr(0, name.find(' '));
        // A title counts only with another word behind it. "Granny" alone would be an ordinary
        // name with a drawn pronoun and goes to the counts.
        if (const auto it = titled.find(first); it != titled.end() && name.find(' ') != std::string::npos) {
            EXPECT_EQ(npc.at("pronoun"), it->second) << name;
        } else {
            ++counts[npc.at("pronoun")];
        }
    }
    // Only people without a title are in the total; counting the titled ones would shift the
    // shares.
    const int total = counts["he"] + counts["she"] + counts["they"];
    // The weights are 45, 45 and 10 in a hundred. The margins accept 39 to 51 percent for the
    // first two and 6 to 14 for "they", room for chance in the sample.
    EXPECT_NEAR(counts["he"] * 100.0 / total, 45, 6);
    EXPECT_NEAR(counts["she"] * 100.0 / total, 45, 6);
    EXPECT_NEAR(counts["they"] * 100.0 / total, 10, 4);
}

TEST(Townsfolk, RumoursTellOfANearSiteOrTheFirstThree) {
    const auto& pack = kestrune::folkPackFor("fantasy");
    TownParams p = town();
    // With no known site there is no topic at all, rather than one with an empty text.
    EXPECT_EQ(kestrune::rumourTopics(*std::make_unique<Rng>(1), pack, p), Json::array());
    p.known = sevenSites();
    std::reverse(p.known.begin(), p.known.end());  // the nearest come last in the list
    std::set<std::string> told;
    // One rumour is drawn per seed, and 200 seeds give each site that can be drawn many chances to
    // appear.
    for (int64_t seed = 1; seed <= 200; ++seed) {
        Rng rng(seed);
        const Json topics = kestrune::rumourTopics(rng, pack, p);
        ASSERT_EQ(topics.size(), 1u);
        EXPECT_EQ(topics[0].at("words"), Json::parse(R"(["rumor","rumour","news","danger"])"));
        const std::string text = topics[0].at("text");
        for (const auto& site : p.known) {
            if (text.find(site.name) != std::string::npos) told.insert(site.name);
        }
    }
    // The equality works both ways. A to E, 4 to 8 cells away, must all turn up, and F and G, 9
    // and 10 away, must not, although they come first in the list.
    EXPECT_EQ(told, (std::set<std::string>{"Site A", "Site B", "Site C", "Site D", "Site E"}));

    // The tavern keeper tells of the first three, each with its own line.
    Rng rng(5);
    // The last argument asks for the keeper's version, which follows the order of the list and not
    // the distance. After the reversal the list begins G, F, E, and D is the fourth.
    const std::string all = kestrune::rumourTopics(rng, pack, p, true)[0].at("text");
    for (const char* site : {"Site G", "Site F", "Site E"}) EXPECT_NE(all.find(site), std::string::npos) << all;
    EXPECT_EQ(all.find("Site D"), std::string::npos);
    // With more sites than lines, the lines repeat in their shuffled order.
    kestrune::FolkPack two = pack;
    // The copy has two lines for three sites, so that one line has to be used twice.
    two.rumours = {"Near {site}.", "Far {site}."};
    // Keeps the first three entries, which are G, F and E.
    p.known.resize(3);
    Rng one(9);
    const std::string three = kestrune::rumourTopics(one, two, p, true)[0].at("text");
    const bool nearFirst = three.rfind("Near ", 0) == 0;
    // The shuffle may put either line first. After that they alternate, and the third site gets
    // the first line again.
    EXPECT_EQ(three, nearFirst ? "Near Site G. Far Site F. Near Site E." : "Far Site G. Near Site F. Far Site E.");
}

TEST(Townsfolk, RumourDirectionsCrossTheEdgeOfAWrappingWorld) {
    const auto& pack = kestrune::folkPackFor("fantasy");
    TownParams p = town();
    p.cell = Position{2, 10};
    p.known = {{"Edge Keep", {30, 10}}};
    // Straight ahead the keep is 30 - 2 = 28 cells to the east. Around a world 40 wide it is 40 -
    // 28 = 12 cells to the west, which is shorter.
    p.wrapWidth = 40;
    p.wrapHeight = 20;
    Rng rng(2);
    const std::string text = kestrune::rumourTopics(rng, pack, p)[0].at("text");
    EXPECT_NE(text.find("west"), std::string::npos) << text;
    // A width of 0 turns wrapping off in that direction. The second Rng has the same seed, so the
    // width is the only difference between the two texts.
    p.wrapWidth = 0;
    Rng flat(2);
    const std::string straight = kestrune::rumourTopics(flat, pack, p)[0].at("text");
    EXPECT_NE(straight.find("east"), std::string::npos) << straight;
}

TEST(PopulateTown, PutsTownsfolkApartOnOpenCells) {
    GenFiles files = genModule();
    files["module.json"]["maps"].push_back("town");
    // The sign can be walked on but is special, and the rock has no flags. They test two separate
    // reasons for a cell not to be free.
    files["tiles.json"]["tiles"].push_back(Json::parse(R"({"id":"sign","flags":["walk"],"special":"sign"})"));
    files["tiles.json"]["tiles"].push_back(Json::parse(R"({"id":"rock","flags":[]})"));
    // A 12 x 8 town: a rock wall around grass, a sign and a rock inside.
    files["maps/town.json"] = Json::parse(R"({"id":"town","name":"Brinewick","width":12,"height":8,
        "legend":{".":"grass","#":"rock","s":"sign"},
        "rows":["############","#..........#","#..s.......#","#..........#","#.......#..#","#..........#",
                "#..........#","############"],
        "start":{"x":1,"y":1},"exit":{"map":"world","x":3,"y":2},
        "npcs":[{"id":"mayor","name":"Mayor Pike","x":9,"y":2}],"objects":[{"x":5,"y":6}],"entrances":[{"x":10,"y":6}]})");
    auto work = workOver(files, 4);
    const auto cells = kestrune::openTownCells(*work, "town");
    // The four are the start, the mayor, the object and the entrance. The exit's x and y name a
    // cell of the world map, so nothing is taken here.
    EXPECT_EQ(cells.used.size(), 4u);
    for (const Position cell : cells.free) {
        EXPECT_TRUE(cell.x >= 1 && cell.y >= 1 && cell.x <= 10 && cell.y <= 6);
        EXPECT_FALSE(cell.x == 3 && cell.y == 2);   // the sign is special
        EXPECT_FALSE(cell.x == 8 && cell.y == 4);   // rock
        EXPECT_FALSE(cell.x == 1 && cell.y == 1);   // the start, and a corner
        EXPECT_FALSE(cell.x == 9 && cell.y == 2);   // the mayor
    }
    // (10, 1) has rock to the north and the east. Such a corner is not offered, whereas (2, 3) has
    // grass on all four sides and is.
    EXPECT_EQ(std::count(cells.free.begin(), cells.free.end(), Position{10, 1}), 0);  // two rock neighbours
    EXPECT_EQ(std::count(cells.free.begin(), cells.free.end(), Position{2, 3}), 1);

    // The inside has 10 * 6 = 60 cells. People who may not stand side by side can fill at most
    // half of them, 30, and the cells already used take up part of that, so 30 cannot fit.
    const int64_t placed = kestrune::populateTown(*work, "town", 30, "The Wide Vale", {{"Deep Pit", {5, 0}}});
    EXPECT_GT(placed, 2);
    EXPECT_LT(placed, 30);
    EXPECT_EQ(work->log(), (std::vector<std::string>{"town: room for only " + std::to_string(placed) +
                                                     " of 30 townsfolk"}));
    const Json& npcs = work->read("maps/town.json")->at("npcs");
    // The mayor stays and the new people are added behind him, which is why the loop starts at 1.
    ASSERT_EQ(npcs.size(), static_cast<std::size_t>(placed) + 1);
    // Starting from the used cells makes the new people keep their distance from the start, the
    // mayor, the object and the entrance, and not just from one another.
    std::vector<Position> taken = cells.used;
    for (std::size_t i = 1; i < npcs.size(); ++i) {
        const Position cell{npcs[i].at("x").get<int64_t>(), npcs[i].at("y").get<int64_t>()};
        for (const Position other : taken) {
            // The distance is counted in steps along x and y. At least 2 rules out the same cell
            // and a side neighbour; a diagonal neighbour, 1 + 1 = 2, is allowed.
            EXPECT_GE(std::llabs(cell.x - other.x) + std::llabs(cell.y - other.y), 2) << npcs[i].dump();
        }
        taken.push_back(cell);
        EXPECT_EQ(npcs[i].at("id").get<std::string>().rfind("brinewick_", 0), 0u);
        // Rumour directions start from the town's exit.
        EXPECT_NE(topicText(npcs[i], "rumour").find("Deep Pit"), std::string::npos);
    }
    // Every placed person is a generated item of the map.
    EXPECT_EQ(work->items().size(), static_cast<std::size_t>(placed));
}

TEST(PopulateTown, ReadsTheMapsSizeAsTheLoaderDoes) {
    // A 6 x 5 town of open grass, its size given in the ways the loader
    // accepts: as reals without a fraction, by half, or only by its rows.
    const char* const sizes[] = {R"({"width": 6.0, "height": 5.0})", R"({"width": 6})", R"({})"};
    for (const char* size : sizes) {
        GenFiles files = genModule();
        files["module.json"]["maps"].push_back("town");
        Json map = Json::parse(R"({"id":"town","name":"Brinewick","legend":{".":"grass"},
            "rows":["......","......","......","......","......"],"start":{"x":0,"y":0}})");
        const Json given = Json::parse(size);
        // Lays the given sizes over the map. The empty object adds nothing, so width and height
        // both have to come from the five rows of six characters.
        for (const auto& [key, value] : given.items()) map[key] = value;
        files["maps/town.json"] = map;
        auto work = workOver(files, 2);
        const auto cells = kestrune::openTownCells(*work, "town");
        EXPECT_EQ(cells.grid.width(), 6) << size;
        EXPECT_EQ(cells.grid.height(), 5) << size;
        // Placing people has to accept the same sizes, not just the reading of cells.
        EXPECT_GT(kestrune::populateTown(*work, "town", 2, "", {}), 0) << size;
    }
}

TEST(PopulateTown, NobodyForCountZeroAndAnErrorForAMissingMap) {
    GenFiles files = genModule();
    auto work = workOver(files);
    // Zero is settled without touching anything: no log line, and no path counted as changed. A
    // map rewritten with the same contents would show up in changedPaths.
    EXPECT_EQ(kestrune::populateTown(*work, "world", 0, "", {}), 0);
    EXPECT_TRUE(work->log().empty());
    EXPECT_TRUE(work->changedPaths().empty());
    try {
        // The count must be above zero for this case, as it is the request to place people that
        // needs the map.
        kestrune::populateTown(*work, "nowhere", 3, "", {});
        FAIL();
    } catch (const kestrune::GenArgumentError& error) {
        EXPECT_STREQ(error.what(), "no map nowhere");
    }
    // "npcs" is an object where a list belongs, which is a wrong type and not a missing map. The
    // earlier work holds its own copy of the files, so a new one is made.
    files["maps/broken.json"] = Json::parse(R"({"id":"broken","npcs":{"a":1}})");
    auto broken = workOver(files);
    EXPECT_THROW(kestrune::openTownCells(*broken, "broken"), kestrune::GenTypeError);
}

TEST(PopulateTown, CoordinatesAreReadAsTheLoaderReadsAPositionAndHeldFarBeyondAnyMap) {
    using kestrune::coordinateOf;
    // -2147483647 comes back unchanged below, so the limit is at least 2147483647.
    constexpr int64_t kFar = kestrune::kFarthestCell;
    // What the loader reads as a position's integer is a coordinate, held to
    // kFar either way; what it refuses ("expected an integer") is none.
    const std::vector<std::pair<const char*, std::optional<int64_t>>> numbers = {
        {"3", 3},
        {"3.0", 3},
        {"-2", -2},
        {"-2147483647", -2147483647},
        {"2147483649", kFar},
        {"1e18", kFar},
        {"9223372036854775807", kFar},
        {"-9223372036854775808", -kFar},
        {"2.5", {}},
        {"-2.5", {}},
        {"1e300", {}},
        {"-1e300", {}},
        {"9.3e18", {}},
        {"18446744073709551615", {}},
        {"\"3\"", {}},
        {"true", {}},
    };
    // Runs each text through coordinateOf and through the loader, so the table cannot drift from
    // what the loader accepts.
    for (const auto& [text, whole] : numbers) {
        EXPECT_EQ(coordinateOf(Json::parse(text)), whole) << text;
        // y is a plain 0, so an error in the report can only come from x.
        const Json object{{"x", Json::parse(text)}, {"y", 0}};
        kestrune::ValidationReport report;
        const int64_t loaded = kestrune::readPosition(kestrune::JsonNode(&object, "m.json", "", &report)).x;
        const bool refused = std::find(report.errors.begin(), report.errors.end(), "m.json: x: expected an integer") !=
                             report.errors.end();
        // The loader must refuse exactly the values for which coordinateOf gives nothing. 9.3e18
        // is one: it has no fraction but lies above the largest int64_t, about 9.22e18.
        EXPECT_EQ(refused, !whole) << text;
        if (whole) {
            // The loader does not hold values to kFar, so its result is clamped before it is
            // compared.
            EXPECT_EQ(std::clamp(loaded, -kFar, kFar), *whole) << text;
        }
    }

    // A person at a real with a fraction (cut to cell 2 before) or beyond
    // the int64 range (held far out before) stands on no cell.
    GenFiles files = genModule();
    files["module.json"]["maps"].push_back("town");
    files["maps/town.json"] = Json::parse(R"({"id":"town","legend":{".":"grass"},"rows":["....","....","...."],
        "npcs":[{"id":"far","x":2147483649,"y":1},{"id":"beyond","x":1e300,"y":1},{"id":"half","x":2.5,"y":1},
                {"id":"whole","x":2.0,"y":2},{"id":"text","x":"2","y":1}]})");
    const auto cells = kestrune::openTownCells(*workOver(files), "town");
    // "far" is held to kFar and "whole" is read as 2. "beyond", "half" and "text" have no readable
    // x and take no cell, yet they do not stop the reading.
    EXPECT_EQ(cells.used, (std::vector<Position>{{kFar, 1}, {2, 2}}));

    files["maps/town.json"]["exit"] = Json::parse(R"({"map":"world","x":2147483649,"y":0})");
    auto work = workOver(files);
    // An exit far outside the world is still a whole number, so it is held to the limit and
    // accepted.
    EXPECT_NO_THROW(kestrune::populateTown(*work, "town", 1, "", {}));
    // A cell the people cannot do without is refused, naming the map.
    const auto refusal = [&files] {
        // A new work for each call, over the files as they are at that moment; the lambda sees the
        // edits because it captures files by reference.
        auto refused = workOver(files);
        try {
            kestrune::populateTown(*refused, "town", 1, "", {});
        } catch (const kestrune::GenTypeError& error) {
            return std::string(error.what());
        }
        // A text no error has, so a missing refusal shows up plainly in the comparison.
        return std::string("no refusal");
    };
    // One value for each way to fail: beyond the int64_t range, with a fraction, and text instead
    // of a number.
    for (const char* x : {"1e300", "0.5", "\"1\""}) {
        files["maps/town.json"]["exit"] = Json::parse(std::string(R"({"map":"world","y":0,"x":)") + x + "}");
        EXPECT_EQ(refusal(), "\"exit\" in maps/town.json: \"x\" is not a whole number") << x;
    }
    // The loop leaves a bad exit behind, which would be refused first. With the exit gone the
    // start is what gets read, and the message names it.
    files["maps/town.json"].erase("exit");
    files["maps/town.json"]["start"] = Json::parse(R"({"x":1,"y":2.5})");
    EXPECT_EQ(refusal(), "\"start\" in maps/town.json: \"y\" is not a whole number");
}

TEST(PopulateTown, AddsToAGeneratedTownAndTheModuleStillLoads) {
    GenFiles files = genModule("western");
    auto first = std::make_shared<const GenFiles>(files);
    GenWork make(first, "", Json::object(), 3, "town");
    TownParams p;
    p.name = "Dry Gulch";
    p.size = "town";
    p.services = {"inn", "tavern"};
    p.folk = 2;
    const std::string id = kestrune::generateTown(make, p);
    // Lays the first result over the module to get the files as they stand after the town was
    // made. The second work needs this full set, since the generated map is not in the module it
    // began with.
    const auto built = kestrune::testing::applied(files, make.finish("Generate town Dry Gulch"));
    GenFiles next(built.begin(), built.end());
    auto work = workOver(next, 5);
    const int64_t placed = kestrune::populateTown(*work, id, 5, "The Wide Vale", {});
    // All five must fit, beside the keepers, townsfolk and guards who are already there.
    EXPECT_EQ(placed, 5);
    const auto result = work->finish("Generate 5 townsfolk");
    EXPECT_TRUE(kestrune::testing::loadErrors(kestrune::testing::applied(next, result)).empty());
}

TEST(PopulateTown, CountsBeyondTheirRangeActAsItsEnds) {
    // 0..30 townsfolk, on a town with room for more.
    GenFiles files = genModule();
    files["module.json"]["maps"].push_back("town");
    // 40 by 40 cells of grass with no size, start or exit given: 1600 cells, so space does not
    // limit the count and only the upper end of 30 does.
    files["maps/town.json"] = Json{{"id", "town"}, {"legend", {{".", "grass"}}},
                                   {"rows", std::vector<std::string>(40, std::string(40, '.'))}};
    // Each call starts from a new work with the same seed, so the results can differ only through
    // the count.
    const auto made = [&files](int64_t count) {
        auto work = workOver(files, 3);
        kestrune::populateTown(*work, "town", count, "", {});
        return kestrune::testing::madeTexts(work->finish("Generate townsfolk"));
    };
    // Pairs a count with the end of the range it must act as. 31 and -1 are the first values
    // outside; the others are the extremes of the integer types.
    const std::vector<std::pair<int64_t, int64_t>> rows = {{std::numeric_limits<int64_t>::max(), 30},
                                                           {std::numeric_limits<int>::max(), 30},
                                                           {31, 30},
                                                           {std::numeric_limits<int64_t>::min(), 0},
                                                           {-1, 0}};
    for (const auto& [asked, same] : rows) EXPECT_EQ(made(asked), made(same)) << asked;
}
