/*
 * Finds the cells of a map where something can stand and picks the free one nearest to a position.
 * standingCellsOf decodes the grid, gathers the occupied cells and marks each cell open or not by
 * its tile. nearestFreeCell then works from that result alone, so cells occupied later have to be
 * added to used before it is called again.
 */
#include "kestrune_engine/gen/standing_cells.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"

namespace kestrune {

StandingCells standingCellsOf(GenWork& work, const Json& map) {
    StandingCells out{decodeGrid(map), {}, {}};
    for (const char* key : {"npcs", "objects", "entrances"}) {
        if (const Json* list = listMember(map, key)) {
            for (const Json& element : *list) {
                // Elements without a readable cell are passed over. Duplicates and cells outside
                // the grid may enter the list, and nearestFreeCell copes with both.
                if (const auto cell = cellAt(element)) out.used.push_back(*cell);
            }
        }
    }
    if (const Json* start = memberOf(map, "start"); start && start->is_object()) {
        if (const auto cell = cellAt(*start)) out.used.push_back(*cell);
    }

    // Judged once per tile id.
    const auto tiles = work.content().list("tiles.json", "tiles");
    std::unordered_map<std::string, bool> openTile;
    const auto tileOpen = [&](const std::string& tile) {
        if (const auto it = openTile.find(tile); it != openTile.end()) return it->second;
        // A tile is open when its id is not empty, it is walkable and its definition has no
        // "special" member. The module's tiles are searched before those added by this work, and a
        // walkable tile with no definition in either stays open.
        bool open = !tile.empty() && work.tiles().walkable(tile);
        if (open) {
            const Json* definition = nullptr;
            for (const Json* candidate : tiles) {
                if (hasStringId(*candidate, tile)) {
                    definition = candidate;
                    break;
                }
            }
            if (!definition) {
                for (const auto& [id, added] : work.tiles().added()) {
                    if (id == tile) {
                        definition = &added;
                        break;
                    }
                }
            }
            if (definition && memberOf(*definition, "special")) open = false;
        }
        openTile.emplace(tile, open);
        return open;
    };
    const int64_t width = out.grid.width();
    const int64_t height = out.grid.height();
    out.open.assign(static_cast<std::size_t>(std::max<int64_t>(0, width * height)), 0);
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            // Cells are stored row by row: in a grid 10 wide, x = 3, y = 2 is index 23.
            // nearestFreeCell uses the same formula.
            out.open[static_cast<std::size_t>(x + width * y)] = tileOpen(out.grid.at(x, y)) ? 1 : 0;
        }
    }
    return out;
}

std::optional<Position> nearestFreeCell(const StandingCells& cells, Position from) {
    const int64_t width = cells.grid.width();
    const int64_t height = cells.grid.height();
    std::vector<std::uint8_t> taken(cells.open.size(), 0);
    for (const Position cell : cells.used) {
        // Without this bounds check a cell with x equal to the width would mark the first cell of
        // the next row.
        if (cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height) {
            taken[static_cast<std::size_t>(cell.x + width * cell.y)] = 1;
        }
    }
    std::optional<Position> nearest;
    int64_t best = INT64_MAX;
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(x + width * y);
            if (!cells.open[at] || taken[at]) continue;
            const int64_t distance = cells.grid.dist(from, Position{x, y});
            // The strict comparison keeps the first of equally near cells, so ties go to the
            // smaller y and then the smaller x.
            if (distance < best) {
                best = distance;
                nearest = Position{x, y};
            }
        }
    }
    // Empty when no cell is both open and unoccupied, so callers have to check it.
    return nearest;
}

} // namespace kestrune
