#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Arena fights.
struct Game::Fight {
    // A direction while a fight runs.
    static void combatMove(Game& game, Direction direction);
    // Shows whose action the fight awaits.
    static void combatPrompt(Game& game);
};

} // namespace kestrune
