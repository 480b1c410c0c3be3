#include <algorithm>

#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"
#include "kestrune_engine/engine/systems/game_monsters.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

// The order of the steps is part of the game: every draw of a turn comes in
// it, so the same seed and inputs replay the same game.
void Game::endTurn() {
    ++turn;
    const int64_t mealEvery = module_->rules().foodMovesPerUnit;
    if (mealEvery > 0 && ++foodCounter >= mealEvery) {
        foodCounter = 0;
        if (party.food > 0) {
            party.food = std::clamp<int64_t>(party.food - party.aliveCount(), 0, 9999);
        } else if (party.aliveCount() > 0) {
            StatusRules::starve(*this);
        }
    }
    StatusRules::statusTick(*this);
    StatusRules::checkDefeat(*this);

    const auto windStep = [this] {
        if (rng.chance(module_->rules().windChangePct)) wind = directionAt(static_cast<int>(rng.nextInt(4)));
    };
    if (dungeon) {
        Dungeons::dungeonTurn(*this);
        windStep();
    } else {
        updatePresence();
        moveNpcs();
        lastPos = Position{x, y};
        Monsters::moveMonsters(*this);
        Monsters::spawnMonster(*this);
        tickDoors();
        windStep();
        if (party.transport == Transport::balloon && party.aloft) drift();
        runEvents("turn");
    }
    // A fight opened by this turn's command may have lost its acting member
    // to the tick (poison, hunger): the turn passes on instead of waiting.
    Fight::passOverUnableActor(*this);
}

} // namespace kestrune
