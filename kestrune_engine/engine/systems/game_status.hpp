#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Status rules: damage, defeat, experience and the status tick. Hit points,
// experience and stats saturate instead of overflowing on module numbers.
struct Game::StatusRules {
    // Every damage to a member comes through here: hit points within
    // 0..maximum, death at 0. A dead member is left as it is. Does not take a
    // member off an arena field.
    static void hurt(Game& game, PartyMember& member, int64_t amount);
    // Poison, waking and magic points as a turn passes (after the turn count
    // has grown).
    static void statusTick(Game& game);
    // The party has no food at a meal.
    static void starve(Game& game);
    // Applies the death rule once no member is alive.
    static void checkDefeat(Game& game);
    // Experience for the member of that index (dead or alive), or for every
    // living member; kept within 0..9999. Never raises a level by itself.
    static void gainXp(Game& game, int64_t amount, std::optional<int64_t> memberIndex);
    // The action "level_up": every living member whose experience reaches
    // the next level rises, as far as it reaches.
    static void levelUp(Game& game);
    // The experience needed for the level after the given one; none at the
    // highest level.
    static std::optional<int64_t> nextLevelXp(const Game& game, int64_t level);
    // One level's stat gain of the member: each stat of the rules, in order,
    // grows by a roll in the rules' gain range and is kept within 1..cap.
    // Also used when a new member is raised to a level.
    static void gainLevelStats(Game& game, PartyMember& member);
    // The action "cure": poison and sleep end for the members named.
    static void cure(Game& game, const Json& target);
    // A whole number n names member n (from 1), or nobody when there is no
    // such member; any other value names the whole party.
    static std::vector<PartyMember*> targets(Game& game, const Json& target);
};

} // namespace kestrune
