#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/event_def.hpp"
#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/tile_grid.hpp"

namespace kestrune {

// A monster waiting in a dungeon room.
struct RoomMonster {
    Position at;
    std::string monster;
};

// A room of a dungeon level: an 11 by 11 tile grid fought and walked in.
struct DungeonRoom {
    std::string id;
    int64_t level = 0;
    // The room's cell on its level.
    Position at;
    Grid grid;
    std::vector<RoomMonster> monsters;
    // Entry side ("north", "east", "south", "west" or "any") to where the
    // party members stand, in file order.
    std::vector<std::pair<std::string, std::vector<Position>>> party;
    std::vector<EventDef> events;

    static DungeonRoom fromJson(const JsonNode& node);
};

// A dungeon of dungeons/<id>.json: square levels of cell types.
struct DungeonDef {
    static constexpr std::array<std::string_view, 23> cellTypes = {
        "wall",          "floor",           "ladder_up",      "ladder_down",  "ladder_both",  "door",
        "secret_door",   "chest",           "fountain_plain", "fountain_heal", "fountain_cure", "fountain_poison",
        "fountain_acid", "trap_pit",        "trap_rocks",     "trap_wind",    "field_poison", "field_fire",
        "field_energy",  "field_sleep",     "room",           "altar",        "orb"};

    std::string id;
    std::string name;
    // Levels are size by size cells.
    int64_t size = 8;
    // Arena for corridor fights.
    std::optional<std::string> arena;
    // Texture set id.
    std::optional<std::string> textures;
    // Level 0 first; each extends the dungeon's legend.
    std::vector<Grid> levels;
    std::vector<DungeonRoom> rooms;
    // Start on level 0.
    Position start;
    int64_t encounterPct = 6;
    // Monster ids.
    std::vector<std::string> encounters;

    static DungeonDef fromJson(const JsonNode& node);
};

} // namespace kestrune
