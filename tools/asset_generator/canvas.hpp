#pragma once

#include <cstdint>
#include <vector>

namespace kestrune {

// One 8-bit RGBA pixel. Alpha 0 is transparent, 255 opaque.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Opaque colour from 0xRRGGBB.
Rgba rgb(std::uint32_t hex);
// The colour with its alpha replaced.
Rgba withAlpha(Rgba c, std::uint8_t a);
// The colour scaled towards black (percent < 100) or white (percent > 100).
Rgba shade(Rgba c, int percent);
// Linear mix of two colours, t from 0 (a) to 256 (b).
Rgba mix(Rgba a, Rgba b, int t);

// Integer hash used for every bit of texture noise: the same inputs give the
// same value on every machine, so the drawn bundle is byte-for-byte stable.
std::uint32_t hash32(std::uint32_t x);
std::uint32_t hash3(std::uint32_t a, std::uint32_t b, std::uint32_t c);

// A small xorshift generator for scattering details over a picture.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t next();
    // 0 <= result < n (n > 0).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
private:
    std::uint32_t state_;
};

// An RGBA picture with the drawing operations the art routines share.
// Writes outside the picture are ignored, so shapes may overhang the edges.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Alpha-blends c over the pixel.
    void blend(int x, int y, Rgba c);
    bool opaque(int x, int y) const { return inside(x, y) && get(x, y).a != 0; }

    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void rect(int x, int y, int w, int h, Rgba c);
    // Makes the pixels of the box transparent.
    void clearRect(int x, int y, int w, int h);
    void hline(int x0, int x1, int y, Rgba c);
    void vline(int x, int y0, int y1, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    // Ellipse inside the box (x, y, w, h).
    void fillEllipse(int x, int y, int w, int h, Rgba c);
    void ellipse(int x, int y, int w, int h, Rgba c);
    void fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgba c);
    // Draws another canvas with its top-left at (x, y), blending by alpha.
    void draw(const Canvas& src, int x, int y);
    // Mirror image, left to right.
    Canvas mirrored() const;
    // Every transparent pixel next to an opaque one (4-neighbourhood) becomes c.
    void outline(Rgba c);
    // Nearest-neighbour scaling to the given size.
    Canvas scaled(int width, int height) const;

    const std::vector<Rgba>& pixels() const { return pixels_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
};

// PNG file bytes of the canvas: 8-bit RGBA, no interlace, zlib at level 9.
std::vector<std::uint8_t> encodePng(const Canvas& canvas);

}  // namespace kestrune
