#pragma once

#include <cstdint>
#include <vector>

#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/pixels.hpp"

namespace kestrune {

// A new canvas with the complete portrait of the look: backdrop, figure and
// frame. The same look always gives the same pixels.
MaskPic drawPortrait(const Look& look);

// The PNG file a portrait is saved as: drawPortrait of the look, compressed
// with zlib at level 6.
std::vector<uint8_t> portraitFileBytes(const Look& look);

} // namespace kestrune
