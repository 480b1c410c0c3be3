#include "kestrune_engine/engine/systems/game_monsters.hpp"

namespace kestrune {

// Until the monster rules are in place, no monster moves or spawns and the
// cannon hits nothing.
void Game::Monsters::moveMonsters(Game& /*game*/) {}

void Game::Monsters::spawnMonster(Game& /*game*/) {}

void Game::Monsters::fireCannon(Game& game, Direction /*direction*/) {
    game.sfx();
    game.say("Boom!");
}

} // namespace kestrune
