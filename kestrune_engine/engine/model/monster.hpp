#pragma once

#include <cstdint>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/monster_def.hpp"
#include "kestrune_engine/data/tile_def.hpp"

namespace kestrune {

// A roaming monster on a map or a dungeon level. Held by shared pointer, so
// that a fight can name the one that started it while the lists change.
struct Monster {
    const MonsterDef& def;
    int64_t x = 0;
    int64_t y = 0;

    Monster(const MonsterDef& monster, int64_t column, int64_t row) : def(monster), x(column), y(row) {}

    // Whether the monster may stand on the tile (false without one): swimmers
    // need "swim", sailors a sailable tile, fliers a walkable or flyable
    // tile, every other monster a walkable one.
    static bool canStand(const MonsterDef& monster, const TileDef* tile);

    // {"id", "x", "y"}
    Json toJson() const;
};

} // namespace kestrune
