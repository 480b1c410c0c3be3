#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/gen/dungeon_gen.hpp"

namespace kestrune {

class GenWork;

// What a kind of dungeon looks like: the tiles of its rooms' decor, liquid
// and feature, the three room layouts it draws from (1..6) and the three
// field letters of its levels.
struct DungeonKind {
    const char* kind;
    const char* decor;
    const char* liquid;
    const char* feature;
    std::array<int, 3> layouts;
    const char* fields;
};

// The kind's entry; "cave" for a kind that is not in the table.
const DungeonKind& dungeonKindFor(std::string_view kind);

// The 11 rows of room layout 1..6, or of the boss room.
const std::array<const char*, 11>& roomLayout(int layout);
const std::array<const char*, 11>& bossRoomRows();

// One room of a level at a maze node, for the dungeon generator: its tile
// grid, monsters, the party's entry cells and its chest (and hoard) events.
// `index` counts the dungeon's rooms built before this one, over all
// levels. Makes the room's tiles available; writes no file.
Json dungeonRoom(GenWork& work, const DungeonParams& params, const std::string& dungeonId, int64_t level,
                 Position node, int64_t index, const DungeonKind& kind, Rng& rng, int64_t depth, bool boss = false);

// Makes sure the module has the arena "arena_corridor", where a dungeon's
// random encounters are fought, and returns its id.
std::string corridorArena(GenWork& work);

} // namespace kestrune
