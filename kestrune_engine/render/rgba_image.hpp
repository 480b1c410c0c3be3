#pragma once

#include <cstdint>
#include <vector>

namespace kestrune {

// One pixel: 8-bit red, green, blue and alpha, not premultiplied.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    // The colour as one 32-bit value, alpha in the top byte.
    uint32_t argb() const;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// A picture of width × height pixels, stored row by row, four bytes a pixel
// in the order red, green, blue, alpha. This is the engine's own image type;
// the user interface converts it at its boundary.
class RgbaImage {
public:
    RgbaImage() = default;
    // A picture filled with one colour (transparent black by default).
    // Negative sizes count as 0.
    RgbaImage(int width, int height, Rgba fill = {});
    // A picture over given bytes; throws std::invalid_argument unless there
    // are exactly 4 × width × height of them.
    static RgbaImage fromBytes(int width, int height, std::vector<uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

    // Pixel access; (x, y) must lie inside the picture.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);
    bool contains(int x, int y) const;

    // Draws a pixel over the one already there ("source over"): the new
    // colour's alpha decides how much of the old pixel shows through.
    // Points outside the picture are ignored.
    void blendPixel(int x, int y, Rgba colour);

    // The raw bytes, 4 × width × height of them.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    friend bool operator==(const RgbaImage&, const RgbaImage&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

} // namespace kestrune
