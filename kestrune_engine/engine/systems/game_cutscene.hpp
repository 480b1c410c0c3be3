#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Cut-scenes: starting queued scenes, their input and their end.
struct Game::Scenes {
    // An input while a scene runs.
    static void sceneInput(Game& game, const GameInput& input);
    // Goes on with a scene that waited for its text windows to close.
    static void resumeScene(Game& game);
    // Starts queued scenes while none runs.
    static void startQueuedScene(Game& game);
};

} // namespace kestrune
