/*
 * Checks how hair, ears, headwear and race shape the head, and that whole portraits come out the
 * same on every call. The tests of the head build a look with withHair, paint it with headOf and
 * then count a colour or probe single pixels. This works only while plainLook keeps hair, hat and
 * skin colours distinct. The two tests at the end walk the enums by number instead, so new members
 * are covered as soon as the count constants include them.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"
#include "tests/kestrune_engine/gen/portrait/figure_test_looks.hpp"

namespace kestrune {
namespace {

using testing::countOf;
using testing::plainLook;

// preHead has to run first: it paints what lies behind the head, such as long hair, and would
// otherwise cover what head has drawn. Both calls share one geometry so that their pixels line up.
MaskPic headOf(const Look& look) {
    MaskPic pic;
    const G g = figure::geometry(look);
    figure::preHead(pic, look, g);
    figure::head(pic, look, g);
    return pic;
}

Look withHair(Hair hair, Hat hat = Hat::none, Race race = Race::human) {
    Look look = plainLook(race);
    look.hair = hair;
    look.hat = hat;
    return look;
}

// Tells whether both round ears show. They are skin darkened to 0.9, which sets them apart from
// the face and from elf and gnome ears in plain skin. The probed columns are the first past the
// head's half-width on either side, mirrored about the line between columns 59 and 60. A false
// result means that at least one ear is not seen.
bool hasEar(const MaskPic& pic, const Look& look) {
    const G g = figure::geometry(look);
    // Two rows above the head's centre both ears show beside the face,
    // also beside a dwarf's broad jaw.
    return pic.at(60 - g.headRx - 1, g.headY - 2) == shade(look.skin, 0.9) &&
           pic.at(60 + g.headRx, g.headY - 2) == shade(look.skin, 0.9);
}

TEST(FigureHead, WrappingHeadwearHidesAllHairAndRoundEars) {
    for (const Hat hat : {Hat::hood, Hat::veil, Hat::furHood, Hat::coif}) {
        for (const Hair hair : {Hair::long_, Hair::ponytail, Hair::wild, Hair::curly, Hair::braids, Hair::bun}) {
            for (const Race race : {Race::human, Race::dwarf}) {
                const Look look = withHair(hair, hat, race);
                const MaskPic pic = headOf(look);
                // Counting over the whole canvas also catches hair that sticks out behind or below
                // the headwear, such as a tail or braids.
                EXPECT_EQ(countOf(pic, look.hairColor), 0) << static_cast<int>(hat) << " " << static_cast<int>(hair);
                EXPECT_FALSE(hasEar(pic, look));
            }
        }
        // Elf and gnome ears stay outside the hood.
        const Look elf = withHair(Hair::long_, hat, Race::elf);
        EXPECT_EQ(headOf(elf).at(51, 22), elf.skin) << static_cast<int>(hat);
        const Look gnome = withHair(Hair::long_, hat, Race::gnome);
        EXPECT_EQ(headOf(gnome).at(44, 28), gnome.skin) << static_cast<int>(hat);
    }
    // These bare heads prove that hasEar can find ears for both races; without them the checks for
    // hidden ears could pass for the wrong reason.
    EXPECT_TRUE(hasEar(headOf(withHair(Hair::short_)), withHair(Hair::short_)));
    EXPECT_TRUE(hasEar(headOf(withHair(Hair::bald, Hat::none, Race::dwarf)), withHair(Hair::bald, Hat::none, Race::dwarf)));
}

TEST(FigureHead, ScarfShowsHairBehindButCoversTheHairline) {
    const Look look = withHair(Hair::long_, Hat::scarf);
    const MaskPic pic = headOf(look);
    EXPECT_GT(countOf(pic, look.hairColor), 0);       // the long hair behind the head
    EXPECT_EQ(pic.at(60, 16), look.hatColor);         // the scarf's band on the forehead
    // Long hair alone would reach down to row 19 in this column, so skin here shows that the
    // hairline was left out and not just covered by the band.
    EXPECT_EQ(pic.at(60, 19), look.skin);             // no hairline below it (dip 0)
    EXPECT_FALSE(hasEar(pic, look));
    // Without the scarf the hairline of long hair covers those rows.
    EXPECT_EQ(headOf(withHair(Hair::long_)).at(60, 18), look.hairColor);
}

TEST(FigureHead, BaldShowsEarsAndFaceOnly) {
    const Look look = withHair(Hair::bald);
    const MaskPic pic = headOf(look);
    EXPECT_EQ(countOf(pic, look.hairColor), 0);
    EXPECT_TRUE(hasEar(pic, look));
    EXPECT_EQ(pic.at(60, 16), look.skin);
}

TEST(FigureHead, PonytailAndBunFollowTheHoldingSide) {
    for (const bool left : {false, true}) {
        Look look = withHair(Hair::ponytail);
        look.left = left;
        const MaskPic pic = headOf(look);
        int leftSide = 0;
        int rightSide = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 120; ++x) {
                if (pic.at(x, y) != look.hairColor) continue;
                // Both limits leave a column free beside the hair mass, so its edge is not counted
                // as part of the tail.
                if (x < 49) ++leftSide;   // the hair mass spans columns 50 to 69
                if (x > 70) ++rightSide;
            }
        }
        // A right-handed figure's tail hangs on the picture's left.
        EXPECT_EQ(leftSide > 5, !left) << left;
        EXPECT_EQ(rightSide > 5, left) << left;

        look.hair = Hair::bun;
        const MaskPic bun = headOf(look);
        // Above the hair mass only the bun shows: on the picture's right
        // for a right-handed figure.
        EXPECT_EQ(bun.at(66, 13) == look.hairColor, !left) << left;
        EXPECT_EQ(bun.at(54, 13) == look.hairColor, left) << left;
    }
}

TEST(FigureHead, BraidTiesTakeTheAccentOrGold) {
    Look look = withHair(Hair::braids);
    MaskPic pic = headOf(look);
    // sY + 10 = 51; the ties' left columns are 58 ± (8 + 25 div 8 + 1).
    for (int y = 51; y <= 52; ++y) {
        // The formula gives 58 ± (8 + 3 + 1), so the ties start at columns 70 and 46. Each is five
        // wide, which centres them on 72 and 48, twelve columns either side of 60.
        for (int x = 70; x < 75; ++x) EXPECT_EQ(pic.at(x, y), figure::kGold) << x << "," << y;
        for (int x = 46; x < 51; ++x) EXPECT_EQ(pic.at(x, y), figure::kGold) << x << "," << y;
    }
    look.accent = 0x30B0C8;
    pic = headOf(look);
    EXPECT_EQ(pic.at(72, 51), 0x30B0C8u);
    EXPECT_EQ(pic.at(48, 52), 0x30B0C8u);
}

TEST(FigureHead, DwarfHasABroadJawAndGnomeLargeEars) {
    const Look dwarf = withHair(Hair::bald, Hat::none, Race::dwarf);
    // Row 31 is below the centre of both heads. The dwarf's jaw still fills column 49 there, while
    // the human head has already narrowed past column 51.
    EXPECT_EQ(headOf(dwarf).at(49, 31), dwarf.skin);
    const Look human = withHair(Hair::bald);
    EXPECT_EQ(headOf(human).at(51, 31), 0u);
    const Look gnome = withHair(Hair::bald, Hat::none, Race::gnome);
    const MaskPic pic = headOf(gnome);
    EXPECT_EQ(pic.at(44, 28), gnome.skin);
    EXPECT_EQ(pic.at(74, 28), gnome.skin);
    EXPECT_GT(countOf(pic, 0xD898A8), 6);  // the inner lines
}

TEST(FigureHead, HairlineDepthFollowsTheStyle) {
    struct Case {
        Hair hair;
        int lastMiddleRow;  // of the hairline at column 60: top row 16 plus the depth
    };
    const Case cases[] = {{Hair::receding, 17}, {Hair::cropped, 18}, {Hair::short_, 19},
                          {Hair::long_, 19},    {Hair::knot, 19},    {Hair::curly, 19}};
    for (const Case& c : cases) {
        const Look look = withHair(c.hair);
        const MaskPic pic = headOf(look);
        // Hair on the last row and skin on the next pin the depth exactly. Receding hair has depth
        // 1, so row 17 is hair and row 18 skin.
        EXPECT_EQ(pic.at(60, c.lastMiddleRow), look.hairColor) << static_cast<int>(c.hair);
        EXPECT_EQ(pic.at(60, c.lastMiddleRow + 1), look.skin) << static_cast<int>(c.hair);
    }
}

// Every outfit and every headwear, for every race, age and sex: the layers
// paint something, never fail and always give the same pixels.
TEST(FigureMembers, EveryOutfitAndHeadwearDrawsDeterministically) {
    for (int race = 0; race < kRaceCount; ++race) {
        for (int age = 0; age < kAgeCount; ++age) {
            for (const bool fem : {false, true}) {
                for (int outfit = 0; outfit < kOutCount; ++outfit) {
                    Look look = plainLook(static_cast<Race>(race), static_cast<Age>(age), fem);
                    look.outfit = static_cast<Out>(outfit);
                    // The remainder cycles through the hairstyles, and the parity below switches
                    // the holding side, so outfits meet varied hair without a further nested loop.
                    look.hair = static_cast<Hair>(outfit % kHairCount);
                    look.left = outfit % 2 == 1;
                    const MaskPic a = drawPortrait(look);
                    // A fatal assertion ends the test at the first mismatch, which keeps one fault
                    // from being reported for every remaining combination.
                    ASSERT_EQ(a.pixels, drawPortrait(look).pixels) << race << " " << age << " " << outfit;
                }
                for (int hat = 0; hat < kHatCount; ++hat) {
                    Look look = plainLook(static_cast<Race>(race), static_cast<Age>(age), fem);
                    look.hat = static_cast<Hat>(hat);
                    look.hair = static_cast<Hair>(hat % kHairCount);
                    look.outfit = static_cast<Out>(hat % kOutCount);
                    look.left = hat % 2 == 0;
                    const MaskPic a = drawPortrait(look);
                    ASSERT_EQ(a.pixels, drawPortrait(look).pixels) << race << " " << age << " " << hat;
                    const G g = figure::geometry(look);
                    // hatOver gets a blank canvas of its own, since in a full portrait its pixels
                    // could not be told from the other layers.
                    MaskPic front;
                    figure::hatOver(front, look, g);
                    const bool paintsInFront = look.hat != Hat::none && look.hat != Hat::scarf &&
                                               look.hat != Hat::furHood && look.hat != Hat::coif;
                    // Fewer than 7680 zeros means that something was painted. Bare heads, scarves,
                    // fur hoods and coifs must add nothing in this layer, whatever the race, age
                    // or sex.
                    EXPECT_EQ(countOf(front, 0) < 7680, paintsInFront) << hat;
                }
            }
        }
    }
}

TEST(FigureMembers, EveryOutfitPaintsItsOwnDetails) {
    // Apart from plain torsos, every outfit differs from every other.
    std::vector<std::array<uint32_t, kPicPixels>> seen;
    for (int outfit = 0; outfit < kOutCount; ++outfit) {
        Look look = plainLook();
        look.outfit = static_cast<Out>(outfit);
        MaskPic pic;
        figure::body(pic, look, figure::geometry(look));
        // Each picture is compared with all earlier ones, so every pair is checked once. An Out
        // member that paints exactly like an existing one fails here, and the message gives both
        // numbers.
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NE(seen[i], pic.pixels) << outfit << " " << i;
        seen.push_back(pic.pixels);
    }
}

} // namespace
} // namespace kestrune
