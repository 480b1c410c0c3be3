/*
 * Turns text drawings of characters into 8x8 bitmaps, restyles them in code and lays them out on a
 * sheet. The drawings are parsed on first use into one shared table, to which accented letters are
 * then added by merging a base letter with an accent. A styled glyph starts as a lookup in that
 * table and passes through one chain of pixel filters chosen by the style. The filters mostly test
 * the glyph they were given and write to a copy, so a pixel added or removed in a pass does not
 * affect its neighbours' tests.
 */
#include "tools/asset_generator/font_art.hpp"

#include <array>
#include <map>
#include <string_view>

namespace kestrune {

namespace {

// The hand-drawn glyphs: rows top to bottom separated by "|", five columns
// each ("#" ink, "." blank), placed in columns 1 to 5 of the cell. Missing
// rows are blank.
struct GlyphDrawing {
    // Latin-1 character code and table key. The printable ASCII entries are written as char
    // literals, the rest as hex numbers.
    int code;
    std::string_view rows;
};

// Order does not matter for lookup, but a code entered twice would keep its later drawing, because
// the table is filled by assignment.
constexpr GlyphDrawing kDrawings[] = {
    {' ', ""},
    {'!', "..#..|..#..|..#..|..#..|..#..|.....|..#.."},
    {'"', ".#.#.|.#.#."},
    {'#', ".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#."},
    {'$', "..#..|.####|#.#..|.###.|..#.#|####.|..#.."},
    {'%', "##...|##..#|...#.|..#..|.#...|#..##|...##"},
    {'&', ".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#"},
    {'\'', "..#..|..#..|.#..."},
    {'(', "...#.|..#..|.#...|.#...|.#...|..#..|...#."},
    {')', ".#...|..#..|...#.|...#.|...#.|..#..|.#..."},
    {'*', ".....|..#..|#.#.#|.###.|#.#.#|..#.."},
    {'+', ".....|..#..|..#..|#####|..#..|..#.."},
    {',', ".....|.....|.....|.....|.....|..#..|..#..|.#..."},
    {'-', ".....|.....|.....|#####"},
    {'.', ".....|.....|.....|.....|.....|.....|..#.."},
    {'/', "....#|....#|...#.|..#..|.#...|#....|#...."},
    {'0', ".###.|#...#|#..##|#.#.#|##..#|#...#|.###."},
    {'1', "..#..|.##..|..#..|..#..|..#..|..#..|.###."},
    {'2', ".###.|#...#|....#|..##.|.#...|#....|#####"},
    {'3', ".###.|#...#|....#|..##.|....#|#...#|.###."},
    {'4', "...#.|..##.|.#.#.|#..#.|#####|...#.|...#."},
    {'5', "#####|#....|####.|....#|....#|#...#|.###."},
    {'6', "..##.|.#...|#....|####.|#...#|#...#|.###."},
    {'7', "#####|....#|...#.|..#..|.#...|.#...|.#..."},
    {'8', ".###.|#...#|#...#|.###.|#...#|#...#|.###."},
    {'9', ".###.|#...#|#...#|.####|....#|...#.|.##.."},
    {':', ".....|.....|..#..|.....|.....|..#.."},
    {';', ".....|.....|..#..|.....|.....|..#..|..#..|.#..."},
    {'<', "...#.|..#..|.#...|#....|.#...|..#..|...#."},
    {'=', ".....|.....|#####|.....|#####"},
    {'>', ".#...|..#..|...#.|....#|...#.|..#..|.#..."},
    {'?', ".###.|#...#|....#|...#.|..#..|.....|..#.."},
    {'@', ".###.|#...#|#.###|#.#.#|#.###|#....|.###."},
    {'A', ".###.|#...#|#...#|#####|#...#|#...#|#...#"},
    {'B', "####.|#...#|#...#|####.|#...#|#...#|####."},
    {'C', ".###.|#...#|#....|#....|#....|#...#|.###."},
    {'D', "###..|#..#.|#...#|#...#|#...#|#..#.|###.."},
    {'E', "#####|#....|#....|####.|#....|#....|#####"},
    {'F', "#####|#....|#....|####.|#....|#....|#...."},
    {'G', ".###.|#...#|#....|#.###|#...#|#...#|.####"},
    {'H', "#...#|#...#|#...#|#####|#...#|#...#|#...#"},
    {'I', ".###.|..#..|..#..|..#..|..#..|..#..|.###."},
    {'J', "..###|...#.|...#.|...#.|...#.|#..#.|.##.."},
    {'K', "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#"},
    {'L', "#....|#....|#....|#....|#....|#....|#####"},
    {'M', "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#"},
    {'N', "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#"},
    {'O', ".###.|#...#|#...#|#...#|#...#|#...#|.###."},
    {'P', "####.|#...#|#...#|####.|#....|#....|#...."},
    {'Q', ".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#"},
    {'R', "####.|#...#|#...#|####.|#.#..|#..#.|#...#"},
    {'S', ".###.|#...#|#....|.###.|....#|#...#|.###."},
    {'T', "#####|..#..|..#..|..#..|..#..|..#..|..#.."},
    {'U', "#...#|#...#|#...#|#...#|#...#|#...#|.###."},
    {'V', "#...#|#...#|#...#|#...#|#...#|.#.#.|..#.."},
    {'W', "#...#|#...#|#...#|#.#.#|#.#.#|##.##|#...#"},
    {'X', "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#"},
    {'Y', "#...#|#...#|.#.#.|..#..|..#..|..#..|..#.."},
    {'Z', "#####|....#|...#.|..#..|.#...|#....|#####"},
    {'[', ".###.|.#...|.#...|.#...|.#...|.#...|.###."},
    {'\\', "#....|#....|.#...|..#..|...#.|....#|....#"},
    {']', ".###.|...#.|...#.|...#.|...#.|...#.|.###."},
    {'^', "..#..|.#.#.|#...#"},
    {'_', ".....|.....|.....|.....|.....|.....|.....|#####"},
    {'`', ".#...|..#..|...#."},
    {'a', ".....|.....|.###.|....#|.####|#...#|.####"},
    {'b', "#....|#....|####.|#...#|#...#|#...#|####."},
    {'c', ".....|.....|.###.|#....|#....|#....|.###."},
    {'d', "....#|....#|.####|#...#|#...#|#...#|.####"},
    {'e', ".....|.....|.###.|#...#|#####|#....|.###."},
    {'f', "..##.|.#..#|.#...|###..|.#...|.#...|.#..."},
    {'g', ".....|.....|.####|#...#|#...#|.####|....#|.###."},
    {'h', "#....|#....|####.|#...#|#...#|#...#|#...#"},
    {'i', "..#..|.....|.##..|..#..|..#..|..#..|.###."},
    {'j', "...#.|.....|..##.|...#.|...#.|...#.|#..#.|.##.."},
    {'k', "#....|#....|#..#.|#.#..|##...|#.#..|#..#."},
    {'l', ".##..|..#..|..#..|..#..|..#..|..#..|.###."},
    {'m', ".....|.....|##.#.|#.#.#|#.#.#|#.#.#|#...#"},
    {'n', ".....|.....|####.|#...#|#...#|#...#|#...#"},
    {'o', ".....|.....|.###.|#...#|#...#|#...#|.###."},
    {'p', ".....|.....|####.|#...#|#...#|####.|#....|#...."},
    {'q', ".....|.....|.####|#...#|#...#|.####|....#|....#"},
    {'r', ".....|.....|#.##.|##..#|#....|#....|#...."},
    {'s', ".....|.....|.####|#....|.###.|....#|####."},
    {'t', ".#...|.#...|###..|.#...|.#...|.#..#|..##."},
    {'u', ".....|.....|#...#|#...#|#...#|#..##|.##.#"},
    {'v', ".....|.....|#...#|#...#|#...#|.#.#.|..#.."},
    {'w', ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#."},
    {'x', ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#"},
    {'y', ".....|.....|#...#|#...#|#...#|.####|....#|.###."},
    {'z', ".....|.....|#####|...#.|..#..|.#...|#####"},
    {'{', "...##|..#..|..#..|.#...|..#..|..#..|...##"},
    {'|', "..#..|..#..|..#..|..#..|..#..|..#..|..#.."},
    {'}', "##...|..#..|..#..|...#.|..#..|..#..|##..."},
    {'~', ".....|.....|.#...|#.#.#|...#."},
    // Latin-1 signs and letters that are not an accent over a base letter.
    {0xA0, ""},
    {0xA1, "..#..|.....|..#..|..#..|..#..|..#..|..#.."},
    {0xA3, "..##.|.#..#|.#...|###..|.#...|.#..#|#.##."},
    {0xAB, ".....|.....|..#.#|.#.#.|#.#..|.#.#.|..#.#"},
    {0xB0, ".##..|#..#.|#..#.|.##.."},
    {0xB7, ".....|.....|.....|..#.."},
    {0xBB, ".....|.....|#.#..|.#.#.|..#.#|.#.#.|#.#.."},
    {0xBF, "..#..|.....|..#..|.#...|#....|#...#|.###."},
    {0xC6, ".####|#.#..|#.#..|#####|#.#..|#.#..|#.###"},
    {0xD0, "###..|#..#.|#...#|###.#|#...#|#..#.|###.."},
    {0xD7, ".....|#...#|.#.#.|..#..|.#.#.|#...#"},
    {0xD8, ".####|#..##|#.#.#|#.#.#|#.#.#|##..#|####."},
    {0xDE, "#....|####.|#...#|#...#|####.|#....|#...."},
    {0xDF, ".##..|#..#.|#..#.|#.##.|#...#|#...#|#.##."},
    {0xE6, ".....|.....|##.#.|..#.#|.####|#.#..|.##.#"},
    {0xF0, ".#.#.|..#..|.#.#.|....#|.####|#...#|.###."},
    {0xF7, ".....|..#..|.....|#####|.....|..#.."},
    {0xF8, ".....|.....|.###.|#..##|#.#.#|##..#|.###."},
    {0xFE, ".....|#....|####.|#...#|#...#|####.|#....|#...."},
};

// Column x of a drawing goes to bit x + 1, which leaves column 0 blank for serifs and slants. The
// row "#...#" sets bits 1 and 5, giving 0x22.
Glyph parseDrawing(std::string_view rows) {
    Glyph g{};
    int y = 0;
    std::size_t start = 0;
    // An empty drawing skips the loop and yields a blank glyph. Rows past the eighth are ignored,
    // so g[y] stays in range.
    while (start <= rows.size() && y < 8 && !rows.empty()) {
        std::size_t end = rows.find('|', start);
        // The last row has no separator after it, so it runs to the end of the text, and the break
        // below then ends the loop.
        if (end == std::string_view::npos) end = rows.size();
        std::string_view row = rows.substr(start, end - start);
        for (std::size_t x = 0; x < row.size() && x < 5; ++x)
            if (row[x] == '#') g[y] |= static_cast<std::uint8_t>(1u << (x + 1));
        ++y;
        start = end + 1;
        if (end == rows.size()) break;
    }
    return g;
}

// Positions outside the cell read as blank, so the filters can probe neighbours at the edges
// without range checks, and the run counters below are sure to stop.
bool ink(const Glyph& g, int x, int y) {
    if (x < 0 || x > 7 || y < 0 || y > 7) return false;
    return (g[y] >> x) & 1u;
}

// Ink aimed outside the cell is dropped, which matters because g[y] with y out of range would
// write past the array.
void put(Glyph& g, int x, int y) {
    if (x >= 0 && x <= 7 && y >= 0 && y <= 7) g[y] |= static_cast<std::uint8_t>(1u << x);
}

void clear(Glyph& g, int x, int y) {
    if (x >= 0 && x <= 7 && y >= 0 && y <= 7) g[y] &= static_cast<std::uint8_t>(~(1u << x));
}

// Accents over a base letter: two rows above the letter (rows 0 and 1), or
// a cedilla on row 7.
enum class Accent { grave, acute, circumflex, tilde, diaeresis, ring, cedilla };

// Accents go through the same parser as letters, so they share the one-column offset and line up
// with the drawn columns of the base.
Glyph accentRows(Accent a) {
    switch (a) {
        case Accent::grave: return parseDrawing(".#...|..#..");
        case Accent::acute: return parseDrawing("...#.|..#..");
        case Accent::circumflex: return parseDrawing("..#..|.#.#.");
        case Accent::tilde: return parseDrawing(".##.#|#.##.");
        case Accent::diaeresis: return parseDrawing(".#.#.");
        case Accent::ring: return parseDrawing("..#..|.#.#.");
        // The seven blank rows push the ink down to row 7, under letters that end on row 6.
        case Accent::cedilla: return parseDrawing(".....|.....|.....|.....|.....|.....|.....|.##..");
    }
    return {};
}

// A capital squeezed into rows 2 to 6 so that an accent fits above it: rows
// 1 and 4 of the drawing are dropped (they repeat their neighbours in most
// capitals).
Glyph squeezedCapital(const Glyph& g) {
    // Rows 0, 1 and 7 of the result stay blank. For "E", the source rows 0, 2, 3, 5 and 6 land on
    // 2 to 6, so the top, middle and bottom bars all survive.
    Glyph out{};
    const int keep[5] = {0, 2, 3, 5, 6};
    for (int i = 0; i < 5; ++i) out[2 + i] = g[keep[i]];
    return out;
}

// An accented letter given as a recipe. The base must have an entry in kDrawings, since the table
// builder looks it up with at(), which throws for a missing key.
struct Composite {
    int code;
    char base;
    Accent accent;
};

constexpr Composite kComposites[] = {
    {0xC0, 'A', Accent::grave}, {0xC1, 'A', Accent::acute}, {0xC2, 'A', Accent::circumflex},
    {0xC3, 'A', Accent::tilde}, {0xC4, 'A', Accent::diaeresis}, {0xC5, 'A', Accent::ring},
    {0xC7, 'C', Accent::cedilla}, {0xC8, 'E', Accent::grave}, {0xC9, 'E', Accent::acute},
    {0xCA, 'E', Accent::circumflex}, {0xCB, 'E', Accent::diaeresis}, {0xCC, 'I', Accent::grave},
    {0xCD, 'I', Accent::acute}, {0xCE, 'I', Accent::circumflex}, {0xCF, 'I', Accent::diaeresis},
    {0xD1, 'N', Accent::tilde}, {0xD2, 'O', Accent::grave}, {0xD3, 'O', Accent::acute},
    {0xD4, 'O', Accent::circumflex}, {0xD5, 'O', Accent::tilde}, {0xD6, 'O', Accent::diaeresis},
    {0xD9, 'U', Accent::grave}, {0xDA, 'U', Accent::acute}, {0xDB, 'U', Accent::circumflex},
    {0xDC, 'U', Accent::diaeresis}, {0xDD, 'Y', Accent::acute}, {0xE0, 'a', Accent::grave},
    {0xE1, 'a', Accent::acute}, {0xE2, 'a', Accent::circumflex}, {0xE3, 'a', Accent::tilde},
    {0xE4, 'a', Accent::diaeresis}, {0xE5, 'a', Accent::ring}, {0xE7, 'c', Accent::cedilla},
    {0xE8, 'e', Accent::grave}, {0xE9, 'e', Accent::acute}, {0xEA, 'e', Accent::circumflex},
    {0xEB, 'e', Accent::diaeresis}, {0xEC, 'i', Accent::grave}, {0xED, 'i', Accent::acute},
    {0xEE, 'i', Accent::circumflex}, {0xEF, 'i', Accent::diaeresis}, {0xF1, 'n', Accent::tilde},
    {0xF2, 'o', Accent::grave}, {0xF3, 'o', Accent::acute}, {0xF4, 'o', Accent::circumflex},
    {0xF5, 'o', Accent::tilde}, {0xF6, 'o', Accent::diaeresis}, {0xF9, 'u', Accent::grave},
    {0xFA, 'u', Accent::acute}, {0xFB, 'u', Accent::circumflex}, {0xFC, 'u', Accent::diaeresis},
    {0xFD, 'y', Accent::acute}, {0xFF, 'y', Accent::diaeresis},
};

// The table is built once, on the first call, and is read-only afterwards. Callers get a reference
// to that one map, which lives until the program ends.
const std::map<int, Glyph>& baseTable() {
    static const std::map<int, Glyph> table = [] {
        std::map<int, Glyph> t;
        // The drawings must all be in the map before the composites are made, because each
        // composite reads its base letter from it.
        for (const auto& d : kDrawings) t[d.code] = parseDrawing(d.rows);
        for (const auto& c : kComposites) {
            // This is a copy, so squeezing or clearing it leaves the plain letter in the table as
            // drawn.
            Glyph g = t.at(c.base);
            bool capital = c.base >= 'A' && c.base <= 'Z';
            if (c.accent != Accent::cedilla) {
                // Capitals are drawn from row 0 and would collide with the accent. The cedilla
                // hangs below, so its capital keeps the full height.
                if (capital) g = squeezedCapital(g);
                // rows 0 and 1 are cleared for every letter, so the accent replaces the dot of i
                g[0] = 0;
                g[1] = 0;
            }
            // Merging with OR keeps the letter's own rows, such as the descender of "y" on row 7.
            Glyph a = accentRows(c.accent);
            for (int y = 0; y < 8; ++y) g[y] |= a[y];
            t[c.code] = g;
        }
        return t;
    }();
    return table;
}

// Length of the unbroken horizontal ink through (x, y). The pixel itself is counted without a
// test, so callers check that it is inked first.
int rowRun(const Glyph& g, int x, int y) {
    int a = x, b = x;
    while (ink(g, a - 1, y)) --a;
    while (ink(g, b + 1, y)) ++b;
    return b - a + 1;
}

// The vertical counterpart of rowRun, with the same precondition. The filters use it to tell stems
// from short strokes and dots.
int columnRun(const Glyph& g, int x, int y) {
    int a = y, b = y;
    while (ink(g, x, a - 1)) --a;
    while (ink(g, x, b + 1)) ++b;
    return b - a + 1;
}

// Two-pixel stems: ink spreads one column to the right, except into a
// one-pixel gap, so that "M", "W" and "#" keep their counters.
Glyph bold(const Glyph& g) {
    // Reading g while writing out keeps the spread to one pixel; in place, each new pixel would
    // spread again. "#...#" at columns 1 and 5 becomes 1, 2, 5 and 6, while "#.#.#" at 1, 3 and 5
    // gains only column 6.
    Glyph out = g;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x)
            if (ink(g, x, y) && !(ink(g, x + 2, y) && !ink(g, x + 1, y))) put(out, x + 1, y);
    return out;
}

// Takes the outer corner off solid joins where a long row meets a long
// column, which rounds bowls and clips the corners of square letters.
Glyph clipCorners(const Glyph& g) {
    // Corners are judged on the untouched input, so clipping one does not shorten the runs
    // measured for the next.
    Glyph out = g;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (!ink(g, x, y)) continue;
            bool l = ink(g, x - 1, y), r = ink(g, x + 1, y), u = ink(g, x, y - 1), d = ink(g, x, y + 1);
            // A corner has exactly two inked neighbours, one horizontal and one vertical. Tees and
            // crossings have three or four and are left alone.
            bool corner = (r && d && !l && !u) || (l && d && !r && !u) || (r && u && !l && !d) ||
                          (l && u && !r && !d);
            // Both runs need at least three pixels, so the two-pixel-wide end of a bold stem is
            // not clipped. The top left of a bold "E" has a row run of 6 and a column run of 7, so
            // it goes.
            if (corner && rowRun(g, x, y) >= 3 && columnRun(g, x, y) >= 3) clear(out, x, y);
        }
    return out;
}

// The upper end of a vertical run of at least four pixels. Ink is tested first because columnRun
// relies on it.
bool stemTop(const Glyph& g, int x, int y) {
    return ink(g, x, y) && !ink(g, x, y - 1) && ink(g, x, y + 1) && columnRun(g, x, y) >= 4;
}

// Mirror of stemTop for the lower end of a run; a lone pixel is neither, as both need a neighbour
// within the stem.
bool stemFoot(const Glyph& g, int x, int y) {
    return ink(g, x, y) && !ink(g, x, y + 1) && ink(g, x, y - 1) && columnRun(g, x, y) >= 4;
}

// Slab serifs: a pixel either side of every stem end that stands on the cap
// line, the x-height or the baseline and has room beside it.
Glyph slabSerifs(const Glyph& g) {
    Glyph out = g;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Row 0 is the cap line and row 2 the x-height, while feet count on row 6 only, so
            // descenders ending on row 7 get no serif.
            bool top = stemTop(g, x, y) && (y == 0 || y == 2);
            bool foot = stemFoot(g, x, y) && y == 6;
            if (!top && !foot) continue;
            // Two blank pixels are required so that the serif keeps a gap to the next stroke. "H"
            // has stems at columns 1 and 5; its serifs fill 0, 2, 4 and 6 and leave column 3 open.
            if (!ink(g, x - 1, y) && !ink(g, x - 2, y)) put(out, x - 1, y);
            if (!ink(g, x + 1, y) && !ink(g, x + 2, y)) put(out, x + 1, y);
        }
    return out;
}

// Spreads the five drawn columns to seven, filling the new columns only
// where a stroke runs across them.
Glyph widen(const Glyph& g) {
    Glyph out{};
    // Indexed by old column: 1 to 5 move to 0, 1, 3, 5 and 6, which opens gaps at 2 and 4. The -1
    // entries cover columns outside the drawn five, which the loop does not visit.
    const int to[8] = {-1, 0, 1, 3, 5, 6, -1, -1};
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x <= 5; ++x)
            if (ink(g, x, y)) put(out, to[x], y);
    for (int y = 0; y < 8; ++y) {
        // gap column 2 sits between drawn columns 2 and 3, gap column 4 between 3 and 4
        for (auto [gap, left, right] : {std::array<int, 3>{2, 2, 3}, std::array<int, 3>{4, 3, 4}}) {
            bool across = ink(g, left, y) && ink(g, right, y);
            // Keeps slanted strokes connected. In "/", row 3 has column 3 and row 2 has column 4,
            // so gap column 4 is filled on row 3. The fill sits on the row of the left pixel, one
            // for that step.
            bool diagonal = (ink(g, left, y) && (ink(g, right, y + 1) || ink(g, right, y - 1)) &&
                             !ink(g, right, y));
            if (across || diagonal) put(out, gap, y);
        }
    }
    return out;
}

// Positive dx moves ink right, since higher bits are columns further right. Ink pushed past either
// edge is lost. The glyph is taken by value, so the caller must use the result.
Glyph shiftRow(Glyph g, int y, int dx) {
    if (dx > 0) g[y] = static_cast<std::uint8_t>(g[y] << dx);
    if (dx < 0) g[y] = static_cast<std::uint8_t>(g[y] >> -dx);
    return g;
}

Glyph classicGlyph(const Glyph& g) { return bold(g); }

// Bold with rounded joins, a wedge at the top of each stem and an exit
// flick at its foot, like a pen-written book hand.
Glyph fantasyGlyph(const Glyph& base) {
    // Bold comes first so that the clipping and the stem tests below work on two-pixel stems.
    Glyph g = clipCorners(bold(base));
    Glyph out = g;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The blank pixels on the left single out the outer column of a two-pixel stem, so the
            // wedge is added once.
            if (stemTop(g, x, y) && (y == 0 || y == 2) && !ink(g, x - 1, y) && !ink(g, x - 2, y))
                put(out, x - 1, y);
            // Ink on the left picks the right-hand column of the stem. The limit x < 6 keeps the
            // flick out of column 7: in "H" the left stem, columns 1 and 2, gets one at column 3,
            // and the right stem, 5 and 6, gets none.
            if (stemFoot(g, x, y) && y == 6 && x < 6 && ink(g, x - 1, y) && !ink(g, x + 1, y) && !ink(g, x + 2, y) &&
                !ink(g, x + 1, y - 1))
                put(out, x + 1, y);
        }
    return out;
}

Glyph scifiGlyph(const Glyph& base) { return clipCorners(widen(base)); }

// Heavy strokes with stencil bridges cut through the left stem and a little
// overspray beside the strokes.
Glyph wastelandGlyph(const Glyph& base, int code) {
    Glyph g = bold(base);
    Glyph out = g;
    for (int x = 0; x < 8; ++x) {
        // Row 3 is cut only where the ink runs at least five rows through it, so crossbars and
        // short strokes are not bridged.
        if (ink(g, x, 3) && columnRun(g, x, 3) >= 5) {
            bool leftmost = true;
            // Stopping before x - 1 ignores the adjacent column, so both halves of a two-pixel
            // stem count as leftmost. In bold "H", columns 1 and 2 are cut, while column 5 finds
            // ink at column 1 and stays whole.
            for (int i = 0; i < x - 1; ++i)
                if (ink(g, i, 3)) leftmost = false;
            if (leftmost) clear(out, x, 3);
        }
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x) {
            // A speck goes diagonally below and to the right of ink, on a blank pixel with no
            // inked side neighbour, so it stays detached from the stroke.
            if (ink(g, x, y) || !ink(g, x - 1, y - 1)) continue;
            if (ink(g, x - 1, y) || ink(g, x, y - 1) || ink(g, x + 1, y) || ink(g, x, y + 1)) continue;
            // The hash is fed the character code and the position, so the choice of specks does
            // not depend on the order of drawing.
            if (hash3(static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(x),
                      static_cast<std::uint32_t>(y)) % 3 == 0)
                put(out, x, y);
        }
    return out;
}

Glyph spyGlyph(const Glyph& base) { return slabSerifs(base); }

// Thin stems under heavy slabs: the serifs of the typewriter face, then
// every cap-line and baseline bar doubled inwards.
Glyph frontierGlyph(const Glyph& base) {
    // Serifs must come before the doubling: a bare stem end is one pixel wide, but with its serifs
    // it reaches the run of three that the tests below ask for.
    Glyph g = slabSerifs(base);
    Glyph out = g;
    for (int x = 0; x < 8; ++x) {
        if (ink(g, x, 0) && rowRun(g, x, 0) >= 3) put(out, x, 1);
        // The bar grows upwards to row 5. Pixels with ink beneath them on row 7 are skipped, as
        // the stroke carries on into a descender there.
        if (ink(g, x, 6) && rowRun(g, x, 6) >= 3 && !ink(g, x, 7)) put(out, x, 5);
    }
    return out;
}

// Slanted a pixel every third row, with row 4 sliced one pixel further.
Glyph cyberGlyph(const Glyph& base) {
    Glyph g = base;
    // Drawn ink lies in columns 1 to 5, so moving left loses nothing and makes room for the slant
    // to the right.
    for (int y = 0; y < 8; ++y) g = shiftRow(g, y, -1);
    for (int y = 0; y < 8; ++y) {
        // Gives 2 for rows 0 and 1, 1 for rows 2 to 4 and 0 for rows 5 to 7. With row 4 raised to
        // 2, the rightmost ink reaches column 6 at most.
        int slant = (7 - y) / 3;
        if (y == 4) slant += 1;
        g = shiftRow(g, y, slant);
    }
    return g;
}

}  // namespace

Glyph baseGlyph(int code) {
    const auto& t = baseTable();
    auto it = t.find(code);
    return it == t.end() ? Glyph{} : it->second;
}

// Needed besides baseGlyph because a blank result cannot tell a space, which has an entry, from a
// code that has none.
bool hasGlyph(int code) { return baseTable().count(code) != 0; }

// A code without a drawing stays blank in each style, because the filters add ink only next to
// existing ink.
Glyph styledGlyph(int code, FontStyle style) {
    Glyph g = baseGlyph(code);
    switch (style) {
        case FontStyle::classic: return classicGlyph(g);
        case FontStyle::fantasy: return fantasyGlyph(g);
        case FontStyle::scifi: return scifiGlyph(g);
        case FontStyle::wasteland: return wastelandGlyph(g, code);
        case FontStyle::spy: return spyGlyph(g);
        case FontStyle::frontier: return frontierGlyph(g);
        case FontStyle::cyber: return cyberGlyph(g);
    }
    return g;
}

// Draws each inked pixel as a scale by scale square and skips blank ones, so the canvas shows
// through. At scale 2 a glyph covers 16x16 pixels from (x, y).
void drawGlyph(Canvas& canvas, const Glyph& glyph, int x, int y, Rgba inkColour, int scale) {
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            if (ink(glyph, i, j)) canvas.fillRect(x + i * scale, y + j * scale, scale, scale, inkColour);
}

Canvas drawFontSheet(FontStyle style) {
    Canvas sheet(128, 128);
    for (int code = 0; code < 256; ++code) {
        if (!hasGlyph(code)) continue;
        // Code 65, "A", goes to x = 8 and y = 32. The styles leave column 7 of the cell blank, so
        // glyphs in neighbouring cells do not touch.
        drawGlyph(sheet, styledGlyph(code, style), (code % 16) * 8, (code / 16) * 8, rgb(0xFFFFFF));
    }
    return sheet;
}

}  // namespace kestrune
