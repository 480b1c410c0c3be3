// Open land and coast scenes: the road, the hills, the beach, the calm and
// the stormy sea, the cliffs and the lighthouse.

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

void lighthouse(MaskPic& pic) {
    pic.grad(0, 0, 120, 44, {0x0A0E22, 0x16203A, 0x243050});
    stars(pic, 171, 14, 30);
    water(pic, 42, 0x142438, 0x0E1A2A, 0x6A88A8, 7);
    pic.poly({{98, 64}, {102, 12}, {112, 12}, {116, 64}}, 0xD8D0C0);
    // The bands keep their width while the tower narrows, so they stand out
    // beyond its sides.
    for (int y0 : {22, 34, 46}) pic.rect(99, y0, 17, 4, 0xA82820);
    pic.rect(100, 6, 14, 6, 0x2A2A30);
    pic.rect(102, 7, 10, 4, 0xFFF0A0);
    pic.glow(107, 9, 18, 0xFFF0A0, 0.6);
    // The beam: a wedge from the lamp that widens to the left, more below
    // the lamp's row than above it.
    pic.tint(0, 0, 100, 26, 0xFFF0B0, [](int x, int y) {
        const double d = std::clamp(107 - x, 1, 200);
        const double slope = (9 - y) / d;
        return -0.12 < slope && slope < 0.08 ? 0.35 : 0.0;
    });
}

void road(MaskPic& pic) {
    pic.grad(0, 0, 120, 30, {0x6A9AD0, 0xA8C8E0, 0xE0E8E0});
    pic.each(0, 30, 120, 34, [](int x, int y) -> std::optional<uint32_t> {
        return dithered(0x5A8A3A, 0x4A7A30, 0.3, x, y);
    });
    pic.poly({{50, 30}, {70, 30}, {120, 64}, {10, 64}}, 0x9A7A50);
    // Pebbles only where the road shows.
    pic.each(10, 30, 110, 34, [&pic](int x, int y) -> std::optional<uint32_t> {
        if (pic.at(x, y) == 0x9A7A50 && hash01(x, y, 201) > 0.85) return 0x7A5A3Au;
        return std::nullopt;
    });
    for (const auto& [x, y] : {std::pair{8, 4}, {112, 8}, {20, 14}}) {
        tree(pic, x, y + 10, 40, 4, 0x5A4030, 0x3A2A20);
        pic.ellipse(x, y + 8, 9, 9, 0x2E6A2A);
        pic.ellipse(x - 2, y + 6, 6, 6, 0x4A8A3A);
    }
}

void hills(MaskPic& pic) {
    pic.grad(0, 0, 120, 34, {0x8A9AB0, 0xB0BCC8, 0xD0D4D0});
    pic.each(0, 18, 120, 46, [](int x, int y) -> std::optional<uint32_t> {
        if (y > 40 + 3 * std::sin(x / 12.0)) return dithered(0x6A8A44, 0x5A7A3A, 0.3, x, y);
        if (y > 26 + 6 * std::sin(x / 18.0 + 1)) return dithered(0x7A8070, 0x6A7060, 0.4, x, y);
        return std::nullopt;
    });
    for (const auto& [x, y, r] : {std::tuple{14, 52, 7}, {104, 50, 9}}) {
        pic.ellipse(x, y, r, 0.7 * r, 0x7A7470);
        pic.ellipse(x - 1, y - 1, r - 2, 0.5 * r, 0x9A948E);
    }
}

void beach(MaskPic& pic) {
    pic.grad(0, 0, 120, 28, {0x7AB4E0, 0xB8D8EC});
    water(pic, 28, 0x3A88B8, 0x4A98C0, 0xE8F4F8, 9);
    pic.each(0, 44, 120, 20, [](int x, int y) -> std::optional<uint32_t> {
        if (y < 46 + 1.5 * std::sin(x / 9.0)) return 0xF0F4F8u;
        return dithered(0xE8D8A0, 0xD8C890, 0.3, x, y);
    });
    for (const auto& [x, y] : {std::pair{14, 56}, {100, 58}, {88, 52}}) pic.ellipse(x, y, 3, 1.5, 0xF0E0D0);
    gulls(pic, {{20, 10}, {26, 7}, {96, 12}});
}

void sea(MaskPic& pic, bool storm) {
    if (!storm) {
        pic.grad(0, 0, 120, 30, {0x5A7A9A, 0x8AA4BA, 0xB0C4D0});
        water(pic, 30, 0x2A5A7A, 0x1E4A68, 0xD0E4F0, 12);
        return;
    }
    pic.grad(0, 0, 120, 40, {0x14141E, 0x24283A, 0x3A4054});
    pic.each(0, 0, 120, 40, [](int x, int y) -> std::optional<uint32_t> {
        if (fractal(x, y, 12, 221) > 0.58) return 0x2E3244u;
        return std::nullopt;
    });
    pic.line(14, 0, 20, 12, 0xE8F0FF);
    pic.line(20, 12, 16, 18, 0xE8F0FF);
    pic.line(16, 18, 24, 32, 0xE8F0FF);
    pic.glow(18, 16, 20, 0xA8C0FF, 0.3);
    water(pic, 40, 0x1A2A3A, 0x101C28, 0x8AA0B8, 11);
}

void cliffs(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x6A90B8, 0x9AB8D0, 0xC8D8E0});
    pic.poly({{0, 64}, {0, 10}, {12, 14}, {20, 30}, {26, 64}}, 0x6A645E);
    pic.poly({{120, 64}, {120, 20}, {106, 26}, {98, 44}, {94, 64}}, 0x5A544E);
    // Strata by colour: the sky's stops are never a cliff colour.
    pic.each(0, 0, 120, 64, [&pic](int x, int y) -> std::optional<uint32_t> {
        const uint32_t c = pic.at(x, y);
        if (y % 6 == 0 && (c == 0x6A645E || c == 0x5A544E)) return shade(c, 0.8);
        return std::nullopt;
    });
    water(pic, 56, 0x2A5A7A, 0x3A6A8A, 0xF0F8FF, 14);
    gulls(pic, {{40, 10}, {48, 14}, {80, 6}});
}

} // namespace kestrune::scene
