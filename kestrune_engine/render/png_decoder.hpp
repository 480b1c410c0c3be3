#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "kestrune_engine/render/rgba_image.hpp"

namespace kestrune {

// Decodes PNG files held in memory into RGBA pictures.
class PngDecoder {
public:
    // Widest and tallest picture that is decoded, and the most pixels in all.
    // Module art is small (tiles, sprites, portraits); the limits stop a
    // forged header from making the decoder allocate gigabytes.
    static constexpr int maxSide = 8192;
    static constexpr long long maxPixels = 16LL * 1024 * 1024;
    // Largest ancillary chunk (or decompressed text) read, in bytes, and
    // most ancillary chunks kept; a file beyond either is no picture.
    static constexpr std::size_t maxChunkBytes = 4 * 1024 * 1024;
    static constexpr int maxCachedChunks = 1000;

    // The picture of a PNG file (of an animated PNG, its default image), or
    // none when the bytes are not a readable PNG within the limits. Never
    // throws for bad input.
    static std::optional<RgbaImage> decode(std::string_view bytes);
};

} // namespace kestrune
