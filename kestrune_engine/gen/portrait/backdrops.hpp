#pragma once

#include <cstdint>

#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/pixels.hpp"
#include "kestrune_engine/gen/portrait/scene.hpp"

namespace kestrune {

// Paints the scene of the member over the whole canvas, while the canvas is
// not recording, and returns its Scene. Never fails.
Scene backdrop(MaskPic& pic, Bg bg);

// The Scene a member's backdrop hands to the figure painter.
Scene sceneOf(Bg bg);

// Paints one of the twenty setting scenes (bridge to factory) and returns
// its Scene. Any other member paints nothing and returns a neutral grey
// frame under white light from the right.
Scene themeBackdrop(MaskPic& pic, Bg bg);

// The picture frame: an outer ring of dark brown and an inner ring in the
// scene's frame colour, each one pixel wide, never recorded.
void edge(MaskPic& pic, uint32_t frame);

} // namespace kestrune
