/*
 * Provides the pixel work that art routines build on: colour arithmetic, repeatable noise, shape
 * drawing and PNG output. Lines, rectangles, ellipses and triangles reach the pixel store through
 * blend, which drops points outside the picture, so shapes need no clipping of their own. set
 * replaces a pixel outright and can make it transparent, whereas blend ignores a colour with alpha
 * 0. encodePng reads a finished canvas row by row, packs it with zlib and wraps the result in PNG
 * chunks.
 */
#include "tools/asset_generator/canvas.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <zlib.h>

namespace kestrune {

Rgba rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
            static_cast<std::uint8_t>(hex), 255};
}

Rgba withAlpha(Rgba c, std::uint8_t a) {
    c.a = a;
    return c;
}

// Division truncates: a channel of 200 becomes 140 at 70 percent and 200 + 55 * 25 / 100 = 213 at
// 125 percent. Alpha is kept.
Rgba shade(Rgba c, int percent) {
    auto channel = [percent](int v) {
        int out = percent <= 100 ? v * percent / 100 : v + (255 - v) * (percent - 100) / 100;
        return static_cast<std::uint8_t>(std::clamp(out, 0, 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// The weights add up to 256, so the shift by 8 divides by their total and t = 256 returns b
// exactly. Alpha is mixed like the colours.
Rgba mix(Rgba a, Rgba b, int t) {
    t = std::clamp(t, 0, 256);
    auto channel = [t](int x, int y) { return static_cast<std::uint8_t>((x * (256 - t) + y * t) >> 8); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// Each step is reversible, so two different inputs never share a result. Zero hashes to zero.
std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Nesting the hashes with a different constant per argument makes the order of the arguments
// matter. Overflow simply wraps, as the type is unsigned.
std::uint32_t hash3(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return hash32(a * 0x9E3779B1u ^ hash32(b * 0x85EBCA77u ^ hash32(c + 0x27D4EB2Fu)));
}

// A zero state would stay zero for ever. The constructor replaces a zero seed, and no step here
// turns a nonzero state into zero.
std::uint32_t Scatter::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

Rgba Canvas::get(int x, int y) const {
    if (!inside(x, y)) return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::set(int x, int y, Rgba c) {
    if (inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

// Source-over blending on colours that are not premultiplied. Alpha 128 over an opaque pixel gives
// da = 127 and oa = 255, so 200 over 100 becomes 150. The early return for alpha 0 also keeps oa
// from being zero in the division.
void Canvas::blend(int x, int y, Rgba c) {
    if (!inside(x, y) || c.a == 0) return;
    if (c.a == 255) {
        set(x, y, c);
        return;
    }
    Rgba d = get(x, y);
    int sa = c.a, da = d.a * (255 - sa) / 255;
    int oa = sa + da;
    auto channel = [&](int s, int t) { return static_cast<std::uint8_t>((s * sa + t * da) / oa); };
    set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), static_cast<std::uint8_t>(oa)});
}

void Canvas::fill(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, c);
}

// Uses set, because blending a transparent colour would change nothing.
void Canvas::clearRect(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) set(i, j, {});
}

void Canvas::rect(int x, int y, int w, int h, Rgba c) {
    // Without this check a width of 0 would reach hline as x to x - 1, which it swaps and paints
    // as two pixels.
    if (w <= 0 || h <= 0) return;
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

// Both ends are included and may come in either order, so 5 to 3 paints three pixels.
void Canvas::hline(int x0, int x1, int y, Rgba c) {
    if (x0 > x1) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) blend(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, Rgba c) {
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) blend(x, y, c);
}

// Bresenham's algorithm with dy held negative, so one error term serves all directions. From (0,
// 0) to (3, 1) it paints (0, 0), (1, 0), (2, 1) and (3, 1).
void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

namespace {

// Whether the pixel centre (px + 0.5, py + 0.5) lies in the ellipse of the
// box, in integer arithmetic (coordinates doubled).
bool inEllipse(int px, int py, int x, int y, int w, int h) {
    long long cx = 2LL * x + w, cy = 2LL * y + h;
    long long dx = 2LL * px + 1 - cx, dy = 2LL * py + 1 - cy;
    long long a = w, b = h;
    if (a <= 0 || b <= 0) return false;
    // The ellipse equation multiplied out to avoid division. In a 4 by 4 box the corner pixel
    // gives 288 > 256 and is left out, while its neighbour gives 160 and is in.
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

}  // namespace

void Canvas::fillEllipse(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (inEllipse(i, j, x, y, w, h)) blend(i, j, c);
}

void Canvas::ellipse(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (!inEllipse(i, j, x, y, w, h)) continue;
            // A pixel belongs to the rim when at least one of its four neighbours falls outside
            // the ellipse.
            bool edge = !inEllipse(i - 1, j, x, y, w, h) || !inEllipse(i + 1, j, x, y, w, h) ||
                        !inEllipse(i, j - 1, x, y, w, h) || !inEllipse(i, j + 1, x, y, w, h);
            if (edge) blend(i, j, c);
        }
}

void Canvas::fillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgba c) {
    int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    auto edge = [](long long ax, long long ay, long long bx, long long by, long long px, long long py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    long long area = edge(x0, y0, x1, y1, x2, y2);
    // The corners lie on one line, so the two segments through all three stand in for the area.
    if (area == 0) {
        line(x0, y0, x1, y1, c);
        line(x1, y1, x2, y2, c);
        return;
    }
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            long long w0 = edge(x1, y1, x2, y2, x, y), w1 = edge(x2, y2, x0, y0, x, y),
                      w2 = edge(x0, y0, x1, y1, x, y);
            // The sign of area tells the winding, so corners may come in either order. Pixels
            // exactly on an edge count as inside.
            bool in = area > 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
            if (in) blend(x, y, c);
        }
}

void Canvas::draw(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i) blend(x + i, y + j, src.get(i, j));
}

Canvas Canvas::mirrored() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.set(width_ - 1 - x, y, get(x, y));
    return out;
}

void Canvas::outline(Rgba c) {
    // Neighbours are tested on a copy; otherwise fresh outline pixels would count as opaque and
    // the outline would spread along the scan.
    Canvas before = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (before.opaque(x, y)) continue;
            if (before.opaque(x - 1, y) || before.opaque(x + 1, y) || before.opaque(x, y - 1) ||
                before.opaque(x, y + 1))
                set(x, y, c);
        }
}

// Rounds down to a source pixel: widening 2 columns to 4 reads columns 0, 0, 1, 1.
Canvas Canvas::scaled(int width, int height) const {
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.set(x, y, get(x * width_ / width, y * height_ / height));
    return out;
}

namespace {

// PNG stores integers with the highest byte first.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(h) * (1 + 4 * w));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter type None
        for (int x = 0; x < w; ++x) {
            Rgba p = canvas.get(x, y);
            // Fully transparent pixels carry no colour, so equal pictures give equal bytes.
            if (p.a == 0) p = {};
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // compress2 takes the buffer size in packedSize and overwrites it with the length really used,
    // hence the resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("PNG compression failed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(w));
    putU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace kestrune
