#include "kestrune_engine/engine/systems/game_party.hpp"

namespace kestrune {

// Until the sheets have pages, any input closes an open sheet.
void Game::PartyCommands::sheetInput(Game& game, const GameInput& /*input*/) {
    game.sheet.reset();
    game.done();
}

} // namespace kestrune
