/*
 * Checks the plot builder one operation at a time, then as a whole. The early tests copy the
 * builder's random generator, predict the next draw on the copy and compare it with what the
 * builder did, so they fail when an operation draws more or less often than expected. The middle
 * ones look at what the builder took from the module it was made with. The last one puts the
 * operations together by hand into a small story, flushes it, finishes the run and asks whether
 * the module still loads and repeats for the same seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "tests/kestrune_engine/gen/plot_builder_test_access.hpp"
#include "tests/kestrune_engine/gen/plot_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

namespace kestrune {
namespace {

using A = PlotBuilderTestAccess;
using testing::genModule;
using testing::plotBench;

TEST(PlotBuilderTexts, OneTextSlotsDrawNothingAndTwoTextSlotsDrawOnce) {
    auto bench = plotBench();
    Rng& rng = A::rng(bench.b());
    // A copy, while rng refers to the builder's live generator; equal states afterwards prove that
    // nothing was drawn.
    const Rng before = rng;
    EXPECT_EQ(A::line(bench.b(), "npc.unknown"), "I cannot help you with that.");
    EXPECT_EQ(rng.state(), before.state());

    // The copy makes the one draw expected of the builder. Its bound of 2 fits only while
    // ruler.look holds two texts. Sentence is off below so that the line can be compared with the
    // pack's text as it stands.
    Rng expected = rng;
    const std::vector<std::string>& looks = A::pack(bench.b()).slot("ruler.look");
    const std::string& drawn = looks[static_cast<std::size_t>(expected.nextInt(2))];
    EXPECT_EQ(A::line(bench.b(), "ruler.look", {}, false), drawn);
    EXPECT_EQ(rng.state(), expected.state());
}

TEST(PlotBuilderTexts, FillsPlaceholdersAsSentencesOrNot) {
    auto bench = plotBench();
    // The relic's value has its capital in both calls; only the sentence flag decides whether the
    // line opens with "The" or "the".
    const TextValues values = {{"relic", "The Sunstone"}, {"hub", "Brightwater"}};
    EXPECT_EQ(A::line(bench.b(), "victory.recover", values),
              "The Sunstone is home in the hall of Brightwater, and its light is back over the land.");
    EXPECT_EQ(A::line(bench.b(), "victory.recover", values, false),
              "the Sunstone is home in the hall of Brightwater, and its light is back over the land.");
    // Placeholders without a value stay as they are.
    EXPECT_EQ(A::line(bench.b(), "find.item", {}), "You find the {item}.");
}

TEST(PlotBuilderTexts, AMissingSlotIsAStateError) {
    auto bench = plotBench();
    try {
        A::line(bench.b(), "no.such.slot");
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "plot pack has no \"no.such.slot\"");
    }
}

TEST(PlotBuilderTexts, ThingsComeOnceEachUntilAllWereHandedOut) {
    auto bench = plotBench();
    const std::vector<PlotThing> list = {{"bone flute", "flute"}, {"music box", "music"}};
    // A set, because which of the two things comes first depends on the seed.
    std::set<std::string> first;
    first.insert(A::thing(bench.b(), list).name);
    first.insert(A::thing(bench.b(), list).name);
    EXPECT_EQ(first, (std::set<std::string>{"bone flute", "music box"}));

    // Copied only now, after the first two calls have moved the generator. With both things used
    // up, the third call picks from the whole list again with one draw.
    Rng expected = A::rng(bench.b());
    const std::string again = list[static_cast<std::size_t>(expected.nextInt(2))].name;
    EXPECT_EQ(A::thing(bench.b(), list).name, again);
}

TEST(PlotBuilder, ReadsTheWorldMapAndTheModulesIds) {
    GenFiles module = genModule();
    module["maps/world.json"]["wrap"] = true;
    // A fractional width is cut to whole cells, 6.7 to 6; the height of 4 is the one genModule's
    // map already has.
    module["maps/world.json"]["width"] = 6.7;
    module["variables.json"] = Json::parse(R"({"variables":[{"id":"met_king","type":"bool"}]})");
    auto bench = plotBench(module);
    EXPECT_EQ(A::wrapW(bench.b()), 6);
    EXPECT_EQ(A::wrapH(bench.b()), 4);
    EXPECT_EQ(A::region(bench.b()), "The Wide Vale");
    EXPECT_TRUE(A::hasItemId(bench.b(), "sword"));
    EXPECT_TRUE(A::hasMonsterId(bench.b(), "troll"));
    EXPECT_TRUE(A::hasVariableId(bench.b(), "met_king"));

    // plotBench took the module by value, so these edits leave the first bench alone. Without
    // wrapping the width reads as 0, and a world without a name gets a fixed phrase.
    module["maps/world.json"].erase("name");
    module["maps/world.json"]["wrap"] = false;
    auto plain = plotBench(module);
    EXPECT_EQ(A::wrapW(plain.b()), 0);
    EXPECT_EQ(A::region(plain.b()), "the land");
}

TEST(PlotBuilder, AMissingOrBrokenWorldMapEndsTheRun) {
    // Null stands for a file that is absent, the array for one that is there but is not an object.
    for (const Json& world : {Json(), Json::array()}) {
        GenFiles module = genModule();
        if (world.is_null()) {
            module.erase("maps/world.json");
        } else {
            module["maps/world.json"] = world;
        }
        // Not a state error: another seed would not help.
        EXPECT_THROW(plotBench(module), GenArgumentError);
    }
}

TEST(PlotBuilder, OnlyTheAuthorsOwnContentGivesAnItem) {
    GenFiles module = genModule();
    // The give sits inside a topic's actions on an NPC, so it is found only if the search goes
    // down through nested values.
    module["maps/world.json"]["npcs"] = Json::parse(R"([{"id":"smith","name":"Smith","x":1,"y":1,
        "topics":[{"words":["help"],"text":"Here.","actions":[{"message":"Take it."},{"give":"amulet"}]}]}])");
    // Same shape as a real give, but in the generator's own records, which do not count as the
    // author's content.
    module["generator.json"] = Json::parse(R"({"runs":[{"note":{"give":"ring"}}]})");
    auto bench = plotBench(module);
    // Written through the run after the module was handed over, so it is the run's output and not
    // the author's.
    bench.work->putEntity("maps/town.json", "npcs", Json::parse(R"({"id":"gen","actions":[{"give":"gem"}]})"));

    EXPECT_TRUE(A::authorGives(bench.b(), "amulet"));
    EXPECT_TRUE(A::authorGives(bench.b(), "amulet", "maps/world.json"));
    EXPECT_FALSE(A::authorGives(bench.b(), "amulet", "dungeons/crypt.json"));
    EXPECT_FALSE(A::authorGives(bench.b(), "ring"));
    EXPECT_FALSE(A::authorGives(bench.b(), "gem"));
    EXPECT_FALSE(A::authorGives(bench.b(), "sword"));
}

// Texts of every file a run changed, as saved.
std::vector<std::string> savedTexts(const GenResult& result) {
    std::vector<std::string> texts;
    // A changed path without a value is kept as a dash, so it still counts when two runs are
    // compared.
    for (const auto& [path, value] : result.files) texts.push_back(path + "\n" + (value ? canonicalText(*value) : "-"));
    return texts;
}

// If files is given, it receives the module the run started from, copied before the bench is
// destroyed, so that the caller can apply the result to it.
GenResult storyRun(int64_t seed, GenFiles* files = nullptr) {
    WorldParams world;
    world.width = 40;
    world.height = 40;
    world.towns = 2;
    world.dungeons = 2;
    auto bench = testing::worldPlotBench(testing::templateFiles("fantasy"), world, seed);
    PlotBuilder& b = bench.b();
    // The two towns come first in the list, so the dungeons start at index 2.
    const WorldSite& town = bench.sites[0];
    const WorldSite& crypt = bench.sites[2];
    const WorldSite& cave = bench.sites[3];

    const std::string crown = A::newItem(b, "Hollow Crown", "A crown of black iron.");
    const std::string flute = A::newItem(b, "Bone flute", "Lost.", "flute_ann");
    const std::string freed = A::newVar(b, "freed", "bool", "The captive was freed.");
    A::villainMonster(b, "hollow_crown", "Hollow Crown", "monster_skeleton", crypt.tier);
    A::bossRoom(b, crypt.target)["monsters"].push_back(Json{{"monster", "hollow_crown"}, {"x", 5}, {"y", 2}});
    A::plinth(b, crypt.target, Json::array({Json{{"message", "It falls."}}, Json{{"give", crown}}}));
    A::find(b, cave.target, Json::array({Json{{"give", flute}}, Json{{"set", freed}, {"value", true}}}));

    auto& ruler = A::person(b, town.target, "ruler", true);
    const std::string cond = "has_item(\"" + crown + "\")";
    ruler.topic({"crown", "quest"}, "You did it!", cond, Json::array({Json{{"take", crown}}, Json{{"xp", 100}}}));
    ruler.topic({"crown", "quest"}, "Bring me the crown.");
    ruler.job("I rule here.", [] { return std::string("unused"); });
    A::person(b, town.target, "freed", true, freed).topic({"home"}, "Home at last.");
    // Has to come after the last person and topic and before finish, which turns the run's files
    // into the result.
    A::flush(b);
    if (files) *files = *bench.files;
    return bench.work->finish("Generate adventure", "maps/world.json");
}

TEST(PlotBuilder, ARunOfItsOperationsLoadsAndRepeatsExactly) {
    GenFiles files;
    const GenResult result = storyRun(11, &files);
    EXPECT_EQ(testing::loadErrors(testing::applied(files, result)), std::vector<std::string>{});
    EXPECT_EQ(savedTexts(storyRun(11)), savedTexts(result));
    EXPECT_NE(savedTexts(storyRun(12)), savedTexts(result));
}

} // namespace
} // namespace kestrune
