/*
 * Paints the surfaces and shapes that map tiles are put together from. Ground, water, wall and
 * floor builders return a whole canvas, while trees, houses, tufts and door leaves are stamped
 * onto a canvas the caller passes in. A builder picks its pattern by an enum in the Look and its
 * colours mostly from the same Look. Random detail starts from seedOf, which hashes the theme and
 * a label, and is spread by hash3, spots or a local Scatter, so nothing is remembered between
 * calls. Layers go from back to front, which makes the order of the drawing calls part of the
 * picture.
 */
#include "tools/asset_generator/tile_brushes.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace kestrune::tiles::brush {

// FNV-1a over the theme and then the label, with 32-bit wraparound as part of the hash. No
// separator goes between them, so theme "ab" with label "c" equals "a" with "bc". The label must
// be a non-null, zero-terminated string.
std::uint32_t seedOf(const Look& l, const char* what) {
    std::uint32_t h = 2166136261u;
    // The cast to unsigned char keeps bytes above 127 from being sign-extended on platforms where
    // char is signed, which would give them another seed there.
    for (char c : l.theme) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    for (const char* p = what; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h;
}

// A field of base colour with scattered darker and lighter pixels.
Canvas noisy(Rgba base, Rgba dark, Rgba light, std::uint32_t seed, int darkPct, int lightPct) {
    Canvas c(S, S, base);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // One roll from 0 to 99 decides each pixel. With 12 and 8, rolls 0 to 11 turn dark, 12
            // to 19 light, and the remaining 80 keep the base. Dark is tested first, so if the two
            // add up to more than 100 the light share is what shrinks.
            int v = static_cast<int>(hash3(seed, x, y) % 100);
            if (v < darkPct) c.set(x, y, dark);
            else if (v < darkPct + lightPct) c.set(x, y, light);
        }
    return c;
}

// Points spread evenly over the tile (one per cell of a jittered grid), so
// details never bunch up or leave a bare corner.
std::vector<std::pair<int, int>> spots(std::uint32_t seed, int cells, int margin) {
    std::vector<std::pair<int, int>> out;
    // Whole division: three cells give a step of 10, so anchors stay out of columns and rows 30
    // and 31. The cell count must not be zero.
    int step = S / cells;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            std::uint32_t h = hash3(seed, i, j);
            // The margin is taken off both sides of the cell. Two cells with margin 4 leave 16 - 8
            // = 8 positions, so x is 4 to 11 or 20 to 27. The floor of 1 keeps the remainder below
            // from dividing by zero when the margins use up the cell.
            int span = std::max(1, step - 2 * margin);
            // The hash gives x directly and y after a shift by 8 bits; using the same bits for
            // both would put each point on its cell's diagonal. The result is only an anchor:
            // shapes drawn from it may reach past the margin.
            out.emplace_back(i * step + margin + static_cast<int>(h % span),
                             j * step + margin + static_cast<int>((h >> 8) % span));
        }
    return out;
}

// The anchor is the left blade. The tuft covers columns x to x + 2 and rows y - 1 to y + 1, so a
// margin of 1 is needed above and at least 2 columns to the right.
void tuft(Canvas& c, int x, int y, Rgba dark, Rgba light) {
    c.set(x, y, dark);
    c.set(x + 2, y, dark);
    c.set(x + 1, y + 1, dark);
    c.set(x, y - 1, light);
    c.set(x + 2, y - 1, light);
}

// Starts from a speckled or flat grass colour and adds the marks of the look's ground kind. Marks
// use seed + 1 or seed + 2 where they come from spots, so their layout does not follow the
// speckle, which uses the plain seed.
Canvas groundOf(const Look& l, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    switch (l.ground) {
        case Look::Ground::grass:
        case Look::Ground::island: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 12, 8);
            for (auto [x, y] : spots(seed + 1, 3, 2)) tuft(c, x, y, l.grassDark, l.grassLight);
            // Island ground is grass plus four flowers, painted after the tufts so that they stay
            // visible where the two meet.
            if (l.ground == Look::Ground::island)
                for (auto [x, y] : spots(seed + 2, 2, 4)) {
                    c.set(x, y, rgb(0xF8E060));
                    c.set(x + 1, y + 1, rgb(0xF06080));
                }
            return c;
        }
        case Look::Ground::moss: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 10, 6);
            for (auto [x, y] : spots(seed + 1, 3, 2)) {
                c.fillEllipse(x - 1, y - 1, 4, 3, l.grassLight);
                c.set(x, y, rgb(0xC8FFF0));
            }
            return c;
        }
        case Look::Ground::lawn: {
            Canvas c(S, S, l.grass);
            for (int y = 0; y < S; ++y)
                for (int x = 0; x < S; ++x) {
                    // Columns 8 to 15 and 24 to 31 get the mown stripe. Four stripes of 8 fill the
                    // tile, so light and dark keep alternating into the next one. The dark fleck
                    // is tested afterwards and wins over the stripe.
                    if ((x / 8) % 2) c.set(x, y, shade(l.grass, 108));
                    if (hash3(seed, x, y) % 100 < 7) c.set(x, y, l.grassDark);
                }
            return c;
        }
        case Look::Ground::cracked: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 6, 10);
            Scatter s(seed);
            for (int k = 0; k < 4; ++k) {
                int x = s.below(S), y = s.below(S);
                for (int n = 0; n < 10; ++n) {
                    c.set(x, y, l.grassDark);
                    // Each crack is a walk of ten steps. The extra term gives it a drift: none for
                    // k = 0, to the right for k = 1, down for k = 2 and both for k = 3, so the
                    // four cracks run differently.
                    x += s.below(3) - 1 + (k % 2);
                    y += s.below(3) - 1 + (k / 2 % 2);
                    // Wraps a crack that leaves one edge round to the opposite one. S is added
                    // first because -1 % 32 is -1 in C++; with it, -1 becomes 31.
                    x = (x + S) % S, y = (y + S) % S;
                }
            }
            return c;
        }
        case Look::Ground::prairie: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 8, 8);
            for (auto [x, y] : spots(seed + 1, 4, 1)) {
                // With a margin of 1, y can be 1, which puts the top of the blade on row -1 and
                // its tip on row -2. The drawing therefore counts on the canvas coping with pixels
                // off the tile.
                c.vline(x, y - 2, y, l.grassDark);
                c.set(x + 1, y - 3, l.grassLight);
            }
            return c;
        }
        case Look::Ground::lot: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 14, 8);
            for (auto [x, y] : spots(seed + 1, 2, 5)) {
                c.fillRect(x, y, 2, 1, rgb(0x8A8A9A));
                c.set(x + 2, y + 1, rgb(0xE040C0));
            }
            return c;
        }
        case Look::Ground::moor: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 14, 10);
            for (auto [x, y] : spots(seed + 1, 3, 2)) {
                c.set(x, y, rgb(0x7A4A7A));
                c.set(x + 1, y, rgb(0x5A3A5A));
                c.set(x, y + 1, rgb(0x5A3A5A));
            }
            return c;
        }
    }
    // Reached only when the ground value matches none of the cases above; the tile is then plain
    // grass colour.
    return Canvas(S, S, l.grass);
}

// Short light wave strokes over a water colour.
void waves(Canvas& c, Rgba light, std::uint32_t seed, int cells) {
    // A stroke is six pixels wide, more than the margin of 2 allows for, so one near the right
    // edge runs off the tile. The cell count is per side: 2 gives four strokes, 3 gives nine.
    for (auto [x, y] : spots(seed, cells, 2)) {
        c.set(x, y, light);
        c.set(x + 1, y - 1, light);
        c.set(x + 2, y - 1, light);
        c.set(x + 3, y, light);
        c.set(x + 4, y, light);
        c.set(x + 5, y - 1, light);
    }
}

// Depth 0 is the deepest water and 1 the open sea; other values take the shallow base colour, but
// the sand specks need exactly 2. Each layer of detail adds its own offset to the seed so that the
// layouts stay independent.
Canvas waterOf(const Look& l, int depth, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    Rgba base = depth == 0 ? l.seaDark : depth == 1 ? l.sea : mix(l.sea, l.seaLight, 90);
    // Deep water already has seaDark as its base, so its dark speckle needs a further shade or it
    // would vanish into the base.
    Rgba dark = depth == 0 ? shade(l.seaDark, 80) : l.seaDark;
    Canvas c = noisy(base, dark, shade(base, 112), seed, 6, 6);
    switch (l.water) {
        case Look::Water::neon:
            // A bright dash seven pixels long, with a three-pixel echo two rows lower, centred
            // under it at x + 2 to x + 4.
            for (auto [x, y] : spots(seed + 3, 2, 3)) {
                c.hline(x, x + 6, y, l.seaLight);
                c.hline(x + 2, x + 4, y + 2, rgb(0x30E0F0));
            }
            break;
        case Look::Water::murky:
            waves(c, l.seaLight, seed + 1, depth == 0 ? 2 : 3);
            for (auto [x, y] : spots(seed + 4, 2, 4)) c.fillEllipse(x, y, 4, 2, rgb(0x6E7A3A));
            break;
        case Look::Water::black:
            waves(c, l.seaLight, seed + 1, 2);
            break;
        case Look::Water::coolant:
            waves(c, l.seaLight, seed + 1, depth == 0 ? 2 : 3);
            for (auto [x, y] : spots(seed + 5, 2, 5)) c.set(x, y, rgb(0xFFFFFF));
            break;
        default:
            // Deep water draws its waves in the plain sea colour and fewer of them, four instead
            // of nine, so that it stays calmer and darker than the other depths.
            waves(c, depth == 0 ? l.sea : l.seaLight, seed + 1, depth == 0 ? 2 : 3);
            break;
    }
    if (depth == 2) {
        for (auto [x, y] : spots(seed + 6, 4, 1)) c.set(x, y, rgb(0xD8C890));
    }
    return c;
}

// The trunk goes in first because the crown hangs over its top two rows, y + 12 and y + 13. The
// crown's three ellipses shrink towards the upper left, which puts the light there.
void roundTree(Canvas& c, int x, int y, const Look& l) {
    c.fillRect(x + 6, y + 12, 3, 5, l.trunk);
    c.fillEllipse(x, y, 15, 14, l.leafDark);
    c.fillEllipse(x + 1, y + 1, 13, 11, l.leaf);
    c.fillEllipse(x + 3, y + 2, 6, 5, l.leafLight);
    c.set(x + 9, y + 8, l.leafDark);
    c.set(x + 4, y + 9, l.leafDark);
}

void pineTree(Canvas& c, int x, int y, const Look& l) {
    c.fillRect(x + 6, y + 14, 3, 4, l.trunk);
    // Tiers start four rows apart and are eight tall, so each one covers the lower half of the
    // tier above. The left half gets leafLight and the right half leaf, inside a dark rim.
    for (int k = 0; k < 3; ++k) {
        int top = y + k * 4;
        c.fillTriangle(x + 7, top, x - 1 + k, top + 8, x + 15 - k, top + 8, l.leafDark);
        c.fillTriangle(x + 7, top + 1, x + 1 + k, top + 7, x + 7, top + 7, l.leafLight);
        c.fillTriangle(x + 8, top + 1, x + 8, top + 7, x + 13 - k, top + 7, l.leaf);
    }
}

void palmTree(Canvas& c, int x, int y, const Look& l) {
    for (int k = 0; k < 12; ++k) {
        // Division by 5 makes the trunk lean: rows 0 to 4 keep their column, 5 to 9 move one to
        // the right, 10 and 11 move two. The second pixel is its shaded right side.
        c.set(x + 7 + k / 5, y + 6 + k, l.trunk);
        c.set(x + 8 + k / 5, y + 6 + k, shade(l.trunk, 70));
    }
    const int fronds[5][2] = {{-7, 2}, {-5, -3}, {0, -5}, {6, -3}, {8, 2}};
    // Each frond is an end point relative to the crown at (x + 7, y + 6). The light line lies one
    // row above the dark one, and an extra dark pixel under the tip makes it droop.
    for (auto& f : fronds) {
        c.line(x + 7, y + 6, x + 7 + f[0], y + 6 + f[1], l.leafDark);
        c.line(x + 7, y + 5, x + 7 + f[0], y + 5 + f[1], l.leaf);
        c.set(x + 7 + f[0], y + 7 + f[1], l.leafDark);
    }
    c.fillEllipse(x + 5, y + 5, 4, 3, rgb(0x6A4A20));
}

// The trunk takes three columns with its right one shaded. Branches are single lines starting on
// or next to the trunk, so moving the trunk means moving their first points too.
void deadTree(Canvas& c, int x, int y, const Look& l) {
    Rgba t = l.trunk, d = shade(l.trunk, 60);
    c.fillRect(x + 6, y + 5, 3, 13, t);
    c.vline(x + 8, y + 5, y + 17, d);
    c.line(x + 6, y + 9, x + 1, y + 4, t);
    c.line(x + 1, y + 4, x + 1, y + 1, t);
    c.line(x + 8, y + 7, x + 13, y + 2, t);
    c.line(x + 13, y + 2, x + 15, y + 3, t);
    c.line(x + 7, y + 5, x + 6, y, t);
    c.line(x + 4, y + 7, x + 3, y + 9, d);
}

void crystalTree(Canvas& c, int x, int y, const Look& l) {
    // Each shard is an x offset, a y offset and a width.
    const int shards[3][3] = {{2, 6, 4}, {6, 0, 5}, {11, 4, 4}};
    for (auto& s : shards) {
        int sx = x + s[0], sy = y + s[1], w = s[2];
        c.fillTriangle(sx, sy + 4, sx + w / 2, sy, sx + w, sy + 4, l.leafLight);
        // The height of 14 - s[1] makes up for the lower start, so every shard ends on row y + 17:
        // an offset of 6 gives 8 rows from y + 10, an offset of 0 gives 14 from y + 4. The extra
        // column matches the cap, whose corners are sx and sx + w.
        c.fillRect(sx, sy + 4, w + 1, 14 - s[1], l.leaf);
        c.vline(sx + w, sy + 4, y + 17, l.leafDark);
        c.vline(sx, sy + 4, y + 17, l.leafLight);
    }
    c.hline(x + 1, x + 15, y + 18, l.trunk);
}

// Stands in for a tree in looks that use roofs instead. The smaller fill leaves a dark parapet one
// pixel wide, and the palette's leaf colours serve as the roof colours.
void rooftop(Canvas& c, int x, int y, const Look& l) {
    c.fillRect(x, y + 2, 15, 14, l.leafDark);
    c.fillRect(x + 1, y + 3, 13, 12, l.leaf);
    c.fillRect(x + 3, y + 5, 4, 3, shade(l.leaf, 70));
    c.fillRect(x + 9, y + 9, 4, 4, shade(l.leaf, 120));
    c.set(x + 10, y + 10, kBlack);
    c.hline(x + 1, x + 13, y + 3, l.leafLight);
}

// The kinds share one anchor and stay within columns x - 1 to x + 15 and rows y to y + 18, so
// callers can place them without knowing which is drawn. A new kind should keep to that box; a
// value without a case draws nothing.
void treeAt(Canvas& c, int x, int y, const Look& l) {
    switch (l.tree) {
        case Look::Tree::round: roundTree(c, x, y, l); break;
        case Look::Tree::pine: pineTree(c, x, y, l); break;
        case Look::Tree::palm: palmTree(c, x, y, l); break;
        case Look::Tree::dead: deadTree(c, x, y, l); break;
        case Look::Tree::crystal: crystalTree(c, x, y, l); break;
        case Look::Tree::rooftop: rooftop(c, x, y, l); break;
    }
}

// A house seen from the front at a slant: wall, gable roof, door.
void house(Canvas& c, int x, int y, int w, Rgba roofColour, Rgba roofDark, Rgba wallColour) {
    // Everything hangs on h / 2. For w = 12, h is 8, the eaves lie on row y + 6 and the wall fills
    // rows y + 6 to y + 11.
    int h = w * 2 / 3;
    c.fillRect(x + 1, y + h / 2 + 2, w - 2, h / 2 + 2, wallColour);
    c.rect(x + 1, y + h / 2 + 2, w - 2, h / 2 + 2, kInk);
    // The roof comes after the wall so that it hides the wall's top outline. It sticks out two
    // pixels past the wall on each side.
    c.fillTriangle(x - 1, y + h / 2 + 2, x + w / 2, y, x + w, y + h / 2 + 2, roofColour);
    c.line(x - 1, y + h / 2 + 2, x + w / 2, y, kInk);
    c.line(x + w / 2, y, x + w, y + h / 2 + 2, kInk);
    c.hline(x - 1, x + w, y + h / 2 + 2, roofDark);
    // The door is three rows high and ends on the wall's bottom row for each width: with w = 12 it
    // fills rows y + 9 to y + 11.
    c.fillRect(x + w / 2 - 1, y + h / 2 + 4 + (h / 2 - 3), 2, 3, kInk);
}

// Gives a full wall tile in the look's wall style, which doors and windows then cut into. The
// courses have fixed places and the seed changes only shades, knots, pores and flecks, so walls
// with different labels still line up.
Canvas wallOf(const Look& l, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    Canvas c(S, S, l.wallFace);
    switch (l.wall) {
        case Look::Wall::stone:
        case Look::Wall::coral: {
            bool coral = l.wall == Look::Wall::coral;
            c.fill(l.wallDark);
            for (int row = 0; row < 4; ++row) {
                int off = row % 2 ? 5 : 0;
                // Starting at -1 fills the left end of shifted rows: with an offset of 5 that
                // stone begins at column -5, and without it columns 0 to 4 would stay mortar.
                for (int bx = -1; bx < 4; ++bx) {
                    int x = bx * 10 + off, y = row * 8;
                    Rgba face = shade(l.wallFace, 92 + static_cast<int>(hash3(seed, bx, row) % 16));
                    c.fillRect(x + 1, y + 1, 9, 6, face);
                    c.hline(x + 1, x + 9, y + 1, l.wallLight);
                    c.vline(x + 1, y + 1, y + 6, l.wallLight);
                    c.hline(x + 2, x + 9, y + 6, shade(face, 75));
                    if (coral)
                        for (int k = 0; k < 3; ++k)
                            c.set(x + 2 + static_cast<int>(hash3(seed, bx * 7 + k, row) % 7), y + 3 + k % 2,
                                  l.wallDark);
                }
            }
            break;
        }
        case Look::Wall::brick: {
            c.fill(shade(l.wallLight, 150));
            // Bricks repeat every 8 columns and the eight courses are an even number, so the bond
            // continues across tile edges in both directions.
            for (int row = 0; row < 8; ++row) {
                int off = row % 2 ? 4 : 0;
                for (int bx = -1; bx < 5; ++bx) {
                    int x = bx * 8 + off, y = row * 4;
                    Rgba face = shade(l.wallFace, 90 + static_cast<int>(hash3(seed, bx, row) % 20));
                    c.fillRect(x, y, 7, 3, face);
                    c.hline(x, x + 6, y + 2, shade(face, 78));
                }
            }
            break;
        }
        case Look::Wall::logs: {
            c.fill(l.wallDark);
            for (int row = 0; row < 5; ++row) {
                int y = row * 6 + 1;
                c.fillRect(0, y, S, 5, l.wallFace);
                c.hline(0, S - 1, y, l.wallLight);
                c.hline(0, S - 1, y + 4, shade(l.wallFace, 70));
                // The knot starts at column 3 to 28 and is two pixels wide, so it ends at 29 at
                // the latest and the edge does not cut it.
                int knot = static_cast<int>(hash3(seed, row, 0) % 26) + 3;
                c.set(knot, y + 2, l.wallDark);
                c.set(knot + 1, y + 2, l.wallDark);
            }
            break;
        }
        case Look::Wall::scrap: {
            // Panels as x, y, width and height, laid like a pinwheel. They leave a 4x4 square
            // uncovered at columns and rows 14 to 17, where the wallFace fill shows through.
            const int panels[4][4] = {{0, 0, 18, 14}, {18, 0, 14, 18}, {0, 14, 14, 18}, {14, 18, 18, 14}};
            for (int k = 0; k < 4; ++k) {
                auto& p = panels[k];
                Rgba face = k % 2 ? l.wallFace : mix(l.wallFace, rgb(0x8A8A84), 120);
                c.fillRect(p[0], p[1], p[2], p[3], face);
                for (int x = p[0] + 2; x < p[0] + p[2]; x += 3) c.vline(x, p[1] + 1, p[1] + p[3] - 2, shade(face, 82));
                c.rect(p[0], p[1], p[2], p[3], l.wallDark);
                c.set(p[0] + 2, p[1] + 2, l.wallLight);
                c.set(p[0] + p[2] - 3, p[1] + p[3] - 3, l.wallLight);
            }
            // Rust goes on last, over seams and rivets as well, on about 6 pixels in 100.
            for (int y = 0; y < S; ++y)
                for (int x = 0; x < S; ++x)
                    if (hash3(seed, x, y) % 100 < 6) c.set(x, y, rgb(0xA0522D));
            break;
        }
        case Look::Wall::steel:
        case Look::Wall::ferrocrete: {
            bool steel = l.wall == Look::Wall::steel;
            for (int py = 0; py < 2; ++py)
                for (int px = 0; px < 2; ++px) {
                    int x = px * 16, y = py * 16;
                    c.fillRect(x, y, 16, 16, l.wallFace);
                    c.hline(x, x + 15, y, l.wallLight);
                    c.vline(x, y, y + 15, l.wallLight);
                    // The dark edges follow the light ones and so take the shared corners at the
                    // upper right and lower left, which makes each panel look raised.
                    c.hline(x, x + 15, y + 15, l.wallDark);
                    c.vline(x + 15, y, y + 15, l.wallDark);
                    if (steel) {
                        for (auto [rx, ry] : {std::pair{2, 2}, {13, 2}, {2, 13}, {13, 13}}) c.set(x + rx, y + ry, l.wallDark);
                    } else {
                        c.set(x + 4, y + 8, l.wallDark);
                        c.set(x + 11, y + 8, l.wallDark);
                    }
                }
            // The band hides the seam between the upper and lower panels and fits exactly between
            // the rivets on rows 13 and 18.
            if (steel) c.fillRect(0, 14, S, 4, l.wallDark), c.hline(0, S - 1, 15, rgb(0xE8C020));
            else {
                for (int y = 0; y < S; ++y)
                    for (int x = 0; x < S; ++x)
                        if (hash3(seed, x, y) % 100 < 8) c.set(x, y, shade(l.wallFace, 88));
                c.line(3, 24, 12, 21, l.leafLight);
            }
            break;
        }
    }
    return c;
}

// Gives a full floor tile in the look's floor style, used both as a tile of its own and as the
// ground under furniture. Only flagstones and concrete use the seed; the other styles are the same
// for each label.
Canvas floorOf(const Look& l, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    Canvas c(S, S, l.stone);
    switch (l.floor) {
        case Look::Floor::flagstones: {
            c.fill(l.stoneDark);
            // The five stones, as x, y, width and height, cover the 32x32 tile exactly. Each is
            // filled one pixel in from its top and left, so the joints come from there alone and
            // adjoining tiles do not double them.
            const int stones[5][4] = {{0, 0, 14, 12}, {14, 0, 18, 12}, {0, 12, 19, 20}, {19, 12, 13, 9}, {19, 21, 13, 11}};
            for (int k = 0; k < 5; ++k) {
                auto& s = stones[k];
                Rgba face = shade(l.stone, 94 + static_cast<int>(hash3(seed, k, 1) % 12));
                c.fillRect(s[0] + 1, s[1] + 1, s[2] - 1, s[3] - 1, face);
                c.hline(s[0] + 1, s[0] + s[2] - 1, s[1] + 1, l.stoneLight);
                // The flecks stay inside the stone: for a width of 14 the remainder is 0 to 10,
                // giving offsets 2 to 12. A stone must be more than 3 pixels wide and high, or the
                // remainder has a divisor of zero or less.
                for (int n = 0; n < 4; ++n)
                    c.set(s[0] + 2 + static_cast<int>(hash3(seed, k, n) % (s[2] - 3)),
                          s[1] + 2 + static_cast<int>(hash3(seed, n, k) % (s[3] - 3)), shade(face, 88));
            }
            break;
        }
        case Look::Floor::concrete: {
            // Replaces the whole canvas, so the plain fill made above is not seen here; the joints
            // and the crack must come after it.
            c = noisy(l.stone, shade(l.stone, 92), shade(l.stone, 106), seed, 14, 10);
            c.hline(0, S - 1, 15, l.stoneDark);
            c.vline(15, 0, S - 1, l.stoneDark);
            c.line(20, 3, 27, 9, l.stoneDark);
            c.line(27, 9, 29, 13, l.stoneDark);
            break;
        }
        case Look::Floor::plating: {
            for (int py = 0; py < 2; ++py)
                for (int px = 0; px < 2; ++px) {
                    int x = px * 16, y = py * 16;
                    c.fillRect(x, y, 16, 16, l.stone);
                    c.rect(x, y, 16, 16, l.stoneDark);
                    c.hline(x + 1, x + 14, y + 1, l.stoneLight);
                    for (int k = 3; k < 13; k += 4)
                        for (int m = 3; m < 13; m += 4) {
                            c.set(x + k, y + m, l.stoneDark);
                            c.set(x + k + 1, y + m + 1, l.stoneLight);
                        }
                }
            break;
        }
        case Look::Floor::marble: {
            // Four squares of 16 pixels make a checkerboard that carries on over the tile edges.
            // Joints are drawn only on row 0 and column 0, since the neighbours bring the other
            // two sides.
            for (int y = 0; y < S; ++y)
                for (int x = 0; x < S; ++x) c.set(x, y, ((x / 16 + y / 16) % 2) ? l.stone : l.stoneLight);
            c.line(2, 4, 9, 12, l.stoneDark);
            c.line(9, 12, 13, 14, l.stoneDark);
            c.line(18, 20, 24, 26, l.stoneDark);
            c.line(24, 26, 30, 27, l.stoneDark);
            c.hline(0, S - 1, 0, l.stoneDark);
            c.vline(0, 0, S - 1, l.stoneDark);
            break;
        }
        case Look::Floor::tiles: {
            c.fill(l.stoneDark);
            for (int ty = 0; ty < 4; ++ty)
                for (int tx = 0; tx < 4; ++tx) {
                    c.fillRect(tx * 8 + 1, ty * 8 + 1, 7, 7, (tx + ty) % 2 ? l.stone : l.stoneLight);
                }
            break;
        }
    }
    return c;
}

Canvas boardsOf(const Look& l, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    Canvas c(S, S, l.wood);
    switch (l.boards) {
        case Look::Boards::planks:
        case Look::Boards::deck:
        case Look::Boards::laminate: {
            bool deck = l.boards == Look::Boards::deck;
            bool laminate = l.boards == Look::Boards::laminate;
            int h = deck ? 4 : 8;
            // Deck boards are 4 rows high and give eight to a tile, the others 8 rows and give
            // four.
            for (int row = 0; row * h < S; ++row) {
                int y = row * h;
                Rgba face = shade(l.wood, 94 + static_cast<int>(hash3(seed, row, 2) % 12));
                c.fillRect(0, y, S, h, face);
                c.hline(0, S - 1, y, deck ? rgb(0x201810) : l.woodDark);
                if (!laminate) {
                    c.hline(0, S - 1, y + 1, l.woodLight);
                    int gx = static_cast<int>(hash3(seed, row, 3) % 20);
                    // The grain streak is for tall boards only: on a 4-row deck board, y + 4 is
                    // already the first row of the next one.
                    if (h > 4) c.hline(gx, gx + 9, y + 4, shade(face, 85));
                }
                // Steps of 13 keep the end seams of neighbouring boards apart: the first four rows
                // land on columns 0 to 4, 13 to 17, 26 to 30 and, after wrapping, 7 to 11.
                int seam = static_cast<int>((row * 13 + (hash3(seed, row, 4) % 5)) % S);
                c.vline(seam, y, y + h - 1, l.woodDark);
                if (!laminate) {
                    // Nails sit two pixels either side of the seam and wrap round the tile. S is
                    // added before subtracting so that a seam at column 0 gives 30 and not a
                    // negative column.
                    c.set((seam + 2) % S, y + h / 2, l.woodDark);
                    c.set((seam + S - 2) % S, y + h / 2, l.woodDark);
                }
            }
            break;
        }
        case Look::Boards::grating: {
            c.fill(l.woodDark);
            for (int k = 0; k < S; k += 4) {
                c.hline(0, S - 1, k, l.wood);
                c.vline(k, 0, S - 1, l.wood);
            }
            // Every fourth bar is a bearer two rows thick, painted last so that it runs unbroken
            // over the upright bars.
            for (int k = 0; k < S; k += 16) {
                c.hline(0, S - 1, k, l.woodLight);
                c.hline(0, S - 1, k + 1, l.woodLight);
            }
            break;
        }
        case Look::Boards::parquet: {
            for (int by = 0; by < 4; ++by)
                for (int bx = 0; bx < 4; ++bx) {
                    int x = bx * 8, y = by * 8;
                    // Blocks alternate between lying and standing strips, four strips of 2 pixels
                    // each, and get their border last because the strips fill the block to its
                    // edge.
                    bool across = (bx + by) % 2;
                    for (int k = 0; k < 4; ++k) {
                        Rgba face = k % 2 ? l.wood : l.woodLight;
                        if (across) c.fillRect(x, y + k * 2, 8, 2, face);
                        else c.fillRect(x + k * 2, y, 2, 8, face);
                    }
                    c.rect(x, y, 8, 8, l.woodDark);
                }
            break;
        }
    }
    return c;
}

// The door leaf in a frame cut into the wall.
void doorLeaf(Canvas& c, const Look& l, int x, int y, int w, int h) {
    // Fills only the given rectangle; the frame around it is up to the caller. The ink outline at
    // the end covers the leaf's outermost pixels in all styles, so details that must show need to
    // stay one pixel inside.
    switch (l.door) {
        case Look::Door::wood:
        case Look::Door::brass: {
            c.fillRect(x, y, w, h, l.doorFace);
            for (int k = x + 3; k < x + w; k += 4) c.vline(k, y + 1, y + h - 1, l.doorDark);
            Rgba band = l.door == Look::Door::brass ? l.doorMetal : l.doorMetal;
            c.fillRect(x, y + 4, w, 2, band);
            c.fillRect(x, y + h - 7, w, 2, band);
            c.fillRect(x + w - 5, y + h / 2, 3, 3, l.door == Look::Door::brass ? l.doorMetal : rgb(0xC8B060));
            if (l.door == Look::Door::brass) {
                c.fillEllipse(x + w / 2 - 3, y + 8, 7, 7, l.doorMetal);
                c.fillEllipse(x + w / 2 - 2, y + 9, 5, 5, rgb(0x9AC8D0));
            }
            break;
        }
        case Look::Door::airlock: {
            c.fillRect(x, y, w, h, l.doorFace);
            c.vline(x + w / 2, y, y + h - 1, l.doorDark);
            for (int k = 0; k < w; ++k)
                for (int m = 0; m < 3; ++m)
                    if (((k + m) / 2) % 2) c.set(x + k, y + h - 4 + m, l.doorMetal);
                    else c.set(x + k, y + h - 4 + m, kInk);
            c.fillRect(x + w / 2 - 4, y + 6, 3, 8, shade(l.doorFace, 120));
            c.fillRect(x + w / 2 + 2, y + 6, 3, 8, shade(l.doorFace, 120));
            c.set(x + w - 3, y + 3, rgb(0x40FF60));
            break;
        }
        case Look::Door::scrap: {
            c.fillRect(x, y, w, h, l.doorFace);
            for (int k = x + 1; k < x + w; k += 3) c.vline(k, y, y + h - 1, shade(l.doorFace, 80));
            c.fillRect(x + 2, y + 6, 6, 5, l.doorMetal);
            c.fillRect(x + w - 8, y + h - 12, 5, 6, l.doorMetal);
            c.line(x, y + h / 2, x + w - 1, y + h / 2 + 2, kInk);
            c.fillRect(x + w - 4, y + h / 2 - 1, 2, 3, rgb(0xC8C0B0));
            break;
        }
        case Look::Door::modern: {
            c.fillRect(x, y, w, h, l.doorFace);
            // Two equal panels above and below the middle. For h = 30 each is 11 rows high, from y
            // + 3 and from y + 16; h has to be at least 10 for a panel to have any height.
            c.rect(x + 2, y + 3, w - 4, h / 2 - 4, l.doorDark);
            c.rect(x + 2, y + h / 2 + 1, w - 4, h / 2 - 4, l.doorDark);
            c.fillRect(x + w - 5, y + h / 2 - 1, 3, 2, l.doorMetal);
            break;
        }
    }
    c.rect(x, y, w, h, kInk);
}

} // namespace kestrune::tiles::brush
