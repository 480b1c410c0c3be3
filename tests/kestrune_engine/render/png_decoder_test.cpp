/*
 * Feeds PNG files built in memory to PngDecoder::decode and checks the optional image that comes
 * back. Two tests expect exact RGBA pixels; the others expect an empty result for damaged files
 * and for sizes or chunks above the decoder's limits. The tests share no state and can run in any
 * order.
 */
#include "kestrune_engine/render/png_decoder.hpp"

#include <gtest/gtest.h>

#include "tests/kestrune_engine/render/test_png.hpp"

namespace kestrune {
namespace {

using testing::encodePng;
using testing::encodePngRaw;

// The image is wider than tall, so swapped sides would show. Its last pixel has alpha 0 and a
// colour that must survive, which multiplying colour by alpha would wipe out.
TEST(PngDecoder, KeepsEveryPixelOfAnRgbaFile)
{
    RgbaImage image(3, 2);
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {0, 255, 0, 128});
    image.setPixel(2, 1, {1, 2, 3, 0});
    const auto decoded = PngDecoder::decode(encodePng(image));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, image);
}

TEST(PngDecoder, TurnsEveryStoredFormatIntoRgba)
{
    struct Case {
        const char* name;
        int bitDepth;
        int colourType;
        // Given without the filter byte, which encodePngRaw adds. Data holding a zero byte needs
        // an explicit length, or the string would end there.
        std::string line; // one pixel
        std::vector<std::pair<std::string, std::string>> chunks;
        Rgba expected;
    };
    // 16-bit samples keep their high byte: 0xAA00 becomes 0xAA, where scaling to 8 bits would
    // round to 0xA9. The palette pixel is index 1, so it takes the second PLTE colour and the
    // second tRNS alpha, 0x40. For rgb, tRNS names one colour in 16-bit samples: 1, 2, 3 matches
    // it and gets alpha 0, while 1, 2, 4 stays opaque.
    const std::vector<Case> cases = {
        {"grey", 8, 0, "\x40", {}, {0x40, 0x40, 0x40, 255}},
        {"grey 1-bit", 1, 0, "\x80", {}, {255, 255, 255, 255}},
        {"grey with alpha", 8, 4, std::string("\x10\x20", 2), {}, {0x10, 0x10, 0x10, 0x20}},
        {"rgb", 8, 2, "\x01\x02\x03", {}, {1, 2, 3, 255}},
        {"rgb 16-bit", 16, 2, std::string("\xAA\x00\xBB\x00\xCC\x00", 6), {}, {0xAA, 0xBB, 0xCC, 255}},
        {"palette with transparency", 8, 3, std::string("\x01", 1),
         {{"PLTE", std::string("\x00\x00\x00\xFF\x80\x00", 6)}, {"tRNS", std::string("\xFF\x40", 2)}},
         {0xFF, 0x80, 0x00, 0x40}},
        {"rgb with a transparent colour", 8, 2, "\x01\x02\x03",
         {{"tRNS", std::string("\x00\x01\x00\x02\x00\x03", 6)}}, {1, 2, 3, 0}},
        {"rgb beside its transparent colour", 8, 2, "\x01\x02\x04",
         {{"tRNS", std::string("\x00\x01\x00\x02\x00\x03", 6)}}, {1, 2, 4, 255}},
        {"grey with a transparent level", 8, 0, "\x07", {{"tRNS", std::string("\x00\x07", 2)}},
         {7, 7, 7, 0}},
        {"rgba 16-bit", 16, 6, std::string("\x10\x00\x20\x00\x30\x00\x40\x00", 8), {},
         {0x10, 0x20, 0x30, 0x40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = PngDecoder::decode(encodePngRaw(1, 1, c.bitDepth, c.colourType, {c.line}, c.chunks));
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->width(), 1);
        ASSERT_EQ(decoded->height(), 1);
        EXPECT_EQ(decoded->pixel(0, 0), c.expected);
    }
}

TEST(PngDecoder, GivesNothingForBrokenOrOversizedFiles)
{
    const std::string good = testing::solidPng(4, 4, {9, 9, 9, 255});
    std::string badCrc = good;
    // Before the CRC come 8 signature bytes, 4 of length, 4 of type and 13 of header data: 29 in
    // all.
    badCrc[29] ^= 0x01; // inside the header chunk's CRC
    std::string badData = good;
    // The last 20 bytes are the zlib checksum (4), the CRC of IDAT (4) and the IEND chunk (12).
    badData[good.size() - 20] ^= 0x55; // inside the pixel data's checksum

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "{\"not\": \"an image\"}"},
        {"signature only", good.substr(0, 8)},
        {"cut inside the header", good.substr(0, 20)},
        {"cut inside the pixel data", good.substr(0, good.size() - 30)},
        {"damaged header checksum", badCrc},
        {"damaged pixel data", badData},
        {"too wide", encodePngRaw(PngDecoder::maxSide + 1, 1, 8, 6, {std::string(4, '\0')})},
        {"forged huge header", encodePngRaw(100000, 100000, 8, 6, {std::string(4, '\0')})},
        {"too many pixels", encodePngRaw(5000, 5000, 8, 6, {std::string(4, '\0')})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PngDecoder::decode(bytes).has_value());
    }
}

// A chunk longer than the cap was once only a warning to libpng, which then
// read it into memory: 41 bytes declaring a 2 GiB text chunk made the
// decoder allocate that much before it found the data missing.
TEST(PngDecoder, RefusesOversizedAncillaryChunksBeforeReadingThem)
{
    std::string header;
    testing::putBig32(header, 1);
    testing::putBig32(header, 1);
    header += "\x08\x06";
    header += std::string(3, '\0');
    std::string tiny = "\x89PNG\r\n\x1a\n";
    testing::putChunk(tiny, "IHDR", header);
    // Still within PNG's own limit of 2^31 - 1, so the length field itself is legal.
    testing::putBig32(tiny, 0x7FFFFFF0u);
    tiny += "tEXt";
    // 8 signature bytes, 25 for the IHDR chunk, 8 for the text chunk's length and type.
    ASSERT_EQ(tiny.size(), 41u);
    EXPECT_FALSE(PngDecoder::decode(tiny).has_value());

    // A whole, well-formed file whose text chunk passes the cap is no
    // picture either; one just below it still is.
    const std::string pixel(4, '\xFF');
    // The keyword and its zero byte take the chunk 8 bytes past the cap.
    const std::string over = "Comment" + std::string(1, '\0') + std::string(PngDecoder::maxChunkBytes, 'x');
    const std::string under = "Comment" + std::string(1, '\0') + std::string(1000, 'x');
    EXPECT_FALSE(PngDecoder::decode(encodePngRaw(1, 1, 8, 6, {pixel}, {{"tEXt", over}})).has_value());
    EXPECT_TRUE(PngDecoder::decode(encodePngRaw(1, 1, 8, 6, {pixel}, {{"tEXt", under}})).has_value());
}

} // namespace
} // namespace kestrune
