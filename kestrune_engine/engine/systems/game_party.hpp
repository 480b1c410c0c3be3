#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// The party's own commands and the status sheets.
struct Game::PartyCommands {
    // Paging through the open status sheets.
    static void sheetInput(Game& game, const GameInput& input);
};

} // namespace kestrune
