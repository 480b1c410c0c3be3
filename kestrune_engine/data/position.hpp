#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// A cell of a grid: column and row from 0.
struct Position {
    int64_t x = 0;
    int64_t y = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

// A map id with a cell on that map.
struct Destination {
    Position at;
    std::string map;

    friend bool operator==(const Destination&, const Destination&) = default;
};

// The position read: "x" then "y" of the cursor's object, each a required
// integer of at least 0.
Position readPosition(const JsonNode& node);

// The destination read: only when the key holds an object, its "map" (a
// required string) and then its position; absent, silently, otherwise.
std::optional<Destination> readDestination(const JsonNode& node, std::string_view key);

} // namespace kestrune
