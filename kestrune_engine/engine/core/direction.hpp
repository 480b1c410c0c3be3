#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// The four compass directions in turning order, clockwise. Rows grow
// downwards, so north is row - 1.
enum class Direction { north = 0, east = 1, south = 2, west = 3 };

inline constexpr std::array<Direction, 4> kDirections = {Direction::north, Direction::east, Direction::south,
                                                         Direction::west};

constexpr int directionIndex(Direction d) { return static_cast<int>(d); }

// The member at index: only the two low bits count, so any whole number of
// quarter turns can be passed.
constexpr Direction directionAt(int index) { return kDirections[static_cast<std::size_t>(index & 3)]; }

// k quarter turns clockwise: 1 is right, 2 the opposite side, 3 left.
constexpr Direction turned(Direction d, int k) { return directionAt(directionIndex(d) + k); }

// Column and row step.
constexpr int dx(Direction d) {
    return d == Direction::east ? 1 : d == Direction::west ? -1 : 0;
}
constexpr int dy(Direction d) {
    return d == Direction::south ? 1 : d == Direction::north ? -1 : 0;
}

// What the message log shows: "North", "East", "South", "West".
std::string_view label(Direction d);

// The lower-case member name used in saved state and module data.
std::string_view directionName(Direction d);

// The direction of a lower-case member name; none for any other text.
std::optional<Direction> directionFromName(std::string_view name);

} // namespace kestrune
