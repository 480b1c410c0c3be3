#include "kestrune_engine/gen/portrait/place_scenes.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/gen/portrait/backdrops.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune {
namespace {

constexpr uint32_t kSentinel = 0x123456;

MaskPic filled(uint32_t colour) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, colour);
    return pic;
}

MaskPic painted(const std::function<void(MaskPic&)>& paint) {
    MaskPic pic;
    paint(pic);
    return pic;
}

MaskPic member(Bg bg) {
    MaskPic pic;
    backdrop(pic, bg);
    return pic;
}

int countOf(const MaskPic& pic, uint32_t colour) {
    return static_cast<int>(std::count(pic.pixels.begin(), pic.pixels.end(), colour));
}

struct PainterRow {
    Bg bg;
    std::function<void(MaskPic&)> paint;  // the member's painter alone, with its flag
};

// Every member these scenes serve, with the painter and flag that the
// dispatch table names for it.
const std::vector<PainterRow>& painterRows() {
    using namespace scene;
    static const std::vector<PainterRow> rows = {
        {Bg::harbor, harbor},
        {Bg::dusk, dusk},
        {Bg::inn, inn},
        {Bg::shop, shop},
        {Bg::forge, forge},
        {Bg::temple, [](MaskPic& p) { temple(p, false); }},
        {Bg::seaTemple, [](MaskPic& p) { temple(p, true); }},
        {Bg::street, [](MaskPic& p) { street(p, false); }},
        {Bg::nightStreet, [](MaskPic& p) { street(p, true); }},
        {Bg::alley, alley},
        {Bg::library, [](MaskPic& p) { library(p, false); }},
        {Bg::study, [](MaskPic& p) { library(p, true); }},
        {Bg::manor, manor},
        {Bg::castle, castle},
        {Bg::stable, stable},
        {Bg::farm, farm},
        {Bg::forest, [](MaskPic& p) { forest(p, false); }},
        {Bg::moonwell, moonwell},
        {Bg::marsh, [](MaskPic& p) { marsh(p, true); }},
        {Bg::dwarfHall, dwarfHall},
        {Bg::mine, mine},
        {Bg::lavaHall, [](MaskPic& p) { lava(p, true); }},
        {Bg::mushroom, [](MaskPic& p) { mushroom(p, false); }},
        {Bg::snow, [](MaskPic& p) { snow(p, true); }},
        {Bg::longhouse, longhouse},
        {Bg::desert, [](MaskPic& p) { desert(p, true); }},
        {Bg::tent, tent},
        {Bg::lighthouse, lighthouse},
        {Bg::cave, cave},
        {Bg::camp, camp},
        {Bg::cellar, cellar},
        {Bg::beach, beach},
        {Bg::nightwood, [](MaskPic& p) { forest(p, true); }},
        {Bg::hills, hills},
        {Bg::road, road},
        {Bg::crypt, [](MaskPic& p) { crypt(p, false); }},
        {Bg::sea, [](MaskPic& p) { sea(p, false); }},
        {Bg::web, web},
        {Bg::sunken, sunken},
        {Bg::barrow, [](MaskPic& p) { crypt(p, true); }},
        {Bg::cliffs, cliffs},
        {Bg::briar, briar},
        {Bg::ruin, ruin},
        {Bg::storm, [](MaskPic& p) { sea(p, true); }},
        {Bg::snowfield, [](MaskPic& p) { snow(p, false); }},
        {Bg::ice, ice},
        {Bg::dunes, [](MaskPic& p) { desert(p, false); }},
        {Bg::tomb, tomb},
        {Bg::glassCity, glassCity},
        {Bg::deep, deep},
        {Bg::rot, [](MaskPic& p) { mushroom(p, true); }},
        {Bg::maw, maw},
        {Bg::lava, [](MaskPic& p) { lava(p, false); }},
        {Bg::bog, [](MaskPic& p) { marsh(p, false); }},
    };
    return rows;
}

TEST(PlaceScenes, EveryPainterCoversTheCanvasAndRepeats) {
    ASSERT_EQ(painterRows().size(), 54u);
    for (const PainterRow& row : painterRows()) {
        MaskPic first = filled(kSentinel);
        row.paint(first);
        EXPECT_EQ(countOf(first, kSentinel), 0) << static_cast<int>(row.bg);
        EXPECT_TRUE(first.marked.empty());
        MaskPic second = painted(row.paint);
        EXPECT_EQ(first.pixels, second.pixels) << static_cast<int>(row.bg);
        // The dispatcher runs this painter with this flag: its base fill never
        // shows, so the pictures are the same.
        EXPECT_EQ(member(row.bg).pixels, first.pixels) << static_cast<int>(row.bg);
    }
}

TEST(PlaceScenes, PaintersThatMakeTheirSceneMatchTheTable) {
    MaskPic pic;
    EXPECT_EQ(scene::forest(pic, false), sceneOf(Bg::forest));
    EXPECT_EQ(scene::forest(pic, true), sceneOf(Bg::nightwood));
    EXPECT_EQ(scene::mushroom(pic, false), sceneOf(Bg::mushroom));
    EXPECT_EQ(scene::mushroom(pic, true), sceneOf(Bg::rot));
    EXPECT_EQ(scene::crypt(pic, false), sceneOf(Bg::crypt));
    EXPECT_EQ(scene::crypt(pic, true), sceneOf(Bg::barrow));
    EXPECT_EQ(scene::street(pic, false), sceneOf(Bg::street));
    EXPECT_EQ(scene::street(pic, true), sceneOf(Bg::nightStreet));
    EXPECT_EQ(scene::temple(pic, false), sceneOf(Bg::temple));
    EXPECT_EQ(scene::temple(pic, true), sceneOf(Bg::seaTemple));
    EXPECT_EQ(scene::library(pic, false), sceneOf(Bg::library));
    EXPECT_EQ(scene::library(pic, true), sceneOf(Bg::study));
}

// ---- forest and wetland ----

TEST(ForestScenes, TreeMarksEdgeAndClipping) {
    MaskPic empty = filled(kSentinel);
    scene::tree(empty, 60, 30, 30, 6, 0x111111, 0x222222);
    scene::tree(empty, 60, 30, 10, 6, 0x111111, 0x222222);
    EXPECT_EQ(countOf(empty, kSentinel), kPicPixels);

    MaskPic thin = filled(kSentinel);
    scene::tree(thin, 60, 0, 64, 5, 0x111111, 0x222222);  // columns 58..62
    for (int y = 0; y < 64; ++y) {
        EXPECT_EQ(thin.at(57, y), kSentinel);
        EXPECT_EQ(thin.at(58, y), 0x222222u);  // the shaded edge
        EXPECT_EQ(thin.at(62, y), 0x111111u);  // marks never reach the last column
        EXPECT_EQ(thin.at(63, y), kSentinel);
        int marks = 0;
        for (int x = 59; x <= 61; ++x) marks += thin.at(x, y) == 0x222222u;
        EXPECT_EQ(marks, y % 3 == 0 ? 1 : 0) << y;
    }

    MaskPic edge = filled(kSentinel);
    scene::tree(edge, 2, 0, 64, 10, 0x111111, 0x222222);  // left = -3
    for (int x = 0; x <= 6; ++x) EXPECT_NE(edge.at(x, 10), kSentinel);
    EXPECT_EQ(edge.at(7, 10), kSentinel);
}

TEST(ForestScenes, TorchClipsAtTheEdges) {
    MaskPic left = filled(kSentinel);
    scene::torch(left, 1, 20);
    EXPECT_EQ(left.at(0, 19), 0x3A3030u);  // cup over the handle's top row
    EXPECT_EQ(left.at(0, 20), 0x3A3030u);
    EXPECT_EQ(left.at(0, 21), 0x4A3018u);
    EXPECT_EQ(left.at(0, 27), 0x4A3018u);
    EXPECT_NE(left.at(0, 28), 0x4A3018u);
    for (int y = 15; y <= 17; ++y) EXPECT_EQ(left.at(1, y), 0xFFE080u);  // core over the flame
    EXPECT_EQ(left.at(0, 17), 0xF09030u);

    MaskPic right = filled(kSentinel);
    scene::torch(right, 119, 20);
    EXPECT_EQ(right.at(118, 24), 0x4A3018u);
    EXPECT_EQ(right.at(119, 24), 0x4A3018u);
    EXPECT_EQ(right.at(119, 20), 0x3A3030u);
}

TEST(ForestScenes, ShaftsFirefliesAndHuts) {
    const MaskPic day = member(Bg::forest);
    int shafts = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (day.at(x, y) != 0xFFF4C0u) continue;
            EXPECT_GE(x, 40) << y;
            ++shafts;
        }
    }
    EXPECT_GT(shafts, 0);

    const std::pair<int, int> fireflies[] = {{20, 30}, {34, 44}, {88, 26}, {98, 46}, {76, 14}};
    const MaskPic night = member(Bg::nightwood);
    const MaskPic webbed = member(Bg::web);
    for (const auto& [x, y] : fireflies) {
        EXPECT_EQ(night.at(x, y), 0xE0F080u);
        EXPECT_EQ(webbed.at(x, y), 0x000000u) << x << "," << y;  // under the veil
    }
    EXPECT_EQ(member(Bg::camp).at(98, 46), 0xE06020u);  // the firelight covers it
    EXPECT_EQ(member(Bg::camp).at(20, 30), 0xE0F080u);

    // The bog is the marsh without its huts: the same glints, reeds and mist.
    const MaskPic marsh = member(Bg::marsh);
    const MaskPic bog = member(Bg::bog);
    for (uint32_t hut : {0x4A3A28u, 0x6A6A3Au, 0x3A2A1Au, 0xE0B050u}) {
        EXPECT_GT(countOf(marsh, hut), 0);
        EXPECT_EQ(countOf(bog, hut), 0);
    }
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool inHut = y >= 20 && y <= 49 && ((x >= 2 && x <= 28) || (x >= 90 && x <= 116));
            if (!inHut) {
                ASSERT_EQ(bog.at(x, y), marsh.at(x, y)) << x << "," << y;
            }
        }
    }
}

// ---- open land and coast ----

TEST(CoastScenes, ColourRulesStayInTheirPlace) {
    // Pebbles lie only on the road.
    MaskPic roadShape = filled(0);
    roadShape.poly({{50, 30}, {70, 30}, {120, 64}, {10, 64}}, 1);
    const MaskPic road = member(Bg::road);
    int pebbles = 0;
    for (int i = 0; i < kPicPixels; ++i) {
        if (road.pixels[i] != 0x7A5A3Au) continue;
        ++pebbles;
        EXPECT_EQ(roadShape.pixels[i], 1u) << i;
    }
    EXPECT_GT(pebbles, 0);

    // The beam never reaches the lantern room's columns.
    const MaskPic lighthouse = member(Bg::lighthouse);
    int beam = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (lighthouse.at(x, y) != 0xFFF0B0u) continue;
            EXPECT_LT(x, 100);
            ++beam;
        }
    }
    EXPECT_GT(beam, 0);

    const MaskPic hills = member(Bg::hills);
    for (int y = 33; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const uint32_t c = hills.at(x, y);
            EXPECT_TRUE(c != 0x8A9AB0u && c != 0xB0BCC8u && c != 0xD0D4D0u) << x << "," << y;
        }
    }

    const MaskPic beach = member(Bg::beach);
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(beach.at(x, 44), 0xF0F4F8u) << x;
        for (int y = 48; y < 64; ++y) EXPECT_NE(beach.at(x, y), 0xF0F4F8u);
    }
}

// ---- snow, sand and ruin ----

TEST(SnowSandScenes, PolygonsFillByTheirRuleAtFractionalPeaks) {
    // The wasteland's first crest has its vertex at (6, 14); sampled at row
    // 14.5 its edges cross at 5.25 and 6.33, so only (5, 14) is filled.
    const MaskPic wasteland = painted(scene::wasteland);
    EXPECT_EQ(wasteland.at(5, 14), 0x3A2E28u);
    EXPECT_NE(wasteland.at(6, 14), 0x3A2E28u);
    EXPECT_NE(wasteland.at(4, 14), 0x3A2E28u);
    EXPECT_NE(wasteland.at(5, 13), 0x3A2E28u);

    // The ruin's rubble peaks at (26, 36): its edges cross row 36.5 at
    // 25.625 and 26.5, filling column 26 alone.
    const MaskPic ruin = member(Bg::ruin);
    EXPECT_EQ(ruin.at(26, 36), 0x7A7064u);
    EXPECT_NE(ruin.at(25, 36), 0x7A7064u);
    EXPECT_NE(ruin.at(27, 36), 0x7A7064u);
    EXPECT_NE(ruin.at(26, 35), 0x7A7064u);
    for (int x = 20; x < 34; ++x) EXPECT_EQ(ruin.at(x, 43), 0x7A7064u) << x;

    // Every column of the ruin ends on row 43, right above the ground.
    for (int x : {8, 100, 114}) {
        EXPECT_EQ(ruin.at(x, 43), 0x8A8070u);
        EXPECT_NE(ruin.at(x, 44), 0x8A8070u);
    }
}

TEST(SnowSandScenes, DesertAndDunesShareTheirLand) {
    const MaskPic desert = member(Bg::desert);
    const MaskPic dunes = member(Bg::dunes);
    // Above the haze the two are the same picture (the palms' crowns aside).
    for (int y = 0; y < 30; ++y) {
        for (int x = 30; x < 100; ++x) ASSERT_EQ(desert.at(x, y), dunes.at(x, y)) << x << "," << y;
    }
    // The haze: 2 of every 16 pixels of rows 30..63.
    int haze = 0;
    for (int y = 30; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) haze += dunes.at(x, y) == 0xFFF0C0u;
    }
    EXPECT_EQ(haze, 120 * 34 / 8);
    EXPECT_EQ(countOf(desert, 0xFFF0C0u), 0);
}

// ---- caves and the deep ----

TEST(UndergroundScenes, LavaPillarsEmbersAndRails) {
    const MaskPic hall = member(Bg::lavaHall);
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(hall.at(x, 50), 0x2A1E1Au);
        EXPECT_EQ(hall.at(x, 51), 0x2A1E1Au);
    }
    EXPECT_EQ(hall.at(5, 49), 0x3A2A24u);
    EXPECT_EQ(hall.at(14, 49), 0x6A3A24u);
    EXPECT_EQ(hall.at(116, 49), 0x6A3A24u);
    const std::set<uint32_t> river = {0xFFE080, 0xF08020, 0xC04010, 0xE06020};  // heat glows over it
    for (int x = 0; x < 120; ++x) EXPECT_TRUE(river.count(hall.at(x, 52))) << x;

    const MaskPic lava = member(Bg::lava);
    for (const auto& [x, y] : {std::pair{20, 30}, {30, 18}, {96, 24}, {106, 36}, {14, 42}}) {
        EXPECT_EQ(lava.at(x, y), 0xF08030u);
    }
    EXPECT_EQ(countOf(lava, 0x3A2A24u), 0);

    const MaskPic mine = member(Bg::mine);
    for (int x : {0, 60, 119}) {
        EXPECT_EQ(mine.at(x, 60), 0x6A6A72u);
        EXPECT_EQ(mine.at(x, 63), 0x6A6A72u);
    }
}

// ---- tombs, halls and the tent ----

TEST(TombHallScenes, RugQuartersAndCandle) {
    const MaskPic tent = member(Bg::tent);
    struct Rug {
        int x, y;
        uint32_t colour;
    };
    // x - y is negative on the rug: its low three bits decide the blue.
    for (const Rug& r : {Rug{0, 54, 0xC89030}, Rug{0, 56, 0x2A3A6A}, Rug{1, 55, 0x6A1A20}, Rug{2, 55, 0x6A1A20},
                         Rug{1, 57, 0x2A3A6A}, Rug{10, 62, 0xC89030}, Rug{70, 61, 0x2A3A6A}}) {
        EXPECT_EQ(tent.at(r.x, r.y), r.colour) << r.x << "," << r.y;
    }

    const MaskPic longhouse = member(Bg::longhouse);
    struct Shield {
        int x, y;
        uint32_t colour;
    };
    for (const Shield& s : {Shield{90, 28, 0xA02818}, Shield{96, 22, 0xA02818}, Shield{92, 25, 0xE8D8A0},
                            Shield{100, 31, 0xE8D8A0}, Shield{100, 25, 0xA02818}, Shield{92, 31, 0xA02818},
                            Shield{96, 28, 0x8A8A90}, Shield{106, 40, 0xE8D8A0}, Shield{114, 40, 0x2A4A8A}}) {
        EXPECT_EQ(longhouse.at(s.x, s.y), s.colour) << s.x << "," << s.y;
    }
    // Planks inside a shield's box keep their colours.
    EXPECT_EQ(longhouse.at(88, 20), painted([](MaskPic& p) {
                  scene::planks(p, 0x4A3220, 0x3E2A1A, 0x22160C, 10);
              }).at(88, 20));

    const MaskPic cellar = member(Bg::cellar);
    EXPECT_EQ(cellar.at(60, 0), 0xFFF0A0u);
    EXPECT_EQ(cellar.at(60, 1), 0xF0C040u);
    for (int y = 2; y <= 7; ++y) EXPECT_EQ(cellar.at(61, y), 0xE8E0C8u);
    EXPECT_NE(cellar.at(61, 8), 0xE8E0C8u);

    // Crypt and barrow share the cobweb's corner and the wisp's core.
    const MaskPic crypt = member(Bg::crypt);
    const MaskPic barrow = member(Bg::barrow);
    EXPECT_EQ(crypt.at(0, 0), 0x8A8A80u);
    EXPECT_EQ(barrow.at(0, 0), 0x8A8A80u);
    EXPECT_EQ(crypt.at(110, 30), 0xA0F0B0u);
    EXPECT_EQ(barrow.at(110, 30), 0xA0F0B0u);
    EXPECT_EQ(crypt.at(106, 19), 0xC8C0A8u);  // a skull in its niche
    EXPECT_EQ(countOf(barrow, 0xC8C0A8u), 0);
}

// ---- streets and the waterfront ----

TEST(TownScenes, EdgeHousesLampCordAndBoats) {
    const MaskPic day = member(Bg::street);
    EXPECT_EQ(day.at(0, 19), 0x9A4A3Au);    // the first house's roof, clipped
    EXPECT_EQ(day.at(0, 40), 0xE0D4B8u);    // and its wall
    EXPECT_EQ(day.at(119, 17), 0x9A4A3Au);  // the last house's roof, reaching 126
    EXPECT_EQ(day.at(119, 40), 0xE0D4B8u);  // its wall, the right post beyond the edge

    const MaskPic night = member(Bg::nightStreet);
    for (int y = 0; y <= 21; ++y) EXPECT_EQ(night.at(11, y), 0x1A1410u) << y;
    EXPECT_EQ(night.at(11, 22), 0x3A2A20u);  // the housing over the cord's end
    EXPECT_EQ(night.at(10, 40), 0x1A1418u);  // the post

    // The harbour's larger boat has its hull corners at 92.6 and 103.4:
    // row 38 covers columns 93..102, the mast at 98.
    const MaskPic harbour = member(Bg::harbor);
    for (int x = 93; x <= 102; ++x) {
        EXPECT_EQ(harbour.at(x, 38), x == 98 ? shade(0x5A3A22, 0.7) : 0x5A3A22u) << x;
    }
    EXPECT_NE(harbour.at(92, 38), 0x5A3A22u);
    EXPECT_NE(harbour.at(103, 38), 0x5A3A22u);

    // The dusk boat's corners at 91.2 and 100.8 cover columns 92..99 of row
    // 39; rounded corners would reach column 100.
    const MaskPic dusk = member(Bg::dusk);
    for (int x = 92; x <= 99; ++x) {
        EXPECT_EQ(dusk.at(x, 39), x == 96 ? shade(0x1A1420, 0.7) : 0x1A1420u) << x;
    }
    EXPECT_NE(dusk.at(91, 39), 0x1A1420u);
    EXPECT_NE(dusk.at(100, 39), 0x1A1420u);
}

// ---- halls of learning and worship ----

// The number of books on the shelf whose board is row j: runs of columns
// that show a book colour in the rows every book covers.
int booksOn(const MaskPic& pic, int j) {
    const std::set<uint32_t> bookColours = {0x6A2A20, 0x2A4A6A, 0x3A5A2A, 0x7A5A2A, 0x4A2A4A, 0x8A7A5A};
    int books = 0;
    bool inBook = false;
    for (int x = 0; x < 120; ++x) {
        bool book = false;
        for (int y = j - 9; y < j; ++y) book = book || bookColours.count(pic.at(x, y)) > 0;
        if (book && !inBook) ++books;
        inBook = book;
    }
    return books;
}

TEST(HallScenes, ShelvesWindowAndGlobe) {
    const MaskPic library = member(Bg::library);
    EXPECT_EQ(booksOn(library, 15), 30);
    EXPECT_EQ(booksOn(library, 31), 30);
    EXPECT_EQ(booksOn(library, 47), 32);
    EXPECT_EQ(booksOn(library, 63), 31);
    for (int x = 0; x < 120; ++x) EXPECT_EQ(library.at(x, 63), 0x4A3220u);  // the last board, clipped

    // The study keeps the library's shelves round its window, stars and globe.
    const MaskPic study = member(Bg::study);
    for (int y = 8; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool window = x >= 93 && x <= 115 && y <= 27;
            const bool globe = x >= 7 && x <= 21 && y >= 43;
            if (!window && !globe) {
                ASSERT_EQ(study.at(x, y), library.at(x, y)) << x << "," << y;
            }
        }
    }
    int stars = 0;
    int land = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const uint32_t c = study.at(x, y);
            if (c == 0xF0F0FFu) {
                ++stars;
                const double dx = x + 0.5 - 104, dy = y + 0.5 - 16;
                EXPECT_GT(dx * dx + dy * dy, 11.0 * 11.0) << x << "," << y;  // never in the window
            }
            if (c == 0x6AA060u) {
                ++land;
                const double dx = (x + 0.5 - 14) / 7, dy = (y + 0.5 - 50) / 7;
                EXPECT_LE(dx * dx + dy * dy, 1.0) << x << "," << y;  // only on the globe
            }
        }
    }
    EXPECT_GT(stars, 0);
    EXPECT_GT(land, 0);
    EXPECT_EQ(countOf(library, 0x6AA060u), 0);
}

TEST(HallScenes, TempleGlassFollowsTheArch) {
    struct Cell {
        int x, y;
        uint32_t colour;
    };
    const MaskPic temple = member(Bg::temple);
    for (const Cell& c : {Cell{8, 6, 0x48464E}, Cell{8, 8, 0x48464E}, Cell{8, 11, 0x5A6AC8}, Cell{16, 7, 0xC85A6A},
                          Cell{15, 30, 0x48464E}, Cell{9, 20, 0x48464E}, Cell{9, 21, 0xC85A6A},
                          Cell{12, 25, 0xE8C860}}) {
        EXPECT_EQ(temple.at(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
    const MaskPic sea = member(Bg::seaTemple);
    EXPECT_EQ(sea.at(8, 6), 0x3A5050u);
    EXPECT_EQ(sea.at(16, 7), 0xA8E8E0u);
}

// ---- working interiors, farm and stable ----

TEST(InteriorScenes, ShopGoodsRotateWithTheirShelf) {
    const uint32_t left[6] = {0xC8A048, 0x8A3A2A, 0x3A6A8A, 0xD8D0B8, 0x5A7A3A, 0x9A6AB0};
    const uint32_t right[3] = {0xE8E0C8, 0xB04030, 0xD8B040};
    // The first good of each shelf: entries 2, 0, 4 on the left and 2, 1, 0
    // (s div 7 = 2, 4, 6) on the right.
    struct Shelf {
        int s, left, right;
    };
    const MaskPic shop = member(Bg::shop);
    for (const Shelf& shelf : {Shelf{14, 2, 2}, Shelf{30, 0, 1}, Shelf{46, 4, 0}}) {
        for (int k = 0; k < 6; ++k) {
            int leftCount = 0;
            int rightCount = 0;
            for (int y = shelf.s - 7; y < shelf.s; ++y) {
                for (int x = 0; x < 3; ++x) {
                    leftCount += shop.at(5 * k + 2 + x, y) == left[(shelf.left + k) % 6];
                    if (y > shelf.s - 7) rightCount += shop.at(5 * k + 92 + x, y) == right[(shelf.right + k) % 3];
                }
            }
            EXPECT_EQ(leftCount, 21) << shelf.s << " " << k;
            EXPECT_GE(rightCount, 12) << shelf.s << " " << k;  // the door's glow may fall on the lowest
        }
    }
}

TEST(InteriorScenes, InnHearthCoursesStartAtRow26) {
    const MaskPic inn = member(Bg::inn);
    for (int x = 0; x < 22; ++x) EXPECT_EQ(inn.at(x, 31), 0x3A3634u) << x;
    std::vector<int> mortarRows;
    for (int y = 26; y < 64; ++y) {
        if (inn.at(0, y) == 0x3A3634u) mortarRows.push_back(y);
    }
    EXPECT_EQ(mortarRows, (std::vector<int>{31, 37, 43, 49, 55, 61}));
    EXPECT_NE(inn.at(0, 25), 0x3A3634u);
    EXPECT_NE(inn.at(22, 31), 0x3A3634u);
}

TEST(FarmScenes, HedgeRowAndStraw) {
    const MaskPic farm = member(Bg::farm);
    for (int x = 0; x < 120; ++x) EXPECT_EQ(farm.at(x, 34), 0x4A7A30u) << x;
    for (int x = 30; x < 120; ++x) EXPECT_EQ(farm.at(x, 33), 0x4A7A30u) << x;
    EXPECT_EQ(farm.at(14, 33), 0xE8DCC0u);  // the windmill stands on the hedge
    EXPECT_NE(farm.at(50, 35), 0x4A7A30u);

    const MaskPic stable = member(Bg::stable);
    int straw = 0;
    for (int y = 54; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const uint32_t c = stable.at(x, y);
            if (c != 0xE0C060u && c != 0xB89840u) continue;
            EXPECT_LE(x, 83) << y;
            ++straw;
        }
    }
    EXPECT_GT(straw, 0);
}

} // namespace
} // namespace kestrune
