// Tomb, crypt, hall and tent scenes: the crypt and the barrow, the painted
// tomb, the dwarven hall, the cellar, the sunken hall, the longhouse and the
// tent.

#include <optional>
#include <tuple>
#include <utility>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

Scene crypt(MaskPic& pic, bool barrow) {
    if (barrow) {
        pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
            return rock(x, y, 8, 211, 0.6, 0x3A3020, 0x2E261A, 0x221C14);
        });
        for (const auto& [x, y] : {std::pair{10, 20}, {104, 30}, {20, 50}, {96, 10}}) {
            // The smaller, lighter ellipse one row higher gives each stone a lit top.
            pic.ellipse(x, y, 5, 3, 0x5A5850);
            pic.ellipse(x, y - 1, 4, 2, 0x6A6860);
        }
    } else {
        blocks(pic, 0, 120, 64, 0x4A4A44, 0x40403A, 0x24241E, 212, 8, 16);
        for (const auto& [x, y] : {std::pair{6, 10}, {100, 14}, {8, 40}, {102, 44}}) {
            pic.rect(x, y, 12, 9, 0x141410);
            pic.ellipse(x + 6, y + 5, 3, 3, 0xC8C0A8);
            // The eyes reuse the niche colour, so they read as holes through the skull.
            pic.px(x + 4, y + 5, 0x141410);
            pic.px(x + 7, y + 5, 0x141410);
        }
    }
    // A web in the top left corner: the far ends run from (12, 0) through (11, 2) to (5, 14), so
    // the threads fan out from the corner.
    for (int i = 0; i < 8; ++i) pic.line(0, 0, 12 - i, 2 * i, 0x8A8A80);
    pic.glow(110, 30, 26, 0x60C080, 0.4);
    pic.disc(110, 30, 2.5, 0xA0F0B0);
    return Scene{barrow ? 0x7A9A60u : 0x8AA890u, 0x90E0A0, false};
}

void tomb(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0xA88A58, 0x9A7C4C, 0x6A5434, 261, 10, 20);
    // Each band is six rows high with four-row tiles inside, leaving a border row above and below.
    // The tiles step by 8 from column 2, so x / 8 is the tile's index: 2 gives 0, 10 gives 1, and
    // its parity picks the colour.
    for (int y0 : {12, 42}) {
        pic.rect(0, y0, 120, 6, 0x5A3A22);
        // Turquoise and gold tiles by turns, turquoise first.
        for (int x = 2; x <= 114; x += 8) pic.rect(x, y0 + 1, 4, 4, (x / 8) % 2 == 1 ? 0xC89838 : 0x2A6A8A);
    }
    pic.glow(60, 30, 50, 0xF0C060, 0.2);
    torch(pic, 108, 26);
}

void dwarfHall(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x5A4E48, 0x4E4440, 0x302824, 121, 10, 20);
    for (int x0 : {0, 100}) {
        pic.rect(x0, 0, 20, 64, 0x6A5E56);
        pic.rect(x0 + 2, 0, 1, 64, 0x8A7E74);
        // Frames of six rows on a step of eight leave two rows between them. The last one starts
        // at row 60 and runs past the bottom edge, so frame and line have to cope with rows off
        // the canvas.
        for (int y = 4; y <= 60; y += 8) {
            pic.frame(x0 + 5, y, 10, 6, 0x3A302A);
            pic.line(x0 + 5, y, x0 + 14, y + 5, 0x3A302A);
        }
    }
    pic.rect(20, 0, 80, 4, 0x3A302A);
    torch(pic, 28, 22);
    pic.glow(60, 10, 30, 0xC8A060, 0.15);
}

void cellar(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x5A3A30, 0x4E3028, 0x2A1A14, 191, 5, 10);
    for (int x0 : {2, 96}) {
        // The ellipse is centred 11 columns in with a radius of 11, so it matches the 22 columns
        // of the hoops.
        pic.ellipse(x0 + 11, 50, 11, 14, 0x5A3A1E);
        for (int y : {40, 50, 60}) pic.rect(x0, y, 22, 2, 0x3A3A40);
    }
    // Gloom everywhere, deepening towards the ceiling.
    pic.tint(0, 0, 120, 64, 0x0A0608, [](int, int y) { return y < 12 ? 0.15 + (12 - y) / 16.0 : 0.15; });
    // The candle comes after the gloom, which has a strength of 0.15 + 12 / 16 = 0.9 on row 0 and
    // would otherwise dull it.
    candle(pic, 60, 2);
}

void sunken(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x3A5A4A, 0x324E40, 0x1E3028, 231, 10, 16);
    for (int x0 : {4, 100}) {
        pic.rect(x0, 0, 16, 64, 0x4A6A58);
        pic.rect(x0 + 2, 0, 2, 64, 0x6A8A70);
        for (int y = 6; y <= 56; y += 10) pic.line(x0, y, x0 + 15, y + 3, 0x2A4A30);
    }
    // Painted after the pillars, so the water covers their feet from row 50 down.
    water(pic, 50, 0x1E4A44, 0x163A36, 0x6AA890, 13);
    // Whole-number division gives each block of 3 × 3 pixels one shared hash, so the light falls
    // in patches and not in single dots. The tint stops at the water line.
    pic.tint(0, 0, 120, 50, 0x6AC0A0, [](int x, int y) { return hash01(x / 3, y / 3, 232) > 0.93 ? 0.6 : 0.0; });
}

void longhouse(MaskPic& pic) {
    planks(pic, 0x4A3220, 0x3E2A1A, 0x22160C, 10);
    pic.rect(0, 6, 120, 5, 0x2A1A0E);
    for (int x = 4; x <= 112; x += 12) {
        pic.px(x, 8, 0x8A6A3A);
        pic.px(x + 1, 7, 0x8A6A3A);
    }
    struct Shield {
        int x, y;
        uint32_t face, quarter;
    };
    for (const Shield& shield : {Shield{96, 28, 0xA02818u, 0xE8D8A0u}, Shield{110, 44, 0x2A4A8Au, 0xE8D8A0u}}) {
        // Named copies: the lambda below captures them.
        const int x = shield.x;
        const int y = shield.y;
        const uint32_t face = shield.face;
        const uint32_t quarter = shield.quarter;
        pic.ellipse(x, y, 8, 8, face);
        // Quartered by colour, so the planks round the shield stay as they
        // are and the centre row and column keep the face.
        pic.each(x - 8, y - 8, 17, 17, [&](int px, int py) -> std::optional<uint32_t> {
            // The product is positive where both offsets have the same sign, the upper left and
            // lower right quarters. On the shield at (96, 28), pixel (92, 24) gives 16 and
            // changes, while (100, 24) gives -16 and keeps the face. The colour test needs the
            // face already painted, and the boss has to come later.
            if (pic.at(px, py) == face && (px - x) * (py - y) > 0) return quarter;
            return std::nullopt;
        });
        pic.ellipse(x, y, 2, 2, 0x8A8A90);
    }
    pic.glow(4, 66, 40, 0xF08030, 0.6);
    pic.poly({{0, 64}, {4, 54}, {8, 60}, {12, 52}, {16, 64}}, 0xF0A030);
}

void tent(MaskPic& pic) {
    pic.each(0, 0, 120, 64, [](int x, int y) -> std::optional<uint32_t> {
        // The stripes slant, as two rows down count like one column right. On row 0 columns 8 to
        // 15 are pale; on row 16 columns 0 to 7 are.
        const int s = (y / 2 + x) / 8;
        if (s % 2 == 1) return dithered(0xE8D8B0, 0xD8C8A0, 0.2, x, y);
        return dithered(0xA83A28, 0x9A2A20, 0.2, x, y);
    });
    // Fades from 0.7 on row 0 to 0.05 on row 13, so the shadow ends without a hard edge.
    pic.tint(0, 0, 120, 14, 0x3A1A10, [](int, int y) { return (14 - y) / 20.0; });
    pic.each(0, 54, 120, 10, [](int x, int y) -> std::optional<uint32_t> {
        // Two sets of diagonals cross on the carpet, and gold wins where they meet. For the other
        // set, column 2 on row 55 gives -53: its low bits are 3, so no stripe, whereas -53 % 8 is
        // -5 and would pass the test.
        if ((x + y) % 6 < 2) return 0xC89030u;
        // x - y is mostly negative here: its low three bits are its
        // remainder mod 8.
        if (((x - y) & 7) < 2) return 0x2A3A6Au;
        return 0x6A1A20u;
    });
    pic.glow(14, 24, 26, 0xF0B050, 0.55);
    pic.line(14, 0, 14, 18, 0x6A4A20);
    pic.poly({{8, 22}, {20, 22}, {17, 28}, {11, 28}}, 0xC89838);
    pic.rect(12, 18, 4, 4, 0xF0D070);
}

} // namespace kestrune::scene
