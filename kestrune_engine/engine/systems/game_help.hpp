#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// The key guide behind "?".
struct Game::Instructions {
    // Opens the help pages at the first page.
    static void openHelp(Game& game);
    // Turns or closes the help pages.
    static void helpInput(Game& game, const GameInput& input);
};

} // namespace kestrune
