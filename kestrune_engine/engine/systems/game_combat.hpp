#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Arena fights.
struct Game::Fight {
    // A direction while a fight runs.
    static void combatMove(Game& game, Direction direction);
    // Shows whose action the fight awaits.
    static void combatPrompt(Game& game);
    // The attack command while a fight runs.
    static void combatAttack(Game& game, Direction direction);
    // A fight against a roaming monster, on a map or a dungeon level.
    static void startFight(Game& game, const std::shared_ptr<Monster>& monster);
    // A fight against a person of the map.
    static void fightNpc(Game& game, const std::shared_ptr<Npc>& npc);
    // A fight against a number of one monster, begun by an action.
    static void beginCombat(Game& game, const MonsterDef& monster, int64_t count);
};

} // namespace kestrune
