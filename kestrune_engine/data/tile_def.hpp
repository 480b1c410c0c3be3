#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// A tile of tiles.json.
struct TileDef {
    static constexpr std::array<std::string_view, 7> flagChoices = {
        "walk", "sail", "fly", "swim", "opaque", "horse", "no_encounters"};
    static constexpr std::array<std::string_view, 8> specialChoices = {
        "door", "locked_door", "ladder_up", "ladder_down", "entrance", "counter", "sign", "portal"};
    static constexpr std::array<std::string_view, 4> damageChoices = {"poison", "fire", "sleep", "energy"};

    std::string id;
    std::string name;
    // Art id under the tiles folder.
    std::string image;
    // Flag names in order of first appearance.
    std::vector<std::string> flags;
    // Percent chance that a move onto the tile fails.
    int64_t slow = 0;
    // Arena used for fights on this tile.
    std::optional<std::string> arena;
    std::optional<std::string> special;
    std::optional<std::string> damage;
    // For a door the tile while open; for a locked door the tile once unlocked.
    std::optional<std::string> opensTo;

    static TileDef fromJson(const JsonNode& node);

    bool hasFlag(std::string_view flag) const;
    bool walk() const { return hasFlag("walk"); }
    bool fly() const { return hasFlag("fly"); }
    bool sail() const { return hasFlag("sail"); }

    // What the Look command names the tile by: its own name when that says
    // more than the id, else the words made from the id.
    std::string lookName() const;
};

} // namespace kestrune
