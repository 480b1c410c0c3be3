#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/engine/core/game_input.hpp"
#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Reaches the game's private prompt and output operations, which the rules
// use and which no input reaches by itself in these tests.
struct GameTestAccess {
    static void askDirection(Game& g, std::function<void(Direction)> f) { g.askDirection(std::move(f)); }
    static void askPlayer(Game& g, std::function<void(int64_t)> f, bool inventory = false,
                          std::function<void()> onCancel = nullptr) {
        g.askPlayer(std::move(f), inventory, std::move(onCancel));
    }
    static void askKey(Game& g, std::function<void(const std::string&)> f, std::function<void()> onCancel) {
        g.askKey(std::move(f), std::move(onCancel));
    }
    static void askText(Game& g, std::function<void(const std::string&)> f, std::function<void()> onCancel = nullptr) {
        g.askText(std::move(f), std::move(onCancel));
    }
    static void askNumber(Game& g, int64_t maximum, std::function<void(int64_t)> f, std::function<void()> onCancel) {
        g.askNumber(maximum, std::move(f), std::move(onCancel));
    }
    static void say(Game& g, std::string_view text) { g.say(text); }
    static void speak(Game& g, const std::vector<std::string>& lines) { g.speak(lines); }
    static void fail(Game& g, std::string_view text) { g.fail(text); }
    static void done(Game& g) { g.done(); }
    static int64_t rule(const Game& g, std::string_view key, double def) { return g.rule(key, def); }
    static int64_t rule(const Game& g, std::string_view key) { return g.rule(key); }
    static std::string fillName(Game& g, std::string_view text) { return g.fillName(text); }

    // Movement, vehicles and the turn.
    static void enter(Game& g) { g.enter(); }
    static void board(Game& g) { g.board(); }
    static void exitVehicle(Game& g) { g.exitVehicle(); }
    static void klimb(Game& g) { g.klimb(); }
    static void descend(Game& g) { g.descend(); }
    static void fire(Game& g) { g.fire(); }
    static void endTurn(Game& g) { g.endTurn(); }
    static bool runEvents(Game& g, std::string_view trigger) { return g.runEvents(trigger); }
    static std::string center(std::string_view text) { return Game::center(text); }

    // Fights, status rules and roaming monsters (defined in
    // game_test_access.cpp, which sees the rule groups).
    static void combatAttack(Game& g, Direction d);
    static void startFight(Game& g, const std::shared_ptr<Monster>& roamer);
    static void fightNpc(Game& g, const std::shared_ptr<Npc>& npc);
    static void openFight(Game& g, Combat fight);
    static void foesTurn(Game& g);
    static bool foeHits(Game& g, const Foe& foe, int64_t member);
    static void hurt(Game& g, int64_t member, int64_t amount);
    static void moveMonsters(Game& g);
    static void spawnMonster(Game& g);
    static std::vector<const MonsterDef*> encounterPool(const Game& g);
    static void dungeonSpoils(Game& g, const Monster& roamer);
    // A spell's effect alone, without its cost or the end of the action.
    static bool spellEffect(Game& g, const SpellDef& spell, int64_t caster);

    // Shops: pays for a count of a unit price.
    static bool payFor(Game& g, int64_t count, int64_t unitPrice);

    // The key guide.
    static std::vector<std::vector<std::string>> helpPages(const Game& g);
    static std::vector<std::string> hanging(std::string_view text, int64_t indent);
    static void checkDefeat(Game& g);

    // Runs the actions of a JSON list against the game.
    static void run(Game& g, const Json& actions);
    // Starts queued cut-scenes, as after an input.
    static void startScenes(Game& g);
    static void advanceScene(Game& g);
};

namespace testing {

using Access = GameTestAccess;

inline void type(Game& game, std::string_view keys) {
    for (const char c : keys) game.handle(CharInput(std::string(1, c)));
}
inline void press(Game& game, Direction d) {
    game.handle(DirectionInput(d));
}
inline void enter(Game& game) {
    game.handle(ConfirmInput::instance());
}
inline void escape(Game& game) {
    game.handle(CancelInput::instance());
}

} // namespace testing

} // namespace kestrune
