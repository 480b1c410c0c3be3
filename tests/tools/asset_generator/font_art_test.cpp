/*
 * Checks each style of the font table in two forms: the whole sheet from drawFontSheet, seen as
 * pixels, and single glyphs from styledGlyph, seen as rows of bits. The sheet tests cover layout,
 * missing glyphs and alpha; the glyph tests cover spacing and that no two styles are alike. The
 * last test looks at the unstyled base glyphs.
 */
#include "tools/asset_generator/font_art.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/asset_generator/asset_catalog.hpp"

namespace kestrune {
namespace {

bool cellHasInk(const Canvas& sheet, int code) {
    // Cells are 8x8 pixels, 16 to a row, in code order. 'A' is 65, so its cell is column 1, row 4,
    // and starts at pixel (8, 32).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (sheet.get((code % 16) * 8 + x, (code / 16) * 8 + y).a != 0) return true;
    return false;
}

TEST(FontSheets, EveryPrintableAsciiGlyphHasInkInEveryStyle) {
    for (const FontEntry& f : fontTable()) {
        Canvas sheet = drawFontSheet(f.style);
        ASSERT_EQ(sheet.width(), 128);
        ASSERT_EQ(sheet.height(), 128);
        // The space is the one printable code that must stay blank, which is why the loop below
        // starts at 33.
        EXPECT_FALSE(cellHasInk(sheet, ' ')) << f.id;
        for (int code = 33; code <= 126; ++code) EXPECT_TRUE(cellHasInk(sheet, code)) << f.id << " code " << code;
        EXPECT_TRUE(cellHasInk(sheet, '?')) << f.id;
    }
}

TEST(FontSheets, InkIsOpaqueAndEverythingElseTransparent) {
    for (const FontEntry& f : fontTable()) {
        Canvas sheet = drawFontSheet(f.style);
        for (const Rgba& p : sheet.pixels()) ASSERT_TRUE(p.a == 0 || p.a == 255) << f.id;
    }
}

TEST(FontSheets, GlyphsStayInsideTheirCell) {
    // A glyph that inks all eight columns touches its neighbour in a line of
    // text: every style must leave at least one column blank.
    for (const FontEntry& f : fontTable())
        for (int code = 33; code <= 126; ++code) {
            Glyph g = styledGlyph(code, f.style);
            // Each row byte holds one bit per column, so OR-ing the rows gives the columns used
            // anywhere in the glyph; 0xFF would mean none is free.
            int used = 0;
            for (std::uint8_t row : g) used |= row;
            EXPECT_NE(used, 0xFF) << f.id << " code " << code << " fills every column";
        }
}

TEST(FontSheets, StylesLookDifferent) {
    std::set<std::string> seen;
    for (const FontEntry& f : fontTable()) {
        std::string bits;
        for (int code = 32; code < 127; ++code)
            for (std::uint8_t row : styledGlyph(code, f.style)) bits.push_back(static_cast<char>(row));
        // The set refuses a string it already holds, so second is false when two styles agree on
        // every glyph from 32 to 126.
        EXPECT_TRUE(seen.insert(bits).second) << f.id << " draws the same glyphs as another style";
    }
}

TEST(FontSheets, AccentedLettersKeepTheirBaseLetter) {
    // é is e under an accent, so the rows of e below the accent are kept
    Glyph e = baseGlyph('e'), eAcute = baseGlyph(0xE9);
    // The accent may use rows 0 and 1 only; from row 2 down the two glyphs must match exactly.
    for (int y = 2; y < 8; ++y) EXPECT_EQ(e[y], eAcute[y]) << "row " << y;
    EXPECT_NE(eAcute[0] | eAcute[1], 0);
    EXPECT_TRUE(hasGlyph(0xC9));
    EXPECT_FALSE(hasGlyph(0x7F));
}

}  // namespace
}  // namespace kestrune
