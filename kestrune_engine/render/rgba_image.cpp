/*
 * Holds pictures as one flat byte buffer and draws single pixels into it. The filling constructor
 * and fromBytes set the size and buffer together, so that they agree; the pixel methods rely on
 * that and find their offset from the width. blendPixel checks bounds itself, then goes through
 * pixel and setPixel, which do not.
 */
#include "kestrune_engine/render/rgba_image.hpp"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace kestrune {

uint32_t Rgba::argb() const
{
    // Widened before shifting, since an alpha of 128 or more shifted by 24 would not fit a signed
    // int.
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

RgbaImage::RgbaImage(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0))
{
    // One zero side clears both, so a 0 × 5 picture equals a default one.
    if (width_ == 0 || height_ == 0) {
        width_ = height_ = 0;
        return;
    }
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    bytes_.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        bytes_[i * 4 + 0] = fill.r;
        bytes_[i * 4 + 1] = fill.g;
        bytes_[i * 4 + 2] = fill.b;
        bytes_[i * 4 + 3] = fill.a;
    }
}

RgbaImage RgbaImage::fromBytes(int width, int height, std::vector<uint8_t> bytes)
{
    RgbaImage image;
    // Tested before the casts below, which would turn a negative side into a huge size.
    if (width <= 0 || height <= 0) {
        if (!bytes.empty())
            throw std::invalid_argument("image bytes do not match its size");
        return image;
    }
    if (bytes.size() != std::size_t(width) * std::size_t(height) * 4)
        throw std::invalid_argument("image bytes do not match its size");
    image.width_ = width;
    image.height_ = height;
    image.bytes_ = std::move(bytes);
    return image;
}

bool RgbaImage::contains(int x, int y) const
{
    return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Rgba RgbaImage::pixel(int x, int y) const
{
    // In a picture 10 wide, (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
    const std::size_t at = (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
    return {bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
}

void RgbaImage::setPixel(int x, int y, Rgba colour)
{
    const std::size_t at = (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
    bytes_[at] = colour.r;
    bytes_[at + 1] = colour.g;
    bytes_[at + 2] = colour.b;
    bytes_[at + 3] = colour.a;
}

void RgbaImage::blendPixel(int x, int y, Rgba colour)
{
    if (!contains(x, y) || colour.a == 0)
        return;
    if (colour.a == 255) {
        setPixel(x, y, colour);
        return;
    }
    // Source over, on straight (not premultiplied) colours, in units of
    // 1/65025 so that the rounding happens once.
    const Rgba under = pixel(x, y);
    const uint32_t srcA = colour.a;
    const uint32_t dstA = uint32_t(under.a) * (255 - srcA);
    // At least 255, as srcA is not 0 here, so mix never divides by zero. Half-opaque white (128)
    // over opaque black gives 32640 + 32385 = 65025: alpha 255, each channel 128.
    const uint32_t outA = srcA * 255 + dstA;
    auto mix = [&](uint8_t s, uint8_t d) {
        return uint8_t((uint32_t(s) * srcA * 255 + uint32_t(d) * dstA + outA / 2) / outA);
    };
    setPixel(x, y, {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
                    uint8_t((outA + 127) / 255)});
}

} // namespace kestrune
