/*
 * Paints a look onto a new canvas with drawPerson and, for saving, encodes that canvas through png
 * with zlibLevel6.
 */
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"

#include "kestrune_engine/gen/portrait/figure.hpp"
#include "kestrune_engine/gen/portrait/zlib_encoder.hpp"

namespace kestrune {

MaskPic drawPortrait(const Look& look) {
    MaskPic pic;
    drawPerson(pic, look);
    return pic;
}

std::vector<uint8_t> portraitFileBytes(const Look& look) { return drawPortrait(look).png(zlibLevel6); }

} // namespace kestrune
