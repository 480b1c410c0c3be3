#include "kestrune_engine/engine/systems/game_magic.hpp"

namespace kestrune {

// Until the spells are in place no spell is cast and nothing is mixed.
void Game::Magic::cast(Game& game) {
    game.fail("Not here!");
}

void Game::Magic::mix(Game& game) {
    game.fail("Not here!");
}

} // namespace kestrune
