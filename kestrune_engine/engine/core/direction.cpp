/*
 * Turns a direction into its display or data text, and a data name back into a direction.
 */
#include "kestrune_engine/engine/core/direction.hpp"

namespace kestrune {

namespace {

// Both tables follow the enum's values 0 to 3, because directionIndex() picks the entry: west, 3,
// gives "West".
constexpr std::array<std::string_view, 4> kLabels = {"North", "East", "South", "West"};
constexpr std::array<std::string_view, 4> kNames = {"north", "east", "south", "west"};

} // namespace

std::string_view label(Direction d) {
    return kLabels[static_cast<std::size_t>(directionIndex(d))];
}

std::string_view directionName(Direction d) {
    return kNames[static_cast<std::size_t>(directionIndex(d))];
}

std::optional<Direction> directionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return kDirections[i];
    }
    return std::nullopt;
}

} // namespace kestrune
