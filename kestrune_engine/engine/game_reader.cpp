#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Paging comes with the text reader; until then any input closes the first
// window.
void Game::readerInput(const GameInput& /*input*/) {
    if (!readers.empty()) readers.pop_front();
}

} // namespace kestrune
