#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "kestrune_engine/gen/portrait/scene.hpp"

namespace kestrune {

// The portrait canvas: 120×64 pixels of 24-bit colours 0xRRGGBB, x growing
// to the right and y downwards. Every drawing operation is deterministic, so
// the same calls always give the same pixels and a portrait can be made again
// from its seed. Rounding is half away from zero throughout.

inline constexpr int kPicWidth = 120;
inline constexpr int kPicHeight = 64;
inline constexpr int kPicPixels = kPicWidth * kPicHeight;

// The 4×4 ordered-dither matrix, rows by y & 3 and columns by x & 3.
inline constexpr int kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Whether a cell at coverage v takes the dithered colour (x and y are never
// negative: only cells inside the canvas are asked).
inline bool ditherOn(double v, int x, int y) { return v * 16 > kDither[y & 3][x & 3] + 0.5; }

// A point of a polygon. Built from any two numbers, so that whole-number
// coordinates need no casts inside a brace list.
struct Pt {
    double x = 0;
    double y = 0;
    constexpr Pt() = default;
    template <class X, class Y>
    constexpr Pt(X px, Y py) : x(static_cast<double>(px)), y(static_cast<double>(py)) {}
};

// A zlib compressor: the complete zlib stream (header, deflate data,
// Adler-32) of its input.
using ZlibEncoder = std::function<std::vector<uint8_t>(std::span<const uint8_t>)>;

// Blends two colours channel by channel: t = 0 gives a, t = 1 gives b.
uint32_t mix(uint32_t a, uint32_t b, double t);
// Scales each channel by f, clamped to 0..255.
uint32_t shade(uint32_t colour, double f);

// A hash of the cell and seed in 0..1, in unsigned 32-bit arithmetic.
double hash01(int64_t x, int64_t y, int64_t seed);
// Smooth value noise in 0..1 over a lattice of the given cell that wraps
// with the canvas. The cell lies between 1 and 64.
double noise(int64_t x, int64_t y, int64_t cell, int64_t seed);
// Two octaves of noise, the first weighted twice. The cell lies between 2
// and 64.
double fractal(int64_t x, int64_t y, int64_t cell, int64_t seed);

// The set of recorded pixel indices, in the order first recorded.
class PixelSet {
public:
    // False when the index was already held (it keeps its first place).
    bool insert(int index) {
        if (member_[static_cast<std::size_t>(index)]) return false;
        member_[static_cast<std::size_t>(index)] = true;
        order_.push_back(index);
        return true;
    }
    bool contains(int index) const {
        return index >= 0 && index < kPicPixels && member_[static_cast<std::size_t>(index)];
    }
    void clear() {
        for (int index : order_) member_[static_cast<std::size_t>(index)] = false;
        order_.clear();
    }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const std::vector<int>& values() const { return order_; }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }

private:
    std::array<bool, kPicPixels> member_{};
    std::vector<int> order_;
};

// The canvas's pixels and what reads them.
struct Pic {
    static constexpr int w = kPicWidth;
    static constexpr int h = kPicHeight;
    // Row-major, (x, y) at y * 120 + x; the top byte is always 0.
    std::array<uint32_t, kPicPixels> pixels{};

    // The colour at (x clamped to 0..119, y clamped to 0..63).
    uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
    }

    // The PNG file of the canvas (8-bit RGB, one IDAT). Without a
    // compressor the image data is a stored zlib stream, which costs
    // nothing to make; saving passes a real one.
    std::vector<uint8_t> png(const ZlibEncoder& zlib = {}) const;
};

// The only kind of canvas that is made: a Pic that can record the pixels it
// writes. While `recording` is on, every pixel a primitive writes joins
// `marked`, which is the figure's silhouette for `relight`. Writes outside
// the canvas are dropped and never recorded.
class MaskPic : public Pic {
public:
    bool recording = false;
    PixelSet marked;

    // One pixel: the colour's low 24 bits, recorded while recording.
    void px(int x, int y, uint32_t colour) {
        if (x < 0 || x >= w || y < 0 || y >= h) return;
        const int index = y * w + x;
        pixels[static_cast<std::size_t>(index)] = colour & 0xFFFFFFu;
        if (recording) marked.insert(index);
    }

    // Columns x..x+w-1 of rows y..y+h-1, row by row.
    void rect(int x, int y, int width, int height, uint32_t colour);

    // The 1-pixel outline of the rectangle; never recorded.
    void frame(int x, int y, int width, int height, uint32_t colour);

    // Calls fn(x, y) for every cell of the rectangle inside the canvas, rows
    // top to bottom and columns left to right; a returned colour is written
    // at once (so later cells see it), none leaves the cell.
    template <class Fn>
    void each(int x, int y, int width, int height, Fn&& fn) {
        const int64_t x0 = std::max<int64_t>(x, 0);
        const int64_t x1 = std::min<int64_t>(int64_t{x} + width, w);
        const int64_t y0 = std::max<int64_t>(y, 0);
        const int64_t y1 = std::min<int64_t>(int64_t{y} + height, h);
        for (int64_t yy = y0; yy < y1; ++yy) {
            for (int64_t xx = x0; xx < x1; ++xx) {
                const std::optional<uint32_t> colour = fn(static_cast<int>(xx), static_cast<int>(yy));
                if (colour) px(static_cast<int>(xx), static_cast<int>(yy), *colour);
            }
        }
    }

    // Ordered-dither fill with one colour; coverage(x, y) gives a real, and a
    // value that is not above 0 (or not a number) leaves the cell.
    template <class Coverage>
    void tint(int x, int y, int width, int height, uint32_t colour, Coverage&& coverage) {
        each(x, y, width, height, [&](int cx, int cy) -> std::optional<uint32_t> {
            const double v = coverage(cx, cy);
            if (!(v > 0)) return std::nullopt;
            if (ditherOn(v, cx, cy)) return colour;
            return std::nullopt;
        });
    }

    // The cells whose centres lie inside or on the ellipse. A radius of 0
    // draws nothing.
    void ellipse(double cx, double cy, double rx, double ry, uint32_t colour);
    void disc(double cx, double cy, double r, uint32_t colour) { ellipse(cx, cy, r, r, colour); }

    // A round dithered halo: strength at the centre, falling to 0 at r.
    void glow(double cx, double cy, int r, uint32_t colour, double strength);

    // A straight line drawn with a square brush of width × width pixels.
    void line(double x0, double y0, double x1, double y1, uint32_t colour, int width = 1);

    // A filled polygon, closed from the last point to the first, even-odd.
    void poly(std::span<const Pt> points, uint32_t colour);
    void poly(std::initializer_list<Pt> points, uint32_t colour) {
        poly(std::span<const Pt>(points.begin(), points.size()), colour);
    }

    // A vertical gradient through at least two colour stops, dithered
    // between neighbouring stops: the first at row y, the last at the bottom.
    void grad(int x, int y, int width, int height, std::span<const uint32_t> stops);
    void grad(int x, int y, int width, int height, std::initializer_list<uint32_t> stops) {
        grad(x, y, width, height, std::span<const uint32_t>(stops.begin(), stops.size()));
    }

    // A gilded picture frame of three rings with a dithered shadow on its
    // right and bottom sides; the frame rings are never recorded.
    void gilt(int x, int y, int width, int height);

    // Shades the marked figure against the scene's light: lit edges and the
    // light side brightened towards the light, the far side darkened. Every
    // new colour is computed from the picture as it was before the call and
    // then written without recording; `marked` is emptied.
    void relight(const Scene& scene, double spread);

private:
    // A write that stores but never records.
    void store(int x, int y, uint32_t colour) {
        if (x < 0 || x >= w || y < 0 || y >= h) return;
        pixels[static_cast<std::size_t>(y * w + x)] = colour & 0xFFFFFFu;
    }
};

} // namespace kestrune
