/*
 * Supplies the operations that the fixes of a finish run share: judging tiles, finding a map's
 * start, picking free cells, and making towns and dungeons. Reads go through the view in `m_`,
 * while the generators are handed the run's work directly. freeCells floods the plain tiles from
 * the start and picks spaced cells, siteSetting turns a cell into terrain and danger, and newTown
 * or newDungeon puts these into the generator's parameters. Id lists come from paths gathered when
 * the view was built, so a file added since then shows up in them only after refresh().
 */
#include "kestrune_engine/gen/finish_filler.hpp"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/place_entrance.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune::finish {

namespace {

// Judges each tile id once: a map holds few kinds of tile.
class PlainMemo {
public:
    explicit PlainMemo(std::function<bool(const std::string&)> test) : test_(std::move(test)) {}

    bool operator()(const std::string& tile) {
        const auto it = judged_.find(tile);
        if (it != judged_.end()) return it->second;
        const bool open = test_(tile);
        judged_.emplace(tile, open);
        return open;
    }

private:
    std::function<bool(const std::string&)> test_;
    std::unordered_map<std::string, bool> judged_;
};

} // namespace

Position entranceCell(const Json& entrance, const std::string& mapId) {
    return requiredCell(entrance, entranceNamed(entrance), "maps/" + mapId + ".json");
}

Filler::Filler(GenWork& work, FinishParams params) : work_(work), params_(params.clamped()) { refresh(); }

bool Filler::on(std::string_view kind) const { return params_.fixes.contains(std::string(kind)); }

// Destroys the previous view, so a reference obtained from m() must not be used after this call.
void Filler::refresh() { m_.emplace(work_); }

const Json& Filler::requiredMap(const std::string& mapId) const {
    const Json* map = m().map(mapId);
    if (!map) throw GenArgumentError("no map " + mapId);
    return *map;
}

// The module's start wins when it lies on this map. Otherwise the first entrance leading to the
// start map wins over the map's own start, and the middle of the grid is the last resort, such as
// (20, 15) on 40 by 30 cells.
Position Filler::startCell(const std::string& mapId, const Json& map, const TileGrid& grid) const {
    const Json* moduleStart = memberOf(m().module(), "start");
    if (moduleStart && !moduleStart->is_object()) moduleStart = nullptr;
    const std::optional<std::string> startMap = moduleStart ? textMember(*moduleStart, "map") : std::nullopt;
    if (startMap == mapId) return requiredCell(*moduleStart, "\"start\"", "module.json");

    Position start{grid.width() / 2, grid.height() / 2};
    if (const Json* own = memberOf(map, "start"); own && own->is_object()) {
        start = requiredCell(*own, "\"start\"", "maps/" + mapId + ".json");
    }
    // The party begins elsewhere, on a map that one of this map's entrances
    // leads to: it steps out onto that entrance.
    if (startMap) {
        // The check for a start map matters: without it an entrance with no target would match, as
        // two empty optionals compare equal.
        for (const Json* entrance : m().entrances(mapId)) {
            if (targetOf(*entrance) == startMap) return entranceCell(*entrance, mapId);
        }
    }
    return start;
}

Filler::WorldGrid Filler::worldGrid(const std::string& mapId) const {
    const Json& map = requiredMap(mapId);
    TileGrid grid = decodeGrid(map);
    const Position start = startCell(mapId, map, grid);
    PlainMemo plainTile([this](const std::string& tile) { return plain(tile); });
    CellSet reach = grid.flood(start, [&](int64_t, int64_t, const std::string& tile) { return plainTile(tile); });
    return {std::move(grid), start, std::move(reach)};
}

// A walkable tile that has no definition still counts as plain; a definition with a "special"
// member rules it out, so the flood does not pass over such tiles.
bool Filler::plain(const std::string& tile) const {
    if (tile.empty() || !work_.tiles().walkable(tile)) return false;
    const Json* definition = tileDef(tile);
    return !definition || !memberOf(*definition, "special");
}

const Json* Filler::tileDef(const std::string& tile) const {
    // Of two definitions with one id the first counts here, where the tile
    // kit keeps the last; the kit still answers for the tiles the module
    // lacks.
    for (const Json* definition : work_.content().tiles()) {
        if (hasStringId(*definition, tile)) return definition;
    }
    return work_.tiles().definitionFor(tile);
}

// Grows from 1 at the start to 5 far away. On 40 by 30 cells the span is 70 / 3 = 23, so distance
// 10 gives 1 + 50 / 23 = 3, and from distance 19 on the result is 5. The lower bound of 8 keeps
// tiny maps from a span of zero.
int64_t Filler::danger(const std::string& mapId, Position cell) const {
    const Json& map = requiredMap(mapId);
    const TileGrid grid = decodeGrid(map);
    const int64_t distance = grid.dist(startCell(mapId, map, grid), cell);
    const int64_t span = std::max<int64_t>((grid.width() + grid.height()) / 3, 8);
    return 1 + std::clamp<int64_t>(5 * distance / span, 0, 4);
}

// Each round draws random candidates and keeps the one farthest from its nearest taken cell. May
// return fewer cells than asked, or none, when the map runs out of room.
std::vector<Position> Filler::freeCells(const std::string& mapId, int64_t count, const std::string& stream) {
    std::vector<Position> picked;
    if (count < 1) return picked;
    const WorldGrid world = worldGrid(mapId);
    const TileGrid& grid = world.grid;
    Rng rng = work_.rng(stream);
    std::vector<Position> taken{world.start};
    for (const Json* entrance : m().entrances(mapId)) taken.push_back(entranceCell(*entrance, mapId));

    PlainMemo plainTile([this](const std::string& tile) { return plain(tile); });
    const auto plainAt = [&](int64_t x, int64_t y) { return plainTile(grid.at(x, y)); };
    const int64_t width = grid.width();
    const int64_t height = grid.height();
    std::vector<Position> candidates;
    for (const Position cell : world.reach) {
        const int64_t x = cell.x;
        const int64_t y = cell.y;
        // Room for the town's or dungeon's surroundings inside a map that
        // does not wrap.
        if (!grid.wraps() && (x < 2 || y < 2 || x >= width - 2 || y >= height - 2)) continue;
        if (plainAt(x + 1, y) && plainAt(x - 1, y) && plainAt(x, y + 1) && plainAt(x, y - 1)) {
            candidates.push_back(cell);
        }
    }
    // Random indices pick from this list, so its order must not depend on how the set of reached
    // cells iterates; otherwise the same draws could give other sites.
    std::sort(candidates.begin(), candidates.end(),
              [](Position a, Position b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });

    const auto score = [&](Position cell) {
        int64_t nearest = TileGrid::kUnreached;
        for (const Position other : taken) nearest = std::min(nearest, grid.dist(cell, other));
        return nearest;
    };
    while (static_cast<int64_t>(picked.size()) < count && !candidates.empty()) {
        std::optional<Position> best;
        int64_t bestScore = -1;
        for (int tries = 0; tries < 60; ++tries) {
            const Position cell = candidates[static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(candidates.size())))];
            const int64_t s = score(cell);
            // A tie keeps the earlier draw. Picked cells remain candidates, but their distance to
            // themselves is 0, so they cannot pass the minimum of 3 below.
            if (s > bestScore) {
                best = cell;
                bestScore = s;
            }
        }
        // Sites crammed together would share their surroundings: stop for
        // good rather than squeeze in more.
        if (!best || bestScore < 3) break;
        picked.push_back(*best);
        taken.push_back(*best);
    }
    return picked;
}

void Filler::entrance(const std::string& mapId, Position cell, const std::string& target, const std::string& tile) {
    putEntrance(work_, mapId, cell, target, tile);
}

std::pair<std::string, int64_t> Filler::siteSetting(const std::string& mapId, Position cell) const {
    const Json& map = requiredMap(mapId);
    if (textMember(map, "kind") != "world") return {"plains", 2};
    return {terrainTagAt(decodeGrid(map), cell), danger(mapId, cell)};
}

std::string Filler::newTown(const std::string& mapId, Position cell, const std::string& stream,
                            const std::optional<std::string>& id, const std::string& size) {
    const Json& map = requiredMap(mapId);
    const bool onWorld = textMember(map, "kind") == "world";
    const auto [terrain, siteDanger] = siteSetting(mapId, cell);
    const TileGrid grid = decodeGrid(map);
    const std::optional<std::string> world = worldId();

    TownParams p;
    p.name = work_.names().town(terrain);
    p.id = id;
    p.size = size;
    p.terrain = terrain;
    // On a world map the region is that map's own name; elsewhere it is the name of the module's
    // world map, or empty when there is none.
    p.region = region(onWorld ? std::optional<std::string>(mapId) : world);
    p.tier = siteDanger;
    p.services = {"weapons", "armour", "food", "healer", "inn", "tavern"};
    p.folk = size == "village" ? 5 : 3;
    p.map = mapId;
    p.cell = cell;
    if (world) p.known = knownSites(work_, *world);
    if (grid.wraps()) {
        p.wrapWidth = grid.width();
        p.wrapHeight = grid.height();
    }
    return generateTown(work_, p, stream);
}

// Integer division makes the steps: with at most 4 levels, danger 1 gives 4 / 5 + 1 = 1, danger 3
// gives 12 / 5 + 1 = 3, and danger 5 gives 5, which the clamp cuts to 4.
int64_t Filler::levelCount(int64_t siteDanger, int64_t maxLevels) {
    const int64_t most = kDungeonLevels.hold(maxLevels);
    return std::clamp<int64_t>(siteDanger * most / 5 + 1, 1, most);
}

std::string Filler::newDungeon(const std::string& mapId, Position cell, const std::string& stream,
                               const std::optional<std::string>& id) {
    const auto [terrain, siteDanger] = siteSetting(mapId, cell);
    // The kind is rolled on a stream name of its own, apart from the one the generator receives.
    const int64_t roll = work_.rng(stream + ":kind").nextInt(1000);
    return makeDungeon(terrain, siteDanger, roll, std::nullopt, id, stream);
}

std::string Filler::makeDungeon(const std::string& terrain, int64_t siteDanger, int64_t roll,
                                const std::optional<std::string>& name, const std::optional<std::string>& id,
                                const std::string& stream) {
    DungeonParams p;
    p.kind = siteKindFor(work_.names(), terrain, roll);
    p.name = name ? *name : work_.names().site(p.kind, terrain);
    p.id = id;
    p.size = 8;
    p.levels = levelCount(siteDanger, params_.maxLevels);
    p.danger = siteDanger;
    p.rooms = 1;
    p.boss = true;
    return generateDungeon(work_, p, stream);
}

// Empty when there is no id, no such map or no name, so callers need no check.
std::string Filler::region(const std::optional<std::string>& mapId) const {
    if (!mapId) return "";
    const Json* map = m().map(*mapId);
    const Json* name = map ? memberOf(*map, "name") : nullptr;
    return name ? textOf(*name) : "";
}

} // namespace kestrune::finish
