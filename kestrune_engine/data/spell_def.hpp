#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"

namespace kestrune {

// A spell of spells.json.
struct SpellDef {
    static constexpr std::array<std::string_view, 4> targetChoices = {"none", "direction", "player", "area"};
    static constexpr std::array<std::string_view, 4> placeChoices = {"world", "town", "dungeon", "combat"};
    static constexpr std::array<std::string_view, 23> effectChoices = {
        "heal",   "heal_all", "cure",  "awaken", "resurrect", "light",  "damage", "damage_all",
        "sleep_all", "kill",  "negate", "dispel", "protect",  "quick",  "blink",  "gate",
        "ascend", "descend",  "xit",   "view",   "wind",      "open",   "repel_undead"};

    std::string id;
    std::string name;
    // The key that casts the spell, stored upper-case.
    std::string letter;
    // Magic point cost.
    int64_t mp = 0;
    int64_t power = 0;
    // Item ids of the mixture.
    std::vector<std::string> reagents;
    std::string target;
    std::string effect;
    // Places where the spell works, in order of first appearance; empty
    // means anywhere.
    std::vector<std::string> where;
    // Where a gate spell leads.
    std::optional<Destination> to;

    static SpellDef fromJson(const JsonNode& node);
};

} // namespace kestrune
