/*
 * Moves the party through first-person dungeons and plays out what the cells do to it.
 * `game.dungeon` holds the party's level, position and facing while it is inside, and points at an
 * instance in `game.dungeonInstances`, whose cells the methods rewrite as doors are found and
 * chests or orbs are used up. `enterDungeon` must have set that state before the move, search,
 * chest and ladder commands run, because they dereference it unchecked. A step goes from
 * `dungeonMove` through `dungeonStep` to a room, a fountain or `cellEffect`. Commands that go
 * through finish with `endTurn` and then `done`, while refused ones go to `fail` or `blocked` and
 * end no turn here.
 */
#include "kestrune_engine/engine/systems/game_dungeon.hpp"

#include <algorithm>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

namespace {

// A text shorter than the head compares unequal, since `substr` just returns what there is.
bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

// The text with every "{name}" replaced.
std::string withName(std::string text, std::string_view name) {
    static constexpr std::string_view kMark = "{name}";
    // The search goes on behind the inserted name, so a name that itself contains "{name}" is not
    // replaced again and cannot loop forever.
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + name.size())) {
        text.replace(at, kMark.size(), name);
    }
    return text;
}

std::string capitalized(std::string_view word) {
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace

// Creates the instance on first use and returns the same one afterwards, so changed cells last
// between visits except for what `resetTemporary` puts back. The dungeon state keeps a pointer to
// the result, so the container must not move its elements when another dungeon is added. An id the
// module lacks throws.
DungeonInstance& Game::Dungeons::dungeonInstance(Game& game, const std::string& dungeonId) {
    const auto found = game.dungeonInstances.find(dungeonId);
    if (found != game.dungeonInstances.end()) return found->second;
    const DungeonDef* def = game.module_->dungeons().find(dungeonId);
    if (!def) throw std::out_of_range("no dungeon \"" + dungeonId + "\" in the module");
    return game.dungeonInstances.emplace(dungeonId, *def).first->second;
}

// Picks the first unblocked neighbour in the order east, south, west, north, so the party does not
// start out facing a wall. It looks at level 0 only, which is where `enterDungeon` places the
// party; with all four sides blocked the answer is east.
Direction Game::Dungeons::openFacing(const DungeonState& state) {
    for (const Direction d : {Direction::east, Direction::south, Direction::west, Direction::north}) {
        if (!DungeonInstance::blocks(state.instance->cellAt(0, state.x + dx(d), state.y + dy(d)))) return d;
    }
    return Direction::east;
}

void Game::Dungeons::enterDungeon(Game& game, const std::string& dungeonId, std::optional<Position> at) {
    DungeonInstance& instance = dungeonInstance(game, dungeonId);
    instance.resetTemporary();
    const Position arrival = at.value_or(instance.def.start);
    if (game.party.transport == Transport::horse) {
        // The horse waits on the cell the party entered from.
        game.vehicles.push_back(Vehicle{Transport::horse, game.current ? game.current->def.id : std::string(), game.x,
                                        game.y, game.party.facing});
        game.party.transport = Transport::foot;
    }
    // East only fills the field for now: `openFacing` needs the instance and the wrapped position
    // in place before it can choose.
    DungeonState state{&instance, 0, instance.wrap(arrival.x), instance.wrap(arrival.y), Direction::east};
    state.facing = openFacing(state);
    game.dungeon = state;
    game.visited.insert(instance.def.id);
}

// Directions are relative to the facing: north and south step, east and west turn on the spot. The
// two steps return at once because `dungeonStep` ends the turn itself; falling through to the end
// here would count it twice.
void Game::Dungeons::dungeonMove(Game& game, Direction direction) {
    DungeonState& state = *game.dungeon;
    switch (direction) {
    case Direction::north:
        game.log.append("Advance");
        dungeonStep(game, state.facing);
        return;
    case Direction::south:
        game.log.append("Retreat");
        // Retreating moves backwards without turning: a party facing east steps west and still
        // faces east.
        dungeonStep(game, turned(state.facing, 2));
        return;
    case Direction::east:
        game.log.append("Turn right");
        state.facing = turned(state.facing, 1);
        break;
    case Direction::west:
        game.log.append("Turn left");
        // Three quarter turns to the right make one to the left.
        state.facing = turned(state.facing, 3);
        break;
    }
    game.endTurn();
    game.done();
}

void Game::Dungeons::dungeonStep(Game& game, Direction direction) {
    DungeonState& state = *game.dungeon;
    DungeonInstance& instance = *state.instance;
    const int64_t tx = instance.wrap(state.x + dx(direction));
    const int64_t ty = instance.wrap(state.y + dy(direction));
    // Copied, because the cell may be rewritten further down while the kind is still being
    // compared.
    const std::string kind(instance.cellAt(state.level, tx, ty));
    if (DungeonInstance::blocks(kind) || instance.monsterAt(state.level, tx, ty)) {
        game.blocked();
        return;
    }
    // The party already stands on the new cell when the room opens or the cell takes effect;
    // `from` keeps the old cell for the room.
    const Position from{state.x, state.y};
    state.x = tx;
    state.y = ty;
    game.sfx();
    bool roomOpened = false;
    if (kind == "room") {
        if (const DungeonRoom* room = instance.roomAt(state.level, tx, ty)) {
            roomOpened = enterRoom(game, *room, direction, from);
        }
    }
    // An opened room replaces the cell's own effect, but the step still ends the turn below.
    if (!roomOpened) {
        if (kind == "secret_door") {
            instance.setCell(state.level, tx, ty, "door");
            game.say("A secret door!");
        }
        if (startsWith(kind, "fountain_")) {
            // The fountain asks questions first, and its handlers end the turn once they are
            // answered.
            fountain(game, kind);
            return;
        }
        cellEffect(game, kind);
    }
    game.endTurn();
    game.done();
}

// Each living member takes a separate roll from 1 to `most`. The dead draw nothing, so the number
// of draws depends on who is alive.
void Game::Dungeons::hurtAll(Game& game, int64_t most) {
    for (PartyMember& member : game.party.members) {
        if (!member.alive()) continue;
        StatusRules::hurt(game, member, game.rng.range(1, most));
    }
}

void Game::Dungeons::cellEffect(Game& game, std::string_view kind) {
    if (kind == "field_fire" || kind == "field_poison" || kind == "field_sleep") {
        // Cuts off the six characters of "field_": "field_fire" gives "Fire field!".
        game.say(capitalized(kind.substr(6)) + " field!");
        game.sfx();
        if (kind == "field_fire") {
            hurtAll(game, game.rule("fieldDamage"));
            return;
        }
        const std::string_view into = kind == "field_poison" ? "P" : "S";
        for (PartyMember& member : game.party.members) {
            // Only members in status "G" are affected, so a poisoned member is not put to sleep
            // and a sleeping one is not poisoned.
            if (member.status == "G") member.setStatus(into);
        }
        return;
    }
    if (kind == "trap_pit" || kind == "trap_rocks" || kind == "trap_wind") {
        game.say(kind == "trap_pit" ? "A pit!" : kind == "trap_rocks" ? "Falling rocks!" : "Strong winds!");
        // One roll decides for the whole party, before any damage is drawn.
        if (game.rng.chance(game.rule("trapAvoidPct"))) {
            game.say("Evaded!");
            return;
        }
        game.sfx();
        if (kind == "trap_wind") {
            if (game.party.light > 0) game.say(game.term("msg.lightOut"));
            game.party.light = 0;
            return;
        }
        hurtAll(game, game.rule("trapDamage"));
        return;
    }
    if (kind == "orb") {
        // The first living member in party order touches the orb. With nobody alive the orb stays
        // where it is.
        const auto toucher = std::find_if(game.party.members.begin(), game.party.members.end(),
                                          [](const PartyMember& m) { return m.alive(); });
        if (toucher == game.party.members.end()) return;
        PartyMember& member = *toucher;
        game.say(withName(game.term("msg.magicOrb"), member.name));
        game.sfx();
        const std::vector<StatDef>& stats = game.module_->rules().stats;
        if (!stats.empty()) {
            const StatDef& stat = stats[static_cast<std::size_t>(game.rng.nextInt(static_cast<int64_t>(stats.size())))];
            const int64_t* had = member.stats.find(stat.id);
            const int64_t raised = saturatingSum(had ? *had : 0, game.rule("orbStatGain"));
            // A stat the member lacks counts as 0. With 23 held, a gain of 5 and a cap of 25, the
            // result is 25. The inner `max` keeps the upper bound at 1 or more, since `clamp` is
            // undefined when its bounds cross.
            member.stats.set(stat.id, std::clamp<int64_t>(raised, 1, std::max<int64_t>(stat.cap, 1)));
            game.say(stat.name + " rises!");
        }
        StatusRules::hurt(game, member, game.rng.range(1, game.rule("orbDamage")));
        const DungeonState& state = *game.dungeon;
        // The orb works once. The state's position is the orb's cell because `dungeonStep` moved
        // the party before calling here.
        state.instance->setCell(state.level, state.x, state.y, "floor");
    }
}

void Game::Dungeons::fountain(Game& game, const std::string& kind) {
    game.say("A fountain!");
    game.log.prompt("Drink (Y/N)?");
    // Each path through the two questions must end here exactly once, since `dungeonStep` returned
    // without ending the turn.
    const auto passTurn = [&game] {
        game.endTurn();
        game.done();
    };
    // The handlers may run after this method has returned, so they hold their own copies of `kind`
    // and `passTurn`.
    game.askKey(
        [&game, kind, passTurn](const std::string& key) {
            if (key != "Y") {
                passTurn();
                return;
            }
            game.log.prompt("Who?");
            game.askPlayer(
                [&game, kind, passTurn](int64_t index) {
                    // Indexes count from 0 and are shown from 1.
                    if (game.party.members.size() > 1) game.log.append(std::to_string(index + 1));
                    PartyMember& member = game.party.members[static_cast<std::size_t>(index)];
                    if (!member.alive()) {
                        game.say("Not able!");
                    } else if (kind == "fountain_heal") {
                        member.hp = member.maxHp;
                        game.say("Refreshing!");
                        game.sfx();
                    } else if (kind == "fountain_cure") {
                        if (member.status == "P") member.setStatus("G");
                        game.say("You feel better!");
                        game.sfx();
                    } else if (kind == "fountain_poison") {
                        game.say("Bleck! Poison!");
                        game.sfx();
                        if (member.status == "G") member.setStatus("P");
                        StatusRules::hurt(game, member, game.rng.range(1, game.rule("trapDamage")));
                    } else if (kind == "fountain_acid") {
                        game.say("Bleck! Acid!");
                        game.sfx();
                        StatusRules::hurt(game, member, game.rng.range(1, game.rule("trapDamage")));
                    } else {
                        game.say("Hmm, no effect.");
                    }
                    passTurn();
                },
                false, passTurn);
        },
        passTurn);
}

void Game::Dungeons::dungeonKlimb(Game& game) {
    DungeonState& state = *game.dungeon;
    const std::string_view here = state.cell();
    if (here != "ladder_up" && here != "ladder_both") {
        game.fail(game.term("msg.klimbWhat"));
        return;
    }
    // From the top level the ladder leads outside. `leaveDungeon` resets `game.dungeon`, so
    // `state` must not be used after that call.
    if (state.level == 0) {
        leaveDungeon(game);
    } else {
        --state.level;
        game.sfx();
    }
    game.endTurn();
    game.done();
}

void Game::Dungeons::dungeonDescend(Game& game) {
    DungeonState& state = *game.dungeon;
    const std::string_view here = state.cell();
    // On the last level a ladder down counts as none: with 8 levels, level 7 gives 8 < 8, which is
    // false.
    const bool below = state.level + 1 < static_cast<int64_t>(state.instance->def.levels.size());
    if ((here != "ladder_down" && here != "ladder_both") || !below) {
        game.fail("Descend what?");
        return;
    }
    ++state.level;
    game.sfx();
    game.endTurn();
    game.done();
}

// Drops only the position inside; `game.x` and `game.y` are not touched here or in `enterDungeon`.
// The instance stays in `game.dungeonInstances` with its changed cells. Ending the turn is left to
// the caller.
void Game::Dungeons::leaveDungeon(Game& game) {
    game.dungeon.reset();
    game.say("Leaving...");
    game.sfx();
}

void Game::Dungeons::dungeonSearch(Game& game) {
    const DungeonState& state = *game.dungeon;
    const int64_t tx = state.x + dx(state.facing);
    const int64_t ty = state.y + dy(state.facing);
    if (state.instance->cellAt(state.level, tx, ty) == "secret_door") {
        // `setCell` gets wrapped coordinates, as the cell faced may lie across the edge of the
        // level. Searching costs a turn whether or not it finds anything.
        state.instance->setCell(state.level, state.instance->wrap(tx), state.instance->wrap(ty), "door");
        game.say("A secret door!");
    } else {
        game.say("Nothing here!");
    }
    game.endTurn();
    game.done();
}

void Game::Dungeons::dungeonChest(Game& game) {
    if (game.dungeon->cell() != "chest") {
        game.fail("Not here!");
        return;
    }
    game.askPlayer([&game](int64_t member) {
        // Checked again because the answer may come after the party has left the dungeon.
        if (!game.dungeon) {
            game.done();
            return;
        }
        const DungeonState& state = *game.dungeon;
        DungeonInstance& instance = *state.instance;
        instance.setCell(state.level, state.x, state.y, "floor");
        game.sfx();
        // The trap is drawn before the gold; swapping the two would change what a given seed
        // yields.
        if (game.rng.chance(game.rule("dropChestTrapPct"))) game.springTrap(game.randomTrap(), member);
        const std::string key = DungeonInstance::cellKey(state.level, state.x, state.y);
        int64_t gold = 0;
        // A chest left by `dungeonSpoils` pays the amount recorded for its cell. The entry is
        // erased, so a later chest on the same cell does not pay it again.
        if (const int64_t* dropped = instance.drops.find(key)) {
            gold = *dropped;
            instance.drops.erase(key);
        } else {
            const int64_t depth = saturatingSum(state.level, 1);
            // Other chests pay more the deeper they lie: on level 2 the depth is 3, so rules of 10
            // and 40 give a roll from 30 to 120.
            gold = game.rng.range(saturatingProduct(depth, game.rule("dungeonChestGoldMin")),
                                  saturatingProduct(depth, game.rule("dungeonChestGoldMax")));
        }
        game.chestContents(gold, {});
        game.endTurn();
        game.done();
    });
}

void Game::Dungeons::ignite(Game& game) {
    if (!game.dungeon) {
        game.fail("Not here!");
        return;
    }
    const std::optional<std::string> torch = game.ownedWithEffect("light");
    if (!torch) {
        game.fail(game.term("msg.noTorches"));
        return;
    }
    game.takeItem(*torch, 1);
    // A torch tops the light up instead of adding to it: with `torchTurns` at 100, a light of 30
    // becomes 100 and one of 150 stays 150. The torch is used up either way.
    game.party.light = std::max(game.party.light, game.rule("torchTurns"));
    game.sfx();
    game.endTurn();
    game.done();
}

void Game::Dungeons::peerGem(Game& game) {
    // Inside a dungeon the item is required whatever the rules say; outside, only when
    // `peerNeedsItem` is set.
    if (game.dungeon || game.module_->rules().peerNeedsItem) {
        const std::optional<std::string> gem = game.ownedWithEffect("view");
        if (!gem) {
            game.fail(game.term("msg.noGems"));
            return;
        }
        game.takeItem(*gem, 1);
    }
    peer(game);
    game.endTurn();
    game.done();
}

void Game::Dungeons::peer(Game& game) {
    game.peer = PeerView{};
}

void Game::Dungeons::dungeonSpoils(Game& game, const Monster& roamer) {
    // Drawn before the checks, so the random sequence advances even when no chest is left.
    const int64_t gold = game.rng.range(roamer.def.gold.min, roamer.def.gold.max);
    if (gold <= 0 || !game.dungeon) return;
    const DungeonState& state = *game.dungeon;
    DungeonInstance& instance = *state.instance;
    // Only plain floor turns into a chest, so ladders, doors, fountains and existing chests are
    // not overwritten.
    if (instance.cellAt(state.level, roamer.x, roamer.y) != "floor") return;
    const int64_t x = instance.wrap(roamer.x);
    const int64_t y = instance.wrap(roamer.y);
    instance.setCell(state.level, x, y, "chest");
    // The key uses wrapped coordinates because `dungeonChest` looks it up by the party's own
    // wrapped position.
    instance.drops.set(DungeonInstance::cellKey(state.level, x, y), gold);
}

// Needs no ladder: the party keeps its x and y, and the cell there on the next level must not
// block. Going up from level 0 leaves the dungeon. The turn is not ended here.
bool Game::Dungeons::dungeonSpell(Game& game, std::string_view effect) {
    if (!game.dungeon) return false;
    DungeonState& state = *game.dungeon;
    const DungeonInstance& instance = *state.instance;
    if (effect == "xit") {
        leaveDungeon(game);
    } else if (effect == "ascend") {
        if (state.level == 0) {
            leaveDungeon(game);
        } else if (DungeonInstance::blocks(instance.cellAt(state.level - 1, state.x, state.y))) {
            game.say("Failed!");
        } else {
            --state.level;
            game.sfx();
        }
    } else if (effect == "descend") {
        const bool below = state.level + 1 < static_cast<int64_t>(instance.def.levels.size());
        if (below && !DungeonInstance::blocks(instance.cellAt(state.level + 1, state.x, state.y))) {
            ++state.level;
            game.sfx();
        } else {
            game.say("Failed!");
        }
    }
    return false;
}

} // namespace kestrune
