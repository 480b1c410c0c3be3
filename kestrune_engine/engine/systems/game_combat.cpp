#include "kestrune_engine/engine/systems/game_combat.hpp"

namespace kestrune {

// Fights begin only through the fight rules; until they are in place a
// direction in a fight is refused and the prompt is the command prompt.
void Game::Fight::combatMove(Game& game, Direction /*direction*/) {
    game.fail("Not here!");
}

void Game::Fight::combatPrompt(Game& game) {
    game.log.commandPrompt();
}

void Game::Fight::combatAttack(Game& game, Direction /*direction*/) {
    game.fail("Not here!");
}

void Game::Fight::startFight(Game& /*game*/, const std::shared_ptr<Monster>& /*monster*/) {}

void Game::Fight::fightNpc(Game& /*game*/, const std::shared_ptr<Npc>& /*npc*/) {}

void Game::Fight::beginCombat(Game& /*game*/, const MonsterDef& /*monster*/, int64_t /*count*/) {}

} // namespace kestrune
