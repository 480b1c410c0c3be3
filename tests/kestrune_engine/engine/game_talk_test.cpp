/*
 * Checks talking to people, from the Talk command and its typed questions to topics, yes or no
 * answers, and the turn a talk costs. Most tests drive a Game by keys and compare the log, where
 * typed words are echoed after the question mark of the prompt. One test calls Conversation
 * directly to cover word matching without prompts. Both routes record topics that answer once in
 * the game's onceKeys, so what was said earlier changes later replies. A talk takes its single
 * turn when it ends, not for each question.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/conversation.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// The party at (2, 2); Mira east of it with topics, Tom south without any,
// the sage beyond the counter to the west; a counter with nobody behind it
// to the north.
ModuleFiles talkFiles(bool capitals = false, int sageTurnsAway = 0) {
    // The module names no party, so the game supplies a single member, the Wanderer seen in the
    // fight at the end.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "text":{"npcUppercase":)" + std::string(capitals ? "true" : "false") + "}}";
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"counter","special":"counter"}])";
    // The order of Mira's topics matters, because the first one that matches and is still open
    // answers. The quest topic that answers once stands before the plain one, which takes over
    // afterwards. The letter topic has a yes branch but no branch for no.
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass","c":"counter"},
        "rows":[".....","..c..",".c...",".....","....."],
        "npcs":[
          {"id":"mira","name":"Mira","pronoun":"she","x":3,"y":2,"greeting":"Hello.","topics":[
            {"words":["treasure"],"text":"Gold lies north."},
            {"id":"quest","words":["quest"],"once":true,"text":"Will you help?",
             "ask":{"yes":{"text":"Thank you!","actions":[{"give":"sword"}]},"no":{"text":"Pity."}}},
            {"words":["quest"],"text":"You promised."},
            {"words":["secret"],"if":"gold > 100","text":"Hidden."},
            {"words":["ride"],"text":"A ride?","ask":{"yes":{"text":"Hop on."},"no":{"text":"Walk then."}}},
            {"words":["letter"],"text":"Read this.","actions":[{"read":"Letter","text":"Meet me."}],
             "ask":{"yes":{"text":"Good."}}},
            {"words":["job"],"text":"I keep the gate."}]},
          {"id":"tom","name":"Tom","pronoun":"","x":2,"y":3,"job":"Farmer."},
          {"id":"sage","name":"Sage","look":"an old sage","x":0,"y":2,"job":"Wisdom.","turnAway":)" +
                              std::to_string(sageTurnsAway) + R"(}]})";
    return files;
}

// Needs a text prompt to be waiting, since the words are typed into it and then entered.
void say(Game& game, const std::string& words) {
    type(game, words);
    enter(game);
}

// Talking takes two steps, the command key and then a direction, and leaves the interest prompt
// open if the person is willing to talk.
void talkTo(Game& game, Direction side) {
    type(game, "t");
    press(game, side);
}

// Returns the last n lines, or the whole log if it is shorter; the minimum keeps the iterator from
// moving in front of the first line.
Lines tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    return Lines(lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
}

} // namespace

// Tom has no topics, so his name comes from the built-in answers, and his empty pronoun is spoken
// as They.
TEST(GameTalk, APersonIsMetAskedAndLeftWithTheByeText) {
    Game game(loadModule(talkFiles()), 1);
    talkTo(game, Direction::south);
    say(game, "name");
    // An empty line at the interest prompt ends the talk. The turn is counted then, and no prompt
    // is left pending.
    enter(game);
    EXPECT_EQ(game.log.lines(), (Lines{"¢Talk-South", "You meet Tom.", "", "Your interest:", "?name", "",
                                       "They say: I am Tom.", "", "Your interest:", "?", "", "BYE.", "", "¢"}));
    EXPECT_EQ(game.turn, 1);
    EXPECT_EQ(game.pendingKind(), std::nullopt);

    // Escape ends the talk the same way.
    talkTo(game, Direction::south);
    escape(game);
    EXPECT_EQ(tail(game, 5), (Lines{"?", "", "BYE.", "", "¢"}));
    EXPECT_EQ(game.turn, 2);
}

// Only what comes from the person is raised to capitals, the meeting line included. The game's own
// prompt, Your interest, keeps its case.
TEST(GameTalk, PeopleSpeakInCapitalsWhenTheModuleSaysSo) {
    Game game(loadModule(talkFiles(true)), 1);
    talkTo(game, Direction::east);
    say(game, "name");
    EXPECT_EQ(tail(game, 4), (Lines{"SHE SAYS: I AM MIRA.", "", "Your interest:", "?"}));
    EXPECT_EQ(game.log.lines()[1], "YOU MEET MIRA.");
}

TEST(GameTalk, WordsMatchTopicsByTheirFirstFourLetters) {
    // The module is held in a local because mira refers into it and the conversation uses her
    // topics until the end of the test.
    const auto module = loadModule(talkFiles());
    Game game(module, 1);
    const NpcDef& mira = module->maps().find("town")->npcs[0];
    // Conditions are tested against the live game on each reply, and once keys are written
    // straight into the game's set. That is why changing the gold further down opens the secret
    // topic without a new conversation.
    Conversation talk(mira, [&game](const std::optional<std::string>& c) { return ActionRunner::test(c, game); },
                      game.onceKeys);
    const struct {
        const char* typed;
        Lines lines;
        bool ended;
    } rows[] = {
        {"TREA", {"Gold lies north."}, false},   {" treasury ", {"Gold lies north."}, false},
        {"Treasure!", {"Gold lies north."}, false}, {"tre", {"I'm not sure about that."}, false},
        {"secret", {"I'm not sure about that."}, false}, {"job", {"I keep the gate."}, false},
        {"health", {"I'm feeling fine."}, false}, {"look", {"I'm not sure about that."}, false},
        {"Bye", {"BYE."}, true},                  {"   ", {"BYE."}, true},
    };
    // One conversation serves all rows and goes on answering after bye: ended is a sign to the
    // caller and does not close the object.
    for (const auto& row : rows) {
        const DialogResult result = talk.reply(row.typed);
        EXPECT_EQ(result.lines, row.lines) << row.typed;
        EXPECT_EQ(result.ended, row.ended) << row.typed;
    }
    // A once-topic answers once; then the next topic with the word does.
    const DialogResult first = talk.reply("quest");
    EXPECT_EQ(first.lines, Lines{"Will you help?"});
    ASSERT_NE(first.ask, nullptr);
    // The key is stored as soon as the topic is spoken, before its question is answered. It is
    // built from the topic's id, marked with an at sign, or from the topic's index if it has no
    // id, as in the last check of this test.
    EXPECT_TRUE(game.onceKeys.contains("talk:mira#@quest"));
    EXPECT_EQ(talk.reply("QUESTION").lines, Lines{"You promised."});
    EXPECT_EQ(talk.reply("quest").ask, nullptr);
    game.party.gold = 500;
    EXPECT_EQ(talk.reply("secret").lines, Lines{"Hidden."});
    // The question from the first reply is used after three more replies, so it must not point at
    // anything a later reply replaces. Answering no gives its text without touching the yes
    // actions.
    EXPECT_EQ(talk.answer(*first.ask, false).lines, Lines{"Pity."});

    // A leading y is enough for yes, in either case and after spaces. Words that are neither yes
    // nor no give no value, which lets the game ask again.
    for (const char* yes : {"yes", "Y", " yup", "Yo"}) EXPECT_EQ(Conversation::yesNo(yes), true) << yes;
    EXPECT_EQ(Conversation::yesNo("no"), false);
    EXPECT_EQ(Conversation::yesNo("maybe"), std::nullopt);
    EXPECT_EQ(Conversation::onceKey("tom", 3, std::nullopt), "talk:tom#3");
}

// The ride topic is not limited to one telling, so it can be asked twice here and abandoned the
// second time.
TEST(GameTalk, AQuestionIsAnsweredYesOrNo) {
    Game game(loadModule(talkFiles()), 1);
    talkTo(game, Direction::east);
    say(game, "ride");
    EXPECT_EQ(tail(game, 4), (Lines{"A ride?", "", "Your answer:", "?"}));
    // An unclear answer repeats the question prompt and keeps the same question open, so the y
    // that follows still belongs to the ride.
    say(game, "perhaps");
    EXPECT_EQ(tail(game, 6), (Lines{"?perhaps", "", "Yes or no?", "", "Your answer:", "?"}));
    say(game, "y");
    EXPECT_EQ(tail(game, 6), (Lines{"?y", "", "Hop on.", "", "Your interest:", "?"}));
    // Escape at an ordinary question says goodbye.
    say(game, "ride");
    escape(game);
    EXPECT_EQ(tail(game, 5), (Lines{"?", "", "BYE.", "", "¢"}));
    EXPECT_EQ(game.turn, 1);
}

TEST(GameTalk, TheQuestionOfAOnceTopicMustBeAnswered) {
    Game game(loadModule(talkFiles()), 1);
    talkTo(game, Direction::east);
    say(game, "quest");
    // Escape brings the question back instead of ending the talk, however often it is pressed. The
    // topic already counts as told at this point, so leaving now would put the sword out of reach
    // for good.
    escape(game);
    escape(game);
    EXPECT_EQ(tail(game, 6), (Lines{"?", "", "Yes or no?", "", "Your answer:", "?"}));
    EXPECT_EQ(game.pendingKind(), PromptKind::text);
    say(game, "yes");
    EXPECT_EQ(game.party.count("sword"), 1);
    // The repeated word now falls through to the second quest topic, which has no question, so the
    // talk returns to the interest prompt.
    say(game, "quest");
    EXPECT_EQ(tail(game, 4), (Lines{"You promised.", "", "Your interest:", "?"}));
}

// The letter opens a reader while the yes or no question is already waiting beneath it. Escape
// must go to the reader first and stop there; if it also reached the question, the talk would end
// with BYE.
TEST(GameTalk, AQuestionSurvivesTheCancelThatClosesItsWindow) {
    Game game(loadModule(talkFiles()), 1);
    talkTo(game, Direction::east);
    say(game, "letter");
    ASSERT_EQ(game.readers.size(), 1u);
    EXPECT_EQ(game.pendingKind(), PromptKind::text);
    escape(game);
    EXPECT_TRUE(game.readers.empty());
    EXPECT_EQ(game.pendingKind(), PromptKind::text);
    EXPECT_EQ(tail(game, 2), (Lines{"Your answer:", "?"}));
    say(game, "y");
    EXPECT_EQ(tail(game, 6), (Lines{"?y", "", "Good.", "", "Your interest:", "?"}));
}

// Talking across a counter looks one cell further: the counter at (1, 2) leads to the sage at (0,
// 2). Finding nobody costs no turn. The sage is introduced by his look text instead of his name.
TEST(GameTalk, CountersNoOneAndTurningAway) {
    Game game(loadModule(talkFiles()), 1);
    talkTo(game, Direction::north);
    EXPECT_EQ(tail(game, 4), (Lines{"¢Talk-North", "No one is there.", "", "¢"}));
    EXPECT_EQ(game.turn, 0);
    talkTo(game, Direction::west);
    EXPECT_EQ(tail(game, 5), (Lines{"¢Talk-West", "You meet an old sage.", "", "Your interest:", "?"}));
    escape(game);

    // With turnAway at 100 the sage refuses before any prompt opens, yet the attempt still uses a
    // turn.
    Game grumpy(loadModule(talkFiles(false, 100)), 1);
    talkTo(grumpy, Direction::west);
    EXPECT_EQ(grumpy.log.lines(), (Lines{"¢Talk-West", "You meet an old sage.", "They turn away!", "", "¢"}));
    EXPECT_EQ(grumpy.turn, 1);
}

TEST(GameTalk, HostilePeopleGiveNoResponse) {
    Game game(loadModule(talkFiles()), 1);
    // The flag is set on the person in the running game, after loading, and the talk has to check
    // it before offering any topics.
    game.npcs[0]->hostile = true;
    talkTo(game, Direction::east);
    // A hostile person beside the party attacks as the turn ends, and the
    // fight asks the first member.
    EXPECT_EQ(game.log.lines(), (Lines{"¢Talk-East", "No response!", "Mira attacks!", "", "Wanderer", "W:Hands", "¢"}));
    EXPECT_TRUE(game.combat.has_value());
    EXPECT_EQ(game.turn, 1);
}
