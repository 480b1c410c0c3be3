#include "kestrune_engine/engine/systems/game_title.hpp"

namespace kestrune {

// Until the ending pages are in place, a decided ending ends the game like a
// lost one: inputs are ignored.
void Game::TitleScreen::endingInput(Game& /*game*/, const GameInput& /*input*/) {}

} // namespace kestrune
