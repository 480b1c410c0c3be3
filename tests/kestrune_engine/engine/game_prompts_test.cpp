/*
 * Tests the questions the game asks while a command or a conversation is under way: a number, a
 * party member, a line of text, a single key or a direction. Asking stores one pending prompt with
 * its callbacks, and the inputs that follow go to it until it answers or is cancelled. The prompt
 * is cleared before its callback runs, so a callback may ask the next question itself. Escape
 * calls the cancel callback where one was given; otherwise the command is finished and a new
 * command line opens.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

ModuleFiles partyOf(int members) {
    std::string list;
    for (int i = 1; i <= members; ++i) {
        list += std::string(i > 1 ? "," : "") + R"({"name":"M)" + std::to_string(i) + R"(","class":"fighter"})";
    }
    return with(townFiles(), "module.json",
                R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],"party":{"members":[)" +
                    list + "]}}");
}

std::string lastLine(const Game& game) {
    const Lines lines = game.log.lines();
    return lines.empty() ? std::string() : lines.back();
}

// A number prompt behind the open line "How many?", as the shops ask.
struct NumberPrompt {
    // Both callbacks capture this, so the struct has to stay where it was built for as long as the
    // prompt is pending; the tests make it a local and don't copy it.
    explicit NumberPrompt(int64_t maximum) : game(loadModule(townFiles()), 1) {
        game.log.prompt("How many?");
        Access::askNumber(game, maximum, [this](int64_t n) { answer = n; }, [this] { cancelled = true; });
    }
    Game game;
    std::optional<int64_t> answer;
    bool cancelled = false;
};

} // namespace

TEST(NumberPrompt, TypedDigitsAndArrowsShowAfterThePrefix) {
    struct Case {
        const char* name;
        std::function<void(Game&)> inputs;
        const char* shown;
    };
    // The maximum of 25 bounds the arrows but not typing. North makes 47 + 1 = 48 and is held at
    // 25; west makes 9 - 10 = -1 and is held at 0. Typing stops at three digits, so 4712 leaves
    // 471.
    const Case cases[] = {
        {"two digits", [](Game& g) { type(g, "47"); }, "How many?47"},
        {"a fourth digit is refused", [](Game& g) { type(g, "4712"); }, "How many?471"},
        {"north from 47 stops at the maximum", [](Game& g) { type(g, "47"), press(g, Direction::north); }, "How many?25"},
        {"east adds ten", [](Game& g) { type(g, "2"), press(g, Direction::east); }, "How many?12"},
        {"east from 20 stops at the maximum", [](Game& g) { type(g, "20"), press(g, Direction::east); }, "How many?25"},
        {"south from nothing stays 0", [](Game& g) { press(g, Direction::south); }, "How many?0"},
        {"west from 9 stays 0", [](Game& g) { type(g, "9"), press(g, Direction::west); }, "How many?0"},
        {"a leading 0 is replaced", [](Game& g) { type(g, "05"); }, "How many?5"},
        {"other characters are ignored", [](Game& g) { type(g, "a1-"); }, "How many?1"},
    };
    for (const Case& c : cases) {
        NumberPrompt p(25);
        c.inputs(p.game);
        EXPECT_EQ(lastLine(p.game), c.shown) << c.name;
        // An edit must not answer: the prompt still waits, with its line open.
        EXPECT_EQ(p.answer, std::nullopt) << c.name;
        EXPECT_TRUE(p.game.log.keepOpen()) << c.name;
    }
}

TEST(NumberPrompt, EnterAnswersWithTheTypedNumberUnbounded) {
    // Typed digits are not held to the maximum; whoever asked checks it.
    NumberPrompt p(25);
    type(p.game, "47");
    enter(p.game);
    EXPECT_EQ(p.answer, 47);
    EXPECT_FALSE(p.game.log.keepOpen());
    EXPECT_EQ(p.game.pendingKind(), std::nullopt);

    NumberPrompt zero(25);
    type(zero.game, "0");
    type(zero.game, "5");
    enter(zero.game);
    EXPECT_EQ(zero.answer, 5);

    NumberPrompt nothing(25);
    enter(nothing.game);
    // Enter with nothing typed counts as 0, so whoever asks has to be ready for that number.
    EXPECT_EQ(nothing.answer, 0);
}

TEST(NumberPrompt, ANegativeMaximumHoldsArrowsAtZeroAndEscapeCancels) {
    NumberPrompt p(-3);
    // 0 + 10 is above -3, but the lower bound of 0 wins; a result of -3 would hand the caller a
    // negative count.
    press(p.game, Direction::east);
    EXPECT_EQ(lastLine(p.game), "How many?0");
    escape(p.game);
    EXPECT_TRUE(p.cancelled);
    EXPECT_EQ(p.answer, std::nullopt);
    EXPECT_FALSE(p.game.log.keepOpen());  // the cancel closed the line first
    EXPECT_EQ(p.game.pendingKind(), std::nullopt);
}

TEST(PlayerPrompt, TakesOnlyDigitsOfMembers) {
    const auto module = loadModule(partyOf(3));
    for (const bool inventory : {false, true}) {
        Game game(module, 1);
        std::optional<int64_t> picked;
        Access::askPlayer(game, [&](int64_t i) { picked = i; }, inventory);
        // 4 is past the last of three members, and letters, arrows and Enter pick nobody; the
        // prompt goes on waiting.
        type(game, "4a");
        press(game, Direction::north);
        enter(game);
        EXPECT_EQ(picked, std::nullopt);
        type(game, "0");
        // 0 stands for the inventory and answers -1, outside the member indexes 0 to 2. Where the
        // inventory isn't offered the same key is ignored.
        if (inventory) {
            EXPECT_EQ(picked, -1);
            continue;
        }
        EXPECT_EQ(picked, std::nullopt);
        type(game, "2");
        EXPECT_EQ(picked, 1);
        EXPECT_EQ(game.log.lines(), Lines{"¢"});  // nothing echoed
    }
}

TEST(PlayerPrompt, APartyOfOneAnswersAtOnce) {
    Game game(loadModule(partyOf(1)), 1);
    std::optional<int64_t> picked;
    Access::askPlayer(game, [&](int64_t i) { picked = i; }, true);
    // Index 0 is handed on during the askPlayer call itself, so the callback has run before
    // askPlayer returns.
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(game.pendingKind(), std::nullopt);
}

TEST(PlayerPrompt, EscapeWithoutACancelFinishesTheCommand) {
    Game game(loadModule(partyOf(2)), 1);
    game.log.append("Ready for-", true);
    Access::askPlayer(game, [](int64_t) {});
    escape(game);
    // No empty text is appended for a player prompt: the line stays open
    // until the gap closes it.
    EXPECT_EQ(game.log.lines(), (Lines{"¢Ready for-", "", "¢"}));
    EXPECT_EQ(game.pendingKind(), std::nullopt);
}

TEST(TextPrompt, EchoesUpToFifteenCharactersAndAnswersTrimmed) {
    Game game(loadModule(townFiles()), 1);
    game.log.prompt("?");
    std::optional<std::string> said;
    Access::askText(game, [&](const std::string& text) { said = text; });
    type(game, " the quick brown fox");
    press(game, Direction::east);
    // The leading space counts toward the limit: " the quick brow" is 15 characters, and trimming
    // waits until the answer is given.
    EXPECT_EQ(game.typed, " the quick brow");
    EXPECT_EQ(lastLine(game), "? the quick brow");
    EXPECT_TRUE(game.log.keepOpen());
    enter(game);
    EXPECT_EQ(said, "the quick brow");
    EXPECT_FALSE(game.log.keepOpen());  // closed before the answer was handed on
}

TEST(TextPrompt, TrimsWhiteSpaceBeyondAsciiFromTheAnswer) {
    const auto module = loadModule(townFiles());
    struct Row {
        std::vector<std::string> keys;  // one character each
        std::string answer;
    };
    const Row rows[] = {
        {{" ", " ", "y", "e", "s", " "}, "yes"},
        {{"\t", "y", "\t"}, "y"},
        {{"\u00a0", "y", "e", "s", "\u3000"}, "yes"},
        {{"\u2003", "a", " ", "b", "\u202f", "\ufeff"}, "a b"},
        {{"\u00a0", "\u2028"}, ""},
        // Not white space: a zero-width space and a letter beyond the plane.
        {{"\u200b", "x"}, "\u200bx"},
        {{"\U0001F3B2", " "}, "\U0001F3B2"},
    };
    for (const Row& row : rows) {
        Game game(module, 1);
        std::optional<std::string> said;
        Access::askText(game, [&](const std::string& text) { said = text; });
        // One CharInput carries a whole character, which may take several bytes of UTF-8, as
        // U+1F3B2 takes four; trimming has to match whole characters, not bytes.
        for (const std::string& key : row.keys) game.handle(CharInput(key));
        enter(game);
        // A line of white space alone still answers, with empty text, rather than leaving said
        // unset.
        EXPECT_EQ(said, row.answer) << row.answer;
    }
}

TEST(TextPrompt, EscapeClosesTheLineBeforeTheCancelRuns) {
    Game game(loadModule(townFiles()), 1);
    game.log.prompt("?");
    bool closedFirst = false;
    Access::askText(game, [](const std::string&) {}, [&] { closedFirst = !game.log.keepOpen(); });
    type(game, "hi");
    escape(game);
    EXPECT_TRUE(closedFirst);
    // With a cancel callback there is no gap and no new "¢": what comes next is left to the
    // callback.
    EXPECT_EQ(game.log.lines(), (Lines{"¢", "?hi"}));
}

TEST(KeyPrompt, AnswersWithTheKeyInUpperCaseOrEmptyForEnter) {
    const auto module = loadModule(townFiles());
    {
        Game game(module, 1);
        game.log.prompt("Buy or sell?");
        std::optional<std::string> key;
        Access::askKey(game, [&](const std::string& k) { key = k; }, nullptr);
        press(game, Direction::west);
        EXPECT_EQ(key, std::nullopt);
        type(game, "b");
        EXPECT_EQ(key, "B");
        EXPECT_EQ(lastLine(game), "Buy or sell?B");
        EXPECT_FALSE(game.log.keepOpen());
    }
    {
        Game game(module, 1);
        std::optional<std::string> key;
        Access::askKey(game, [&](const std::string& k) { key = k; }, nullptr);
        enter(game);
        EXPECT_EQ(key, "");
        EXPECT_FALSE(game.log.keepOpen());
    }
    {
        // Without a cancel callback Escape finishes the command.
        Game game(module, 1);
        game.log.prompt("Weapon:");
        Access::askKey(game, [](const std::string&) {}, nullptr);
        escape(game);
        EXPECT_EQ(game.log.lines(), (Lines{"¢", "Weapon:", "", "¢"}));
    }
}

TEST(Prompts, ACallbackMayAskAgain) {
    Game game(loadModule(townFiles()), 1);
    std::vector<std::string> keys;
    // A named std::function, because the callback passes itself on. It is captured by reference,
    // so it has to outlive the prompts that call it.
    std::function<void(const std::string&)> next = [&](const std::string& k) {
        keys.push_back(k);
        if (keys.size() < 3) Access::askKey(game, next, nullptr);
    };
    Access::askKey(game, next, nullptr);
    type(game, "abcd");
    // The fourth key finds no prompt of this chain left and is not collected.
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(game.pendingKind(), std::nullopt);
}

TEST(Prompts, DirectionPromptsAppendTheLabelBeforeTheCallback) {
    Game game(loadModule(townFiles()), 1);
    game.log.append("Talk-", true);
    std::string seen;
    Access::askDirection(game, [&](Direction) { seen = lastLine(game); });
    escape(game);  // no cancel callback: the command is over
    EXPECT_EQ(game.pendingKind(), std::nullopt);
    EXPECT_EQ(seen, "");

    Access::askDirection(game, [&](Direction) { seen = lastLine(game); });
    press(game, Direction::west);
    // Escape has opened a new command line by then, so the label lands right behind its mark,
    // without the "Talk-" of the first command.
    EXPECT_EQ(seen, "¢West");
}
