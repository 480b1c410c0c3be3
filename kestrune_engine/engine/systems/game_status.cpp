/*
 * Applies damage, turn effects, defeat and experience to the party's members. Damage from poison
 * and hunger passes through one routine that clamps hit points and marks death, but that routine
 * does not look for defeat; checkDefeat has to be called separately after damage. Experience is
 * only added up at first, and levels rise when levelUp is run, which compares it with the rules'
 * table and rolls stats. Arithmetic on module numbers saturates before it is clamped, so extreme
 * values end at a limit instead of wrapping.
 */
#include "kestrune_engine/engine/systems/game_status.hpp"

#include <algorithm>
#include <string>

#include "kestrune_engine/engine/core/int_math.hpp"

namespace kestrune {

namespace {

// Experience never leaves this range.
constexpr int64_t kMostXp = 9999;

} // namespace

// A member with 5 hit points who takes 8 falls to -3, is clamped to 0 and dies. The upper bound is
// raised to at least 0 because clamp needs its bounds in order. A negative amount would heal, up
// to the maximum.
void Game::StatusRules::hurt(Game& game, PartyMember& member, int64_t amount) {
    if (!member.alive()) return;
    member.hp = std::clamp<int64_t>(saturatingDifference(member.hp, amount), 0, std::max<int64_t>(member.maxHp, 0));
    if (member.hp > 0) return;
    member.setStatus("D");
    game.say(member.name + " has died!");
    game.sfx();
}

void Game::StatusRules::statusTick(Game& game) {
    const int64_t regenEvery = game.rule("mpRegenTurns");
    // The test for at least 1 comes first and keeps the remainder from dividing by zero; a rule of
    // 0 or less turns regeneration off. A rule of 4 gives a point on turns 4, 8 and 12.
    const bool regenerates = regenEvery >= 1 && game.turn % regenEvery == 0;
    const int64_t poison = game.rule("poisonDamage");
    const int64_t wakePct = game.rule("sleepWakePct");
    for (PartyMember& member : game.party.members) {
        if (!member.alive()) continue;
        if (member.status == "P") hurt(game, member, poison);
        // Random numbers are drawn only for sleeping members and only with a positive chance, so
        // the sequence of rolls depends on who is asleep.
        if (member.status == "S" && wakePct > 0 && game.rng.chance(wakePct)) {
            member.setStatus("G");
            game.say(member.name + " wakes up!");
        }
        // A member who died of poison on this tick regains nothing.
        if (regenerates && member.alive() && member.mp < member.maxMp(*game.module_)) ++member.mp;
    }
}

// Dead members are passed over by hurt itself, so the loop needs no test of its own.
void Game::StatusRules::starve(Game& game) {
    game.say(game.term("msg.starving"));
    game.sfx();
    const int64_t damage = game.rule("starveDamage");
    for (PartyMember& member : game.party.members) hurt(game, member, damage);
}

// An empty party is not a defeated one, and a game already over is not ended twice. Otherwise the
// death rule either ends the game or revives everyone and moves them to a respawn map.
void Game::StatusRules::checkDefeat(Game& game) {
    Party& party = game.party;
    if (party.members.empty() || party.aliveCount() > 0 || game.gameOver) return;
    game.say("The party has fallen.");
    const GameModule& module = *game.module_;
    const DeathRule& death = module.rules().death;
    if (death.mode == "game_over") {
        game.gameOver = true;
        game.say("Game over.");
        // An ending decided earlier is kept.
        if (!game.ending) game.ending = "defeat";
        return;
    }

    // The loss is rounded down: 250 gold at 25 percent loses 62 and leaves 188.
    party.gold = saturatingDifference(party.gold, saturatingProduct(party.gold, death.goldPenaltyPct) / 100);
    for (PartyMember& member : party.members) {
        member.setStatus("G");
        member.hp = member.maxHp;
        member.mp = member.maxMp(module);
    }
    // The vehicle stays where the party fell; inside a dungeon there is none
    // to leave.
    if (party.transport != Transport::foot && !game.dungeon && game.current) {
        // This has to come before the transport is reset and before goTo, since it records the old
        // transport, map and position.
        game.vehicles.push_back(Vehicle{party.transport, game.current->def.id, game.x, game.y, party.facing});
    }
    party.transport = Transport::foot;
    party.aloft = false;
    game.returnStack.clear();

    const ModuleInfo& info = module.info();
    // A death map that is not set or not found falls back to the module's start map.
    const MapDef* map = death.map ? module.maps().find(*death.map) : nullptr;
    if (!map) map = module.maps().find(info.startMap);
    // The respawn cell belongs to the death map; it is not used elsewhere.
    Position cell = map->start;
    // The rule's own cell counts only if its map was really the one chosen. On the start map the
    // party's starting cell is used, and on other maps the map's own start.
    if (death.at && death.map && *death.map == map->id) {
        cell = *death.at;
    } else if (map->id == info.startMap) {
        cell = info.start;
    }
    game.goTo(map->id, cell.x, cell.y);
    game.say("You awaken in " + map->name + ".");
    game.sfx();
}

// An index outside the party is ignored rather than passed on to everyone. A member at 9990 who
// gains 50 stops at 9999, and a negative amount cannot go below 0.
void Game::StatusRules::gainXp(Game& game, int64_t amount, std::optional<int64_t> memberIndex) {
    std::vector<PartyMember>& members = game.party.members;
    const auto gain = [amount](PartyMember& member) {
        member.xp = std::clamp<int64_t>(saturatingSum(member.xp, amount), 0, kMostXp);
    };
    if (memberIndex) {
        if (*memberIndex >= 0 && *memberIndex < static_cast<int64_t>(members.size())) {
            gain(members[static_cast<std::size_t>(*memberIndex)]);
        }
        return;
    }
    for (PartyMember& member : members) {
        if (member.alive()) gain(member);
    }
}

// The table is indexed by the present level, so entry 3 holds what a level 3 member needs for
// level 4. The highest level is set by maxLevel or by the end of the table, whichever comes first.
std::optional<int64_t> Game::StatusRules::nextLevelXp(const Game& game, int64_t level) {
    const Rules& rules = game.module_->rules();
    if (level < 0 || level >= rules.maxLevel || level >= static_cast<int64_t>(rules.xp.size())) return std::nullopt;
    return rules.xp[static_cast<std::size_t>(level)];
}

void Game::StatusRules::gainLevelStats(Game& game, PartyMember& member) {
    const int64_t least = game.rule("levelStatGainMin");
    const int64_t most = game.rule("levelStatGainMax");
    for (const StatDef& stat : game.module_->rules().stats) {
        // The range includes both ends: 1 to 3 rolls among 3 values and adds the result to 1. When
        // the minimum is not below the maximum, the minimum is used and no random number is drawn.
        const int64_t gain =
            least < most ? saturatingSum(least, game.rng.nextInt(saturatingSum(saturatingDifference(most, least), 1)))
                         : least;
        const int64_t value = saturatingSum(member.stat(stat.id), gain);
        // A cap below 1 is treated as 1, which keeps the clamp bounds in order.
        member.stats.set(stat.id, std::clamp<int64_t>(value, 1, std::max<int64_t>(stat.cap, 1)));
    }
}

void Game::StatusRules::levelUp(Game& game) {
    const GameModule& module = *game.module_;
    bool anyRose = false;
    for (PartyMember& member : game.party.members) {
        if (!member.alive()) continue;
        const int64_t before = member.level;
        std::optional<int64_t> next = nextLevelXp(game, member.level);
        // One call can raise several levels, with a separate stat gain for each. The loop ends at
        // the latest when nextLevelXp has no further level to give.
        while (next && member.xp >= *next) {
            ++member.level;
            gainLevelStats(game, member);
            next = nextLevelXp(game, member.level);
        }
        if (member.level > before) {
            anyRose = true;
            // Maximum hit points are recomputed from the level, not added to, so 100 per level
            // gives 300 at level 3 whatever the maximum was before. The member is also fully
            // healed.
            member.maxHp = member.hp = saturatingProduct(module.rules().hpPerLevel, member.level);
            // Magic points are kept, not refilled.
            member.mp = std::clamp<int64_t>(member.mp, 0, std::max<int64_t>(member.maxMp(module), 0));
            game.say(member.name + " is now level " + std::to_string(member.level) + "!");
        } else if (!next) {
            game.say(member.name + " is at the highest level.");
        } else {
            game.say(member.name + " needs " + std::to_string(saturatingDifference(*next, member.xp)) +
                     " more experience.");
        }
    }
    // One sound serves the whole party, however many members rose.
    if (anyRose) game.sfx();
}

// Only these two states are lifted; a dead member stays dead and hit points are unchanged.
void Game::StatusRules::cure(Game& game, const Json& target) {
    for (PartyMember* member : targets(game, target)) {
        if (member->status == "P" || member->status == "S") member->setStatus("G");
    }
}

// The pointers lead into the party's own vector, so they must not be kept once members are added
// or removed. A number outside the party gives an empty list, not the whole party.
std::vector<PartyMember*> Game::StatusRules::targets(Game& game, const Json& target) {
    std::vector<PartyMember>& members = game.party.members;
    std::vector<PartyMember*> named;
    if (isWholeNumber(target)) {
        const int64_t n = wholeNumber(target);
        if (n >= 1 && n <= static_cast<int64_t>(members.size())) {
            named.push_back(&members[static_cast<std::size_t>(n - 1)]);
        }
        return named;
    }
    for (PartyMember& member : members) named.push_back(&member);
    return named;
}

} // namespace kestrune
