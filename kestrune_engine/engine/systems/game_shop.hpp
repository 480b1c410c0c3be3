#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Shops and services.
struct Game::Shopping {
    // Opens the shop of that id, kept by the person or by nobody.
    static void startShop(Game& game, const std::string& shopId, const NpcDef* keeper);
};

} // namespace kestrune
