// The fixes that give an adventure its world map and join every place to it.

#include <algorithm>
#include <set>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/seed_tries.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune::finish {

namespace {

// An entrance on a tile whose id holds one of these words leads down into a
// dungeon; any other leads into a town. Only the words as written count.
bool dungeonTile(const std::string& tile) {
    static constexpr std::string_view kWords[] = {"dungeon", "cave", "crypt", "mine", "ruin",
                                                  "tomb",    "lair", "bunker", "hatch"};
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](std::string_view word) { return tile.find(word) != std::string::npos; });
}

// The id of "maps/<id>.json" (or of "dungeons/<id>.json").
std::string mapIdOf(const std::string& path) {
    const auto place = placeOfPath(path);
    if (!place) throw GenArgumentError("no map file " + path);
    return place->second;
}

} // namespace

void Filler::world() {
    const Json& module = m().module();
    const Json* start = memberOf(module, "start");
    const std::optional<std::string> startMap = start && start->is_object() ? textMember(*start, "map") : std::nullopt;
    const bool hasStart = startMap && m().map(*startMap);

    std::set<std::string> ids;
    for (const std::string& id : m().mapIds()) ids.insert(id);
    for (const std::string& id : m().dungeonIds()) ids.insert(id);
    // A place that did not parse is there all the same.
    for (const std::string& path : m().unreadable()) {
        if (const auto place = placeOfPath(path)) ids.insert(place->second);
    }

    WorldParams p;
    p.id = uniqueIn("world", ids);
    p.name = std::nullopt;
    p.width = 64;
    p.height = 64;
    p.towns = kWorldTowns.hold(params_.towns);
    p.dungeons = kWorldDungeons.hold(params_.dungeons);
    p.maxLevels = params_.maxLevels;
    p.wrap = false;
    p.moveStart = !hasStart;
    p.shape = "island";
    p.climate = "temperate";
    const std::vector<WorldSite> sites = generateWorld(work_, p);

    const auto towns = std::count_if(sites.begin(), sites.end(), [](const WorldSite& s) { return s.kind == "town"; });
    notes_.push_back("Made the world map \"" + p.id + "\" with " + std::to_string(towns) + " towns and " +
                     std::to_string(static_cast<int64_t>(sites.size()) - towns) + " dungeons.");
}

Position Filler::exitCell(const TileGrid& grid, Position entrance) const {
    if (grid.width() <= 0 || grid.height() <= 0) return entrance;
    // Where the entrance is held to the map: on a wrapping map where it
    // wraps to, as every fix reads it; on another the nearest edge cell.
    const Position held{std::clamp<int64_t>(grid.wx(entrance.x), 0, grid.width() - 1),
                        std::clamp<int64_t>(grid.wy(entrance.y), 0, grid.height() - 1)};
    if (held == entrance) return entrance;
    std::optional<Position> nearest;
    int64_t distance = 0;
    for (int64_t y = 0; y < grid.height(); ++y) {
        for (int64_t x = 0; x < grid.width(); ++x) {
            if (!work_.tiles().walkable(grid.at(x, y))) continue;
            const int64_t away = grid.dist(held, {x, y});
            if (!nearest || away < distance) {
                nearest = Position{x, y};
                distance = away;
            }
        }
    }
    return nearest.value_or(held);
}

void Filler::targets(const std::vector<FinishGap>& gaps) {
    int64_t made = 0;
    std::set<std::string> refused;
    for (const FinishGap& gap : gaps) {
        const std::string mapId = mapIdOf(gap.file.value_or(""));
        const std::string target = gap.subject.value_or("");
        // The id names the new file: "maps/../items.json" could never be
        // saved and would stop every later save of the module, and the
        // generators take plain ids only.
        if (!isValidId(target)) {
            if (refused.insert(target).second) {
                work_.log().push_back("No place made for \"" + target +
                                      "\": a place id is lower-case letters, digits and \"_\", starting with a letter.");
            }
            continue;
        }
        if (m().hasPlace(target)) continue;
        // Two entrances to one missing place make it once.
        if (work_.read("maps/" + target + ".json") || work_.read("dungeons/" + target + ".json")) continue;

        const Json& map = requiredMap(mapId);
        std::optional<Position> cell;
        for (const Json* entrance : m().entrances(mapId)) {
            if (targetOf(*entrance) == target) {
                cell = entranceCell(*entrance, mapId);
                break;
            }
        }
        if (!cell) throw GenArgumentError("no entrance to \"" + target + "\" on " + mapId);

        // The entrance is the author's: it stays, and a new town's exit
        // leads back onto it, or next to it when it lies off the map.
        const TileGrid grid = decodeGrid(map);
        if (dungeonTile(grid.at(cell->x, cell->y))) {
            newDungeon(mapId, *cell, "target:" + target, target);
        } else {
            newTown(mapId, exitCell(grid, *cell), "target:" + target, target, "village");
        }
        work_.placeIds().insert(target);
        ++made;
    }
    if (made > 0) notes_.push_back("Generated " + std::to_string(made) + " place(s) that entrances led to.");
}

void Filler::place(const std::vector<FinishGap>& gaps) {
    const std::optional<std::string> world = worldId();
    if (!world || gaps.empty()) return;
    const std::vector<Position> cells = freeCells(*world, static_cast<int64_t>(gaps.size()), "place");

    std::vector<std::string> names;
    for (std::size_t i = 0; i < cells.size(); ++i) names.push_back(placeName(m(), gaps[i].subject.value_or("")));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const FinishGap& gap = gaps[i];
        const Position cell = cells[i];
        const std::string path = gap.file.value_or("");
        const std::string id = gap.subject.value_or("");
        if (path.starts_with("dungeons/")) {
            entrance(*world, cell, id, "dungeon_entrance");
            continue;
        }
        entrance(*world, cell, id, "village");
        // Only an exit the author made is pointed at the new entrance; a
        // town without one keeps its own way out.
        const Json* placed = work_.read(path);
        const Json* exit = placed ? memberOf(*placed, "exit") : nullptr;
        if (exit && exit->is_object()) {
            work_.edit(path)["exit"] = Json{{"map", *world}, {"x", cell.x}, {"y", cell.y}};
        }
    }
    if (!cells.empty()) {
        notes_.push_back("Put " + std::to_string(cells.size()) + " of your place(s) on the world map: " +
                         joinedTexts(names, ", ") + ".");
    }
    if (cells.size() < gaps.size()) {
        work_.log().push_back("No room on the world map for " + std::to_string(gaps.size() - cells.size()) +
                              " place(s).");
    }
}

void Filler::sites() {
    const std::optional<std::string> world = worldId();
    if (!world) return;
    int64_t towns = 0;
    int64_t dungeons = 0;
    for (const Json* entrance : m().entrances(*world)) {
        const auto target = targetOf(*entrance);
        if (!target) continue;
        // Unlike the gap's sentence, another world map is no town here.
        if (const Json* map = m().map(*target); map && memberOf(*map, "kind") && textMember(*map, "kind") != "world") {
            ++towns;
        }
        if (m().dungeon(*target)) ++dungeons;
    }
    const int64_t newTowns = std::max<int64_t>(params_.towns - towns, 0);
    const int64_t total = newTowns + std::max<int64_t>(params_.dungeons - dungeons, 0);
    if (total <= 0) return;

    const std::vector<Position> cells = freeCells(*world, total, "sites");
    int64_t addedTowns = 0;
    int64_t addedDungeons = 0;
    // Towns take the first cells, so a shortage of room costs dungeons.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Position cell = cells[i];
        const std::string index = std::to_string(i);
        if (static_cast<int64_t>(i) < newTowns) {
            // A world without a town gets one proper town before villages.
            const std::string size = towns == 0 && addedTowns == 0 ? "town" : "village";
            const std::string id = newTown(*world, cell, "site_town" + index, std::nullopt, size);
            entrance(*world, cell, id, size == "town" ? "town" : "village");
            ++addedTowns;
        } else {
            const std::string id = newDungeon(*world, cell, "site_dungeon" + index);
            entrance(*world, cell, id, "dungeon_entrance");
            ++addedDungeons;
        }
        // The next site's danger and known dungeons see this one.
        refresh();
    }
    notes_.push_back("Added " + std::to_string(addedTowns) + " town(s) and " + std::to_string(addedDungeons) +
                     " dungeon(s) to the world map.");
    const int64_t added = addedTowns + addedDungeons;
    if (added < total) {
        work_.log().push_back("Room on the world map for only " + std::to_string(added) + " of " +
                              std::to_string(total) + " new site(s).");
    }
}

} // namespace kestrune::finish
