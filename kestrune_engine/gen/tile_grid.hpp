#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/position.hpp"

namespace kestrune {

// |a - b|, which may exceed INT64_MAX.
constexpr uint64_t coordinateGap(int64_t a, int64_t b) {
    const auto ua = static_cast<uint64_t>(a);
    const auto ub = static_cast<uint64_t>(b);
    return a > b ? ua - ub : ub - ua;
}

// The distance of two gaps along the axes, held at INT64_MAX.
constexpr int64_t heldDistance(uint64_t dx, uint64_t dy) {
    const uint64_t sum = dx + dy;  // below dx only when it wrapped
    return sum < dx || sum > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(sum);
}

// Manhattan distance on a grid of the size, the shorter way across the edges
// when it wraps; there both cells are wrapped first. Needs no cells, so a
// search over part of a grid can measure as the whole grid would. Held at
// INT64_MAX: cells far beyond the edges cannot overflow it.
int64_t gridDistance(Position a, Position b, int64_t width, int64_t height, bool wrap);

// `gridDistance` straight across, as on a grid that does not wrap. Inline:
// the generators measure with it inside their searches.
constexpr int64_t manhattanDistance(Position a, Position b) {
    return heldDistance(coordinateGap(a.x, b.x), coordinateGap(a.y, b.y));
}

// The part [from, end) of a span of `size` cells from `from` that lies
// within 0 .. limit - 1; from == end when none does. Never overflows, for
// any values a file may hold.
std::pair<int64_t, int64_t> clipSpan(int64_t from, int64_t size, int64_t limit);

// Cells reached by a flood fill: the order they were found in, with a
// membership test.
class CellSet {
public:
    const std::vector<Position>& cells() const { return cells_; }
    std::size_t size() const { return cells_.size(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }
    // Cells of a wrapping grid are wrapped before the test.
    bool contains(Position cell) const;

private:
    friend class TileGrid;
    int64_t width_ = 0;
    int64_t height_ = 0;
    bool wrap_ = false;
    std::vector<Position> cells_;
    std::vector<std::uint8_t> member_;  // one flag per grid cell, index x + width * y
};

// The mutable grid of tile ids on which generators draw before a grid is
// encoded into a map's legend and rows. A wrapping grid is a torus: no cell
// is outside, coordinates wrap around. Cells are held in one flat array,
// row by row, so that grids of 256 x 256 stay cheap to search.
class TileGrid {
public:
    using Cost = std::function<int64_t(int64_t x, int64_t y, const std::string& tile)>;
    using Test = std::function<bool(int64_t x, int64_t y, const std::string& tile)>;

    // Negative sizes count as 0. Throws GenArgumentError for a side beyond
    // kMaxGridSide, the largest map the editor reads.
    TileGrid(int64_t width, int64_t height, const std::string& fill, bool wrap = false);

    int64_t width() const { return width_; }
    int64_t height() const { return height_; }
    bool wraps() const { return wrap_; }

    // The cells row by row: index x + width * y.
    const std::vector<std::string>& cells() const { return cells_; }

    // The tile id of a cell; "" (or the fallback) for a cell outside.
    const std::string& at(int64_t x, int64_t y) const;
    std::string at(int64_t x, int64_t y, std::string_view fallback) const;

    // Does nothing for a cell outside.
    void set(int64_t x, int64_t y, const std::string& tile);

    // Every cell of the w x h rectangle with its top-left corner at (x, y);
    // cells outside are skipped, on a wrapping grid they wrap.
    void rect(int64_t x, int64_t y, int64_t w, int64_t h, const std::string& tile);

    // The coordinate as a non-negative remainder on a wrapping grid;
    // unchanged on other grids (and on a wrapping grid without cells).
    int64_t wx(int64_t x) const;
    int64_t wy(int64_t y) const;

    // `gridDistance` on this grid.
    int64_t dist(Position a, Position b) const;

    // A cheapest path from start to goal, both included; empty when the goal
    // cannot be reached (or either end lies outside). Stepping onto a cell
    // costs cost(x, y, tile), stepping onto the goal always 1. Ties go to the
    // first predecessor that reached a cell's lowest cost, neighbours being
    // tried east, west, south, north.
    std::vector<Position> path(Position start, Position goal, const Cost& cost) const;

    // Every cell reachable from the start through neighbours that pass the
    // test: the start first (it is not tested), then the cells as found.
    CellSet flood(Position start, const Test& test) const;

    // Total costs from this value on count as unreachable.
    static constexpr int64_t kUnreached = int64_t{1} << 30;

private:
    // Wraps on a wrapping grid; false for a cell outside.
    bool locate(int64_t& x, int64_t& y) const;
    std::size_t index(int64_t x, int64_t y) const { return static_cast<std::size_t>(x + width_ * y); }

    int64_t width_;
    int64_t height_;
    bool wrap_;
    std::vector<std::string> cells_;
};

} // namespace kestrune
