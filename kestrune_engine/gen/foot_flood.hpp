#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kestrune_engine/data/position.hpp"

namespace kestrune {

class Game;
class MapInstance;
struct TileDef;

// Cells of one map, as a flat table indexed x + y × width.
class ReachedCells {
public:
    ReachedCells() = default;
    ReachedCells(int64_t width, int64_t height);

    // False for a cell outside the map.
    bool holds(Position cell) const;

private:
    friend class FootFlood;

    int64_t width_ = 0;
    int64_t height_ = 0;
    std::vector<uint8_t> cells_;
};

// Which cells of a map a party can reach on foot from a cell, as the map
// stands in a game: opened doors and other tile changes count, closed and
// locked doors count as passable, and an entrance is reached but not walked
// through. What the grid's own tile of each cell does is worked out once
// per map; the map's tile changes are laid over it on every flood, so a
// flood always sees the game as it stands. The game and its map instances must
// outlive the object.
class FootFlood {
public:
    explicit FootFlood(const Game& game) : game_(game) {}

    // The start is normalized (wrapped, or nothing reached when it lies off
    // a map that does not wrap) and always counts as reached.
    ReachedCells from(const MapInstance& map, Position start);

private:
    // What a tile does to a walker.
    enum Pass : uint8_t { blocked = 0, through = 1, stops = 2 };

    static uint8_t passOf(const TileDef* tile);
    const std::vector<uint8_t>& passes(const MapInstance& map);

    const Game& game_;
    std::unordered_map<const MapInstance*, std::vector<uint8_t>> grids_;
    std::vector<uint8_t> patched_;
    std::vector<Position> stack_;
};

} // namespace kestrune
