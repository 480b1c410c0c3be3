#include <gtest/gtest.h>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"
#include "tests/kestrune_engine/gen/portrait/figure_test_looks.hpp"

namespace kestrune {
namespace {

using testing::columnsOf;
using testing::countOf;
using testing::plainLook;
using testing::range;

constexpr uint32_t kGround = 0x181418;

MaskPic hatOf(const Look& look) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, kGround);
    figure::hatOver(pic, look, figure::geometry(look));
    return pic;
}

Look withHat(Hat hat, Race race = Race::human, bool left = false) {
    Look look = plainLook(race);
    look.hat = hat;
    look.left = left;
    return look;
}

// The smallest and largest column holding the colour, or (120, -1).
std::pair<int, int> spanOf(const Pic& pic, uint32_t colour) {
    int low = 120;
    int high = -1;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (pic.at(x, y) == colour) {
                low = std::min(low, x);
                high = std::max(high, x);
            }
        }
    }
    return {low, high};
}

TEST(FigureHeadwear, VeilBandCoversTheTopRowsInsideTheHead) {
    const Look look = withHat(Hat::veil);  // T = 16, R = 8, headRy = 10
    const MaskPic pic = hatOf(look);
    EXPECT_EQ(columnsOf(pic, 16, look.hatColor), range(57, 62));
    EXPECT_FALSE(columnsOf(pic, 17, look.hatColor).empty());
    EXPECT_FALSE(columnsOf(pic, 18, look.hatColor).empty());
    EXPECT_TRUE(columnsOf(pic, 19, look.hatColor).empty());
    EXPECT_TRUE(columnsOf(pic, 20, look.hatColor).empty());
    EXPECT_TRUE(columnsOf(pic, 15, look.hatColor).empty());
}

TEST(FigureHeadwear, ForeheadBendsDownTowardsTheTemples) {
    const Look look = plainLook();
    const G g = figure::geometry(look);
    MaskPic pic;
    figure::forehead(pic, g, 0xFF0000, 1, 3);
    // Depth 1 in the middle (row T + 1 too, since u is above 0 at every pixel
    // centre); further out the band reaches lower, inside the widened head
    // ellipse only.
    EXPECT_EQ(pic.at(60, 16), 0xFF0000u);
    EXPECT_EQ(pic.at(60, 17), 0xFF0000u);
    EXPECT_EQ(pic.at(60, 18), 0u);
    EXPECT_EQ(pic.at(55, 16), 0u);  // outside the widened ellipse
    EXPECT_EQ(pic.at(55, 17), 0xFF0000u);
    EXPECT_EQ(pic.at(55, 18), 0u);
}

TEST(FigureHeadwear, CrownPointsFollowTheTruncatedSpacing) {
    // Each point's tip row (T - 5) holds the two columns left of and at x.
    const MaskPic human = hatOf(withHat(Hat::crown));  // R 8: k = 3, x = 53 … 65
    EXPECT_EQ(columnsOf(human, 16 - 5, 0x8A2420), (std::vector<int>{52, 53, 55, 56, 58, 59, 61, 62, 64, 65}));
    const MaskPic dwarf = hatOf(withHat(Hat::crown, Race::dwarf));  // R 10: k = 4, T 18
    EXPECT_EQ(columnsOf(dwarf, 18 - 5, 0x8A2420), (std::vector<int>{50, 51, 54, 55, 58, 59, 62, 63, 66, 67}));
    EXPECT_EQ(human.at(60, 16), 0xC02030u);
    EXPECT_EQ(human.at(55, 16), 0x2050C0u);
    EXPECT_EQ(human.at(64, 16), 0x20A050u);
}

TEST(FigureHeadwear, CowboyBrimTipsReachOutFromAWideHead) {
    const Look look = withHat(Hat::cowboy, Race::dwarf);  // R 10, T 18
    const MaskPic pic = hatOf(look);
    EXPECT_EQ(pic.at(38, 19), look.hatColor);
    EXPECT_EQ(pic.at(81, 19), look.hatColor);
    EXPECT_EQ(pic.at(39, 19), kGround);
    EXPECT_EQ(pic.at(80, 19), kGround);
    EXPECT_EQ(pic.at(37, 19), kGround);
    EXPECT_EQ(pic.at(82, 19), kGround);
}

TEST(FigureHeadwear, OneSidedDetailsFollowOrIgnoreTheHoldingSide) {
    // A kerchief's knot hangs on the picture's left for a right-handed
    // figure, a bandana's on the right; both swap for a left-handed one.
    for (const bool left : {false, true}) {
        const auto kerchief = spanOf(hatOf(withHat(Hat::kerchief, Race::human, left)), 0x8A2420);
        const auto bandana = spanOf(hatOf(withHat(Hat::bandana, Race::human, left)), 0x8A2420);
        // The cloth itself spans columns 51 to 69.
        if (!left) {
            EXPECT_LT(kerchief.first, 50);
            EXPECT_LE(kerchief.second, 69);
            EXPECT_GE(bandana.first, 51);
            EXPECT_GT(bandana.second, 71);
        } else {
            EXPECT_GE(kerchief.first, 51);
            EXPECT_GT(kerchief.second, 71);
            EXPECT_LT(bandana.first, 50);
            EXPECT_LE(bandana.second, 69);
        }
        // The cap's peak, the headset's microphone and the beret do not move.
        const MaskPic cap = hatOf(withHat(Hat::cap, Race::human, left));
        EXPECT_EQ(spanOf(cap, 0x8A2420).second, 72);
        const MaskPic headset = hatOf(withHat(Hat::headset, Race::human, left));
        EXPECT_EQ(headset.at(56, 33), 0x40E0F0u);
        const MaskPic beret = hatOf(withHat(Hat::beret, Race::human, left));
        EXPECT_EQ(beret.at(62, 13), shade(0x8A2420, 0.7));
    }
}

TEST(FigureHeadwear, AccentAndColourDependentParts) {
    Look look = withHat(Hat::circlet);
    EXPECT_EQ(hatOf(look).at(60, 19), 0x60C0F0u);
    look.accent = 0x30B0C8;
    EXPECT_EQ(hatOf(look).at(60, 19), 0x30B0C8u);

    look = withHat(Hat::greatHelm);
    MaskPic pic = hatOf(look);
    EXPECT_EQ(pic.at(55, 24), 0x0A0A10u);  // the visor slit
    EXPECT_EQ(countOf(pic, 0x0A0A10), 32);
    look.accent = 0x30B0C8;
    pic = hatOf(look);
    EXPECT_EQ(pic.at(55, 24), 0x30B0C8u);
    EXPECT_GT(countOf(pic, 0x30B0C8), 32);  // and its glow around the helm

    // A top hat's band: dark red on a dark hat, the hat's own dark tone on a
    // light one.
    look = withHat(Hat::topHat);
    look.hatColor = 0x24202A;  // channel sum 110
    EXPECT_EQ(hatOf(look).at(60, 15), 0x7A2A2Au);
    look.hatColor = 0x6A6A70;  // channel sum 324
    EXPECT_EQ(hatOf(look).at(60, 15), shade(0x6A6A70, 0.7));
}

TEST(FigureHeadwear, StrawWeaveLightensOnlyTheStrawColour) {
    const Look look = withHat(Hat::straw);
    const MaskPic pic = hatOf(look);
    const uint32_t lt = mix(look.hatColor, 0xFFFFFF, 0.3);
    int light = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const uint32_t p = pic.at(x, y);
            if (p == lt) {
                ++light;
                EXPECT_EQ((x + y) % 3, 0) << x << "," << y;
            }
            if ((x + y) % 3 == 0) {
                EXPECT_NE(p, look.hatColor) << x << "," << y;
            }
        }
    }
    EXPECT_GT(light, 20);
    EXPECT_EQ(pic.at(55, 17), shade(look.hatColor, 0.7));  // the band stays
}

TEST(FigureHeadwear, TurbanFoldsStartFromTheHeadsLeftEdge) {
    const Look look = withHat(Hat::turban);
    const MaskPic pic = hatOf(look);
    EXPECT_EQ(pic.at(41, 21), shade(look.hatColor, 0.7));  // 49 - R on row T + 5
    EXPECT_EQ(pic.at(60, 19), 0x40C0E0u);                  // the jewel's centre
}

TEST(FigureHeadwear, MembersWithoutFrontPartsPaintNothing) {
    for (const Hat hat : {Hat::none, Hat::scarf, Hat::furHood, Hat::coif, static_cast<Hat>(29),
                          static_cast<Hat>(-3)}) {
        EXPECT_EQ(countOf(hatOf(withHat(hat)), kGround), 7680) << static_cast<int>(hat);
        MaskPic pic;
        figure::themeHat(pic, withHat(hat), figure::geometry(plainLook()));
        EXPECT_EQ(countOf(pic, 0), 7680);
    }
    // themeHat leaves the general headwear to hatOver.
    for (const Hat hat : {Hat::hood, Hat::helm, Hat::crown, Hat::greatHelm}) {
        MaskPic pic;
        figure::themeHat(pic, withHat(hat), figure::geometry(plainLook()));
        EXPECT_EQ(countOf(pic, 0), 7680) << static_cast<int>(hat);
    }
}

TEST(FigureHeadwear, SpaceHelmetGlassShowsTheFace) {
    const Look look = withHat(Hat::spaceHelm);
    const G g = figure::geometry(look);
    MaskPic pic;
    pic.ellipse(60, g.headY, g.headRx, g.headRy, look.skin);
    figure::hatOver(pic, look, g);
    EXPECT_EQ(pic.at(60, g.headY), look.skin);
    EXPECT_EQ(pic.at(66, g.headY + 4), look.skin);
    EXPECT_GT(countOf(pic, 0xD8F0FF), 0);
    EXPECT_EQ(pic.at(60, 39), 0xD8E0E8u);  // the neck ring's highlight on sY - 2
}

TEST(FigureHeadwear, HelmetsShareTheirParts) {
    const uint32_t dk = shade(0x8A2420, 0.7);
    const uint32_t lt = mix(0x8A2420, 0xFFFFFF, 0.3);
    const MaskPic helm = hatOf(withHat(Hat::helm));
    EXPECT_EQ(helm.at(59, 23), dk);  // nose guard
    EXPECT_EQ(helm.at(56, 20), lt);  // rivet at 60 - R + 4
    const MaskPic miner = hatOf(withHat(Hat::minerHelm));
    EXPECT_EQ(miner.at(59, 15), 0xFFF0A0u);  // the lamp
    EXPECT_NE(miner.at(59, 23), dk);         // no nose guard
    const MaskPic horned = hatOf(withHat(Hat::horned));
    EXPECT_GT(countOf(horned, 0xE8DCC0), 40);
    EXPECT_NE(horned.at(56, 20), lt);  // no rivets
    EXPECT_EQ(horned.at(59, 23), dk);
}

} // namespace
} // namespace kestrune
