/*
 * Checks the canvas's PNG output from several sides, so that the writer is never its own judge.
 * One test pins the stored form byte by byte, while others read the file back through the engine's
 * decoder or through zlib itself. The helpers turn both a file and a canvas into a flat list of
 * 7680 colours in row order, so that the two can be compared directly. The remaining tests cover
 * stray top bytes in pixels and the compressor on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "kestrune_engine/gen/portrait/pixels.hpp"
#include "kestrune_engine/gen/portrait/zlib_encoder.hpp"
#include "kestrune_engine/render/png_decoder.hpp"

namespace kestrune {
namespace {

uint32_t be32At(const std::vector<uint8_t>& bytes, std::size_t at) {
    // PNG lengths and checksums are big-endian. Each byte is widened before the shift, because a
    // plain byte becomes a signed int, which a value of 128 or more would overflow at 24 bits. The
    // caller makes sure that at + 3 is inside the file.
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

// zlib's own CRC-32, independent of the writer's.
uint32_t zlibCrc(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t count) {
    return static_cast<uint32_t>(crc32(0L, bytes.data() + from, static_cast<uInt>(count)));
}

// The canvas as the decoder sees the file: every pixel's colour or a
// failure to decode.
std::vector<uint32_t> decoded(const std::vector<uint8_t>& file) {
    const auto image =
        PngDecoder::decode(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    // An empty list stands for failure and can't be taken for a canvas, which has 120 * 64 = 7680
    // entries.
    if (!image || image->width() != 120 || image->height() != 64) return {};
    std::vector<uint32_t> colours;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const Rgba p = image->pixel(x, y);
            EXPECT_EQ(p.a, 255);
            colours.push_back((uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
        }
    }
    return colours;
}

std::vector<uint32_t> pixelsOf(const Pic& pic) { return {pic.pixels.begin(), pic.pixels.end()}; }

MaskPic patterned() {
    MaskPic pic;
    for (int y = 0; y < 64; ++y) {
        // The three terms stay in separate channels: x * 2 is at most 238, y reaches 63, and x ^ y
        // is at most 127, which shifted by 17 ends at bit 23. The top byte is therefore zero, as
        // comparing raw pixels with decoded colours requires.
        for (int x = 0; x < 120; ++x) pic.px(x, y, static_cast<uint32_t>(x * 2 + (y << 8) + ((x ^ y) << 17)));
    }
    pic.disc(60, 32, 12, 0xE8C860);
    return pic;
}

TEST(PortraitPng, StoredFormOfABlackCanvasHasTheFixedLayout) {
    const MaskPic pic;
    const std::vector<uint8_t> file = pic.png();
    // A row is one filter byte plus 120 * 3, so 64 rows make 23104 bytes. The stored zlib stream
    // adds 2 + 5 + 4, giving 23115, and the file adds 33 bytes before the IDAT chunk, 12 around
    // its data and 12 for IEND.
    ASSERT_EQ(file.size(), 23172u);
    const std::vector<uint8_t> head = {137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0,   0,  0,  120, 0, 0, 0, 64, 8, 2, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 29), head);
    EXPECT_EQ(be32At(file, 29), zlibCrc(file, 12, 17));
    EXPECT_EQ(be32At(file, 33), 23115u);
    EXPECT_EQ(std::string(file.begin() + 37, file.begin() + 41), "IDAT");
    // zlib header, then one final stored block of 23104 bytes.
    const std::vector<uint8_t> block = {0x78, 0x01, 0x01, 0x40, 0x5A, 0xBF, 0xA5};
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 41, file.begin() + 48), block);
    for (std::size_t i = 48; i < 48 + 23104; ++i) ASSERT_EQ(file[i], 0) << i;
    // Adler-32 of 23104 zero bytes: a = 1, b = 23104.
    EXPECT_EQ(be32At(file, 41 + 23115 - 4), (23104u << 16) | 1u);
    EXPECT_EQ(be32At(file, 41 + 23115), zlibCrc(file, 37, 4 + 23115));
    const std::size_t end = 45 + 23115;
    EXPECT_EQ(be32At(file, end), 0u);
    EXPECT_EQ(std::string(file.begin() + end + 4, file.begin() + end + 8), "IEND");
    EXPECT_EQ(be32At(file, end + 8), 0xAE426082u);
    EXPECT_EQ(decoded(file), std::vector<uint32_t>(7680, 0));
}

TEST(PortraitPng, BothFormsDecodeToTheCanvasAndShareAllButTheImageData) {
    const MaskPic pic = patterned();
    const std::vector<uint8_t> stored = pic.png();
    const std::vector<uint8_t> compressed = pic.png(zlibLevel6);
    EXPECT_EQ(decoded(stored), pixelsOf(pic));
    EXPECT_EQ(decoded(compressed), pixelsOf(pic));
    EXPECT_LT(compressed.size(), stored.size());
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 33),
              std::vector<uint8_t>(compressed.begin(), compressed.begin() + 33));
    // The last 12 bytes are the empty IEND chunk in both.
    EXPECT_EQ(std::vector<uint8_t>(stored.end() - 12, stored.end()),
              std::vector<uint8_t>(compressed.end() - 12, compressed.end()));
    // The compressed IDAT holds a zlib stream of exactly the raw rows.
    const uint32_t n = be32At(compressed, 33);
    // The 16 spare bytes let a stream that is slightly too long unpack, so that the size check
    // below reports it.
    std::vector<uint8_t> raw(23104 + 16);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &rawSize, compressed.data() + 41, n), Z_OK);
    EXPECT_EQ(rawSize, 23104u);
    EXPECT_EQ(raw[0], 0);
    // Skips the filter byte and five pixels to reach the red of pixel 5, which the pattern makes
    // 10.
    EXPECT_EQ(raw[1 + 3 * 5], pic.at(5, 0) >> 16);
}

TEST(PortraitPng, TheTopByteOfAPixelNeverReachesTheFile) {
    MaskPic pic;
    pic.pixels[0] = 0xFF123456;
    pic.pixels[7679] = 0x80ABCDEF;
    const auto colours = decoded(pic.png());
    ASSERT_EQ(colours.size(), 7680u);
    EXPECT_EQ(colours[0], 0x123456u);
    EXPECT_EQ(colours[7679], 0xABCDEFu);
}

TEST(PortraitPng, ZlibEncoderMakesAStreamZlibReadsBack) {
    // 70000 bytes are more than the 65535 that one stored deflate block can hold.
    std::vector<uint8_t> input(70000);
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<uint8_t>((i * 7) % 251);
    const std::vector<uint8_t> stream = zlibLevel6(input);
    std::vector<uint8_t> back(input.size());
    uLongf size = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &size, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
    EXPECT_EQ(back, input);
    // A zlib wrapper, not raw deflate.
    EXPECT_EQ(stream[0], 0x78);
}

} // namespace
} // namespace kestrune
