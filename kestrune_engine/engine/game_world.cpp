#include <stdexcept>

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

namespace {

bool inArea(const EventDef& event, Position p) {
    if (!event.at) return true;
    const Position& at = *event.at;
    return p.x >= at.x && p.x < saturatingSum(at.x, event.w) && p.y >= at.y && p.y < saturatingSum(at.y, event.h);
}

// The once-key of a map event: by its id when it has one, else by its place
// in the map's list.
std::string onceKeyOf(const std::string& mapId, const EventDef& event, std::size_t index) {
    return event.id ? mapId + "#@" + *event.id : mapId + "#" + std::to_string(index);
}

} // namespace

// Walking comes with the movement rules; until then every step is refused.
void Game::move(Direction direction) {
    log.append(label(direction));
    fail("Blocked!");
}

MapInstance& Game::instance(std::string_view mapId) {
    const auto found = maps.find(mapId);
    if (found != maps.end()) return found->second;
    const MapDef* def = module_->maps().find(mapId);
    if (!def) throw std::out_of_range("no map \"" + std::string(mapId) + "\" in the module");
    MapInstance& made =
        maps.emplace(std::piecewise_construct, std::forward_as_tuple(mapId), std::forward_as_tuple(*def))
            .first->second;
    // Vehicles standing on the map are parked once per game, so one taken
    // away is not put back on the next visit.
    for (const MapObject& object : def->objects) {
        if (const auto transport = Vehicle::kindFromName(object.type)) {
            vehicles.push_back(Vehicle{*transport, def->id, object.at.x, object.at.y, Direction::west});
        }
    }
    return made;
}

void Game::goTo(std::string_view mapId, int64_t column, int64_t row) {
    dungeon.reset();
    const bool change = !current || current->def.id != mapId;
    current = &instance(mapId);
    x = column;
    y = row;
    visited.insert(std::string(mapId));
    if (!change) return;
    // Towns are fresh on every visit; world maps keep their state.
    if (current->def.kind != "world") current->resetTemporary();
    npcs.clear();
    for (const NpcDef& person : current->def.npcs) {
        if (!removedNpcs.contains(person.id)) npcs.push_back(std::make_shared<Npc>(person));
    }
    lastPos.reset();
    updatePresence();
    if (started) runEvents("enter");
}

bool Game::runEvents(std::string_view trigger, std::optional<Position> at, std::optional<std::string_view> item) {
    // The depth limit stops events that set each other off.
    if (eventDepth >= 4 || dungeon || !current) return false;
    struct Depth {
        int64_t& depth;
        explicit Depth(int64_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(eventDepth);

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
        if (!ActionRunner::test(event.condition, *this)) continue;
        if (event.once) onceKeys.insert(std::move(onceKey));
        ActionRunner::run(event.actions, *this);
        ran = true;
        // An event that took the party elsewhere ends the scan.
        if (current != start || dungeon) break;
    }
    return ran;
}

} // namespace kestrune
