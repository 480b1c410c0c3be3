#include "kestrune_engine/engine/systems/game_cutscene.hpp"

namespace kestrune {

// Until the cut-scene player is in place, queued scenes wait and no scene
// ever runs.
void Game::Scenes::sceneInput(Game& /*game*/, const GameInput& /*input*/) {}

void Game::Scenes::resumeScene(Game& /*game*/) {}

void Game::Scenes::startQueuedScene(Game& /*game*/) {}

} // namespace kestrune
