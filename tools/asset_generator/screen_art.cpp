/*
 * Paints the textures of the first-person dungeon view and the sheet of screen frame pieces, shape
 * by shape on a Canvas. dungeonTexture maps an id to a fresh 64x64 picture in fixed colours, with
 * helpers for the motifs that several ids share, while frameSheet takes its colours from a Look.
 * Later shapes cover earlier ones, so the order of the drawing calls is part of each picture.
 * Surface variation comes from hash3 over fixed seeds and positions rather than from a running
 * random state, so the textures can be drawn in any order.
 */
#include "tools/asset_generator/screen_art.hpp"

#include <stdexcept>

namespace kestrune {

namespace {

// Side of a dungeon texture. The shapes below use literal coordinates made for 64, so changing
// this value alone does not rescale them.
constexpr int D = 64;
const Rgba kInk = rgb(0x100C0A);

// The canvas starts in the joint colour, and blocks of 18x14 on a 20x16 pitch leave 2 px of it
// showing between them. Four rows of 16 fill the height exactly.
Canvas stoneBlocks(Rgba face, Rgba dark, Rgba light, std::uint32_t seed) {
    Canvas c(D, D, dark);
    for (int row = 0; row < 4; ++row) {
        int off = row % 2 ? 10 : 0;
        // Odd rows are shifted by half a block, so the count starts at -1: there x is -10 and the
        // visible half of that block closes the left edge. Blocks also hang over the right edge,
        // which relies on Canvas clipping.
        for (int bx = -1; bx < 4; ++bx) {
            int x = bx * 20 + off, y = row * 16;
            Rgba f = shade(face, 90 + static_cast<int>(hash3(seed, bx, row) % 18));
            c.fillRect(x + 1, y + 1, 18, 14, f);
            c.hline(x + 1, x + 18, y + 1, light);
            c.vline(x + 1, y + 1, y + 14, light);
            // The dark edges start one pixel in, so the light top and left edges keep their corner
            // pixels and the block looks lit from the upper left.
            c.hline(x + 2, x + 18, y + 14, shade(f, 72));
            c.vline(x + 18, y + 2, y + 14, shade(f, 72));
            // The offsets run from 3 to 16 across and 3 to 12 down, which keeps the specks inside
            // the bevel.
            for (int n = 0; n < 6; ++n)
                c.set(x + 3 + static_cast<int>(hash3(seed, bx * 11 + n, row) % 14),
                      y + 3 + static_cast<int>(hash3(seed, n, bx + row * 5) % 10), shade(f, 84));
        }
    }
    return c;
}

// The holes are painted first so that the rails pass in front of them. Each flag also lengthens
// the ladder towards its hole: up alone spans rows 2 to 55, down alone 14 to 59.
Canvas ladder(bool up, bool down) {
    Canvas c(D, D);
    Rgba wood = rgb(0x9A6A3A), dark = rgb(0x5A3A1A);
    if (up) c.fillEllipse(12, 0, 40, 12, rgb(0x0A0806));
    if (down) c.fillEllipse(8, 50, 48, 14, rgb(0x0A0806));
    int top = up ? 2 : 14, bottom = down ? 60 : 56;
    for (int x : {20, 42}) {
        c.fillRect(x, top, 3, bottom - top, wood);
        c.vline(x + 2, top, bottom - 1, dark);
    }
    // A rung is 3 px high, so the bound of bottom - 2 lets the lowest one end on the last row of
    // the rails at most. With up alone the rungs start at 6, 13, 20 and so on to 48.
    for (int y = top + 4; y < bottom - 2; y += 7) {
        c.fillRect(20, y, 25, 3, wood);
        c.hline(20, 44, y + 2, dark);
    }
    // The arrow marks a ladder with a single direction; one that leads both ways gets neither
    // arrow.
    if (up && !down) c.fillTriangle(26, 38, 32, 30, 38, 38, rgb(0xF0E070));
    if (down && !up) c.fillTriangle(26, 18, 32, 26, 38, 18, rgb(0xF0E070));
    // The outline comes last because it has to follow the finished shape.
    c.outline(kInk);
    return c;
}

// Covers the whole square with see-through colour, so the view behind a field stays visible. The
// seed changes both the flicker pattern and the position of the stripes.
Canvas fieldCurtain(Rgba glow, Rgba hot, std::uint32_t seed) {
    Canvas c(D, D);
    for (int y = 0; y < D; ++y)
        for (int x = 0; x < D; ++x) {
            // Dividing the coordinates gives each patch of 4x8 px one shared brightness step from
            // 0 to 39.
            int wave = static_cast<int>((hash3(seed, x / 4, y / 8) % 40));
            // Three of every 12 px are hot, and the y / 3 term moves the stripes one pixel to the
            // left every three rows, which slants them.
            int band = (x + y / 3 + static_cast<int>(seed % 7)) % 12;
            Rgba p = band < 3 ? hot : glow;
            // Alpha runs from 110 to 149 in the glow and from 170 to 209 in the stripes, so the
            // sum fits the 8-bit cast.
            c.set(x, y, withAlpha(p, static_cast<std::uint8_t>(110 + wave + (band < 3 ? 60 : 0))));
        }
    return c;
}

}  // namespace

// Compares the id with each known name in turn and throws for an unknown one, so a misspelt id
// cannot yield a blank picture.
Canvas dungeonTexture(const std::string& id) {
    if (id == "wall") return stoneBlocks(rgb(0x6E6A72), rgb(0x2E2A30), rgb(0x8E8A94), 11);
    if (id == "ceiling") {
        Canvas c = stoneBlocks(rgb(0x3E3A40), rgb(0x1A181C), rgb(0x4E4A52), 23);
        // The beams are 24 px wide and start 32 px apart, half the texture, so the 8 px gaps stay
        // equal across the seam when copies lie side by side.
        for (int x : {4, 36}) {
            c.fillRect(x, 0, 24, 6, rgb(0x4A3020));
            c.hline(x, x + 23, 5, rgb(0x2A1A10));
        }
        return c;
    }
    if (id == "floor") {
        // The base colour shows as a 1 px joint at the left and top of each 16 px slab; a
        // neighbouring copy supplies the joint on the other sides.
        Canvas c(D, D, rgb(0x3A3630));
        for (int by = 0; by < 4; ++by)
            for (int bx = 0; bx < 4; ++bx) {
                Rgba f = shade(rgb(0x7A7468), 88 + static_cast<int>(hash3(bx, by, 5) % 20));
                c.fillRect(bx * 16 + 1, by * 16 + 1, 15, 15, f);
                c.hline(bx * 16 + 1, bx * 16 + 15, by * 16 + 1, shade(f, 118));
            }
        return c;
    }
    if (id == "door") {
        // Same colours and seed as "wall", so the stones around the door match the wall texture.
        // Change both together.
        Canvas c = stoneBlocks(rgb(0x6E6A72), rgb(0x2E2A30), rgb(0x8E8A94), 11);
        c.fillRect(10, 6, 44, 58, kInk);
        c.fillEllipse(10, 0, 44, 20, kInk);
        Rgba wood = rgb(0x8A5A2B), dark = rgb(0x5A3817);
        // The wood repeats the arch 2 px further in, which leaves the ink as a dark frame.
        c.fillRect(12, 10, 40, 54, wood);
        c.fillEllipse(12, 2, 40, 18, wood);
        for (int x = 18; x < 52; x += 7) c.vline(x, 4, 63, dark);
        // The bands follow the plank seams so that they run across them unbroken.
        c.fillRect(12, 18, 40, 4, rgb(0x3A3A40));
        c.fillRect(12, 48, 40, 4, rgb(0x3A3A40));
        c.ellipse(42, 32, 7, 7, rgb(0xC8B060));
        return c;
    }
    if (id == "ladder_up") return ladder(true, false);
    if (id == "ladder_down") return ladder(false, true);
    if (id == "ladder_both") return ladder(true, true);
    if (id == "chest") {
        Canvas c(D, D);
        c.fillRect(10, 30, 44, 28, rgb(0x9A5A24));
        c.fillEllipse(10, 18, 44, 24, rgb(0xB87434));
        c.fillRect(10, 30, 44, 4, rgb(0x6A3A14));
        // The straps are drawn after body and lid because they cross both.
        for (int x : {18, 44}) c.fillRect(x, 19, 4, 39, rgb(0xD0B040));
        c.fillRect(28, 32, 8, 10, rgb(0xF0D050));
        c.fillRect(31, 35, 2, 4, kInk);
        c.outline(kInk);
        return c;
    }
    if (id == "fountain") {
        Canvas c(D, D);
        c.fillEllipse(4, 40, 56, 22, rgb(0x9A96A0));
        c.fillEllipse(8, 42, 48, 14, rgb(0x3A7AC8));
        c.fillRect(28, 14, 8, 32, rgb(0xB8B4BC));
        c.fillEllipse(20, 8, 24, 10, rgb(0xB8B4BC));
        // The jets end at x 14, 32 and 50, evenly about the column, and at row 44 they land in the
        // water of the basin.
        for (int k = 0; k < 3; ++k) c.line(32, 10, 14 + k * 18, 44, rgb(0xA0D4FF));
        c.fillEllipse(26, 4, 12, 6, rgb(0xA0D4FF));
        c.outline(kInk);
        return c;
    }
    if (id == "altar") {
        Canvas c(D, D);
        c.fillRect(8, 30, 48, 30, rgb(0xC8C4BC));
        c.fillRect(4, 26, 56, 6, rgb(0xE4E0D8));
        c.fillRect(24, 30, 16, 30, rgb(0x8A2A3A));
        c.vline(32, 30, 59, rgb(0xE0B040));
        // Candles 4 px wide at 10 and 50 mirror each other about the middle, and they end at row
        // 25, just above the slab.
        for (int x : {10, 50}) {
            c.fillRect(x, 12, 4, 14, rgb(0xF0F0E0));
            c.fillEllipse(x - 1, 4, 6, 9, rgb(0xFFB030));
            c.fillEllipse(x, 7, 4, 5, rgb(0xFFF080));
        }
        c.outline(kInk);
        return c;
    }
    if (id == "orb") {
        Canvas c(D, D);
        c.fillRect(24, 40, 16, 20, rgb(0x8A8690));
        c.fillRect(18, 56, 28, 6, rgb(0x6A6670));
        // Two concentric discs leave a 4 px dark rim, and the pale highlight sits off centre to
        // the upper left to make the ball look round.
        c.fillEllipse(12, 4, 40, 40, rgb(0x5A2AAA));
        c.fillEllipse(16, 8, 32, 32, rgb(0x9A5AE8));
        c.fillEllipse(20, 12, 12, 10, rgb(0xE8D0FF));
        c.outline(kInk);
        return c;
    }
    if (id == "field_energy") return fieldCurtain(rgb(0x42A5F5), rgb(0xE0F4FF), 1);
    if (id == "field_fire") return fieldCurtain(rgb(0xEF5350), rgb(0xFFD060), 2);
    if (id == "field_poison") return fieldCurtain(rgb(0x66BB6A), rgb(0xD8FF90), 3);
    if (id == "field_sleep") return fieldCurtain(rgb(0xAB47BC), rgb(0xF0D0FF), 4);
    throw std::invalid_argument("no dungeon texture " + id);
}

Canvas frameSheet(const Look& l) {
    Canvas sheet(128, 48);
    auto cell = [&](int col, int row) { return std::pair{col * 16, row * 16}; };
    Rgba face = l.frameFace, dark = l.frameDark, light = l.frameLight, fill = l.frameFill, ink = l.frameInk;

    // The frame bar is 6 px wide, centred in a cell: light outer line, face,
    // dark inner line. Edges run through the whole cell so they tile.
    auto hbar = [&](Canvas& c, int x0, int x1, int y0, int cy) {
        c.hline(x0, x1, y0 + cy - 3, light);
        c.fillRect(x0, y0 + cy - 2, x1 - x0 + 1, 4, face);
        c.hline(x0, x1, y0 + cy + 2, dark);
        for (int x = x0 + 2; x <= x1; x += 4) c.set(x, y0 + cy, shade(face, 120));
    };
    auto vbar = [&](Canvas& c, int y0, int y1, int x0, int cx) {
        c.vline(x0 + cx - 3, y0, y1, light);
        c.fillRect(x0 + cx - 2, y0, 4, y1 - y0 + 1, face);
        c.vline(x0 + cx + 2, y0, y1, dark);
        for (int y = y0 + 2; y <= y1; y += 4) c.set(x0 + cx, y, shade(face, 120));
    };
    auto fillCell = [&](int col, int row) {
        auto [x, y] = cell(col, row);
        sheet.fillRect(x, y, 16, 16, fill);
    };
    // Covers the same 6 px, 5 to 10 of a cell, as the bars do. It must follow them, as it hides
    // their overlap and fills the corner that two half bars starting at 8 leave open.
    auto knob = [&](int x, int y) {
        sheet.fillRect(x - 3, y - 3, 6, 6, dark);
        sheet.fillRect(x - 2, y - 2, 4, 4, ink);
        sheet.set(x - 2, y - 2, light);
    };
    // Only the first two rows get a background; the shapes of row 2 stand on the empty canvas.
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 2; ++row) fillCell(col, row);

    // row 0: corners and edges of the outer frame (bar centred at 8)
    auto [x0, y0] = cell(0, 0);
    hbar(sheet, x0 + 8, x0 + 15, y0, 8), vbar(sheet, y0 + 8, y0 + 15, x0, 8), knob(x0 + 8, y0 + 8);
    auto [x1, y1] = cell(1, 0);
    hbar(sheet, x1, x1 + 15, y1, 8);
    auto [x2, y2] = cell(2, 0);
    hbar(sheet, x2, x2 + 7, y2, 8), vbar(sheet, y2 + 8, y2 + 15, x2, 8), knob(x2 + 8, y2 + 8);
    auto [x3, y3] = cell(3, 0);
    vbar(sheet, y3, y3 + 15, x3, 8);
    auto [x4, y4] = cell(4, 0);
    vbar(sheet, y4, y4 + 15, x4, 8);
    auto [x5, y5] = cell(5, 0);
    hbar(sheet, x5 + 8, x5 + 15, y5, 8), vbar(sheet, y5, y5 + 7, x5, 8), knob(x5 + 8, y5 + 8);
    auto [x6, y6] = cell(6, 0);
    hbar(sheet, x6, x6 + 15, y6, 8);
    auto [x7, y7] = cell(7, 0);
    hbar(sheet, x7, x7 + 7, y7, 8), vbar(sheet, y7, y7 + 7, x7, 8), knob(x7 + 8, y7 + 8);

    // row 1: tees, cross, dividers, panel fill
    auto [a0, b0] = cell(0, 1);
    // A tee is a full bar along the frame plus a half bar from the centre towards the side where
    // the divider leaves.
    hbar(sheet, a0, a0 + 15, b0, 8), vbar(sheet, b0 + 8, b0 + 15, a0, 8), knob(a0 + 8, b0 + 8);
    auto [a1, b1] = cell(1, 1);
    hbar(sheet, a1, a1 + 15, b1, 8), vbar(sheet, b1, b1 + 7, a1, 8), knob(a1 + 8, b1 + 8);
    auto [a2, b2] = cell(2, 1);
    vbar(sheet, b2, b2 + 15, a2, 8), hbar(sheet, a2 + 8, a2 + 15, b2, 8), knob(a2 + 8, b2 + 8);
    auto [a3, b3] = cell(3, 1);
    vbar(sheet, b3, b3 + 15, a3, 8), hbar(sheet, a3, a3 + 7, b3, 8), knob(a3 + 8, b3 + 8);
    auto [a4, b4] = cell(4, 1);
    hbar(sheet, a4, a4 + 15, b4, 8), vbar(sheet, b4, b4 + 15, a4, 8), knob(a4 + 8, b4 + 8);
    auto [a5, b5] = cell(5, 1);
    hbar(sheet, a5, a5 + 15, b5, 8);
    auto [a6, b6] = cell(6, 1);
    vbar(sheet, b6, b6 + 15, a6, 8);
    auto [a7, b7] = cell(7, 1);
    // The hatch uses sheet coordinates, and it still tiles because the cell's origin (112, 16) and
    // its size are multiples of 8.
    for (int y = b7; y < b7 + 16; ++y)
        for (int x = a7; x < a7 + 16; ++x)
            if ((x + y) % 8 == 0) sheet.set(x, y, mix(fill, face, 40));

    // row 2: title plate, cursor arrow, selection bar, scroll mark
    for (int col = 0; col < 3; ++col) {
        auto [x, y] = cell(col, 2);
        sheet.fillRect(x, y + 2, 16, 12, dark);
        sheet.fillRect(x, y + 3, 16, 10, face);
        sheet.hline(x, x + 15, y + 3, light);
        // Just the two end pieces lose an outer top corner, so the middle piece can be repeated
        // between them.
        if (col == 0) sheet.fillTriangle(x, y + 2, x + 5, y + 2, x, y + 7, Rgba{}), sheet.clearRect(x, y + 2, 3, 3);
        if (col == 2) sheet.clearRect(x + 13, y + 2, 3, 3);
    }
    {
        auto [x, y] = cell(3, 2);
        sheet.fillTriangle(x + 4, y + 2, x + 12, y + 8, x + 4, y + 14, dark);
        sheet.fillTriangle(x + 5, y + 4, x + 10, y + 8, x + 5, y + 12, ink);
    }
    // The end lines are drawn in the outer pieces alone, which lets the middle one repeat to any
    // width.
    for (int col = 4; col < 7; ++col) {
        auto [x, y] = cell(col, 2);
        sheet.fillRect(x, y + 3, 16, 10, withAlpha(ink, 110));
        sheet.hline(x, x + 15, y + 3, ink);
        sheet.hline(x, x + 15, y + 12, ink);
        if (col == 4) sheet.vline(x, y + 3, y + 12, ink);
        if (col == 6) sheet.vline(x + 15, y + 3, y + 12, ink);
    }
    {
        auto [x, y] = cell(7, 2);
        sheet.fillTriangle(x + 3, y + 5, x + 13, y + 5, x + 8, y + 12, ink);
        sheet.hline(x + 3, x + 13, y + 4, dark);
    }
    return sheet;
}

}  // namespace kestrune
