#include "kestrune_engine/gen/foot_flood.hpp"

#include <algorithm>

#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

ReachedCells::ReachedCells(int64_t width, int64_t height)
    : width_(std::max<int64_t>(width, 0)),
      height_(std::max<int64_t>(height, 0)),
      cells_(static_cast<std::size_t>(width_ * height_), 0) {}

bool ReachedCells::holds(Position cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_) return false;
    return cells_[static_cast<std::size_t>(cell.x + cell.y * width_)] != 0;
}

std::size_t ReachedCells::count() const {
    return static_cast<std::size_t>(std::count(cells_.begin(), cells_.end(), uint8_t{1}));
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
    if (!first || static_cast<int64_t>(pass.size()) != w * h) return reached;

    std::vector<uint8_t>& cells = reached.cells_;
    const bool wrap = map.def.wrap;
    stack_.clear();
    const int64_t origin = first->x + first->y * w;
    cells[static_cast<std::size_t>(origin)] = 1;
    stack_.push_back(origin);
    while (!stack_.empty()) {
        const int64_t key = stack_.back();
        stack_.pop_back();
        const int64_t x = key % w;
        const int64_t y = key / w;
        for (const Direction d : kDirections) {
            int64_t nx = x + dx(d);
            int64_t ny = y + dy(d);
            if (wrap) {
                nx = (nx + w) % w;
                ny = (ny + h) % h;
            } else if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                continue;
            }
            const auto next = static_cast<std::size_t>(nx + ny * w);
            if (cells[next] != 0 || pass[next] == blocked) continue;
            cells[next] = 1;
            if (pass[next] == through) stack_.push_back(static_cast<int64_t>(next));
        }
    }
    return reached;
}

} // namespace kestrune
