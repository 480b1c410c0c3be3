#pragma once

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/shop_def.hpp"

namespace kestrune {

// One open shop seen from the party.
class ShopCatalog {
public:
    ShopCatalog(const GameModule& gameModule, const ShopDef& shopDef) : module(gameModule), shop(shopDef) {}

    const GameModule& module;
    const ShopDef& shop;
};

} // namespace kestrune
