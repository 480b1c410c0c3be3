#include "kestrune_engine/engine/systems/game_save.hpp"

namespace kestrune {

// This engine keeps no saved games.
void Game::SaveGames::quitSave(Game& game) {
    game.fail("Cannot save!");
}

} // namespace kestrune
