/*
 * Checks what the game writes to its message log, together with a few lookups that the text and
 * the rules depend on. A test builds a small module from file texts, starts a Game on it with a
 * fixed seed and drives it through public calls or through Access, which reaches the inner ones.
 * The log's lines are then compared in full, so an extra blank line or a lost prompt fails as
 * surely as a wrong word. A new game's log begins with "¢", which is why that mark heads the
 * expected lists.
 */
#include <limits>

#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// Two nested replacements: the inner call swaps in module.json, the outer one variables.json. Tam
// has no sex set, so the leader Kira alone carries the value under test.
ModuleFiles ledBy(const std::string& sex, bool capitals) {
    return with(with(townFiles(), "module.json",
                     R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
                         "text":{"npcUppercase":)" +
                         std::string(capitals ? "true" : "false") +
                         R"(},"party":{"members":[{"name":"Kira","class":"fighter","sex":")" + sex +
                         R"("},{"name":"Tam","class":"fighter"}]}})"),
                "variables.json", R"([{"id":"keys","initial":3}])");
}

} // namespace

TEST(GameOutput, MessagesFillPlaceholdersAndWrapAtForty) {
    Game game(loadModule(ledBy("female", false)), 1);
    // The filled text runs to 35 characters at "0"; " gold." would make 41, one past the width of
    // 40, so the break falls at that space.
    game.message("{name} the {class} and {name2}: {var:keys} keys, {var:gold} gold.");
    game.message(std::string(41, 'x'));
    EXPECT_EQ(game.log.lines(), (Lines{"¢", "Kira the Fighter and Tam: 3 keys, 0", "gold.", std::string(40, 'x'), "x"}));
}

TEST(GameOutput, TheLogKeepsItsNewestLines) {
    Game game(loadModule(townFiles()), 1);
    for (int i = 0; i < 250; ++i) game.message("line " + std::to_string(i));
    EXPECT_EQ(game.log.lineCount(), MessageLog::kMaxLines);
    EXPECT_EQ(game.log.lines().front(), "line 50");
    EXPECT_EQ(game.log.lines().back(), "line 249");
}

TEST(GameOutput, PeopleSpeakInCapitalsWhenTheModuleSaysSo) {
    for (const bool capitals : {false, true}) {
        Game game(loadModule(ledBy("other", capitals)), 1);
        Access::speak(game, {"Hello, {name}.", "Bye!"});
        // Plain lines are never changed.
        Access::say(game, "Hi {name}");
        const Lines expected = capitals ? Lines{"¢", "HELLO, KIRA.", "BYE!", "Hi {name}"}
                                        : Lines{"¢", "Hello, Kira.", "Bye!", "Hi {name}"};
        EXPECT_EQ(game.log.lines(), expected);
    }
}

TEST(GameOutput, PlaceholdersFollowTheLeadersSex) {
    const struct {
        const char* sex;
        const char* text;
    } rows[] = {{"female", "she"}, {"male", "he"}, {"other", "they"}};
    for (const auto& row : rows) {
        Game game(loadModule(ledBy(row.sex, false)), 1);
        EXPECT_EQ(Access::fillName(game, "{he}"), row.text) << row.sex;
    }
}

TEST(GameOutput, ARefusalSaysItsTextWithOneSoundAndGivesTheNextPrompt) {
    Game game(loadModule(townFiles()), 1);
    game.log.append("Board", false);
    // The refusal starts a line of its own, then come a gap line and a fresh prompt that stays
    // open for the next command.
    Access::fail(game, "Board what?");
    EXPECT_EQ(game.log.lines(), (Lines{"¢Board", "Board what?", "", "¢"}));
    EXPECT_EQ(game.events, (std::vector<GameEvent>{GameEvent::sound}));
    EXPECT_TRUE(game.log.keepOpen());
}

TEST(GameOutput, DoneOpensAQueuedShopOnlyWithoutAPrompt) {
    Game game(loadModule(townFiles()), 1);
    game.queuedShop = "nowhere";
    Access::askKey(game, [](const std::string&) {}, nullptr);
    Access::done(game);
    EXPECT_EQ(game.queuedShop, "nowhere");  // a prompt is pending: it waits
    EXPECT_EQ(game.log.lines(), (Lines{"¢", "", "¢"}));

    Game other(loadModule(townFiles()), 1);
    other.queuedShop = "nowhere";
    // The id is taken off the queue even though no shop of that name exists; the attempt is
    // reported as closed.
    Access::done(other);
    EXPECT_EQ(other.queuedShop, std::nullopt);
    EXPECT_EQ(other.log.lines(), (Lines{"¢", "", "Closed!", "", "¢"}));
}

TEST(GameOutput, RuleConstantsAreCutToWholeNumbers) {
    const auto module = loadModule(with(townFiles(), "rules.json",
                                        R"({"stats":[{"id":"str","name":"STR"}],
                                            "constants":{"trapDamage":12.9,"doorOpenTurns":-3.5,"hitBase":1e300,
                                                         "cannonRange":-1e300}})"));
    Game game(module, 1);
    // Cutting goes toward zero: -3.5 gives -3, where rounding down would give -4. Values past the
    // int64 range are held at its ends, since converting such a double directly is undefined in
    // C++.
    EXPECT_EQ(Access::rule(game, "trapDamage"), 12);
    EXPECT_EQ(Access::rule(game, "doorOpenTurns"), -3);
    EXPECT_EQ(Access::rule(game, "hitBase"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Access::rule(game, "cannonRange"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Access::rule(game, "torchTurns"), 100);  // the default
    EXPECT_EQ(Access::rule(game, "npcWanderRadius"), 4);
    // A name without a built-in default takes the fallback passed in, cut the same way; with no
    // fallback either, the lookup throws.
    EXPECT_EQ(Access::rule(game, "madeUp", 2.75), 2);
    EXPECT_THROW(Access::rule(game, "madeUp"), std::logic_error);
}

TEST(GameOutput, TileDefinitionsByIdOrNone) {
    Game game(loadModule(townFiles()), 1);
    ASSERT_NE(game.tileDef("water"), nullptr);
    EXPECT_TRUE(game.tileDef("water")->sail());
    EXPECT_EQ(game.tileDef("lava"), nullptr);
    EXPECT_EQ(game.tileDef(std::nullopt), nullptr);
    EXPECT_EQ(game.tileDef(game.current->tileAt(2, 2))->id, "grass");
}
