/*
 * Checks the portrait backdrops on their canvas of 120 by 64 pixels, from the scene values of each
 * background down to single pixels of the drawing routines. The tests fill a picture with one
 * known colour, draw over it and look for that colour afterwards, which tells painted pixels from
 * untouched ones. A table holds the expected frame, light and light side of each member, and a
 * second list names those that themeBackdrop draws. The later tests call the shared routines and
 * single settings directly, at coordinates worked out from their measures.
 */
#include "kestrune_engine/gen/portrait/backdrops.hpp"

#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/gen/portrait/scene_routines.hpp"
#include "kestrune_engine/gen/portrait/theme_scenes.hpp"

namespace kestrune {
namespace {

// Stands for "not painted". It works as long as no drawing routine uses this colour itself, so
// keep it out of the scenes.
constexpr uint32_t kSentinel = 0x123456;

// The rectangle covers the full canvas, so each pixel starts with the given colour.
MaskPic filled(uint32_t colour) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, colour);
    return pic;
}

struct SceneRow {
    Bg bg;
    uint32_t frame;
    uint32_t light;
    bool fromLeft;
};

// The light and frame of every member, as the scene list gives them.
const std::vector<SceneRow>& sceneRows() {
    // Built once, on the first call. The number of rows is compared with kBgCount, so a new
    // background needs a row here.
    static const std::vector<SceneRow> rows = {
        {Bg::harbor, 0xA8C8E0, 0xFFF0D0, false},
        {Bg::dusk, 0xD8784A, 0xF0A050, true},
        {Bg::inn, 0xC88040, 0xF0A050, true},
        {Bg::shop, 0xC8A060, 0xFFE8C0, false},
        {Bg::forge, 0xD86828, 0xF08030, false},
        {Bg::temple, 0xC8C0E0, 0xFFF0D8, true},
        {Bg::seaTemple, 0x8AC8C8, 0xD8F8F0, true},
        {Bg::street, 0xC8A878, 0xFFF0D0, false},
        {Bg::nightStreet, 0x6A6AA0, 0xF0C060, true},
        {Bg::alley, 0x6A7A90, 0xE0B060, false},
        {Bg::library, 0xB08040, 0xF0C070, true},
        {Bg::study, 0x7A80C0, 0xF0C070, true},
        {Bg::manor, 0xC8A040, 0xF8F0E0, true},
        {Bg::castle, 0x8A9AB0, 0xF0A040, true},
        {Bg::stable, 0xC8A050, 0xF0C070, true},
        {Bg::farm, 0xD8C060, 0xFFF0C0, false},
        {Bg::forest, 0x80B060, 0xF0F0B0, false},
        {Bg::moonwell, 0xA0C0E0, 0xC8E0FF, false},
        {Bg::marsh, 0x8A9A6A, 0xE0E8C8, true},
        {Bg::dwarfHall, 0xC0904A, 0xF0A040, true},
        {Bg::mine, 0xA08050, 0xF0C060, false},
        {Bg::lavaHall, 0xD86020, 0xF07028, false},
        {Bg::mushroom, 0x70C0B0, 0x80E0D0, true},
        {Bg::snow, 0xC0D0E0, 0xE0E8FF, false},
        {Bg::longhouse, 0xC07838, 0xF09040, true},
        {Bg::desert, 0xE0B060, 0xFFF0C0, false},
        {Bg::tent, 0xD08040, 0xF0B050, true},
        {Bg::lighthouse, 0xE0D090, 0xF0E0A0, false},
        {Bg::cave, 0x6A7A90, 0x8AA8C8, true},
        {Bg::camp, 0xD07030, 0xF08030, false},
        {Bg::cellar, 0x8A6040, 0xE0A060, false},
        {Bg::beach, 0xE0D0A0, 0xFFF4D8, false},
        {Bg::nightwood, 0x6A8A70, 0xA8C8E0, false},
        {Bg::hills, 0xA0A890, 0xF0F0E0, true},
        {Bg::road, 0xB09A60, 0xFFF0C0, false},
        {Bg::crypt, 0x8AA890, 0x90E0A0, false},
        {Bg::sea, 0x8AB0C8, 0xE8F0F8, false},
        {Bg::web, 0x9A9AA8, 0xC0D0E0, false},
        {Bg::sunken, 0x6AA890, 0xA0E8C8, true},
        {Bg::barrow, 0x7A9A60, 0x90E0A0, false},
        {Bg::cliffs, 0x9AB8D0, 0xF0F4F8, false},
        {Bg::briar, 0xA03028, 0xE06040, false},
        {Bg::ruin, 0xE09060, 0xF0A070, true},
        {Bg::storm, 0x8AA0C8, 0xC8D8FF, true},
        {Bg::snowfield, 0xC0D0E0, 0xE0E8FF, false},
        {Bg::ice, 0xA0D0F0, 0xE0F4FF, true},
        {Bg::dunes, 0xE0B060, 0xFFF0C0, false},
        {Bg::tomb, 0xD8B060, 0xF0C060, false},
        {Bg::glassCity, 0xE07840, 0xF0A060, true},
        {Bg::deep, 0x6AB8C8, 0x8AE8F0, true},
        {Bg::rot, 0x9AA040, 0xC8D070, true},
        {Bg::maw, 0x6A7A90, 0xA8C8F0, false},
        {Bg::lava, 0xD86020, 0xF07028, false},
        {Bg::bog, 0x8A9A6A, 0xE0E8C8, true},
        {Bg::bridge, 0x5A8AC8, 0x80D0F0, true},
        {Bg::lab, 0x8AB8D0, 0xE8F8FF, true},
        {Bg::station, 0x6A8AA8, 0xC8F0FF, false},
        {Bg::office, 0xB0A890, 0xF0E0B0, false},
        {Bg::cityNight, 0x6A6AA0, 0xE0B0C8, true},
        {Bg::lounge, 0xC08040, 0xF0B060, true},
        {Bg::wasteland, 0xC08A50, 0xF0C080, false},
        {Bg::bunker, 0xA09A70, 0xF0D890, false},
        {Bg::saloon, 0xC89050, 0xF0C070, true},
        {Bg::mesa, 0xE08050, 0xF8B060, true},
        {Bg::neonStreet, 0xC040C0, 0x40E0F0, false},
        {Bg::serverRoom, 0x30A0C0, 0x60F0D0, true},
        {Bg::shipDeck, 0xB8D8F0, 0xFFF4D8, false},
        {Bg::cabin, 0xC89050, 0xF0B060, true},
        {Bg::graveyard, 0x7A8898, 0xC8D8E8, false},
        {Bg::parlor, 0xA04050, 0xF0B060, true},
        {Bg::foggyStreet, 0x8A8A80, 0xF0D890, true},
        {Bg::workshop, 0xC89848, 0xF0C060, true},
        {Bg::airship, 0xC8A060, 0xFFF0D0, false},
        {Bg::factory, 0xC06030, 0xF08030, true},
    };
    return rows;
}

// The members that themeBackdrop paints itself. One that is missing here is taken for a stranger
// to it, and the test for the other members then fails on its scene or its pixels.
const Bg kThemeMembers[] = {Bg::bridge,     Bg::lab,        Bg::station,  Bg::office,    Bg::cityNight,
                            Bg::lounge,     Bg::wasteland,  Bg::bunker,   Bg::saloon,    Bg::mesa,
                            Bg::neonStreet, Bg::serverRoom, Bg::shipDeck, Bg::cabin,     Bg::graveyard,
                            Bg::parlor,     Bg::foggyStreet, Bg::workshop, Bg::airship, Bg::factory};

TEST(Backdrop, EveryMemberGivesItsScene) {
    ASSERT_EQ(sceneRows().size(), static_cast<std::size_t>(kBgCount));
    for (const SceneRow& row : sceneRows()) {
        MaskPic pic;
        const Scene expected{row.frame, row.light, row.fromLeft};
        // Drawing a backdrop and merely asking for its scene have to give the same values, because
        // callers may use either. Drawing must also leave the list of marked pixels empty.
        EXPECT_EQ(backdrop(pic, row.bg), expected) << static_cast<int>(row.bg);
        EXPECT_EQ(sceneOf(row.bg), expected) << static_cast<int>(row.bg);
        EXPECT_TRUE(pic.marked.empty());
    }
}

TEST(Backdrop, ThemeBackdropLeavesOtherMembersAlone) {
    const std::set<Bg> theme(std::begin(kThemeMembers), std::end(kThemeMembers));
    // Walks the enum by number, which needs its values to run from 0 to kBgCount - 1 without a
    // gap.
    for (int i = 0; i < kBgCount; ++i) {
        const Bg bg = static_cast<Bg>(i);
        if (theme.count(bg)) continue;
        MaskPic pic = filled(kSentinel);
        // For a foreign member the plain grey scene comes back and the canvas stays as it was.
        // ASSERT stops at the first changed pixel instead of reporting thousands.
        EXPECT_EQ(themeBackdrop(pic, bg), (Scene{0x808080, 0xF0F0F0, false}));
        for (uint32_t p : pic.pixels) ASSERT_EQ(p, kSentinel);
    }
}

TEST(Backdrop, SettingScenesCoverTheCanvasAndRepeat) {
    for (Bg bg : kThemeMembers) {
        MaskPic first = filled(kSentinel);
        themeBackdrop(first, bg);
        int left = 0;
        for (uint32_t p : first.pixels) left += p == kSentinel;
        EXPECT_EQ(left, 0) << static_cast<int>(bg);
        // The second canvas starts from another colour. Equal pictures therefore show that a scene
        // neither lets the old pixels through nor changes from one call to the next.
        MaskPic second = filled(0);
        themeBackdrop(second, bg);
        EXPECT_EQ(first.pixels, second.pixels) << static_cast<int>(bg);
    }
}

TEST(SceneRoutines, BlocksMortarAndStagger) {
    MaskPic pic = filled(kSentinel);
    // Courses are 6 rows high and blocks 12 columns wide, mortar included, so the first mortar row
    // is 5 and the first joint is column 11. Row 8 lies in course 8 / 6 = 1, an odd one, whose
    // joint moves to 11 - 6 = 5.
    scene::blocks(pic, 0, 120, 64, 0x111111, 0x222222, 0x999999, 5, 6, 12);
    for (int x = 0; x < 120; ++x) EXPECT_EQ(pic.at(x, 5), 0x999999u);
    // Even courses joint at column 11, odd ones six columns to the left.
    EXPECT_EQ(pic.at(11, 2), 0x999999u);
    EXPECT_NE(pic.at(11, 8), 0x999999u);
    EXPECT_EQ(pic.at(5, 8), 0x999999u);

    MaskPic rows = filled(kSentinel);
    // The smallest sizes: a course one row high is nothing but mortar, and so is a block one
    // column wide. Neither may divide by zero or leave a gap.
    scene::blocks(rows, 0, 120, 64, 0x111111, 0x222222, 0x999999, 5, 1, 12);
    MaskPic columns = filled(kSentinel);
    scene::blocks(columns, 0, 120, 64, 0x111111, 0x222222, 0x999999, 5, 6, 1);
    for (int i = 0; i < kPicPixels; ++i) {
        EXPECT_EQ(rows.pixels[i], 0x999999u);
        // i / 120 is the row. The last row of a six-row course is left out, for instance i = 600
        // with row 5.
        if (i / 120 % 6 != 5) {
            EXPECT_EQ(columns.pixels[i], 0x999999u);
        }
    }
}

TEST(SceneRoutines, PlanksWaterStarsAndFog) {
    MaskPic pic = filled(kSentinel);
    scene::planks(pic, 0x111111, 0x222222, 0x999999);
    for (int y = 0; y < 64; ++y) EXPECT_EQ(pic.at(0, y), 0x999999u);
    // Drawn over the first planks with another seam colour, so that old seams cannot pass for new
    // ones. The last argument turns the boards: the seam now runs along row 0 instead of column 0.
    scene::planks(pic, 0x111111, 0x222222, 0x888888, 7, false);
    for (int x = 0; x < 120; ++x) EXPECT_EQ(pic.at(x, 0), 0x888888u);

    MaskPic sea = filled(kSentinel);
    // Water starting at row 63 has the bottom row alone to paint; the rows above must keep the
    // sentinel.
    scene::water(sea, 63, 0x111111, 0x222222, 0x999999, 3);
    for (int y = 0; y < 63; ++y) EXPECT_EQ(sea.at(5, y), kSentinel);
    for (int x = 0; x < 120; ++x) {
        // Glints may lie anywhere along the surface and are skipped, since they hide the dithered
        // colour below.
        if (sea.at(x, 63) == 0x999999u) continue;
        // Coverage 0.3: the deep colour where the dither value is below 4.3.
        EXPECT_EQ(sea.at(x, 63), ditherOn(0.3, x, 63) ? 0x222222u : 0x111111u) << x;
    }
    MaskPic dry = filled(kSentinel);
    // A start just below the canvas must paint nothing and must not write past the last row.
    scene::water(dry, 64, 0x111111, 0x222222, 0x999999, 3);
    for (uint32_t p : dry.pixels) EXPECT_EQ(p, kSentinel);

    MaskPic sky = filled(kSentinel);
    // A count of zero draws no star. The next call asks for 200, enough to show that the limit of
    // 20 is exclusive: rows 0 to 19 may get stars, row 20 may not.
    scene::stars(sky, 9, 0, 20);
    for (uint32_t p : sky.pixels) EXPECT_EQ(p, kSentinel);
    scene::stars(sky, 9, 200, 20);
    for (int y = 20; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) EXPECT_EQ(sky.at(x, y), kSentinel);
    }

    MaskPic fogged = filled(kSentinel);
    scene::fog(fogged);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) ASSERT_EQ(fogged.at(x, y), kSentinel);
    }
    // Fog begins at row 40. In a block of 4 by 4 at most 10 of the 16 pixels may change, so that
    // the scene behind stays visible through it.
    for (int cy = 40; cy < 64; cy += 4) {
        for (int cx = 0; cx < 120; cx += 4) {
            int set = 0;
            for (int y = cy; y < cy + 4; ++y) {
                for (int x = cx; x < cx + 4; ++x) set += fogged.at(x, y) != kSentinel;
            }
            EXPECT_LE(set, 10);
        }
    }
}

TEST(SceneRoutines, PanelSeamsAndRivets) {
    MaskPic pic = filled(kSentinel);
    scene::panels(pic, 0x111111, 0x222222, 0x333333);
    // Panels are 20 by 16 by default, with the seam on their last column and row. Rivets sit two
    // pixels in from the left and top edges and two before the seams: 2 and 19 - 2 = 17, then 20 +
    // 2 = 22 and 39 - 2 = 37.
    for (int x : {19, 39, 59, 79, 99, 119}) EXPECT_EQ(pic.at(x, 5), 0x222222u);
    for (int y : {15, 31, 47, 63}) EXPECT_EQ(pic.at(5, y), 0x222222u);
    for (int x : {2, 17, 22, 37}) {
        for (int y : {2, 13, 18, 29}) EXPECT_EQ(pic.at(x, y), 0x333333u) << x << "," << y;
    }
    EXPECT_EQ(pic.at(3, 3), 0x111111u);
    scene::panels(pic, 0x111111, 0x222222, 0x333333, 24, 20);
    for (int x : {23, 47, 71, 95, 119}) EXPECT_EQ(pic.at(x, 5), 0x222222u);
    for (int y : {19, 39, 59}) EXPECT_EQ(pic.at(5, y), 0x222222u);
    // Column 19 was a seam of the first drawing. With panels 24 wide it is plain face, so the
    // second call must have painted over it.
    EXPECT_EQ(pic.at(19, 5), 0x111111u);
}

TEST(SettingScenes, BridgeLightsAndPlanetShadow) {
    MaskPic pic;
    scene::bridge(pic);
    // Good for membership tests only: a set sorts its values, so the order written here is not the
    // order in which the lights take their colours.
    const std::set<uint32_t> lights = {0x40E0F0, 0xF0C040, 0xE04050, 0x50E070};
    // The light at 34 is three columns wide; the next one starts at 88.
    for (int x = 37; x <= 87; ++x) {
        for (int y : {50, 51, 54, 55}) EXPECT_FALSE(lights.count(pic.at(x, y))) << x;
    }
    // The light at 118 (n = 19: row 54, the fourth colour) is clipped to two
    // columns.
    EXPECT_EQ(pic.at(118, 54), 0x50E070u);
    EXPECT_EQ(pic.at(119, 54), 0x50E070u);
    // The column just left of the light shows the plain console, which fixes where the light
    // begins.
    EXPECT_EQ(pic.at(117, 54), 0x262C3Cu);
    // Shadow only on the planet: outside the disc nothing is the shadow colour.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            // Measured from the pixel's centre to the planet's at (98,16), with 64 as the square
            // of the radius 8. Pixel (105,16) gives 56.25 + 0.25 = 56.5 and lies inside; (106,16)
            // gives 72.5 and lies outside.
            const double dx = x + 0.5 - 98, dy = y + 0.5 - 16;
            if (dx * dx + dy * dy > 64) {
                EXPECT_NE(pic.at(x, y), 0x3A2A6Au) << x << "," << y;
            }
        }
    }
}

TEST(SettingScenes, BottlesAndTheirShelf) {
    MaskPic pic = filled(kSentinel);
    scene::bottles(pic, 88, 116, 34, 351);
    // The shelf is two rows thick and reaches one column beyond the bottles on the left, to 87,
    // and up to column 116 on the right. Its neighbours 86 and 117 must stay untouched.
    for (int x = 87; x <= 116; ++x) {
        EXPECT_EQ(pic.at(x, 34), 0x2E1C10u);
        EXPECT_EQ(pic.at(x, 35), 0x2E1C10u);
    }
    EXPECT_EQ(pic.at(86, 34), kSentinel);
    EXPECT_EQ(pic.at(117, 34), kSentinel);
    int bottles = 0;
    // Bottles stand in slots of four columns, from 88 to 112, and 116 itself is no longer a slot.
    for (int x = 88; x < 116; x += 4) {
        ++bottles;
        EXPECT_NE(pic.at(x + 1, 33), kSentinel);   // a body on the shelf
        EXPECT_EQ(pic.at(x + 3, 33), kSentinel);   // an empty column beside it
    }
    EXPECT_EQ(bottles, 7);
}

TEST(SettingScenes, HazardsSeaSplitParlourAndGears) {
    MaskPic bunker;
    scene::bunker(bunker);
    // The warning stripes are four columns wide: 0 to 3 dark, yellow from 4 on.
    EXPECT_EQ(bunker.at(0, 56), 0x2A2620u);
    EXPECT_EQ(bunker.at(3, 56), 0x2A2620u);
    EXPECT_EQ(bunker.at(4, 56), 0xD0A020u);

    MaskPic deck;
    scene::shipDeck(deck);
    // The two sets share no colour, so finding one in row 35 and the other in row 36 places the
    // horizon exactly between them.
    const std::set<uint32_t> sky = {0x5A9AD8, 0x9AC4E8, 0xD8ECF4};
    const std::set<uint32_t> sea = {0x2A6A98, 0x3A7AA8, 0xD0E8F4};
    for (int x = 50; x < 70; ++x) {
        EXPECT_TRUE(sky.count(deck.at(x, 35))) << x;
        EXPECT_TRUE(sea.count(deck.at(x, 36))) << x;
    }

    MaskPic parlour;
    scene::parlor(parlour);
    // Tile centre and its four neighbours are the mark; corners background.
    for (const auto& [x, y] : {std::pair{6, 7}, {5, 7}, {7, 7}, {6, 6}, {6, 8}}) {
        EXPECT_EQ(parlour.at(x + 24, y + 14), 0x4A1A2Au);
    }
    EXPECT_EQ(parlour.at(24, 14), 0x2E0E1Au);
    EXPECT_EQ(parlour.at(34, 14 + 7), 0x4A1A2Au);  // d = 4

    // A three-toothed gear: teeth at 0, 120 and 240 degrees.
    MaskPic gear = filled(kSentinel);
    // Centre (60,32), radius 20. The angle 2.0944 is 120 degrees in radians: the cosine puts the
    // tooth at x = 60 - 10 = 50, the sine 17.3 rows below or above the centre, at rows 49 and 14.
    // With an odd number of teeth, a gap lies opposite a tooth.
    scene::gear(gear, 60, 32, 20, 0x445566, 0x112233, 3);
    EXPECT_EQ(gear.at(80, 32), 0x445566u);
    EXPECT_EQ(gear.at(50, static_cast<int>(32 + std::sin(2.0944) * 20)), 0x445566u);
    EXPECT_EQ(gear.at(50, static_cast<int>(32 - std::sin(2.0944) * 20)), 0x445566u);
    EXPECT_EQ(gear.at(40, 32), kSentinel);  // no tooth straight to the left
    EXPECT_EQ(gear.at(60, 32), 0x445566u);  // axle
    EXPECT_EQ(gear.at(60, 40), 0x112233u);  // hub
}

} // namespace
} // namespace kestrune
