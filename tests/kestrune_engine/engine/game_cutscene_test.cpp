/*
 * Plays short cutscenes through a whole Game built from JSON and checks what a player would
 * notice: log lines, prompt, windows and positions. sceneFiles puts the scenes into the town
 * module; play queues one and sends the input that starts it, and further inputs carry it from
 * line to line. While a scene runs game.scene is set. When the last one ends the pointer is null
 * again, the "then" actions have run and the prompt is back.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/cutscene_player.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// The town with a party of two and the scenes given, each on the arena
// stage.
ModuleFiles sceneFiles(const std::string& scenes) {
    ModuleFiles files = townFiles();
    // Actors pick members by "leader" or by a number from 1, so with two members "party":3 finds
    // nobody.
    files["module.json"] =
        R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
            "party":{"members":[{"name":"Kira","class":"fighter"},{"name":"Tam","class":"fighter"}]}})";
    files["cutscenes.json"] = scenes;
    return files;
}

// Queues the scene and lets one input pass, which starts it.
void play(Game& game, const std::string& id) {
    Access::run(game, Json::array({{{"cutscene", id}}}));
    enter(game);
}

long countOf(const Game& game, const std::string& line) {
    const Lines lines = game.log.lines();
    return std::count(lines.begin(), lines.end(), line);
}

} // namespace

// Three lines need three inputs: "a" leaves Kira's line, the direction key leaves "One" and "b"
// leaves "Night falls.", which ends the scene.
TEST(GameCutscene, SpokenLinesWaitForKeysAndTheEndGivesThePromptBack) {
    Game game(loadModule(sceneFiles(R"([{"id":"talk","stage":{"arena":"field"},
        "actors":[{"id":"k","x":1,"y":1,"party":"leader"},{"id":"t","x":2,"y":1,"party":2,"name":"Tammy"}],
        "steps":[{"say":"k","text":"I am {name}."},{"say":"t","text":"One"},{"say":"","text":"Night falls."}],
        "then":[{"message":"After."}]}])")),
              1);
    play(game, "talk");
    ASSERT_NE(game.scene, nullptr);
    EXPECT_TRUE(game.log.hold());
    EXPECT_EQ(game.log.lines(), (Lines{"Kira says:", "I am Kira.", ""}));
    type(game, "a");
    press(game, Direction::north);
    EXPECT_EQ(game.y, 2);  // the scene takes the direction
    ASSERT_NE(game.scene, nullptr);
    type(game, "b");
    EXPECT_EQ(game.scene, nullptr);
    EXPECT_FALSE(game.log.hold());
    // An actor's own name wins over the member's, so Tam speaks as Tammy. The "then" message
    // stands after the last spoken line and before the new prompt "¢".
    EXPECT_EQ(game.log.lines(), (Lines{"Kira says:", "I am Kira.", "", "Tammy says:", "One", "", "Night falls.", "",
                                       "After.", "", "¢"}));
    EXPECT_TRUE(game.log.keepOpen());
}

// A named actor's line is filled, then spoken, which fills it once more; the
// narrator's line is filled once.
TEST(GameCutscene, ANamedActorsLineIsFilledAgainWhenSpoken) {
    ModuleFiles files = sceneFiles(R"([{"id":"talk","stage":{"arena":"field"},
        "actors":[{"id":"k","x":1,"y":1,"party":"leader"}],
        "steps":[{"say":"k","text":"I am {name}."},{"say":"","text":"Hail {name}."}]}])");
    // A member named {class} makes the number of passes visible: the first turns {name} into
    // {class}, and a second turns that into Fighter. The narrator's line stops after the first.
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"members":[{"name":"{class}","class":"fighter"}]}})";
    Game game(loadModule(files), 1);
    play(game, "talk");
    EXPECT_EQ(game.log.lines(), (Lines{"{class} says:", "I am Fighter.", ""}));
    type(game, "a");
    EXPECT_EQ(game.log.lines(), (Lines{"{class} says:", "I am Fighter.", "", "Hail {class}.", ""}));
}

// Escape leaves "firm" running, and it still ends on an ordinary key. A scene that doesn't mention
// "skippable" can be skipped: "Two" is not logged, but "then" runs all the same.
TEST(GameCutscene, EscapeSkipsOnlyScenesThatMayBeSkipped) {
    Game game(loadModule(sceneFiles(R"([
        {"id":"firm","stage":{"arena":"field"},"skippable":false,"steps":[{"say":"","text":"Listen."}]},
        {"id":"loose","stage":{"arena":"field"},"steps":[{"say":"","text":"One"},{"say":"","text":"Two"}],
         "then":[{"message":"Done."}]}])")),
              1);
    play(game, "firm");
    escape(game);
    ASSERT_NE(game.scene, nullptr);
    enter(game);
    EXPECT_EQ(game.scene, nullptr);

    play(game, "loose");
    escape(game);
    EXPECT_EQ(game.scene, nullptr);
    EXPECT_EQ(countOf(game, "Two"), 0);
    EXPECT_EQ(countOf(game, "Done."), 1);
}

// One input is enough to reach "slow". There is no third member, so the actor isn't cast and its
// line is dropped; the line whose condition fails is passed over; "wait":0 moves on without a key.
TEST(GameCutscene, ConditionsCastAndTimedLines) {
    Game game(loadModule(sceneFiles(R"([{"id":"s","stage":{"arena":"field"},
        "actors":[{"id":"third","x":1,"y":1,"party":3}],
        "steps":[{"say":"third","text":"Hi"},{"if":"gold > 5","say":"","text":"rich"},
                 {"say":"","text":"quick","wait":0},{"say":"","text":"slow"}]}])")),
              1);
    play(game, "s");
    ASSERT_NE(game.scene, nullptr);
    EXPECT_FALSE(game.scene->actors.contains("third"));
    EXPECT_EQ(game.log.lines(), (Lines{"quick", "", "slow", ""}));
    EXPECT_TRUE(game.scene->waitKey);
}

// The path "nxe" from (2, 2): n is taken as the scene starts and leads to (2, 1); x is no
// direction and takes no step; e leads to (3, 1) in the first advance. advance returns the
// milliseconds to wait, here 200, or nullopt once the scene waits for a key instead.
TEST(GameCutscene, WalksReturnTheirStepTimeUntilTheyAreDone) {
    Game game(loadModule(sceneFiles(R"([{"id":"walk","stage":{"arena":"field"},
        "actors":[{"id":"s","x":2,"y":2,"sprite":"npc_villager"}],
        "steps":[{"move":"s","path":"nxe","ms":200},{"say":"s","text":"Here."}]}])"),
                         true),
              1);
    Access::run(game, Json::array({{{"cutscene", "walk"}}}));
    Access::startScenes(game);
    ASSERT_NE(game.scene, nullptr);
    const SceneActor& actor = game.scene->actors.at("s");
    EXPECT_EQ((std::pair(actor.x, actor.y)), (std::pair(int64_t{2}, int64_t{1})));
    // Waiting for the clock, every input but Escape is ignored.
    type(game, "a");
    enter(game);
    EXPECT_EQ((std::pair(actor.x, actor.y)), (std::pair(int64_t{2}, int64_t{1})));
    EXPECT_EQ(game.scene->advance(game), 200);
    EXPECT_EQ((std::pair(actor.x, actor.y)), (std::pair(int64_t{3}, int64_t{1})));
    EXPECT_EQ(game.scene->advance(game), std::nullopt);
    EXPECT_TRUE(game.scene->waitKey);
    // An actor with neither a party member nor a name speaks under its id.
    EXPECT_EQ(game.log.lines().front(), "s says:");
}

TEST(GameCutscene, TextWindowsHoldTheSceneUntilTheyClose) {
    Game game(loadModule(sceneFiles(R"([{"id":"w","stage":{"arena":"field"},
        "steps":[{"say":"","text":"","window":true},{"say":"","text":"A letter.","window":true},
                 {"say":"","text":"after"}]}])"),
                         true),
              1);
    play(game, "w");
    // An empty window opens nothing; the scene goes on after the next input.
    EXPECT_TRUE(game.readers.empty());
    ASSERT_NE(game.scene, nullptr);
    EXPECT_TRUE(game.scene->waitWindow);
    enter(game);
    ASSERT_EQ(game.readers.size(), 1u);
    EXPECT_EQ(game.readers[0].paragraphs, Lines{"A letter."});
    // The window takes this Escape. The scene isn't skipped, and the same input carries it on to
    // its next line.
    escape(game);
    EXPECT_TRUE(game.readers.empty());
    EXPECT_EQ(countOf(game, "after"), 1);
    EXPECT_TRUE(game.scene->waitKey);
}

// The first input starts a, the second ends it and starts b, the third ends b. The unknown id adds
// no line, and the prompt comes back only after the whole queue.
TEST(GameCutscene, ScenesQueuedTogetherPlayOneAfterTheOther) {
    Game game(loadModule(sceneFiles(R"([
        {"id":"a","stage":{"arena":"field"},"steps":[{"say":"","text":"A"}],"then":[{"message":"end A"}]},
        {"id":"b","stage":{"arena":"field"},"steps":[{"say":"","text":"B"}]}])")),
              1);
    Access::run(game, Json::parse(R"([{"cutscene":"a"},{"cutscene":"b"},{"cutscene":"missing"}])"));
    enter(game);
    enter(game);
    ASSERT_NE(game.scene, nullptr);
    EXPECT_EQ(game.scene->def.id, "b");
    enter(game);
    EXPECT_EQ(game.scene, nullptr);
    EXPECT_EQ(game.log.lines(), (Lines{"A", "", "end A", "", "B", "", "¢"}));
}

// No step here waits for a key, so the chain runs inside the single input of play, which would not
// return without a limit. Each scene that ends logs "Again." once, so 64 counts scenes: 64 times
// loop, or loop and pong 32 times each. The limit is thus not kept per scene.
TEST(GameCutscene, ScenesThatQueueThemselvesStopAfterTheChainLimit) {
    for (const char* scenes : {
             R"([{"id":"loop","stage":{"arena":"field"},"steps":[{"wait":0}],
                  "then":[{"message":"Again."},{"cutscene":"loop"}]}])",
             R"([{"id":"loop","stage":{"arena":"field"},"steps":[{"sound":"bell"}],
                  "then":[{"message":"Again."},{"cutscene":"pong"}]},
                 {"id":"pong","stage":{"arena":"field"},"steps":[],"then":[{"message":"Again."},{"cutscene":"loop"}]}])"}) {
        Game game(loadModule(sceneFiles(scenes), true), 1);
        play(game, "loop");
        EXPECT_EQ(game.scene, nullptr);
        EXPECT_TRUE(game.sceneQueue.empty());
        EXPECT_EQ(countOf(game, "Again."), 64);
        EXPECT_EQ(game.log.lines().back(), "¢");
        // The game plays on.
        press(game, Direction::east);
        EXPECT_EQ(game.x, 3);
        // The queue was emptied, so the next input doesn't take the chain up again.
        EXPECT_EQ(countOf(game, "Again."), 64);
    }
}

TEST(GameCutscene, AScenesEndReopensTheLineItCovered) {
    Game game(loadModule(sceneFiles(R"([{"id":"s","stage":{"arena":"field"},"steps":[{"say":"","text":"Hm."}]}])")),
              1);
    Access::say(game, "Your interest:");
    game.log.prompt("?");
    Access::run(game, Json::array({{{"cutscene", "s"}}}));
    Access::startScenes(game);
    // The open "?" is put aside while the scene uses the log; the end restores it instead of the
    // usual "¢".
    EXPECT_EQ(game.savedPrompt, "?");
    enter(game);
    EXPECT_EQ(game.log.lines(), (Lines{"¢", "Your interest:", "", "Hm.", "", "?"}));
    EXPECT_TRUE(game.log.keepOpen());
}
