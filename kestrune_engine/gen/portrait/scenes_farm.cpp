// Farm and stable scenes: a windmill over a wheat field, and a horse looking
// out of its stall.

#include <optional>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

void farm(MaskPic& pic) {
    pic.grad(0, 0, 120, 34, {0x6AA8E0, 0xA8D0EC, 0xE8F0E0});
    pic.glow(104, 6, 16, 0xFFF4C0, 0.7);
    pic.disc(104, 6, 4, 0xFFF4C0);
    // Furrows five rows apart that climb one row every 18 columns.
    pic.each(0, 34, 120, 30, [](int x, int y) -> std::optional<uint32_t> {
        const int k = y - 34 + x / 18;
        if (k % 5 == 0) return 0xA89030u;
        return ditherOn(0.3, x, y) ? 0xD8B848u : 0xE8C858u;
    });
    // After the field, so its first row is hedge too.
    pic.rect(0, 33, 120, 2, 0x4A7A30);
    pic.poly({{8, 34}, {11, 14}, {17, 14}, {20, 34}}, 0xE8DCC0);
    pic.poly({{10, 14}, {14, 9}, {18, 14}}, 0x8A4A3A);
    pic.line(14, 16, 4, 6, 0x5A3A22, 2);
    pic.line(14, 16, 24, 6, 0x5A3A22, 2);
    pic.line(14, 16, 4, 26, 0x5A3A22, 2);
    pic.line(14, 16, 24, 26, 0x5A3A22, 2);
    pic.rect(12, 26, 3, 5, 0x5A3A22);
    gulls(pic, {{40, 10}, {46, 8}}, 0x3A3A3A);
}

void stable(MaskPic& pic) {
    planks(pic, 0x7A5A34, 0x6A4C2C, 0x3A2818, 8, false);
    pic.rect(84, 20, 36, 44, 0x3A2818);
    pic.poly({{104, 64}, {106, 40}, {112, 30}, {120, 30}, {120, 64}}, 0x7A4A2A);
    pic.poly({{112, 30}, {100, 30}, {92, 38}, {90, 46}, {94, 50}, {100, 48}, {108, 42}, {114, 38}}, 0x7A4A2A);
    pic.ellipse(93, 46, 4, 4, 0x9A6A48);
    pic.px(92, 46, 0x2A1810);
    pic.poly({{108, 30}, {110, 22}, {113, 30}}, 0x5A3418);
    pic.rect(103, 34, 2, 2, 0x1A1008);
    pic.px(103, 34, 0xE0D0C0);
    pic.line(113, 30, 120, 26, 0x2A1810, 2);
    pic.line(116, 34, 120, 32, 0x2A1810, 2);
    pic.line(97, 40, 104, 38, 0xE8E0D0);
    pic.rect(84, 48, 36, 4, 0x5A4028);
    // Straw on the floor in front of the stall only.
    pic.each(0, 54, 84, 10, [](int x, int y) -> std::optional<uint32_t> {
        if (hash01(x, y, 101) > 0.55) return 0xE0C060u;
        if (hash01(x, y, 102) > 0.6) return 0xB89840u;
        return std::nullopt;
    });
    lamp(pic, 14, 4);
}

} // namespace kestrune::scene
