#include <gtest/gtest.h>

#include "kestrune_engine/gen/portrait/figure_held.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"

namespace kestrune {
namespace {

constexpr uint32_t kSkin = 0xE8B898;
constexpr uint32_t kCloth = 0x2A4A8A;

Look lookOf(Race race = Race::human, bool left = false) {
    Look look;
    look.race = race;
    look.skin = kSkin;
    look.hairColor = 0x5A3A20;
    look.hatColor = 0x6A4A2E;
    look.cloth = kCloth;
    look.trim = 0xC8A040;
    look.eyes = 0x1E140E;
    look.left = left;
    return look;
}

MaskPic propOf(const Look& look, Prop prop) {
    MaskPic pic;
    pic.recording = true;
    figure::prop(pic, look, figure::geometry(look), prop);
    return pic;
}

int skinPixels(const MaskPic& pic) {
    int n = 0;
    for (const uint32_t p : pic.pixels) n += p == kSkin ? 1 : 0;
    return n;
}

TEST(FigureProps, SwordStandsInTheHoldingHand) {
    // A man's hand point is (84, 50), or (36, 50) on the left.
    MaskPic pic = propOf(lookOf(), Prop::sword);
    for (int y = 22; y < 48; ++y) {
        EXPECT_EQ(pic.at(83, y), 0xB8B8C8u) << y;
        EXPECT_EQ(pic.at(84, y), 0xB8B8C8u) << y;
        EXPECT_EQ(pic.at(85, y), 0xF0F0F8u) << y;
        EXPECT_EQ(pic.at(82, y), 0u) << y;
        EXPECT_EQ(pic.at(86, y), 0u) << y;
    }
    EXPECT_EQ(pic.at(84, 20), 0xB8B8C8u);  // the tip
    EXPECT_EQ(pic.at(84, 19), 0u);
    EXPECT_EQ(pic.at(80, 49), 0xD8B040u);  // the guard
    pic = propOf(lookOf(Race::human, true), Prop::sword);
    for (int y = 22; y < 48; ++y) {
        EXPECT_EQ(pic.at(35, y), 0xF0F0F8u) << y;
        EXPECT_EQ(pic.at(36, y), 0xB8B8C8u) << y;
        EXPECT_EQ(pic.at(37, y), 0xB8B8C8u) << y;
        EXPECT_EQ(pic.at(34, y), 0u) << y;
        EXPECT_EQ(pic.at(38, y), 0u) << y;
    }
    EXPECT_GT(pic.marked.size(), 100u);  // recorded for the second relighting
}

TEST(FigureProps, HaftedHeadsStandAtTheirColumn) {
    // v = 60 + s·max(H − 14, R + 12): 80 for a man, 82 for a dwarf.
    struct Case {
        Race race;
        bool left;
        int v;
        int Y;
    };
    for (const Case& c : {Case{Race::human, false, 80, 41}, Case{Race::human, true, 40, 41},
                          Case{Race::dwarf, false, 82, 43}}) {
        const Look look = lookOf(c.race, c.left);
        // The hammer's head keeps its shape on both sides.
        MaskPic pic = propOf(look, Prop::hammer);
        EXPECT_EQ(pic.at(c.v - 9, c.Y - 26), 0x9A9AA8u);
        EXPECT_EQ(pic.at(c.v + 7, c.Y - 20), 0x9A9AA8u);
        EXPECT_EQ(pic.at(c.v - 10, c.Y - 20), 0x4A4A54u);
        // The axe's blade faces outwards.
        const int s = c.left ? -1 : 1;
        pic = propOf(look, Prop::axe);
        EXPECT_EQ(pic.at(c.v + 12 * s, c.Y - 28), 0xF0F0F8u);
        EXPECT_EQ(pic.at(c.v + 10 * s, c.Y - 14), 0xF0F0F8u);
        EXPECT_EQ(pic.at(c.v + 5 * s, c.Y - 20), 0xB8B8C8u);
    }
}

TEST(FigureProps, BowLimbBulgesTowardsTheBody) {
    const MaskPic pic = propOf(lookOf(), Prop::bow);  // string at column 90
    for (int y = 4; y < 33; ++y) EXPECT_EQ(pic.at(90, y), 0xE8E0D0u) << y;  // above the hand and sleeve
    // Row 19: (1 − 0.25) × 6 = 4.5 rounds to 5.
    EXPECT_EQ(pic.at(85, 19), 0x5A3A22u);
    EXPECT_EQ(pic.at(86, 19), 0x5A3A22u);
    EXPECT_EQ(pic.at(84, 19), 0u);
    EXPECT_EQ(pic.at(91, 4), 0x5A3A22u);
    const MaskPic teeth = propOf(lookOf(), Prop::bowTeeth);
    EXPECT_EQ(teeth.at(60, 32), 0xE8E0D0u);  // the string drawn to the mouth
}

TEST(FigureProps, ShieldSitsOnTheOtherArmWithoutAHand) {
    MaskPic pic = propOf(lookOf(), Prop::shield);  // centred (37, 52)
    EXPECT_EQ(pic.at(25, 52), 0x8A2A20u);
    EXPECT_EQ(pic.at(30, 52), mix(0x8A2A20, 0, 0.15));
    EXPECT_EQ(pic.at(37, 52), 0xB8B8C8u);
    EXPECT_EQ(skinPixels(pic), 0);
    Look look = lookOf(Race::human, true);
    look.accent = 0x2050A0;
    pic = propOf(look, Prop::shield);
    EXPECT_EQ(pic.at(94, 52), 0x2050A0u);

    // A staff without an accent takes its plain wood.
    pic = propOf(lookOf(), Prop::staff);
    EXPECT_EQ(pic.at(89, 6), shade(0x8A6038, 0.8));
}

TEST(FigureProps, CrossbowIsTheSameOnBothSides) {
    const MaskPic right = propOf(lookOf(), Prop::crossbow);
    const MaskPic left = propOf(lookOf(Race::human, true), Prop::crossbow);
    EXPECT_EQ(right.pixels, left.pixels);
    for (const uint32_t p : right.pixels) EXPECT_NE(p, kCloth);  // no sleeves
    const MaskPic net = propOf(lookOf(), Prop::net);
    EXPECT_EQ(net.pixels, propOf(lookOf(Race::human, true), Prop::net).pixels);
    // (x − y) mod 5 is taken as 0..4 where x < y as well.
    EXPECT_EQ(net.at(34, 49), 0xB8A070u);
    EXPECT_EQ(net.at(35, 49), 0u);
}

TEST(FigureProps, OneSidedDetailsMirror) {
    // The pipe's smoke for s = −1, mirrored like the stem (mouth row 32).
    MaskPic pic = propOf(lookOf(Race::human, true), Prop::pipe);
    EXPECT_EQ(pic.at(51, 30), 0xD8D8D8u);
    EXPECT_EQ(pic.at(50, 27), 0xD8D8D8u);
    EXPECT_EQ(pic.at(51, 24), 0xD8D8D8u);
    EXPECT_EQ(pic.at(49, 21), 0xD8D8D8u);
    EXPECT_EQ(skinPixels(pic), 0);

    // The mug's handle: hx + 4 on the right, hx − 5 on the left.
    pic = propOf(lookOf(), Prop::mug);
    EXPECT_EQ(pic.at(88, 46), 0x8A5A30u);
    EXPECT_EQ(pic.at(89, 46), 0x8A5A30u);
    pic = propOf(lookOf(Race::human, true), Prop::mug);
    EXPECT_EQ(pic.at(31, 46), 0x8A5A30u);
    EXPECT_EQ(pic.at(32, 46), 0x8A5A30u);
    EXPECT_EQ(pic.at(30, 46), 0u);

    // The keys' ring shows the sleeve through its hole.
    pic = propOf(lookOf(), Prop::keys);
    EXPECT_EQ(pic.at(84, 52), kCloth);

    // Only the comb's outer teeth stay visible beside the hand.
    pic = propOf(lookOf(), Prop::comb);
    EXPECT_EQ(pic.at(80, 50), 0x6A6A78u);
    EXPECT_EQ(pic.at(88, 50), 0x6A6A78u);
    EXPECT_EQ(pic.at(82, 50), kSkin);

    // The magic light shines over its hand.
    pic = propOf(lookOf(), Prop::magic);
    EXPECT_EQ(pic.at(84, 42), mix(0x8A60F0, 0xFFFFFF, 0.5));
    int lit = 0;
    for (int y = 46; y < 50; ++y) {
        for (int x = 81; x < 87; ++x) lit += pic.at(x, y) == 0x8A60F0u ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
}

TEST(FigureProps, SettingThings) {
    // A member outside pistol to camera paints nothing there, not even a hand.
    const Look look = lookOf();
    const G g = figure::geometry(look);
    MaskPic pic;
    figure::themeProp(pic, look, g, Prop::sword, 84, 50, 1, kCloth);
    for (const uint32_t p : pic.pixels) EXPECT_EQ(p, 0u);

    // Held in the mouth: no hand, the tip one column beyond the end.
    pic = propOf(lookOf(Race::human, true), Prop::cigarette);
    EXPECT_EQ(skinPixels(pic), 0);
    EXPECT_EQ(pic.at(51, 33), 0xF0F0E8u);
    EXPECT_EQ(pic.at(50, 33), 0xF06020u);
    EXPECT_EQ(pic.at(50, 30), 0xC8C8C8u);

    // The pocket watch lies over its hand.
    pic = propOf(lookOf(), Prop::pocketWatch);  // wx = 80
    EXPECT_EQ(pic.at(80, 45), 0xF0E8D0u);
    EXPECT_EQ(pic.at(80, 44), 0x202020u);
    EXPECT_EQ(pic.at(80, 49), kSkin);

    // The briefcase hangs from a hand without a sleeve; the amulet has none.
    pic = propOf(lookOf(), Prop::briefcase);  // bx = 81
    EXPECT_EQ(pic.at(80, 55), figure::kGold);
    EXPECT_EQ(pic.at(81, 47), kSkin);
    for (const uint32_t p : pic.pixels) EXPECT_NE(p, kCloth);
    pic = propOf(lookOf(), Prop::amulet);
    EXPECT_EQ(pic.at(60, 52), figure::kGold);
    EXPECT_EQ(pic.at(59, 52), 0xFFFFFFu);
    EXPECT_EQ(skinPixels(pic), 0);

    // The cards fan the other way on the left; defaults without an accent.
    pic = propOf(lookOf(), Prop::cards);
    EXPECT_EQ(pic.at(78, 43), 0xC02020u);
    EXPECT_EQ(pic.at(82, 41), 0x202020u);
    pic = propOf(lookOf(Race::human, true), Prop::cards);
    EXPECT_EQ(pic.at(42, 43), 0xC02020u);
    EXPECT_EQ(propOf(lookOf(), Prop::bottle).at(84, 40), 0x3A6A3Au);
}

TEST(FigureProps, EveryPropDrawsOnBothSides) {
    for (int i = 0; i < kPropCount; ++i) {
        const Prop prop = static_cast<Prop>(i);
        for (const bool left : {false, true}) {
            const Look look = lookOf(Race::human, left);
            const MaskPic pic = propOf(look, prop);
            const bool behind = prop == Prop::wings || prop == Prop::cobraHood;
            EXPECT_EQ(pic.marked.empty(), behind) << i << " " << left;
            EXPECT_EQ(propOf(look, prop).pixels, pic.pixels) << i << " " << left;

            Look whole = look;
            whole.props = {prop, Prop::sword};
            EXPECT_EQ(drawPortrait(whole).pixels, drawPortrait(whole).pixels) << i << " " << left;
        }
    }
}

} // namespace
TEST(FigureProps, TheKeysShowOverTheHandForEveryRaceAgeAndSex) {
    constexpr uint32_t kBrass = 0xC89838;
    for (const Race race : {Race::human, Race::dwarf, Race::elf, Race::gnome}) {
        for (const Age age : {Age::child, Age::young, Age::adult, Age::old}) {
            for (const bool fem : {false, true}) {
                for (const bool left : {false, true}) {
                    Look look = lookOf(race, left);
                    look.age = age;
                    look.fem = fem;
                    const G g = figure::geometry(look);
                    const int s = left ? -1 : 1;
                    const int hx = 60 + s * (g.shoulderHalf - 1);
                    const MaskPic pic = propOf(look, Prop::keys);
                    // The top of the ring, and the middle key below it.
                    EXPECT_EQ(pic.at(hx, g.shoulderY + 8), kBrass) << int(race) << int(age) << fem << left;
                    EXPECT_EQ(pic.at(hx, g.shoulderY + 17), kBrass) << int(race) << int(age) << fem << left;
                    // The hole still shows the sleeve.
                    EXPECT_EQ(pic.at(hx, g.shoulderY + 11), kCloth) << int(race) << int(age) << fem << left;
                }
            }
        }
    }
}

} // namespace kestrune
