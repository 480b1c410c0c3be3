#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Roaming monsters of the maps.
struct Game::Monsters {
    // One turn of the current map's monsters.
    static void moveMonsters(Game& game);
    // Maybe spawns one monster out of view.
    static void spawnMonster(Game& game);
    // A ship's cannon shot.
    static void fireCannon(Game& game, Direction direction);
};

} // namespace kestrune
