#pragma once

#include <string>

#include "tools/asset_generator/canvas.hpp"
#include "tools/asset_generator/look.hpp"

namespace kestrune {

// The first-person dungeon view's textures, 64x64: walls, doors, floor and
// ceiling fill the view; the objects and fields stand in it (transparent
// around them).
Canvas dungeonTexture(const std::string& id);

// The screen frame sheet, 128x48: 8x3 cells of 16 px. Row 0 holds the outer
// frame: top-left corner, top edge, top-right corner, left edge, right edge,
// bottom-left corner, bottom edge, bottom-right corner. Row 1 holds the
// dividers: the tee pieces where a divider meets the frame (from the top,
// the bottom, the left and the right), the cross, a horizontal divider, a
// vertical divider and the panel fill. Row 2 holds the title plate (left
// end, middle, right end), a cursor arrow, a selection bar (left, middle,
// right) and a scroll mark.
Canvas frameSheet(const Look& look);

}  // namespace kestrune
