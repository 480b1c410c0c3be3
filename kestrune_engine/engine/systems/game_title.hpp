#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// The ending pages.
struct Game::TitleScreen {
    // An input once the ending is decided.
    static void endingInput(Game& game, const GameInput& input);
};

} // namespace kestrune
