// Floors, walls, doors, furniture, fields, signs and vehicle tiles.
#include "tools/asset_generator/tile_art.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "tools/asset_generator/font_art.hpp"

#include "tools/asset_generator/tile_brushes.hpp"

namespace kestrune::tiles {

using namespace brush;

// The label goes into the seed, so renaming it changes the random shading and flecks in floor
// styles that use the seed; the joints come from floorOf and stay put.
Canvas floorStone(const Look& l) { return floorOf(l, "floor_stone"); }
Canvas floorWood(const Look& l) { return boardsOf(l, "floor_wood"); }

Canvas floorBrick(const Look& l) {
    Canvas c(S, S, rgb(0x7A4A38));
    // herringbone of 8x4 bricks
    for (int by = -2; by < 10; ++by)
        for (int bx = -2; bx < 6; ++bx) {
            // Odd courses shift by half a brick: by = 1 gives 4 % 8 = 4, by = 2 gives 0. Both
            // loops start at -2 because shifted and upright bricks reach into the tile from beyond
            // its top and left edges.
            int x = bx * 8 + by * 4 % 8, y = by * 4;
            // The hash takes a fixed 5 instead of seedOf, so this floor comes out the same in
            // every look.
            Rgba face = shade(rgb(0xB0604A), 90 + static_cast<int>(hash3(bx, by, 5) % 18));
            // Parity picks a flat or an upright brick, and a remainder of -1 also counts as true,
            // so the pattern holds for negative indexes. Courses must run top down: the upright
            // brick at bx = 1, by = 1 fills columns 13 to 15, rows 5 to 11, then the flat one at
            // bx = 1, by = 2 covers its rows 9 to 11.
            if ((bx + by) % 2) c.fillRect(x + 1, y + 1, 7, 3, face);
            else c.fillRect(x + 1, y + 1, 3, 7, face);
        }
    (void)l;
    return c;
}

Canvas wall(const Look& l) { return wallOf(l, "wall"); }

Canvas wallWood(const Look& l) {
    Canvas c(S, S, l.woodDark);
    // Five columns of face leave the sixth in woodDark as the gap between boards. The last board
    // starts at column 30, so only two of its columns show.
    for (int x = 0; x < S; x += 6) {
        Rgba face = shade(l.wood, 80 + static_cast<int>(hash3(x, 1, 13) % 14));
        c.fillRect(x, 0, 5, S, face);
        c.vline(x, 0, S - 1, l.woodLight);
        // The knot falls in rows 6 to 25, exactly between the two rails painted afterwards on rows
        // 4 to 5 and 26 to 27, which would otherwise hide it.
        c.set(x + 2, 6 + static_cast<int>(hash3(x, 2, 13) % 20), l.woodDark);
    }
    c.fillRect(0, 4, S, 2, shade(l.woodDark, 80));
    c.fillRect(0, 26, S, 2, shade(l.woodDark, 80));
    return c;
}

Canvas door(const Look& l) {
    Canvas c = wallOf(l, "door");
    // The opening is one pixel wider than the leaf on each side and above it, which leaves an ink
    // frame. The leaf's 30 rows start at row 2 and so end on the tile's last row.
    c.fillRect(5, 1, 22, 31, kInk);
    doorLeaf(c, l, 6, 2, 20, 30);
    return c;
}

Canvas doorOpen(const Look& l) {
    Canvas c = wallOf(l, "door_open");
    c.fillRect(5, 1, 22, 31, kInk);
    // A whole floor tile is drawn and only the doorway's part copied at the same coordinates, so
    // its joints line up with those of a neighbouring floor tile.
    Canvas floor = floorOf(l, "door_open");
    // The mix amount rises from 0 in row 2 to 114 in row 21, fading the floor out of the dark;
    // from row 22 down the floor pixel is copied unmixed.
    for (int y = 2; y < S; ++y)
        for (int x = 6; x < 26; ++x) c.set(x, y, y < 22 ? mix(rgb(0x0C0A08), floor.get(x, y), (y - 2) * 6) : floor.get(x, y));
    c.fillRect(6, 2, 4, 30, l.doorFace);
    c.vline(9, 2, 31, l.doorDark);
    c.rect(6, 2, 4, 30, kInk);
    return c;
}

Canvas lockedDoor(const Look& l) {
    // Starting from the finished door keeps the "door" seed, so the wall around it matches the
    // unlocked tile and only bands and padlock differ.
    Canvas c = door(l);
    c.fillRect(6, 12, 20, 3, l.doorMetal);
    c.fillRect(6, 20, 20, 3, l.doorMetal);
    c.fillRect(12, 13, 9, 9, kInk);
    c.fillRect(13, 14, 7, 7, rgb(0xE0B030));
    c.ellipse(13, 9, 7, 8, kInk);
    c.fillRect(16, 16, 1, 3, kInk);
    return c;
}

Canvas window(const Look& l) {
    Canvas c = wallOf(l, "window");
    c.fillRect(6, 6, 20, 18, kInk);
    c.fillRect(7, 7, 18, 16, rgb(0x9AD0F0));
    c.fillTriangle(8, 8, 15, 8, 8, 15, rgb(0xE0F4FF));
    // The glazing bars go over the glint. They leave panes of equal size: columns 7 to 14 and 17
    // to 24, rows 7 to 13 and 16 to 22.
    c.fillRect(15, 7, 2, 16, l.woodDark);
    c.fillRect(7, 14, 18, 2, l.woodDark);
    c.fillRect(5, 24, 22, 3, l.woodLight);
    c.hline(5, 26, 26, l.woodDark);
    return c;
}

Canvas counter(const Look& l) {
    Canvas c = floorOf(l, "counter");
    switch (l.counter) {
        case Look::Counter::wood:
        case Look::Counter::bar: {
            bool bar = l.counter == Look::Counter::bar;
            Rgba top = bar ? shade(l.wood, 80) : l.woodLight, front = bar ? shade(l.woodDark, 80) : l.wood;
            // The body runs edge to edge without side outlines so that counters placed side by
            // side join up. Top and front cover rows 9 to 24, leaving ink lines at rows 8 and 25.
            c.fillRect(0, 8, S, 18, kInk);
            c.fillRect(0, 9, S, 8, top);
            c.hline(0, S - 1, 9, shade(top, 125));
            c.fillRect(0, 17, S, 8, front);
            // Joints fall on columns 3, 11, 19 and 27; the next would be 35, which is column 3 of
            // the tile to the right, so the spacing carries on.
            for (int x = 3; x < S; x += 8) c.vline(x, 18, 24, l.woodDark);
            if (bar) {
                c.fillRect(6, 4, 3, 8, rgb(0x3A7A3A)), c.fillRect(7, 2, 1, 3, rgb(0x3A7A3A));
                c.fillRect(20, 8, 4, 5, rgb(0xE0E8F0)), c.fillRect(21, 10, 2, 2, rgb(0xE0A030));
            } else {
                c.fillEllipse(20, 10, 6, 4, rgb(0xE0C040));
            }
            break;
        }
        case Look::Counter::console: {
            c.fillRect(0, 6, S, 22, kInk);
            c.fillRect(0, 7, S, 20, l.doorFace);
            c.fillRect(3, 9, 14, 9, rgb(0x0A2A3A));
            c.hline(4, 15, 11, rgb(0x40F0FF));
            c.hline(4, 11, 13, rgb(0x40F0FF));
            c.hline(4, 13, 15, rgb(0x40F0FF));
            // The index unfolds into a 2x2 block: k % 2 is the column and k / 2 the row, so the
            // red k = 1 sits at the upper right, at (25, 10).
            for (int k = 0; k < 4; ++k) c.fillRect(20 + (k % 2) * 5, 10 + (k / 2) * 5, 3, 3, k == 1 ? rgb(0xFF4040) : rgb(0x40FF60));
            c.fillRect(0, 22, S, 5, l.doorDark);
            break;
        }
        case Look::Counter::steel: {
            c.fillRect(0, 8, S, 18, kInk);
            c.fillRect(0, 9, S, 8, rgb(0xC0C4CC));
            c.hline(0, S - 1, 9, rgb(0xF0F2F8));
            c.fillRect(0, 17, S, 8, rgb(0x6A707A));
            c.fillRect(19, 5, 9, 7, rgb(0x2A2E36));
            c.fillRect(20, 6, 7, 3, rgb(0x60D060));
            break;
        }
    }
    return c;
}

Canvas column(const Look& l) {
    Canvas c = floorOf(l, "column");
    // The shadow must come first: the column covers its upper part down to row 25 and leaves the
    // rest showing below.
    c.fillEllipse(6, 20, 20, 10, withAlpha(kBlack, 90));
    c.fillEllipse(6, 4, 20, 22, kInk);
    c.fillEllipse(7, 5, 18, 20, rgb(0xB8B4AC));
    c.fillEllipse(9, 6, 7, 14, rgb(0xE0DCD4));
    c.ellipse(10, 9, 12, 12, rgb(0x8A867E));
    return c;
}

Canvas altar(const Look& l) {
    Canvas c = floorOf(l, "altar");
    c.fillRect(3, 9, 26, 18, kInk);
    c.fillRect(4, 10, 24, 16, rgb(0xC8C4BC));
    c.fillRect(4, 10, 24, 5, rgb(0xE4E0D8));
    c.fillRect(12, 10, 8, 16, rgb(0x8A2A3A));
    c.vline(16, 10, 25, rgb(0xE0B040));
    for (int x : {6, 24}) {
        c.fillRect(x, 4, 2, 7, rgb(0xF0F0E0));
        c.set(x, 2, rgb(0xFFD040)), c.set(x + 1, 3, rgb(0xFF9020)), c.set(x, 3, rgb(0xFFD040));
    }
    return c;
}

Canvas rocks(const Look& l) {
    Canvas c = groundOf(l, "rocks");
    // The first element names the array type, which lets the others be bare braces. Rocks are
    // listed back to front, so the lower ones overlap those behind. Width 15 gives height 15 * 3 /
    // 4 = 11.
    for (auto [x, y, w] : {std::array<int, 3>{2, 4, 15}, {16, 8, 14}, {6, 17, 17}}) {
        int h = w * 3 / 4;
        c.fillEllipse(x - 1, y - 1, w + 2, h + 2, kInk);
        c.fillEllipse(x, y, w, h, l.rock);
        c.fillEllipse(x + 2, y + 1, w / 2, h / 2, l.rockLight);
        c.hline(x + w / 2, x + w - 3, y + h - 2, l.rockDark);
    }
    return c;
}

Canvas chest(const Look& l) {
    Canvas c = floorOf(l, "chest");
    c.fillRect(5, 9, 22, 18, kInk);
    c.fillRect(6, 10, 20, 16, rgb(0x9A5A24));
    c.fillRect(6, 10, 20, 6, rgb(0xB87434));
    c.hline(6, 25, 10, rgb(0xD49454));
    c.hline(5, 26, 16, kInk);
    // Straps and latch are painted after the lid seam on row 16 so that they cross it; the latch
    // spans rows 14 to 18 with its keyhole on the seam.
    for (int x : {9, 22}) c.fillRect(x, 10, 2, 16, rgb(0xD0B040));
    c.fillRect(14, 14, 4, 5, rgb(0xF0D050));
    c.set(15, 16, kInk), c.set(16, 16, kInk);
    return c;
}

Canvas campfire(const Look& l) {
    Canvas c = noisy(rgb(0x7A6450), rgb(0x5A4838), rgb(0x927A62), seedOf(l, "campfire"), 10, 8);
    c.fillEllipse(4, 17, 24, 12, rgb(0x3A3028));
    for (int k = 0; k < 8; ++k) {
        int a = k * 45;
        // Whole-number offsets for eight stones on a flattened ring, 10 pixels across and 5 down
        // from the centre. The diagonals are rounded: k = 1 is 45 degrees and gives (7, 4).
        int dx = a == 0 ? 10 : a == 45 ? 7 : a == 90 ? 0 : a == 135 ? -7 : a == 180 ? -10 : a == 225 ? -7 : a == 270 ? 0 : 7;
        int dy = a == 0 ? 0 : a == 45 ? 4 : a == 90 ? 5 : a == 135 ? 4 : a == 180 ? 0 : a == 225 ? -4 : a == 270 ? -5 : -4;
        c.fillEllipse(14 + dx, 21 + dy, 4, 3, rgb(0x8A8680));
    }
    c.line(8, 25, 24, 19, rgb(0x6A4224));
    c.line(8, 19, 24, 25, rgb(0x5A3418));
    // The three flames share base row 23 and the axis at column 16, each narrower and shorter than
    // the last, so they must be painted from the largest to the smallest.
    c.fillTriangle(9, 23, 16, 4, 23, 23, rgb(0xE04010));
    c.fillTriangle(11, 23, 16, 9, 21, 23, rgb(0xF8A020));
    c.fillTriangle(13, 23, 16, 14, 19, 23, rgb(0xFFF080));
    return c;
}

Canvas fountain(const Look& l) {
    Canvas c = floorOf(l, "fountain");
    c.fillEllipse(2, 4, 28, 26, kInk);
    c.fillEllipse(3, 5, 26, 24, rgb(0xB8B4AC));
    c.fillEllipse(6, 8, 20, 18, rgb(0x3A7AC8));
    c.ellipse(9, 11, 14, 12, rgb(0x8AC0F0));
    c.fillRect(14, 8, 4, 10, rgb(0xD8D4CC));
    c.fillEllipse(11, 4, 10, 6, rgb(0xA0D4FF));
    c.set(13, 6, rgb(0xFFFFFF)), c.set(18, 5, rgb(0xFFFFFF));
    return c;
}

namespace {

// Shared base of the energy fields: dimmed noise from the base colour, crossed by six bright
// ripples starting at rows 3, 8, 13, 18, 23 and 28. The label seeds only the noise; the ripples
// are the same for each field.
Canvas field(const Look& l, const char* what, Rgba base, Rgba glow, Rgba hot) {
    Canvas c = noisy(shade(base, 55), shade(base, 40), shade(base, 70), seedOf(l, what), 12, 10);
    for (int k = 0; k < 6; ++k) {
        int y0 = 3 + k * 5;
        for (int x = 0; x < S; ++x) {
            // Four columns up, four down. For k = 1, column 0 gives 3 and stays on row 8, column 1
            // gives 4 and drops to row 9. The period of 8 divides the tile width, so ripples meet
            // at the side edges.
            int y = y0 + ((x + k * 3) % 8 < 4 ? 0 : 1);
            c.set(x, y, glow);
            if ((x + k) % 7 == 0) c.set(x, y - 1, hot);
        }
    }
    return c;
}

}  // namespace

Canvas fieldPoison(const Look& l) {
    Canvas c = field(l, "field_poison", rgb(0x3A8A30), rgb(0x7AE060), rgb(0xD0FF90));
    // With two cells and a margin of 4, anchors lie at 4 to 11 or 20 to 27, so a bubble four
    // pixels wide ends at 30 at most and stays whole.
    for (auto [x, y] : spots(seedOf(l, "bubbles"), 2, 4)) c.ellipse(x, y, 4, 4, rgb(0xD0FF90));
    return c;
}

Canvas fieldFire(const Look& l) {
    Canvas c = field(l, "field_fire", rgb(0x9A2A10), rgb(0xF06020), rgb(0xFFE060));
    for (auto [x, y] : spots(seedOf(l, "flames"), 3, 2)) {
        c.fillTriangle(x - 2, y + 3, x, y - 3, x + 2, y + 3, rgb(0xF8A020));
        c.set(x, y + 1, rgb(0xFFF0A0));
    }
    return c;
}

Canvas fieldSleep(const Look& l) {
    Canvas c = field(l, "field_sleep", rgb(0x6A3A9A), rgb(0xB070E0), rgb(0xF0D0FF));
    for (auto [x, y] : spots(seedOf(l, "zzz"), 2, 4)) {
        c.hline(x, x + 3, y, rgb(0xF0D0FF));
        c.line(x + 3, y, x, y + 3, rgb(0xF0D0FF));
        c.hline(x, x + 3, y + 3, rgb(0xF0D0FF));
    }
    return c;
}

Canvas lava(const Look& l) {
    Canvas c = noisy(rgb(0xE04A10), rgb(0xB02A08), rgb(0xFF8A20), seedOf(l, "lava"), 12, 14);
    Scatter s(seedOf(l, "crust"));
    for (int k = 0; k < 5; ++k) {
        // Each value is drawn in turn from the same Scatter, so adding or reordering draws moves
        // the patches that follow. The position is the patch centre, hence the half size
        // subtracted below.
        int x = s.below(S), y = s.below(S), w = 6 + s.below(6), h = 4 + s.below(4);
        c.fillEllipse(x - w / 2, y - h / 2, w, h, rgb(0x3A2018));
        c.set(x - w / 4, y - h / 4, rgb(0x5A3428));
    }
    for (auto [x, y] : spots(seedOf(l, "glow"), 3, 3)) c.set(x, y, rgb(0xFFF080));
    return c;
}

Canvas barrier(const Look& l) {
    // The wall is built from the default look instead of the one passed in, so the barrier does
    // not change with the look.
    Canvas c = wallOf(defaultLook(), "barrier");
    (void)l;
    c.fillRect(4, 2, 24, 30, kInk);
    c.fillEllipse(4, 0, 24, 14, kInk);
    c.fillRect(5, 6, 22, 26, rgb(0x2A1048));
    c.fillEllipse(5, 1, 22, 12, rgb(0x2A1048));
    for (int x = 7; x < 27; x += 4) c.vline(x, 3, 31, rgb(0x8A8A96));
    for (int y = 8; y < 32; y += 6) c.hline(5, 26, y, rgb(0x8A8A96));
    // a glowing rune seal across the bars
    c.ellipse(9, 11, 14, 14, rgb(0xD070FF));
    c.ellipse(10, 12, 12, 12, rgb(0xF0C0FF));
    c.line(16, 13, 16, 22, rgb(0xF0C0FF));
    c.line(12, 17, 20, 17, rgb(0xF0C0FF));
    return c;
}

// The argument must be a lower case a to z, since the capital is found by offset alone: 'c'
// becomes 'C', but 'A' would become '!'.
Canvas letter(const Look& l, char ch) {
    Canvas c(S, S, l.woodDark);
    c.fillRect(1, 1, 30, 30, kInk);
    c.fillRect(2, 2, 28, 28, mix(l.woodLight, rgb(0xF0E0B0), 110));
    c.hline(2, 29, 2, rgb(0xFFF4D0));
    c.hline(2, 29, 29, l.wood);
    for (auto [x, y] : {std::pair{3, 3}, {28, 3}, {3, 28}, {28, 28}}) c.set(x, y, l.woodDark);
    Glyph g = styledGlyph(ch - 'a' + 'A', FontStyle::classic);
    // The bold capital spans columns 1 to 6 and rows 0 to 6: scaled by 3 it
    // fills 18x21 pixels, centred on the plaque.
    drawGlyph(c, g, 16 - 3 * 4 + 1, 16 - 3 * 3 - 2 + 1, rgb(0x2A1A0E), 3);
    return c;
}

Canvas ship(const Look& l) {
    // No fill colour is given, so the ground stays clear for the tile below. The outline comes
    // last in this and the other two vehicles because it has to follow the finished shape.
    Canvas c(S, S);
    c.fillTriangle(16, 1, 16, 20, 27, 18, rgb(0xF4F0E4));
    c.fillTriangle(15, 4, 15, 20, 6, 18, rgb(0xE0DCD0));
    c.vline(16, 1, 22, l.woodDark);
    c.fillRect(3, 21, 27, 6, l.wood);
    c.fillRect(5, 26, 22, 3, l.woodDark);
    c.hline(3, 29, 21, l.woodLight);
    for (int x = 8; x < 28; x += 5) c.fillRect(x, 23, 2, 2, kInk);
    c.fillRect(17, 1, 5, 3, rgb(0xC03030));
    c.outline(kInk);
    return c;
}

Canvas horse(const Look& l) {
    Canvas c(S, S);
    Rgba coat = rgb(0x8A5A30), dark = rgb(0x5A3818);
    c.fillEllipse(6, 11, 18, 10, coat);
    c.fillRect(8, 19, 3, 9, coat), c.fillRect(20, 19, 3, 9, coat);
    c.fillRect(11, 19, 2, 8, dark), c.fillRect(18, 19, 2, 8, dark);
    c.fillTriangle(20, 14, 24, 4, 28, 13, coat);
    c.fillEllipse(23, 3, 7, 6, coat);
    c.fillRect(27, 6, 3, 3, coat);
    c.line(21, 5, 24, 2, dark);
    c.line(20, 7, 23, 3, dark);
    c.set(26, 5, kInk);
    c.line(6, 13, 3, 20, dark), c.line(5, 13, 2, 19, dark);
    // The saddle cloth is the only colour taken from the look; coat, mane and legs are fixed.
    c.fillRect(11, 11, 7, 3, l.cloth2);
    c.outline(kInk);
    return c;
}

Canvas balloon(const Look& l) {
    Canvas c(S, S);
    c.fillEllipse(5, 0, 22, 22, rgb(0xD03A2A));
    for (int k = 0; k < 3; ++k) c.fillEllipse(9 + k * 5, 0, 4, 21, k % 2 ? rgb(0xF0C040) : rgb(0xD03A2A));
    c.fillEllipse(8, 3, 5, 6, rgb(0xF07A5A));
    // The ropes start inside the envelope and end on the basket's top row, so they go between the
    // two: over the first and under the second.
    c.line(8, 18, 12, 24, kInk), c.line(24, 18, 20, 24, kInk);
    c.fillRect(11, 24, 10, 6, l.wood);
    c.hline(11, 20, 24, l.woodLight);
    c.outline(kInk);
    return c;
}


}  // namespace kestrune::tiles
