#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/event_def.hpp"
#include "kestrune_engine/data/int_range.hpp"
#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/npc_def.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/tile_grid.hpp"

namespace kestrune {

// A way from a map cell into another map or a dungeon.
struct Entrance {
    Position at;
    // Map or dungeon id.
    std::string target;
    // The arrival cell; the target's start when absent.
    std::optional<Position> targetAt;
};

// A chest, ship, horse or balloon standing on a map.
struct MapObject {
    static constexpr std::array<std::string_view, 4> typeChoices = {"chest", "ship", "horse", "balloon"};
    static constexpr std::array<std::string_view, 4> trapChoices = {"acid", "poison", "bomb", "sleep"};

    // Save id, unique within the list.
    std::optional<std::string> id;
    std::string type;
    Position at;
    IntRange gold{0, 0};
    // Item id to count, in file order.
    std::vector<std::pair<std::string, int64_t>> items;
    std::optional<std::string> trap;
    // Condition expression (JSON "if"): the object is there only while it holds.
    std::optional<std::string> condition;

    static MapObject fromJson(const JsonNode& node);
};

// A world or town map of maps/<id>.json.
struct MapDef {
    static constexpr std::array<std::string_view, 2> kindChoices = {"world", "town"};

    std::string id;
    std::string name;
    // Shown under the map; the name when not given.
    std::string displayName;
    std::string kind;
    Grid grid;
    // Coordinates wrap on both axes.
    bool wrap = false;
    // Where the party arrives.
    Position start;
    // Where leaving over the map's edge leads.
    std::optional<Destination> exit;
    std::vector<Entrance> entrances;
    std::vector<NpcDef> npcs;
    std::vector<MapObject> objects;
    std::vector<EventDef> events;
    // Percent chance of a random encounter.
    int64_t encounterPct = 0;
    // Monster ids.
    std::vector<std::string> encounters;

    static MapDef fromJson(const JsonNode& node);
};

} // namespace kestrune
