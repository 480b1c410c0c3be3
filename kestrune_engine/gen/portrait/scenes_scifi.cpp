// Science-fiction and cyberpunk scenes: the starship bridge, the laboratory,
// the space station, the server room and the neon street.

#include <cmath>
#include <optional>

#include "kestrune_engine/gen/portrait/scene_routines.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune::scene {

// Paints technical interiors and a lit street from flat plates, regular grids and hashed lights.
// The first function is the shared wall: it covers the whole canvas with plates whose last column
// and row are the seam and whose rivets sit two pixels in from the top and left and just inside
// the seam. Because it fills every pixel, the laboratory and the station must call it before
// anything else. Elsewhere hashes of the position decide which lights are on, so a scene comes out
// the same each time but changes if its parts are moved.
void panels(MaskPic& pic, uint32_t plate, uint32_t seam, uint32_t rivet, int pw, int ph) {
    pic.each(0, 0, 120, 64, [&](int x, int y) -> std::optional<uint32_t> {
        const int u = x % pw;
        const int v = y % ph;
        if (u == pw - 1 || v == ph - 1) return seam;
        if ((u == 2 || u == pw - 3) && (v == 2 || v == ph - 3)) return rivet;
        return plate;
    });
}

void bridge(MaskPic& pic) {
    pic.rect(0, 0, 120, 64, 0x1A1E2A);
    pic.rect(4, 3, 112, 32, 0x2E3446);
    pic.rect(6, 5, 108, 28, 0x060814);
    stars(pic, 301, 30, 33);
    pic.each(6, 5, 108, 28, [](int x, int y) -> std::optional<uint32_t> {
        if (hash01(x, y, 302) >= 0.985) return 0xFFFFFFu;
        return std::nullopt;
    });
    pic.disc(98, 16, 8, 0x6A4AA8);
    // The shadow falls on the planet's own pixels only.
    pic.each(90, 8, 17, 17, [&pic](int x, int y) -> std::optional<uint32_t> {
        // The edge slants: the shadow starts at column 98 on row 8 and at column 102 on row 16.
        // The test needs the disc's exact colour, so the glow that blends over the scene has to
        // stay after it.
        if (pic.at(x, y) == 0x6A4AA8u && x - 98 > (y - 16) * 0.5 + 3) return 0x3A2A6Au;
        return std::nullopt;
    });
    pic.line(84, 20, 112, 12, 0xC8B0E8);
    pic.rect(0, 46, 120, 18, 0x262C3C);
    pic.rect(0, 46, 120, 1, 0x5A6A8A);
    constexpr uint32_t lights[] = {0x40E0F0, 0xF0C040, 0xE04050, 0x50E070};
    for (int x = 4; x <= 118; x += 6) {
        // Leaves the middle of the console without lights: they stop at column 34 and resume at
        // 88.
        if (x >= 35 && x <= 85) continue;
        const int n = x / 6;
        // Since x advances by 6, n rises by one per light, which alternates the rows and cycles
        // the colours: x = 10 gives n = 1, row 54 and the second colour.
        pic.rect(x, n % 2 == 1 ? 54 : 50, 3, 2, lights[n % 4]);
    }
    pic.glow(60, 20, 50, 0x60A0F0, 0.15);
}

void lab(MaskPic& pic) {
    panels(pic, 0xC8D0D8, 0xA8B0BC, 0x8A94A0, 24, 20);
    constexpr uint32_t flasks[] = {0x40C0F0, 0x60E070, 0xE060C0, 0xF0C040, 0x8070F0};
    for (int s : {20, 38}) {
        pic.rect(0, s, 30, 2, 0x6A7484);
        for (int j = 0; j <= 4; ++j) {
            // The upper shelf starts at colour 0 and the lower at 38 % 5 = 3, so flasks above one
            // another differ.
            pic.ellipse(5 * j + 4, s - 3, 2.2, 2.2, flasks[(s + j) % 5]);
            pic.rect(5 * j + 3, s - 8, 2, 4, 0xD8E8F0);
        }
    }
    pic.rect(88, 6, 28, 22, 0x2A3240);
    pic.rect(90, 8, 24, 18, 0x0E2A30);
    for (int x = 91; x <= 112; ++x) {
        // The sine is lifted to 0 to 10, which keeps the trace between rows 12 and 22, inside the
        // screen.
        const int k = static_cast<int>(std::round((std::sin(x / 3.0) + 1) * 5));
        pic.px(x, 22 - k, 0x50F0A0);
    }
    pic.rect(0, 52, 120, 12, 0xE0E6EC);
    pic.rect(0, 52, 120, 1, 0x8A94A0);
}

void station(MaskPic& pic) {
    panels(pic, 0x4A5260, 0x323844, 0x7A8494);
    pic.disc(16, 22, 13, 0x7A8494);
    pic.disc(16, 22, 11, 0x080A18);
    constexpr int starsAt[][2] = {{10, 16}, {14, 13}, {21, 18}, {9, 25}, {19, 27}, {12, 20}};
    for (const auto& p : starsAt) pic.px(p[0], p[1], 0xE8E0F0);
    pic.each(3, 9, 27, 27, [](int x, int y) -> std::optional<uint32_t> {
        const int ax = x - 16, ay = y - 22, bx = x - 24, by = y - 30;
        // A pixel is planet only if it lies in both circles: the porthole's glass, radius 11 as
        // 121 is its square, and the larger planet centred down and right at (24, 30). The glass
        // centre (16, 22) gives 0 and 128, so it is planet. Stars under it, such as the one at
        // (19, 27), are covered.
        if (ax * ax + ay * ay <= 121 && bx * bx + by * by <= 139) return dithered(0x3A8AC8, 0x2A6AA8, 0.3, x, y);
        return std::nullopt;
    });
    pic.rect(0, 2, 120, 2, 0xB8E8F8);
    pic.glow(60, 3, 24, 0xB8E8F8, 0.15);
    pic.each(88, 54, 32, 6, [](int x, int y) -> std::optional<uint32_t> {
        // Bit 2 of x + y flips every four pixels, giving diagonal stripes: 88 + 54 = 142 has it
        // set and is dark, 90 + 54 = 144 is yellow.
        return ((x + y) & 4) != 0 ? 0x1A1A1Au : 0xE0B020u;
    });
}

void serverRoom(MaskPic& pic) {
    pic.rect(0, 0, 120, 64, 0x0C1014);
    for (int x : {0, 22, 82, 104}) {
        pic.rect(x, 0, 16, 64, 0x1A2028);
        pic.frame(x, 0, 16, 64, 0x2A3440);
        for (int r = 3; r <= 63; r += 4) {
            pic.rect(x + 2, r, 12, 2, 0x222A34);
            // One seed decides whether the lamp is lit and another its colour, so the two are
            // independent. The second lamp hashes x + 1 to avoid copying the first.
            if (hash01(x, r, 371) > 0.3) pic.px(x + 3, r, hash01(x, r, 372) > 0.7 ? 0xF0A030 : 0x40F080);
            if (hash01(x + 1, r, 371) > 0.5) pic.px(x + 5, r, 0x40C0F0);
        }
    }
    pic.glow(60, 64, 50, 0x30A0C0, 0.3);
}

void neonStreet(MaskPic& pic) {
    pic.grad(0, 0, 120, 64, {0x0A0818, 0x14102A, 0x1E1430});
    constexpr int buildings[][3] = {{0, 6, 24}, {96, 2, 24}};
    for (const auto& [x, top, width] : buildings) {
        pic.rect(x, top, width, 64 - top, 0x18142A);
        for (int wy = top + 4; wy < 64; wy += 5) {
            for (int wx = x + 2; wx < x + width - 2; wx += 4) {
                if (hash01(wx, wy, 361) > 0.6) pic.rect(wx, wy, 2, 2, 0x3A3A6A);
            }
        }
    }
    pic.frame(4, 14, 14, 20, 0xF040C0);
    pic.glow(11, 24, 16, 0xF040C0, 0.4);
    pic.rect(8, 18, 6, 2, 0xF080E0);
    pic.rect(8, 24, 6, 2, 0xF080E0);
    pic.disc(108, 16, 6, 0x30E0F0);
    // The inner disc repeats the building's wall colour, which turns the sign into a ring.
    pic.disc(108, 16, 4, 0x18142A);
    pic.glow(108, 16, 16, 0x30E0F0, 0.4);
    for (int i = 0; i <= 39; ++i) {
        const int x = static_cast<int>(std::floor(hash01(i, 1, 362) * 120));
        // Streaks start on rows 0 to 55 and run three rows on; the pavement, painted next, covers
        // whatever passes row 55.
        const int y = static_cast<int>(std::floor(hash01(i, 2, 362) * 56));
        pic.line(x, y, x - 1, y + 3, 0x5A5A8A);
    }
    pic.each(0, 56, 120, 8, [](int x, int y) -> std::optional<uint32_t> {
        // Reflections take the colour of the sign on their half of the street. On row 56 they fall
        // on columns 5, 14 and so on, since 5 * 5 + 56 = 81, and each row down moves them two
        // columns left.
        if ((5 * x + y) % 9 == 0) return x >= 60 ? 0x30E0F0u : 0xF040C0u;
        return 0x100C1Cu;
    });
}

} // namespace kestrune::scene
