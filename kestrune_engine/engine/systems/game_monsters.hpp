#pragma once

#include <utility>
#include <vector>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Roaming monsters of the maps: they spawn out of view, close in on the
// party and start fights; a ship's cannon shoots them.
struct Game::Monsters {
    // Maybe spawns one monster on the ring around the party (end of a map
    // turn). Draws nothing when the map has no encounters.
    static void spawnMonster(Game& game);
    // The monsters that may spawn on the current map now; a monster listed
    // twice is in it twice.
    static std::vector<const MonsterDef*> encounterPool(const Game& game);
    // One turn of the current map's monsters: vanishing, attacking, moving.
    static void moveMonsters(Game& game);
    // A monster's step toward the party, at its offset from the party.
    static void approach(Game& game, Monster& monster, int64_t dx, int64_t dy);
    static void stepMonster(Game& game, Monster& monster, Direction direction);
    // Whether a monster may step onto the cell: on the map, not the party's,
    // ground it can stand on, and nobody (person, vehicle, monster) there.
    static bool monsterCanEnter(const Game& game, const MonsterDef& monster, int64_t x, int64_t y);
    // The offset of a cell from the party, the short way round on a wrapping
    // map.
    static std::pair<int64_t, int64_t> offset(const Game& game, int64_t x, int64_t y);
    // A ship's cannon shot.
    static void fireCannon(Game& game, Direction direction);
};

} // namespace kestrune
