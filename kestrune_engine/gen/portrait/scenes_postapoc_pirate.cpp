// Post-apocalyptic and pirate scenes: the wasteland, the bunker, the ship's
// deck and the captain's cabin.

#include <optional>

#include "kestrune_engine/gen/portrait/scene_routines.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune::scene {

// Paints a ruined skyline, a concrete shelter, a ship's deck and a cabin, each from the far
// background forward. Small tables and stepped loops place the repeated parts, while per-pixel
// rules built on remainders draw cracks, warning stripes and window bars. Each function overwrites
// its own earlier strokes, so moving a line can bury or uncover something.
void wasteland(MaskPic& pic) {
    pic.grad(0, 0, 120, 40, {0x5A4030, 0x9A6A40, 0xD8A060});
    pic.glow(96, 14, 18, 0xF0D090, 0.6);
    pic.disc(96, 14, 5, 0xF0D8A0);
    constexpr int walls[][3] = {{0, 18, 10}, {10, 26, 8}, {22, 22, 6}, {88, 28, 8}, {104, 20, 12}};
    for (const auto& [x, top, width] : walls) {
        pic.rect(x, top, width, 40 - top, 0x3A2E28);
        // Gives the wall a broken top: the wall at 0 with top 18 and width 10 peaks at column 6,
        // row 14, and slopes down to row 20 on the right.
        pic.poly({{x, top}, {x + 0.6 * width, top - 4}, {x + width, top + 2}}, 0x3A2E28);
        for (int wy = top + 4; wy < 38; wy += 5) pic.px(x + 2, wy, 0x1A1410);
    }
    pic.each(0, 40, 120, 24, [](int x, int y) -> std::optional<uint32_t> {
        // Cracks lie 23 columns apart on a row and shift from row to row: x = 14, y = 40 gives 322
        // = 14 * 23, and the next is at x = 37.
        if ((3 * x + 7 * y) % 23 == 0) return 0x5A4030u;
        return dithered(0x9A7A54, 0x8A6A48, 0.35, x, y);
    });
    pic.line(6, 50, 20, 56, 0x5A4030);
    pic.line(98, 46, 112, 60, 0x5A4030);
    // Last, so one even dust colour lies over sky, walls and ground alike.
    pic.tint(0, 0, 120, 64, 0xC09060, [](int, int) { return 0.12; });
}

void bunker(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x6A6660, 0x5E5A54, 0x403C38, 341, 12, 24);
    pic.rect(0, 4, 120, 4, 0x4A4E3A);
    pic.rect(0, 4, 120, 1, 0x6A7050);
    pic.rect(0, 10, 120, 2, 0x8A4A2A);
    pic.each(0, 56, 120, 8, [](int x, int y) -> std::optional<uint32_t> {
        // Diagonal stripes five pixels wide: on row 56, column 4 gives remainder 0 and starts a
        // yellow one, column 9 a dark one.
        return (x + y) % 10 >= 5 ? 0x2A2620u : 0xD0A020u;
    });
    pic.line(100, 12, 100, 18, 0x2A2A2A);
    pic.glow(100, 22, 22, 0xF0D890, 0.5);
    pic.disc(100, 22, 3, 0xFFF0B0);
    // The cage follows the glow and the bulb so that its bars stay dark in front of them.
    pic.frame(97, 18, 7, 8, 0x3A3A3A);
    pic.rect(6, 22, 16, 20, 0x4A4E3A);
    pic.rect(13, 30, 2, 4, 0xA8A898);
}

void shipDeck(MaskPic& pic) {
    pic.grad(0, 0, 120, 36, {0x5A9AD8, 0x9AC4E8, 0xD8ECF4});
    water(pic, 36, 0x2A6A98, 0x3A7AA8, 0xD0E8F4, 381);
    pic.rect(14, 0, 4, 64, 0x6A4A2A);
    pic.poly({{18, 4}, {44, 8}, {42, 30}, {18, 28}}, 0xF0E8D8);
    pic.line(18, 16, 43, 19, 0xD8CCB8);
    pic.line(16, 10, 0, 2, 0x4A3A2A);
    pic.line(16, 10, 2, 30, 0x4A3A2A);
    pic.line(16, 10, 30, 0, 0x4A3A2A);
    // Six ropes start four columns apart along the top edge and meet at one point, column 118, row
    // 40.
    for (int i = 0; i <= 5; ++i) pic.line(100 + 4 * i, 0, 118, 40, 0x4A3A2A);
    pic.rect(0, 46, 120, 3, 0x7A5030);
    for (int x = 2; x <= 112; x += 10) pic.rect(x, 49, 3, 15, 0x6A4428);
    gulls(pic, {{70, 8}, {76, 5}, {88, 12}});
}

void cabin(MaskPic& pic) {
    planks(pic, 0x6A4428, 0x5A3820, 0x2E1C10, 9, false);
    pic.rect(84, 4, 34, 32, 0x3A2414);
    pic.each(86, 6, 30, 28, [](int x, int y) -> std::optional<uint32_t> {
        const int u = x - 86;
        const int v = y - 6;
        // Bars fall on columns 95, 105 and 115 and rows 14, 23 and 32, leaving panes nine wide and
        // eight high. They are tested before sea and sky, so they cross both.
        if (u % 10 == 9 || v % 9 == 8) return 0x3A2414u;
        if (y >= 22) return dithered(0x3A4A6A, 0x2A3A5A, 0.4, x, y);
        // The share runs from 0 at row 6 to 15 / 16 at row 21, just above the sea.
        return dithered(0x6A4A7A, 0xE09060, (y - 6) / 16.0, x, y);
    });
    pic.rect(6, 12, 22, 16, 0xE0D0A0);
    pic.line(9, 22, 14, 16, 0x8A6A40);
    pic.line(14, 16, 20, 24, 0x8A6A40);
    pic.line(20, 24, 25, 15, 0xA02020);
    pic.px(6, 12, 0xC8A040);
    pic.px(27, 12, 0xC8A040);
    lamp(pic, 40, 2);
    pic.rect(0, 52, 120, 12, 0x4A2E18);
}

} // namespace kestrune::scene
