/*
 * Runs the casting of a spell from the command to its effect. Control passes through a chain of
 * questions: cast settles who casts, castBy asks for the spell and checks it, and a target
 * question may follow before spend pays the cost and calls spellEffect. The answers arrive in
 * callbacks, which carry the member's index and a pointer to the spell, so the module's spells
 * must stay in place while a question is open. In a fight each cast ends with Fight::memberDone;
 * elsewhere it ends the turn.
 */
#include "kestrune_engine/engine/systems/game_magic.hpp"

#include <algorithm>
#include <array>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"

namespace kestrune {

namespace {

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Effects that only work in a fight.
bool fightOnly(std::string_view effect) {
    return isOneOf(effect, {"damage", "damage_all", "sleep_all", "kill", "protect", "quick", "repel_undead", "negate"});
}

bool walkable(const TileDef* tile) {
    return tile && tile->walk();
}

// A power below 1 heals fully. Otherwise the sum is capped at maxHp: 40 hp with power 30 and maxHp
// 60 gives 60. The saturating sum keeps a huge power from overflowing before the cap applies.
void healMember(PartyMember& member, int64_t power) {
    member.hp = power < 1 ? member.maxHp : std::min(saturatingSum(member.hp, power), member.maxHp);
}

} // namespace

void Game::Magic::cast(Game& game) {
    if (game.combat) {
        if (!Fight::canAct(game, *game.combat, game.combat->actor)) {
            // Refused, and the turn passes on: the fight cannot wait for
            // a member who cannot act.
            game.say("Not able!");
            game.sfx();
            Fight::memberDone(game);
            return;
        }
        castBy(game, game.combat->actor);
        return;
    }
    // A party of one gets neither the prompt nor the echoed number. Member indexes count from 0,
    // but the log shows them from 1.
    const bool many = game.party.members.size() > 1;
    if (many) game.log.prompt("Player:");
    game.askPlayer([&game, many](int64_t member) {
        if (many) game.log.append(std::to_string(member + 1));
        castBy(game, member);
    });
}

void Game::Magic::castBy(Game& game, int64_t member) {
    // Tested before the index is used on the members, since the callers pass it on unchecked.
    if (member < 0 || member >= static_cast<int64_t>(game.party.members.size())) {
        game.fail("Not able!");
        return;
    }
    const std::string& status = game.party.members[static_cast<std::size_t>(member)].status;
    // Refused before the spell question is put. "S" is the status that the awaken effect lifts.
    if (status == "D" || status == "S") {
        game.fail("Not able!");
        return;
    }
    game.log.prompt(game.term("prompt.spell"));
    game.askKey(
        [&game, member](const std::string& key) {
            const SpellDef* spell = spellByLetter(game, key);
            if (!spell) {
                game.fail(key.empty() ? "None!" : game.term("msg.noSuchSpell"));
                return;
            }
            game.say(spell->name);
            // The member is looked up again by index, because this runs when the key arrives and
            // not when the question was asked.
            const PartyMember& caster = game.party.members[static_cast<std::size_t>(member)];
            const int64_t* doses = game.party.mixtures.find(spell->id);
            // The order of the tests decides which message is given: the place, then the doses,
            // then the magic points. Points equal to the cost are enough. Nothing has been paid
            // yet, and for spells that need a target spend runs only once the answer is in.
            if (!castableHere(game, *spell)) {
                game.fail("Not here!");
            } else if (!doses || *doses <= 0) {
                game.fail(game.term("msg.noneMixed"));
            } else if (caster.mp < spell->mp) {
                game.fail(game.term("msg.notEnoughMp"));
            } else if (spell->target == "direction") {
                game.log.prompt("Dir:");
                game.askDirection([&game, spell, member](Direction d) {
                    // Outside fights a dungeon counts directions from the
                    // facing: north is ahead, east to the right.
                    if (game.dungeon && !game.combat) d = turned(game.dungeon->facing, directionIndex(d));
                    spend(game, *spell, member, d, std::nullopt);
                });
            } else if (spell->target == "player") {
                game.log.prompt("Who:");
                game.askPlayer([&game, spell, member](int64_t who) {
                    if (game.party.members.size() > 1) game.log.append(std::to_string(who + 1));
                    spend(game, *spell, member, std::nullopt, who);
                });
            } else {
                spend(game, *spell, member, std::nullopt, std::nullopt);
            }
        },
        nullptr);
}

const SpellDef* Game::Magic::spellByLetter(const Game& game, std::string_view key) {
    // An empty key is turned away first, or it would match a spell whose letter is empty.
    if (key.empty()) return nullptr;
    for (const auto& [id, spell] : game.module_->spells()) {
        if (spell.letter == key) return &spell;
    }
    return nullptr;
}

// Combat is tested before the dungeon because both can be set at once. Without a current map the
// result is an empty string.
std::string Game::Magic::place(const Game& game) {
    if (game.combat) return "combat";
    if (game.dungeon) return "dungeon";
    return game.current ? game.current->def.kind : std::string();
}

// Both the spell's own list of places and the rules of its effect must allow the cast, so the list
// can narrow the rules but not widen them: a "damage" spell that lists "dungeon" still fails there
// outside a fight. An empty list sets no limit.
bool Game::Magic::castableHere(const Game& game, const SpellDef& spell) {
    const std::string here = place(game);
    if (!spell.where.empty() && std::find(spell.where.begin(), spell.where.end(), here) == spell.where.end()) {
        return false;
    }
    const std::string_view effect = spell.effect;
    if (fightOnly(effect)) return here == "combat";
    if (here == "combat") {
        return !isOneOf(effect, {"view", "open", "ascend", "descend", "xit", "light", "blink", "gate", "wind"});
    }
    if (isOneOf(effect, {"ascend", "descend", "xit", "light"})) return here == "dungeon";
    if (isOneOf(effect, {"blink", "gate", "wind"})) return here != "dungeon";
    // Effects without a rule of their own, such as "heal", work anywhere; "view" and "open" get
    // here whenever there is no fight.
    return true;
}

// The cost is paid before the effect runs, so a spell that ends in "Failed!" or "No effect!" still
// uses up its dose and points.
void Game::Magic::spend(Game& game, const SpellDef& spell, int64_t caster, std::optional<Direction> dir,
                        std::optional<int64_t> who) {
    if (int64_t* doses = game.party.mixtures.find(spell.id)) {
        // The last dose removes the entry, so no spell stays listed with a count of zero.
        if (--*doses <= 0) game.party.mixtures.erase(spell.id);
    }
    PartyMember& member = game.party.members[static_cast<std::size_t>(caster)];
    member.mp = saturatingDifference(member.mp, spell.mp);
    game.sfx();
    // Read before the effect, which works on the fight itself, so that a cast begun in a fight is
    // also closed as one.
    const bool inFight = game.combat.has_value();
    const bool passed = spellEffect(game, spell, caster, dir, who);
    if (inFight) {
        Fight::memberDone(game);
        return;
    }
    // An effect that already passed the turn must not end it a second time; done is called either
    // way.
    if (!passed) game.endTurn();
    game.done();
}

// Draws between half the power and the full power: 16, also the default for a power below 1, gives
// 8 to 16. The floor of 1 matters for power 1, where 1 / 2 is 0.
int64_t Game::Magic::spellDamage(Game& game, const SpellDef& spell) {
    const int64_t p = spell.power > 0 ? spell.power : 16;
    return game.rng.range(std::max<int64_t>(p / 2, 1), p);
}

// Picks the branch by the effect's name; a name that matches none does nothing. Only "gate" and
// the three dungeon effects can return true, as they hand on the result of the call that does the
// work.
bool Game::Magic::spellEffect(Game& game, const SpellDef& spell, int64_t caster, std::optional<Direction> dir,
                              std::optional<int64_t> who) {
    const std::string_view effect = spell.effect;
    const int64_t power = spell.power;
    const auto powerOr = [power](int64_t fallback) { return power > 0 ? power : fallback; };
    std::vector<PartyMember>& members = game.party.members;
    // Spells without a chosen member act on the caster. The index is clamped before it picks the
    // target.
    const int64_t targetIndex = who.value_or(caster);
    PartyMember& target = members[static_cast<std::size_t>(std::clamp<int64_t>(
        targetIndex, 0, static_cast<int64_t>(members.size()) - 1))];
    Combat* combat = game.combat ? &*game.combat : nullptr;

    if (effect == "heal") {
        if (!target.alive()) {
            game.say("Failed!");
            return false;
        }
        healMember(target, power);
        game.say("Healed!");
        game.sfx();
    } else if (effect == "heal_all") {
        bool any = false;
        for (PartyMember& member : members) {
            if (!member.alive()) continue;
            healMember(member, power);
            any = true;
        }
        if (!any) {
            game.say("Failed!");
            return false;
        }
        game.say("Healed!");
        game.sfx();
    } else if (effect == "cure") {
        if (target.status != "P") {
            game.say("No effect!");
            return false;
        }
        target.setStatus("G");
        game.say("Cured!");
        game.sfx();
    } else if (effect == "awaken") {
        if (target.status != "S") {
            game.say("No effect!");
            return false;
        }
        target.setStatus("G");
        game.say("Awakened!");
    } else if (effect == "resurrect") {
        if (target.alive()) {
            game.say("No effect!");
            return false;
        }
        target.setStatus("G");
        // The inner max keeps the upper bound at 1 or more, since clamp needs its bounds in order.
        // A power of 500 with maxHp 80 gives 80.
        target.hp = power < 1 ? target.maxHp : std::clamp<int64_t>(power, 1, std::max<int64_t>(target.maxHp, 1));
        // A revived member needs a cell on the field again: a free walkable one near the caster,
        // or near 5,5 if the caster has no cell. If none is found, the cells are left as they are.
        if (combat) {
            const Position* from = combat->cells.find(caster);
            const Position near = from ? *from : Position{5, 5};
            if (const auto cell = Fight::freeCell(game, *combat, near, walkable)) combat->cells.set(targetIndex, *cell);
        }
        game.say(target.name + " lives!");
        game.sfx();
    } else if (effect == "light") {
        const int64_t turns = power > 0 ? power : saturatingProduct(2, game.rule("torchTurns"));
        // Taking the larger value means a cast never shortens the light: 50 turns left and a spell
        // of 30 stay 50.
        game.party.light = std::max(game.party.light, turns);
        game.say("Light!");
    } else if (effect == "damage" || effect == "kill") {
        if (combat && dir) boltSpell(game, *combat, spell, caster, *dir);
    } else if (effect == "damage_all") {
        if (!combat || combat->foes.empty()) {
            game.say("No effect!");
            return false;
        }
        std::vector<EffectFrame> frames;
        for (const auto& foe : combat->foes) frames.push_back(Fight::fx(Position{foe->x, foe->y}, "fx_magic", true));
        Fight::effect(game, frames);
        // Loops over a copy, so a foe that leaves combat->foes while damage is dealt cannot upset
        // the loop; the shared pointers keep it alive. Each foe gets its own damage draw.
        const std::vector<std::shared_ptr<Foe>> foes = combat->foes;
        for (const auto& foe : foes) Fight::damageFoe(game, *combat, foe, spellDamage(game, spell));
    } else if (effect == "sleep_all") {
        int64_t asleep = 0;
        if (combat) {
            const int64_t pct = game.rule("sleepSpellPct");
            for (const auto& foe : combat->foes) {
                // Skipped foes use up no random draw, so moving this test after the roll would
                // change the sequence of later draws.
                if (foe->has("undead") || foe->has("boss") || foe->asleep) continue;
                if (!game.rng.chance(pct)) continue;
                foe->asleep = true;
                ++asleep;
            }
        }
        game.say(asleep == 0   ? std::string("No effect!")
                 : asleep == 1 ? std::string("1 foe sleeps!")
                               : std::to_string(asleep) + " foes sleep!");
    } else if (effect == "repel_undead") {
        bool fled = false;
        if (combat) {
            const int64_t pct = game.rule("repelUndeadPct");
            // The copy is needed because the loop erases from combat->foes. The chance is rolled
            // only for undead that are not bosses.
            const std::vector<std::shared_ptr<Foe>> foes = combat->foes;
            for (const auto& foe : foes) {
                if (!foe->has("undead") || foe->has("boss") || !game.rng.chance(pct)) continue;
                std::erase(combat->foes, foe);
                game.say(foe->name + " flees!");
                fled = true;
            }
        }
        if (!fled) game.say("No effect!");
    } else if (effect == "negate") {
        if (combat) combat->negated = true;
        game.say(game.term("msg.magicNegated"));
    } else if (effect == "protect") {
        // Repeated casts add up: without a power of its own the spell takes protect from 0 to 2,
        // then to 4. Quick adds 6 a time in the same way.
        if (combat) combat->protect = saturatingSum(combat->protect, powerOr(2));
        game.say("Protected!");
    } else if (effect == "quick") {
        if (combat) combat->quick = saturatingSum(combat->quick, powerOr(6));
        game.say("Quickness!");
    } else if (effect == "dispel") {
        if (dir) game.say(dispel(game, *dir) ? "Dispelled!" : "No effect!");
    } else if (effect == "open") {
        if (dir) openSpell(game, *dir);
    } else if (effect == "blink") {
        if (dir) blink(game, spell, *dir);
    } else if (effect == "gate") {
        return gate(game, spell);
    } else if (effect == "wind") {
        if (dir) {
            game.wind = *dir;
            game.say(game.term("msg.windTurns"));
        }
    } else if (effect == "view") {
        Dungeons::peer(game);
    } else if (effect == "ascend" || effect == "descend" || effect == "xit") {
        return Dungeons::dungeonSpell(game, effect);
    }
    return false;
}

} // namespace kestrune
