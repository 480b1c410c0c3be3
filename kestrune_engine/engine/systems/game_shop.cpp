#include "kestrune_engine/engine/systems/game_shop.hpp"

namespace kestrune {

// Until the shop dialogues are in place every shop is closed.
void Game::Shopping::startShop(Game& game, const std::string& /*shopId*/, const NpcDef* /*keeper*/) {
    game.fail("Closed!");
}

} // namespace kestrune
