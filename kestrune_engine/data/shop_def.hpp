#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// A shop of shops.json.
struct ShopDef {
    static constexpr std::array<std::string_view, 9> kindChoices = {
        "weapons", "armour", "food", "reagents", "healer", "inn", "tavern", "guild", "stable"};

    std::string id;
    std::string kind;
    std::string name;
    std::string greeting;
    // Item id to price, in file order.
    std::vector<std::pair<std::string, int64_t>> stock;
    // Service name to price, in file order.
    std::vector<std::pair<std::string, int64_t>> prices;

    static ShopDef fromJson(const JsonNode& node);
};

} // namespace kestrune
