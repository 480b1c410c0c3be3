#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/map_def.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/engine/model/monster.hpp"
#include "kestrune_engine/engine/model/ordered_map.hpp"

namespace kestrune {

struct TileDef;

// A door standing open: the tile to put back and the turns left.
struct OpenDoor {
    std::string closed;
    int64_t turns = 0;
};

// The runtime state of one map, made on its first visit and kept for the
// whole game. Cells are keyed by y × width + x of the map's grid.
class MapInstance {
public:
    explicit MapInstance(const MapDef& map) : def(map) {}

    const MapDef& def;
    // Permanent tile changes, in the order they were made.
    OrderedMap<int64_t, std::string> changes;
    // Temporary tiles (an opened door), over the permanent changes.
    std::unordered_map<int64_t, std::string> temp;
    // Doors standing open, in the order they were opened.
    OrderedMap<int64_t, OpenDoor> doors;
    // Indexes into the map's objects of the chests already taken.
    std::set<int64_t> openedChests;
    // Gold of the chests left behind after fights.
    OrderedMap<int64_t, int64_t> droppedChests;
    std::vector<std::shared_ptr<Monster>> monsters;
    // The module's definition of each cell's own grid tile, row by row
    // (y × width + x), resolved once when the game makes the instance, so
    // that the rules' many per-cell tests need no lookup by id.
    std::vector<const TileDef*> gridDefs;
    // The same cells: whether that tile has the flag "walk".
    std::vector<uint8_t> gridWalk;

    int64_t width() const { return def.grid.width(); }
    int64_t height() const { return def.grid.height(); }
    int64_t cellKey(Position cell) const { return cell.y * width() + cell.x; }

    // The cell itself on a wrapping map, taken modulo the size (none for an
    // empty grid); on any other map the cell when it lies inside, else none.
    std::optional<Position> normalize(int64_t x, int64_t y) const;

    // The tile after all changes: temporary, then permanent, then the grid's
    // own; none off the map or for a character the legend lacks.
    std::optional<std::string_view> tileAt(int64_t x, int64_t y) const;
    // The tile under any temporary one.
    std::optional<std::string_view> baseTileAt(int64_t x, int64_t y) const;

    // A permanent change. Removes a temporary tile and an open door at the
    // cell; the grid's own tile removes the change instead of storing it.
    void setTile(int64_t x, int64_t y, std::string_view tileId);
    void setTemp(int64_t x, int64_t y, std::string_view tileId);
    void clearTemp(int64_t x, int64_t y);

    // Forgets temporary tiles, open doors, opened and dropped chests and
    // roaming monsters; permanent changes stay.
    void resetTemporary();

    // The permanent changes: "x,y" to tile id, in the order they were made.
    Json toJson() const;

private:
    std::optional<std::string_view> gridTile(Position cell) const { return def.grid.idAt(cell.x, cell.y); }
};

} // namespace kestrune
