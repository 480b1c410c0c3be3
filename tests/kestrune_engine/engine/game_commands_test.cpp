/*
 * Types command letters into a Game and compares what comes back: the log, the queued events and
 * the turn counter. A small town with three people and a one-level dungeon gives the commands
 * something to work on. Most tests compare the complete log, where "¢" opens an input line, the
 * command's echo follows it, and an answer is closed by an empty line and a new prompt. An event
 * standing for a sound and a turn that does or does not pass tell a refusal from a command carried
 * out.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// The town with a party of the members given, a dungeon, a monster and
// people: Ann (a guard), Bob (a guard) and Cid, who stands east of the party.
ModuleFiles commandFiles(const std::string& members, const std::string& moduleExtra = "") {
    // The extra text is pasted in behind the party object, so it has to begin with its own comma.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "dungeons":["cellar"],"party":{"members":)" + members + "}" + moduleExtra + "}";
    files["dungeons/cellar.json"] = R"({"id":"cellar","name":"Cellar","size":4,"start":{"x":1,"y":1},
        "legend":{"#":"wall",".":"floor"},"levels":[{"rows":["####","#..#","#..#","####"]}]})";
    // The order matters to the tests, which reach people by index: 0 and 1 are the guards, 2 is
    // Cid on the cell next to the party's start.
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."],
        "npcs":[{"id":"ann","name":"Ann","x":0,"y":0,"guard":true},{"id":"bob","name":"Bob","x":4,"y":0,"guard":true},
                {"id":"cid","name":"Cid","x":3,"y":2}]})";
    return files;
}

const std::string kOne = R"([{"name":"Kira","class":"fighter"}])";
const std::string kThree =
    R"([{"name":"Kira","class":"fighter"},{"name":"Tam","class":"fighter"},{"name":"Lu","class":"fighter"}])";

// Puts the party into the dungeon directly, without a command, so the log still holds just the
// first prompt. The state points at the instance kept in the game's own map.
void enterCellar(Game& game, const std::shared_ptr<const GameModule>& module) {
    DungeonInstance& cellar =
        game.dungeonInstances.emplace("cellar", *module->dungeons().find("cellar")).first->second;
    game.dungeon = DungeonState{&cellar, 0, 1, 1, Direction::north};
}

} // namespace

TEST(GameCommands, HoleUpIsNotYetWithoutSoundOrTurn) {
    Game game(loadModule(commandFiles(kOne)), 1);
    type(game, "h");
    EXPECT_EQ(game.log.lines(), (Lines{"¢Hole up", "Not yet!", "", "¢"}));
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(game.turn, 0);
}

TEST(GameCommands, OtherCharactersAreNoCommands) {
    Game game(loadModule(commandFiles(kOne)), 1);
    type(game, "5+ #");
    game.handle(CharInput("é"));
    // Neither the symbols nor the letter outside ASCII is echoed; the open prompt stays as it was.
    EXPECT_EQ(game.log.lines(), Lines{"¢"});
}

TEST(GameCommands, AFightAndADungeonRefuseTheirLetters) {
    const auto module = loadModule(commandFiles(kOne));
    Game fight(module, 1);
    // A fight with no foes and no members on the field is enough here, because the letter is
    // refused before any of them matter.
    fight.combat.emplace(std::make_shared<ArenaDef>(*module->arenas().find("field")));
    type(fight, "t");
    // The fight's prompt comes back.
    EXPECT_EQ(fight.log.lines(), (Lines{"¢Talk-", "Not here!", "", "¢"}));
    EXPECT_EQ(fight.events.size(), 1u);

    Game below(module, 1);
    enterCellar(below, module);
    type(below, "e");
    EXPECT_EQ(below.log.lines(), (Lines{"¢Enter", "Not here!", "", "¢"}));
    type(below, "h");
    EXPECT_EQ(below.log.lines().back(), "¢");
    // An answer is followed by an empty line and the prompt, so its text is third from the end.
    EXPECT_EQ(below.log.lines()[below.log.lineCount() - 3], "Not yet!");
}

TEST(GameCommands, AModulesTermChangesTheEchoButNotTheOpenLine) {
    Game game(loadModule(commandFiles(kOne, R"(,"terms":{"cmd.A":"Hit"})")), 1);
    type(game, "a");
    EXPECT_EQ(game.log.lines(), Lines{"¢Hit"});
    // The new term has no trailing dash, yet the line must stay open for the direction: staying
    // open belongs to the command and not to its text.
    EXPECT_TRUE(game.log.keepOpen());
    press(game, Direction::north);
    EXPECT_EQ(game.log.lines(), (Lines{"¢HitNorth", "Nothing to attack!", "", "¢"}));
    EXPECT_TRUE(game.events.empty());
    // An attack on an empty cell costs no turn.
    EXPECT_EQ(game.turn, 0);
}

TEST(GameCommands, AttackingAPersonWhoWasNotHostileCallsTheGuardsOnce) {
    Game game(loadModule(commandFiles(kOne)), 1);
    type(game, "a");
    press(game, Direction::east);
    // The guards stand in the far corners of the map and turn hostile all the same; nearness plays
    // no part.
    EXPECT_TRUE(game.npcs[0]->hostile && game.npcs[1]->hostile && game.npcs[2]->hostile);
    EXPECT_TRUE(game.npcs[2]->engaged);
    EXPECT_EQ(game.turn, 1);
    // The attacked person is fought at once: the fight asks the first member.
    EXPECT_EQ(game.log.lines(), (Lines{"¢Attack-East", "Guards!", "", "Kira", "W:Hands", "¢"}));
    EXPECT_TRUE(game.combat.has_value());
    // The guards are called once: a blow in the fight says nothing of them.
    type(game, "a");
    press(game, Direction::east);
    const Lines lines = game.log.lines();
    // The second attack is typed while the fight is on, so it is a blow in the fight and not a new
    // attack on a person.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Guards!"), 1);
}

TEST(GameCommands, ZtatsOpensASheetOrTheInventory) {
    Game one(loadModule(commandFiles(kOne)), 1);
    type(one, "z");
    // With one member there is nobody to choose: the sheet opens at once, and the echo fills in
    // the 1.
    EXPECT_EQ(one.sheet, 0);
    EXPECT_EQ(one.log.lines(), Lines{"¢Ztats for-1"});

    Game three(loadModule(commandFiles(kThree)), 1);
    type(three, "z");
    type(three, "4");
    // The party has three members, so 4 is ignored and the question stays open for the next key.
    EXPECT_EQ(three.sheet, std::nullopt);
    type(three, "0");
    // Sheets count from 0, so 0 to 2 are the members and 3, one past the last, is the inventory.
    EXPECT_EQ(three.sheet, 3);
    EXPECT_EQ(three.log.lines(), Lines{"¢Ztats for-0"});
}

TEST(GameCommands, YellAndVolume) {
    Game game(loadModule(commandFiles(kOne)), 1);
    type(game, "y");
    enter(game);
    // Yelling nothing ends the command without an answer.
    EXPECT_EQ(game.log.lines(), (Lines{"¢Yell-", "", "¢"}));
    type(game, "yhey you");
    enter(game);
    // The typed text stays as entered on the input line and is repeated in capitals below it.
    EXPECT_EQ(game.log.lines(), (Lines{"¢Yell-", "", "¢Yell-hey you", "HEY YOU", "", "¢"}));
    type(game, "v");
    EXPECT_FALSE(game.settings.sound);
    // Switching the sound queues a settings event, which reports that the settings have changed.
    EXPECT_EQ(game.events, std::vector<GameEvent>{GameEvent::settings});
    type(game, "v");
    EXPECT_TRUE(game.settings.sound);
    EXPECT_EQ(game.log.lines().back(), "¢");
    EXPECT_EQ(game.log.lines()[game.log.lineCount() - 3], "Sound on");
}

TEST(GameCommands, QuitSaysThereIsNoSaving) {
    Game game(loadModule(commandFiles(kOne)), 1);
    type(game, "q");
    EXPECT_EQ(game.log.lines(), (Lines{"¢Quit & save", "Cannot save!", "", "¢"}));
    EXPECT_EQ(game.events.size(), 1u);
}
