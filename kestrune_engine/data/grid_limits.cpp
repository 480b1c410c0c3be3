/*
 * Checks both sides against kMaxGridSide, which is itself allowed: 4096 by 4096 passes, 4097 by 1
 * gives the message.
 */
#include "kestrune_engine/data/grid_limits.hpp"

namespace kestrune {

std::optional<std::string> gridSizeProblem(int64_t width, int64_t height) {
    if (width <= kMaxGridSide && height <= kMaxGridSide) return std::nullopt;
    return "grid too large: " + std::to_string(width) + " \u00d7 " + std::to_string(height) + " (at most " +
           std::to_string(kMaxGridSide) + " a side)";
}

} // namespace kestrune
