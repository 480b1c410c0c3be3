#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

// An event of a map or a dungeon room: actions run when its trigger happens
// in its area.
struct EventDef {
    static constexpr std::array<std::string_view, 8> triggerChoices = {
        "step", "search", "look", "use_item", "enter", "turn", "klimb", "descend"};

    // Save id, unique within the list.
    std::optional<std::string> id;
    std::string trigger;
    // Top-left cell of the area; absent: anywhere on the map or in the room.
    std::optional<Position> at;
    int64_t w = 1;
    int64_t h = 1;
    // Condition expression (JSON "if").
    std::optional<std::string> condition;
    ActionList actions;
    bool once = false;
    // The item of a "use_item" trigger.
    std::optional<std::string> item;

    static EventDef fromJson(const JsonNode& node);
};

} // namespace kestrune
