/*
 * Plays the foes' side of a fight: each foe's choice of action, its blows and shots, and what they
 * do to members. foesTurn runs one round through foeAct, which flees, teleports, strikes, shoots
 * or approaches, in that order of preference; foesUntilSomeoneActs repeats rounds until a member
 * can act. Damage goes through hurtMember and conditions through afflict, which keep the field and
 * the party in step. The methods share the Combat, whose cells map party indexes to positions, and
 * the game's random generator, so the order of the tests decides which draws are made.
 */
#include <algorithm>
#include <array>
#include <limits>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

namespace {

// How far a foe looks along a straight line for a member to shoot.
constexpr int64_t kLineReach = 10;

bool endsWith(std::string_view text, std::string_view tail) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the tail, and substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

} // namespace

void Game::Fight::foesTurn(Game& game, Combat& combat) {
    combat.actor = -1;
    // Over a copy: foes killed or escaped during the round are skipped, and
    // none is visited twice.
    const std::vector<std::shared_ptr<Foe>> round = combat.foes;
    for (const auto& foe : round) {
        if (combat.cells.empty()) break;
        if (std::find(combat.foes.begin(), combat.foes.end(), foe) == combat.foes.end()) continue;
        foeAct(game, combat, foe);
    }
    ++combat.rounds;
    const int64_t wakePct = game.rule("sleepWakePct");
    for (const int64_t index : fieldMembers(combat)) {
        if (index >= static_cast<int64_t>(game.party.members.size())) continue;
        PartyMember& member = game.party.members[static_cast<std::size_t>(index)];
        if (member.status != "S") continue;
        if (game.rng.chance(wakePct)) {
            member.setStatus("G");
            game.say(member.name + " wakes up!");
        }
    }
}

// Plays rounds while no member can act, for example when the whole field sleeps. Once
// combatMaxIdleRounds are used up with foes still present, the sleepers are woken by force, so the
// wait is bounded even if every wake roll fails.
void Game::Fight::foesUntilSomeoneActs(Game& game, Combat& combat) {
    const int64_t idleRounds = game.rule("combatMaxIdleRounds");
    for (int64_t round = 0; round < idleRounds; ++round) {
        if (combat.actor >= 0 || combat.cells.empty() || combat.foes.empty()) break;
        foesTurn(game, combat);
        combat.actor = nextActor(game, combat, -1).value_or(-1);
    }
    if (combat.actor >= 0 || combat.cells.empty()) return;
    // A room keeps its fight going once its foes are gone, so sleepers left on
    // its field with nobody to play the rounds wake at once; otherwise the
    // fight would wait for an actor that never comes.
    if (combat.foes.empty() && !combat.room) return;
    for (const int64_t index : fieldMembers(combat)) {
        if (index >= static_cast<int64_t>(game.party.members.size())) continue;
        PartyMember& member = game.party.members[static_cast<std::size_t>(index)];
        if (member.status == "S") member.setStatus("G");
    }
    combat.actor = nextActor(game, combat, -1).value_or(-1);
}

// The first branch that applies takes the foe's turn. Regeneration comes before the sleep test, so
// a sleeping foe heals too, and the turn in which a foe wakes is spent on waking. The foe is
// passed as a shared pointer because foeFlee may take it out of combat.foes.
void Game::Fight::foeAct(Game& game, Combat& combat, const std::shared_ptr<Foe>& foe) {
    Foe& f = *foe;
    if (f.has("regenerates") && f.hp < f.maxHp) {
        f.hp = std::min(f.maxHp, saturatingSum(f.hp, game.rule("regenerateHp")));
    }
    if (f.asleep) {
        if (game.rng.chance(game.rule("sleepWakePct"))) f.asleep = false;
        return;
    }
    if (f.has("peaceful")) {
        if (f.has("immobile")) return;
        const Direction d = directionAt(static_cast<int>(game.rng.nextInt(4)));
        const Position to = Combat::stepped(Position{f.x, f.y}, d);
        if (foeCanEnter(game, combat, f, to.x, to.y)) {
            f.x = to.x;
            f.y = to.y;
        }
        return;
    }
    const bool mobile = !f.has("immobile");
    // Products are compared instead of a quotient, so nothing is lost to rounding: with maxHp 20
    // and a rule of 25, 5 hp gives 500 < 500 and stays, while 4 hp gives 400 and may flee. The
    // chance is drawn only for a foe that passes the other tests.
    if (mobile && !f.has("boss") && !f.has("undead") &&
        saturatingProduct(f.hp, 100) < saturatingProduct(f.maxHp, game.rule("foeFleeHpPct")) &&
        game.rng.chance(game.rule("fleeChancePct"))) {
        foeFlee(game, combat, foe);
        return;
    }
    // foeTeleport comes last in the condition because it moves the foe; when it finds no cell, the
    // foe goes on to its other options.
    if (mobile && f.has("teleports") && !combat.negated && game.rng.chance(game.rule("teleportPct")) &&
        foeTeleport(game, combat, f)) {
        return;
    }
    const auto target = nearestMember(combat, f);
    if (!target) return;
    if (Combat::distance(Position{f.x, f.y}, target->second) == 1) {
        foeMelee(game, combat, f, target->first);
        return;
    }
    // Negated magic stops magic shots only; other missiles still fly. If the roll succeeds but no
    // member is in line, the foe walks instead.
    if (f.has("ranged") && (!combat.negated || !magicShot(f)) && game.rng.chance(game.rule("foeRangedPct"))) {
        if (auto line = lineTarget(game, combat, f)) {
            foeShoot(game, combat, f, line->first, line->second);
            return;
        }
    }
    if (mobile) {
        foeApproach(game, combat, f, saturatingDifference(target->second.x, f.x),
                    saturatingDifference(target->second.y, f.y));
    }
}

bool Game::Fight::magicShot(const Foe& foe) {
    if (foe.has("magic")) return true;
    if (!foe.def.rangedEffect) return false;
    const std::string& shot = *foe.def.rangedEffect;
    return shot == "magic" || shot == "sleep" || shot == "poison" || endsWith(shot, "_field");
}

// With hit 70, armour 3, protection 2 and a factor of 5 the chance is 70 - 25 = 45, so draws 0 to
// 44 hit. A magic foe ignores worn armour but not the protection. At 0 or less no draw hits, yet
// one is still made.
bool Game::Fight::foeHits(Game& game, const Foe& foe, int64_t member) {
    const PartyMember& target = game.party.members[static_cast<std::size_t>(member)];
    int64_t armour = 0;
    if (!foe.has("magic") && target.armour) {
        if (const ItemDef* worn = game.module_->items().find(*target.armour)) armour = worn->defense;
    }
    const int64_t protection = game.combat ? game.combat->protect : 0;
    const int64_t chance = saturatingDifference(
        foe.def.hit, saturatingProduct(saturatingSum(armour, protection), game.rule("armourHitFactor")));
    return game.rng.nextInt(100) < chance;
}

void Game::Fight::foeMelee(Game& game, Combat& combat, Foe& foe, int64_t member) {
    foe.hidden = false;
    // Taken before the blow, which may take the member off the field.
    const Position cell = *combat.cells.find(member);
    if (!foeHits(game, foe, member)) {
        game.say("Missed!");
        game.sfx();
        effect(game, {fx(cell, "fx_miss")});
        return;
    }
    effect(game, {fx(cell, "fx_hit", true)});
    hurtMember(game, combat, member, game.rng.range(foe.def.damage.min, foe.def.damage.max));
    // The chances are rolled even when the blow killed the member.
    if (foe.has("poison") && game.rng.chance(game.rule("foePoisonPct"))) afflict(game, member, "P");
    if (foe.has("sleep") && game.rng.chance(game.rule("foeSleepPct"))) afflict(game, member, "S");
    Party& party = game.party;
    if (foe.has("steals_gold") && party.gold > 0) {
        // The upper bound is the smaller of purse and rule: with 5 gold and a limit of 40 the foe
        // takes 1 to 5, so it cannot take more than there is.
        const int64_t amount = game.rng.range(1, std::min(party.gold, game.rule("stealGoldMax")));
        party.gold = std::max<int64_t>(saturatingDifference(party.gold, amount), 0);
        game.say(foe.name + " steals " + std::to_string(amount) + " " + game.term("word.gold") + "!");
    }
    if (foe.has("steals_food") && party.food > 0) {
        const int64_t amount = game.rng.range(1, std::min(party.food, game.rule("stealFoodMax")));
        party.food = std::max<int64_t>(saturatingDifference(party.food, amount), 0);
        game.say(foe.name + " steals food!");
    }
}

void Game::Fight::foeShoot(Game& game, Combat& combat, Foe& foe, int64_t member, const std::vector<Position>& path) {
    foe.hidden = false;
    game.sfx();
    const Position cell = *combat.cells.find(member);
    std::vector<EffectFrame> frames;
    for (const Position& p : path) frames.push_back(fx(p, "fx_bolt"));
    if (!foeHits(game, foe, member)) {
        game.say("Missed!");
        frames.push_back(fx(cell, "fx_miss"));
        effect(game, frames);
        return;
    }
    frames.push_back(fx(cell, "fx_hit", true));
    effect(game, frames);
    const std::string shot = foe.def.rangedEffect.value_or("");
    if (endsWith(shot, "_field")) {
        // Turns the shot's name around: "poison_field" becomes "field_poison". The tile is laid
        // before fieldEffect, which reads the cell's tile to decide what happens to the member.
        const std::string tile = "field_" + shot.substr(0, shot.size() - std::string_view("_field").size());
        // Without such a tile the field already under the member works.
        if (game.module_->tiles().contains(tile)) combat.tiles.set(Combat::cellKey(cell.x, cell.y), tile);
        fieldEffect(game, combat, member);
    } else if (shot == "sleep") {
        afflict(game, member, "S");
    } else {
        hurtMember(game, combat, member, game.rng.range(foe.def.damage.min, foe.def.damage.max));
        // Poison from a shot needs no further roll, unlike the one in foeMelee.
        if (shot == "poison") afflict(game, member, "P");
    }
}

// A member who dies leaves combat.cells but stays in the party, so indexes remain valid. Callers
// that need the cell afterwards must copy it first, because the entry may be gone.
void Game::Fight::hurtMember(Game& game, Combat& combat, int64_t member, int64_t damage) {
    PartyMember& target = game.party.members[static_cast<std::size_t>(member)];
    game.say(target.name + " hit!");
    game.sfx();
    StatusRules::hurt(game, target, damage);
    if (!target.alive()) combat.cells.erase(member);
}

// Only status "G" can be changed, so conditions neither stack nor replace each other. Every status
// but "S" is announced as poison, so pass only "S" or "P".
void Game::Fight::afflict(Game& game, int64_t member, const std::string& status) {
    PartyMember& target = game.party.members[static_cast<std::size_t>(member)];
    if (target.status != "G") return;
    target.setStatus(status);
    game.say(target.name + (status == "S" ? " is asleep!" : " is poisoned!"));
}

// Applies the damage kind of the tile under the member. Fire and energy cost 1 to fieldDamage,
// with no hit roll and no regard for armour; a kind not named here does nothing.
void Game::Fight::fieldEffect(Game& game, Combat& combat, int64_t member) {
    const Position* cell = combat.cells.find(member);
    if (!cell) return;
    const TileDef* tile = game.tileDef(combat.tileAt(cell->x, cell->y));
    if (!tile || !tile->damage) return;
    const std::string& kind = *tile->damage;
    if (kind == "fire" || kind == "energy") {
        hurtMember(game, combat, member, game.rng.range(1, game.rule("fieldDamage")));
    } else if (kind == "poison") {
        afflict(game, member, "P");
    } else if (kind == "sleep") {
        afflict(game, member, "S");
    }
}

// Looks along the four directions for the closest member in a straight line. The path holds the
// cells between: a member three cells away gives two, an adjacent one none. Other foes and opaque
// tiles end the look, but the member test comes first, so a member standing on an opaque tile can
// still be hit. Equal paths keep the first direction.
std::optional<std::pair<int64_t, std::vector<Position>>> Game::Fight::lineTarget(const Game& game,
                                                                                 const Combat& combat,
                                                                                 const Foe& foe) {
    std::optional<std::pair<int64_t, std::vector<Position>>> best;
    for (const Direction d : kDirections) {
        std::vector<Position> path;
        for (int64_t i = 1; i <= kLineReach; ++i) {
            const Position cell = Combat::stepped(Position{foe.x, foe.y}, d, i);
            if (!Combat::onField(cell.x, cell.y)) break;
            if (const auto member = combat.memberAt(cell.x, cell.y)) {
                if (!best || path.size() < best->second.size()) best.emplace(*member, path);
                break;
            }
            if (combat.foeAt(cell.x, cell.y)) break;
            const TileDef* tile = game.tileDef(combat.tileAt(cell.x, cell.y));
            if (tile && tile->hasFlag("opaque")) break;
            path.push_back(cell);
        }
    }
    return best;
}

std::optional<std::pair<int64_t, Position>> Game::Fight::nearestMember(const Combat& combat, const Foe& foe) {
    std::optional<std::pair<int64_t, Position>> best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (const int64_t member : fieldMembers(combat)) {
        const Position cell = *combat.cells.find(member);
        const int64_t d = Combat::distance(Position{foe.x, foe.y}, cell);
        // The strict comparison keeps the first member in the order of fieldMembers when distances
        // tie.
        if (d < bestDistance) {
            bestDistance = d;
            best.emplace(member, cell);
        }
    }
    return best;
}

// dx and dy point from the foe to the member, the reverse of dApproach in the dungeon. With dx 2
// and dy -4 it tries north, then east; with dx 3 and dy 0 it tries east, then north and south in
// random order as a way around an obstacle.
void Game::Fight::foeApproach(Game& game, Combat& combat, Foe& foe, int64_t dx, int64_t dy) {
    const std::optional<Direction> across = dx < 0 ? std::optional(Direction::west)
                                            : dx > 0 ? std::optional(Direction::east)
                                                     : std::nullopt;
    const std::optional<Direction> along = dy < 0 ? std::optional(Direction::north)
                                           : dy > 0 ? std::optional(Direction::south)
                                                    : std::nullopt;
    std::vector<Direction> choices;
    const bool upright = saturatingAbs(dx) < saturatingAbs(dy);
    for (const auto& step : upright ? std::array{along, across} : std::array{across, along}) {
        if (step) choices.push_back(*step);
    }
    // Straight along one axis, the two side steps follow in a random order.
    if ((dx == 0) != (dy == 0)) {
        std::array<Direction, 2> sides = dy == 0 ? std::array{Direction::north, Direction::south}
                                                 : std::array{Direction::east, Direction::west};
        if (game.rng.nextInt(2) == 1) std::swap(sides[0], sides[1]);
        choices.insert(choices.end(), sides.begin(), sides.end());
    }
    for (const Direction d : choices) {
        const Position to = Combat::stepped(Position{foe.x, foe.y}, d);
        if (foeCanEnter(game, combat, foe, to.x, to.y)) {
            foe.x = to.x;
            foe.y = to.y;
            return;
        }
    }
}

// Prefers cells beside a member and takes any other cell it can enter only when there are none.
// The scan runs row by row, which fixes the cell a given draw picks. Without a candidate it draws
// nothing and returns false.
bool Game::Fight::foeTeleport(Game& game, Combat& combat, Foe& foe) {
    std::vector<Position> nearMembers;
    std::vector<Position> anywhere;
    for (int64_t y = 0; y < Combat::kSize; ++y) {
        for (int64_t x = 0; x < Combat::kSize; ++x) {
            if (!foeCanEnter(game, combat, foe, x, y)) continue;
            anywhere.push_back(Position{x, y});
            const bool beside = std::any_of(combat.cells.begin(), combat.cells.end(), [x, y](const auto& entry) {
                return Combat::distance(entry.second, Position{x, y}) == 1;
            });
            if (beside) nearMembers.push_back(Position{x, y});
        }
    }
    const std::vector<Position>& candidates = nearMembers.empty() ? anywhere : nearMembers;
    if (candidates.empty()) return false;
    const Position to = candidates[static_cast<std::size_t>(game.rng.nextInt(static_cast<int64_t>(candidates.size())))];
    foe.x = to.x;
    foe.y = to.y;
    game.sfx();
    return true;
}

void Game::Fight::foeFlee(Game& game, Combat& combat, const std::shared_ptr<Foe>& foe) {
    const auto nearest = nearestMember(combat, *foe);
    if (!nearest) return;
    const int64_t awayX = saturatingDifference(foe->x, nearest->second.x);
    const int64_t awayY = saturatingDifference(foe->y, nearest->second.y);
    // Measures how far a step leads away from the nearest member. With an offset of (3, -1), east
    // scores 3 and north 1, so they are tried in that order; south and west score below zero and
    // are dropped.
    const auto dot = [&](Direction d) {
        return saturatingSum(saturatingProduct(awayX, dx(d)), saturatingProduct(awayY, dy(d)));
    };
    std::vector<Direction> ways;
    for (const Direction d : kDirections) {
        if ((awayX == 0 && awayY == 0) || dot(d) > 0) ways.push_back(d);
    }
    // Ties keep the order north, east, south, west.
    std::stable_sort(ways.begin(), ways.end(), [&](Direction a, Direction b) { return dot(a) > dot(b); });
    for (const Direction d : ways) {
        const Position to = Combat::stepped(Position{foe->x, foe->y}, d);
        // Tested before foeCanEnter, which refuses cells off the field and would keep the foe from
        // escaping.
        if (!Combat::onField(to.x, to.y)) {
            // Escaped foes give no experience.
            std::erase(combat.foes, foe);
            game.say(foe->name + " flees!");
            return;
        }
        if (foeCanEnter(game, combat, *foe, to.x, to.y)) {
            foe->x = to.x;
            foe->y = to.y;
            return;
        }
    }
}

bool Game::Fight::foeCanEnter(const Game& game, const Combat& combat, const Foe& foe, int64_t x, int64_t y) {
    if (!Combat::onField(x, y) || combat.occupied(x, y)) return false;
    return Monster::canStand(foe.def, game.tileDef(combat.tileAt(x, y)));
}

} // namespace kestrune
