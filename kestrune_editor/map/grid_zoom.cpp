/*
 * Computes the cell size after a zoom step and filters id lists by a piece of text.
 */
#include "kestrune_editor/map/grid_zoom.hpp"

#include <algorithm>
#include <cmath>

namespace kestrune {

double zoomedCellSize(double cellSize, double factor, double smallest, double largest) {
    // Rounding comes last, so whole-number bounds still hold: 18 * 1.25 is 22.5 and becomes 23.
    return std::round(std::clamp(cellSize * factor, smallest, largest));
}

double wheelZoomFactor(double verticalDelta) { return verticalDelta < 0 ? zoomInFactor : zoomOutFactor; }

std::vector<std::string> idsContaining(const std::vector<std::string>& ids, std::string_view needle) {
    std::vector<std::string> out;
    for (const std::string& id : ids) {
        if (needle.empty() || id.find(needle) != std::string::npos) out.push_back(id);
    }
    return out;
}

} // namespace kestrune
