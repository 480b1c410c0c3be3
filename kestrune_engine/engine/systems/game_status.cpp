#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

// Until the status rules are in place, nobody starves, nothing ticks, the
// party never falls, and cures, levels and experience change nothing.
void Game::StatusRules::starve(Game& /*game*/) {}

void Game::StatusRules::statusTick(Game& /*game*/) {}

void Game::StatusRules::checkDefeat(Game& /*game*/) {}

void Game::StatusRules::cure(Game& /*game*/, const Json& /*value*/) {}

void Game::StatusRules::levelUp(Game& /*game*/) {}

void Game::StatusRules::hurt(Game& /*game*/, int64_t /*memberIndex*/, int64_t /*amount*/) {}

void Game::StatusRules::gainXp(Game& /*game*/, int64_t /*amount*/, std::optional<int64_t> /*memberIndex*/) {}

} // namespace kestrune
