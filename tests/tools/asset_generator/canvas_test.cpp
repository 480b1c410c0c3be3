/*
 * Checks how a Canvas draws and how it is encoded as PNG. A small local decoder reads the
 * encoder's output back with zlib alone, so the round trip compares pixels without a PNG library,
 * while the transparency test compares encoded bytes directly. The other tests look at pixels in
 * memory: outlines, and shapes that reach past the edges.
 */
#include "tools/asset_generator/canvas.hpp"

#include <gtest/gtest.h>

#include <string>

#include <zlib.h>

namespace kestrune {
namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Reads back what encodePng wrote: chunk CRCs, the header and the pixels.
Canvas decode(const std::vector<std::uint8_t>& b) {
    std::size_t at = 8;
    int w = 0, h = 0;
    std::vector<std::uint8_t> packed;
    // A chunk is 12 bytes plus its data (length, type, data, CRC), so one without data still meets
    // this bound.
    while (at + 12 <= b.size()) {
        std::uint32_t length = u32(b, at);
        std::string type(b.begin() + at + 4, b.begin() + at + 8);
        // The PNG CRC covers the type and the data but not the length field, hence length + 4.
        uLong crc = crc32(0L, b.data() + at + 4, length + 4);
        EXPECT_EQ(crc, u32(b, at + 8 + length)) << type;
        if (type == "IHDR") {
            w = static_cast<int>(u32(b, at + 8)), h = static_cast<int>(u32(b, at + 12));
            EXPECT_EQ(b[at + 16], 8);  // bit depth
            EXPECT_EQ(b[at + 17], 6);  // RGBA
        } else if (type == "IDAT") {
            packed.insert(packed.end(), b.begin() + at + 8, b.begin() + at + 8 + length);
        }
        at += 12 + length;
    }
    EXPECT_EQ(at, b.size());
    // Each row is one filter byte and then 4 bytes a pixel: a 5x3 canvas unpacks to 3 * 21 = 63
    // bytes.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(h) * (1 + 4 * w));
    uLongf rawSize = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(rawSize, raw.size());
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = raw.data() + y * (1 + 4 * w);
        // Filter type 0 means the bytes are plain pixel values; any other type would have to be
        // undone before the copy below.
        EXPECT_EQ(row[0], 0);
        for (int x = 0; x < w; ++x) c.set(x, y, {row[1 + 4 * x], row[2 + 4 * x], row[3 + 4 * x], row[4 + 4 * x]});
    }
    return c;
}

TEST(Canvas, PngRoundTripsThePixels) {
    Canvas c(5, 3);
    c.set(0, 0, rgb(0xFF0000));
    c.set(4, 2, {1, 2, 3, 128});
    c.fillRect(1, 1, 2, 1, rgb(0x00FF00));
    Canvas back = decode(encodePng(c));
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 3);
    EXPECT_EQ(back.pixels(), c.pixels());
}

TEST(Canvas, TransparentPixelsCarryNoColour) {
    Canvas a(2, 1), b(2, 1);
    // Canvas b stays untouched, so equal files mean that the encoder drops the red under a zero
    // alpha.
    a.set(0, 0, {200, 10, 10, 0});
    EXPECT_EQ(encodePng(a), encodePng(b));
}

TEST(Canvas, OutlineRingsOpaquePixelsOnly) {
    Canvas c(5, 5);
    c.set(2, 2, rgb(0xFFFFFF));
    c.outline(rgb(0x000000));
    EXPECT_EQ(c.get(2, 1), rgb(0x000000));
    EXPECT_EQ(c.get(1, 2), rgb(0x000000));
    EXPECT_EQ(c.get(1, 1).a, 0);  // diagonal stays clear
    EXPECT_EQ(c.get(2, 2), rgb(0xFFFFFF));
}

TEST(Canvas, DrawingOutsideIsIgnored) {
    Canvas c(4, 4);
    // Spans -10 to 89 on both axes, so after clipping all 16 pixels must be filled.
    c.fillRect(-10, -10, 100, 100, rgb(0x123456));
    c.line(-5, 2, 10, 2, rgb(0x654321));
    for (const Rgba& p : c.pixels()) EXPECT_EQ(p.a, 255);
    EXPECT_EQ(c.get(9, 9).a, 0);
}

}  // namespace
}  // namespace kestrune
