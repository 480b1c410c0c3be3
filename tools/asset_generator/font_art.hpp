#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/asset_generator/canvas.hpp"

namespace kestrune {

// One 8x8 glyph: bit x of row y is the pixel in column x (0 = left).
using Glyph = std::array<std::uint8_t, 8>;

// The look of a font sheet, derived by program from the one hand-drawn set.
enum class FontStyle { classic, fantasy, scifi, wasteland, spy, frontier, cyber };

// The hand-drawn base glyph of a Latin-1 character code (thin strokes in
// columns 1 to 5, capitals on rows 0 to 6, descenders on row 7); an empty
// glyph for codes without a drawing.
Glyph baseGlyph(int code);
// Whether the base set draws the code (space counts).
bool hasGlyph(int code);
// The glyph of a code in one style.
Glyph styledGlyph(int code, FontStyle style);
// The 128x128 sheet: 16x16 cells, code c at cell (c % 16, c / 16), ink in
// the alpha channel (white, opaque), background transparent.
Canvas drawFontSheet(FontStyle style);
// One 8x8 glyph drawn at (x, y) of a canvas in the given colour, scaled by
// an integer factor.
void drawGlyph(Canvas& canvas, const Glyph& glyph, int x, int y, Rgba ink, int scale = 1);

}  // namespace kestrune
