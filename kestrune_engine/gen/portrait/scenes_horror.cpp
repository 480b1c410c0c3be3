// Horror scenes: the graveyard, the parlour and the foggy street.

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "kestrune_engine/gen/portrait/scene_routines.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune::scene {

// Paints dark backdrops on the 120 by 64 canvas, each built up from back to front. Later calls
// paint over earlier ones, so the order of the lines is the depth order: sky or wall first, then
// objects, then any haze that must lie over them. The functions keep no state and work only
// through the picture they are handed.
void graveyard(MaskPic& pic) {
    pic.grad(0, 0, 120, 44, {0x0A0C18, 0x1A2030, 0x2A3040});
    stars(pic, 391, 8, 20);
    pic.glow(96, 10, 16, 0xD8E0E8, 0.5);
    pic.disc(96, 10, 6, 0xE8ECF0);
    pic.line(10, 64, 12, 14, 0x14141A, 3);
    pic.line(12, 26, 26, 14, 0x14141A);
    pic.line(11, 34, 2, 24, 0x14141A);
    pic.line(12, 20, 4, 8, 0x14141A);
    pic.line(12, 30, 22, 30, 0x14141A);
    // Painted after the tree, the ground fills rows 44 to 63 and hides the trunk's foot, so the
    // trunk rises from the horizon.
    pic.each(0, 44, 120, 20, [](int x, int y) -> std::optional<uint32_t> {
        return dithered(0x24302A, 0x1A2420, 0.3, x, y);
    });
    constexpr int stones[][2] = {{28, 10}, {92, 12}, {108, 8}};
    for (const auto& [x, height] : stones) {
        pic.rect(x - 4, 50 - height, 8, height + 6, 0x5A5E68);
        pic.ellipse(x, 50 - height, 4, 3, 0x5A5E68);
        pic.line(x - 4, 50 - height, x - 4, 56, 0x6E727C);
    }
    pic.rect(77, 34, 2, 20, 0x4A4E58);
    pic.rect(73, 38, 10, 2, 0x4A4E58);
    fog(pic);
}

void parlor(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        const int u = x % 12;
        const int v = y % 14;
        // Steps from the centre of a 12 by 14 tile: 4 gives a diamond outline, 0 or 1 its
        // five-pixel heart. So u = 10, v = 7 is light and u = 9 is ground.
        const int d = std::abs(u - 6) + std::abs(v - 7);
        return d == 4 || d < 2 ? 0x4A1A2Au : 0x2E0E1Au;
    });
    pic.gilt(86, 6, 30, 28);
    pic.grad(89, 9, 24, 22, {0x2A2A3A, 0x4A3A3A});
    pic.ellipse(101, 22, 5, 7, 0x8A7A6A);
    pic.rect(12, 30, 2, 20, 0xC8A040);
    pic.rect(6, 30, 14, 2, 0xC8A040);
    for (int x : {6, 12, 18}) candle(pic, x, 24);
    pic.rect(0, 52, 120, 12, 0x1A0A10);
}

void foggyStreet(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x4A3A34, 0x40322C, 0x241C18, 401, 5, 10);
    pic.rect(36, 0, 48, 40, 0x1A2030);
    pic.rect(14, 18, 2, 46, 0x1A1A1A);
    pic.poly({{10, 12}, {20, 12}, {18, 20}, {12, 20}}, 0x2A2A2A);
    pic.rect(12, 13, 6, 6, 0xF0E0A0);
    pic.glow(15, 16, 14, 0xF0D890, 0.4);
    // Last, so the haze also veils the post; row 47 gets 17 / 34 * 0.45 = 0.225.
    pic.tint(0, 30, 120, 34, 0x8A8680, [](int, int y) { return std::clamp((y - 30) / 34.0 * 0.45, 0.0, 0.45); });
}

} // namespace kestrune::scene
