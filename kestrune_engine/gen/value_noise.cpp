/*
 * Computes smooth noise without stored state, so equal arguments give equal results. valueNoise
 * hashes the four lattice points around a position and blends them, and fractalNoise mixes three
 * such layers. Wrapping folds the lattice indices before they are hashed, so both edges read the
 * same points.
 */
#include "kestrune_engine/gen/value_noise.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr int64_t kMaxPeriod = 1048576;

std::optional<int64_t> latticePeriod(std::optional<int64_t> wrap, int64_t cell) {
    if (!wrap) return std::nullopt;
    // A wrap of 64 with cell 8 gives 8 steps; a wrap below the cell divides to 0 and is raised to
    // 1, since reduce divides by it.
    return std::clamp<int64_t>(*wrap / cell, 1, kMaxPeriod);
}

int64_t reduce(int64_t i, std::optional<int64_t> period) {
    if (!period) return i;
    const int64_t r = i % *period;
    // The remainder keeps the sign: -1 with period 8 stays -1 and becomes 7 here.
    return r < 0 ? r + *period : r;
}

// All arithmetic on unsigned 32-bit values.
double lattice(int64_t i, int64_t j, int64_t seed) {
    const auto low = [](int64_t v) { return static_cast<uint32_t>(static_cast<uint64_t>(v)); };
    uint32_t h = low(i) * 374761393u + low(j) * 668265263u + low(seed) * 982451653u;
    h ^= h >> 13;
    h *= 1274126177u;
    return static_cast<double>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0;
}

} // namespace

double valueNoise(int64_t x, int64_t y, int64_t cell, int64_t seed, NoiseWrap wrap) {
    if (cell < 1) cell = 1;  // a zero cell would divide by zero
    const double fx = static_cast<double>(x) / static_cast<double>(cell);
    const double fy = static_cast<double>(y) / static_cast<double>(cell);
    // A plain cast would round towards zero; floor gives x = -1 with cell 4 the index -1 and tx
    // 0.75.
    const auto ix = static_cast<int64_t>(std::floor(fx));
    const auto iy = static_cast<int64_t>(std::floor(fy));
    const double tx = fx - static_cast<double>(ix);
    const double ty = fy - static_cast<double>(iy);
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const auto px = latticePeriod(wrap.width, cell);
    const auto py = latticePeriod(wrap.height, cell);
    // Adding 1 before reducing lets index 7 of 8 blend towards index 0.
    const int64_t x0 = reduce(ix, px), x1 = reduce(ix + 1, px);
    const int64_t y0 = reduce(iy, py), y1 = reduce(iy + 1, py);
    const double top = lattice(x0, y0, seed) + (lattice(x1, y0, seed) - lattice(x0, y0, seed)) * sx;
    const double bottom = lattice(x0, y1, seed) + (lattice(x1, y1, seed) - lattice(x0, y1, seed)) * sx;
    return top + (bottom - top) * sy;
}

double fractalNoise(int64_t x, int64_t y, int64_t cell, int64_t seed, NoiseWrap wrap) {
    if (cell < 1) cell = 1;
    // Adds as unsigned, because a seed near the maximum would overflow a signed sum.
    const auto wrapped = [](int64_t s, int64_t add) {
        return static_cast<int64_t>(static_cast<uint64_t>(s) + static_cast<uint64_t>(add));
    };
    const double coarse = valueNoise(x, y, cell, seed, wrap);
    const double middle = valueNoise(x, y, std::clamp<int64_t>(cell / 2, 1, cell), wrapped(seed, 101), wrap);
    const double fine = valueNoise(x, y, std::clamp<int64_t>(cell / 4, 1, cell), wrapped(seed, 202), wrap);
    // Dividing by the weights' sum keeps the result within 0 to 1.
    return (4 * coarse + 2 * middle + fine) / 7;
}

} // namespace kestrune
