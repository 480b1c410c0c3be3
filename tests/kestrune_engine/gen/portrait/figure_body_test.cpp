/*
 * Checks the torso, neck and clothes of a portrait figure pixel by pixel against coordinates
 * worked out by hand. The usual test takes plainLook, sets an outfit, lets bodyOf paint it on a
 * blank canvas and probes the result, where 0 means that nothing was painted. The sailor and
 * unknown-member tests call figure::themeOutfit directly, so that they decide what lies beneath
 * it. The literal coordinates rest on the geometry of the default plainLook, whose shoulder line
 * is row 41, so a change to figure::geometry moves them.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"
#include "tests/kestrune_engine/gen/portrait/figure_test_looks.hpp"

namespace kestrune {
namespace {

using testing::columnsOf;
using testing::plainLook;
using testing::range;

// Runs the body layer alone. With no head or backdrop painted, the neck stays visible up to its
// first row and pixels beside the figure stay 0.
MaskPic bodyOf(const Look& look) {
    MaskPic pic;
    figure::body(pic, look, figure::geometry(look));
    return pic;
}

TEST(FigureBody, NeckWidthFollowsRaceAndAge) {
    struct Case {
        Race race;
        Age age;
        bool fem;
        std::vector<int> columns;  // of the neck, on the row above the shoulder line
    };
    // A child or a gnome has the narrower neck. The empty lists say that a dwarf, adult or child,
    // shows no skin on that row.
    const Case cases[] = {
        {Race::human, Age::adult, false, range(57, 63)}, {Race::human, Age::young, true, range(57, 63)},
        {Race::elf, Age::old, false, range(57, 63)},     {Race::human, Age::child, false, range(58, 62)},
        {Race::gnome, Age::adult, true, range(58, 62)},  {Race::dwarf, Age::adult, false, {}},
        {Race::dwarf, Age::child, true, {}},
    };
    for (const Case& c : cases) {
        Look look = plainLook(c.race, c.age, c.fem);
        look.outfit = Out::plate;  // nothing of the plate reaches above the shoulder line
        const G g = figure::geometry(look);
        const MaskPic pic = bodyOf(look);
        EXPECT_EQ(columnsOf(pic, g.shoulderY - 1, look.skin), c.columns) << static_cast<int>(c.race);
        // The neck begins four rows above the head's lower edge, inside the head's outline. For a
        // human adult that is 26 + 10 - 4 = 32: row 32 has the full width and row 31 nothing.
        // Dwarfs are skipped, having no neck to find.
        const int top = g.headY + g.headRy - 4;
        if (!c.columns.empty()) {
            EXPECT_EQ(columnsOf(pic, top, look.skin), c.columns);
            EXPECT_TRUE(columnsOf(pic, top - 1, look.skin).empty());
        }
    }
}

TEST(FigureBody, RobeHoodRollOnlyWithoutHeadwear) {
    Look look = plainLook();
    look.outfit = Out::robe;
    const uint32_t dark = shade(look.cloth, 0.75);
    EXPECT_EQ(bodyOf(look).at(46, 39), dark);
    look.hat = Hat::scarf;
    // The pixel must be 0 and not merely another colour: bodyOf paints no scarf, so the body layer
    // itself has to leave the roll out.
    EXPECT_EQ(bodyOf(look).at(46, 39), 0u);
}

TEST(FigureBody, CoatButtonsRunDownInStepsOfFive) {
    Look look = plainLook();
    look.outfit = Out::coat;
    const MaskPic pic = bodyOf(look);
    std::vector<int> rows;
    // Scanning the whole column catches an extra button as well as a missing one. A third would
    // fall on row 67, below the canvas's 64 rows.
    for (int y = 0; y < 64; ++y) {
        if (pic.at(54, y) == figure::kGold) rows.push_back(y);
    }
    EXPECT_EQ(rows, (std::vector<int>{57, 62}));
}

TEST(FigureBody, MailRingsShowOnlyOnTheGrey) {
    Look look = plainLook();
    look.outfit = Out::mail;
    MaskPic pic = bodyOf(look);
    // Even rows: light where x + y div 2 is even; odd rows: dark where odd.
    for (int x = 40; x < 50; ++x) {
        // At x = 41 the sum is 66, so row 50 is light and row 51 plain grey; at x = 40 it is 65,
        // so row 50 is grey and row 51 dark.
        EXPECT_EQ(pic.at(x, 50), (x + 25) % 2 == 0 ? figure::kRingLight : figure::kMailGrey) << x;
        EXPECT_EQ(pic.at(x, 51), (x + 25) % 2 == 1 ? figure::kRingDark : figure::kMailGrey) << x;
    }
    look.outfit = Out::surcoat;
    pic = bodyOf(look);
    EXPECT_EQ(pic.at(60, 55), look.cloth);            // the tabard over the mail
    EXPECT_EQ(pic.at(40, 55), figure::kRingDark);     // rings beside it
    // On row 42 the half is 21: 50 + 21 is odd and stays grey, 51 + 21 is even and turns light.
    EXPECT_EQ(pic.at(50, 42), figure::kMailGrey);     // above its hem, between rings
    EXPECT_EQ(pic.at(51, 42), figure::kRingLight);

    // Only the right half of this strip is mail grey. By position alone the even columns of row 0
    // would turn light on the left too, so their unchanged colour shows that the grey itself is
    // the mask.
    MaskPic rings;
    rings.rect(0, 0, 10, 2, 0x123456);
    rings.rect(10, 0, 10, 2, figure::kMailGrey);
    figure::rings(rings, 0, 0, 20, 2);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(rings.at(x, 0), 0x123456u);
    EXPECT_EQ(rings.at(10, 0), figure::kRingLight);
}

TEST(FigureBody, ScalesPatternOnlyTheClothColour) {
    Look look = plainLook();
    look.outfit = Out::scales;
    const MaskPic pic = bodyOf(look);
    const uint32_t dark = shade(look.cloth, 0.75);
    const uint32_t fleck = mix(look.cloth, 0xFFFFFF, 0.2);
    EXPECT_EQ(pic.at(40, 47), dark);         // e mod 4 = 0
    EXPECT_EQ(pic.at(41, 47), fleck);        // e mod 4 = 1
    EXPECT_EQ(pic.at(42, 47), look.cloth);   // e mod 4 = 2
    EXPECT_EQ(pic.at(42, 49), dark);         // the line under a row of scales
    // With the shift, 43 + 2 = 45 and 45 mod 4 = 1, hence the fleck.
    EXPECT_EQ(pic.at(43, 50), fleck);        // the next row is shifted by two
    EXPECT_EQ(pic.at(30, 47), 0u);           // backdrop inside the rectangle stays
    EXPECT_EQ(pic.at(60, 44), mix(look.cloth, 0xE0D890, 0.25));  // a belly band
}

TEST(FigureBody, ShawlFringeHangsLowerAtTheMiddle) {
    Look look = plainLook(Race::human, Age::adult, true);  // hip half 28: the fringe meets column 60
    look.outfit = Out::shawl;
    const MaskPic pic = bodyOf(look);
    const uint32_t fringe = shade(look.trim, 0.75);
    // Row 63 is the canvas's last, so column 60 can only pin where the fringe starts; column 46
    // pins where it ends, four rows higher.
    for (int y = 61; y <= 63; ++y) EXPECT_EQ(pic.at(60, y), fringe) << y;
    EXPECT_NE(pic.at(60, 60), fringe);
    for (int y = 57; y <= 59; ++y) EXPECT_EQ(pic.at(46, y), fringe) << y;
    EXPECT_NE(pic.at(46, 60), fringe);
}

TEST(FigureThemeOutfits, TrenchBeltAndBuckle) {
    Look look = plainLook();
    look.outfit = Out::trench;
    const MaskPic pic = bodyOf(look);
    const uint32_t dark = shade(look.cloth, 0.75);
    EXPECT_EQ(columnsOf(pic, 59, dark), [] {
        std::vector<int> cols = range(32, 87);
        std::erase(cols, 57);
        std::erase(cols, 62);
        return cols;
    }());
    EXPECT_NE(pic.at(40, 57), dark);
    EXPECT_EQ(pic.at(40, 58), dark);
    EXPECT_EQ(pic.at(40, 60), dark);
    EXPECT_NE(pic.at(40, 61), dark);
    // The buckle is an open frame: it reaches one row past the belt on either side, and the belt
    // shows through its middle.
    EXPECT_EQ(pic.at(57, 57), figure::kGold);
    EXPECT_EQ(pic.at(62, 61), figure::kGold);
    EXPECT_EQ(pic.at(59, 59), dark);
}

TEST(FigureThemeOutfits, SailorStripesChangeOnlyClothPixels) {
    Look look = plainLook();
    look.outfit = Out::sailor;
    const G g = figure::geometry(look);
    MaskPic pic;
    const auto torso = figure::torsoOutline(g);
    pic.poly(torso, look.cloth);
    // A foreign colour inside the torso stands for some other detail. The stripe on this row must
    // step over it yet recolour its neighbour at column 46.
    pic.px(45, g.shoulderY + 2, 0x00FF00);
    figure::themeOutfit(pic, look, g, torso);
    const int sY = g.shoulderY;
    EXPECT_EQ(pic.at(45, sY + 2), 0x00FF00u);
    EXPECT_EQ(pic.at(46, sY + 2), 0xF0ECE4u);
    EXPECT_EQ(pic.at(45, sY + 3), 0xF0ECE4u);
    EXPECT_EQ(pic.at(45, sY + 1), look.cloth);
    EXPECT_EQ(pic.at(45, sY + 4), look.cloth);
    EXPECT_EQ(pic.at(45, sY + 6), 0xF0ECE4u);
    EXPECT_EQ(pic.at(30, sY + 2), 0u);
}

TEST(FigureThemeOutfits, SuitAndUniformDetails) {
    Look look = plainLook();
    look.outfit = Out::suit;
    MaskPic pic = bodyOf(look);
    EXPECT_EQ(pic.at(74, 53), 0xF0ECE4u);  // pocket square at (sH + 49, sY + 12)
    EXPECT_EQ(pic.at(59, 41), shade(look.trim, 0.8));       // the tie's knot
    look.outfit = Out::uniform;
    pic = bodyOf(look);
    // sH is 25 here, so 69 - 25 = 44, across the chest from the suit's pocket square at column 74.
    EXPECT_EQ(pic.at(44, 50), 0xC03030u);  // ribbon bar at 69 - sH
    EXPECT_EQ(pic.at(44, 51), 0x3050C0u);
    EXPECT_EQ(pic.at(44, 52), 0xE0C040u);
    EXPECT_EQ(pic.at(57, 47), figure::kGold);
    EXPECT_EQ(pic.at(62, 62), figure::kGold);
}

TEST(FigureThemeOutfits, OtherOutfitsAndUnknownMembersPaintNothing) {
    const G g = figure::geometry(plainLook());
    const auto torso = figure::torsoOutline(g);
    for (const int member : {0, 5, 13, 25, 99, -1}) {
        Look look = plainLook();
        look.outfit = static_cast<Out>(member);
        MaskPic pic;
        figure::themeOutfit(pic, look, g, torso);
        // The canvas has 120 × 64 = 7680 pixels, so this count means that not one was touched.
        EXPECT_EQ(testing::countOf(pic, 0), 7680) << member;
    }
    // The body of an unknown member is the plain torso and neck.
    Look unknown = plainLook();
    unknown.outfit = static_cast<Out>(99);
    const MaskPic pic = bodyOf(unknown);
    EXPECT_EQ(pic.at(60, 55), unknown.cloth);
    EXPECT_EQ(pic.at(60, 40), unknown.skin);
}

} // namespace
} // namespace kestrune
