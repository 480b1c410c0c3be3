#include "tools/asset_generator/tile_art.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "tools/asset_generator/font_art.hpp"

namespace kestrune::tiles {

namespace {

constexpr int S = 32;
const Rgba kInk = rgb(0x1A1410);
const Rgba kBlack = rgb(0x000000);

std::uint32_t seedOf(const Look& l, const char* what) {
    std::uint32_t h = 2166136261u;
    for (char c : l.theme) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    for (const char* p = what; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
    return h;
}

// A field of base colour with scattered darker and lighter pixels.
Canvas noisy(Rgba base, Rgba dark, Rgba light, std::uint32_t seed, int darkPct, int lightPct) {
    Canvas c(S, S, base);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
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
    int step = S / cells;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            std::uint32_t h = hash3(seed, i, j);
            int span = std::max(1, step - 2 * margin);
            out.emplace_back(i * step + margin + static_cast<int>(h % span),
                             j * step + margin + static_cast<int>((h >> 8) % span));
        }
    return out;
}

void tuft(Canvas& c, int x, int y, Rgba dark, Rgba light) {
    c.set(x, y, dark);
    c.set(x + 2, y, dark);
    c.set(x + 1, y + 1, dark);
    c.set(x, y - 1, light);
    c.set(x + 2, y - 1, light);
}

Canvas groundOf(const Look& l, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    switch (l.ground) {
        case Look::Ground::grass:
        case Look::Ground::island: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 12, 8);
            for (auto [x, y] : spots(seed + 1, 3, 2)) tuft(c, x, y, l.grassDark, l.grassLight);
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
                    x += s.below(3) - 1 + (k % 2);
                    y += s.below(3) - 1 + (k / 2 % 2);
                    x = (x + S) % S, y = (y + S) % S;
                }
            }
            return c;
        }
        case Look::Ground::prairie: {
            Canvas c = noisy(l.grass, l.grassDark, l.grassLight, seed, 8, 8);
            for (auto [x, y] : spots(seed + 1, 4, 1)) {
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
    return Canvas(S, S, l.grass);
}

// Short light wave strokes over a water colour.
void waves(Canvas& c, Rgba light, std::uint32_t seed, int cells) {
    for (auto [x, y] : spots(seed, cells, 2)) {
        c.set(x, y, light);
        c.set(x + 1, y - 1, light);
        c.set(x + 2, y - 1, light);
        c.set(x + 3, y, light);
        c.set(x + 4, y, light);
        c.set(x + 5, y - 1, light);
    }
}

Canvas waterOf(const Look& l, int depth, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    Rgba base = depth == 0 ? l.seaDark : depth == 1 ? l.sea : mix(l.sea, l.seaLight, 90);
    Rgba dark = depth == 0 ? shade(l.seaDark, 80) : l.seaDark;
    Canvas c = noisy(base, dark, shade(base, 112), seed, 6, 6);
    switch (l.water) {
        case Look::Water::neon:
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
            waves(c, depth == 0 ? l.sea : l.seaLight, seed + 1, depth == 0 ? 2 : 3);
            break;
    }
    if (depth == 2) {
        for (auto [x, y] : spots(seed + 6, 4, 1)) c.set(x, y, rgb(0xD8C890));
    }
    return c;
}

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
    for (int k = 0; k < 3; ++k) {
        int top = y + k * 4;
        c.fillTriangle(x + 7, top, x - 1 + k, top + 8, x + 15 - k, top + 8, l.leafDark);
        c.fillTriangle(x + 7, top + 1, x + 1 + k, top + 7, x + 7, top + 7, l.leafLight);
        c.fillTriangle(x + 8, top + 1, x + 8, top + 7, x + 13 - k, top + 7, l.leaf);
    }
}

void palmTree(Canvas& c, int x, int y, const Look& l) {
    for (int k = 0; k < 12; ++k) {
        c.set(x + 7 + k / 5, y + 6 + k, l.trunk);
        c.set(x + 8 + k / 5, y + 6 + k, shade(l.trunk, 70));
    }
    const int fronds[5][2] = {{-7, 2}, {-5, -3}, {0, -5}, {6, -3}, {8, 2}};
    for (auto& f : fronds) {
        c.line(x + 7, y + 6, x + 7 + f[0], y + 6 + f[1], l.leafDark);
        c.line(x + 7, y + 5, x + 7 + f[0], y + 5 + f[1], l.leaf);
        c.set(x + 7 + f[0], y + 7 + f[1], l.leafDark);
    }
    c.fillEllipse(x + 5, y + 5, 4, 3, rgb(0x6A4A20));
}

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
    const int shards[3][3] = {{2, 6, 4}, {6, 0, 5}, {11, 4, 4}};
    for (auto& s : shards) {
        int sx = x + s[0], sy = y + s[1], w = s[2];
        c.fillTriangle(sx, sy + 4, sx + w / 2, sy, sx + w, sy + 4, l.leafLight);
        c.fillRect(sx, sy + 4, w + 1, 14 - s[1], l.leaf);
        c.vline(sx + w, sy + 4, y + 17, l.leafDark);
        c.vline(sx, sy + 4, y + 17, l.leafLight);
    }
    c.hline(x + 1, x + 15, y + 18, l.trunk);
}

void rooftop(Canvas& c, int x, int y, const Look& l) {
    c.fillRect(x, y + 2, 15, 14, l.leafDark);
    c.fillRect(x + 1, y + 3, 13, 12, l.leaf);
    c.fillRect(x + 3, y + 5, 4, 3, shade(l.leaf, 70));
    c.fillRect(x + 9, y + 9, 4, 4, shade(l.leaf, 120));
    c.set(x + 10, y + 10, kBlack);
    c.hline(x + 1, x + 13, y + 3, l.leafLight);
}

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
    int h = w * 2 / 3;
    c.fillRect(x + 1, y + h / 2 + 2, w - 2, h / 2 + 2, wallColour);
    c.rect(x + 1, y + h / 2 + 2, w - 2, h / 2 + 2, kInk);
    c.fillTriangle(x - 1, y + h / 2 + 2, x + w / 2, y, x + w, y + h / 2 + 2, roofColour);
    c.line(x - 1, y + h / 2 + 2, x + w / 2, y, kInk);
    c.line(x + w / 2, y, x + w, y + h / 2 + 2, kInk);
    c.hline(x - 1, x + w, y + h / 2 + 2, roofDark);
    c.fillRect(x + w / 2 - 1, y + h / 2 + 4 + (h / 2 - 3), 2, 3, kInk);
}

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
                int knot = static_cast<int>(hash3(seed, row, 0) % 26) + 3;
                c.set(knot, y + 2, l.wallDark);
                c.set(knot + 1, y + 2, l.wallDark);
            }
            break;
        }
        case Look::Wall::scrap: {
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
                    c.hline(x, x + 15, y + 15, l.wallDark);
                    c.vline(x + 15, y, y + 15, l.wallDark);
                    if (steel) {
                        for (auto [rx, ry] : {std::pair{2, 2}, {13, 2}, {2, 13}, {13, 13}}) c.set(x + rx, y + ry, l.wallDark);
                    } else {
                        c.set(x + 4, y + 8, l.wallDark);
                        c.set(x + 11, y + 8, l.wallDark);
                    }
                }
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

Canvas floorOf(const Look& l, const char* what) {
    std::uint32_t seed = seedOf(l, what);
    Canvas c(S, S, l.stone);
    switch (l.floor) {
        case Look::Floor::flagstones: {
            c.fill(l.stoneDark);
            const int stones[5][4] = {{0, 0, 14, 12}, {14, 0, 18, 12}, {0, 12, 19, 20}, {19, 12, 13, 9}, {19, 21, 13, 11}};
            for (int k = 0; k < 5; ++k) {
                auto& s = stones[k];
                Rgba face = shade(l.stone, 94 + static_cast<int>(hash3(seed, k, 1) % 12));
                c.fillRect(s[0] + 1, s[1] + 1, s[2] - 1, s[3] - 1, face);
                c.hline(s[0] + 1, s[0] + s[2] - 1, s[1] + 1, l.stoneLight);
                for (int n = 0; n < 4; ++n)
                    c.set(s[0] + 2 + static_cast<int>(hash3(seed, k, n) % (s[2] - 3)),
                          s[1] + 2 + static_cast<int>(hash3(seed, n, k) % (s[3] - 3)), shade(face, 88));
            }
            break;
        }
        case Look::Floor::concrete: {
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
            for (int row = 0; row * h < S; ++row) {
                int y = row * h;
                Rgba face = shade(l.wood, 94 + static_cast<int>(hash3(seed, row, 2) % 12));
                c.fillRect(0, y, S, h, face);
                c.hline(0, S - 1, y, deck ? rgb(0x201810) : l.woodDark);
                if (!laminate) {
                    c.hline(0, S - 1, y + 1, l.woodLight);
                    int gx = static_cast<int>(hash3(seed, row, 3) % 20);
                    if (h > 4) c.hline(gx, gx + 9, y + 4, shade(face, 85));
                }
                int seam = static_cast<int>((row * 13 + (hash3(seed, row, 4) % 5)) % S);
                c.vline(seam, y, y + h - 1, l.woodDark);
                if (!laminate) {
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
            c.rect(x + 2, y + 3, w - 4, h / 2 - 4, l.doorDark);
            c.rect(x + 2, y + h / 2 + 1, w - 4, h / 2 - 4, l.doorDark);
            c.fillRect(x + w - 5, y + h / 2 - 1, 3, 2, l.doorMetal);
            break;
        }
    }
    c.rect(x, y, w, h, kInk);
}

}  // namespace

Canvas deepWater(const Look& l) { return waterOf(l, 0, "deep_water"); }
Canvas water(const Look& l) { return waterOf(l, 1, "water"); }
Canvas shallowWater(const Look& l) { return waterOf(l, 2, "shallow_water"); }
Canvas grass(const Look& l) { return groundOf(l, "grass"); }

Canvas scrub(const Look& l) {
    Look dry = l;
    dry.grass = mix(l.grass, rgb(0xB0A050), 110), dry.grassDark = mix(l.grassDark, rgb(0x7A6A30), 110);
    Canvas c = groundOf(dry, "scrub");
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
        int h = w * 3 / 4;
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
            auto peakAt = [&](int cx, int top, int half, int base) {
                c.fillTriangle(cx - half - 1, base + 1, cx, top - 1, cx + half + 1, base + 1, kInk);
                c.fillTriangle(cx - half, base, cx, top, cx, base, l.rockLight);
                c.fillTriangle(cx, top, cx + half, base, cx, base, l.rock);
                c.line(cx + 1, top + 3, cx + half / 2, base, l.rockDark);
                if (l.peak == Look::Peak::volcano) {
                    c.fillRect(cx - 2, top, 5, 2, l.peakCap);
                    c.fillTriangle(cx - 2, top + 1, cx, top + 6, cx + 2, top + 1, l.peakCap);
                } else if (!crags) {
                    int cap = (base - top) / 3;
                    c.fillTriangle(cx - cap * half / (base - top), top + cap, cx, top,
                                   cx + cap * half / (base - top), top + cap, l.peakCap);
                    if (ridge) c.set(cx, top + cap + 1, rgb(0xE0F8FF));
                }
            };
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
                for (int y = top + 5; y < 31; y += 5) c.hline(left - (y - top) * slope / (31 - top), right, y, l.rockDark);
            };
            butte(20, 27, 14, 3);
            butte(5, 17, 6, 4);
            break;
        }
        case Look::Peak::towers: {
            const int towers[4][3] = {{1, 6, 9}, {9, 0, 8}, {16, 4, 9}, {24, 9, 8}};
            for (auto& t : towers) {
                c.fillRect(t[0], t[1], t[2], S - t[1], kInk);
                c.fillRect(t[0] + 1, t[1] + 1, t[2] - 2, S - t[1] - 1, l.rock);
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
            for (int y = 0; y < S; y += 8)
                for (int x = 0; x < S; x += 4) c.set(x + (y / 8) % 2 * 2, y + 4, l.pathLight);
            c.vline(0, 0, S - 1, l.pathDark);
            c.vline(S - 1, 0, S - 1, l.pathDark);
            return c;
        }
    }
    return Canvas(S, S, l.path);
}

Canvas bridge(const Look& l) {
    Canvas c = waterOf(l, 1, "bridge");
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
                c.clearRect(x - 1, y + w / 2 + 1, w + 2, w / 2 + 1);
                c.fillEllipse(x + 2, y + 2, w / 3, w / 4, rgb(0xFFFFFF));
                c.hline(x, x + w - 1, y + w / 2, l.roofDark);
                c.fillRect(x + w / 2 - 1, y + w / 2 - 3, 3, 3, l.house);
            }
            {
                Canvas g = groundOf(l, "town");
                g.draw(c, 0, 0);
                c = g;
            }
            c.vline(23, 0, 4, l.roofDark);
            c.set(23, 0, rgb(0xFF4040));
            break;
        case Look::Town::skyline:
        case Look::Town::neon: {
            const int blocks[5][3] = {{1, 10, 7}, {7, 3, 8}, {14, 7, 7}, {20, 1, 7}, {26, 12, 6}};
            for (auto& b : blocks) {
                c.fillRect(b[0], b[1], b[2], S - b[1], kInk);
                c.fillRect(b[0] + 1, b[1] + 1, b[2] - 2, S - b[1] - 1, l.roof);
                for (int y = b[1] + 3; y < S - 1; y += 3)
                    for (int x = b[0] + 2; x < b[0] + b[2] - 1; x += 2)
                        if (hash3(x, y, 11) % 4) c.set(x, y, l.house);
                if (l.town == Look::Town::neon) c.hline(b[0], b[0] + b[2] - 1, b[1] + 1, (b[0] / 7) % 2 ? rgb(0xFF3AA0) : l.house);
            }
            break;
        }
        case Look::Town::shacks:
            for (auto [x, y] : {std::pair{2, 4}, {17, 2}, {8, 16}}) {
                c.fillRect(x, y + 4, 13, 9, kInk);
                c.fillRect(x + 1, y + 5, 11, 7, l.house);
                for (int k = x + 2; k < x + 12; k += 2) c.vline(k, y + 5, y + 11, shade(l.house, 80));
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
    for (int tx : {1, 23}) {
        c.fillRect(tx, 6, 8, 23, kInk);
        c.fillRect(tx + 1, 7, 6, 21, shade(wallC, 110));
        c.fillTriangle(tx, 7, tx + 4, 0, tx + 8, 7, rgb(0x3A5AA8));
        c.line(tx, 7, tx + 4, 0, kInk);
        c.line(tx + 4, 0, tx + 8, 7, kInk);
        c.fillRect(tx + 3, 12, 2, 3, kInk);
    }
    c.fillRect(13, 19, 6, 9, kInk);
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
            for (int k = 0; k < 8; ++k) c.line(16, 18, 16 + (k - 4) * 4, 5, shade(brick, 70));
            c.fillEllipse(8, 10, 16, 20, kBlack);
            c.clearRect(3, 24, 26, 8);
            for (int x = 10; x < 23; x += 3) c.vline(x, 11, 23, rgb(0x6A6A6A));
            Canvas g = groundOf(l, "dungeon_entrance");
            g.draw(c, 0, 0);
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
        c.fillRect(x - 1, y - 1, 7, h + 2, kInk);
        c.fillRect(x, y, 5, h, st);
        c.vline(x + 4, y, y + h - 1, dk);
        c.hline(x, x + 4, y, shade(st, 115));
        c.set(x + 1, y - 1, Rgba{}), c.set(x + 3, y - 1, kInk);
    }
    for (auto [x, y] : spots(seedOf(l, "rubble"), 3, 3)) c.fillRect(x, y, 3, 2, dk);
    return c;
}

Canvas floorStone(const Look& l) { return floorOf(l, "floor_stone"); }
Canvas floorWood(const Look& l) { return boardsOf(l, "floor_wood"); }

Canvas floorBrick(const Look& l) {
    Canvas c(S, S, rgb(0x7A4A38));
    // herringbone of 8x4 bricks
    for (int by = -2; by < 10; ++by)
        for (int bx = -2; bx < 6; ++bx) {
            int x = bx * 8 + by * 4 % 8, y = by * 4;
            Rgba face = shade(rgb(0xB0604A), 90 + static_cast<int>(hash3(bx, by, 5) % 18));
            if ((bx + by) % 2) c.fillRect(x + 1, y + 1, 7, 3, face);
            else c.fillRect(x + 1, y + 1, 3, 7, face);
        }
    (void)l;
    return c;
}

Canvas wall(const Look& l) { return wallOf(l, "wall"); }

Canvas wallWood(const Look& l) {
    Canvas c(S, S, l.woodDark);
    for (int x = 0; x < S; x += 6) {
        Rgba face = shade(l.wood, 80 + static_cast<int>(hash3(x, 1, 13) % 14));
        c.fillRect(x, 0, 5, S, face);
        c.vline(x, 0, S - 1, l.woodLight);
        c.set(x + 2, 6 + static_cast<int>(hash3(x, 2, 13) % 20), l.woodDark);
    }
    c.fillRect(0, 4, S, 2, shade(l.woodDark, 80));
    c.fillRect(0, 26, S, 2, shade(l.woodDark, 80));
    return c;
}

Canvas door(const Look& l) {
    Canvas c = wallOf(l, "door");
    c.fillRect(5, 1, 22, 31, kInk);
    doorLeaf(c, l, 6, 2, 20, 30);
    return c;
}

Canvas doorOpen(const Look& l) {
    Canvas c = wallOf(l, "door_open");
    c.fillRect(5, 1, 22, 31, kInk);
    Canvas floor = floorOf(l, "door_open");
    for (int y = 2; y < S; ++y)
        for (int x = 6; x < 26; ++x) c.set(x, y, y < 22 ? mix(rgb(0x0C0A08), floor.get(x, y), (y - 2) * 6) : floor.get(x, y));
    c.fillRect(6, 2, 4, 30, l.doorFace);
    c.vline(9, 2, 31, l.doorDark);
    c.rect(6, 2, 4, 30, kInk);
    return c;
}

Canvas lockedDoor(const Look& l) {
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
            c.fillRect(0, 8, S, 18, kInk);
            c.fillRect(0, 9, S, 8, top);
            c.hline(0, S - 1, 9, shade(top, 125));
            c.fillRect(0, 17, S, 8, front);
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
        int dx = a == 0 ? 10 : a == 45 ? 7 : a == 90 ? 0 : a == 135 ? -7 : a == 180 ? -10 : a == 225 ? -7 : a == 270 ? 0 : 7;
        int dy = a == 0 ? 0 : a == 45 ? 4 : a == 90 ? 5 : a == 135 ? 4 : a == 180 ? 0 : a == 225 ? -4 : a == 270 ? -5 : -4;
        c.fillEllipse(14 + dx, 21 + dy, 4, 3, rgb(0x8A8680));
    }
    c.line(8, 25, 24, 19, rgb(0x6A4224));
    c.line(8, 19, 24, 25, rgb(0x5A3418));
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

Canvas field(const Look& l, const char* what, Rgba base, Rgba glow, Rgba hot) {
    Canvas c = noisy(shade(base, 55), shade(base, 40), shade(base, 70), seedOf(l, what), 12, 10);
    for (int k = 0; k < 6; ++k) {
        int y0 = 3 + k * 5;
        for (int x = 0; x < S; ++x) {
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
        int x = s.below(S), y = s.below(S), w = 6 + s.below(6), h = 4 + s.below(4);
        c.fillEllipse(x - w / 2, y - h / 2, w, h, rgb(0x3A2018));
        c.set(x - w / 4, y - h / 4, rgb(0x5A3428));
    }
    for (auto [x, y] : spots(seedOf(l, "glow"), 3, 3)) c.set(x, y, rgb(0xFFF080));
    return c;
}

Canvas barrier(const Look& l) {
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
    c.fillRect(11, 11, 7, 3, l.cloth2);
    c.outline(kInk);
    return c;
}

Canvas balloon(const Look& l) {
    Canvas c(S, S);
    c.fillEllipse(5, 0, 22, 22, rgb(0xD03A2A));
    for (int k = 0; k < 3; ++k) c.fillEllipse(9 + k * 5, 0, 4, 21, k % 2 ? rgb(0xF0C040) : rgb(0xD03A2A));
    c.fillEllipse(8, 3, 5, 6, rgb(0xF07A5A));
    c.line(8, 18, 12, 24, kInk), c.line(24, 18, 20, 24, kInk);
    c.fillRect(11, 24, 10, 6, l.wood);
    c.hline(11, 20, 24, l.woodLight);
    c.outline(kInk);
    return c;
}

}  // namespace kestrune::tiles
