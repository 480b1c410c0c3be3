#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Dungeons: movement, cells and objects.
struct Game::Dungeons {
    // A direction inside a dungeon.
    static void dungeonMove(Game& game, Direction direction);
};

} // namespace kestrune
