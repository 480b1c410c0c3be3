/*
 * Runs the living side of a dungeon level at the end of a turn, and sets up, scripts and leaves
 * the fights held in its rooms. dungeonTurn burns light, lets roamers attack or walk, then tries
 * to spawn one, measuring with dOffset because the level wraps. enterRoom builds a Combat from the
 * room's grid, places the members with the help of roomReach and hands the fight to
 * Fight::openFight. roomEvents answers steps on that field, and leaveRoom returns the party to the
 * level. The instance's cleared set links the visits: leaveRoom fills it, and enterRoom reads it
 * to leave out the monsters.
 */
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"

namespace kestrune {

namespace {

// Tries per turn to find a cell for a new roaming monster.
constexpr int kSpawnTries = 12;

bool hasFlag(const MonsterDef& monster, std::string_view flag) {
    for (const std::string& f : monster.flags) {
        if (f == flag) return true;
    }
    return false;
}

bool walkable(const TileDef* tile) {
    return tile && tile->walk();
}

bool fieldWalkable(const Game& game, const Combat& combat, int64_t x, int64_t y) {
    return walkable(game.tileDef(combat.tileAt(x, y)));
}

// The start cells of the side the party enters by: its own list, else the
// list for any side, else the first list of the room.
std::vector<Position> startCells(const DungeonRoom& room, std::string_view side) {
    // A list that matches by name is returned even when it is empty, so an empty list for the side
    // does not fall through to "any".
    for (const std::string_view wanted : {side, std::string_view("any")}) {
        for (const auto& [name, cells] : room.party) {
            if (name == wanted) return cells;
        }
    }
    return room.party.empty() ? std::vector<Position>{} : room.party.front().second;
}

// An event without a position covers the whole field. Otherwise the far edges are excluded: at (2,
// 3) with w 3 and h 1 it covers x 2 to 4 on row 3, and a w or h of 0 covers nothing.
bool inArea(const EventDef& event, int64_t x, int64_t y) {
    if (!event.at) return true;
    const Position& at = *event.at;
    return x >= at.x && x < saturatingSum(at.x, event.w) && y >= at.y && y < saturatingSum(at.y, event.h);
}

} // namespace

std::pair<int64_t, int64_t> Game::Dungeons::dOffset(const DungeonState& state, int64_t x, int64_t y) {
    const int64_t size = state.instance->def.size;
    const auto part = [size](int64_t difference) {
        // With size 8, the party at x 1 and a monster at x 7 differ by 6; that is above 4, so it
        // becomes -2, two cells west across the edge. A difference of exactly 4 stays 4.
        const int64_t wrapped = floorMod(difference, size);
        return wrapped > size / 2 ? wrapped - size : wrapped;
    };
    return {part(saturatingDifference(x, state.x)), part(saturatingDifference(y, state.y))};
}

void Game::Dungeons::dungeonTurn(Game& game) {
    if (!game.dungeon) return;
    if (game.party.light > 0) {
        const bool last = game.party.light == 1;
        --game.party.light;
        if (last) game.say(game.term("msg.lightFades"));
    }
    const DungeonState& state = *game.dungeon;
    DungeonInstance& instance = *state.instance;
    const int64_t movePct = game.rule("monsterMovePct");
    // Fights may take monsters off the level while it is walked.
    const std::vector<std::shared_ptr<Monster>> roamers = instance.monstersOn(state.level);
    for (const std::shared_ptr<Monster>& monster : roamers) {
        const MonsterDef& def = monster->def;
        const auto [ox, oy] = dOffset(state, monster->x, monster->y);
        if (!hasFlag(def, "peaceful") && saturatingSum(saturatingAbs(ox), saturatingAbs(oy)) == 1) {
            // A fight already running (a room's, opened by this turn's step)
            // holds every other monster back.
            if (game.combat) return;
            game.say("Attacked by " + def.name + "!");
            game.sfx();
            Fight::startFight(game, monster);
            // The fight may be over already, or the dungeon gone. state refers into game.dungeon,
            // so the walk has to stop then; returning also skips this turn's spawn.
            if (game.combat || !game.dungeon) return;
            continue;
        }
        // The flag is tested first so that an immobile monster uses no draw; swapping the tests
        // would change every later draw of the same seed.
        if (hasFlag(def, "immobile") || !game.rng.chance(movePct)) continue;
        dApproach(game, *monster, ox, oy);
    }
    dSpawn(game);
}

// dx and dy point from the party to the monster, so a hunter steps against them: with dx 2 and dy
// -3 it tries south, then west. Equal distances try the horizontal step first. A peaceful monster
// gets one random direction instead. If no candidate can be entered, the monster stays put.
void Game::Dungeons::dApproach(Game& game, Monster& monster, int64_t dx, int64_t dy) {
    std::vector<Direction> candidates;
    if (hasFlag(monster.def, "peaceful")) {
        candidates.push_back(directionAt(static_cast<int>(game.rng.nextInt(4))));
    } else {
        std::optional<Direction> across;
        std::optional<Direction> upDown;
        if (dx >= 1) across = Direction::west;
        if (dx <= -1) across = Direction::east;
        if (dy >= 1) upDown = Direction::north;
        if (dy <= -1) upDown = Direction::south;
        const bool verticalFirst = saturatingAbs(dx) < saturatingAbs(dy);
        for (const std::optional<Direction>& d : verticalFirst ? std::array{upDown, across} : std::array{across, upDown}) {
            if (d) candidates.push_back(*d);
        }
    }
    const DungeonInstance& instance = *game.dungeon->instance;
    for (const Direction d : candidates) {
        const int64_t tx = monster.x + kestrune::dx(d);
        const int64_t ty = monster.y + kestrune::dy(d);
        if (!dMonsterCanEnter(game, tx, ty)) continue;
        monster.x = instance.wrap(tx);
        monster.y = instance.wrap(ty);
        return;
    }
}

bool Game::Dungeons::dMonsterCanEnter(const Game& game, int64_t x, int64_t y) {
    const DungeonState& state = *game.dungeon;
    const DungeonInstance& instance = *state.instance;
    // Wrapped before the comparison, since a raw -1 would not match a party standing on the far
    // edge.
    const int64_t wx = instance.wrap(x);
    const int64_t wy = instance.wrap(y);
    if (wx == state.x && wy == state.y) return false;
    if (!DungeonInstance::monsterCanStand(instance.cellAt(state.level, wx, wy))) return false;
    return instance.monsterAt(state.level, wx, wy) == nullptr;
}

void Game::Dungeons::dSpawn(Game& game) {
    const DungeonState& state = *game.dungeon;
    DungeonInstance& instance = *state.instance;
    const DungeonDef& def = instance.def;
    if (def.encounterPct <= 0) return;
    std::vector<std::shared_ptr<Monster>>& level = instance.monstersOn(state.level);
    if (static_cast<int64_t>(level.size()) >= game.rule("monsterMax")) return;
    std::vector<const MonsterDef*> pool;
    // An id listed twice enters the pool twice and so doubles its weight in the pick. Unknown ids
    // and monsters whose minTurn is still ahead are left out.
    for (const std::string& id : def.encounters) {
        const MonsterDef* monster = game.module_->monsters().find(id);
        if (monster && game.turn >= monster->minTurn) pool.push_back(monster);
    }
    if (pool.empty() || !game.rng.chance(def.encounterPct)) return;
    const int64_t distance = game.rule("dungeonSpawnDistance");
    for (int i = 0; i < kSpawnTries; ++i) {
        const int64_t x = game.rng.nextInt(def.size);
        const int64_t y = game.rng.nextInt(def.size);
        const auto [ox, oy] = dOffset(state, x, y);
        // A try costs two draws even when its cell is rejected, and the monster is picked only
        // once a cell has passed. On a level of size 8 the offsets add up to at most 4 + 4, so a
        // required distance above 8 lets nothing spawn.
        if (saturatingSum(saturatingAbs(ox), saturatingAbs(oy)) < distance) continue;
        if (instance.cellAt(state.level, x, y) != "floor" || instance.monsterAt(state.level, x, y)) continue;
        level.push_back(std::make_shared<Monster>(*game.rng.pick(pool), x, y));
        return;
    }
}

bool Game::Dungeons::enterRoom(Game& game, const DungeonRoom& room, Direction step, Position from) {
    if (game.combat) return false;
    const std::string side(directionName(turned(step, 2)));
    const std::vector<Position> starts = startCells(room, side);

    auto arena = std::make_shared<ArenaDef>();
    arena->id = room.id;
    arena->grid = room.grid;
    arena->party = starts;
    for (const RoomMonster& monster : room.monsters) arena->monsters.push_back(monster.at);
    // The fight is given the room's address, so the room must outlive it: roomEvents and leaveRoom
    // still read it through the fight.
    Combat fight(arena, nullptr, nullptr, &room, from);

    const std::set<int64_t> fromSide = roomReach(game, fight, side);
    const std::set<int64_t> fromEdges = roomReach(game, fight, std::nullopt);
    const std::vector<PartyMember>& members = game.party.members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Dead members are skipped but still counted in i, so the living keep their own start
        // cells and the keys of fight.cells match the indexes of the party.
        if (!members[i].alive()) continue;
        const Position near = starts.empty() ? Position{5, 5} : i < starts.size() ? starts[i] : starts.back();
        // Three searches from strict to loose: cells connected to the entry side, cells connected
        // to some edge, then without that limit. This keeps members out of walled-off pockets
        // while a better cell is found. Each result is stored before the next member's search.
        std::optional<Position> cell = Fight::freeCell(game, fight, near, walkable, &fromSide);
        if (!cell) cell = Fight::freeCell(game, fight, near, walkable, &fromEdges);
        if (!cell) cell = Fight::freeCell(game, fight, near, walkable);
        if (cell) fight.cells.set(static_cast<int64_t>(i), *cell);
    }
    if (fight.cells.empty()) return false;

    if (!game.dungeon->instance->cleared.contains(room.id)) {
        for (const RoomMonster& entry : room.monsters) {
            const MonsterDef* monster = game.module_->monsters().find(entry.monster);
            if (!monster) continue;
            const Fight::TileTest stands = [monster](const TileDef* tile) { return Monster::canStand(*monster, tile); };
            const std::optional<Position> cell = Fight::freeCell(game, fight, entry.at, stands);
            if (!cell) continue;
            const int64_t hp = game.rng.range(monster->hp.min, monster->hp.max);
            fight.foes.push_back(std::make_shared<Foe>(*monster, monster->name, monster->sprite, cell->x, cell->y, hp));
        }
    }
    // Also true when the room was cleared before, or when no monster of it was known and found a
    // cell; leaveRoom then records the room as cleared.
    fight.cleared = fight.foes.empty();
    Fight::openFight(game, std::move(fight));
    return true;
}

// Floods inward from the walkable edge cells. insert tells whether a key is new, so a cell is
// queued once and the loop ends. Only terrain counts, not members or foes, and a side outside the
// four names acts like no side.
std::set<int64_t> Game::Dungeons::roomReach(const Game& game, const Combat& combat,
                                            std::optional<std::string_view> side) {
    constexpr int64_t last = Combat::kSize - 1;
    const auto onEdge = [&side](int64_t x, int64_t y) {
        if (side == "north") return y == 0;
        if (side == "south") return y == last;
        if (side == "west") return x == 0;
        if (side == "east") return x == last;
        return x == 0 || y == 0 || x == last || y == last;
    };
    std::set<int64_t> reached;
    std::deque<Position> queue;
    for (int64_t y = 0; y < Combat::kSize; ++y) {
        for (int64_t x = 0; x < Combat::kSize; ++x) {
            if (!onEdge(x, y) || !fieldWalkable(game, combat, x, y)) continue;
            if (reached.insert(Combat::cellKey(x, y)).second) queue.push_back(Position{x, y});
        }
    }
    while (!queue.empty()) {
        const Position cell = queue.front();
        queue.pop_front();
        for (const Direction d : kDirections) {
            const Position next = Combat::stepped(cell, d);
            if (!Combat::onField(next.x, next.y) || !fieldWalkable(game, combat, next.x, next.y)) continue;
            if (reached.insert(Combat::cellKey(next.x, next.y)).second) queue.push_back(next);
        }
    }
    return reached;
}

void Game::Dungeons::roomEvents(Game& game, Combat& combat, int64_t x, int64_t y) {
    if (!game.dungeon || !combat.room) return;
    const DungeonRoom& room = *combat.room;
    const std::string prefix = game.dungeon->id() + "/" + room.id + "#";
    // Holding the arena tells this fight apart from one that replaced it.
    const std::shared_ptr<const ArenaDef> arena = combat.arena;
    for (std::size_t i = 0; i < room.events.size(); ++i) {
        const EventDef& event = room.events[i];
        if (event.trigger != "step" || !inArea(event, x, y)) continue;
        // In dungeon "d" and room "r", the event at index 0 gets "d/r#0", and one with the id "0"
        // gets "d/r#@0", so the two cannot clash. Index keys depend on the order of the room's
        // events.
        const std::string onceKey = prefix + (event.id ? "@" + *event.id : std::to_string(i));
        if (event.once && game.onceKeys.contains(onceKey)) continue;
        if (!ActionRunner::test(event.condition, game)) continue;
        // Stored before the actions run, so an action that leads back here cannot fire the event
        // again. A failed condition stores nothing.
        if (event.once) game.onceKeys.insert(onceKey);
        ActionRunner::run(event.actions, game);
        if (!game.combat || game.combat->arena != arena) return;
    }
}

void Game::Dungeons::leaveRoom(Game& game, const Combat& fight) {
    if (!game.dungeon || !fight.room) return;
    DungeonState& state = *game.dungeon;
    DungeonInstance& instance = *state.instance;
    const DungeonRoom& room = *fight.room;
    if (fight.cleared) instance.cleared.insert(room.id);
    const Direction exit = fight.fled.value_or(turned(state.facing, 2));
    const int64_t roomX = instance.wrap(room.at.x);
    const int64_t roomY = instance.wrap(room.at.y);
    const int64_t tx = instance.wrap(roomX + dx(exit));
    const int64_t ty = instance.wrap(roomY + dy(exit));
    const std::string_view kind = instance.cellAt(state.level, tx, ty);
    // The cell outside must be open, free of monsters and not itself a room. Otherwise the party
    // returns to the cell it came from, or to the room's own cell if none was recorded.
    if (DungeonInstance::blocks(kind) || kind == "room" || instance.monsterAt(state.level, tx, ty)) {
        const Position back = fight.roomFrom.value_or(Position{roomX, roomY});
        state.x = back.x;
        state.y = back.y;
    } else {
        state.x = tx;
        state.y = ty;
    }
    state.facing = exit;
}

} // namespace kestrune
