#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class GenWork;

// A dungeon to generate, as the world generator, the dungeon wizard and the
// adventure finisher describe it. Values out of range are clamped where
// they are used.
struct DungeonParams {
    std::string name;
    // The dungeon id; none: a new place id from the name.
    std::optional<std::string> id;
    // A kind of the dungeon kind table; any other counts as "cave".
    std::string kind = "cave";
    // Cells per side of every level: 16, or 8 for any other value.
    int64_t size = 8;
    int64_t levels = 1;   // 1..8
    int64_t danger = 1;   // 1..5
    // Combat rooms per level besides the boss room: 0..3 on size 8, 0..6 on 16.
    int64_t rooms = 1;
    // The last level's farthest node holds the boss room.
    bool boss = true;
};

// The level cell characters and their cell types, in the order a dungeon
// file's "legend" lists them.
const std::vector<std::pair<char, const char*>>& dungeonLegend();

// Writes dungeons/<id>.json into the run: maze levels joined by ladders,
// with rooms, a boss room, chests, fountains, traps and fields, the
// dungeon's encounters and its corridor arena; lists the id in module.json
// and returns it. Every draw comes from the run's stream
// `stream` + ":" + id + ":0".
std::string generateDungeon(GenWork& work, const DungeonParams& params, const std::string& stream = "dungeon");

} // namespace kestrune
