#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// A character class of classes.json.
struct ClassDef {
    std::string id;
    std::string name;
    std::string sprite;
    // Stat id to starting value, in file order.
    std::vector<std::pair<std::string, int64_t>> stats;
    // Magic points are the value of this stat times `mpMult`.
    std::string mpStat;
    double mpMult = 0;
    // Usable weapon and armour ids; "*" stands for every one.
    std::vector<std::string> weapons;
    std::vector<std::string> armour;
    std::optional<std::string> startWeapon;
    std::optional<std::string> startArmour;
    int64_t startLevel = 1;

    static ClassDef fromJson(const JsonNode& node);

    // Whether the class may use the item: looked up in `weapons` for a
    // weapon, else in `armour`.
    bool canUse(std::string_view itemId, bool weapon) const;
};

} // namespace kestrune
