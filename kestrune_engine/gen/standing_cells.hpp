#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"

namespace kestrune {

class GenWork;

// Where a person may stand on a map: its grid, the cells that its people,
// objects, entrances and start take, and which cells have a tile that may
// hold a person (walkable and no special tile: signs, chests, shrines).
struct StandingCells {
    TileGrid grid;
    std::vector<Position> used;
    // One flag per cell, index x + width * y.
    std::vector<std::uint8_t> open;

    // False for a cell outside the grid. Inline: searches ask it of every
    // cell and its neighbours.
    bool isOpen(int64_t x, int64_t y) const {
        const int64_t width = grid.width();
        return x >= 0 && y >= 0 && x < width && y < grid.height() && open[static_cast<std::size_t>(x + width * y)];
    }
};

// The map's cells as the run has its tiles; whatever has no cell that can
// be read takes none.
StandingCells standingCellsOf(GenWork& work, const Json& map);

// The open cell that nothing takes nearest to `from` by the grid's
// distance, the first in row order among the nearest; none when every open
// cell is taken.
std::optional<Position> nearestFreeCell(const StandingCells& cells, Position from);

} // namespace kestrune
