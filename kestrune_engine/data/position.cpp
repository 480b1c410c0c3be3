/*
 * Reads grid cells and map destinations from JSON, with readDestination handing its own object on
 * to readPosition.
 */
#include "kestrune_engine/data/position.hpp"

namespace kestrune {

Position readPosition(const JsonNode& node) {
    Position p;
    p.x = node.integer("x", std::nullopt, 0);
    p.y = node.integer("y", std::nullopt, 0);
    return p;
}

std::optional<Destination> readDestination(const JsonNode& node, std::string_view key) {
    const JsonNode child = node[key];
    // Presence is tested first because value() is dereferenced right after it.
    if (!child.present() || !child.value()->is_object()) return std::nullopt;
    Destination d;
    d.map = child.str("map");
    d.at = readPosition(child);
    return d;
}

} // namespace kestrune
