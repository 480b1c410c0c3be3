/*
 * Generates whole plots over generated worlds and checks what comes out: the bot's walkthrough
 * steps, the notes for the author and the files the run wrote. Most tests build a world in one
 * run, take its files as the module of a second run and let the plot work on those, which leaves
 * room to edit files, sites or parameters in between. The walkthrough is read by position from
 * either end, so the tests depend on the order of steps as much as on their content. Where files
 * are finished, they are also applied to the module and loaded again to show that the result is
 * valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "tests/kestrune_engine/gen/plot_builder_test_access.hpp"
#include "tests/kestrune_engine/gen/plot_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

namespace kestrune {
namespace {

using testing::plotRun;
using testing::PlotWorld;
using testing::templateFiles;
using Words = std::vector<std::string>;

// Worlds are square here, with size used for both sides. The tests that need many sites pass 48
// instead of the default 40.
WorldParams worldOf(int64_t towns, int64_t dungeons, int64_t size = 40, bool wrap = false) {
    WorldParams world;
    world.width = size;
    world.height = size;
    world.towns = towns;
    world.dungeons = dungeons;
    world.wrap = wrap;
    return world;
}

// Leaves the author's intent empty; tests that need a giver, a goal or key pieces of the author's
// fill it in afterwards. A goal that is left out stays unset.
PlotParams plotParams(int64_t keys, int64_t sides = 0, std::optional<std::string> goal = std::nullopt) {
    PlotParams p;
    p.keys = keys;
    p.sides = sides;
    p.goal = std::move(goal);
    return p;
}

// Keeps the order of iteration, so comparing the result also checks the order in which fields were
// written. The lists expected below are not alphabetical, which means that Json has to keep
// insertion order.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Returns a pointer into map, good only while that Json lives unchanged, or null when no NPC has
// the id. The map must have an "npcs" list, since a const lookup does not create one.
const Json* npcIn(const Json& map, const std::string& id) {
    for (const Json& npc : map["npcs"]) {
        if (npc.value("id", "") == id) return &npc;
    }
    return nullptr;
}

// One word can be on two topics of the same person, one with an "if" and one without. The flag has
// to match the presence of "if" exactly, so the default finds the plain topic and passes over the
// conditional one.
const Json* topicOn(const Json& npc, const std::string& word, bool conditional = false) {
    for (const Json& topic : npc["topics"]) {
        const auto& words = topic["words"];
        if (std::find(words.begin(), words.end(), word) != words.end() && topic.contains("if") == conditional) {
            return &topic;
        }
    }
    return nullptr;
}

// Every text the run wrote that still holds a placeholder such as "{hub}".
std::vector<std::string> unfilled(const Json& value) {
    std::vector<std::string> out;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The search goes on one character after the last brace, not after its partner. In "{a
        // {b}" the first try yields "a {b", which is no word, and the second still finds "b". A
        // text with two placeholders is listed twice.
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            const std::size_t close = text.find('}', open);
            // Without a closing brace after this point no later opening brace can have one either.
            if (close == std::string::npos) break;
            const std::string inside = text.substr(open + 1, close - open - 1);
            // Only letters, digits and underscores make a placeholder, so "{}" or braces around
            // several words pass as ordinary text.
            const bool word = !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) {
                // isalnum is undefined for negative values, which the bytes of non-ASCII text can
                // be where char is signed.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            });
            if (word) out.push_back(text);
        }
    } else if (value.is_structured()) {
        // Iterating an object gives its values, so keys are not looked at; arrays and objects go
        // through the same recursion.
        for (const Json& element : value) {
            for (auto& text : unfilled(element)) out.push_back(std::move(text));
        }
    }
    return out;
}

// The walkthrough of a sealed plot, read step by step: its pieces' locks
// and its side quests. Fails the test where a step is out of place.
struct Shape {
    // One entry for each key piece, in walking order: "hoard", "fetch", "word" or "assume".
    std::vector<std::string> locks;
    int sides = 0;
};

// Walks the steps with one index: three opening steps, a group of steps for each key piece, three
// steps to open the seal, three for each side quest, and two at the end. Mismatches are recorded
// as failures without stopping, so the caller still gets the shape read so far.
Shape readSealedShape(const Plot& plot) {
    Shape shape;
    const auto& s = plot.steps;
    std::size_t i = 0;
    // Past the end this gives an empty step, so a walkthrough that is too short fails the
    // expectations instead of reading outside the vector. The step is static because a reference
    // to it is returned.
    const auto at = [&](std::size_t k) -> const BotStep& {
        static const BotStep none;
        return k < s.size() ? s[k] : none;
    };
    EXPECT_EQ(at(i++).note, "the quest");
    EXPECT_EQ(at(i++).note, "the seal");
    // The same kind of step comes again after the key is used, then with reachable set: the site
    // must be closed before and open after.
    EXPECT_TRUE(at(i).kind == "reach" && !at(i).reachable && at(i).note.ends_with(" is sealed"));
    ++i;
    // Each branch moves the index on by at least one, so the loop ends even when the forging step
    // is absent. The expectation on that step then fails.
    while (i < s.size() && at(i).note != "forge the key") {
        // These pieces take a single step: the bot loots one itself, or takes it as given because
        // the author's content hands it out.
        if (at(i).kind == "loot" || at(i).kind == "assume") {
            shape.locks.push_back(at(i).kind == "loot" ? "hoard" : "assume");
            i += 1;
        } else if (at(i).note == "no trade yet") {
            // A fetch takes three steps: the trade is refused, the wanted thing is looted, and the
            // same person then trades.
            shape.locks.push_back("fetch");
            EXPECT_EQ(at(i + 1).kind, "loot");
            EXPECT_TRUE(at(i + 2).note.starts_with("trade for the "));
            EXPECT_EQ(at(i + 2).npc, at(i).npc);
            i += 3;
        } else {
            // Anything not recognised above lands here too and fails on the note below. A real one
            // takes three steps: the word is unknown, it is learned elsewhere, and the first
            // person is asked again with the same words.
            shape.locks.push_back("word");
            EXPECT_EQ(at(i).note, "the word is unknown");
            EXPECT_EQ(at(i + 1).note, "learn the word");
            EXPECT_EQ(at(i + 2).npc, at(i).npc);
            EXPECT_EQ(at(i + 2).words, at(i).words);
            i += 3;
        }
    }
    EXPECT_EQ(at(i++).note, "forge the key");
    EXPECT_EQ(at(i++).kind, "use");
    EXPECT_TRUE(at(i).kind == "reach" && at(i).reachable && at(i).note.ends_with(" is open"));
    ++i;
    // A side quest also takes three steps. The first has two words, the topic and the answer "y";
    // the reward is asked for with the topic alone.
    while (i < s.size() && at(i).note == "side quest") {
        EXPECT_EQ(at(i).words.size(), 2u);
        EXPECT_EQ(at(i).words.back(), "y");
        EXPECT_EQ(at(i + 1).kind, "loot");
        EXPECT_EQ(at(i + 2).note, "side quest reward");
        EXPECT_EQ(at(i + 2).words, Words{at(i).words.front()});
        ++shape.sides;
        i += 3;
    }
    EXPECT_EQ(at(i).note, "the goal");
    EXPECT_TRUE(at(i + 1).note == "victory" && at(i + 1).victory);
    // Nothing may follow the victory, so the goal and the victory are the last two steps. Other
    // tests rely on this when they read the goal at size minus 2.
    EXPECT_EQ(i + 2, s.size());
    return shape;
}

TEST(PlotGen, ASealedPlotWithSideQuestsWalksThroughInOrder) {
    for (int64_t seed = 1; seed <= 4; ++seed) {
        const auto files = std::make_shared<const GenFiles>(templateFiles("fantasy"));
        GenWork work(files, "2025-01-02", Json::object(), seed, "adventure");
        // World and plot share one run here, so the plot has to work on files that are not yet
        // saved.
        const auto sites = generateWorld(work, worldOf(4, 5, 48));
        const Plot plot = generatePlot(work, "world", sites, plotParams(3, 2));
        const Shape shape = readSealedShape(plot);
        // Stops the test on a wrong count, because front() below needs at least one entry.
        ASSERT_EQ(shape.locks.size(), 3u) << "seed " << seed;
        EXPECT_EQ(shape.locks.front(), "hoard");
        EXPECT_EQ(shape.sides, 2);

        // One goal, three shards, one seal and two side quests make seven notes, in that order.
        ASSERT_EQ(plot.notes.size(), 7u);
        EXPECT_TRUE(plot.notes[0].starts_with("Goal: "));
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(plot.notes[k].find("Shard: ") != std::string::npos) << plot.notes[k];
        EXPECT_TRUE(plot.notes[4].starts_with("Seal: "));
        EXPECT_TRUE(plot.notes[5].starts_with("Side quest: "));
        EXPECT_TRUE(plot.notes[6].starts_with("Side quest: "));

        const auto result = work.finish("Generate adventure", "maps/world.json");
        EXPECT_EQ(testing::loadErrors(testing::applied(*files, result)), std::vector<std::string>{}) << seed;
    }
}

TEST(PlotGen, TheHardestFarthestDungeonHoldsTheGoal) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 4), templateFiles("fantasy"));
    std::vector<WorldSite> sites = world.sites;
    const Position hub = sites[0].cell;
    // Tier decides first and distance from the hub second. The second and third dungeon share the
    // top tier 3, and of their distances 10 and 4 the larger wins, so the goal is the second
    // dungeon, sites[3].
    const int64_t tiers[] = {1, 3, 3, 2};
    const int64_t distances[] = {2, 10, 4, 6};
    for (std::size_t k = 0; k < 4; ++k) {
        // The dungeons follow the two towns in the list. Only this copy of the sites is changed;
        // the files keep the world as generated.
        WorldSite& dungeon = sites[2 + k];
        dungeon.tier = tiers[k];
        dungeon.cell = {hub.x + distances[k], hub.y};
    }
    auto run = plotRun(world.files, sites, plotParams(0, 0, "defeat"));
    EXPECT_TRUE(run.plot.notes.front().ends_with(" in " + sites[3].name + ".")) << run.plot.notes.front();
    EXPECT_EQ(run.plot.steps[run.plot.steps.size() - 2].place, sites[3].target);
}

TEST(PlotGen, RolesOfTheTowns) {
    const PlotWorld world = testing::plotWorld(worldOf(4, 2), templateFiles("fantasy"));
    const auto towns = world.towns();
    ASSERT_EQ(towns.size(), 4u);

    // A quest giver in the third town makes it the hub; the sage goes to the
    // former hub, now the second town.
    GenFiles files = world.files;
    files["maps/" + towns[2].target + ".json"]["npcs"].push_back(
        Json::parse(R"({"id":"mayor","name":"Mayor Quill","x":1,"y":1,"job":"I run this town.","topics":[]})"));
    PlotParams params = plotParams(0);
    params.intent.giver = "mayor";
    auto run = plotRun(files, world.sites, params);
    EXPECT_EQ(run.plot.steps.front().place, towns[2].target);
    EXPECT_EQ(run.plot.steps.front().npc, "mayor");
    const Json& mayor = *npcIn(run.file("maps/" + towns[2].target + ".json"), "mayor");
    // The author's own job text stays in front and the plot adds its part after it.
    EXPECT_TRUE(mayor["job"].get<std::string>().starts_with("I run this town. "));
    EXPECT_TRUE(npcIn(run.file("maps/" + towns[0].target + ".json"), towns[0].target + "_sage"));

    // One town: the hub is the sage's town too.
    std::vector<WorldSite> lonely = {towns[0]};
    for (const WorldSite& d : world.dungeons()) lonely.push_back(d);
    auto alone = plotRun(world.files, lonely, plotParams(0));
    const Json& hub = alone.file("maps/" + towns[0].target + ".json");
    EXPECT_TRUE(npcIn(hub, towns[0].target + "_sage"));
    EXPECT_TRUE(npcIn(hub, towns[0].target + "_ruler"));

    // Where the key pieces' people live: the towns after the hub, less the
    // sage's town, in turn.
    auto bench = testing::plotBench(world.files, 7, world.sites);
    using A = PlotBuilderTestAccess;
    // Towns are numbered from the hub at 0. With the sage's town 1 left out, 2 and 3 remain, so
    // index 0 gives town 2 and index 1 gives town 3. Leaving out town 2 instead keeps 1 and 3, and
    // index 1 again gives town 3.
    const std::set<std::string> sage = {towns[1].target};
    EXPECT_EQ(A::townFor(bench.b(), towns, 0, sage).target, towns[2].target);
    EXPECT_EQ(A::townFor(bench.b(), towns, 1, sage).target, towns[3].target);
    EXPECT_EQ(A::townFor(bench.b(), towns, 1, {towns[2].target}).target, towns[3].target);
    const std::vector<WorldSite> two = {towns[0], towns[1]};
    // With two towns the exclusion would leave nobody, so the sage's town is used after all. An
    // index of 5 must not run off the short list.
    EXPECT_EQ(A::townFor(bench.b(), two, 5, sage).target, towns[1].target);
    // With a single town there is none after the hub, so the hub itself has to serve.
    EXPECT_EQ(A::townFor(bench.b(), {towns[0]}, 5, sage).target, towns[0].target);
}

TEST(PlotGen, TheAuthorsMarksChooseTheGoal) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 3), templateFiles("fantasy"));
    const auto dungeons = world.dungeons();
    GenFiles files = world.files;
    files["variables.json"]["variables"].push_back(Json::parse(R"({"id":"dragon_slain","type":"int","initial":0})"));
    files["items.json"]["items"].push_back(
        Json::parse(R"({"id":"silver_harp","name":"Silver Harp","kind":"special"})"));

    // A task on a number: the goal step stands for the author's content.
    PlotParams task = plotParams(0, 0, "rescue");
    // The variable takes precedence over the "rescue" asked for above. Being an int, it counts as
    // done when it is above 0.
    task.intent.goalVar = "dragon_slain";
    auto run = plotRun(files, world.sites, task);
    const BotStep& goal = run.plot.steps[run.plot.steps.size() - 2];
    EXPECT_EQ(goal.kind, "assume");
    EXPECT_EQ(goal.expect, "dragon_slain > 0");
    EXPECT_EQ(goal.variable, "dragon_slain");
    EXPECT_TRUE(run.plot.notes.front().starts_with("Goal: your variable dragon_slain; "));
    // An unchanged monster file shows that no monster was added for this goal.
    EXPECT_EQ(run.file("monsters.json"), files.at("monsters.json")) << "no villain for a task";

    // A goal item the author's own person gives: assumed, no plinth.
    files["maps/" + world.towns()[0].target + ".json"]["npcs"].push_back(Json::parse(
        R"({"id":"bard","name":"Bard","x":1,"y":1,"topics":[{"words":["harp"],"text":"Here.","actions":[{"give":"silver_harp"}]}]})"));
    PlotParams item = plotParams(0, 0, "defeat");
    // The item likewise takes precedence over "defeat".
    item.intent.goalItem = "silver_harp";
    auto given = plotRun(files, world.sites, item);
    const BotStep& assumed = given.plot.steps[given.plot.steps.size() - 2];
    EXPECT_EQ(assumed.kind, "assume");
    EXPECT_EQ(assumed.item, "silver_harp");
    EXPECT_EQ(assumed.expect, "has_item(\"silver_harp\")");
    EXPECT_TRUE(given.plot.notes.front().starts_with("Goal: bring Silver Harp (where you put it) to "));
    const std::string goalFile = "dungeons/" + assumed.place + ".json";
    // The item's id must not turn up anywhere in the goal dungeon, or the player could get it a
    // second time there.
    EXPECT_EQ(given.file(goalFile).dump().find("silver_harp"), std::string::npos);

    // Author's key pieces in every dungeon leave none for the goal.
    PlotParams pieces = plotParams(2);
    // Whichever dungeon becomes the goal, it holds a piece of the key to its own seal, which could
    // not be reached. The plot refuses this with an error.
    for (const WorldSite& d : dungeons) pieces.intent.holds.push_back({d.target, "silver_harp"});
    try {
        plotRun(files, world.sites, pieces);
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        // Position 0 makes this a check of how the message begins; the name of the site follows
        // and is not compared.
        EXPECT_EQ(std::string(e.what()).find("the key piece silver_harp lies in the goal site "), 0u) << e.what();
    }

    PlotParams openTask = plotParams(2);
    // A goal variable without a goal site names no place to seal, so asking for key pieces fails.
    // The earlier task passes because it asks for no keys.
    openTask.intent.goalVar = "dragon_slain";
    openTask.intent.holds.push_back({dungeons[0].target, "silver_harp"});
    try {
        plotRun(files, world.sites, openTask);
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "key pieces need a goal site to seal");
    }
}

TEST(PlotGen, WithoutKeysTheGoalSiteStaysOpen) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 3), templateFiles("fantasy"));
    auto run = plotRun(world.files, world.sites, plotParams(0));
    // No gate, no events and no new legend entry: the world map must be equal to the one the run
    // started with.
    EXPECT_EQ(run.file("maps/world.json"), world.files.at("maps/world.json"));
    ASSERT_EQ(run.plot.notes.size(), 2u);
    EXPECT_TRUE(run.plot.notes[1].starts_with("No seal: ") && run.plot.notes[1].ends_with(" is open from the start."));
    // Without a seal only the quest, the goal and the victory are left.
    EXPECT_EQ(run.plot.steps.size(), 3u);

    const Json& hubMap = run.file("maps/" + world.towns()[0].target + ".json");
    const Json& ruler = *npcIn(hubMap, world.towns()[0].target + "_ruler");
    // The ruler can still be asked about the seal; the answer says that there is none.
    const Json* sealTopic = topicOn(ruler, "seal");
    ASSERT_TRUE(sealTopic);
    EXPECT_EQ((*sealTopic)["words"], Json::array({"seal", "gate", "ward"}));
    EXPECT_TRUE((*sealTopic)["text"].get<std::string>().starts_with("Nothing bars the way into "));
    const Json& sage = *npcIn(run.file("maps/" + world.towns()[1].target + ".json"), world.towns()[1].target + "_sage");
    const std::string region = world.files.at("maps/world.json")["name"];
    // The expected text is filled with the world's own name, so the test holds for whatever name
    // the world generator chose.
    EXPECT_EQ(sage["job"], fillText("I study the old places of {region}.", {{"region", region}}));
}

TEST(PlotGen, KeyPiecesAreCountedAgainstTheDungeonsAndTheAuthorsPieces) {
    // Two dungeons besides the goal site make at most two pieces.
    const PlotWorld three = testing::plotWorld(worldOf(2, 3), templateFiles("fantasy"));
    // Asks for four pieces but gets two: of three dungeons one is the goal, and the others hold
    // one piece each.
    auto run = plotRun(three.files, three.sites, plotParams(4));
    EXPECT_EQ(readSealedShape(run.plot).locks.size(), 2u);

    // Two of the author's pieces and one of the plot's make three.
    const PlotWorld four = testing::plotWorld(worldOf(2, 4), templateFiles("fantasy"));
    GenFiles files = four.files;
    files["items.json"]["items"].push_back(Json::parse(R"({"id":"sun_disc","name":"Sun Disc","kind":"special"})"));
    files["items.json"]["items"].push_back(Json::parse(R"({"id":"old_rune","name":"Old Rune","kind":"special"})"));
    const auto dungeons = four.dungeons();
    // The author's own dungeon gives the disc: the bot assumes it.
    files["dungeons/" + dungeons[0].target + ".json"]["rooms"][0]["events"].push_back(
        Json::parse(R"({"trigger":"step","x":5,"y":5,"once":true,"actions":[{"give":"sun_disc"}]})"));
    PlotParams params = plotParams(3);
    // The author's two pieces count towards the three asked for, so the plot adds one of its own.
    // That one comes first as "hoard", then the disc as "assume" because the dungeon already gives
    // it, then the rune as "hoard" because nothing gives it yet.
    params.intent.holds = {{dungeons[0].target, "sun_disc"}, {dungeons[1].target, "old_rune"}};
    auto mixed = plotRun(files, four.sites, params);
    const Shape shape = readSealedShape(mixed.plot);
    EXPECT_EQ(shape.locks, (Words{"hoard", "assume", "hoard"}));
    const Json& items = mixed.file("items.json")["items"];
    // The key is looked up by the ending of its id, as the start is up to the plot.
    const auto key = std::find_if(items.begin(), items.end(),
                                  [](const Json& i) { return i["id"].get<std::string>().ends_with("_key"); });
    ASSERT_NE(key, items.end());
    // The text on the key counts all three pieces, the author's included.
    EXPECT_NE((*key)["use"][0]["message"].get<std::string>().find(" 3 shards"), std::string::npos);
    EXPECT_TRUE(mixed.plot.notes[2].starts_with("Sun Disc: your item, where you put it in "));
    EXPECT_TRUE(mixed.plot.notes[3].starts_with("Old Rune: your item, now in the hoard of "));
}

TEST(PlotGen, TheSealedGateStandsOnTheGoalSite) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 3), templateFiles("fantasy"));
    auto run = plotRun(world.files, world.sites, plotParams(1));
    // Without side quests the walkthrough ends with use, reach, goal and victory, so the use step
    // is fourth from the end.
    const BotStep& use = run.plot.steps[run.plot.steps.size() - 4];
    ASSERT_EQ(use.kind, "use");
    const Json& map = run.file("maps/world.json");
    EXPECT_EQ(decodeGrid(map).at(use.x, use.y), "sealed_gate");
    const Json& before = world.files.at("maps/world.json")["legend"];
    // The gate's tile may add a character to the legend, but the existing ones must keep their
    // meaning or the rest of the map would change.
    for (auto it = before.begin(); it != before.end(); ++it) EXPECT_EQ(map["legend"][it.key()], it.value());

    const Json& events = map["events"];
    // The opening event and the look event are appended last, in this order.
    ASSERT_GE(events.size(), 2u);
    const Json& open = events[events.size() - 2];
    const Json& look = events.back();
    EXPECT_EQ(keysOf(open), (Words{"trigger", "item", "x", "y", "w", "h", "once", "actions"}));
    EXPECT_EQ(open["item"], *use.item);
    // The area starts one cell left of the gate and is 3 wide, so the key works from the cells
    // beside it. A gate at x 10 gives columns 9 to 11.
    EXPECT_EQ(open["x"], use.x - 1);
    EXPECT_EQ(open["w"], 3);
    // Using the key turns the gate's own cell into the dungeon entrance, which is what opens the
    // way.
    EXPECT_EQ(open["actions"][1], (Json{{"set_tile", Json{{"x", use.x}, {"y", use.y}, {"tile", "dungeon_entrance"}}}}));
    EXPECT_EQ(open["actions"][2], (Json{{"sound", "unlock"}}));
    EXPECT_EQ(keysOf(look), (Words{"trigger", "x", "y", "actions"}));
    EXPECT_EQ(run.loadErrors(), std::vector<std::string>{});
}

TEST(PlotGen, AGateOnTheEdgeOfAWrappingWorldOpensFromEverySide) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 3, 32, true), templateFiles("fantasy"));
    std::vector<WorldSite> sites = world.sites;
    PlotParams params = plotParams(1);
    // The goal is fixed to the last site because that is the one moved to the edge below.
    params.intent.goalSite = sites.back().target;
    sites.back().cell = {0, 15};
    auto run = plotRun(world.files, sites, params);
    const Json& events = run.file("maps/world.json")["events"];
    // The area around (0,15) is cut at the map's edge; its column across the
    // edge is an event of its own.
    std::vector<std::vector<int64_t>> areas;
    for (const Json& e : events) {
        if (e["trigger"] == "use_item") {
            areas.push_back({e["x"].get<int64_t>(), e["y"].get<int64_t>(), e["w"].get<int64_t>(), e["h"].get<int64_t>()});
            // The two areas and the look event are the last three, so index size minus 3 is the
            // first area. Each area must do the same, or the key would act differently depending
            // on the side.
            EXPECT_EQ(e["actions"], events[events.size() - 3]["actions"]);
        }
    }
    // Around x 0 the columns are -1, 0 and 1. Columns 0 and 1 stay together with width 2, and -1
    // becomes 31 in a world 32 wide, with width 1. Rows 14 to 16 need no cut.
    EXPECT_EQ(areas, (std::vector<std::vector<int64_t>>{{0, 14, 2, 3}, {31, 14, 1, 3}}));
    EXPECT_EQ(events.back()["trigger"], "look");
    EXPECT_EQ(run.loadErrors(), std::vector<std::string>{});

    // In a corner the area falls into four pieces.
    sites.back().cell = {0, 0};
    auto corner = plotRun(world.files, sites, params);
    int pieces = 0;
    for (const Json& e : corner.file("maps/world.json")["events"]) pieces += e["trigger"] == "use_item" ? 1 : 0;
    // Both directions are cut here: columns 0 to 1 and 31, times rows 0 to 1 and 31.
    EXPECT_EQ(pieces, 4);
    EXPECT_EQ(corner.loadErrors(), std::vector<std::string>{});
}

TEST(PlotGen, TheVillainTakesTheGuardiansPlaceInAGeneratedBossRoom) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 2), templateFiles("fantasy"));
    const WorldSite goal = world.dungeons().back();
    PlotParams params = plotParams(0, 0, "defeat");
    params.intent.goalSite = goal.target;
    const std::string path = "dungeons/" + goal.target + ".json";

    GenFiles files = world.files;
    auto run = plotRun(files, world.sites, params);
    // The villain is appended, so it is the last monster in the file.
    const Json& villain = run.file("monsters.json")["monsters"].back();
    // Prefers the room whose id ends in "_boss" and falls back to the last room, for dungeons
    // without such an id.
    const auto bossRoom = [&](const PlotWorld&, const Json& dungeon) -> const Json& {
        for (const Json& r : dungeon["rooms"]) {
            if (r["id"].get<std::string>().ends_with("_boss")) return r;
        }
        return dungeon["rooms"].back();
    };
    const Json& room = bossRoom(world, run.file(path));
    // Counting the monsters on the cell shows that the guardian was replaced; a villain put beside
    // it would give 2.
    int atFoeCell = 0;
    for (const Json& m : room["monsters"]) {
        if (m["x"] == 5 && m["y"] == 2) {
            ++atFoeCell;
            EXPECT_EQ(m, (Json{{"monster", villain["id"]}, {"x", 5}, {"y", 2}}));
        }
    }
    EXPECT_EQ(atFoeCell, 1);

    // The author's room with every foe cell taken: no villain, the trophy
    // still on the plinth.
    Json& authored = files[path];
    for (Json& r : authored["rooms"]) {
        // Picks the same room as the lambda above: the first that ends in "_boss", or else the
        // last. The break afterwards keeps the other rooms as they were.
        if (&r != &authored["rooms"].back() && !r["id"].get<std::string>().ends_with("_boss")) continue;
        r["monsters"] = Json::array();
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {5, 2}, {4, 2}, {6, 2}, {5, 3}, {3, 2}, {7, 2}, {4, 3}, {6, 3}, {5, 4}, {5, 1}}) {
            r["monsters"].push_back(Json{{"monster", "rat"}, {"x", x}, {"y", y}});
        }
        break;
    }
    auto edited = plotRun(files, world.sites, params);
    const Json& kept = bossRoom(world, edited.file(path));
    // Still the ten rats, so no villain was squeezed in and none of the author's monsters was
    // removed.
    EXPECT_EQ(kept["monsters"].size(), 10u);
    EXPECT_NE(kept["events"].dump().find("\"give\""), std::string::npos);
    EXPECT_EQ(edited.plot.steps[edited.plot.steps.size() - 2].note, "the goal");
}

TEST(PlotGen, TheRescuedCaptiveWaitsAtHome) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 2), templateFiles("fantasy"));
    auto run = plotRun(world.files, world.sites, plotParams(0, 0, "rescue"));
    const std::string hub = world.towns()[0].target;
    // The captive stands in the hub from the start but is tied to the variable plot_freed, the
    // same one the goal step expects, so rescue and return home cannot drift apart.
    const Json& captive = *npcIn(run.file("maps/" + hub + ".json"), hub + "_freed");
    EXPECT_EQ(captive["if"], "plot_freed");
    const std::string note = run.plot.notes.front();
    EXPECT_EQ(note.find("Goal: rescue " + captive["name"].get<std::string>() + " from "), 0u) << note;
    EXPECT_EQ(keysOf(captive), (Words{"id", "name", "pronoun", "sprite", "x", "y", "movement", "look", "unknown", "if",
                                      "job", "topics"}));
    EXPECT_EQ(run.plot.steps[run.plot.steps.size() - 2].expect, "plot_freed");
}

TEST(PlotGen, EveryKindOfPlotLoadsWithEveryTextFilled) {
    struct Case {
        const char* goal;
        int64_t keys;
        int64_t sides;
        bool wrap;
    };
    // Together the rows cover each count of keys from 0 to 4 and of sides from 0 to 6, with and
    // without wrapping. "item" and "task" also need the author's mark set below.
    const Case cases[] = {
        {"defeat", 0, 0, false},  {"recover", 1, 3, true}, {"rescue", 2, 6, false}, {"defeat", 3, 1, true},
        {"recover", 4, 2, false}, {"rescue", 4, 4, true},  {"item", 2, 2, false},   {"task", 3, 5, true},
    };
    int64_t seed = 1;
    for (const Case& c : cases) {
        // Raised before use, so the eight cases run with seeds 2 to 9.
        ++seed;
        GenFiles module = templateFiles("fantasy");
        module["items.json"]["items"].push_back(
            Json::parse(R"({"id":"moon_harp","name":"Moon Harp","kind":"special"})"));
        module["variables.json"]["variables"].push_back(
            Json::parse(R"({"id":"deed_done","type":"bool","initial":false})"));
        const auto files = std::make_shared<const GenFiles>(std::move(module));
        GenWork work(files, "2025-01-02", Json::object(), seed, "adventure");
        // Five dungeons leave four besides the goal, enough for the largest number of keys in the
        // table.
        const auto sites = generateWorld(work, worldOf(4, 5, 48, c.wrap));
        PlotParams params = plotParams(c.keys, c.sides, c.goal);
        if (std::string(c.goal) == "item") params.intent.goalItem = "moon_harp";
        if (std::string(c.goal) == "task") {
            params.intent.goalVar = "deed_done";
            // This case asks for keys, and a goal variable alone gives no site to seal.
            params.intent.goalSite = sites.back().target;
        }
        try {
            const Plot plot = generatePlot(work, "world", sites, params);
            EXPECT_FALSE(plot.steps.empty());
        } catch (const GenStateError& e) {
            // Records the failure and moves on, so one bad combination does not hide the others.
            ADD_FAILURE() << c.goal << " keys " << c.keys << ": " << e.what();
            continue;
        }
        // Runs over the files the run changed, those of the world generator included, as both
        // wrote into the same run.
        for (const std::string& path : work.changedPaths()) {
            EXPECT_EQ(unfilled(*work.read(path)), std::vector<std::string>{}) << path << " " << c.goal;
        }
        const auto result = work.finish("Generate adventure", "maps/world.json");
        EXPECT_EQ(testing::loadErrors(testing::applied(*files, result)), std::vector<std::string>{})
            << c.goal << " keys " << c.keys << " sides " << c.sides;
    }
}

TEST(PlotGen, TheSameSeedGivesTheSamePlot) {
    const auto runOf = [](int64_t seed) {
        // The world is built with its default seed on each call, so a difference between seeds 5
        // and 6 comes from the plot alone.
        const PlotWorld world = testing::plotWorld(worldOf(3, 4), templateFiles("fantasy"));
        auto run = plotRun(world.files, world.sites, plotParams(3, 3), seed);
        std::vector<std::string> out;
        for (const BotStep& step : run.plot.steps) out.push_back(step.toString());
        out.insert(out.end(), run.plot.notes.begin(), run.plot.notes.end());
        for (const std::string& path : run.work->changedPaths()) out.push_back(canonicalText(*run.work->read(path)));
        return out;
    };
    EXPECT_EQ(runOf(5), runOf(5));
    EXPECT_NE(runOf(5), runOf(6));
}

TEST(PlotGen, ASiteListWithoutTownsOrDungeonsTellsSo) {
    const PlotWorld world = testing::plotWorld(worldOf(2, 2), templateFiles("fantasy"));
    // First towns without dungeons, then dungeons without towns; both give the same message.
    for (const auto& sites : {world.towns(), world.dungeons()}) {
        try {
            plotRun(world.files, sites, plotParams(0));
            FAIL() << "no error";
        } catch (const GenStateError& e) {
            EXPECT_STREQ(e.what(), "a story needs a town and a dungeon");
        }
    }
}

TEST(PlotGen, CountsBeyondTheirRangeActAsItsEnds) {
    // Keys 0..4, sides 0..6.
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    // Six dungeons leave five besides the goal, so the limit of four keys is reached by the range
    // and not by a shortage of dungeons.
    const PlotWorld world = testing::plotWorld(worldOf(4, 6), templateFiles("fantasy"));
    // Seed and goal are fixed, and steps, notes and changed files all go into the result, so equal
    // results mean that the counts were treated as the same.
    const auto made = [&world](int64_t keys, int64_t sides) {
        auto run = plotRun(world.files, world.sites, plotParams(keys, sides, "defeat"), 3);
        std::vector<std::string> out;
        for (const BotStep& step : run.plot.steps) out.push_back(step.toString());
        out.insert(out.end(), run.plot.notes.begin(), run.plot.notes.end());
        for (const std::string& path : run.work->changedPaths()) out.push_back(canonicalText(*run.work->read(path)));
        return out;
    };
    // Each row pairs the counts asked for with those they must act as. The largest 64-bit value
    // cut to 32 bits would be -1 and land at the lower end, so the limit has to be applied at full
    // width.
    const std::vector<std::pair<std::pair<int64_t, int64_t>, std::pair<int64_t, int64_t>>> rows = {
        {{kMost, kMost}, {4, 6}},
        {{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}, {4, 6}},
        {{5, 7}, {4, 6}},
        {{kLeast, kLeast}, {0, 0}},
        {{-1, -1}, {0, 0}},
    };
    for (const auto& [asked, same] : rows) {
        // Names the number of keys asked for in a failure message, which would otherwise not tell
        // the rows apart.
        SCOPED_TRACE(asked.first);
        EXPECT_EQ(made(asked.first, asked.second), made(same.first, same.second));
    }
}

} // namespace
} // namespace kestrune
