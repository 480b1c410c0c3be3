// Halls of learning, worship and rank: the library and the study, the
// temple and the sea temple, the castle hall and the manor's salon.

#include <algorithm>
#include <cmath>
#include <optional>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

namespace {

constexpr uint32_t kBookColours[6] = {0x6A2A20, 0x2A4A6A, 0x3A5A2A, 0x7A5A2A, 0x4A2A4A, 0x8A7A5A};

// One shelf of books standing side by side on the board at row j, each a
// column apart; the hashes of the book's first column and the shelf decide
// its width, height and colour.
void shelf(MaskPic& pic, int i, int j) {
    for (int b = 0; b < 120;) {
        const int w = 2 + static_cast<int>(std::floor(hash01(b, i, 91) * 3));
        const int t = 9 + static_cast<int>(std::floor(hash01(b, i, 92) * 4));
        // A hash of exactly 1 would step past the palette.
        const int entry = std::min(5, static_cast<int>(std::floor(hash01(b, i, 93) * 6)));
        const uint32_t colour = kBookColours[entry];
        pic.rect(b, j - t, w, t, colour);
        pic.px(b, j - t + 1, mix(colour, 0xE8D8A0, 0.5));
        b += w + 1;
    }
    pic.rect(0, j, 120, 3, 0x4A3220);
}

struct TempleStyle {
    uint32_t base, speckle, mortar;
    int64_t seed;
    uint32_t glass[3];
    uint32_t shaft;
    Scene scene;
};

constexpr TempleStyle kSeaTemple{
    0x6A8A8A, 0x5A7878, 0x3A5050, 31, {0x6AC8C8, 0x3A8AB0, 0xA8E8E0}, 0xC8F0F0, {0x8AC8C8, 0xD8F8F0, true}};
constexpr TempleStyle kLandTemple{
    0x7A7880, 0x6A6870, 0x48464E, 32, {0xE8C860, 0x5A6AC8, 0xC85A6A}, 0xFFF0D0, {0xC8C0E0, 0xFFF0D8, true}};

} // namespace

Scene library(MaskPic& pic, bool isStudy) {
    pic.rect(0, 0, 120, 64, 0x2A1C14);
    for (int i = 0; i < 4; ++i) shelf(pic, i, 16 * i + 15);
    if (isStudy) {
        pic.disc(104, 16, 11, 0x3A2A1C);
        pic.disc(104, 16, 9, 0x182040);
        stars(pic, 94, 4, 8, 0xF0F0FF);
        pic.disc(14, 50, 7, 0x3A6A8A);
        // Land in 3×3 blocks, only where the globe's sea still shows.
        pic.tint(7, 43, 15, 15, 0x6AA060, [&pic](int x, int y) {
            return hash01(x / 3, y / 3, 95) > 0.5 && pic.at(x, y) == 0x3A6A8A ? 1.0 : 0.0;
        });
        pic.rect(13, 57, 3, 7, 0xB08840);
    }
    pic.glow(12, 30, 26, 0xF0B060, 0.4);
    candle(pic, 10, 34);
    return Scene{isStudy ? 0x7A80C0u : 0xB08040u, 0xF0C070, true};
}

Scene temple(MaskPic& pic, bool isSea) {
    const TempleStyle& style = isSea ? kSeaTemple : kLandTemple;
    blocks(pic, 0, 120, 64, style.base, style.speckle, style.mortar, style.seed, 10, 16);
    pic.rect(6, 6, 18, 50, style.mortar);
    pic.ellipse(15, 12, 9, 7, style.mortar);
    pic.each(8, 6, 14, 48, [&](int x, int y) -> std::optional<uint32_t> {
        // The glass follows the arch, leaving the recess round its top.
        if (y <= 12) {
            const double u = (x + 0.5 - 15) / 7;
            const double v = (y + 0.5 - 12) / 6;
            if (u * u + v * v > 1) return std::nullopt;
        }
        if (x == 15 || y % 10 == 0) return style.mortar;
        return style.glass[((x - 8) / 4 + y / 10) % 3];
    });
    pic.tint(18, 10, 50, 54, style.shaft, [](int x, int y) {
        const double d = x - 18 - (y - 10) * 0.7;
        return 0 < d && d < 14 ? 0.25 : 0.0;
    });
    pic.rect(98, 40, 18, 3, 0x6A5030);
    pic.rect(106, 43, 2, 21, 0x6A5030);
    for (int x : {99, 104, 109, 113}) candle(pic, x, 33 + x % 3);
    return style.scene;
}

void castle(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x6A6A72, 0x5A5A62, 0x3E3E46, 71, 9, 18);
    pic.rect(92, 0, 20, 48, 0x2A3A7A);
    pic.poly({{92, 48}, {102, 54}, {112, 48}}, 0x2A3A7A);
    pic.poly({{94, 30}, {102, 20}, {110, 30}, {110, 34}, {102, 24}, {94, 34}}, 0xE8E8F0);
    pic.rect(92, 0, 20, 2, 0xC8A040);
    torch(pic, 12, 26);
}

void manor(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        if ((x / 6 + y / 6) % 2 == 0 && (x + y) % 6 == 0) return 0x6A4A5Au;
        return 0x4A2E3Eu;
    });
    pic.gilt(84, 4, 32, 26);
    pic.grad(87, 7, 26, 20, {0x6A8AB0, 0xA8C0A0, 0x5A7A3A});
    pic.grad(18, 0, 10, 64, {0xD8E8F8, 0xB8D0E8});
    pic.each(0, 0, 22, 64, [](int x, int) -> std::optional<uint32_t> {
        if (x % 5 == 0) return 0x5A0E18u;
        if (x % 5 == 1) return 0x9A2030u;
        return 0x7A1624u;
    });
    pic.rect(0, 0, 30, 3, 0xC8A040);
}

} // namespace kestrune::scene
