// Forest and wetland scenes: the day and night wood, the web, the camp fire,
// the moon well, the briar and the marsh; with the trunk and the wall torch
// that scenes of other families borrow.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

void tree(MaskPic& pic, int x, int top, int bottom, int width, uint32_t colour, uint32_t dark) {
    const int left = x - width / 2;
    pic.rect(left, top, width, bottom - top, colour);
    // The marks hash the trunk's centre, so every trunk has its own pattern.
    for (int r = top; r < bottom; r += 3) {
        pic.px(left + 1 + static_cast<int>(std::floor(hash01(x, r, 5) * (width - 2))), r, dark);
    }
    pic.rect(left, top, 1, bottom - top, dark);
}

void torch(MaskPic& pic, int x, int y) {
    pic.glow(x, y - 3, 18, 0xE08030, 0.5);
    pic.rect(x - 1, y, 3, 8, 0x4A3018);
    pic.rect(x - 2, y - 1, 5, 2, 0x3A3030);
    pic.disc(x, y - 3, 2.5, 0xF09030);
    pic.rect(x, y - 5, 1, 3, 0xFFE080);
}

namespace {

struct WoodPalette {
    uint32_t dark, middle, light;
    int64_t seed;
    uint32_t trunks[3][2];  // colour and dark edge of each trunk
};

constexpr WoodPalette kDayWood{
    0x2E5A2A, 0x3E7A34, 0x5A9A44, 112, {{0x6A6050, 0x4A4234}, {0x7A7060, 0x4A4234}, {0x5A5040, 0x3A3428}}};
constexpr WoodPalette kNightWood{
    0x0E1E18, 0x16281E, 0x1E3426, 111, {{0x2A2A24, 0x1A1A16}, {0x2A2A24, 0x1A1A16}, {0x24241E, 0x141410}}};

// Eight spokes and four rings of eight chords round the centre.
void cobweb(MaskPic& pic, int cx, int cy) {
    constexpr uint32_t kStrand = 0xD0D0D8;
    constexpr double kTurn = 2 * std::numbers::pi;
    for (int j = 0; j < 8; ++j) {
        const double a = j / 8.0 * kTurn;
        pic.line(cx, cy, cx + 18 * std::cos(a), cy + 18 * std::sin(a), kStrand);
    }
    for (int r : {4, 8, 12, 16}) {
        for (int j = 0; j < 8; ++j) {
            const double a = j / 8.0 * kTurn;
            const double b = (j + 1) / 8.0 * kTurn;
            pic.line(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b), kStrand);
        }
    }
}

} // namespace

Scene forest(MaskPic& pic, bool night) {
    const WoodPalette& wood = night ? kNightWood : kDayWood;
    pic.each(0, 0, 120, 64, [&](int x, int y) -> std::optional<uint32_t> {
        return rock(x, y, 10, wood.seed, 0.62, wood.light, wood.middle, wood.dark);
    });
    tree(pic, 8, 0, 64, 10, wood.trunks[0][0], wood.trunks[0][1]);
    tree(pic, 106, 0, 64, 12, wood.trunks[1][0], wood.trunks[1][1]);
    tree(pic, 26, 0, 50, 5, wood.trunks[2][0], wood.trunks[2][1]);
    if (!night) {
        // Leaning shafts of sunlight; the tint's rectangle keeps them out of
        // the left third whatever the band rule gives there.
        pic.tint(40, 0, 80, 64, 0xFFF4C0, [](int x, int y) {
            return std::fmod(std::abs(x - 70 + 0.6 * y), 22.0) < 4 ? 0.3 : 0.0;
        });
        pic.each(0, 54, 120, 10, [](int x, int y) -> std::optional<uint32_t> {
            if ((7 * x + 3 * y) % 11 < 3) return 0x2A5A22u;
            return std::nullopt;
        });
        return Scene{0x80B060, 0xF0F0B0, false};
    }
    pic.disc(92, 8, 4, 0xE8F0E0);
    for (const auto& [x, y] : {std::pair{20, 30}, {34, 44}, {88, 26}, {98, 46}, {76, 14}}) pic.px(x, y, 0xE0F080);
    return Scene{0x6A8A70, 0xA8C8E0, false};
}

void web(MaskPic& pic) {
    forest(pic, true);
    pic.tint(0, 0, 120, 64, 0x000000, [](int, int) { return 0.3; });
    cobweb(pic, 14, 14);
    cobweb(pic, 106, 18);
}

void camp(MaskPic& pic) {
    forest(pic, true);
    pic.glow(108, 68, 40, 0xE06020, 0.6);
    pic.poly({{98, 64}, {102, 54}, {106, 60}, {110, 50}, {114, 58}, {118, 64}}, 0xF09030);
    pic.poly({{103, 64}, {108, 56}, {113, 64}}, 0xFFE080);
}

void moonwell(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x0A1028, 0x142040, 0x1A2A40});
    pic.each(0, 0, 120, 40, [](int x, int y) -> std::optional<uint32_t> {
        if (fractal(x, y, 10, 113) > 0.6) return 0x0E1A2Au;
        return std::nullopt;
    });
    pic.glow(100, 10, 18, 0xC8D8F0, 0.5);
    pic.disc(100, 10, 6, 0xF0F4F8);
    pic.disc(102, 9, 5, 0xD8E0EC);
    tree(pic, 10, 0, 64, 8, 0x3A4048, 0x24282E);
    pic.glow(60, 70, 50, 0xA8D0F0, 0.55);
    pic.ellipse(60, 64, 50, 8, 0x6A90C0);
    pic.ellipse(60, 64, 46, 6, 0xA8C8E8);
    for (const auto& [x, y] : {std::pair{24, 24}, {36, 40}, {88, 30}, {96, 46}, {80, 18}, {20, 48}}) {
        pic.px(x, y, 0xF0F8FF);
    }
}

void briar(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x1A0E10, 0x2A1418, 0x3A1A18});
    pic.glow(60, 70, 50, 0xA02820, 0.35);
    for (int i = 0; i < 14; ++i) {
        const double x0 = hash01(i, 1, 241) * 120;
        const double y0 = hash01(i, 2, 241) * 64;
        const double x1 = x0 + (hash01(i, 3, 241) - 0.5) * 60;
        const double y1 = y0 + (hash01(i, 4, 241) - 0.5) * 40;
        pic.line(x0, y0, x1, y1, 0x3A2A1A, 2);
        // The thorns sit two rows above the stem; t grows by steps of 0.2
        // from 0.1 while below 1, five thorns in all.
        for (double t = 0.1; t < 1; t += 0.2) {
            const int tx = static_cast<int>(std::round(x0 + (x1 - x0) * t));
            const int ty = static_cast<int>(std::round(y0 + (y1 - y0) * t)) - 2;
            pic.px(tx, ty, 0x6A4A2A);
        }
    }
    for (const auto& [x, y] : {std::pair{12, 20}, {100, 14}, {108, 50}, {20, 50}}) pic.ellipse(x, y, 2, 2, 0xB02030);
}

void marsh(MaskPic& pic, bool huts) {
    pic.grad(0, 0, 120, 40, {0x8A9A8A, 0xA8B4A0, 0xC0C8B0});
    pic.each(0, 40, 120, 24, [](int x, int y) -> std::optional<uint32_t> {
        return dithered(0x4A5A48, 0x2A3A30, (y - 40) / 30.0, x, y);
    });
    for (int y = 44; y <= 60; y += 4) {
        const int s = 7 * y % 20;
        pic.line(s + 4, y, s + 14, y, 0x8A9A8A);
    }
    if (huts) {
        for (int x0 : {4, 92}) {
            pic.rect(x0, 30, 22, 10, 0x4A3A28);
            pic.poly({{x0 - 2, 30}, {x0 + 11, 20}, {x0 + 24, 30}}, 0x6A6A3A);
            pic.rect(x0 + 2, 40, 2, 10, 0x3A2A1A);
            pic.rect(x0 + 18, 40, 2, 10, 0x3A2A1A);
            pic.rect(x0 + 8, 33, 4, 4, 0xE0B050);
        }
    }
    for (int i = 0; i < 18; ++i) {
        const int x = static_cast<int>(std::floor(hash01(i, 1, 114) * 120));
        const int top = 34 + static_cast<int>(std::floor(hash01(i, 2, 114) * 12));
        // Down to row 64, one below the canvas, so every reed meets the edge.
        pic.line(x, top, x, 64, 0x5A6A30);
        if (i % 2 == 0) pic.rect(x, top, 1, 3, 0x5A3A20);
    }
    pic.tint(0, 24, 120, 30, 0xD8E0D0,
             [](int x, int y) { return std::clamp(fractal(x, y, 16, 115) - 0.4, 0.0, 0.5); });
}

} // namespace kestrune::scene
