#include "kestrune_engine/engine/systems/game_dungeon.hpp"

namespace kestrune {

// Until the dungeon rules are in place a step inside a dungeon is refused.
void Game::Dungeons::dungeonMove(Game& game, Direction /*direction*/) {
    game.fail("Not here!");
}

} // namespace kestrune
