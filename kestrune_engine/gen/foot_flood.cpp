/*
 * Floods a map outward from a start cell with an explicit stack, so a large map needs no deep
 * recursion. `from` asks `passes` for one code per cell, marks the start, then pops cells and
 * marks their neighbours until the stack is empty. A cell is marked before it is pushed, so it
 * enters the stack at most once. The stack and the patched codes are members that later floods
 * reuse, so two floods on one object must not overlap.
 */
#include "kestrune_engine/gen/foot_flood.hpp"

#include <algorithm>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// `width_` and `height_` must stay declared before `cells_`, which is sized from their clamped
// values: -1 by 5 gives an empty table, not a negative product cast to a huge size.
ReachedCells::ReachedCells(int64_t width, int64_t height)
    : width_(std::max<int64_t>(width, 0)),
      height_(std::max<int64_t>(height, 0)),
      cells_(static_cast<std::size_t>(width_ * height_), 0) {}

bool ReachedCells::holds(Position cell) const {
    // Without the column checks, x = width on row 0 would read the first cell of row 1.
    if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_) return false;
    return cells_[static_cast<std::size_t>(cell.x + cell.y * width_)] != 0;
}

uint8_t FootFlood::passOf(const TileDef* tile) {
    if (!tile) return blocked;
    const bool door = tile->special == "door" || tile->special == "locked_door";
    if (!tile->walk() && !door) return blocked;
    return tile->special == "entrance" ? stops : through;
}

const std::vector<uint8_t>& FootFlood::passes(const MapInstance& map) {
    auto found = grids_.find(&map);
    if (found == grids_.end()) {
        std::vector<uint8_t> grid(map.gridDefs.size(), blocked);
        // Grids repeat a few tiles over and over: remember the last one.
        const TileDef* last = nullptr;
        // Pairs with the null `last`: leading cells without a tile equal it and are stored as
        // blocked without a call to `passOf`.
        uint8_t lastPass = blocked;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const TileDef* tile = map.gridDefs[i];
            if (tile != last) {
                last = tile;
                lastPass = passOf(tile);
            }
            grid[i] = lastPass;
        }
        found = grids_.emplace(&map, std::move(grid)).first;
    }
    // The caller gets a reference to the cached grid or to `patched_`, and the next call for a
    // changed map overwrites the latter.
    if (map.changes.empty() && map.temp.empty()) return found->second;
    // Temporary tiles lie over the permanent changes, as the game reads them.
    patched_ = found->second;
    const auto patch = [this](int64_t key, const std::string& tileId) {
        if (key >= 0 && key < static_cast<int64_t>(patched_.size())) {
            patched_[static_cast<std::size_t>(key)] = passOf(game_.tileDef(tileId));
        }
    };
    for (const auto& [key, tileId] : map.changes) patch(key, tileId);
    for (const auto& [key, tileId] : map.temp) patch(key, tileId);
    return patched_;
}

ReachedCells FootFlood::from(const MapInstance& map, Position start) {
    const int64_t w = map.width();
    const int64_t h = map.height();
    ReachedCells reached(w, h);
    const std::optional<Position> first = map.normalize(start.x, start.y);
    const std::vector<uint8_t>& pass = passes(map);
    // `visit` indexes both tables without a bounds check, so a grid of any size but w × h must end
    // here.
    if (!first || static_cast<int64_t>(pass.size()) != w * h) return reached;

    std::vector<uint8_t>& cells = reached.cells_;
    const bool wrap = map.def.wrap;
    // Cells are stacked as column and row, so that no step divides.
    stack_.clear();
    // The start's own code is not looked at, so the flood spreads even from a blocked cell or an
    // entrance.
    cells[static_cast<std::size_t>(first->x + first->y * w)] = 1;
    stack_.push_back(*first);
    const auto visit = [&](int64_t x, int64_t y) {
        const auto key = static_cast<std::size_t>(x + y * w);
        if (cells[key] != 0 || pass[key] == blocked) return;
        cells[key] = 1;
        if (pass[key] == through) stack_.push_back(Position{x, y});
    };
    while (!stack_.empty()) {
        const Position cell = stack_.back();
        stack_.pop_back();
        const int64_t x = cell.x;
        const int64_t y = cell.y;
        // North, east, south, west.
        if (y > 0) {
            visit(x, y - 1);
        } else if (wrap) {
            // With a height of 10, north of (3, 0) is (3, 9).
            visit(x, h - 1);
        }
        if (x + 1 < w) {
            visit(x + 1, y);
        } else if (wrap) {
            visit(0, y);
        }
        if (y + 1 < h) {
            visit(x, y + 1);
        } else if (wrap) {
            visit(x, 0);
        }
        if (x > 0) {
            visit(x - 1, y);
        } else if (wrap) {
            visit(w - 1, y);
        }
    }
    return reached;
}

} // namespace kestrune
