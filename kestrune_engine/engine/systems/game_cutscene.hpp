#pragma once

#include <optional>
#include <vector>

#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/cutscene_player.hpp"

namespace kestrune {

// Cut-scenes: starting queued scenes, their input and their end.
struct Game::Scenes {
    // Scenes that end without taking an input, one after another, stop
    // after this many: a scene whose closing actions queue itself, or two
    // that queue each other, would otherwise never give the game back.
    static constexpr int kChainLimit = 64;

    // An input while a scene runs.
    static void sceneInput(Game& game, const GameInput& input);
    // Goes on with a scene that waited for its text windows to close.
    static void resumeScene(Game& game);
    // Starts queued scenes while none runs.
    static void startQueuedScene(Game& game);
    // Advances the running scene, as a front end's clock does after a delay.
    static void advanceScene(Game& game);
    // Ends the running scene: its closing actions, the prompt it covered,
    // then the next queued scene.
    static void endScene(Game& game);
    // The actors of a scene that the party and the module can show.
    static std::vector<SceneActor> castOf(Game& game, const CutsceneDef& scene);
    // A person's definition by id: on the current map first, then on the
    // module's maps in order.
    static const NpcDef* npcDef(const Game& game, std::string_view npcId);
};

} // namespace kestrune
