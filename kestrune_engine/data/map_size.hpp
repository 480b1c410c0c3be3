#pragma once

#include <cstdint>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The columns and rows of a map object.
struct MapSize {
    int64_t width = 0;
    int64_t height = 0;
};

// A map's size as the loader reads it, for everything that reads a map's
// JSON (the generators, the creation wizards): "width" and "height" where
// each holds a whole number, a real without a fraction included (20.0 is
// 20); otherwise what the rows measure, the first row's length in UTF-16
// code units and the number of rows, which is what the game plays on when
// a declared size is missing or unreadable. Anything else gives 0.
MapSize mapSizeOf(const Json& map);

} // namespace kestrune
