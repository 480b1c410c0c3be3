#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// The command letters come with their own rules; until then a letter is
// refused and any other character does nothing.
void Game::command(const std::string& letter) {
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') return;
    fail("Not here!");
}

} // namespace kestrune
