#include "tests/kestrune_engine/engine/game_test_access.hpp"

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/systems/game_cutscene.hpp"

namespace kestrune {

void GameTestAccess::run(Game& g, const Json& actions) {
    ActionList list;
    for (const Json& action : actions) list.push_back(&action);
    ActionRunner::run(list, g);
}

void GameTestAccess::startScenes(Game& g) {
    Game::Scenes::startQueuedScene(g);
}

void GameTestAccess::advanceScene(Game& g) {
    Game::Scenes::advanceScene(g);
}

} // namespace kestrune
