/*
 * Resolves a map's tiles through three layers: temporary tiles, then permanent changes, then the
 * grid. Coordinates pass through normalize first, and keys are built only from the cell it
 * returns, so calls off the map read none or change nothing. setTemp and clearTemp touch only the
 * temporary layer and leave the door records alone.
 */
#include "kestrune_engine/engine/model/map_instance.hpp"

#include "kestrune_engine/engine/core/int_math.hpp"

namespace kestrune {

std::optional<Position> MapInstance::normalize(int64_t x, int64_t y) const {
    const int64_t w = width();
    const int64_t h = height();
    if (def.wrap) {
        // An empty grid has no cells, and the next line would take a coordinate modulo 0.
        if (h == 0 || w == 0) return std::nullopt;
        // On a map 64 wide, x = -1 becomes 63.
        return Position{floorMod(x, w), floorMod(y, h)};
    }
    if (x < 0 || y < 0 || x >= w || y >= h) return std::nullopt;
    return Position{x, y};
}

std::optional<std::string_view> MapInstance::tileAt(int64_t x, int64_t y) const {
    const auto cell = normalize(x, y);
    if (!cell) return std::nullopt;
    if (!temp.empty()) {
        const auto it = temp.find(cellKey(*cell));
        // The view points into the stored tile, so it must not outlive a change to that layer.
        if (it != temp.end()) return std::string_view(it->second);
    }
    if (const std::string* changed = changes.find(cellKey(*cell))) return std::string_view(*changed);
    return gridTile(*cell);
}

std::optional<std::string_view> MapInstance::baseTileAt(int64_t x, int64_t y) const {
    const auto cell = normalize(x, y);
    if (!cell) return std::nullopt;
    if (const std::string* changed = changes.find(cellKey(*cell))) return std::string_view(*changed);
    return gridTile(*cell);
}

void MapInstance::setTile(int64_t x, int64_t y, std::string_view tileId) {
    const auto cell = normalize(x, y);
    if (!cell) return;
    const int64_t key = cellKey(*cell);
    // A temporary tile left here would go on hiding the new one in tileAt, and a door record would
    // still hold an old tile to put back.
    temp.erase(key);
    doors.erase(key);
    const auto own = gridTile(*cell);
    if (own && *own == tileId) {
        changes.erase(key);
    } else {
        changes.set(key, std::string(tileId));
    }
}

void MapInstance::setTemp(int64_t x, int64_t y, std::string_view tileId) {
    const auto cell = normalize(x, y);
    if (!cell) return;
    temp[cellKey(*cell)] = std::string(tileId);
}

void MapInstance::clearTemp(int64_t x, int64_t y) {
    const auto cell = normalize(x, y);
    if (!cell) return;
    temp.erase(cellKey(*cell));
}

void MapInstance::resetTemporary() {
    temp.clear();
    doors.clear();
    openedChests.clear();
    droppedChests.clear();
    monsters.clear();
}

Json MapInstance::toJson() const {
    Json out = Json::object();
    const int64_t w = width();
    // The key is split back into column and row: with a width of 100, key 205 becomes "5,2".
    for (const auto& [key, tile] : changes) {
        // Keys are only made from normalized cells, so the width is not 0.
        out[std::to_string(key % w) + "," + std::to_string(key / w)] = tile;
    }
    return out;
}

} // namespace kestrune
