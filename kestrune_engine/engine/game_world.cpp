/*
 * Moves the party within and between maps and runs the events this sets off. move() checks the
 * target cell, takes the step, runs its events and ends the turn, while a step over the edge goes
 * to leaveMap(). Changes of map pass through goTo(), which gets the map from instance() and sets
 * up its people. returnStack holds the way back, and onceKeys, removedNpcs and vehicles carry
 * lasting changes across visits.
 */
#include <algorithm>
#include <stdexcept>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"

namespace kestrune {

namespace {

// Leaving a map leads back through at most this many entries.
constexpr std::size_t kReturnDepth = 8;

// Events set off by events stop at this depth.
constexpr int64_t kEventDepth = 4;

bool inArea(const EventDef& event, Position p) {
    // An event without a place covers the whole map. Otherwise the far edges are left out: at.x 3
    // with w 2 covers columns 3 and 4, and a size of 0 covers nothing.
    if (!event.at) return true;
    const Position& at = *event.at;
    return p.x >= at.x && p.x < saturatingSum(at.x, event.w) && p.y >= at.y && p.y < saturatingSum(at.y, event.h);
}

// The once-key of a map event: by its id when it has one, else by its place
// in the map's list.
std::string onceKeyOf(const std::string& mapId, const EventDef& event, std::size_t index) {
    // The "@" keeps ids apart from places in the list: on map "town", id "3" gives "town#@3" and
    // the fourth event without an id "town#3". Reordering the list changes which event a place key
    // means.
    return event.id ? mapId + "#@" + *event.id : mapId + "#" + std::to_string(index);
}

} // namespace

void Game::move(Direction direction) {
    log.append(label(direction));
    if (party.transport == Transport::balloon) {
        fail(term(party.aloft ? "msg.driftOnly" : "msg.klimbFirst"));
        return;
    }
    // A ship turns before it sails; turning takes the turn.
    if (party.transport == Transport::ship && party.facing != direction) {
        party.facing = direction;
        endTurn();
        done();
        return;
    }
    // Only sideways steps turn a horse; going north or south keeps its facing. Unlike a ship, it
    // turns and moves in the same turn.
    if (party.transport == Transport::horse && dx(direction) != 0) party.facing = direction;

    const auto target = current->normalize(saturatingSum(x, dx(direction)), saturatingSum(y, dy(direction)));
    if (!target) {
        if (!leaveMap()) blocked();
        return;
    }
    // On foot a vehicle's cell can be entered whatever its tile, so a ship on water can be
    // reached. People and monsters there still block the way.
    const bool boarding = party.transport == Transport::foot && vehicleAt(target->x, target->y) != nullptr;
    const TileDef* tile = tileDefAt(*current, target->x, target->y);
    if ((!boarding && !canEnter(tile, party.transport)) || npcAt(target->x, target->y) ||
        monsterAt(target->x, target->y)) {
        blocked();
        return;
    }
    // The tile is not null here, because canEnter() refuses null and boarding skips the test. A
    // slow step leaves the party in place and runs no step events, but the turn still passes.
    if (!boarding && isSlow(*tile, direction)) {
        say("Slow progress!");
        sfx();
    } else {
        x = target->x;
        y = target->y;
        sfx();
        // The new position must be set first, as events are matched against it. They may also take
        // the party to another map, and the turn then ends there.
        runEvents("step");
    }
    endTurn();
    done();
}

bool Game::isSlow(const TileDef& tile, Direction direction) {
    switch (party.transport) {
    // Chance is drawn only when sailing into the wind. A draw in other cases would shift the
    // random numbers that follow and change replays.
    case Transport::ship: return direction == wind && rng.chance(rule("shipIntoWindSlowPct"));
    case Transport::balloon: return false;
    case Transport::horse:
        if (tile.hasFlag("horse")) return false;
        return rng.chance(tile.slow);
    case Transport::foot: return rng.chance(tile.slow);
    }
    return false;
}

bool Game::canEnter(const TileDef* tile, Transport transport) {
    if (!tile) return false;
    switch (transport) {
    case Transport::foot:
    case Transport::horse: return tile->walk();
    case Transport::ship: return tile->sail();
    case Transport::balloon: return tile->fly();
    }
    return false;
}

void Game::blocked() {
    fail("Blocked!");
}

// The map's own exit comes before the return stack. The entry is popped only when it was used and
// its map exists, so a false result leaves the game unchanged.
bool Game::leaveMap() {
    std::optional<MapPlace> destination;
    bool fromStack = false;
    if (current->def.exit) {
        const Destination& exit = *current->def.exit;
        destination = MapPlace{exit.map, exit.at.x, exit.at.y};
    } else {
        destination = returnTo();
        fromStack = destination.has_value();
    }
    if (!destination) return false;
    const MapDef* map = module_->maps().find(destination->map);
    if (!map) return false;
    say("Leaving...");
    if (fromStack) returnStack.pop_back();
    goTo(map->id, destination->x, destination->y);
    if (map->kind == "world") returnStack.clear();
    endTurn();
    done();
    return true;
}

std::optional<MapPlace> Game::returnTo() const {
    if (returnStack.empty()) return std::nullopt;
    return returnStack.back();
}

void Game::pushReturn() {
    // Must run before goTo(), which overwrites the map and position saved here.
    returnStack.push_back(MapPlace{current->def.id, x, y});
    // The oldest entry goes first, so a ninth one pushes out the first.
    if (returnStack.size() > kReturnDepth) returnStack.erase(returnStack.begin());
}

std::string Game::center(std::string_view text) {
    const auto length = static_cast<int64_t>(utf16Length(text));
    if (length >= MessageLog::kWidth) return std::string(text);
    // The total is the padding on the left plus the text. A text of 6 in a width of 16 gives 11,
    // so 5 spaces go in front.
    const int64_t total = (length + MessageLog::kWidth) / 2;
    return std::string(static_cast<std::size_t>(total - length), ' ') + std::string(text);
}

void Game::enter() {
    const Entrance* entrance = nullptr;
    for (const Entrance& e : current->def.entrances) {
        // The scan does not stop at a match, so the last entrance listed for a cell wins.
        if (e.at.x == x && e.at.y == y) entrance = &e;
    }
    if (!entrance) {
        fail("Enter what?");
        return;
    }
    if (party.transport == Transport::ship || party.transport == Transport::balloon) {
        fail("Only on foot!");
        return;
    }
    // A dungeon is preferred over a map with the same id. Past the check below exactly one of the
    // two pointers is set, and the rest relies on that.
    const DungeonDef* dungeonDef = module_->dungeons().find(entrance->target);
    const MapDef* map = dungeonDef ? nullptr : module_->maps().find(entrance->target);
    if (!dungeonDef && !map) {
        fail("Enter what?");
        return;
    }
    std::string place;
    if (dungeonDef) {
        place = term("place.dungeon");
    } else if (map->kind == "world") {
        const TileDef* under = tileDefAt(*current, x, y);
        place = under ? toLowerCase(under->name) : "world";
    } else {
        place = term("place." + map->kind);
    }
    log.append(" " + place + "!");
    log.gap();
    say(center(map ? map->name : dungeonDef->name));
    if (map) {
        pushReturn();
        const Position arrival = entrance->targetAt.value_or(map->start);
        goTo(map->id, arrival.x, arrival.y);
    } else {
        Dungeons::enterDungeon(*this, dungeonDef->id, std::nullopt);
    }
    sfx();
    done();
}

// Builds the map on its first use and returns the same instance afterwards. goTo() keeps its
// address in current, so adding other maps must not move it. An unknown id throws.
MapInstance& Game::instance(std::string_view mapId) {
    const auto found = maps.find(mapId);
    if (found != maps.end()) return found->second;
    const MapDef* def = module_->maps().find(mapId);
    if (!def) throw std::out_of_range("no map \"" + std::string(mapId) + "\" in the module");
    MapInstance& made =
        maps.emplace(std::piecewise_construct, std::forward_as_tuple(mapId), std::forward_as_tuple(*def))
            .first->second;
    const int64_t width = made.width();
    made.gridDefs.reserve(static_cast<std::size_t>(width * made.height()));
    made.gridWalk.reserve(static_cast<std::size_t>(width * made.height()));
    for (int64_t row = 0; row < made.height(); ++row) {
        for (int64_t column = 0; column < width; ++column) {
            // Cells are stored row by row, so in a map 10 wide cell (3, 2) has index 23.
            // stepToward() reads gridWalk in this order. A cell without a definition counts as
            // closed.
            const TileDef* tile = tileDef(def->grid.idAt(column, row));
            made.gridDefs.push_back(tile);
            made.gridWalk.push_back(tile && tile->walk() ? 1 : 0);
        }
    }
    // Vehicles standing on the map are parked once per game, so one taken
    // away is not put back on the next visit.
    for (const MapObject& object : def->objects) {
        if (const auto transport = Vehicle::kindFromName(object.type)) {
            vehicles.push_back(Vehicle{*transport, def->id, object.at.x, object.at.y, Direction::west});
        }
    }
    return made;
}

// The cell is taken as given, without a test for whether the party can stand there.
void Game::goTo(std::string_view mapId, int64_t column, int64_t row) {
    // Leaving the dungeon comes first, since runEvents() does nothing while one is set.
    dungeon.reset();
    const bool change = !current || current->def.id != mapId;
    current = &instance(mapId);
    x = column;
    y = row;
    visited.insert(std::string(mapId));
    // A jump within the same map ends here, so its people stay where they are and no enter events
    // run.
    if (!change) return;
    // Towns are fresh on every visit; world maps keep their state.
    if (current->def.kind != "world") current->resetTemporary();
    // People are made anew from their definitions, so positions and anger from the last visit are
    // gone; only those in removedNpcs stay away.
    npcs.clear();
    for (const NpcDef& person : current->def.npcs) {
        if (!removedNpcs.contains(person.id)) npcs.push_back(std::make_shared<Npc>(person));
    }
    // A position from the old map could make a follower think the party had stood still.
    lastPos.reset();
    updatePresence();
    if (started) runEvents("enter");
}

// An unknown place changes nothing and leaves a fight going. No return entry is pushed here.
void Game::teleport(std::string_view placeId, int64_t column, int64_t row) {
    if (const MapDef* map = module_->maps().find(placeId)) {
        combat.reset();
        goTo(map->id, column, row);
        if (map->kind == "world") returnStack.clear();
    } else if (const DungeonDef* dungeonDef = module_->dungeons().find(placeId)) {
        combat.reset();
        Dungeons::enterDungeon(*this, dungeonDef->id, Position{column, row});
    }
}

// Tells whether at least one event ran. Without a given position, the party's own cell is used.
bool Game::runEvents(std::string_view trigger, std::optional<Position> at, std::optional<std::string_view> item) {
    // The depth limit stops events that set each other off.
    if (eventDepth >= kEventDepth || dungeon || !current) return false;
    struct Depth {
        int64_t& depth;
        explicit Depth(int64_t& d) : depth(d) { ++depth; }
        // The destructor lowers the depth on every way out, also when an action throws.
        ~Depth() { --depth; }
    } depth(eventDepth);

    // Actions may change current, so the map being scanned is held separately.
    MapInstance* const start = current;
    const MapDef& map = start->def;
    const Position point = at ? *at : Position{x, y};
    bool ran = false;
    for (std::size_t i = 0; i < map.events.size(); ++i) {
        const EventDef& event = map.events[i];
        if (event.trigger != trigger || !inArea(event, point)) continue;
        if (item && event.item != *item) continue;
        std::string onceKey;
        if (event.once) {
            onceKey = onceKeyOf(map.id, event, i);
            if (onceKeys.contains(onceKey)) continue;
        }
        // Tested just before the event's turn, so an event earlier in the list can open or close a
        // later one.
        if (!ActionRunner::test(event.condition, *this)) continue;
        // The key is stored before the actions run, so events they set off cannot start this one
        // again. A failed condition does not use the event up.
        if (event.once) onceKeys.insert(std::move(onceKey));
        ActionRunner::run(event.actions, *this);
        ran = true;
        // An event that took the party elsewhere ends the scan.
        if (current != start || dungeon) break;
    }
    return ran;
}

std::optional<std::string> Game::ownedWithEffect(std::string_view effect) const {
    for (const auto& [id, count] : party.items) {
        // Items may stay listed with a count of zero; those are not owned.
        if (count <= 0) continue;
        const ItemDef* item = module_->items().find(id);
        if (item && item->effect && *item->effect == effect) return id;
    }
    return std::nullopt;
}

std::shared_ptr<Monster> Game::monsterAt(int64_t column, int64_t row) const {
    if (!current || current->monsters.empty()) return nullptr;
    // Normalizing lets a cell past the seam of a wrapping map match a monster on the far side.
    const auto cell = current->normalize(column, row);
    if (!cell) return nullptr;
    for (const auto& monster : current->monsters) {
        if (monster->x == cell->x && monster->y == cell->y) return monster;
    }
    return nullptr;
}

} // namespace kestrune
