#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Arena fights.
struct Game::Fight {
    // A direction while a fight runs.
    static void combatMove(Game& game, Direction direction);
    // Shows whose action the fight awaits.
    static void combatPrompt(Game& game);
    // A fight against a number of one monster, begun by an action.
    static void beginCombat(Game& game, const MonsterDef& monster, int64_t count);
};

} // namespace kestrune
