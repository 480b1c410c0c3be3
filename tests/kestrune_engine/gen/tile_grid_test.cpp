/*
 * Tests reading, writing, rectangles, distances, path search and flood fill on flat and wrapping
 * grids. Small grids are drawn as rows of letters: gridOf builds a grid from them and rowsOf turns
 * a grid back into rows, so that results can be compared as pictures. For the searches,
 * stepByStepPath and stepByStepFlood serve as plain reference versions that are run on random
 * grids, where the results must agree in every cell and in their order. The reference searches and
 * the random costs both number a cell as x + width * y.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"

using kestrune::Position;
using kestrune::TileGrid;
using Cells = std::vector<Position>;

namespace {

// Rows of one-letter tile ids, for small readable grids.
TileGrid gridOf(const std::vector<std::string>& rows, bool wrap = false) {
    // There must be at least one row, and the first alone sets the width, so the others are
    // expected to be as long.
    TileGrid grid(static_cast<int64_t>(rows.front().size()), static_cast<int64_t>(rows.size()), "", wrap);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            grid.set(static_cast<int64_t>(x), static_cast<int64_t>(y), std::string(1, rows[y][x]));
        }
    }
    return grid;
}

// Tile ids are joined without a separator, so the rows line up with the grid only while each id is
// one letter.
std::vector<std::string> rowsOf(const TileGrid& grid) {
    std::vector<std::string> rows;
    for (int64_t y = 0; y < grid.height(); ++y) {
        std::string row;
        for (int64_t x = 0; x < grid.width(); ++x) row += grid.at(x, y);
        rows.push_back(row);
    }
    return rows;
}

// With every step costing 1, all shortest routes tie, and the result shows purely which neighbour
// the search prefers.
int64_t unitCost(int64_t, int64_t, const std::string&) { return 1; }

// East, west, south, north: this order decides which of several equally cheap paths is found and
// in what order a flood lists its cells, so changing it changes the expected results.
constexpr int64_t kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The neighbour of a cell as the search sees it: wrapped on a torus, false
// when it lies outside another grid.
bool neighbour(int64_t w, int64_t h, bool wrap, int64_t& x, int64_t& y) {
    if (wrap) {
        // The remainder of a negative number is negative in C++, hence the second step: for x = -1
        // and w = 8, -1 % 8 is -1, plus 8 is 7, and 7 % 8 stays 7.
        x = (x % w + w) % w;
        y = (y % h + h) % h;
        return true;
    }
    return x >= 0 && y >= 0 && x < w && y < h;
}

// The cheapest-path search written out step by step: a bucket per distance
// taken in order while cells are queued and the distance is below the goal's,
// stale entries skipped, the goal always costing 1.
Cells stepByStepPath(int64_t w, int64_t h, bool wrap, const std::vector<int64_t>& costs, Position start, Position goal) {
    // The same 2^30 that marks a wall in the costs: a step onto such a cell gives at least 2^30,
    // which is not below this starting value, so the cell is never entered.
    const int64_t unreached = int64_t{1} << 30;
    std::vector<int64_t> best(static_cast<std::size_t>(w * h), unreached);
    std::vector<int64_t> previous(best.size(), -1);
    // Cell numbers are undone with k % w and k / w: on a grid 5 wide, cell (2, 1) is 7, and 7 % 5
    // is 2, 7 / 5 is 1.
    const int64_t s = start.x + w * start.y;
    const int64_t g = goal.x + w * goal.y;
    best[static_cast<std::size_t>(s)] = 0;
    std::map<int64_t, std::vector<int64_t>> buckets{{0, {s}}};
    // Counts every entry still in a bucket, stale ones too, so the loop can step over distances
    // without a bucket and still end when nothing is left.
    int64_t queued = 1;
    // Once d reaches the goal's distance no later cell can improve it, as each step adds at least
    // 1. The costs given must keep to that: a step of 0 would refill the bucket for d after it was
    // taken, and that entry would never be visited.
    for (int64_t d = 0; queued > 0 && d < best[static_cast<std::size_t>(g)]; ++d) {
        const auto found = buckets.find(d);
        if (found == buckets.end()) continue;
        // Copied before the erase, because the entry's own list goes away with it while the loop
        // still reads the cells.
        const std::vector<int64_t> bucket = found->second;
        buckets.erase(found);
        for (const int64_t k : bucket) {
            --queued;
            // A cell queued at distance 5 and later reached at 3 stands in both buckets; when 5
            // comes up its best is 3, and it is passed over.
            if (best[static_cast<std::size_t>(k)] != d) continue;
            for (const auto& step : kSteps) {
                int64_t nx = k % w + step[0];
                int64_t ny = k / w + step[1];
                if (!neighbour(w, h, wrap, nx, ny)) continue;
                const int64_t n = nx + w * ny;
                // Counting the goal as 1 lets a path end on a wall tile that could not be crossed.
                const int64_t nd = d + (n == g ? 1 : costs[static_cast<std::size_t>(n)]);
                // Only a strictly shorter distance replaces the old one, so among equal routes the
                // first one found keeps its place.
                if (nd < best[static_cast<std::size_t>(n)]) {
                    best[static_cast<std::size_t>(n)] = nd;
                    previous[static_cast<std::size_t>(n)] = k;
                    buckets[nd].push_back(n);
                    ++queued;
                }
            }
        }
    }
    Cells cells;
    // An unreachable goal gives an empty list. When start and goal are the same cell the search
    // loop never runs, and the walk back gives that one cell.
    if (best[static_cast<std::size_t>(g)] >= unreached) return cells;
    // Walks back from the goal and inserts at the front, so the start comes first. The start's
    // distance of 0 is never improved, so its previous stays -1 and the walk has to stop there.
    for (int64_t k = g;; k = previous[static_cast<std::size_t>(k)]) {
        cells.insert(cells.begin(), Position{k % w, k / w});
        if (k == s) break;
    }
    return cells;
}

// The flood fill written out: a stack, neighbours east, west, south, north,
// cells that fail the test not remembered.
Cells stepByStepFlood(int64_t w, int64_t h, bool wrap, const std::vector<int64_t>& costs, Position start, int64_t below) {
    // The start is taken without testing its cost, so the result is never empty even when the
    // start is a wall.
    Cells found = {start};
    std::vector<bool> held(static_cast<std::size_t>(w * h), false);
    held[static_cast<std::size_t>(start.x + w * start.y)] = true;
    Cells stack = {start};
    while (!stack.empty()) {
        // The newest cell is taken first, so of the four neighbours just pushed the northern one
        // is followed up before the others.
        const Position cell = stack.back();
        stack.pop_back();
        for (const auto& step : kSteps) {
            int64_t nx = cell.x + step[0];
            int64_t ny = cell.y + step[1];
            if (!neighbour(w, h, wrap, nx, ny)) continue;
            const auto n = static_cast<std::size_t>(nx + w * ny);
            if (held[n] || costs[n] >= below) continue;
            // Marked when pushed and not when popped, otherwise a cell with two found neighbours
            // could be listed twice.
            held[n] = true;
            found.push_back({nx, ny});
            stack.push_back({nx, ny});
        }
    }
    return found;
}

} // namespace

TEST(TileGrid, EachSideIsHeldToTheGridLimit) {
    EXPECT_EQ(TileGrid(4096, 1, "x").width(), 4096);
    EXPECT_EQ(TileGrid(1, 4096, "x").height(), 4096);
    const std::vector<std::tuple<int64_t, int64_t, std::string>> refused = {
        {4097, 1, "grid too large: 4097 \u00d7 1 (at most 4096 a side)"},
        {1, 4097, "grid too large: 1 \u00d7 4097 (at most 4096 a side)"},
        // No cells, yet the rows would still be walked.
        {0, int64_t{1} << 40, "grid too large: 0 \u00d7 1099511627776 (at most 4096 a side)"},
    };
    for (const auto& [width, height, message] : refused) {
        try {
            TileGrid(width, height, "x");
            // Reached only when the constructor did not throw; the failure is recorded and the
            // remaining sizes are still tried.
            ADD_FAILURE() << width << " x " << height;
        } catch (const kestrune::GenArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(TileGrid, ReadsAndWritesInsideAndWrapsOnATorus) {
    TileGrid flat(10, 10, "grass");
    EXPECT_EQ(flat.at(-1, 0), "");
    EXPECT_EQ(flat.at(10, 3, "water"), "water");
    EXPECT_EQ(flat.at(3, 3, "water"), "grass");
    // Writes outside a flat grid are dropped, which the unchanged 100 cells below confirm.
    flat.set(-1, 5, "road");
    flat.set(5, 10, "road");
    EXPECT_EQ(flat.cells(), std::vector<std::string>(100, "grass"));
    EXPECT_EQ(flat.wx(-1), -1);

    TileGrid torus(10, 10, "grass", true);
    torus.set(9, 0, "road");
    EXPECT_EQ(torus.at(-1, 10), "road");
    // Several turns round are undone as well: -11 becomes 9 and -20 becomes 0, so the fallback "x"
    // is not used.
    EXPECT_EQ(torus.at(-11, -20, "x"), "road");
    EXPECT_EQ(torus.wx(-1), 9);
    EXPECT_EQ(torus.wy(23), 3);
}

TEST(TileGrid, RectanglesAreClippedOrWrapped) {
    TileGrid flat = gridOf({"....", "....", "...."});
    // Columns -2 to 1 and rows 1 to 5 are asked for; columns 0 and 1 of rows 1 and 2 lie on the
    // grid.
    flat.rect(-2, 1, 4, 5, "#");
    flat.rect(3, -1, 1, 2, "+");
    flat.rect(INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX, "*");  // far outside: nothing
    flat.rect(1, 1, 0, 3, "*");
    EXPECT_EQ(rowsOf(flat), (std::vector<std::string>{"...+", "##..", "##.."}));

    TileGrid torus = gridOf({"....", "....", "...."}, true);
    // Columns 3 and 4 wrap to 3 and 0, rows 2 and 3 to 2 and 0, so the square lands in the four
    // corners.
    torus.rect(3, 2, 2, 2, "#");
    EXPECT_EQ(rowsOf(torus), (std::vector<std::string>{"#..#", "....", "#..#"}));
    torus.rect(-1, 1, 100, 1, "=");
    EXPECT_EQ(rowsOf(torus), (std::vector<std::string>{"#..#", "====", "#..#"}));
}

TEST(TileGrid, DistanceTakesTheShorterWayAcrossWrappingEdges) {
    EXPECT_EQ(TileGrid(64, 8, "", true).dist({1, 0}, {63, 0}), 2);
    EXPECT_EQ(TileGrid(64, 8, "", false).dist({1, 0}, {63, 0}), 62);
    // Across the edges x needs 64 - 61 = 3 steps and y needs 8 - 6 = 2.
    EXPECT_EQ(TileGrid(64, 8, "", true).dist({1, 1}, {62, 7}), 3 + 2);
    // Cells beyond a wrapping grid count where they wrap to: x 125 on a grid
    // 40 wide is x 5, y -9 on one 8 high is y 7.
    const TileGrid torus(40, 8, "", true);
    EXPECT_EQ(torus.dist({125, 3}, {3, 3}), 2);
    EXPECT_EQ(torus.dist({3, 3}, {125, 3}), 2);
    // x 25 and 5 lie half the width apart, 20 either way; y 0 and 7 are 1 apart across the edge.
    EXPECT_EQ(torus.dist({25, 0}, {125, -9}), 20 + 1);
    // Without wrapping, a cell outside the grid is measured where it stands: 125 - 3 = 122.
    EXPECT_EQ(TileGrid(40, 8, "", false).dist({125, 3}, {3, 3}), 122);
}

TEST(TileGrid, DistancesBetweenFarCellsAreHeldAtTheLargestNumber) {
    const TileGrid flat(40, 8, "", false);
    // The last two cases sit on either side of the limit. INT64_MAX / 2 is 2^62 - 1, and twice
    // that is 2^63 - 2, one below the largest number; with 1 more on each axis the sum would be
    // 2^63, which no longer fits and is held at INT64_MAX.
    const struct {
        Position a;
        Position b;
        int64_t distance;
    } cases[] = {
        {{INT64_MIN, 0}, {0, 0}, INT64_MAX},
        {{INT64_MIN, INT64_MIN}, {INT64_MAX, INT64_MAX}, INT64_MAX},
        {{INT64_MAX, 3}, {INT64_MAX - 5, 0}, 8},
        {{INT64_MAX / 2, INT64_MAX / 2}, {0, 0}, INT64_MAX - 1},
        {{INT64_MAX / 2 + 1, INT64_MAX / 2 + 1}, {0, 0}, INT64_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(flat.dist(c.a, c.b), c.distance) << c.a.x << "," << c.a.y;
        // Asked in the other order too, since the difference then has the opposite sign and must
        // be held in the same way.
        EXPECT_EQ(flat.dist(c.b, c.a), c.distance) << c.a.x << "," << c.a.y;
    }
    // A wrapping grid wraps them first; the size alone measures the same.
    EXPECT_EQ(TileGrid(40, 8, "", true).dist({INT64_MIN, INT64_MAX}, {0, 0}), 8 + 1);
    // INT64_MIN wraps to x 32 on a width of 40, which is 8 from 0 across the edge; INT64_MAX wraps
    // to y 7 on a height of 8, which is 1 away.
    EXPECT_EQ(kestrune::gridDistance({INT64_MIN, INT64_MAX}, {0, 0}, 40, 8, true), 8 + 1);
    EXPECT_EQ(kestrune::gridDistance({1, 0}, {63, 0}, 64, 8, true), 2);
}

TEST(TileGrid, PathGoesEastFirstBetweenEqualCosts) {
    const TileGrid open(5, 5, ".");
    EXPECT_EQ(open.path({0, 0}, {2, 2}, unitCost), (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    // On the way back the steps west come before those north, as both horizontal steps are tried
    // before the vertical ones.
    EXPECT_EQ(open.path({2, 2}, {0, 0}, unitCost), (Cells{{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}));
    EXPECT_EQ(open.path({3, 1}, {3, 1}, unitCost), (Cells{{3, 1}}));
}

TEST(TileGrid, PathFindsTheCheapestWayAndIgnoresTheGoalsOwnCost) {
    const TileGrid grid = gridOf({
        "...",
        "#^.",
        "..M",
    });
    const auto cost = [](int64_t, int64_t, const std::string& tile) -> int64_t {
        if (tile == "^") return 15;
        if (tile == "#" || tile == "M") return 40;
        return 1;
    };
    // Through the pass: 1 + 15 + 1; round by the west wall 42, by the east 44.
    EXPECT_EQ(grid.path({0, 0}, {1, 2}, cost), (Cells{{0, 0}, {1, 0}, {1, 1}, {1, 2}}));
    const Cells toM = grid.path({0, 0}, {2, 2}, cost);
    EXPECT_EQ(toM, (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}));
    // A cell that costs 2^30 is never entered; a goal behind such cells is unreachable.
    const TileGrid walled = gridOf({".#.", ".#.", ".#."});
    const auto wall = [](int64_t, int64_t, const std::string& tile) -> int64_t {
        return tile == "#" ? TileGrid::kUnreached : 1;
    };
    EXPECT_TRUE(walled.path({0, 0}, {2, 2}, wall).empty());
    EXPECT_EQ(walled.path({0, 0}, {1, 1}, wall).size(), 3u);  // the goal's own tile never counts
}

TEST(TileGrid, PathAvoidsAnExpensiveStepWhenADetourIsCheaper) {
    const TileGrid grid = gridOf({"..", "^."});
    const auto cost = [](int64_t, int64_t, const std::string& tile) -> int64_t { return tile == "^" ? 15 : 1; };
    // East then south costs 2, south through the pass 16.
    EXPECT_EQ(grid.path({0, 0}, {1, 1}, cost), (Cells{{0, 0}, {1, 0}, {1, 1}}));
    const TileGrid line = gridOf({".^.", "..."});
    EXPECT_EQ(line.path({0, 0}, {2, 0}, cost).size(), 5u);  // round the pass: 4 steps of 1
}

TEST(TileGrid, PathWrapsAcrossTheEdgeAndTreatsBadCostsSafely) {
    const TileGrid torus(8, 3, ".", true);
    EXPECT_EQ(torus.path({7, 1}, {0, 1}, unitCost), (Cells{{7, 1}, {0, 1}}));
    // On a torus both ends are wrapped before the search: (-1, 4) becomes (7, 1) and (8, 1)
    // becomes (0, 1).
    EXPECT_EQ(torus.path({-1, 4}, {8, 1}, unitCost), (Cells{{7, 1}, {0, 1}}));
    const TileGrid flat(8, 3, ".");
    EXPECT_TRUE(flat.path({-1, 0}, {2, 0}, unitCost).empty());
    // Costs below 1 count as 1, so the search still ends.
    const auto zero = [](int64_t, int64_t, const std::string&) -> int64_t { return 0; };
    EXPECT_EQ(flat.path({0, 0}, {3, 0}, zero).size(), 4u);
}

TEST(TileGrid, PathAndFloodFollowTheStepByStepSearchOnMixedGrids) {
    // Many small grids with mixed costs, walls and ties, flat and wrapping:
    // every path and every flood must equal the step-by-step search cell for
    // cell, so that roads and reachable land never depend on how the search
    // is built.
    for (int64_t trial = 1; trial <= 300; ++trial) {
        // Seeding with the trial number makes a failure repeatable from the number printed with
        // it.
        kestrune::Rng rng(trial);
        const int64_t w = rng.range(2, 10);
        const int64_t h = rng.range(2, 10);
        const bool wrap = rng.chance(50);
        std::vector<int64_t> costs(static_cast<std::size_t>(w * h));
        // Few different costs make ties frequent, which is where two searches would most easily
        // differ in their route.
        for (auto& c : costs) c = rng.chance(15) ? TileGrid::kUnreached : rng.range(1, 4);
        const TileGrid grid(w, h, ".", wrap);
        const auto cost = [&](int64_t x, int64_t y, const std::string&) { return costs[static_cast<std::size_t>(x + w * y)]; };
        // Inside braces the draws are made from left to right, x before y, so a trial has the same
        // cells with every compiler.
        const Position start{rng.nextInt(w), rng.nextInt(h)};
        const Position goal{rng.nextInt(w), rng.nextInt(h)};
        EXPECT_EQ(grid.path(start, goal, cost), stepByStepPath(w, h, wrap, costs, start, goal)) << "trial " << trial;
        // The limit must match the 3 handed to stepByStepFlood below: cells costing 1 or 2 pass,
        // while 3, 4 and walls fail.
        const auto cheap = [&](int64_t x, int64_t y, const std::string& tile) { return cost(x, y, tile) < 3; };
        EXPECT_EQ(grid.flood(start, cheap).cells(), stepByStepFlood(w, h, wrap, costs, start, 3)) << "trial " << trial;
    }
}

TEST(TileGrid, FloodReturnsCellsInTheOrderFound) {
    const TileGrid open(3, 3, ".");
    const auto all = [](int64_t, int64_t, const std::string&) { return true; };
    const auto filled = open.flood({1, 1}, all);
    // The centre finds its four neighbours, north last. North is followed first and adds (2, 0)
    // and (0, 0), which find nothing new; then south adds (2, 2) and (0, 2).
    EXPECT_EQ(filled.cells(),
              (Cells{{1, 1}, {2, 1}, {0, 1}, {1, 2}, {1, 0}, {2, 0}, {0, 0}, {2, 2}, {0, 2}}));
}

TEST(TileGrid, FloodKeepsTheStartAndStopsAtFailingCells) {
    const TileGrid grid = gridOf({
        "#.#.",
        "#..#",
        "####",
    });
    const auto walk = [](int64_t, int64_t, const std::string& tile) { return tile == "."; };
    EXPECT_EQ(grid.flood({3, 0}, walk).cells(), (Cells{{3, 0}}));
    // The start is a "#" that fails the test, yet it is kept and the flood spreads from it.
    EXPECT_EQ(grid.flood({0, 0}, walk).cells(), (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    const auto room = grid.flood({1, 1}, walk);
    EXPECT_EQ(room.cells(), (Cells{{1, 1}, {2, 1}, {1, 0}}));
    EXPECT_TRUE(room.contains({2, 1}));
    EXPECT_FALSE(room.contains({3, 0}));
    EXPECT_FALSE(room.contains({-1, 0}));

    const TileGrid torus = gridOf({".#.."}, true);
    const auto around = torus.flood({0, 0}, walk);
    // West of column 0 is column 3, which leads on to column 2. With a single row, south and north
    // lead back to the same cell.
    EXPECT_EQ(around.cells(), (Cells{{0, 0}, {3, 0}, {2, 0}}));
    EXPECT_TRUE(around.contains({-1, 4}));
}

TEST(TileGrid, GridsWithoutCellsNeverDivideByZero) {
    for (const bool wrap : {false, true}) {
        TileGrid empty(0, 0, "grass", wrap);
        EXPECT_EQ(empty.at(3, -2), "");
        EXPECT_EQ(empty.at(0, 0, "fb"), "fb");
        empty.set(0, 0, "x");
        empty.rect(-1, -1, 5, 5, "x");
        EXPECT_TRUE(empty.cells().empty());
        // With no width there is nothing to wrap by, so coordinates come back unchanged even on a
        // wrapping grid, and the distance below is the plain 3 + 4.
        EXPECT_EQ(empty.wx(-7), -7);
        EXPECT_EQ(empty.wy(9), 9);
        EXPECT_EQ(empty.dist({0, 0}, {3, 4}), 7);
        // Start and goal are equal, but there is no such cell, so the path is empty; the flood
        // below still returns its start.
        EXPECT_TRUE(empty.path({0, 0}, {0, 0}, unitCost).empty());
        const auto flooded = empty.flood({2, 2}, [](int64_t, int64_t, const std::string&) { return true; });
        EXPECT_EQ(flooded.cells(), (Cells{{2, 2}}));
        EXPECT_TRUE(flooded.contains({2, 2}));
    }
    // A negative side is taken as 0.
    EXPECT_EQ(TileGrid(-3, 4, ".").width(), 0);
}

TEST(TileGrid, RefusesGridsBeyondTheCellLimit) {
    EXPECT_THROW(TileGrid(1 << 20, 1 << 20, "."), kestrune::GenArgumentError);
    // Here the number of cells would itself overflow 64 bits, so a check on the plain product of
    // the sides could not be relied on.
    EXPECT_THROW(TileGrid(INT64_MAX, 2, "."), kestrune::GenArgumentError);
}

TEST(TileGrid, SearchesWholeLargeWorlds) {
    TileGrid world(256, 256, ".", true);
    world.rect(100, 0, 1, 256, "^");
    const auto cost = [](int64_t, int64_t, const std::string& tile) -> int64_t { return tile == "^" ? 40 : 1; };
    const Cells road = world.path({0, 0}, {128, 128}, cost);
    // The way west across the edge (128 + 128 steps) avoids the ridge at x = 100.
    EXPECT_EQ(road.size(), 257u);
    const auto land = world.flood({0, 0}, [](int64_t, int64_t, const std::string& t) { return t == "."; });
    // All columns but the ridge, each 256 high. Wrapping joins the land on both sides of the
    // ridge, so one flood reaches it all.
    EXPECT_EQ(land.size(), 255u * 256u);
}
