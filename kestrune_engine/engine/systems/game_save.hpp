#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Saved games.
struct Game::SaveGames {
    // The Q command.
    static void quitSave(Game& game);
};

} // namespace kestrune
