#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

// An item of items.json.
struct ItemDef {
    static constexpr std::array<std::string_view, 5> kindChoices = {"weapon", "armour", "reagent", "consumable",
                                                                    "special"};

    std::string id;
    std::string name;
    std::string kind;
    int64_t price = 0;
    int64_t damage = 0;
    // Weapon reach in arena cells.
    int64_t range = 1;
    int64_t defense = 0;
    // A weapon that uses up one item per attack.
    bool consumed = false;
    bool alwaysHits = false;
    std::optional<std::string> effect;
    // Short name for lists (JSON "short").
    std::string shortName;
    // Run when the item is used.
    ActionList use;

    static ItemDef fromJson(const JsonNode& node);
};

} // namespace kestrune
