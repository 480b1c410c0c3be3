/*
 * Runs a fight from the choice of its arena to its spoils. startFight and fightNpc go through
 * beginCombat, which places both sides on a local Combat and gives it to openFight. A finished
 * member action calls memberDone, whose passTurn checks for the end, picks the next member or lets
 * the foes act. The running fight lives in game.combat; combatEnded moves it out and resets it
 * before endCombat, so references into it must not be used once combatEnded has returned true.
 */
#include "kestrune_engine/engine/systems/game_combat.hpp"

#include <algorithm>
#include <limits>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

namespace {

// Where members and foes start when the arena names no start cells.
constexpr Position kPartyFallback{5, 9};
constexpr Position kFoeFallback{5, 1};

// A cell without a tile definition counts as not walkable.
bool walkable(const TileDef* tile) {
    return tile && tile->walk();
}

// A rule divisor, kept within 1..1000 so that it never divides by zero.
int64_t divisor(int64_t value) {
    return std::clamp<int64_t>(value, 1, 1000);
}

void removeRoamer(std::vector<std::shared_ptr<Monster>>& list, const Monster* roamer) {
    std::erase_if(list, [roamer](const std::shared_ptr<Monster>& m) { return m.get() == roamer; });
}

} // namespace

std::shared_ptr<const ArenaDef> Game::Fight::arenaFor(const Game& game, const MonsterDef& monster,
                                                      const Monster* roamer) {
    const GameModule& module = *game.module_;
    // Arena ids in order of preference: in a dungeon the dungeon's own, on a map that of the tile
    // under the party and then that of the tile under the roamer.
    std::vector<const std::string*> named;
    if (game.dungeon) {
        if (game.dungeon->instance->def.arena) named.push_back(&*game.dungeon->instance->def.arena);
    } else if (game.current) {
        if (const TileDef* under = game.tileDef(game.current->tileAt(game.x, game.y)); under && under->arena) {
            named.push_back(&*under->arena);
        }
        if (roamer) {
            const TileDef* there = game.tileDef(game.current->tileAt(roamer->x, roamer->y));
            if (there && there->arena) named.push_back(&*there->arena);
        }
    }
    // One cell the monster can stand on is enough. Without any, no foe could be placed and
    // beginCombat would give up.
    const auto fits = [&](const ArenaDef& arena) {
        for (int64_t y = 0; y < Combat::kSize; ++y) {
            for (int64_t x = 0; x < Combat::kSize; ++x) {
                if (Monster::canStand(monster, game.tileDef(arena.grid.idAt(x, y)))) return true;
            }
        }
        return false;
    };
    // The arena lives in the module, so the pointer shares the module's life.
    const auto held = [&](const ArenaDef& arena) { return std::shared_ptr<const ArenaDef>(game.module_, &arena); };
    // A named arena that is unknown or does not fit is passed over. When none is left, the
    // module's first fitting arena is taken.
    for (const std::string* id : named) {
        const ArenaDef* arena = module.arenas().find(*id);
        if (arena && fits(*arena)) return held(*arena);
    }
    for (const auto& [id, arena] : module.arenas()) {
        if (fits(arena)) return held(arena);
    }
    return nullptr;
}

std::optional<Position> Game::Fight::freeCell(const Game& game, const Combat& combat, Position near,
                                              const TileTest& test, const std::set<int64_t>* within) {
    std::optional<Position> best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (int64_t y = 0; y < Combat::kSize; ++y) {
        for (int64_t x = 0; x < Combat::kSize; ++x) {
            if (within && !within->contains(Combat::cellKey(x, y))) continue;
            if (combat.occupied(x, y) || !test(game.tileDef(combat.tileAt(x, y)))) continue;
            const int64_t d = Combat::distance(Position{x, y}, near);
            // Only a smaller distance replaces the best, so among equally near cells the first one
            // scanned wins: the lowest y, then the lowest x.
            if (d < bestDistance) {
                bestDistance = d;
                best = Position{x, y};
            }
        }
    }
    return best;
}

bool Game::Fight::beginCombat(Game& game, const MonsterDef& monster, int64_t count, std::optional<std::string> name,
                              std::optional<std::string> sprite, std::shared_ptr<Npc> npc,
                              std::shared_ptr<Monster> roamer) {
    if (game.combat) return false;
    std::shared_ptr<const ArenaDef> arena = arenaFor(game, monster, roamer.get());
    if (!arena) return false;
    // The fight is built apart from the game, so a start that fails below leaves game.combat
    // empty. The roamer is moved away here, after arenaFor has read it.
    Combat fight(arena, std::move(npc), std::move(roamer));

    const std::vector<PartyMember>& members = game.party.members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i].alive()) continue;
        // Members beyond the start cells share the last one: with three cells, the fourth and
        // fifth member both aim for the third, and freeCell gives each the nearest free cell to
        // it.
        const Position start = i < arena->party.size() ? arena->party[i]
                               : arena->party.empty()  ? kPartyFallback
                                                       : arena->party.back();
        if (const auto cell = freeCell(game, fight, start, walkable)) {
            // Cells are keyed by the index in the party, so dead members and those who found no
            // room leave gaps in the keys.
            fight.cells.set(static_cast<int64_t>(i), *cell);
        }
    }

    const std::vector<Position>& starts = arena->monsters;
    const int64_t places = std::max<int64_t>(static_cast<int64_t>(starts.size()), 1);
    // At most one foe per start cell and at least one foe: a count of 8 with 6 cells gives 6, and
    // an arena without cells gives 1.
    const int64_t foes = std::clamp<int64_t>(count, 1, places);
    const TileTest stands = [&monster](const TileDef* tile) { return Monster::canStand(monster, tile); };
    for (int64_t i = 0; i < foes; ++i) {
        const Position start = starts.empty() ? kFoeFallback : starts[static_cast<std::size_t>(i % places)];
        const auto cell = freeCell(game, fight, start, stands);
        // All foes are of the same kind, so when one finds no cell the later ones would not
        // either. Stopping before the roll also draws no hit points for a foe that is not placed.
        if (!cell) break;
        // The hit points are rolled as each foe is placed.
        const int64_t hp = game.rng.range(monster.hp.min, monster.hp.max);
        fight.foes.push_back(std::make_shared<Foe>(monster, name.value_or(monster.name),
                                                   sprite.value_or(monster.sprite), cell->x, cell->y, hp));
    }
    // A fight needs both sides on the field; with either missing, nothing is opened.
    if (fight.cells.empty() || fight.foes.empty()) return false;
    openFight(game, std::move(fight));
    return true;
}

void Game::Fight::openFight(Game& game, Combat fight) {
    game.combat.emplace(std::move(fight));
    Combat& combat = *game.combat;
    // An actor of -1 means that no member can act.
    combat.actor = nextActor(game, combat, -1).value_or(-1);
    if (combat.actor >= 0) return;
    // Everybody on the field sleeps: the foes act first, and a fight that ends
    // in these rounds is over before the party is asked anything.
    foesUntilSomeoneActs(game, combat);
    combatEnded(game);
}

void Game::Fight::startFight(Game& game, const std::shared_ptr<Monster>& roamer) {
    // A second fight cannot begin while one runs; the monster waits for its
    // turn instead of vanishing (a monster beside a room's cell when the
    // room's fight opens, for instance).
    if (game.combat || !roamer) return;
    const int64_t size = game.rng.range(roamer->def.group.min, roamer->def.group.max);
    // When no arena fits or one side cannot be placed, the code below takes the roamer off its
    // list, so it does not stay around to ask for the same fight again.
    if (beginCombat(game, roamer->def, size, std::nullopt, std::nullopt, nullptr, roamer)) return;
    if (game.dungeon) {
        removeRoamer(game.dungeon->instance->monstersOn(game.dungeon->level), roamer.get());
    } else if (game.current) {
        removeRoamer(game.current->monsters, roamer.get());
    }
}

void Game::Fight::fightNpc(Game& game, const std::shared_ptr<Npc>& npc) {
    if (!npc) return;
    const NpcDef& person = npc->def;
    // A person without a monster, or with an id the module lacks, fights as a fallback made from
    // the person. Either way the single foe carries the person's name and sprite.
    const MonsterDef* own = person.monster ? game.module_->monsters().find(*person.monster) : nullptr;
    const MonsterDef monster = own ? *own : MonsterDef::fallback(person.id, person.name, person.sprite);
    beginCombat(game, monster, 1, person.name, person.sprite, npc);
}

// Dead and sleeping members cannot act, while a poisoned one can. The range test also turns away
// the actor value -1, and the cell test those who fled or were never placed.
bool Game::Fight::canAct(const Game& game, const Combat& combat, int64_t member) {
    if (member < 0 || member >= static_cast<int64_t>(game.party.members.size())) return false;
    if (!combat.cells.contains(member)) return false;
    const std::string& status = game.party.members[static_cast<std::size_t>(member)].status;
    return status != "D" && status != "S";
}

std::optional<int64_t> Game::Fight::nextActor(const Game& game, const Combat& combat, int64_t after) {
    const auto count = static_cast<int64_t>(game.party.members.size());
    // The search does not wrap round: after member 2 it begins at 3, and after -1 at 0. No result
    // thus means that the party's round is over.
    for (int64_t i = std::max<int64_t>(after, -1) + 1; i < count; ++i) {
        if (canAct(game, combat, i)) return i;
    }
    return std::nullopt;
}

std::vector<int64_t> Game::Fight::fieldMembers(const Combat& combat) {
    std::vector<int64_t> members;
    for (const auto& [member, cell] : combat.cells) members.push_back(member);
    // Sorted so that the result is in marching order, whatever order the cells are held in.
    std::sort(members.begin(), members.end());
    return members;
}

void Game::Fight::combatPrompt(Game& game) {
    const Combat* combat = game.combat ? &*game.combat : nullptr;
    const auto count = static_cast<int64_t>(game.party.members.size());
    if (combat && combat->actor >= 0 && combat->actor < count) {
        const PartyMember& member = game.party.members[static_cast<std::size_t>(combat->actor)];
        std::string weapon = "Hands";
        if (member.weapon) {
            const ItemDef* item = game.module_->items().find(*member.weapon);
            // A weapon id the module does not know is shown as it is.
            weapon = item ? item->shortName : *member.weapon;
        }
        game.say(member.name);
        game.say("W:" + weapon);
    }
    game.log.commandPrompt();
}

void Game::Fight::combatAttack(Game& game, Direction direction) {
    if (!game.combat) {
        game.done();
        return;
    }
    Combat& combat = *game.combat;
    const Position* from = combat.cells.find(combat.actor);
    if (!from || !canAct(game, combat, combat.actor)) {
        // Waiting for a member who cannot act would hold the fight for good.
        memberDone(game);
        return;
    }
    PartyMember& member = game.party.members[static_cast<std::size_t>(combat.actor)];
    const Position origin = *from;
    // A readied id the module does not know leaves this null, and the member then fights with bare
    // hands: reach 1 and the damage of the rules.
    const ItemDef* weapon = member.weapon ? game.module_->items().find(*member.weapon) : nullptr;
    const int64_t reach = weapon ? weapon->range : 1;

    std::vector<Position> path;
    std::shared_ptr<Foe> target;
    // The shot ends at the edge of the field, at the first foe or on an opaque tile, whose cell
    // still belongs to the path. Other party members do not stop it.
    for (int64_t i = 1; i <= reach; ++i) {
        const Position cell = Combat::stepped(origin, direction, i);
        if (!Combat::onField(cell.x, cell.y)) break;
        path.push_back(cell);
        if ((target = combat.foeAt(cell.x, cell.y))) break;
        const TileDef* tile = game.tileDef(combat.tileAt(cell.x, cell.y));
        if (tile && tile->hasFlag("opaque")) break;
    }

    if (weapon && weapon->consumed) {
        // The readied piece is spent when the pack holds no more.
        if (game.party.count(weapon->id) < 1) {
            member.weapon.reset();
        } else {
            game.takeItem(weapon->id, 1);
        }
    }

    // The frames of the attack: the cells it crossed, then where it ended.
    std::vector<EffectFrame> frames;
    // The last cell is left out because it gets the hit or miss frame. Writing i + 1 < size also
    // holds for an empty path, where size - 1 would wrap round.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) frames.push_back(fx(path[i], "fx_bolt"));

    if (!target) {
        game.say("Missed!");
        game.sfx();
        // The path is empty when the member stands at the edge and attacks outwards.
        if (!path.empty()) frames.push_back(fx(path.back(), "fx_miss"));
        effect(game, frames);
        memberDone(game);
        return;
    }
    // An attack that reaches a hidden foe uncovers it, even when it then misses.
    target->hidden = false;
    bool hits = (weapon && weapon->alwaysHits) || target->asleep;
    if (!hits) {
        // With dex 20, a divisor of 2, a base of 50, defense 3 and a factor of 4, the chance is 10
        // + 50 - 12 = 48, so a roll below 48 hits. The roll is drawn only when the hit is not
        // already certain.
        const int64_t chance =
            saturatingDifference(saturatingSum(member.stat("dex") / divisor(game.rule("hitDexDivisor")),
                                               game.rule("hitBase")),
                                 saturatingProduct(target->def.defense, game.rule("armourHitFactor")));
        hits = game.rng.nextInt(100) < chance;
    }
    if (!hits) {
        game.say("Missed!");
        game.sfx();
        frames.push_back(fx(path.back(), "fx_miss"));
        effect(game, frames);
        memberDone(game);
        return;
    }
    frames.push_back(fx(path.back(), "fx_hit", true));
    effect(game, frames);
    // Kept at 1 or more so that the range from 1 is never reversed. Damage 8 with str 15 and a
    // divisor of 5 gives 1..8 plus 3, that is 4..11.
    const int64_t most = std::max<int64_t>(weapon ? weapon->damage : game.rule("handsDamage"), 1);
    const int64_t damage =
        saturatingSum(game.rng.range(1, most), member.stat("str") / divisor(game.rule("damageStrDivisor")));
    damageFoe(game, combat, target, damage);
    memberDone(game);
}

void Game::Fight::combatMove(Game& game, Direction direction) {
    game.log.append(label(direction));
    if (!game.combat) {
        game.done();
        return;
    }
    Combat& combat = *game.combat;
    const Position* from = combat.cells.find(combat.actor);
    if (!from || !canAct(game, combat, combat.actor)) {
        memberDone(game);
        return;
    }
    // The actor and the target are copied here because erasing or setting a cell below may leave
    // `from` pointing at nothing valid.
    const int64_t actor = combat.actor;
    const Position target = Combat::stepped(*from, direction);

    if (!Combat::onField(target.x, target.y)) {
        // Without a cell the member no longer counts as standing and cannot act, so the turn
        // passes on; the direction of the flight stays in the fight.
        combat.cells.erase(actor);
        combat.fled = direction;
        // Walking out of a room already won is no flight.
        if (!(combat.room && combat.cleared)) game.say("Fled!");
        game.sfx();
        memberDone(game);
        return;
    }
    if (!walkable(game.tileDef(combat.tileAt(target.x, target.y))) || combat.occupied(target.x, target.y)) {
        // The turn is not passed on here, so the blocked member stays the actor.
        game.blocked();
        return;
    }
    combat.cells.set(actor, target);
    game.sfx();
    fieldEffect(game, combat, actor);
    if (combat.room) {
        // Holding the arena keeps its address from being reused, so a fight
        // that replaced this one is told apart from it.
        const std::shared_ptr<const ArenaDef> arena = combat.arena;
        Dungeons::roomEvents(game, combat, target.x, target.y);
        // The room's events can end this fight or put another in its place. Going on to memberDone
        // would then pass a turn in a fight this step does not belong to.
        if (!game.combat || game.combat->arena != arena) {
            game.done();
            return;
        }
    }
    memberDone(game);
}

void Game::Fight::damageFoe(Game& game, Combat& combat, const std::shared_ptr<Foe>& foe, int64_t amount) {
    foe->hp = saturatingDifference(foe->hp, amount);
    foe->asleep = false;
    if (foe->hp <= 0) {
        // The caller must pass a pointer of its own, not a reference to an element of combat.foes:
        // the erase would change that element, and foe is still read below.
        std::erase(combat.foes, foe);
        game.say(foe->name + " killed!");
        game.sfx();
        // Experience is only collected here; shareXp pays it out when the fight ends or a room is
        // cleared.
        combat.xpPool = saturatingSum(combat.xpPool, foe->def.xp);
        return;
    }
    game.say(foe->name + " hit!");
    game.sfx();
}

void Game::Fight::memberDone(Game& game) {
    passTurn(game);
    game.done();
}

void Game::Fight::passTurn(Game& game) {
    if (!game.combat) return;
    Combat& combat = *game.combat;
    // Checked before anything else, because `combat` refers to nothing once the fight has ended.
    if (combatEnded(game)) return;
    if (const auto next = nextActor(game, combat, combat.actor)) {
        combat.actor = *next;
        return;
    }
    // The party's round is over. Quickness gives it every other round again.
    if (combat.quick > 0) {
        --combat.quick;
        // Counted down first, and an odd rest gives the extra round: from 4 the party goes again
        // at 3, the foes act at 2, the party goes again at 1 and the foes act at 0.
        if (combat.quick % 2 == 1) {
            combat.actor = nextActor(game, combat, -1).value_or(-1);
            if (combat.actor >= 0) return;
        }
    }
    foesTurn(game, combat);
    combat.actor = nextActor(game, combat, -1).value_or(-1);
    // If the foes' round leaves no member able to act, they go on acting; the check after it then
    // catches a party that no longer stands.
    if (combat.actor < 0) foesUntilSomeoneActs(game, combat);
    combatEnded(game);
}

void Game::Fight::passOverUnableActor(Game& game) {
    // Passes the turn without calling game.done(), unlike memberDone.
    if (game.combat && !canAct(game, *game.combat, game.combat->actor)) passTurn(game);
}

bool Game::Fight::combatEnded(Game& game) {
    if (!game.combat) return false;
    Combat& combat = *game.combat;
    // Standing means alive and still holding a cell: sleepers count, while those who fled do not.
    const bool standing = std::any_of(combat.cells.begin(), combat.cells.end(), [&game](const auto& entry) {
        const auto member = static_cast<std::size_t>(entry.first);
        return member < game.party.members.size() && game.party.members[member].alive();
    });
    bool ended = false;
    bool won = false;
    if (!combat.room) {
        // Outside a room the fight ends as soon as either side is gone. It is won whenever no foe
        // is left, even if no member stands.
        ended = !standing || combat.foes.empty();
        won = combat.foes.empty();
    } else {
        if (combat.foes.empty() && !combat.cleared) {
            // The flag lets this run once per fight. Emptying the pool keeps endCombat, which also
            // calls shareXp, from paying the same experience twice.
            combat.cleared = true;
            shareXp(game, combat);
            combat.xpPool = 0;
            if (game.dungeon) game.dungeon->instance->cleared.insert(combat.room->id);
        }
        // After the victory the members leave by walking off the field.
        ended = !standing;
        won = combat.cleared;
    }
    if (!ended) return false;
    // The game's fight is gone before anything of its end happens.
    const Combat fight = std::move(*game.combat);
    game.combat.reset();
    endCombat(game, fight, won);
    return true;
}

void Game::Fight::endCombat(Game& game, const Combat& fight, bool won) {
    // Paid whatever the outcome, so a party that fled still gets the experience for the foes it
    // killed.
    shareXp(game, fight);
    if (!fight.room) {
        if (fight.roamer) {
            if (game.dungeon) {
                // The roamer leaves the map after a flight as well as after a victory; only the
                // spoils depend on winning.
                removeRoamer(game.dungeon->instance->monstersOn(game.dungeon->level), fight.roamer.get());
                if (won) Dungeons::dungeonSpoils(game, *fight.roamer);
            } else if (game.current) {
                removeRoamer(game.current->monsters, fight.roamer.get());
                if (won) leaveSpoils(game, *fight.roamer);
            }
        }
        if (fight.npc) {
            // Set after any fight with the person; only a victory also marks them defeated and
            // takes them away.
            fight.npc->engaged = true;
            if (won) {
                fight.npc->defeated = true;
                fight.npc->present = false;
            }
        }
    } else if (game.party.aliveCount() > 0) {
        Dungeons::leaveRoom(game, fight);
    }
    // Comes last, so that every way a fight can end goes through the check for defeat.
    StatusRules::checkDefeat(game);
}

void Game::Fight::shareXp(Game& game, const Combat& combat) {
    std::vector<int64_t> living;
    for (std::size_t i = 0; i < game.party.members.size(); ++i) {
        if (game.party.members[i].alive()) living.push_back(static_cast<int64_t>(i));
    }
    if (combat.xpPool <= 0 || living.empty()) return;
    const auto count = static_cast<int64_t>(living.size());
    // 10 points among three living members give a share of 3 and a rest of 1, so the first gets 4
    // and the others 3. Members who fled or sleep are paid too, the dead are not.
    const int64_t share = combat.xpPool / count;
    const int64_t extra = combat.xpPool % count;
    for (int64_t i = 0; i < count; ++i) {
        StatusRules::gainXp(game, share + (i < extra ? 1 : 0), living[static_cast<std::size_t>(i)]);
    }
}

void Game::Fight::leaveSpoils(Game& game, const Monster& roamer) {
    if (!game.current) return;
    MapInstance& map = *game.current;
    if (std::find(roamer.def.flags.begin(), roamer.def.flags.end(), "sails") != roamer.def.flags.end()) {
        // A beaten ship is left behind, once per cell.
        if (game.vehicleAt(roamer.x, roamer.y)) return;
        const Direction facing = directionAt(static_cast<int>(game.rng.nextInt(4)));
        game.vehicles.push_back(Vehicle{Transport::ship, map.def.id, roamer.x, roamer.y, facing});
        return;
    }
    const int64_t gold = game.rng.range(roamer.def.gold.min, roamer.def.gold.max);
    if (gold <= 0) return;
    // The roamer's cell is tried first, then the party's. When neither is walkable and free of
    // chests, the gold is lost.
    for (const Position wanted : {Position{roamer.x, roamer.y}, Position{game.x, game.y}}) {
        const auto cell = map.normalize(wanted.x, wanted.y);
        if (!cell || !walkable(game.tileDef(map.tileAt(cell->x, cell->y)))) continue;
        const int64_t key = map.cellKey(*cell);
        if (map.droppedChests.contains(key)) continue;
        bool chestThere = false;
        game.chests([&](int64_t, const MapObject& chest) {
            // Each chest visited overwrites chestThere, so the answer relies on the visit stopping
            // once false is returned.
            chestThere = chest.at == *cell;
            return !chestThere;
        });
        if (chestThere) continue;
        // The chest is stored under its cell's key with the gold as its value, so one cell holds
        // at most one dropped chest.
        map.droppedChests.set(key, gold);
        return;
    }
}

void Game::Fight::effect(Game& game, const std::vector<EffectFrame>& frames) {
    // An attack that crossed no cell has no frames and raises no event.
    if (!frames.empty()) game.events.push_back(GameEvent::effect);
}

EffectFrame Game::Fight::fx(Position cell, std::string effect, bool flash) {
    return EffectFrame{cell.x, cell.y, std::move(effect), flash};
}

} // namespace kestrune
