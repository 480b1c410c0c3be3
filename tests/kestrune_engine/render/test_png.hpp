#pragma once

// A small PNG writer for tests: uncompressed ("stored") deflate blocks, so it
// needs no compression library and the files it makes are easy to damage on
// purpose.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/render/rgba_image.hpp"

namespace kestrune::testing {

inline uint32_t crc32Of(std::string_view bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void putBig32(std::string& out, uint32_t v)
{
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

inline void putChunk(std::string& out, std::string_view type, std::string_view data)
{
    putBig32(out, uint32_t(data.size()));
    std::string body(type);
    body += data;
    out += body;
    putBig32(out, crc32Of(body));
}

// A PNG of the given header values over raw scan lines (each line without its
// filter byte; filter 0 is added).
inline std::string encodePngRaw(uint32_t width, uint32_t height, int bitDepth, int colourType,
                                const std::vector<std::string>& lines,
                                const std::vector<std::pair<std::string, std::string>>& chunksBeforeData = {})
{
    std::string raw;
    for (const auto& line : lines) {
        raw += '\0';
        raw += line;
    }
    std::string zlib = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        zlib += char(last ? 1 : 0);
        zlib += char(n & 0xFF);
        zlib += char(n >> 8);
        zlib += char(~n & 0xFF);
        zlib += char((~n >> 8) & 0xFF);
        zlib.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBig32(zlib, (b << 16) | a);

    std::string header;
    putBig32(header, width);
    putBig32(header, height);
    header += char(bitDepth);
    header += char(colourType);
    header += std::string(3, '\0');

    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    for (const auto& [type, data] : chunksBeforeData)
        putChunk(png, type, data);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return png;
}

inline std::string encodePng(const RgbaImage& image)
{
    std::vector<std::string> lines;
    const auto& bytes = image.bytes();
    const std::size_t stride = std::size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        lines.emplace_back(reinterpret_cast<const char*>(bytes.data()) + y * stride, stride);
    return encodePngRaw(uint32_t(image.width()), uint32_t(image.height()), 8, 6, lines);
}

// A one-colour PNG, for tests that only need to tell images apart.
inline std::string solidPng(int width, int height, Rgba colour)
{
    return encodePng(RgbaImage(width, height, colour));
}

} // namespace kestrune::testing
