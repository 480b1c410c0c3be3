/*
 * Builds games from small in-memory modules and checks how they start, where they draw random
 * numbers and which open mode takes an input. Most inputs go through Game::handle, while prompts
 * are opened through the access struct because the key presses here do not open them. Several
 * tests keep a second Rng with the game's seed and advance it by the draws they expect, so equal
 * states at the end mean no draw was added or lost. The dispatch test at the end sets modes
 * directly on the game and reads from the changed state which one took the key.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/cutscene_player.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// The town with people, a chest and a ship; conditions that call rand show
// where the game draws.
ModuleFiles busyTown(const std::string& npcCondition, const std::string& chestCondition) {
    // Both conditions are spliced into JSON string values, so a quote inside one has to arrive
    // already escaped for JSON. Bob's condition is fixed and draws nothing, which leaves Ann and
    // the chest as the places where a rand can be put.
    return with(townFiles(), "maps/town.json",
                R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."],
                    "npcs":[{"id":"ann","name":"Ann","x":1,"y":1,"if":")" +
                    npcCondition + R"("},
                            {"id":"bob","name":"Bob","x":3,"y":1,"if":"gold > 5","movement":"hostile"}],
                    "objects":[{"type":"chest","x":4,"y":4,"if":")" +
                    chestCondition + R"("},
                               {"type":"ship","x":0,"y":4},{"type":"balloon","x":4,"y":0}]})");
}

} // namespace

TEST(Game, ATinyTownStartsWithTheCommandPromptAndTheFirstDrawsWind) {
    const auto module = loadModule(townFiles());
    Game game(module, 1);
    EXPECT_EQ(game.log.lines(), Lines{"¢"});
    EXPECT_TRUE(game.log.keepOpen());
    // A generator with the same seed predicts the wind from one nextInt(4). Comparing the states
    // afterwards also catches an extra draw that happens to leave the wind unchanged.
    Rng expected(1);
    EXPECT_EQ(game.wind, directionAt(static_cast<int>(expected.nextInt(4))));
    EXPECT_EQ(game.rng.state(), expected.state());  // nothing else was drawn
    ASSERT_NE(game.current, nullptr);
    EXPECT_EQ(game.current->def.id, "town");
    EXPECT_EQ(game.x, 2);
    EXPECT_EQ(game.y, 2);
    EXPECT_EQ(game.visited, (std::set<std::string>{"town"}));
    EXPECT_TRUE(game.started);
    EXPECT_EQ(game.turn, 0);
    EXPECT_EQ(game.pendingKind(), std::nullopt);
    EXPECT_TRUE(game.events.empty());
    ASSERT_EQ(game.party.members.size(), 1u);
    EXPECT_EQ(game.party.members[0].name, "Wanderer");
    EXPECT_EQ(game.settings.toJson().dump(), R"({"music":6,"sfx":10,"sound":true,"uppercase":false,"idle":null})");
}

TEST(Game, WithoutItsStartMapTheGameIsNotBuilt) {
    const auto module = loadModule(
        with(townFiles(), "module.json",
             R"({"id":"t","title":"T","start":{"map":"castle","x":0,"y":0},"maps":["town"]})"),
        true);
    // A try block is used instead of EXPECT_THROW so that the message can be compared too. FAIL
    // records the failure and returns from the test if the constructor succeeds.
    try {
        Game game(module, 1);
        FAIL() << "built without a start map";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "start map \"castle\" not loaded");
    }
}

TEST(Game, TheStartMapsPeopleAndVehiclesArePlaced) {
    const auto module = loadModule(busyTown("gold < 5", "true"));
    Game game(module, 3);
    // An npc whose condition fails stays in the list and is only marked as not present, so the
    // indexes follow the order in the map file.
    ASSERT_EQ(game.npcs.size(), 2u);
    EXPECT_EQ(game.npcs[0]->def.id, "ann");
    EXPECT_TRUE(game.npcs[0]->present);
    EXPECT_FALSE(game.npcs[0]->hostile);
    EXPECT_EQ(game.npcs[1]->x, 3);
    EXPECT_FALSE(game.npcs[1]->present);  // gold is 0
    EXPECT_TRUE(game.npcs[1]->hostile);
    // The chest comes first among the map's objects but is no vehicle, so the ship has index 0 and
    // the balloon index 1.
    ASSERT_EQ(game.vehicles.size(), 2u);
    EXPECT_EQ(game.vehicles[0].transport, Transport::ship);
    EXPECT_EQ(game.vehicles[0].map, "town");
    EXPECT_EQ(game.vehicles[0].x, 0);
    EXPECT_EQ(game.vehicles[0].y, 4);
    EXPECT_EQ(game.vehicles[0].facing, Direction::west);
    EXPECT_EQ(game.vehicles[1].transport, Transport::balloon);
}

TEST(Game, DrawsComeInTheirFixedOrder) {
    // People's conditions are tested before the wind is drawn, the chests'
    // after the game has begun and again after every input.
    const auto module = loadModule(busyTown("rand(10) >= 0", "rand(7) >= 0"));
    Game game(module, 11);
    // The mirror draws 10 for Ann, 4 for the wind and 7 for the chest. Both conditions compare
    // with >= 0 and so hold for whatever is drawn, which keeps the town the same while the draws
    // are counted.
    Rng expected(11);
    expected.nextInt(10);
    const Direction wind = directionAt(static_cast<int>(expected.nextInt(4)));
    expected.nextInt(7);
    EXPECT_EQ(game.wind, wind);
    EXPECT_EQ(game.rng.state(), expected.state());

    enter(game);  // does nothing, but the chests are tested again
    expected.nextInt(7);
    EXPECT_EQ(game.rng.state(), expected.state());
    EXPECT_EQ(game.log.lines(), Lines{"¢"});

    // A chest already taken is not tested.
    game.current->openedChests.insert(0);
    // The mirror is not advanced this time: with the town's one chest marked as opened, its
    // rand(7) must not be evaluated after the input.
    enter(game);
    EXPECT_EQ(game.rng.state(), expected.state());
}

TEST(Game, SeedZeroPlaysLikeItsReplacementState) {
    const auto module = loadModule(busyTown("rand(100) < 50", "rand(3) == 1"));
    Game zero(module, 0);
    Game same(module, 625341585);
    // 2^32 has only zeros in its low 32 bits, so it is expected to be cut down to seed 0 and to
    // get the same replacement.
    Game wrapped(module, int64_t{1} << 32);
    // Feeding the same mixed inputs to the three games lets a difference in state grow into a
    // different wind, log or generator state.
    for (Game* g : {&zero, &same, &wrapped}) {
        type(*g, "7a?z");
        press(*g, Direction::east);
        escape(*g);
    }
    EXPECT_EQ(zero.wind, same.wind);
    EXPECT_EQ(zero.rng.state(), same.rng.state());
    EXPECT_EQ(zero.rng.state(), wrapped.rng.state());
    EXPECT_EQ(zero.log.lines(), same.log.lines());
    EXPECT_EQ(zero.events, same.events);
}

TEST(Game, TheSameModuleSeedAndInputsGiveTheSameGame) {
    const auto module = loadModule(busyTown("rand(100) < 50", "rand(3) == 1"));
    // Every call builds a fresh game on the one shared module, so a run that altered the module
    // could also show up as a difference between two runs.
    const auto play = [&](int64_t seed) {
        Game game(module, seed);
        type(game, "hello?");
        press(game, Direction::south);
        enter(game);
        // The callback captures the game by reference, which is fine because the prompt lives
        // inside that game. Typing 12 against a maximum of 9 goes past the limit; what comes of it
        // is not checked by itself, just that equal seeds agree on it.
        Access::askNumber(game, 9, [&game](int64_t n) { game.message("took " + std::to_string(n)); }, nullptr);
        type(game, "12");
        press(game, Direction::north);
        enter(game);
        return std::make_tuple(game.log.lines(), game.rng.state(), game.party.toJson().dump(), game.events.size());
    };
    EXPECT_EQ(play(42), play(42));
    // Element 1 is the generator state. It is the value compared here because two seeds could
    // still produce the same log or party.
    EXPECT_NE(std::get<1>(play(42)), std::get<1>(play(43)));
}

TEST(Game, TextWindowsTakeInputFirstWithoutMarkingTheLogSeen) {
    const auto module = loadModule(townFiles());
    Game game(module, 1);
    // Two windows are opened so that one confirm can be seen to close just one of them and to
    // leave the overhead view behind them alone.
    game.readers.emplace_back().paragraphs = {"A sign."};
    game.readers.emplace_back().paragraphs = {"Another."};
    game.peer.emplace();
    enter(game);
    EXPECT_EQ(game.readers.size(), 1u);
    EXPECT_TRUE(game.peer.has_value());
    EXPECT_EQ(game.log.seen(), 0u);

    // Help pages on screen take precedence over the windows.
    game.help = decltype(game.help)::value_type{};
    // The same key now goes to the help: the remaining window stays, and the log counts as seen,
    // unlike after the confirm that a window took.
    enter(game);
    EXPECT_EQ(game.readers.size(), 1u);
    EXPECT_EQ(game.log.seen(), 1u);
}

TEST(Game, TheOverheadViewIsClosedByAnyInputAlone) {
    const auto module = loadModule(townFiles());
    // The confirm input is a shared instance that the test does not own, so its pointer gets a
    // deleter that does nothing. The other two inputs are owned in the usual way.
    for (const auto& input : std::vector<std::shared_ptr<const GameInput>>{
             std::make_shared<CharInput>("t"), std::make_shared<DirectionInput>(Direction::north),
             std::shared_ptr<const GameInput>(&ConfirmInput::instance(), [](const GameInput*) {})}) {
        Game game(module, 1);
        bool answered = false;
        // A direction prompt waits beneath the view. If the closing key were passed on, the north
        // input would answer it, so an untouched prompt proves that the key was used up.
        Access::askDirection(game, [&answered](Direction) { answered = true; });
        game.peer.emplace();
        game.handle(*input);
        EXPECT_FALSE(game.peer.has_value());
        EXPECT_FALSE(answered);
        EXPECT_EQ(game.pendingKind(), PromptKind::direction);
        EXPECT_EQ(game.log.lines(), Lines{"¢"});
    }
}

TEST(Game, InputsThatNothingTakesChangeNothing) {
    const auto module = loadModule(townFiles());
    Game game(module, 1);
    type(game, "5+ ");
    enter(game);
    escape(game);
    EXPECT_EQ(game.log.lines(), Lines{"¢"});
    EXPECT_TRUE(game.log.keepOpen());
    EXPECT_TRUE(game.events.empty());

    // Once the game is over, even a direction and a letter leave the log with its single prompt
    // line.
    game.gameOver = true;
    press(game, Direction::west);
    type(game, "a");
    EXPECT_EQ(game.log.lines(), Lines{"¢"});
}

TEST(Game, APendingPromptTakesDirectionsBeforeTheMap) {
    const auto module = loadModule(townFiles());
    Game game(module, 1);
    // The text is put on the open prompt line, so the chosen direction is echoed right behind it
    // and the log reads "¢Look-South".
    game.log.append("Look-", true);
    std::optional<Direction> got;
    // The callback has to call done itself; that adds the blank line and the new prompt expected
    // at the end of the log.
    Access::askDirection(game, [&](Direction d) {
        got = d;
        Access::done(game);
    });
    // A letter and a confirm are no answer to a direction prompt and must leave it pending.
    type(game, "x");
    enter(game);
    EXPECT_EQ(game.pendingKind(), PromptKind::direction);
    press(game, Direction::south);
    EXPECT_EQ(got, Direction::south);
    // The party still stands on its start cell (2, 2), so south answered the prompt and was not
    // used for a step as well.
    EXPECT_EQ(game.x, 2);
    EXPECT_EQ(game.y, 2);
    EXPECT_EQ(game.log.lines(), (Lines{"¢Look-South", "", "¢"}));
}

TEST(Game, NoInputThrowsOnAModuleThatLoaded) {
    // The doubled escaping leaves a backslash and a quote in the C++ string, which the JSON parser
    // then reads as a plain quote inside the condition.
    const auto module = loadModule(busyTown("rand(4) > 1", "has_item(\\\"sword\\\")"));
    std::vector<std::shared_ptr<const GameInput>> inputs;
    // The loop covers printable ASCII from space to tilde, 95 characters, each as an input of its
    // own. The accented letter added after it takes more than one byte in UTF-8.
    for (char c = ' '; c <= '~'; ++c) inputs.push_back(std::make_shared<CharInput>(std::string(1, c)));
    inputs.push_back(std::make_shared<CharInput>("é"));
    for (const Direction d : kDirections) inputs.push_back(std::make_shared<DirectionInput>(d));
    const auto shared = [](const GameInput& i) { return std::shared_ptr<const GameInput>(&i, [](const GameInput*) {}); };
    inputs.push_back(shared(ConfirmInput::instance()));
    inputs.push_back(shared(CancelInput::instance()));

    Game game(module, 7);
    EXPECT_NO_THROW({
        for (int round = 0; round < 3; ++round) {
            // The sweep is repeated on one game without a reset, so later rounds meet whatever
            // prompts, windows or positions the earlier ones left behind.
            for (const auto& input : inputs) game.handle(*input);
        }
        // Every prompt kind, fed everything.
        for (int kind = 0; kind < 5; ++kind) {
            switch (kind) {
            case 0: Access::askDirection(game, [&](Direction) { Access::done(game); }); break;
            case 1: Access::askPlayer(game, [&](int64_t) { Access::done(game); }, true); break;
            case 2: Access::askText(game, [&](const std::string&) { Access::done(game); }); break;
            case 3: Access::askKey(game, [&](const std::string&) { Access::done(game); }, nullptr); break;
            case 4: Access::askNumber(game, 50, [&](int64_t) { Access::done(game); }, nullptr); break;
            }
            // Whatever the prompt accepts is somewhere in this sweep, and the inputs after the
            // accepted one run against the state its callback left.
            for (const auto& input : inputs) game.handle(*input);
        }
    });
    EXPECT_LE(game.log.lineCount(), MessageLog::kMaxLines);
}

TEST(Game, EachInputGoesToTheFirstOpenModeThatTakesIt) {
    // The modes in the order the dispatch tests them; an ending is decided
    // with or without its pages on screen.
    enum Mode { reader, scene, help, shownEnding, decidedEnding, gameOver, sheet, peer, prompt, walk };
    // A row lists the modes to open together and the one expected to take a single east key.
    struct Row {
        std::vector<Mode> open;
        Mode taker;
    };
    // Help and an ending with its pages shown win over a text window or a scene, although they
    // come later in the enum. An ending that is merely decided does not, which is why it has rows
    // of its own. The empty row leaves the key to the map.
    const Row rows[] = {
        {{reader, scene, sheet, peer, prompt}, reader},
        {{reader, help}, help},
        {{reader, shownEnding}, shownEnding},
        {{reader, decidedEnding}, reader},
        {{scene, help}, help},
        {{scene, shownEnding}, shownEnding},
        {{scene, decidedEnding, prompt}, scene},
        {{help, shownEnding, sheet}, help},
        {{decidedEnding, sheet, peer}, decidedEnding},
        {{gameOver, sheet, prompt}, gameOver},
        {{sheet, peer, prompt}, sheet},
        {{peer, prompt}, peer},
        {{prompt}, prompt},
        {{}, walk},
    };
    const auto module = loadModule(townFiles());
    // Declared outside the loop so that it outlives the games whose scenes are built from it.
    const CutsceneDef stage;
    for (const Row& row : rows) {
        Game game(module, 1);
        const auto has = [&row](Mode m) { return std::find(row.open.begin(), row.open.end(), m) != row.open.end(); };
        bool answered = false;
        // With two windows the count tells the cases apart: 1 if the window took the key, 2 if it
        // was left alone, 0 if none was opened.
        if (has(reader)) {
            game.readers.emplace_back().paragraphs = {"One."};
            game.readers.emplace_back().paragraphs = {"Two."};
        }
        if (has(scene)) game.scene = std::make_unique<CutscenePlayer>(stage, std::vector<SceneActor>{});
        if (has(help)) game.help = decltype(game.help)::value_type{};
        if (has(shownEnding)) game.endingShown = "victory";
        // Both ending modes set the ending; the shown one differs by also having endingShown set.
        if (has(shownEnding) || has(decidedEnding)) game.ending = "victory";
        if (has(gameOver)) game.gameOver = true;
        if (has(sheet)) game.sheet = 0;
        if (has(peer)) game.peer.emplace();
        if (has(prompt)) Access::askDirection(game, [&answered](Direction) { answered = true; });

        // East has a visible effect in several modes: it closes a window or the view, turns a
        // page, answers the prompt or steps. Scenes, endings and game over are recognised by the
        // other modes staying as they were.
        press(game, Direction::east);

        // The mode prints as its position in the enum, so a failure naming mode 6 means the sheet.
        const std::string name = "row taken by mode " + std::to_string(row.taker);
        EXPECT_EQ(game.readers.size(), has(reader) ? (row.taker == reader ? 1u : 2u) : 0u) << name;
        EXPECT_EQ(game.scene != nullptr, has(scene)) << name;
        // East turns the help and the sheet to their next pages.
        EXPECT_EQ(game.help.has_value(), has(help)) << name;
        if (game.help) {
            EXPECT_EQ(game.help->page, row.taker == help ? 1 : 0) << name;
        }
        EXPECT_EQ(game.sheet, has(sheet) ? std::optional<int64_t>(row.taker == sheet ? 1 : 0) : std::nullopt) << name;
        EXPECT_EQ(game.peer.has_value(), has(peer) && row.taker != peer) << name;
        EXPECT_EQ(answered, row.taker == prompt) << name;
        EXPECT_EQ(game.pendingKind().has_value(), has(prompt) && row.taker != prompt) << name;
        // Only text windows leave the log unseen.
        EXPECT_EQ(game.log.seen() == 0, row.taker == reader) << name;
        // The town's start cell has x = 2, so x = 3 means that the key reached the map.
        const bool stepped = game.x == 3;
        EXPECT_EQ(stepped, row.taker == walk) << name;
    }
}
