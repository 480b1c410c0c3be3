/*
 * Runs the whole plot generator on small fantasy worlds and checks the side quests and story texts
 * it writes. A test copies the world's files, adds the author's people or story to the copy, runs
 * the plot and then compares the returned steps with the JSON files of the run. A side quest shows
 * up twice, as three steps in a row (ask, loot, reward) and as the topics of its giver, and both
 * have to agree on variable, item and reward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/plot_packs.hpp"
#include "tests/kestrune_engine/gen/plot_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

namespace kestrune {
namespace {

using testing::plotRun;
using testing::PlotWorld;
using testing::templateFiles;
using Words = std::vector<std::string>;

// The map size stays at 40 by 40, so the tests vary nothing but the number of towns and dungeons.
WorldParams worldOf(int64_t towns, int64_t dungeons) {
    WorldParams world;
    world.width = 40;
    world.height = 40;
    world.towns = towns;
    world.dungeons = dungeons;
    return world;
}

// `sides` asks for a number of side quests, while `givers` lists ids of people the author has
// already placed. More givers than sides raise the number of quests.
PlotParams plotParams(int64_t sides, std::vector<std::string> givers = {}) {
    PlotParams p;
    p.sides = sides;
    p.intent.sideGivers = std::move(givers);
    return p;
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The pointer leads into the given map, so it is good only as long as that JSON lives unchanged.
// No match gives nullptr.
const Json* npcIn(const Json& map, const std::string& id) {
    for (const Json& npc : map["npcs"]) {
        if (npc.value("id", "") == id) return &npc;
    }
    return nullptr;
}

struct SideQuest {
    BotStep ask;
    BotStep loot;
    BotStep reward;
};

std::vector<SideQuest> sideQuestsOf(const Plot& plot) {
    std::vector<SideQuest> out;
    // The note marks the ask step, and the loot and reward steps are taken to follow it directly.
    // The bound i + 2 keeps the group of three inside the list and also copes with a plot of fewer
    // than three steps.
    for (std::size_t i = 0; i + 2 < plot.steps.size(); ++i) {
        if (plot.steps[i].note == "side quest") out.push_back({plot.steps[i], plot.steps[i + 1], plot.steps[i + 2]});
    }
    return out;
}

// The author's person who will give a side quest, on the town's map.
void addGiver(GenFiles& files, const WorldSite& town, const std::string& id) {
    files["maps/" + town.target + ".json"]["npcs"].push_back(
        Json{{"id", id}, {"name", "Goodwife " + id}, {"x", 1}, {"y", 1}, {"topics", Json::array()}});
}

// Quests follow the order of the giver list and not that of the towns: ada, bea and cat live in
// towns 2, 0 and 2, and the quests come in that order. Although two sides are asked for, the three
// givers get three quests.
TEST(PlotSideQuests, AuthorsGiversComeFirstInTheirOwnTowns) {
    const PlotWorld world = testing::plotWorld(worldOf(3, 3), templateFiles("fantasy"));
    const auto towns = world.towns();
    GenFiles files = world.files;
    addGiver(files, towns[2], "ada");
    addGiver(files, towns[0], "bea");
    addGiver(files, towns[2], "cat");
    auto run = plotRun(files, world.sites, plotParams(2, {"ada", "bea", "cat"}));
    const auto quests = sideQuestsOf(run.plot);
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_EQ(quests[0].ask.place, towns[2].target);
    EXPECT_EQ(quests[1].ask.place, towns[0].target);
    EXPECT_EQ(quests[2].ask.place, towns[2].target);
    EXPECT_EQ(quests[1].ask.npc, "bea");

    // More side quests than givers: the others live in the next towns.
    GenFiles one = world.files;
    // Quest i goes to town (i + 1) mod 3 once the givers are used up. Ada takes quest 0, so quest
    // 1 lands in town 2 and quest 2 in town 3 mod 3 = 0.
    addGiver(one, towns[0], "ada");
    auto more = plotRun(one, world.sites, plotParams(3, {"ada"}));
    const auto three = sideQuestsOf(more.plot);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].ask.place, towns[0].target);
    EXPECT_EQ(three[1].ask.place, towns[2].target);
    EXPECT_EQ(three[2].ask.place, towns[0].target);

    // A giver who is not in a town of the world.
    GenFiles lost = world.files;
    // The hermit does exist, but on the world map itself, and a giver must stand on the map of a
    // town.
    lost["maps/world.json"]["npcs"] = Json::array({Json{{"id", "hermit"}, {"name", "Hermit"}, {"x", 1}, {"y", 1}}});
    try {
        plotRun(lost, world.sites, plotParams(1, {"hermit"}));
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "hermit is not in a town on the world map");
    }
}

TEST(PlotSideQuests, FetchAndBountyQuestsAlternateWithTheirRewards) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 3), templateFiles("fantasy"));
    auto run = plotRun(world.files, world.sites, plotParams(3));
    const auto quests = sideQuestsOf(run.plot);
    ASSERT_EQ(quests.size(), 3u);
    const PlotPack& pack = plotPackFor("fantasy");
    // Loot notes read "the " plus the item's name, which is enough to tell from which of the
    // pack's two lists an item was taken.
    const auto named = [](const std::vector<PlotThing>& list, const std::string& note) {
        return std::any_of(list.begin(), list.end(), [&note](const PlotThing& t) { return note == "the " + t.name; });
    };
    // Even positions are fetch quests and odd ones bounties. The two fetch quests must not ask for
    // the same item.
    EXPECT_TRUE(named(pack.fetchItems, quests[0].loot.note)) << quests[0].loot.note;
    EXPECT_TRUE(named(pack.bountyItems, quests[1].loot.note)) << quests[1].loot.note;
    EXPECT_TRUE(named(pack.fetchItems, quests[2].loot.note)) << quests[2].loot.note;
    EXPECT_NE(quests[0].loot.note, quests[2].loot.note);

    std::vector<WorldSite> others = world.dungeons();
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const SideQuest& q = quests[i];
        // No giver is set here, so the towns alternate from the second one on: 1, 0, 1.
        const std::string town = world.towns()[(i + 1) % 2].target;
        EXPECT_EQ(q.ask.place, town);
        const Json& giver = *npcIn(run.file("maps/" + town + ".json"), *q.ask.npc);
        // One variable per giver carries the state of the quest: 1 once it is accepted, 2 once it
        // is rewarded. The ask and reward steps expect exactly these values.
        const std::string variable = "plot_side_" + *q.ask.npc;
        EXPECT_EQ(q.ask.expect, variable + " == 1");
        EXPECT_EQ(q.reward.expect, variable + " == 2");
        // The item the giver takes must be the one the loot step checks for, or the quest could
        // not be finished.
        EXPECT_EQ(q.loot.expect, "has_item(\"" + giver["topics"][0]["actions"][0]["take"].get<std::string>() + "\")");

        const Json& topics = giver["topics"];
        ASSERT_EQ(topics.size(), 4u);
        // The part before "&&" is left open. The bound "< 2" also holds at 0, so the state
        // variable does not demand that the quest was accepted first, and it shuts the topic once
        // the reward is paid.
        EXPECT_EQ(topics[0]["if"].get<std::string>().substr(topics[0]["if"].get<std::string>().find("&&")),
                  "&& " + variable + " < 2");
        EXPECT_EQ(topics[1]["if"], variable + " == 2");
        EXPECT_EQ(topics[2]["if"], variable + " == 1");
        // The last topic is the offer and carries no condition of its own. Saying yes does nothing
        // more than set the variable to 1.
        EXPECT_EQ(keysOf(topics[3]), (Words{"words", "text", "ask"}));
        EXPECT_EQ(keysOf(topics[3]["ask"]), (Words{"yes", "no"}));
        EXPECT_EQ(keysOf(topics[3]["ask"]["yes"]), (Words{"text", "actions"}));
        EXPECT_EQ(topics[3]["ask"]["yes"]["actions"], Json::parse(R"([{"set":")" + variable + R"(","value":1}])"));
        EXPECT_EQ(topics[3]["words"][0], q.ask.words[0]);
        EXPECT_EQ(topics[3]["words"][1], "worry");

        const Json& reward = topics[0]["actions"];
        // Looks up the tier of the dungeon that holds the loot, since the reward grows with it; a
        // place that is not a dungeon gives 0.
        const auto tierOf = [&](const std::string& target) {
            for (const WorldSite& d : others) {
                if (d.target == target) return d.tier;
            }
            return int64_t{0};
        };
        const int64_t tier = tierOf(q.loot.place);
        // The actions run in the order take, gold, xp, state. For tier 2 the gold lies between 60
        // and 100 in steps of ten, and the xp is 50.
        const int64_t gold = reward[1]["value"];
        EXPECT_EQ(reward[1]["add"], "gold");
        EXPECT_TRUE(gold >= 30 * tier && gold <= 30 * tier + 40 && gold % 10 == 0) << gold;
        EXPECT_EQ(reward[2]["xp"], 25 * tier);
        EXPECT_EQ(reward[3], Json::parse(R"({"set":")" + variable + R"(","value":2})"));
    }
    EXPECT_TRUE(run.plot.notes.back().starts_with("Side quest: "));
}

// The only dungeon is the goal site, and side quests need another one. Neither the four sides
// asked for nor the author's giver changes that: just the three steps of the main quest remain,
// and its sage still stands in the second town.
TEST(PlotSideQuests, NoneWhenTheGoalSiteIsTheOnlyDungeon) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 1), templateFiles("fantasy"));
    GenFiles files = world.files;
    addGiver(files, world.towns()[0], "ada");
    auto run = plotRun(files, world.sites, plotParams(4, {"ada"}));
    EXPECT_TRUE(sideQuestsOf(run.plot).empty());
    EXPECT_EQ(run.plot.steps.size(), 3u);
    const std::string sageTown = world.towns()[1].target;
    EXPECT_TRUE(npcIn(run.file("maps/" + sageTown + ".json"), sageTown + "_sage"));
}

TEST(PlotStory, IntroAndEndingsAreWrittenAroundTheAuthorsOtherKeys) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 2), templateFiles("fantasy"));
    GenFiles files = world.files;
    // Victory brings a foreign key and an old text, defeat a title and a picture, so one run
    // covers both replacing a key and adding one.
    files["module.json"]["endings"] =
        Json::parse(R"({"victory":{"music":"win","text":["old"]},"defeat":{"title":"Lost","picture":"grave"}})");
    auto run = plotRun(files, world.sites, plotParams(0));
    const Json& module = run.file("module.json");
    const Json& intro = module["creation"]["intro"];
    ASSERT_EQ(intro.size(), 4u);
    // Same keys in the same order: the intro is replaced in its place and its neighbours stay.
    EXPECT_EQ(keysOf(module["creation"]), keysOf(files["module.json"]["creation"]));
    // An existing key keeps its position when its value is replaced, and a new one goes to the
    // end: "title" follows "music" and "text" here, while "text" comes last in the defeat. The
    // title "Lost" gives way to "The End", but the picture survives.
    EXPECT_EQ(keysOf(module["endings"]["victory"]), (Words{"music", "text", "title"}));
    EXPECT_EQ(module["endings"]["victory"]["title"], "Victory");
    EXPECT_EQ(module["endings"]["victory"]["text"].size(), 3u);
    EXPECT_EQ(keysOf(module["endings"]["defeat"]), (Words{"title", "picture", "text"}));
    EXPECT_EQ(module["endings"]["defeat"]["title"], "The End");
    EXPECT_EQ(module["endings"]["defeat"]["text"].size(), 2u);

    PlotParams quiet = plotParams(0);
    // With the story switched off, module.json must come out with the same canonical text,
    // author's endings included.
    quiet.story = false;
    auto silent = plotRun(files, world.sites, quiet);
    EXPECT_EQ(canonicalText(silent.file("module.json")), canonicalText(files["module.json"]));
}

TEST(PlotStory, TheAuthorsOwnStoryIsKeptWhenAsked) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 2), templateFiles("fantasy"));
    struct Case {
        const char* creation;
        const char* endings;
        bool introKept;
        bool victoryKept;
        bool defeatKept;
    };
    // Empty lists do not count as a story of the author's. The rule for endings is lopsided: a
    // victory text also holds back the generated defeat, as the second row shows, whereas a defeat
    // text alone still lets a victory be written.
    const Case cases[] = {
        {R"({"intro":["Mine."]})", R"({})", true, false, false},
        {R"({"intro":[]})", R"({"victory":{"text":["I won."]}})", false, true, true},
        {R"({})", R"({"defeat":{"text":["I lost."]}})", false, false, true},
        {R"({})", R"({"victory":{"text":[]},"defeat":{"text":[]}})", false, false, false},
    };
    for (const Case& c : cases) {
        GenFiles files = world.files;
        files["module.json"]["creation"] = Json::parse(c.creation);
        files["module.json"]["endings"] = Json::parse(c.endings);
        PlotParams params = plotParams(0);
        params.intent.keepStory = true;
        auto run = plotRun(files, world.sites, params);
        const Json& module = run.file("module.json");
        // A missing key reads as null on both sides, so "kept" also covers a part that was absent
        // and stayed absent.
        EXPECT_EQ(module["creation"]["intro"] == files["module.json"]["creation"].value("intro", Json()), c.introKept)
            << c.creation;
        EXPECT_EQ(
            module["endings"].value("victory", Json()) == files["module.json"]["endings"].value("victory", Json()),
            c.victoryKept)
            << c.endings;
        EXPECT_EQ(module["endings"].value("defeat", Json()) == files["module.json"]["endings"].value("defeat", Json()),
                  c.defeatKept)
            << c.endings;
    }
}

TEST(PlotStory, ABrokenStoryObjectEndsTheRun) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 2), templateFiles("fantasy"));
    // The objects are checked at each depth: creation, endings, and the single endings within. In
    // the last row the victory is fine, and the 7 given as defeat must still be refused.
    const std::pair<const char*, const char*> cases[] = {{"creation", R"(["intro"])"},
                                                         {"endings", R"("the end")"},
                                                         {"endings", R"({"victory":[]})"},
                                                         {"endings", R"({"victory":{},"defeat":7})"}};
    for (const auto& [key, value] : cases) {
        GenFiles files = world.files;
        files["module.json"][key] = Json::parse(value);
        // Not a state error: another seed would meet the same module.
        EXPECT_THROW(plotRun(files, world.sites, plotParams(0)), GenTypeError) << key << " " << value;
    }
}

} // namespace
} // namespace kestrune
