#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// One zoom step of a grid page: in multiplies the cell size by 1.25, out by
// 0.8.
inline constexpr double zoomInFactor = 1.25;
inline constexpr double zoomOutFactor = 0.8;

// A cell size after zooming by a factor: a whole number of pixels within
// the page's bounds.
double zoomedCellSize(double cellSize, double factor, double smallest, double largest);

// The zoom of one wheel turn (a negative delta zooms in).
double wheelZoomFactor(double verticalDelta);

// The ids that contain a (lowercase, trimmed) needle, in their order; all of
// them for an empty needle.
std::vector<std::string> idsContaining(const std::vector<std::string>& ids, std::string_view needle);

} // namespace kestrune
