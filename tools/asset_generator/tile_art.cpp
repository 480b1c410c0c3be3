// Terrain and place tiles.
#include "tools/asset_generator/tile_art.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "tools/asset_generator/font_art.hpp"

#include "tools/asset_generator/tile_brushes.hpp"

namespace kestrune::tiles {

using namespace brush;


// The number picks the depth, 0 to 2 from deep to shallow, and the string names the tile. bridge()
// also passes 1, so its water has the depth of the plain water tile.
Canvas deepWater(const Look& l) { return waterOf(l, 0, "deep_water"); }
Canvas water(const Look& l) { return waterOf(l, 1, "water"); }
Canvas shallowWater(const Look& l) { return waterOf(l, 2, "shallow_water"); }
Canvas grass(const Look& l) { return groundOf(l, "grass"); }

// Dries out a copy of the look, so the caller's look is untouched and the usual ground painter can
// be reused. Only grass and grassDark are shifted, while the bushes below take their leaf colours
// from the original look and stand out green.
Canvas scrub(const Look& l) {
    Look dry = l;
    dry.grass = mix(l.grass, rgb(0xB0A050), 110), dry.grassDark = mix(l.grassDark, rgb(0x7A6A30), 110);
    Canvas c = groundOf(dry, "scrub");
    // The 7 by 5 dark ellipse starts at x - 3, y - 2, which centres it on the spot. The smaller,
    // lighter one sits up and to the left inside it as the lit side.
    for (auto [x, y] : spots(seedOf(l, "scrub-bush"), 3, 3)) {
        c.fillEllipse(x - 3, y - 2, 7, 5, shade(l.leafDark, 90));
        c.fillEllipse(x - 2, y - 2, 4, 3, l.leaf);
    }
    return c;
}

Canvas forest(const Look& l) {
    Canvas c = groundOf(l, "forest");
    // A dense stand: the ground shows only in the gaps.
    if (l.tree == Look::Tree::rooftop) c.fill(shade(l.leafDark, 70));
    // Trees go down roughly from back to front, so lower ones overlap those above. The ones at x =
    // -8 and x = 24 are 32 apart, a full tile width, so a tree cut at one edge is roughly
    // continued by the neighbouring forest tile. This relies on drawing outside the canvas being
    // clipped.
    treeAt(c, 0, -1, l);
    treeAt(c, 16, 1, l);
    treeAt(c, 8, 13, l);
    treeAt(c, -8, 15, l);
    treeAt(c, 24, 16, l);
    return c;
}

Canvas hills(const Look& l) {
    Canvas c = groundOf(l, "hills");
    // rounded knolls, lit from the upper left, each with a dark outline so
    // they read as raised ground and not as bushes
    for (auto [x, y, w] : {std::array<int, 3>{-2, 4, 20}, {14, 1, 20}, {5, 15, 22}}) {
        // h is the visible height of the knoll, and the ellipses are drawn about twice as tall so
        // that their upper half is the dome. For w = 20, h is 15: with y = 4 the ellipse starts at
        // row 4, the clear begins at row 19 and the base line lies on row 18.
        int h = w * 3 / 4;
        // Each knoll is built on its own canvas because the clear and the outline must act on that
        // knoll alone. Done directly on c, the clear would cut holes in the ground and in the
        // knolls already drawn.
        Canvas hump(S, S);
        hump.fillEllipse(x, y, w, h * 2, shade(l.grassDark, 80));
        hump.fillEllipse(x + 1, y + 1, w - 2, h * 2 - 2, mix(l.grass, rgb(0x8A7A40), 70));
        hump.fillEllipse(x + 3, y + 2, w / 2, h - 1, mix(l.grassLight, rgb(0xC8B870), 60));
        hump.clearRect(x - 1, y + h, w + 2, h + 2);
        hump.hline(x, x + w - 1, y + h - 1, shade(l.grassDark, 80));
        hump.outline(shade(l.grassDark, 55));
        c.draw(hump, 0, 0);
    }
    return c;
}

Canvas mountains(const Look& l) {
    Canvas c = groundOf(l, "mountains");
    c.fillRect(0, 0, S, S, withAlpha(l.rockDark, 110));
    switch (l.peak) {
        case Look::Peak::snowy:
        case Look::Peak::crags:
        case Look::Peak::volcano:
        case Look::Peak::ridge: {
            bool crags = l.peak == Look::Peak::crags, ridge = l.peak == Look::Peak::ridge;
            // Paints one peak with its tip at (cx, top) and its foot on row base. The ink triangle
            // is one pixel larger and goes first, so a dark rim remains around the two faces,
            // light on the left and darker on the right. base must be greater than top, since the
            // cap divides by their difference.
            auto peakAt = [&](int cx, int top, int half, int base) {
                c.fillTriangle(cx - half - 1, base + 1, cx, top - 1, cx + half + 1, base + 1, kInk);
                c.fillTriangle(cx - half, base, cx, top, cx, base, l.rockLight);
                c.fillTriangle(cx, top, cx + half, base, cx, base, l.rock);
                c.line(cx + 1, top + 3, cx + half / 2, base, l.rockDark);
                // A volcano uses the cap colour for a flat rim five pixels wide and a tongue that
                // narrows down the slope to top + 6.
                if (l.peak == Look::Peak::volcano) {
                    c.fillRect(cx - 2, top, 5, 2, l.peakCap);
                    c.fillTriangle(cx - 2, top + 1, cx, top + 6, cx + 2, top + 1, l.peakCap);
                } else if (!crags) {
                    // The cap covers the top third, and its half width follows from similar
                    // triangles so its corners stay on the slopes. For the front peak, top 2, base
                    // 30 and half 13 give cap = 28 / 3 = 9 and a half width of 9 * 13 / 28 = 4, so
                    // it spans columns 9 to 17 on row 11.
                    int cap = (base - top) / 3;
                    c.fillTriangle(cx - cap * half / (base - top), top + cap, cx, top,
                                   cx + cap * half / (base - top), top + cap, l.peakCap);
                    if (ridge) c.set(cx, top + cap + 1, rgb(0xE0F8FF));
                }
            };
            // The tallest peak is drawn last so it stands in front. Crags and ridges get three
            // narrow peaks, the other shapes two broad ones. The feet lie on row 30 to leave row
            // 31 for the ink rim; these fixed positions assume a 32-pixel tile.
            if (crags || ridge) {
                peakAt(6, 8, 6, 30);
                peakAt(25, 6, 6, 30);
                peakAt(15, 1, 8, 30);
            } else {
                peakAt(20, 10, 11, 30);
                peakAt(13, 2, 13, 30);
            }
            break;
        }
        case Look::Peak::mesa: {
            // two flat-topped buttes with sloping, banded sides
            auto butte = [&](int left, int right, int top, int slope) {
                c.fillTriangle(left - slope - 1, 31, left, top - 1, left, 31, kInk);
                c.fillTriangle(right + slope + 1, 31, right, top - 1, right, 31, kInk);
                c.fillRect(left, top - 1, right - left + 1, 32 - top + 1, kInk);
                c.fillTriangle(left - slope, 31, left, top, left, 31, l.rockLight);
                c.fillRect(left, top, right - left + 1, 32 - top, l.rock);
                c.fillTriangle(right + slope, 31, right, top, right, 31, l.rockDark);
                c.hline(left, right, top, l.peakCap);
                c.hline(left, right, top + 1, l.peakCap);
                // Strata every five rows, with the left end moved out to follow the slope. For the
                // front butte (left 5, top 6, slope 4) the bands on rows 11, 16, 21 and 26 start
                // at columns 5, 4, 3 and 2. They stop at right because the far slope is already
                // filled with the band colour.
                for (int y = top + 5; y < 31; y += 5) c.hline(left - (y - top) * slope / (31 - top), right, y, l.rockDark);
            };
            // The smaller butte goes first so that the foot of the nearer one covers part of it.
            butte(20, 27, 14, 3);
            butte(5, 17, 6, 4);
            break;
        }
        case Look::Peak::towers: {
            // Each row is left column, top row, width. Neighbours overlap by one column (the first
            // covers 1 to 9, the second starts at 9), so they share a single ink line instead of
            // showing a double one.
            const int towers[4][3] = {{1, 6, 9}, {9, 0, 8}, {16, 4, 9}, {24, 9, 8}};
            for (auto& t : towers) {
                c.fillRect(t[0], t[1], t[2], S - t[1], kInk);
                c.fillRect(t[0] + 1, t[1] + 1, t[2] - 2, S - t[1] - 1, l.rock);
                // Windows sit on every third row and second column, inside the ink border. The
                // hash of the position picks the colour, so about a third get the cap colour and
                // the pattern does not depend on the look.
                for (int y = t[1] + 3; y < S; y += 3)
                    for (int x = t[0] + 2; x < t[0] + t[2] - 2; x += 2)
                        c.set(x, y, hash3(x, y, 7) % 3 ? l.rockLight : l.peakCap);
                c.vline(t[0] + 1, t[1] + 1, S - 1, l.rockDark);
            }
            break;
        }
    }
    return c;
}

Canvas swamp(const Look& l) {
    // The marsh colours are fixed; the look only feeds the seeds. Separate seed names for ground,
    // pools and reeds let each be scattered on its own, and the reeds come after the pools so they
    // can stand in them.
    Canvas c = noisy(rgb(0x4E5A34), rgb(0x3A4426), rgb(0x66704A), seedOf(l, "swamp"), 14, 8);
    for (auto [x, y] : spots(seedOf(l, "swamp-pools"), 2, 3)) {
        c.fillEllipse(x - 3, y - 1, 11, 6, rgb(0x2E4A3A));
        c.hline(x, x + 3, y + 1, rgb(0x5A8070));
    }
    for (auto [x, y] : spots(seedOf(l, "swamp-reeds"), 3, 2)) {
        c.vline(x, y - 4, y, rgb(0x6A7A3A));
        c.vline(x + 2, y - 3, y, rgb(0x6A7A3A));
        c.set(x, y - 5, rgb(0x5A3A1E));
    }
    return c;
}

Canvas desert(const Look& l) {
    Canvas c = noisy(rgb(0xE2C27A), rgb(0xC8A45E), rgb(0xF2DA98), seedOf(l, "desert"), 8, 8);
    for (int k = 0; k < 4; ++k) {
        int y0 = 4 + k * 8;
        for (int x = 0; x < S; ++x) {
            // A stepped zigzag that climbs from 0 to 2 over eight columns and falls back over the
            // next eight. With k = 0, columns 0 to 7 give offsets 0,0,0,1,1,1,2,2. The period of
            // 16 divides the tile width, so ripples meet across tile edges, and k * 5 shifts each
            // row so the crests do not line up.
            int y = y0 + ((x + k * 5) % 16 < 8 ? (x + k * 5) % 8 / 3 : 2 - (x + k * 5) % 8 / 3);
            c.set(x, y, rgb(0xC09A56));
        }
    }
    return c;
}

Canvas road(const Look& l) {
    std::uint32_t seed = seedOf(l, "road");
    switch (l.road) {
        case Look::Road::dirt:
        case Look::Road::trail:
        case Look::Road::sand: {
            Canvas c = noisy(l.path, l.pathDark, l.pathLight, seed, 10, 8);
            // Pebbles, each a dark pixel with a shadow to the right and a highlight above.
            // Offsetting the seed keeps them from following the ground noise, and the trail
            // patches below use another offset for the same reason.
            for (auto [x, y] : spots(seed + 1, 3, 3)) {
                c.set(x, y, l.pathDark);
                c.set(x + 1, y, shade(l.pathDark, 80));
                c.set(x, y - 1, l.pathLight);
            }
            if (l.road == Look::Road::trail)
                for (auto [x, y] : spots(seed + 2, 2, 4)) c.fillEllipse(x, y, 3, 2, l.pathDark);
            return c;
        }
        case Look::Road::paved: {
            Canvas c = noisy(l.path, l.pathDark, shade(l.path, 125), seed, 12, 10);
            // Two lane dashes of six rows, starting 16 rows apart. The gap is ten rows both within
            // the tile and across the join to the next one below, so the marking stays even along
            // a vertical run of tiles.
            c.fillRect(14, 2, 4, 6, l.pathLight);
            c.fillRect(14, 18, 4, 6, l.pathLight);
            if (l.theme == "postapoc") {
                c.line(2, 28, 10, 20, l.pathDark);
                c.line(10, 20, 13, 21, l.pathDark);
                c.set(22, 9, rgb(0x6A8A3A)), c.set(23, 8, rgb(0x6A8A3A));
            }
            return c;
        }
        case Look::Road::cobbles: {
            Canvas c(S, S, l.pathDark);
            for (int row = 0; row < 6; ++row)
                for (int k = -1; k < 6; ++k) {
                    // Odd rows shift by half a stone, like brickwork. Starting k at -1 fills the
                    // left edge of those rows with a stone at x = -3, and k = 5 fills the right
                    // edge of the even rows at x = 30.
                    int x = k * 6 + (row % 2) * 3, y = row * 6 - 1;
                    Rgba face = shade(l.path, 92 + static_cast<int>(hash3(seed, k, row) % 16));
                    c.fillEllipse(x, y, 6, 6, face);
                    c.set(x + 2, y + 1, l.pathLight);
                }
            return c;
        }
        case Look::Road::walkway: {
            Canvas c(S, S, l.path);
            for (int k = 0; k < S; k += 8) c.hline(0, S - 1, k, l.pathDark);
            // Studs sit midway between the seams, and alternate rows move two pixels right: rows 4
            // and 20 start at column 0, rows 12 and 28 at column 2.
            for (int y = 0; y < S; y += 8)
                for (int x = 0; x < S; x += 4) c.set(x + (y / 8) % 2 * 2, y + 4, l.pathLight);
            c.vline(0, 0, S - 1, l.pathDark);
            c.vline(S - 1, 0, S - 1, l.pathDark);
            return c;
        }
    }
    // Each case above returns, so this plain tile is reached only if road holds a value outside
    // the listed ones.
    return Canvas(S, S, l.path);
}

Canvas bridge(const Look& l) {
    Canvas c = waterOf(l, 1, "bridge");
    // The ink slab goes down first and shows through as the one-pixel gaps between planks, which
    // are three wide on a step of four. The rails then cover the plank ends, and the posts go on
    // top of the rails. The deck runs left to right, and the plank spacing carries on into the
    // next tile.
    c.fillRect(0, 5, S, 22, kInk);
    for (int x = 0; x < S; x += 4) {
        c.fillRect(x, 6, 3, 20, shade(l.wood, 95 + static_cast<int>(hash3(x, 3, 9) % 10)));
        c.vline(x, 6, 25, l.woodLight);
    }
    c.fillRect(0, 4, S, 2, l.woodDark);
    c.fillRect(0, 26, S, 2, l.woodDark);
    for (int x = 2; x < S; x += 10) {
        c.fillRect(x, 3, 2, 4, l.woodDark);
        c.fillRect(x, 25, 2, 4, l.woodDark);
    }
    return c;
}

Canvas town(const Look& l) {
    Canvas c = groundOf(l, "town");
    switch (l.town) {
        case Look::Town::houses:
        case Look::Town::port:
            // The lowest house is drawn last so it overlaps the two behind. For a port, the sea
            // strip and the boat are added after the houses so that nothing covers them.
            house(c, 2, 2, 13, l.roof, l.roofDark, l.house);
            house(c, 17, 4, 13, l.roofDark, shade(l.roofDark, 70), l.house);
            house(c, 9, 15, 14, l.roof, l.roofDark, l.house);
            if (l.town == Look::Town::port) {
                c.fillRect(0, 27, S, 5, l.sea);
                c.fillRect(24, 20, 2, 10, l.trunk);
                c.fillTriangle(26, 20, 26, 26, 30, 25, rgb(0xF0F0E8));
            }
            break;
        case Look::Town::domes:
            for (auto [x, y, w] : {std::array<int, 3>{1, 6, 16}, {16, 2, 14}, {9, 16, 16}}) {
                c.fillEllipse(x - 1, y - 1, w + 2, w + 2, kInk);
                c.fillEllipse(x, y, w, w, l.roof);
                // Cuts the full ellipse down to a dome, starting one row below the base line drawn
                // at y + w / 2. The clear removes the ground there as well, which is why the
                // ground is laid back underneath after the loop.
                c.clearRect(x - 1, y + w / 2 + 1, w + 2, w / 2 + 1);
                c.fillEllipse(x + 2, y + 2, w / 3, w / 4, rgb(0xFFFFFF));
                c.hline(x, x + w - 1, y + w / 2, l.roofDark);
                c.fillRect(x + w / 2 - 1, y + w / 2 - 3, 3, 3, l.house);
            }
            {
                // The domes are placed over a new ground made from the same look and name, so the
                // areas cleared under them are filled with matching ground. The mast follows at
                // column 23, the middle of the second dome.
                Canvas g = groundOf(l, "town");
                g.draw(c, 0, 0);
                c = g;
            }
            c.vline(23, 0, 4, l.roofDark);
            c.set(23, 0, rgb(0xFF4040));
            break;
        case Look::Town::skyline:
        case Look::Town::neon: {
            // Left column, top row and width of each block; as with the mountain towers,
            // neighbours share one ink column. About three in four window positions are lit.
            const int blocks[5][3] = {{1, 10, 7}, {7, 3, 8}, {14, 7, 7}, {20, 1, 7}, {26, 12, 6}};
            for (auto& b : blocks) {
                c.fillRect(b[0], b[1], b[2], S - b[1], kInk);
                c.fillRect(b[0] + 1, b[1] + 1, b[2] - 2, S - b[1] - 1, l.roof);
                for (int y = b[1] + 3; y < S - 1; y += 3)
                    for (int x = b[0] + 2; x < b[0] + b[2] - 1; x += 2)
                        if (hash3(x, y, 11) % 4) c.set(x, y, l.house);
                // Neon towns get a bright bar along each roof. The left column divided by 7 picks
                // its colour: 7 and 26 give the odd values 1 and 3 and turn pink, while 1, 14 and
                // 20 give 0, 2 and 2 and use the wall colour.
                if (l.town == Look::Town::neon) c.hline(b[0], b[0] + b[2] - 1, b[1] + 1, (b[0] / 7) % 2 ? rgb(0xFF3AA0) : l.house);
            }
            break;
        }
        case Look::Town::shacks:
            for (auto [x, y] : {std::pair{2, 4}, {17, 2}, {8, 16}}) {
                c.fillRect(x, y + 4, 13, 9, kInk);
                c.fillRect(x + 1, y + 5, 11, 7, l.house);
                for (int k = x + 2; k < x + 12; k += 2) c.vline(k, y + 5, y + 11, shade(l.house, 80));
                // A single-pitch roof, low on the left and four rows higher on the right,
                // overhanging the walls at both sides. The ink line retraces its upper edge.
                c.fillTriangle(x - 1, y + 5, x + 14, y + 1, x + 14, y + 5, l.roof);
                c.line(x - 1, y + 5, x + 14, y + 1, kInk);
                c.fillRect(x + 5, y + 8, 3, 4, kInk);
                c.set(x + 10, y + 7, rgb(0xA0522D));
            }
            c.fillRect(26, 24, 4, 6, rgb(0x3A5A7A));
            break;
        case Look::Town::falseFronts:
            for (auto [x, y] : {std::pair{1, 3}, {17, 5}, {9, 17}}) {
                c.fillRect(x, y, 14, 12, kInk);
                c.fillRect(x + 1, y + 1, 12, 10, l.house);
                // The roof colour is only a flat band across the top of the facade, so these
                // buildings read as square fronts with no pitched roof.
                c.fillRect(x + 1, y + 1, 12, 3, l.roof);
                for (int k = x + 2; k < x + 13; k += 3) c.vline(k, y + 4, y + 10, shade(l.house, 85));
                c.fillRect(x + 5, y + 6, 4, 5, kInk);
                c.hline(x, x + 13, y + 5, l.roofDark);
            }
            break;
        case Look::Town::gothic:
            house(c, 1, 1, 14, l.roof, l.roofDark, l.house);
            house(c, 17, 3, 13, l.roof, l.roofDark, l.house);
            house(c, 9, 15, 14, l.roof, l.roofDark, l.house);
            for (auto [x, y] : {std::pair{5, 8}, {21, 10}, {13, 22}, {17, 22}}) c.fillRect(x, y, 2, 2, rgb(0xF0C040));
            c.fillTriangle(26, 0, 28, -6, 30, 0, l.roofDark);
            break;
        case Look::Town::smokestacks:
            house(c, 1, 10, 13, l.roof, l.roofDark, l.house);
            house(c, 15, 14, 15, l.roof, l.roofDark, l.house);
            // The stacks come after the houses and end on row 15, so their feet overlap the roof
            // of the right-hand house, which starts at row 14. The smoke fills rows 0 to 3, right
            // above the stack tops on row 4.
            for (int x : {20, 25}) {
                c.fillRect(x, 4, 3, 12, kInk);
                c.fillRect(x + 1, 5, 1, 11, l.house);
            }
            c.fillEllipse(18, 0, 6, 4, rgb(0xB0B0B0));
            c.fillEllipse(24, 0, 6, 4, rgb(0x909090));
            break;
    }
    return c;
}

Canvas village(const Look& l) {
    Canvas c = groundOf(l, "village");
    // Roofs and walls use fixed straw and clay tones instead of the look's house colours, so only
    // the ground and the fence change from look to look.
    house(c, 3, 4, 12, rgb(0xC8A048), rgb(0x8A6A28), rgb(0xD8C8A0));
    house(c, 17, 13, 12, rgb(0xC8A048), rgb(0x8A6A28), rgb(0xD8C8A0));
    c.fillRect(5, 24, 8, 1, l.trunk);
    c.vline(5, 22, 25, l.trunk);
    c.vline(12, 22, 25, l.trunk);
    return c;
}

Canvas castle(const Look& l) {
    Canvas c = groundOf(l, "castle");
    Rgba wallC = rgb(0xA8A8B0), dark = rgb(0x6A6A74);
    c.fillRect(4, 12, 24, 17, kInk);
    c.fillRect(5, 13, 22, 15, wallC);
    for (int x = 5; x < 27; x += 4) c.fillRect(x, 11, 2, 2, wallC);
    // The towers are drawn after the wall and its battlements, so they cover both ends of it,
    // including the outermost merlons at columns 5 and 25.
    for (int tx : {1, 23}) {
        c.fillRect(tx, 6, 8, 23, kInk);
        c.fillRect(tx + 1, 7, 6, 21, shade(wallC, 110));
        c.fillTriangle(tx, 7, tx + 4, 0, tx + 8, 7, rgb(0x3A5AA8));
        c.line(tx, 7, tx + 4, 0, kInk);
        c.line(tx + 4, 0, tx + 8, 7, kInk);
        c.fillRect(tx + 3, 12, 2, 3, kInk);
    }
    c.fillRect(13, 19, 6, 9, kInk);
    // An ellipse as wide as the gate, overlapping its top rows, turns the square opening into an
    // arch. The mausoleum door is made in the same way.
    c.fillEllipse(13, 17, 6, 5, kInk);
    c.hline(5, 26, 27, dark);
    c.vline(16, 4, 10, kInk);
    c.fillRect(17, 4, 4, 3, rgb(0xD03030));
    return c;
}

Canvas dungeonEntrance(const Look& l) {
    Canvas c = groundOf(l, "dungeon_entrance");
    switch (l.entrance) {
        case Look::Entrance::cave:
        case Look::Entrance::seaCave: {
            if (l.entrance == Look::Entrance::seaCave) c.fillRect(0, 24, S, 8, l.sea), c.hline(0, S - 1, 24, l.seaLight);
            c.fillEllipse(1, 3, 30, 32, kInk);
            c.fillEllipse(2, 4, 28, 30, l.rock);
            c.fillEllipse(4, 5, 12, 10, l.rockLight);
            c.fillEllipse(9, 12, 14, 18, kBlack);
            c.fillRect(9, 21, 14, 5, kBlack);
            c.hline(2, 29, 26, l.rockDark);
            if (l.entrance == Look::Entrance::seaCave) c.fillRect(9, 25, 14, 7, l.seaDark);
            else c.clearRect(2, 27, 28, 5);
            // The cave's rock ellipse runs past the bottom of the tile, and clearing from row 27
            // gives it a flat foot but takes the ground with it. Drawing the result over ground
            // with the same look and name fills that strip to match.
            Canvas g = groundOf(l, "dungeon_entrance");
            if (l.entrance == Look::Entrance::seaCave) g.fillRect(0, 24, S, 8, l.sea);
            g.draw(c, 0, 0);
            return g;
        }
        case Look::Entrance::hatch:
        case Look::Entrance::serviceHatch: {
            bool round = l.entrance == Look::Entrance::hatch;
            if (round) {
                c.fillEllipse(3, 3, 26, 26, kInk);
                c.fillEllipse(4, 4, 24, 24, l.doorFace);
                c.fillEllipse(8, 8, 16, 16, l.doorDark);
                c.fillEllipse(10, 10, 12, 12, l.doorFace);
                c.line(16, 6, 16, 26, l.doorDark);
                c.line(6, 16, 26, 16, l.doorDark);
                c.fillRect(14, 14, 5, 5, l.doorMetal);
            } else {
                c.fillRect(4, 4, 24, 24, kInk);
                c.fillRect(5, 5, 22, 22, l.doorFace);
                for (int k = 0; k < 22; ++k)
                    for (int m = 0; m < 3; ++m)
                        c.set(5 + k, 5 + m, ((k + m) / 3) % 2 ? l.doorMetal : kInk);
                c.fillRect(9, 12, 14, 12, l.doorDark);
                for (int y = 13; y < 24; y += 2) c.hline(10, 21, y, shade(l.doorDark, 60));
                c.set(25, 25, l.accent);
            }
            return c;
        }
        case Look::Entrance::bunker: {
            c.fillRect(3, 6, 26, 22, kInk);
            c.fillRect(4, 7, 24, 20, l.stone);
            c.hline(4, 27, 7, l.stoneLight);
            c.fillRect(9, 13, 14, 14, kBlack);
            for (int y = 16; y < 27; y += 3) c.hline(10, 21, y, l.stoneDark);
            c.fillTriangle(13, 8, 16, 4, 19, 8, rgb(0xE8C020));
            c.fillTriangle(13, 8, 16, 4, 19, 8, rgb(0xE8C020));
            c.set(16, 6, kInk);
            return c;
        }
        case Look::Entrance::mine: {
            c.fillEllipse(0, 2, 32, 34, l.rockDark);
            c.fillEllipse(1, 3, 30, 32, l.rock);
            c.fillRect(8, 10, 16, 22, kBlack);
            // The props go over the edges of the black opening and the beam over the tops of the
            // props. The sleepers are drawn after the rails and stick out one pixel on either side
            // of them.
            c.fillRect(6, 9, 3, 23, l.wood);
            c.fillRect(23, 9, 3, 23, l.wood);
            c.fillRect(5, 7, 22, 3, l.woodDark);
            c.hline(5, 26, 7, l.woodLight);
            c.vline(12, 20, 31, l.metal);
            c.vline(19, 20, 31, l.metal);
            for (int y = 22; y < 32; y += 3) c.hline(11, 20, y, l.woodDark);
            return c;
        }
        case Look::Entrance::mausoleum: {
            Rgba st = rgb(0x8A8890), dk = rgb(0x4A4850);
            c.fillRect(4, 10, 24, 20, kInk);
            c.fillRect(5, 11, 22, 18, st);
            c.fillTriangle(3, 11, 16, 2, 29, 11, kInk);
            c.fillTriangle(5, 10, 16, 4, 27, 10, st);
            for (int x : {7, 23}) c.fillRect(x, 12, 2, 16, shade(st, 120)), c.vline(x + 2, 12, 27, dk);
            c.fillRect(12, 16, 8, 13, kBlack);
            c.fillEllipse(12, 13, 8, 6, kBlack);
            c.vline(16, 5, 9, dk);
            c.hline(14, 18, 7, dk);
            return c;
        }
        case Look::Entrance::sewer: {
            Rgba brick = rgb(0x8A4A32);
            c.fillEllipse(2, 4, 28, 30, kInk);
            c.fillEllipse(3, 5, 26, 28, brick);
            // Brick joints fan out from the centre (16, 18) to points four columns apart on row 5.
            // The black opening drawn next hides their inner part, leaving them only on the arch.
            for (int k = 0; k < 8; ++k) c.line(16, 18, 16 + (k - 4) * 4, 5, shade(brick, 70));
            c.fillEllipse(8, 10, 16, 20, kBlack);
            c.clearRect(3, 24, 26, 8);
            for (int x = 10; x < 23; x += 3) c.vline(x, 11, 23, rgb(0x6A6A6A));
            Canvas g = groundOf(l, "dungeon_entrance");
            g.draw(c, 0, 0);
            // The channel has to be painted on g, after the clear and the new ground. Painted on c
            // before the clear, these rows from 24 down would have been wiped.
            g.fillRect(12, 24, 8, 8, l.sea);
            return g;
        }
    }
    return c;
}

Canvas ruins(const Look& l) {
    Canvas c = groundOf(l, "ruins");
    Rgba st = rgb(0xA8A49C), dk = rgb(0x6E6A62);
    for (auto [x, y, h] : {std::array<int, 3>{4, 6, 12}, {19, 3, 16}, {11, 17, 7}}) {
        // The ink block is one pixel larger on each side than the 5-pixel column, which leaves a
        // rim. A dark right edge and a light top row keep the light coming from the upper left,
        // and the differing heights make the columns look broken.
        c.fillRect(x - 1, y - 1, 7, h + 2, kInk);
        c.fillRect(x, y, 5, h, st);
        c.vline(x + 4, y, y + h - 1, dk);
        c.hline(x, x + 4, y, shade(st, 115));
        c.set(x + 1, y - 1, Rgba{}), c.set(x + 3, y - 1, kInk);
    }
    for (auto [x, y] : spots(seedOf(l, "rubble"), 3, 3)) c.fillRect(x, y, 3, 2, dk);
    return c;
}


}  // namespace kestrune::tiles
