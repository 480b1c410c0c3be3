/*
 * Exercises how the plot builder puts people into town maps and gives them things to say. The
 * topic and job tests work on a bare Npc, while the placement tests build a bench from a module
 * and reach the builder through PlotBuilderTestAccess. There, person creates someone on a free
 * cell, existing finds someone by id, and both hand out Npc objects whose contents flush writes
 * into the map files. Placement draws on the bench's random generator, so the seed passed to
 * plotBench influences the chosen cell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "tests/kestrune_engine/gen/plot_builder_test_access.hpp"
#include "tests/kestrune_engine/gen/plot_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

namespace kestrune {
namespace {

using A = PlotBuilderTestAccess;
using Npc = PlotBuilderTestAccess::Npc;
using testing::genModule;
using testing::plotBench;

using Words = std::vector<std::string>;

// The keys come back in the object's own order, and the tests below compare that order too, so
// they rely on Json keeping insertion order.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Counts steps along the grid without diagonals: from (0,1) to (3,1) is 3, the smallest gap the
// placement tests accept.
int64_t manhattan(Position a, Position b) { return std::llabs(a.x - b.x) + std::llabs(a.y - b.y); }

// A town map of grass with the given rows; "#" is a wall.
Json townMap(const std::string& id, const std::vector<std::string>& rows, Position start = {0, 1}) {
    Json map = Json::object();
    map["id"] = id;
    map["name"] = "Town";
    map["kind"] = "town";
    map["width"] = rows.front().size();
    map["height"] = rows.size();
    map["legend"] = Json{{".", "grass"}, {"#", "wall"}};
    map["rows"] = rows;
    map["start"] = Json{{"x", start.x}, {"y", start.y}};
    map["npcs"] = Json::array();
    return map;
}

TEST(PlotPeopleTopics, KeepOnlyWordsThatClashWithNothing) {
    Npc npc(Json::object());
    // Words are lowercased and those with the same key collapse, so three spellings leave one
    // "dragon". The return value is the list of words actually kept.
    EXPECT_EQ(npc.topic({"Dragon", "dragon", "dragons"}, "Fire."), Words{"dragon"});
    EXPECT_EQ(npc.topic({"Heal", "he", "bye", "Lookout", "jobs", "name"}, "No."), Words{});
    // A call whose words are all refused adds no topic, so the count stays at 1.
    EXPECT_EQ(npc.topics.size(), 1u);

    // A conditional topic leaves its word open for a later unconditional one. Once "amulet" is
    // held without a condition, further uses are refused, even conditional ones or the plural.
    // That makes three topics: dragon, and amulet twice.
    EXPECT_EQ(npc.topic({"amulet"}, "Found it!", "has_item(\"amulet\")"), Words{"amulet"});
    EXPECT_EQ(npc.topic({"amulet"}, "Find it."), Words{"amulet"});
    EXPECT_EQ(npc.topic({"amulet"}, "Again.", "x"), Words{});
    EXPECT_EQ(npc.topic({"amulets"}, "Again."), Words{});
    ASSERT_EQ(npc.topics.size(), 3u);

    // Optional parts appear as keys only when they are supplied, which is why the first topic has
    // just words and text.
    const Json ask = Json::parse(R"({"yes":{"text":"Good."},"no":{"text":"Pity."}})");
    npc.topic({"quest"}, "Will you?", "q", Json::array({Json{{"xp", 5}}}), ask);
    EXPECT_EQ(keysOf(npc.topics.back()), (Words{"words", "text", "if", "actions", "ask"}));
    EXPECT_EQ(keysOf(npc.topics.front()), (Words{"words", "text"}));
}

TEST(PlotPeopleTopics, AnAuthorsUnconditionalWordsStayTaken) {
    struct Case {
        const char* topic;
        bool refused;
    };
    // An authored topic reserves its words only if it can always answer. A real "if" or a true
    // "once" leaves them free, while a null "if" or a false "once" counts as absent.
    const Case cases[] = {
        {R"({"words":["Sword"],"text":"Mine."})", true},
        {R"({"words":["Sword"],"text":"Mine.","if":"x"})", false},
        {R"({"words":["Sword"],"text":"Mine.","if":null})", true},
        {R"({"words":["Sword"],"text":"Mine.","once":true})", false},
        {R"({"words":["Sword"],"text":"Mine.","once":false})", true},
        // The game trims a word before it cuts it to its key.
        {R"({"words":[" Sword "],"text":"Mine."})", true},
    };
    for (const Case& c : cases) {
        Json entry = Json::parse(R"({"id":"smith","topics":["stray"]})");
        entry["topics"].push_back(Json::parse(c.topic));
        Npc npc = Npc::authored(entry);
        EXPECT_TRUE(npc.isAuthored);
        EXPECT_EQ(npc.topics.size(), 1u) << "only objects are kept";
        // "swordsman" is refused because it clashes with the authored "Sword" despite the
        // different ending and case.
        EXPECT_EQ(npc.topic({"swordsman"}, "A fine one.").empty(), c.refused) << c.topic;
    }
}

TEST(PlotPeopleTopics, AJobHintIsAskedForOnlyWhenUsed) {
    struct Case {
        Json entry;
        bool authored;
        const char* job;
        int hints;
    };
    // The hint is joined to an authored job only when that job is text with something in it: "
    // Smith.  " is trimmed, then the hint follows after a space. Blank text, a number, or an entry
    // not marked as authored gets the default line, and the callback must not run.
    const Case cases[] = {
        {Json::parse(R"({"id":"a","job":"  Smith.  "})"), true, "Smith. Ask me about the QUEST.", 1},
        {Json::parse(R"({"id":"a","job":"   "})"), true, "I keep the town.", 0},
        {Json::parse(R"({"id":"a","job":7})"), true, "I keep the town.", 0},
        {Json::parse(R"({"id":"a","job":"Smith."})"), false, "I keep the town.", 0},
    };
    for (const Case& c : cases) {
        Npc npc = c.authored ? Npc::authored(c.entry) : Npc(c.entry);
        int calls = 0;
        npc.job("I keep the town.", [&calls] {
            ++calls;
            return std::string("Ask me about the QUEST.");
        });
        EXPECT_EQ(npc.json["job"], c.job);
        EXPECT_EQ(calls, c.hints);
    }
}

TEST(PlotPeople, GivenNamesPassOverTitles) {
    const std::pair<const char*, const char*> cases[] = {
        {"Granny Ada", "Ada"}, {"Old Tom", "Tom"}, {"the Oracle", "Oracle"}, {"Dr. Lee Ann", "Lee"}, {"Ed", "Ed"}};
    for (const auto& [full, given] : cases) {
        const Npc npc(Json{{"id", "x"}, {"name", full}});
        EXPECT_EQ(A::given(npc), given) << full;
    }
}

TEST(PlotPeople, NewPeopleKeepTheirDistanceUntilTheTownIsFull) {
    WorldParams world;
    world.width = 40;
    world.height = 40;
    world.towns = 2;
    world.dungeons = 1;
    auto bench = testing::worldPlotBench(testing::templateFiles("fantasy"), world);
    const std::string town = bench.sites.front().target;
    const Json map = bench.file("maps/" + town + ".json");

    // Everything already standing in the town is gathered first, including the start cell, because
    // new people must keep clear of it as well as of each other.
    std::vector<Position> fixed;
    for (const char* key : {"npcs", "objects", "entrances"}) {
        for (const Json& thing : map.value(key, Json::array())) fixed.push_back({thing["x"], thing["y"]});
    }
    fixed.push_back({map["start"]["x"], map["start"]["y"]});

    std::vector<Position> placed;
    try {
        // The limit of 1000 only keeps the loop finite; the expected way out is the exception.
        // Alternating the flag checks the spacing under both ways of choosing a cell.
        for (int i = 0; i < 1000; ++i) {
            const Npc& npc = A::person(bench.b(), town, "helper", i % 2 == 0);
            placed.push_back({npc.json["x"], npc.json["y"]});
        }
        FAIL() << "the town never filled up";
    } catch (const GenStateError& e) {
        EXPECT_EQ(std::string(e.what()), "no room for people in " + town);
    }
    // Without a minimum number of people, the distance checks below could pass by having almost
    // nothing to compare.
    ASSERT_GT(placed.size(), 3u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (const Position other : fixed) EXPECT_GE(manhattan(placed[i], other), 3);
        for (std::size_t j = 0; j < i; ++j) EXPECT_GE(manhattan(placed[i], placed[j]), 3);
    }
}

TEST(PlotPeople, NearTakesFromTheNearestQuarterOfAtMostTwelve) {
    GenFiles module = genModule();
    // One row of open cells, (3,1) to (5,1) far enough from the start.
    module["maps/lane.json"] = townMap("lane", {".......", ".......", "......."});
    module["maps/field.json"] = townMap("field", std::vector<std::string>(21, std::string(21, '.')), {10, 10});
    auto bench = plotBench(module);
    Rng& rng = A::rng(bench.b());

    // Three cells qualify, and a quarter of them comes down to one candidate. With nothing to
    // choose between, the generator must not be advanced, or later draws would shift.
    const uint32_t before = rng.state();
    EXPECT_EQ(A::spot(bench.b(), "lane", true), (Position{3, 1}));
    EXPECT_EQ(rng.state(), before);

    // Exactly twelve cells lie at distance 3 from the start.
    std::set<std::pair<int64_t, int64_t>> seen;
    // A quarter of this field's free cells is far more than twelve, so the cap decides. The ring
    // at distance 3 has 4 * 3 = 12 cells, hence every pick must lie exactly there.
    for (int64_t seed = 1; seed <= 12; ++seed) {
        auto field = plotBench(module, seed);
        const Position cell = A::spot(field.b(), "field", true);
        EXPECT_EQ(manhattan(cell, {10, 10}), 3);
        seen.insert({cell.x, cell.y});
    }
    // More than one distinct cell across the seeds shows that the pick is drawn, not simply the
    // first candidate.
    EXPECT_GT(seen.size(), 1u);
}

TEST(PlotPeople, EntriesAreWrittenOnceInTheirPlaceWhenFlushed) {
    GenFiles module = genModule();
    module["maps/lane.json"] = townMap("lane", {".......", ".......", "......."});
    module["maps/lane.json"]["npcs"] = Json::parse(R"([{"id":"elder","name":"Elder Mo","topics":[],"x":6,"y":1},
        {"id":"kid","name":"Kid","x":6,"y":2}])");
    module["maps/keep.json"] = townMap("keep", std::vector<std::string>(9, std::string(9, '.')), {4, 4});
    auto bench = plotBench(module);

    // The condition passed last ends up as the "if" key; the ruler below is created without one
    // and has no such key. The id joins the map and the role, as in "keep_sage".
    const Npc& fresh = A::person(bench.b(), "keep", "sage", false, "plot_open");
    EXPECT_EQ(keysOf(fresh.json),
              (Words{"id", "name", "pronoun", "sprite", "x", "y", "movement", "look", "unknown", "if"}));
    EXPECT_EQ(fresh.json["id"], "keep_sage");
    EXPECT_EQ(fresh.json["movement"], "fixed");
    EXPECT_EQ(fresh.json["unknown"], "I cannot help you with that.");
    EXPECT_FALSE(A::person(bench.b(), "keep", "ruler").json.contains("if"));

    const auto first = A::existing(bench.b(), "elder");
    const auto again = A::existing(bench.b(), "elder");
    // Both lookups must give the same Npc object, so that topics added through either one end up
    // in a single entry.
    EXPECT_EQ(first.npc, again.npc);
    EXPECT_EQ(first.map, "lane");
    // A person created by the builder can be looked up by id before the flush.
    EXPECT_EQ(A::existing(bench.b(), "keep_sage").map, "keep");
    first.npc->topic({"lore"}, "Old tales.");
    EXPECT_EQ(A::mapsUsed(bench.b()), (Words{"keep", "lane"}));

    try {
        A::existing(bench.b(), "ghost");
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "no NPC \"ghost\"");
    }

    // The map files are checked after this call because it is what writes the people and their
    // topics into them.
    A::flush(bench.b());
    const Json& lane = bench.file("maps/lane.json");
    ASSERT_EQ(lane["npcs"].size(), 2u);
    // The elder's entry is replaced where it stood: still two people, "topics" still between
    // "name" and "x", and the kid still second.
    EXPECT_EQ(keysOf(lane["npcs"][0]), (Words{"id", "name", "topics", "x", "y"}));
    EXPECT_EQ(lane["npcs"][0]["topics"][0]["words"], Json::array({"lore"}));
    EXPECT_EQ(lane["npcs"][1]["id"], "kid");
    const Json& keep = bench.file("maps/keep.json");
    ASSERT_EQ(keep["npcs"].size(), 2u);
    EXPECT_EQ(keysOf(keep["npcs"][0]).back(), "topics");

    // People the builder created are recorded as work items, in order of creation. The elder
    // gained a topic but came from the module, so no item is expected for that entry.
    std::vector<std::string> generated;
    for (const auto& item : bench.work->items()) {
        if (item.list) generated.push_back(item.path + " " + *item.id);
    }
    EXPECT_EQ(generated, (Words{"maps/keep.json keep_sage", "maps/keep.json keep_ruler"}));
}

TEST(PlotPeople, ATownMapThatCannotBeReadEndsTheRun) {
    GenFiles module = genModule();
    // The map is an array where an object is needed. That and a map that does not exist both raise
    // GenArgumentError, unlike a full town, which raises GenStateError.
    module["maps/ruin.json"] = Json::array();
    auto bench = plotBench(module);
    EXPECT_THROW(A::person(bench.b(), "ruin", "ruler"), GenArgumentError);
    EXPECT_THROW(A::person(bench.b(), "nowhere", "ruler"), GenArgumentError);
}

} // namespace
} // namespace kestrune
