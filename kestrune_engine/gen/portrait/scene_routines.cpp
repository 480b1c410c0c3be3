/*
 * Paints shared backdrop pieces onto a MaskPic, using a canvas of 120 by 64 pixels. Surfaces
 * choose a colour per cell from hashes and dithering, so their texture follows from position and
 * seed; the small objects are built from strokes, and those with a glow lay it down first so that
 * the solid parts stay on top.
 */
#include "kestrune_engine/gen/portrait/scene_routines.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrune::scene {

void blocks(MaskPic& pic, int top, int width, int height, uint32_t base, uint32_t speckle, uint32_t mortar,
            int64_t seed, int course, int brick) {
    pic.each(0, top, width, height, [&](int x, int y) -> std::optional<uint32_t> {
        const int d = y - top;
        const int r = d / course;
        // With brick 10, course 0 has mortar at x = 9, while course 1 is shifted by 5 and has it
        // at x = 4 and 14.
        const int shift = r % 2 == 1 ? brick / 2 : 0;
        if (d % course == course - 1) return mortar;
        const int u = x + shift;
        if (u % brick == brick - 1) return mortar;
        // Hashed by brick and course, not by pixel, so a whole brick shares one speckle density.
        const double k = hash01(u / brick, r, seed);
        return dithered(base, speckle, k * 0.5 + 0.2, x, y);
    });
}

void planks(MaskPic& pic, uint32_t base, uint32_t grain, uint32_t seam, int pw, bool vertical) {
    pic.each(0, 0, 120, 64, [&](int x, int y) -> std::optional<uint32_t> {
        const int a = vertical ? x : y;
        if (a % pw == 0) return seam;
        const double k = vertical ? hash01(a / pw, y / 9, 77) : hash01(x / 9, a / pw, 77);
        return dithered(base, grain, k * 0.6, x, y);
    });
}

void water(MaskPic& pic, int top, uint32_t surface, uint32_t deep, uint32_t glint, int64_t seed) {
    // A double, so that the division below keeps its fraction. With top 40, row 52 gets 12 / 24 *
    // 0.6 + 0.3 = 0.6.
    const double depth = 64 - top;
    pic.each(0, top, 120, 64 - top, [&](int x, int y) -> std::optional<uint32_t> {
        // Each stretch of 7 columns may glint on one row in four, one row further down than the
        // stretch before, which gives slanting waves.
        if ((y & 3) == ((x / 7 + seed) & 3) && hash01(x / 5, y, seed) > 0.7) return glint;
        return dithered(surface, deep, (y - top) / depth * 0.6 + 0.3, x, y);
    });
}

void stars(MaskPic& pic, int64_t seed, int count, int limit, uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        // The second argument, 1 or 2, gives x and y separate hashes.
        const int x = static_cast<int>(std::floor(hash01(i, 1, seed) * 120));
        const int y = static_cast<int>(std::floor(hash01(i, 2, seed) * limit));
        pic.px(x, y, colour);
    }
}

void gulls(MaskPic& pic, std::initializer_list<std::pair<int, int>> points, uint32_t colour) {
    for (const auto& [x, y] : points) {
        pic.line(x - 2, y - 1, x, y, colour);
        pic.line(x, y, x + 2, y - 1, colour);
    }
}

void lamp(MaskPic& pic, int x, int drop) {
    pic.glow(x, drop + 3, 16, 0xE0A050, 0.45);
    pic.line(x, 0, x, drop, 0x1A1410);
    pic.rect(x - 2, drop, 5, 7, 0x3A2A20);
    pic.rect(x - 1, drop + 1, 3, 5, 0xF0D070);
}

void candle(MaskPic& pic, int x, int y) {
    pic.glow(x, y - 3, 10, 0xF0B050, 0.45);
    pic.rect(x, y, 2, 6, 0xE8E0C8);
    pic.px(x, y - 1, 0xF0C040);
    pic.px(x, y - 2, 0xFFF0A0);
}

void fog(MaskPic& pic) {
    pic.tint(0, 40, 120, 24, 0xA8B0C0, [](int x, int y) {
        // The 0.35 cut leaves clear patches; the second term grows from 0 at row 40 to about 0.29
        // at row 63.
        const double v = (fractal(x, y, 16, 392) - 0.35) * 1.2 + (y - 40) / 24.0 * 0.3;
        return std::clamp(v, 0.0, 0.6);
    });
}

} // namespace kestrune::scene
