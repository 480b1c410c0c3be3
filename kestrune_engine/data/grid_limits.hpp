#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrune {

// The largest side of a grid built from a size, width or height that a file
// gives: the editor's maps, dungeon levels and arenas, the generators' tile
// grids and the grid codec. A broken "size" of 100000 is refused before
// anything is allocated for it, instead of running for minutes.
inline constexpr int64_t kMaxGridSide = 4096;

// Why a grid of that many columns and rows is refused, or none while both
// lie within kMaxGridSide. Negative counts are no concern here: they count
// as 0 wherever a grid is built.
std::optional<std::string> gridSizeProblem(int64_t width, int64_t height);

} // namespace kestrune
