#pragma once

#include <cstdint>
#include <optional>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Status rules: damage, defeat, experience and the status tick.
struct Game::StatusRules {
    // The party has no food at a meal.
    static void starve(Game& game);
    // Poison, sleep and magic points as a turn passes.
    static void statusTick(Game& game);
    // Whether the whole party has fallen.
    static void checkDefeat(Game& game);
    // The action "cure": a member number, or the whole party.
    static void cure(Game& game, const Json& value);
    // The action "level_up".
    static void levelUp(Game& game);
    // Damage to a member; every hurt goes through here.
    static void hurt(Game& game, int64_t memberIndex, int64_t amount);
    // Experience for the member of that index, or for the whole party.
    static void gainXp(Game& game, int64_t amount, std::optional<int64_t> memberIndex);
};

} // namespace kestrune
