// Street, alley and waterfront scenes: the timbered street by day and by
// night, the alley, the harbour at dusk and by day, and their sailing boat.

#include <optional>
#include <tuple>

#include "kestrune_engine/gen/portrait/place_scenes.hpp"

namespace kestrune::scene {

namespace {

struct StreetColours {
    bool night;
    uint32_t wall, timber, roof;
};

// A timbered house from column x, `width` wide, its wall from row `top` to
// the bottom edge under a pointed roof. Houses at the edges are clipped.
void house(MaskPic& pic, const StreetColours& c, int x, int width, int top) {
    // The real middle serves roof tip and glow, the whole one the window. They agree for even
    // widths; an odd width puts the tip on a half column.
    const double mid = x + width / 2.0;
    const int m = x + width / 2;
    pic.poly({{x - 2, top}, {mid, top - 10}, {x + width + 2, top}}, c.roof);
    pic.rect(x, top, width, 64 - top, c.wall);
    pic.rect(x, top, width, 2, c.timber);
    pic.rect(x, top + 16, width, 2, c.timber);
    pic.line(x, top, x + width - 1, top + 16, c.timber);
    pic.rect(x, top, 2, 64 - top, c.timber);
    pic.rect(x + width - 2, top, 2, 64 - top, c.timber);
    // The window follows the diagonal brace, so no timber crosses the pane except the bar drawn
    // next.
    pic.rect(m - 3, top + 5, 6, 6, c.night ? 0xF0C060 : 0x3A4050);
    pic.rect(m, top + 5, 1, 6, c.timber);
    if (c.night) pic.glow(mid, top + 8, 10, 0xE0A040, 0.3);
}

} // namespace

Scene street(MaskPic& pic, bool night) {
    const StreetColours colours = night ? StreetColours{true, 0x4A4658, 0x1E1820, 0x2A1E2A}
                                        : StreetColours{false, 0xE0D4B8, 0x5A3A22, 0x9A4A3A};
    if (night) {
        pic.grad(0, 0, 120, 30, {0x0E1028, 0x1E2040, 0x2A2A50});
        stars(pic, 51, 12, 20);
        pic.disc(100, 8, 4, 0xE8E8D0);
    } else {
        pic.grad(0, 0, 120, 30, {0x7AB4E0, 0xA8D0EC, 0xD8E8F0});
    }
    pic.rect(0, 30, 120, 24, night ? 0x2E2C3C : 0xC8BCA0);
    pic.rect(0, 30, 120, 2, night ? 0x1E1820 : 0x7A5A3A);
    // The windows of the far row fill the gap between the near houses, which leave columns 42 to
    // 83 free. Moving a house below means checking this range.
    for (int x = 44; x < 84; x += 9) pic.rect(x, 36, 4, 5, night ? 0xC8A050 : 0x4A5060);
    for (const auto& [x, width, top] : {std::tuple{-4, 26, 20}, {24, 18, 28}, {84, 18, 26}, {102, 22, 18}}) {
        house(pic, colours, x, width, top);
    }
    const uint32_t joint = night ? 0x2A2830 : 0x7A7068;
    const uint32_t stone = night ? 0x3A3844 : 0x9A9088;
    pic.each(0, 54, 120, 10, [&](int x, int y) -> std::optional<uint32_t> {
        // Odd rows shift by half a stone: row 55 has joints at columns 3 and 9, row 56 at 0 and 6.
        // Rows divisible by 3 are joints throughout. The paving comes after the houses because
        // their walls run down to the bottom edge.
        const int s = y % 2 == 1 ? x + 3 : x;
        return s % 6 == 0 || y % 3 == 0 ? joint : stone;
    });
    if (night) {
        // The post is painted after the paving, since it stands on the street and reaches row 63.
        pic.rect(10, 26, 2, 38, 0x1A1418);
        lamp(pic, 11, 22);
        return Scene{0x6A6AA0, 0xF0C060, true};
    }
    return Scene{0xC8A878, 0xFFF0D0, false};
}

void alley(MaskPic& pic) {
    blocks(pic, 0, 120, 64, 0x3A2E30, 0x322628, 0x1E1618, 61, 5, 10);
    pic.rect(40, 0, 40, 40, 0x0A0A14);
    stars(pic, 62, 5, 30);
    pic.rect(6, 22, 16, 42, 0x120C10);
    // The ellipse is as wide as the door and centred on its top edge, which gives it an arch up to
    // row 17.
    pic.ellipse(14, 22, 8, 5, 0x120C10);
    pic.line(100, 16, 108, 16, 0x1A1418);
    lamp(pic, 104, 12);
    // Darkens only columns 0 to 29, the door included, so this has to follow the door.
    pic.tint(0, 0, 120, 64, 0x101020, [](int x, int) { return x <= 29 ? 0.35 : 0.0; });
    pic.each(0, 56, 120, 8, [](int x, int y) -> std::optional<uint32_t> {
        // Glints lie on diagonals, seven columns apart in a row, and only from column 71: row 56
        // has its first at column 77.
        if ((x + y) % 7 == 0 && x >= 71) return 0xC8A060u;
        return std::nullopt;
    });
}

void boat(MaskPic& pic, int x, int y, double scale, uint32_t hull, uint32_t sail) {
    const double s = scale;
    // (x, y) is the middle of the waterline, and sizes grow from there with the scale: 0.9 gives a
    // hull 10.8 wide at the top and a mast 10.8 high. The sail's offsets of 1 and 2 rows do not
    // scale.
    pic.poly({{x - 6 * s, y}, {x + 6 * s, y}, {x + 4 * s, y + 3 * s}, {x - 4 * s, y + 3 * s}}, hull);
    pic.poly({{x, y - 1}, {x, y - 12 * s}, {x + 6 * s, y - 2}}, sail);
    // The mast runs along the upright edge of the sail and is drawn last to stay visible.
    pic.line(x, y, x, y - 12 * s, shade(hull, 0.7));
}

void dusk(MaskPic& pic) {
    pic.grad(0, 0, 120, 38, {0x2A2448, 0x6A3A58, 0xD8784A, 0xF0B060});
    pic.glow(16, 36, 20, 0xF0A050, 0.6);
    pic.disc(16, 37, 6, 0xF8D080);
    stars(pic, 41, 6, 12);
    // The water starts at row 38 and hides the lower part of the sun, whose centre is on row 37.
    // The sun's path has ragged ends because they vary with the row: row 40 runs from column 10 to
    // 24, row 43 from 13 to 21.
    water(pic, 38, 0x3A2A48, 0x2A1E38, 0xE08A50, 4);
    // The sun's path lies on the water, under the boat and the jetty.
    for (int y = 40; y < 64; y += 3) pic.line(y % 5 + 10, y, 24 - (y % 4), y, 0xE8A060);
    boat(pic, 96, 39, 0.8, 0x1A1420, 0x2A2034);
    pic.rect(108, 30, 4, 34, 0x1A1420);
    pic.rect(100, 30, 20, 2, 0x1A1420);
}

void harbor(MaskPic& pic) {
    pic.grad(0, 0, 120, 36, {0x6AA8E0, 0x9CCAEC, 0xD8ECF4});
    pic.glow(104, 8, 18, 0xFFF4C0, 0.7);
    pic.disc(104, 8, 4, 0xFFF4C0);
    for (const auto& [x, y, length] : {std::tuple{8, 10, 14}, {46, 6, 10}, {78, 14, 12}}) {
        pic.line(x, y, x + length, y, 0xF4F8FC);
    }
    water(pic, 36, 0x4A88B8, 0x3A6C98, 0xB8DCF0, 3);
    boat(pic, 98, 38, 0.9);
    boat(pic, 22, 37, 0.6, 0x5A3A22, 0xE8C8A0);
    for (int x : {4, 12, 112}) {
        pic.rect(x, 44, 4, 20, 0x5A4028);
        pic.rect(x, 44, 4, 1, 0x8A6A44);
    }
    // The jetty's planks cross the two left posts; the post at column 112 stands alone.
    pic.rect(0, 52, 20, 3, 0x6A4A30);
    gulls(pic, {{30, 12}, {36, 9}, {88, 20}});
}

} // namespace kestrune::scene
