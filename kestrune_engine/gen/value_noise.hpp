#pragma once

#include <cstdint>
#include <optional>

namespace kestrune {

// The periods of a noise that wraps: width for x, height for y; an absent
// one does not wrap. With a period that is a multiple of the cell the noise
// repeats exactly, so the opposite edges of a wrapping world join.
struct NoiseWrap {
    std::optional<int64_t> width = std::nullopt;
    std::optional<int64_t> height = std::nullopt;
};

// Smooth hashed lattice noise, 0 to 1, with a lattice point every cell-th
// column and row. A cell below 1 counts as 1.
double valueNoise(int64_t x, int64_t y, int64_t cell, int64_t seed, NoiseWrap wrap = {});

// Three octaves of valueNoise (cell, cell / 2, cell / 4) weighted 4 : 2 : 1.
double fractalNoise(int64_t x, int64_t y, int64_t cell, int64_t seed, NoiseWrap wrap = {});

} // namespace kestrune
