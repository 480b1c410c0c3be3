#include "kestrune_engine/gen/tile_grid.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "kestrune_engine/data/grid_limits.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"

namespace kestrune {

namespace {

// Neighbours are always visited in this order: east, west, south, north.
constexpr std::array<std::array<int64_t, 2>, 4> kSteps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

int64_t remainder(int64_t v, int64_t period) {
    const int64_t r = v % period;
    return r < 0 ? r + period : r;
}

} // namespace

std::pair<int64_t, int64_t> clipSpan(int64_t from, int64_t size, int64_t limit) {
    if (size <= 0 || from >= limit) return {0, 0};
    if (from < 0) {
        size += from;  // size > 0 and from < 0: cannot overflow
        if (size <= 0) return {0, 0};
        from = 0;
    }
    return {from, size > limit - from ? limit : from + size};
}

int64_t gridDistance(Position a, Position b, int64_t width, int64_t height, bool wrap) {
    // A cell given outside a wrapping grid (a start at x 125 on a grid 40
    // wide) stands for the cell it wraps to: without wrapping both first,
    // the way round the other side would come out negative.
    const auto axis = [wrap](int64_t from, int64_t to, int64_t period) {
        if (!wrap || period <= 0) return coordinateGap(from, to);
        const uint64_t straight = coordinateGap(remainder(from, period), remainder(to, period));
        return std::min(straight, static_cast<uint64_t>(period) - straight);
    };
    return heldDistance(axis(a.x, b.x, width), axis(a.y, b.y, height));
}

bool CellSet::contains(Position cell) const {
    int64_t x = cell.x;
    int64_t y = cell.y;
    if (wrap_ && width_ > 0 && height_ > 0) {
        x = remainder(x, width_);
        y = remainder(y, height_);
    }
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Only a start outside the grid can be held outside it.
        return !cells_.empty() && cells_.front() == Position{x, y};
    }
    return member_[static_cast<std::size_t>(x + width_ * y)] != 0;
}

TileGrid::TileGrid(int64_t width, int64_t height, const std::string& fill, bool wrap)
    : width_(std::max<int64_t>(width, 0)), height_(std::max<int64_t>(height, 0)), wrap_(wrap) {
    // Each side on its own: a width of 0 must not let a height of a billion
    // through, whose rows would still be walked.
    if (const auto problem = gridSizeProblem(width_, height_)) throw GenArgumentError(*problem);
    cells_.assign(static_cast<std::size_t>(width_ * height_), fill);
}

bool TileGrid::locate(int64_t& x, int64_t& y) const {
    // A wrapping grid without cells has nothing to wrap onto.
    if (width_ == 0 || height_ == 0) return false;
    if (wrap_) {
        x = remainder(x, width_);
        y = remainder(y, height_);
        return true;
    }
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

const std::string& TileGrid::at(int64_t x, int64_t y) const {
    static const std::string kNone;
    if (!locate(x, y)) return kNone;
    return cells_[index(x, y)];
}

std::string TileGrid::at(int64_t x, int64_t y, std::string_view fallback) const {
    if (!locate(x, y)) return std::string(fallback);
    return cells_[index(x, y)];
}

void TileGrid::set(int64_t x, int64_t y, const std::string& tile) {
    if (locate(x, y)) cells_[index(x, y)] = tile;
}

void TileGrid::rect(int64_t x, int64_t y, int64_t w, int64_t h, const std::string& tile) {
    if (w <= 0 || h <= 0 || width_ == 0 || height_ == 0) return;
    int64_t x0 = x, y0 = y, x1, y1;
    if (wrap_) {
        // A rectangle wider than the grid covers each column once more with
        // the same tile, so it is cut to the grid's size.
        x0 = remainder(x, width_);
        y0 = remainder(y, height_);
        x1 = x0 + std::min(w, width_);
        y1 = y0 + std::min(h, height_);
    } else {
        std::tie(x0, x1) = clipSpan(x, w, width_);
        std::tie(y0, y1) = clipSpan(y, h, height_);
    }
    for (int64_t yy = y0; yy < y1; ++yy) {
        for (int64_t xx = x0; xx < x1; ++xx) set(xx, yy, tile);
    }
}

int64_t TileGrid::wx(int64_t x) const {
    return wrap_ && width_ > 0 ? remainder(x, width_) : x;
}

int64_t TileGrid::wy(int64_t y) const {
    return wrap_ && height_ > 0 ? remainder(y, height_) : y;
}

int64_t TileGrid::dist(Position a, Position b) const { return gridDistance(a, b, width_, height_, wrap_); }

std::vector<Position> TileGrid::path(Position start, Position goal, const Cost& cost) const {
    int64_t sx = start.x, sy = start.y, gx = goal.x, gy = goal.y;
    if (!locate(sx, sy) || !locate(gx, gy)) return {};
    const auto count = cells_.size();
    const auto s = static_cast<int32_t>(index(sx, sy));
    const auto g = static_cast<int32_t>(index(gx, gy));
    std::vector<int64_t> best(count, kUnreached);
    std::vector<int32_t> previous(count, -1);
    best[static_cast<std::size_t>(s)] = 0;
    // A bucket queue: one list of cell indexes per distance, taken in order
    // of distance; within a bucket, cells in the order they reached it.
    std::map<int64_t, std::vector<int32_t>> buckets;
    buckets[0].push_back(s);
    while (!buckets.empty()) {
        const auto first = buckets.begin();
        const int64_t d = first->first;
        if (d >= best[static_cast<std::size_t>(g)]) break;
        const std::vector<int32_t> bucket = std::move(first->second);
        buckets.erase(first);
        for (const int32_t k : bucket) {
            if (best[static_cast<std::size_t>(k)] != d) continue;  // reached more cheaply since
            const int64_t x = k % width_;
            const int64_t y = k / width_;
            for (const auto& step : kSteps) {
                int64_t nx = x + step[0];
                int64_t ny = y + step[1];
                if (!locate(nx, ny)) continue;
                const auto n = static_cast<int32_t>(index(nx, ny));
                int64_t stepCost = n == g ? 1 : cost(nx, ny, cells_[static_cast<std::size_t>(n)]);
                // Costs below 1 would let the search stall on one distance;
                // costs this large can never improve a cell.
                if (stepCost < 1) stepCost = 1;
                if (stepCost >= kUnreached) continue;
                const int64_t nd = d + stepCost;
                if (nd < best[static_cast<std::size_t>(n)]) {
                    best[static_cast<std::size_t>(n)] = nd;
                    previous[static_cast<std::size_t>(n)] = k;
                    buckets[nd].push_back(n);
                }
            }
        }
    }
    if (best[static_cast<std::size_t>(g)] >= kUnreached) return {};
    std::vector<Position> cells;
    for (int32_t k = g;; k = previous[static_cast<std::size_t>(k)]) {
        cells.push_back(Position{k % width_, k / width_});
        if (k == s) break;
    }
    std::reverse(cells.begin(), cells.end());
    return cells;
}

CellSet TileGrid::flood(Position start, const Test& test) const {
    CellSet result;
    result.width_ = width_;
    result.height_ = height_;
    result.wrap_ = wrap_;
    result.member_.assign(cells_.size(), 0);
    int64_t x0 = wx(start.x), y0 = wy(start.y);
    result.cells_.push_back(Position{x0, y0});
    if (locate(x0, y0)) result.member_[index(x0, y0)] = 1;
    std::vector<Position> stack = {Position{x0, y0}};
    while (!stack.empty()) {
        const Position cell = stack.back();
        stack.pop_back();
        for (const auto& step : kSteps) {
            int64_t nx = cell.x + step[0];
            int64_t ny = cell.y + step[1];
            if (!locate(nx, ny)) continue;
            const std::size_t n = index(nx, ny);
            if (result.member_[n]) continue;
            // A cell that fails is not remembered: another neighbour may test it again.
            if (!test(nx, ny, cells_[n])) continue;
            result.member_[n] = 1;
            result.cells_.push_back(Position{nx, ny});
            stack.push_back(Position{nx, ny});
        }
    }
    return result;
}

} // namespace kestrune
