#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json_node.hpp"
#include "kestrune_engine/data/position.hpp"

namespace kestrune {

// One attribute of the characters.
struct StatDef {
    std::string id;
    // Short display name.
    std::string name;
    // Highest value.
    int64_t cap = 50;
};

// A moon with its phase cycle.
struct MoonDef {
    int64_t phases = 8;
    int64_t turnsPerPhase = 10;
};

// What happens when the whole party dies.
struct DeathRule {
    // "resurrect" or "game_over".
    std::string mode = "resurrect";
    // Where the party wakes.
    std::optional<std::string> map;
    std::optional<Position> at;
    // Percent of gold lost.
    int64_t goldPenaltyPct = 0;
};

// Experience needed for levels 1, 2, ... when rules.json gives none.
inline constexpr std::array<int64_t, 8> kDefaultXp{0, 100, 200, 400, 800, 1600, 3200, 6400};

// A tuning constant of rules.json "constants" that the game reads, with the
// default it assumes when the module leaves it out.
struct TuningConstant {
    std::string_view name;
    int64_t defaultValue;
    std::string_view meaning;
};

// The names the game engine reads through Rules::k and the editor's rules
// form offers, sorted by name. dungeonViewDepth is offered by the editor and
// read by nothing yet.
inline constexpr std::array<TuningConstant, 50> kTuningConstants{{
    {"armourHitFactor", 3, "armour defence times this lowers the hit chance"},
    {"cannonHitPct", 75, "hit chance of a ship's cannon, percent"},
    {"cannonRange", 3, "range of a ship's cannon in cells"},
    {"chestTrapAvoidPct", 50, "chance to avoid a chest trap, percent"},
    {"combatMaxIdleRounds", 50, "rounds without action before a fight ends"},
    {"damageStrDivisor", 5, "strength divided by this is added to damage"},
    {"doorOpenTurns", 4, "turns a door stays open"},
    {"dropChestTrapPct", 25, "chance that a dropped chest is trapped"},
    {"dungeonChestGoldMax", 60, "most gold in a dungeon chest"},
    {"dungeonChestGoldMin", 10, "least gold in a dungeon chest"},
    {"dungeonSpawnDistance", 3, "distance at which dungeon monsters appear"},
    {"dungeonViewDepth", 3, "cells seen ahead with light"},
    {"fieldDamage", 8, "damage from fire and energy fields"},
    {"fleeChancePct", 50, "chance to flee"},
    {"foeFleeHpPct", 25, "foes below this percentage of their hit points may flee"},
    {"foePoisonPct", 50, "chance that a poisonous hit poisons"},
    {"foeRangedPct", 75, "chance that a ranged foe shoots"},
    {"foeSleepPct", 25, "chance that a sleep attack works"},
    {"handsDamage", 4, "unarmed damage"},
    {"hitBase", 50, "base hit chance, percent"},
    {"hitDexDivisor", 2, "dexterity divided by this is added to the hit chance"},
    {"killSpellPct", 75, "chance that a kill spell works"},
    {"levelStatGainMax", 3, "most stat gain per level"},
    {"levelStatGainMin", 1, "least stat gain per level"},
    {"monsterDespawnDistance", 12, "roaming monsters vanish this far away"},
    {"monsterMax", 4, "roaming monsters on a map at once"},
    {"monsterMovePct", 67, "chance that a monster moves in a turn"},
    {"monsterSpawnDistance", 7, "roaming monsters appear this far away"},
    {"mpRegenTurns", 4, "turns per magic point regained"},
    {"npcFollowBackOff", 3, "turns a follower backs off"},
    {"npcFollowPatience", 2, "turns a follower waits"},
    {"npcWanderPct", 50, "chance that a wandering person moves"},
    {"npcWanderRadius", 4, "how far wandering people roam"},
    {"orbDamage", 20, "damage from touching an orb"},
    {"orbStatGain", 2, "stat gain from an orb"},
    {"poisonDamage", 1, "poison damage per turn"},
    {"regenerateHp", 2, "hit points regained per round by regenerating foes"},
    {"repelUndeadPct", 75, "chance that turning undead works"},
    {"shipIntoWindSlowPct", 50, "chance of slow progress when sailing into the wind"},
    {"shopSellPct", 50, "shops buy at this percentage of the price"},
    {"sleepSpellPct", 75, "chance that the sleep spell works"},
    {"sleepWakePct", 20, "chance per round that a sleeper wakes"},
    {"starveDamage", 2, "damage per turn without food"},
    {"stealFoodMax", 25, "most food stolen"},
    {"stealGoldMax", 50, "most gold stolen"},
    {"tavernMealFood", 10, "food per tavern meal"},
    {"teleportPct", 25, "chance that a teleporting foe blinks"},
    {"torchTurns", 100, "turns a torch burns"},
    {"trapAvoidPct", 50, "chance to avoid a dungeon trap"},
    {"trapDamage", 10, "trap damage"},
}};

// The game rules of rules.json.
struct Rules {
    std::vector<StatDef> stats;
    // Peer needs a viewing item on towns and world maps too (in dungeons it
    // always does).
    bool peerNeedsItem = false;
    int64_t maxLevel = 8;
    // Experience needed for each level, in order.
    std::vector<int64_t> xp{kDefaultXp.begin(), kDefaultXp.end()};
    int64_t hpPerLevel = 100;
    int64_t partyMax = 8;
    int64_t foodMovesPerUnit = 10;
    std::vector<MoonDef> moons;
    // Chance per move that the wind turns; 0 means no wind.
    int64_t windChangePct = 0;
    DeathRule death;
    // Tuning constants by name, whole or fractional, in file order.
    std::vector<std::pair<std::string, double>> constants;

    // Reads rules.json; problems go to the cursor's report.
    static Rules fromJson(const JsonNode& root);

    // The constant stored under the name as written, else `def`.
    double k(std::string_view name, double def) const;
};

} // namespace kestrune
