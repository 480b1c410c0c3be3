// Steampunk scenes: the workshop, the airship and the factory, all with cog
// wheels.

#include <cmath>
#include <numbers>
#include <optional>

#include "kestrune_engine/gen/portrait/scene_routines.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune::scene {

void gear(MaskPic& pic, int cx, int cy, int r, uint32_t colour, std::optional<uint32_t> hub, int teeth) {
    // Teeth scale with the wheel and are centred on the rim: r = 10 gives 2.8, so they reach 12.8
    // from the centre. The body at 0.9 * r then hides their inner parts, and each smaller disc
    // covers the middle of the one before.
    const double t = 0.28 * r;
    for (int i = 0; i < teeth; ++i) {
        // The cast comes before the division, as whole numbers would give 0 for every tooth. With
        // eight teeth, i = 2 gives a quarter turn, which points down because rows grow downwards.
        const double a = static_cast<double>(i) / teeth * 2 * std::numbers::pi;
        pic.ellipse(cx + std::cos(a) * r, cy + std::sin(a) * r, t, t, colour);
    }
    pic.disc(cx, cy, 0.9 * r, colour);
    pic.disc(cx, cy, 0.55 * r, hub ? *hub : shade(colour, 0.6));
    pic.disc(cx, cy, 0.2 * r, colour);
}

void workshop(MaskPic& pic) {
    planks(pic, 0x5A4030, 0x4E3828, 0x2E2018, 10);
    gear(pic, 14, 16, 10, 0xB08838);
    // The explicit nullopt keeps the derived hub colour while still reaching the teeth argument
    // behind it.
    gear(pic, 28, 30, 6, 0xC89838, std::nullopt, 6);
    gear(pic, 106, 40, 11, 0x8A6A3A);
    pic.rect(84, 0, 4, 30, 0xC89838);
    pic.rect(84, 26, 36, 4, 0xC89838);
    pic.rect(84, 0, 1, 30, 0xF0D070);
    pic.disc(86, 28, 4, 0xA07828);
    pic.disc(98, 10, 5, 0x3A3A3A);
    pic.disc(98, 10, 4, 0xE8E0C8);
    pic.line(98, 10, 100, 7, 0xA02020);
    pic.rect(0, 54, 120, 10, 0x3A2818);
    lamp(pic, 48, 2);
}

void airship(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x5A8AC8, 0x9AC0E0, 0xE8D8C0});
    constexpr int clouds[][3] = {{14, 40, 10}, {26, 44, 8}, {96, 36, 12}, {110, 42, 9}, {60, 58, 14}};
    for (const auto& [x, y, r] : clouds) {
        pic.ellipse(x, y, r, r, 0xF0F0F4);
        // Two pixels smaller and shifted by two, the darker ellipse leaves a light rim at the
        // upper left.
        pic.ellipse(x + 2, y + 2, r - 2, r - 2, 0xE0E4EC);
    }
    // The centre lies above the canvas, so only the belly down to about row 8 shows.
    pic.ellipse(60, -6, 70, 14, 0x9A4A3A);
    // Seams on the envelope's own pixels only; the sky between stays.
    pic.each(0, 0, 120, 8, [&pic](int x, int y) -> std::optional<uint32_t> {
        // Matches the exact colour of the ellipse above, so the two literals have to change
        // together. Seams fall on columns 0, 12, 24 and so on.
        if (pic.at(x, y) == 0x9A4A3Au && x % 12 == 0) return 0x6A2A22u;
        return std::nullopt;
    });
    pic.line(4, 6, 10, 46, 0x5A4030);
    pic.line(116, 6, 110, 46, 0x5A4030);
    pic.rect(0, 46, 120, 3, 0xC89838);
    pic.rect(0, 46, 120, 1, 0xF0D070);
    gear(pic, 110, 20, 6, 0x6A6A70, 0x3A3A40, 3);
}

void factory(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x6A3A2A, 0x5E3224, 0x3A1E16, 411, 6, 12);
    pic.rect(84, 4, 32, 38, 0x2A2420);
    pic.grad(86, 6, 28, 34, {0x8A7A6A, 0xB0A090});
    constexpr int chimneys[][2] = {{90, 16}, {102, 10}};
    for (const auto& [x, top] : chimneys) {
        pic.rect(x, top, 6, 40 - top, 0x3A3430);
        pic.ellipse(x + 3, top - 3, 4, 4, 0x6A6460);
        pic.ellipse(x + 6, top - 7, 3, 3, 0x7A7470);
    }
    // The bar follows chimneys and smoke so that it stands in front of them.
    pic.rect(99, 6, 2, 34, 0x2A2420);
    gear(pic, 8, 20, 14, 0x5A5450);
    // The glow precedes the furnace, whose own colours therefore stay untinted.
    pic.glow(4, 64, 34, 0xF07020, 0.6);
    pic.rect(0, 50, 22, 14, 0x2A1A14);
    pic.rect(4, 54, 14, 10, 0xF09030);
}

} // namespace kestrune::scene
