#include "kestrune_engine/engine/systems/game_help.hpp"

namespace kestrune {

// Until the key guide is written there are no pages: "?" leaves the
// command prompt as it is.
void Game::Instructions::openHelp(Game& /*game*/) {}

void Game::Instructions::helpInput(Game& game, const GameInput& /*input*/) {
    game.help.reset();
}

} // namespace kestrune
