#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/content_kit.hpp"
#include "kestrune_engine/gen/count_range.hpp"

namespace kestrune {

class GenWork;

// The ranges generateDungeon holds a dungeon's counts to: combat rooms per
// level to kDungeonRooms on 16 cells a side, to kSmallDungeonRooms on 8.
inline constexpr CountRange kDungeonLevels{1, 8};
inline constexpr CountRange kDungeonDanger = kDangerTier;
inline constexpr CountRange kDungeonRooms{0, 6};
inline constexpr CountRange kSmallDungeonRooms{0, 3};

// A dungeon to generate, as the world generator, the dungeon wizard and the
// adventure finisher describe it. Values out of range are held to the
// ranges above where they are used.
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
