// Modern and western scenes: the office, the city at night, the lounge, the
// saloon and the mesa.

#include <algorithm>
#include <cmath>
#include <optional>

#include "kestrune_engine/gen/portrait/scene_routines.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune::scene {

namespace {

// Each channel halfway to white, halves rounded away from zero.
uint32_t halfwayToWhite(uint32_t colour) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double k = (colour >> shift) & 0xFF;
        // This is the mean of k and 255: 0x2A is 42, giving 148.5 and so 149. The result runs from
        // 128 to 255, so it never spills into the next channel.
        out |= static_cast<uint32_t>(std::round(k * 0.5 + 127.5)) << shift;
    }
    return out;
}

} // namespace

// Stands a bottle at every fourth column from `from` up to but not including `to`, then lays the
// board under them. A bottle is three wide, so one that starts just before `to` reaches past it.
// Column, shelf row and seed all feed the hashes, so moving a shelf also changes its bottles.
void bottles(MaskPic& pic, int from, int to, int shelf, int64_t seed) {
    constexpr uint32_t glass[] = {0x2A6A3A, 0x8A2A2A, 0x6A4A20, 0xC8A050, 0x3A4A7A};
    for (int x = from; x < to; x += 4) {
        // The cap keeps a hash of 1 from reading past the five colours.
        const int index = std::min(4, static_cast<int>(std::floor(hash01(x, shelf, seed) * 5)));
        const uint32_t colour = glass[index];
        const int h = static_cast<int>(std::floor(hash01(x, shelf, seed + 1) * 3));
        // The body is six rows plus h, and the neck adds two above it. With shelf = 34 and h = 2
        // the body fills rows 26 to 33 and the neck rows 24 and 25.
        const int top = shelf - h - 6;
        pic.rect(x, top, 3, shelf - top, colour);
        pic.rect(x + 1, top - 2, 1, 2, colour);
        pic.px(x, top + 1, halfwayToWhite(colour));
    }
    pic.rect(from - 1, shelf, to - from + 2, 2, 0x2E1C10);
}

void office(MaskPic& pic) {
    pic.rect(0, 0, 120, 64, 0x4A4A52);
    // The panels go first because the window and the cabinet stand in front of them; the cabinet
    // hides the last one entirely.
    for (int x = 0; x <= 100; x += 20) pic.frame(x + 2, 38, 16, 24, 0x3A3A42);
    pic.rect(4, 4, 34, 40, 0x2A2A30);
    pic.grad(6, 6, 30, 36, {0x6A8AB0, 0xA8C0D8});
    constexpr int towers[][2] = {{8, 22}, {16, 14}, {26, 20}};
    // The height 42 - top ends each tower on row 41, the last row of the glass.
    for (const auto& [x, top] : towers) pic.rect(x, top, 7, 42 - top, 0x5A6A80);
    // Slats come after the towers so that they cross them.
    for (int y = 7; y <= 40; y += 3) pic.line(6, y, 35, y, 0xD8D8D0);
    pic.rect(98, 26, 20, 38, 0x6A6A70);
    for (int y : {30, 42, 54}) {
        pic.rect(100, y, 16, 9, 0x7A7A82);
        pic.rect(106, y + 3, 4, 1, 0xC8C8D0);
    }
    pic.line(94, 26, 94, 20, 0xC8A040, 2);
    pic.poly({{88, 20}, {100, 20}, {97, 14}, {91, 14}}, 0x2A6A3A);
    pic.glow(94, 22, 9, 0xF0E0A0, 0.35);
}

void cityNight(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x0A0E24, 0x1A2040, 0x3A2A50});
    stars(pic, 321, 10, 18);
    pic.disc(100, 9, 4, 0xE8E8D0);
    // Each entry is left column, top row and width. Columns 36 to 85 stay free of towers.
    constexpr int towers[][3] = {{0, 22, 14}, {14, 30, 10}, {24, 16, 12}, {86, 26, 12}, {98, 12, 10}, {108, 24, 12}};
    for (const auto& [x, top, width] : towers) {
        pic.rect(x, top, width, 64 - top, 0x14141E);
        for (int wy = top + 3; wy < 64; wy += 4) {
            // Windows start two columns in and leave the last column dark: a tower at 0 that is 14
            // wide has them at 2, 5, 8 and 11. The hash takes canvas positions, so moving a tower
            // changes which are lit.
            for (int wx = x + 2; wx < x + width - 1; wx += 3) {
                if (hash01(wx, wy, 322) > 0.55) pic.px(wx, wy, 0xF0D070);
            }
        }
    }
    pic.glow(60, 64, 40, 0xC06080, 0.2);
}

void lounge(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int) -> std::optional<uint32_t> {
        return (x / 3) % 2 == 1 ? 0x3E1418u : 0x4A1A20u;
    });
    constexpr int cabinets[][2] = {{2, 28}, {92, 118}};
    for (const auto& [from, to] : cabinets) {
        for (int s : {20, 34}) {
            // The glow goes behind its own bottles, but the lower shelf's glow reaches up over the
            // upper shelf's bottles.
            pic.glow((from + to) / 2, s - 4, 16, 0xF0B050, 0.3);
            bottles(pic, from, to, s, s + 331);
        }
    }
    pic.rect(0, 50, 120, 14, 0x2A1810);
    pic.rect(0, 50, 120, 2, 0xC8A040);
}

void saloon(MaskPic& pic) {
    planks(pic, 0x7A5030, 0x6A4428, 0x3A2414, 8);
    pic.rect(86, 4, 32, 18, 0xC8A040);
    pic.grad(88, 6, 28, 14, {0x9AB0B8, 0x6A8088});
    // The tallest bottles reach up to about row 24, clear of the mirror's frame, which ends on row
    // 21.
    bottles(pic, 88, 116, 34, 351);
    pic.rect(8, 8, 18, 22, 0xE8D8A8);
    pic.rect(10, 10, 14, 3, 0x3A2A1A);
    pic.disc(17, 20, 4, 0x6A5040);
    pic.rect(11, 26, 12, 2, 0x6A5040);
    pic.rect(0, 50, 120, 14, 0x4A2E18);
    pic.rect(0, 50, 120, 2, 0x9A6A3A);
    lamp(pic, 44, 2);
}

void mesa(MaskPic& pic) {
    pic.grad(0, 0, 120, 44, {0x3A2A5A, 0xC05A40, 0xF0A050, 0xF8D080});
    pic.glow(20, 40, 22, 0xF8C060, 0.6);
    // The sun reaches below row 44, where the desert painted later cuts it off at the horizon.
    pic.disc(20, 40, 6, 0xF8E0A0);
    pic.poly({{70, 44}, {74, 26}, {100, 26}, {104, 44}}, 0x6A3A2A);
    pic.poly({{100, 44}, {104, 32}, {114, 32}, {120, 44}}, 0x5A3024);
    pic.poly({{0, 44}, {2, 34}, {10, 34}, {14, 44}}, 0x5A3024);
    pic.each(0, 44, 120, 20, [](int x, int y) -> std::optional<uint32_t> {
        // The share grows from 0.3 at row 44 to 0.775 at row 63, so the mix shifts towards the
        // viewer.
        return dithered(0xC88A50, 0xB07040, (y - 44) / 40.0 + 0.3, x, y);
    });
    pic.rect(106, 22, 4, 30, 0x3A6A3A);
    pic.rect(100, 30, 4, 4, 0x3A6A3A);
    pic.rect(100, 26, 3, 6, 0x3A6A3A);
    pic.rect(110, 34, 4, 3, 0x3A6A3A);
    pic.rect(112, 28, 3, 7, 0x3A6A3A);
}

} // namespace kestrune::scene
