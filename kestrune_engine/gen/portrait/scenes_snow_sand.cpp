// Snow, sand and ruin scenes: the desert with its oasis or its haze, the
// snowy village and the snowfield, the ruin at dusk and the glass city.

#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

namespace {

// The crest row of a dune at column x.
double dune(int x, double base, double amplitude, double period) { return base + std::sin(x / period) * amplitude; }

// A palm whose trunk leans right from the crown at (x, top) down to row 51.
void palm(MaskPic& pic, int x, int top) {
    // The trunk drifts right by 0.12 column per row: with top 18, row 51 gives round(33 * 0.12) =
    // 4, so the foot stands at columns x + 4 and x + 5. The dark rings depend on the absolute row,
    // so those of two palms line up.
    for (int y = top; y <= 51; ++y) {
        const int sx = x + static_cast<int>(std::round((y - top) * 0.12));
        const uint32_t colour = y % 3 == 0 ? 0x6A4A2A : 0x8A6A3A;
        pic.px(sx, y, colour);
        pic.px(sx + 1, y, colour);
    }
    // The fronds follow the trunk so that they cover its top. For the palm at x = 8 the leftmost
    // one ends at column -2, so line has to accept points off the canvas.
    for (const auto& [dx, dy] : {std::pair{-10, 6}, {10, 5}, {-7, -4}, {8, -5}, {0, -7}}) {
        pic.line(x, top, x + dx, top + dy, 0x3A7A2A, 2);
    }
}

} // namespace

void desert(MaskPic& pic, bool oasis) {
    pic.grad(0, 0, 120, 50, {0x5A9AD8, 0x9AC4E0, 0xF0E0B0, 0xF0E0B0});
    pic.glow(102, 8, 18, 0xFFF8D0, 0.7);
    pic.disc(102, 8, 5, 0xFFF8E0);
    pic.each(0, 30, 120, 34, [](int x, int y) -> std::optional<uint32_t> {
        // The near dune is asked first, since a low pixel lies under both crests. At x = 0 the
        // crests are rows 50 and 38: row 60 takes the near sand, row 45 the far sand, and row 38
        // itself keeps the sky.
        if (y > dune(x, 50, 3, 14)) return dithered(0xE8C070, 0xD8A858, 0.25, x, y);
        if (y > dune(x, 38, 4, 20)) return dithered(0xD8B068, 0xC89850, 0.3, x, y);
        return std::nullopt;
    });
    // The haze stands in for pool and palms: an even tint from row 30 down, then an early return.
    if (!oasis) {
        pic.tint(0, 30, 120, 34, 0xFFF0C0, [](int, int) { return 0.15; });
        return;
    }
    pic.ellipse(16, 52, 18, 5, 0x3A88B0);
    pic.ellipse(16, 51, 14, 3, 0x6AB0D0);
    palm(pic, 8, 18);
    palm(pic, 110, 14);
}

void snow(MaskPic& pic, bool village) {
    if (village) {
        pic.grad(0, 0, 120, 40, {0x6A7488, 0x8A94A8, 0xB8C0CC});
        pic.each(0, 40, 120, 24, [](int x, int y) -> std::optional<uint32_t> {
            return dithered(0xF0F4FA, 0xD8E0EC, (y - 40) / 40.0, x, y);
        });
        // Stakes are four wide on a step of five, which leaves one column open between them. A
        // hash of 0.5 gives e = 1, moving the whole stake down a row: point at row 24, shoulders
        // at 27, foot still below the snow line at row 40.
        for (int x = 0; x <= 115; x += 5) {
            const int e = static_cast<int>(std::floor(hash01(x, 0, 161) * 3));
            pic.rect(x, 26 + e, 4, 16, 0x4A3A2A);
            pic.poly({{x, 26 + e}, {x + 2, 23 + e}, {x + 4, 26 + e}}, 0x4A3A2A);
            pic.rect(x, 26 + e, 4, 1, 0xF0F4FA);
        }
        // The roof is painted after the palisade and hides the stakes' points behind it.
        pic.poly({{70, 26}, {92, 12}, {114, 26}}, 0x3A2A1E);
        pic.line(70, 26, 92, 12, 0xF0F4FA);
        pic.line(92, 12, 114, 26, 0xE0E8F0);
        for (const auto& [x, y] : {std::pair{96, 10}, {97, 7}, {96, 4}, {98, 1}}) pic.px(x, y, 0xD8DCE4);
    } else {
        pic.grad(0, 0, 120, 40, {0x24283C, 0x3A4258, 0x5A6478});
        pic.each(0, 40, 120, 24, [](int x, int y) -> std::optional<uint32_t> {
            return dithered(0xA8B4C8, 0x8A98B0, (y - 40) / 40.0, x, y);
        });
        // Snow lies on rows 34 and 26 of every fir, so a top has to stay above row 26. The fir
        // from row 14 is 6 * 20 / 28, about 4.3, wide to each side at row 34, which the line of x
        // ± 4 fills.
        for (const auto& [x, top] : {std::pair{8, 14}, {22, 20}, {98, 16}, {112, 10}, {86, 24}}) {
            pic.poly({{x - 6, 42}, {x, top}, {x + 6, 42}}, 0x2A4A44);
            pic.line(x - 4, 34, x + 4, 34, 0xE8F0F8);
            pic.line(x - 2, 26, x + 2, 26, 0xE8F0F8);
        }
    }
    // The flakes come last and may fall on anything.
    for (int i = 0; i < 50; ++i) {
        // The second argument, 1 or 2, keeps column and row independent. A hash of 0.5 for both
        // puts the flake at (60, 32).
        const int x = static_cast<int>(std::floor(hash01(i, 1, 162) * 120));
        const int y = static_cast<int>(std::floor(hash01(i, 2, 162) * 64));
        pic.px(x, y, 0xFFFFFF);
    }
}

void ruin(MaskPic& pic) {
    pic.grad(0, 0, 120, 44, {0x3A2A50, 0x8A4A5A, 0xE09060});
    pic.each(0, 44, 120, 20, [](int x, int y) -> std::optional<uint32_t> {
        return dithered(0x5A5046, 0x4A4038, 0.3, x, y);
    });
    for (const auto& [x, top] : {std::pair{8, 10}, {100, 22}, {114, 30}}) {
        // The height 44 - top makes each broken column end on row 43, just above the ground,
        // however high it still stands. Shade and cap go on afterwards, the cap one pixel wider on
        // both sides.
        pic.rect(x, top, 9, 44 - top, 0x8A8070);
        pic.rect(x + 7, top, 2, 44 - top, 0x6A6054);
        pic.rect(x - 1, top, 11, 3, 0x9A9080);
    }
    pic.poly({{20, 44}, {26, 36}, {34, 44}}, 0x7A7064);
}

void glassCity(MaskPic& pic) {
    pic.grad(0, 0, 120, 40, {0x1E1440, 0x4A2460, 0x9A3A62, 0xE07840});
    pic.each(0, 40, 120, 24, [](int x, int y) -> std::optional<uint32_t> {
        return dithered(0xF0C070, 0xE0A858, 0.3, x, y);
    });
    for (const auto& [x, top, half] : {std::tuple{10, 8, 6}, {24, 16, 5}, {96, 12, 7}, {110, 4, 6}}) {
        pic.poly({{x - half, 46}, {x - half, top + 8}, {x, top}, {x + half, top + 8}, {x + half, 46}}, 0x8ACCD8);
        // Repaints the right half of the tower in a darker tone, so it has to follow the full
        // outline. For x = 10, top = 8, half = 6 the outline spans columns 4 to 16 with shoulders
        // on row 16, and the dark side starts at column 10.
        pic.poly({{x, top}, {x + half, top + 8}, {x + half, 46}, {x, 46}}, 0x5A98B0);
        pic.line(x - half, top + 8, x, top, 0xE8FFFF);
    }
}

} // namespace kestrune::scene
