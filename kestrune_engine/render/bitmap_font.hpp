#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "kestrune_engine/render/rgba_image.hpp"

namespace kestrune {

// Draws text from an 8 × 8 glyph sheet: 16 glyph cells a row, the glyph of
// character code n in column n mod 16 and row n div 16. Only the sheet's
// alpha channel counts; glyphs are drawn in whatever colour is asked for.
class BitmapFont {
public:
    static constexpr int glyphWidth = 8;
    static constexpr int glyphHeight = 8;
    static constexpr int columns = 16;

    explicit BitmapFont(RgbaImage image);

    const RgbaImage& image() const { return image_; }
    // How many character codes the sheet covers: 16 per 8-pixel row.
    int glyphCount() const;

    // Draws one line of text starting at (4, 2): character i (counting UTF-16
    // code units) at x = 4 + 8 × i. Spaces are not drawn but take their
    // 8 pixels.
    void drawText(RgbaImage& canvas, std::string_view text, Rgba colour);

    // Draws one glyph with its top-left corner at (x, 2), over what the canvas
    // already holds. A code the sheet does not cover draws "?" instead.
    void drawGlyph(RgbaImage& canvas, int code, int x, Rgba colour);

    // How many tinted copies of the sheet have been made so far.
    std::size_t tintedCount() const { return tinted_.size(); }

private:
    const RgbaImage& sheetFor(Rgba colour);

    RgbaImage image_;
    // One tinted sheet per colour (by its ARGB value), made on first use and
    // kept, so a line costs one copy per glyph and no per-glyph tinting.
    std::map<uint32_t, RgbaImage> tinted_;
};

} // namespace kestrune
