#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/int_range.hpp"
#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// A monster of monsters.json.
struct MonsterDef {
    static constexpr std::array<std::string_view, 16> flagChoices = {
        "ranged", "magic",     "poison",      "sleep",       "swims",    "sails",    "flies",       "immobile",
        "teleports", "undead", "steals_gold", "steals_food", "peaceful", "hides",    "regenerates", "boss"};

    std::string id;
    std::string name;
    std::string sprite;
    IntRange hp{10, 10};
    IntRange damage{1, 4};
    // How many come together.
    IntRange group{1, 1};
    // Gold left behind.
    IntRange gold{0, 0};
    int64_t xp = 1;
    // Percent hit chance before armour.
    int64_t hit = 50;
    int64_t defense = 0;
    // Flag names in order of first appearance.
    std::vector<std::string> flags;
    // Tile ids of random encounters ("any" for every tile); empty: it comes
    // only through encounter lists and actions.
    std::vector<std::string> terrains;
    std::optional<std::string> rangedEffect;
    // No random appearance before this turn.
    int64_t minTurn = 0;

    static MonsterDef fromJson(const JsonNode& node);

    // A monster with the given looks and the reader's defaults otherwise,
    // for people who fight without a monster of their own.
    static MonsterDef fallback(std::string id, std::string name, std::string sprite);

    friend bool operator==(const MonsterDef&, const MonsterDef&) = default;
};

} // namespace kestrune
