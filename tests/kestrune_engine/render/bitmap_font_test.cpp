#include "kestrune_engine/render/bitmap_font.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kestrune {
namespace {

// A sheet whose every cell has its own pattern of ink, with colours that must
// not show through the tint.
RgbaImage patternSheet(int rows)
{
    RgbaImage sheet(128, rows * 8);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const unsigned h = unsigned(x * 7919 + y * 104729) * 2654435761u;
            if ((h >> 13) % 3 == 0)
                sheet.setPixel(x, y, {uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), 255});
        }
    return sheet;
}

// Whether the 8 × 8 canvas block at (x, 2) shows exactly the glyph of a code,
// drawn in an opaque colour over a transparent canvas.
bool showsGlyph(const RgbaImage& canvas, int x, const RgbaImage& sheet, int code, Rgba colour)
{
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) {
            const bool ink = sheet.pixel(code % 16 * 8 + dx, code / 16 * 8 + dy).a != 0;
            if (canvas.pixel(x + dx, 2 + dy) != (ink ? colour : Rgba{}))
                return false;
        }
    return true;
}

bool blockIsEmpty(const RgbaImage& canvas, int x)
{
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            if (canvas.pixel(x + dx, 2 + dy) != Rgba{})
                return false;
    return true;
}

const Rgba kGrey{232, 232, 232, 255};

TEST(BitmapFont, DrawsEachCharacterEightPixelsOnAndSkipsSpaces)
{
    const RgbaImage sheet = patternSheet(8);
    BitmapFont font(sheet);
    const std::string line = "The quick brown fox 0123 Gold:42";
    RgbaImage canvas(4 + 8 * int(line.size()), 12);
    font.drawText(canvas, line, kGrey);

    int glyphs = 0;
    int lastX = -1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int x = 4 + 8 * int(i);
        SCOPED_TRACE(i);
        if (line[i] == ' ') {
            EXPECT_TRUE(blockIsEmpty(canvas, x));
            continue;
        }
        EXPECT_TRUE(showsGlyph(canvas, x, sheet, line[i], kGrey));
        ++glyphs;
        lastX = x;
    }
    EXPECT_EQ(glyphs, 27);
    EXPECT_EQ(lastX, 252);
    // Nothing outside the line's band of rows.
    for (int x = 0; x < canvas.width(); ++x)
        for (int y : {0, 1, 10, 11})
            EXPECT_EQ(canvas.pixel(x, y), Rgba{});
}

TEST(BitmapFont, DrawsAQuestionMarkForCodesTheSheetLacks)
{
    struct Case {
        int rows;
        int code;
        int expectedGlyph;
    };
    const Case cases[] = {
        {8, 200, 63},  {16, 200, 200}, // column 8, row 12
        {8, 127, 127}, {8, 128, 63},   {8, -1, 63},
        {16, 255, 255}, {16, 256, 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, code " + std::to_string(c.code));
        const RgbaImage sheet = patternSheet(c.rows);
        BitmapFont font(sheet);
        RgbaImage canvas(16, 12);
        font.drawGlyph(canvas, c.code, 4, kGrey);
        EXPECT_TRUE(showsGlyph(canvas, 4, sheet, c.expectedGlyph, kGrey));
    }
}

TEST(BitmapFont, ReadsTextAsCharacterCodes)
{
    // "é" is one character, code 233: drawn from a full sheet, "?" from a
    // half one; the character after it stays in the next cell.
    const std::string text = "\xC3\xA9" "A";
    for (int rows : {16, 8}) {
        SCOPED_TRACE(rows);
        const RgbaImage sheet = patternSheet(rows);
        BitmapFont font(sheet);
        RgbaImage canvas(4 + 16, 12);
        font.drawText(canvas, text, kGrey);
        EXPECT_TRUE(showsGlyph(canvas, 4, sheet, rows == 16 ? 233 : 63, kGrey));
        EXPECT_TRUE(showsGlyph(canvas, 12, sheet, 'A', kGrey));
    }
}

TEST(BitmapFont, TintsWithTheColourAndKeepsTheSheetsAlpha)
{
    RgbaImage sheet(128, 64);
    // Glyph "A" (65): one opaque red pixel, one half-transparent blue one.
    sheet.setPixel(8, 32, {255, 0, 0, 255});
    sheet.setPixel(9, 32, {0, 0, 255, 128});
    BitmapFont font(sheet);

    RgbaImage canvas(16, 12);
    font.drawGlyph(canvas, 65, 0, {10, 20, 30, 255});
    EXPECT_EQ(canvas.pixel(0, 2), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(canvas.pixel(1, 2), (Rgba{10, 20, 30, 128}));
    EXPECT_EQ(canvas.pixel(2, 2), Rgba{});

    // A see-through colour scales the coverage; the glyph blends with what
    // the canvas held.
    RgbaImage white(16, 12, {255, 255, 255, 255});
    font.drawGlyph(white, 65, 0, {0, 0, 0, 128});
    EXPECT_EQ(white.pixel(0, 2), (Rgba{127, 127, 127, 255}));
    EXPECT_EQ(white.pixel(1, 2), (Rgba{191, 191, 191, 255}));
    EXPECT_EQ(white.pixel(2, 2), (Rgba{255, 255, 255, 255}));
}

TEST(BitmapFont, TintsTheSheetOncePerColour)
{
    BitmapFont font(patternSheet(8));
    RgbaImage canvas(300, 12);
    font.drawText(canvas, "Gold", kGrey);
    font.drawText(canvas, "Gold:42", kGrey);
    EXPECT_EQ(font.tintedCount(), 1u);
    font.drawText(canvas, "Gold", {255, 0, 0, 255});
    EXPECT_EQ(font.tintedCount(), 2u);
}

TEST(BitmapFont, ClipsGlyphsAtTheCanvasEdge)
{
    const RgbaImage sheet = patternSheet(8);
    BitmapFont font(sheet);
    RgbaImage canvas(10, 5);
    font.drawText(canvas, "WWWW", kGrey); // runs past the right and bottom edges
    font.drawGlyph(canvas, 'W', -6, kGrey);
    // Only the visible parts are drawn: the top rows of the first cell, and
    // the last two columns of the glyph placed left of the canvas.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const int column = x < 2 ? x + 6 : x - 4;
            const bool ink = y >= 2 && (x < 2 || x >= 4)
                && sheet.pixel('W' % 16 * 8 + column, 'W' / 16 * 8 + (y - 2)).a != 0;
            EXPECT_EQ(canvas.pixel(x, y), ink ? kGrey : Rgba{});
        }
}

} // namespace
} // namespace kestrune
