/*
 * Replays short walkthroughs with verifyPlot against a small module held in memory and compares
 * the text of the report. vale() builds the module, a test alters its own copy of the files, and
 * verify() wraps a list of steps into a Plot and returns the joined problems, or "ok". The steps
 * of one list act on one game in order, so an item or variable gained early serves the later
 * steps, while the next verify() call starts over from its files. A failing step is compared with
 * the line that failed() builds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kestrune_engine/gen/verify_bot.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

namespace kestrune {
namespace {

std::string arenaRows() {
    std::string rows = "[";
    for (int i = 0; i < 11; ++i) rows += std::string(i ? "," : "") + "\"...........\"";
    return rows + "]";
}

// Eight start cells along a row, one per possible member.
std::string starts(int row) {
    std::string cells = "[";
    for (int x = 1; x <= 8; ++x) {
        cells += std::string(x > 1 ? "," : "") + "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(row) + "}";
    }
    return cells + "]";
}

// A small module: a world with the gates of a town and a crypt and a sealed
// cell (4,1) that the iron key opens; a town whose keeper stands behind a
// counter, a guard behind rock and a ghost seen only once "seen" is set; a
// hamlet no entrance leads to; a crypt whose one room is entered from the
// north and gives the relic on (4,1). The locked door tile has no
// "opensTo", which the validator only warns about.
GenFiles vale() {
    GenFiles files;
    files["module.json"] = Json::parse(R"({"id":"vale","title":"Vale","start":{"map":"world","x":0,"y":0},
        "maps":["world","town","hamlet"],"dungeons":["crypt"],
        "party":{"gold":0,"members":[{"name":"Ann","class":"fighter"}]}})");
    files["rules.json"] = Json::parse(R"({"stats":[{"id":"str","name":"STR"}],"foodMovesPerUnit":0})");
    files["classes.json"] = Json::parse(R"([{"id":"fighter","name":"Fighter"}])");
    files["tiles.json"] = Json::parse(R"([{"id":"grass","flags":["walk"]},{"id":"rock"},
        {"id":"door","special":"door","opensTo":"grass"},{"id":"locked","special":"locked_door"},
        {"id":"gate","flags":["walk"],"special":"entrance"},{"id":"seal"},{"id":"counter","special":"counter"}])");
    files["items.json"] = Json::parse(R"([{"id":"iron_key","name":"Iron Key","kind":"special"},
        {"id":"relic","name":"Relic","kind":"special"}])");
    files["variables.json"] = Json::parse(R"([{"id":"seen","type":"bool","initial":false}])");
    files["monsters.json"] = Json::parse(R"([{"id":"rat","name":"Rat"}])");
    files["arenas.json"] = Json::parse(R"([{"id":"field","legend":{".":"grass"},"rows":)" + arenaRows() +
                                       R"(,"party":)" + starts(9) + R"(,"monsters":[{"x":5,"y":1}]}])");
    // The use_item event covers columns 3 to 5 and rows 0 to 2, which is the seal at (4,1) and the
    // whole ring around it, so the key works from whichever neighbour the party stands on.
    files["maps/world.json"] = Json::parse(R"({"id":"world","kind":"world","wrap":false,
        "legend":{".":"grass","T":"gate","C":"gate","S":"seal"},"rows":["......",".TC.S.","......"],
        "entrances":[{"x":1,"y":1,"target":"town"},{"x":2,"y":1,"target":"crypt"}],
        "events":[{"trigger":"use_item","item":"iron_key","x":3,"y":0,"w":3,"h":3,
                   "actions":[{"set_tile":{"x":4,"y":1,"tile":"grass"}}]}]})");
    // The keeper on (1,0) has the counter on (1,1) below, so the party can talk from (1,2). The
    // guard on (3,0) has rock on (3,1) in the same place and no open cell on either side.
    files["maps/town.json"] = Json::parse(R"({"id":"town","kind":"town","start":{"x":2,"y":3},
        "legend":{".":"grass","#":"rock","=":"counter"},"rows":["#.#.#","#=###",".....","....."],
        "npcs":[{"id":"keeper","name":"Keeper","x":1,"y":0,"topics":[
                    {"words":["relic"],"text":"Take it.","actions":[{"give":"relic"}]},
                    {"words":["crown"],"text":"Long live the queen.","actions":[{"end_game":"victory"}]}]},
                {"id":"guard","name":"Guard","x":3,"y":0,"job":"I guard."},
                {"id":"ghost","name":"Ghost","x":4,"y":3,"if":"seen","job":"Boo."}]})");
    files["maps/hamlet.json"] = Json::parse(R"({"id":"hamlet","kind":"town","legend":{".":"grass"},
        "rows":["...","..."],"npcs":[{"id":"hermit","name":"Hermit","x":1,"y":1,"job":"Alone."}]})");
    // The room lies on (1,1), straight below the start (1,0), so the party comes in from the north
    // and takes the north start cells. The second of them is (4,1), the very cell whose step event
    // gives the relic.
    files["dungeons/crypt.json"] = Json::parse(R"({"id":"crypt","name":"Crypt","size":4,"start":{"x":1,"y":0},
        "legend":{"#":"wall",".":"floor","r":"room"},"levels":[{"rows":["#.##","#r##","####","####"]}],
        "rooms":[{"id":"hall","level":0,"x":1,"y":1,"legend":{".":"grass"},"rows":)" +
                                              arenaRows() + R"(,
            "party":{"north":[{"x":5,"y":1},{"x":4,"y":1},{"x":6,"y":1},{"x":3,"y":1},{"x":7,"y":1},{"x":4,"y":2},
                     {"x":6,"y":2},{"x":5,"y":2}]},
            "monsters":[{"monster":"rat","x":5,"y":8}],
            "events":[{"trigger":"step","x":4,"y":1,"actions":[{"give":"relic"}]}]}]})");
    return files;
}

Plot walkthrough(std::vector<BotStep> steps) {
    Plot plot;
    plot.steps = std::move(steps);
    return plot;
}

std::string verify(const GenFiles& files, std::vector<BotStep> steps) {
    return verifyPlot(files, walkthrough(std::move(steps)), 7).toString();
}

// The problem line of a failing step.
std::string failed(const BotStep& step, const std::string& problem) {
    return "step \"" + step.toString() + "\": " + problem;
}

const std::string kHasRelic = "has_item(\"relic\")";

// Puts the iron key into the party's hands without a visit to the crypt. Nothing in vale() gives
// the key, so a test that opens the seal with it needs this step first.
BotStep getKey() {
    return BotStep::assume("crypt", std::nullopt, "the key", "iron_key");
}

TEST(VerifyReport, ReadsOkWithoutProblemsAndJoinsThemOtherwise) {
    EXPECT_EQ(VerifyReport{}.toString(), "ok");
    EXPECT_EQ((VerifyReport{{"a", "b"}}).toString(), "a; b");
    // Module errors are reported in place of any replay, so this also shows that vale() itself
    // loads without errors.
    EXPECT_EQ(verify(vale(), {}), "ok") << "a walkthrough without steps passes";
}

TEST(VerifyPlot, RefusesAModuleWithErrorsAsTheLoaderReportsThem) {
    // The loader's own errors for the files without their deleted ones.
    const auto errorsOf = [](const GenFiles& files) {
        std::map<std::string, Json> present;
        for (const auto& [path, value] : files) {
            if (!value.is_null()) present[path] = value;
        }
        return testing::loadErrors(present);
    };
    GenFiles deletedTown = vale();
    deletedTown["maps/town.json"] = nullptr;
    GenFiles noModule = vale();
    noModule.erase("module.json");
    GenFiles manyErrors = vale();
    // Seven items without an "id" give more than five errors, which is needed to see the report
    // cut off after the fifth.
    manyErrors["items.json"] = Json::parse(R"([{"name":"A"},{"name":"B"},{"name":"C"},{"name":"D"},
        {"name":"E"},{"name":"F"},{"name":"G"}])");
    ASSERT_GT(errorsOf(manyErrors).size(), 5u);

    for (const GenFiles& files : {deletedTown, noModule, manyErrors}) {
        const std::vector<std::string> errors = errorsOf(files);
        ASSERT_FALSE(errors.empty());
        std::string expected = "validation: ";
        // Only the first five errors are quoted, joined by "; " into a single problem, so seven
        // errors would still give one line with the last two left out.
        for (std::size_t i = 0; i < errors.size() && i < 5; ++i) expected += (i ? "; " : "") + errors[i];
        const VerifyReport report = verifyPlot(files, walkthrough({}), 7);
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0], expected);
    }
    EXPECT_EQ(errorsOf(deletedTown)[0], "maps/town.json: file not found") << "the deleted file is not offered";
    EXPECT_EQ(verify(noModule, {}), "validation: module.json: file not found");

    // verifyPlot also takes a lookup function instead of the file map. What the lookup throws must
    // come back as a problem with its own prefix and not escape to the caller.
    const FileLookup failing = [](const std::string& path) -> const Json* {
        throw std::runtime_error("cannot read " + path);
    };
    EXPECT_EQ(verifyPlot(failing, walkthrough({}), 7).toString(), "the module did not load: cannot read module.json");
}

TEST(VerifyPlot, FloodsOverDoorsAndWrappedEdgesButNotThroughEntrances) {
    // Warnings (the locked door cannot be jimmied) do not stop the replay.
    ASSERT_TRUE(testing::loadErrors(vale()).empty());
    struct Case {
        const char* row;
        bool wrap;
        int64_t x;
        bool reachable;
    };
    // The party starts on (0,0) of a one-row world. In the last case rock blocks the middle, but a
    // step west from column 0 lands on column 2 because the map wraps.
    const Case cases[] = {
        {".d.", false, 2, true},  // a closed door on the only road
        {".l.", false, 2, true},  // a locked one
        {".#.", false, 2, false},
        {".T.", false, 1, true},  // the entrance itself is reached,
        {".T.", false, 2, false}, // but not walked through
        {".#.", true, 2, true},   // round the edge of a wrapping world
    };
    for (const Case& c : cases) {
        GenFiles files = vale();
        Json& world = files["maps/world.json"];
        world["rows"] = Json::array({c.row});
        world["wrap"] = c.wrap;
        world["legend"]["d"] = "door";
        world["legend"]["l"] = "locked";
        world["legend"]["#"] = "rock";
        // The map has shrunk to one row, so the old entrances on row 1 would lie outside it. With
        // no entrance listed, the gate tile alone has to stop the flood in the two ".T." cases.
        world["entrances"] = Json::array();
        world["events"] = Json::array();
        const BotStep step = BotStep::reach("world", c.x, 0, c.reachable, c.row);
        EXPECT_EQ(verify(files, {step}), "ok") << c.row << " at " << c.x;
        // The same step with the opposite expectation must fail, so each map is checked both ways
        // and a step that passed regardless would be noticed.
        const BotStep wrong = BotStep::reach("world", c.x, 0, !c.reachable, c.row);
        EXPECT_EQ(verify(files, {wrong}),
                  failed(wrong, c.reachable ? "can be reached although it should be locked" : "cannot be reached on foot"));
    }
}

TEST(VerifyPlot, TalksAcrossCountersOnlyAndToPeopleWhoAreThere) {
    const BotStep relic = BotStep::talk("town", "keeper", {"relic"}, "the relic", kHasRelic);
    const BotStep seen = BotStep::assume("town", "seen", "the ghost shows", std::nullopt, "seen");
    const BotStep ghost = BotStep::talk("town", "ghost", {"boo"}, "");
    // The ghost is there only while "seen" holds, so the assume step has to come before the talk;
    // without it the same talk fails in the cases below.
    EXPECT_EQ(verify(vale(), {relic, seen, ghost}), "ok");

    struct Case {
        BotStep step;
        std::string problem;
    };
    const Case cases[] = {
        {BotStep::talk("town", "guard", {"job"}, ""), "nobody can stand next to guard"},
        {ghost, "ghost is not there"},
        {BotStep::talk("town", "nobody", {}, ""), "no nobody on town"},
        {BotStep::talk("nowhere", "keeper", {}, ""), "no keeper on nowhere"},
        {BotStep::talk("hamlet", "hermit", {}, ""), "hamlet cannot be reached on foot"},
        {BotStep::talk("town", "keeper", {"weather"}, "", kHasRelic), "expected " + kHasRelic},
    };
    // Each case plays its one step on a fresh module. The last one is a talk that takes place but
    // leaves the expectation unmet, since the keeper has no topic for "weather" and so gives
    // nothing.
    for (const Case& c : cases) EXPECT_EQ(verify(vale(), {c.step}), failed(c.step, c.problem));

    // Without a world map the start map stands in for it.
    GenFiles townOnly = vale();
    townOnly["module.json"] = Json::parse(R"({"id":"vale","title":"Vale","start":{"map":"town","x":2,"y":3},
        "maps":["town"],"party":{"gold":0,"members":[{"name":"Ann","class":"fighter"}]}})");
    for (const char* path : {"maps/world.json", "maps/hamlet.json", "dungeons/crypt.json"}) townOnly.erase(path);
    ASSERT_TRUE(testing::loadErrors(townOnly).empty());
    EXPECT_EQ(verify(townOnly, {relic}), "ok");
}

TEST(VerifyPlot, AUseMustChangeTheCellUnlessTheStepExpectsSomething) {
    const BotStep open = BotStep::use("world", 4, 1, "iron_key");
    const BotStep through = BotStep::reach("world", 4, 1, true, "the seal is broken");
    const BotStep sealed = BotStep::reach("world", 4, 1, false, "sealed");
    EXPECT_EQ(verify(vale(), {sealed, getKey(), open, through}), "ok");

    EXPECT_EQ(verify(vale(), {open}), failed(open, "using iron_key changed nothing")) << "none owned";
    // The party owns no key here, so the cell stays sealed and the expectation is true from the
    // start. The step passes because an expectation takes the place of the check for a changed
    // cell.
    BotStep expecting = open;
    expecting.expect = "!has_item(\"iron_key\")";
    EXPECT_EQ(verify(vale(), {expecting}), "ok");
    const BotStep nowhere = BotStep::use("world", 4, 1, "iron_key");
    GenFiles walled = vale();
    // Rock now fills (4,0), (3,1), (5,1) and (4,2), all four cells beside the seal, so owning the
    // key is of no help.
    walled["maps/world.json"]["rows"] = Json::array({"....#.", ".TC#S#", "....#."});
    walled["maps/world.json"]["legend"]["#"] = "rock";
    EXPECT_EQ(verify(walled, {getKey(), nowhere}), failed(nowhere, "nobody can stand next to (4,1)"));
}

// The party has to walk from (2,1) to (3,1) and use the key across the edge. A standing cell left
// unwrapped as (-1,1) would miss the event, which sits on (3,1).
TEST(VerifyPlot, StandsOnTheWrappedCellBesideAGateAtColumnZero) {
    GenFiles files = vale();
    Json& world = files["maps/world.json"];
    // The only cell beside the seal at (0,1) is (3,1), across the edge.
    world["wrap"] = true;
    world["rows"] = Json::array({"####", "S#..", "####"});
    world["legend"]["#"] = "rock";
    world["entrances"] = Json::array();
    world["events"] = Json::parse(R"([{"trigger":"use_item","item":"iron_key","x":3,"y":1,
        "actions":[{"set_tile":{"x":0,"y":1,"tile":"grass"}}]}])");
    files["module.json"]["start"] = Json::parse(R"({"map":"world","x":2,"y":1})");
    EXPECT_EQ(verify(files, {getKey(), BotStep::use("world", 0, 1, "iron_key"),
                             BotStep::reach("world", 0, 1, true, "open")}),
              "ok");
}

TEST(VerifyPlot, LootsTheRoomCellWhateverMemberStandsInTheWay) {
    const BotStep loot = BotStep::loot("crypt", "hall", 4, 1, kHasRelic, "the relic");
    // The north start cells put the second of four members on (4,1).
    for (const int members : {1, 4}) {
        GenFiles files = vale();
        Json party = Json::array();
        for (int i = 0; i < members; ++i) {
            std::string name = "M";
            name += std::to_string(i);
            party.push_back({{"name", name}, {"class", "fighter"}});
        }
        // With one member the party takes only (5,1) and the relic cell is free. With four, M1
        // stands on it from the start, and the bot still has to set off its step event.
        files["module.json"]["party"]["members"] = party;
        EXPECT_EQ(verify(files, {loot}), "ok") << members << " members";
    }

    struct Case {
        BotStep step;
        std::string problem;
    };
    // A room of solid rock has no cell to put the party on.
    GenFiles solid = vale();
    solid["dungeons/crypt.json"]["rooms"][0]["legend"]["."] = "rock";
    const Case cases[] = {
        {BotStep::loot("vault", "hall", 4, 1, std::nullopt, ""), "no dungeon vault"},
        {BotStep::loot("crypt", "attic", 4, 1, std::nullopt, ""), "no room attic"},
        {BotStep::loot("crypt", "hall", 6, 6, kHasRelic, ""), "expected " + kHasRelic},
    };
    for (const Case& c : cases) EXPECT_EQ(verify(vale(), {c.step}), failed(c.step, c.problem));
    ASSERT_TRUE(testing::loadErrors(solid).empty());
    EXPECT_EQ(verify(solid, {loot}), failed(loot, "room hall did not open"));
}

TEST(VerifyPlot, StopsAtTheFirstFailingStepAndTurnsErrorsIntoProblems) {
    const BotStep blocked = BotStep::reach("world", 4, 1, true, "the seal");
    const BotStep crashing = BotStep::assume("crypt", "seen >", "broken condition", "relic");
    const VerifyReport report = verifyPlot(vale(), walkthrough({blocked, crashing}), 7);
    // Either step fails on its own, as the next check shows for the second, so a single problem
    // means that the replay ended at the first.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], failed(blocked, "cannot be reached on foot"));

    const std::string crash = verify(vale(), {crashing});
    // Only the beginning is compared, because the rest is the wording of the caught error.
    EXPECT_EQ(crash.rfind(failed(crashing, "crashed: "), 0), 0u) << crash;

    // A start map that no world entrance leads to leaves no start to flood
    // from.
    GenFiles inTown = vale();
    inTown["module.json"]["start"] = Json::parse(R"({"map":"town","x":2,"y":3})");
    // The party starts in town, but the one entrance left leads to the crypt, so no cell of the
    // world corresponds to the start.
    inTown["maps/world.json"]["entrances"] = Json::parse(R"([{"x":2,"y":1,"target":"crypt"}])");
    ASSERT_TRUE(testing::loadErrors(inTown).empty());
    EXPECT_EQ(verify(inTown, {blocked}), failed(blocked, "crashed: the start map town has no entrance on world"));
}

TEST(VerifyPlot, ClosesWindowsOfEnterEventsAndPlaysAnEndingsCutSceneThrough) {
    GenFiles files = vale();
    files["maps/town.json"]["events"] =
        Json::parse(R"([{"trigger":"enter","actions":[{"read":"Welcome","text":["Mind the counter."]}]}])");
    files["module.json"]["endings"] =
        Json::parse(R"({"victory":{"title":"Won","text":["The vale is safe."],"cutscene":"finale"}})");
    files["cutscenes.json"] = Json::parse(R"([{"id":"finale","stage":{"arena":"field"},"steps":[
        {"say":"","text":"The bells ring."},{"say":"","text":"Home at last.","window":true}]}])");
    ASSERT_TRUE(testing::loadErrors(files).empty());
    // The welcome window has to be closed before the first talk can happen. The relic comes first
    // because the second topic ends the game and starts the cut scene, whose last line waits in a
    // window.
    EXPECT_EQ(verify(files, {BotStep::talk("town", "keeper", {"relic"}, "", kHasRelic),
                             BotStep::talk("town", "keeper", {"crown"}, "the end", std::nullopt, true)}),
              "ok");
}

TEST(VerifyPlot, GivesUpOnCutScenesThatKeepPlayingEachOther) {
    GenFiles files = vale();
    // Nothing sets "seen", so each scene starts the other without end and every round opens
    // another window.
    files["cutscenes.json"] = Json::parse(R"([
        {"id":"ping","stage":{"arena":"field"},"steps":[{"say":"","text":"Ping.","window":true}],
         "then":[{"if":"!seen","then":[{"cutscene":"pong"}]}]},
        {"id":"pong","stage":{"arena":"field"},"steps":[{"say":"","text":"Pong.","window":true}],
         "then":[{"if":"!seen","then":[{"cutscene":"ping"}]}]}])");
    files["maps/town.json"]["npcs"][0]["topics"].push_back(
        Json::parse(R"({"words":["echo"],"text":"Listen.","actions":[{"cutscene":"ping"}]})"));
    ASSERT_TRUE(testing::loadErrors(files).empty());
    const BotStep echo = BotStep::talk("town", "keeper", {"echo"}, "");
    // The bot answers windows up to a fixed number of inputs and then reports a problem, so a loop
    // in the module's scenes cannot hang the check.
    EXPECT_EQ(verify(files, {echo}), failed(echo, "text windows kept opening for 64 inputs"));
}

} // namespace
} // namespace kestrune
