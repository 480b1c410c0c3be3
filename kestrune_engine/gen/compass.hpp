#pragma once

#include <cstdint>
#include <string>

#include "kestrune_engine/data/position.hpp"

namespace kestrune {

// The direction of `to` as seen from `from`, in quest-text words: "nearby",
// "north", "south-west" and so on. A wrap width or height above 0 lets that
// axis take the shorter way across the edge; 0 means it does not wrap.
// Cells read from module files come held by `coordinateOf`, so that their
// differences cannot overflow.
std::string compass(Position from, Position to, int64_t wrapWidth = 0, int64_t wrapHeight = 0);

} // namespace kestrune
