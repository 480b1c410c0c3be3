#include <gtest/gtest.h>

#include <algorithm>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"

namespace kestrune {
namespace {

constexpr uint32_t kSkin = 0xE8B898;
constexpr uint32_t kHair = 0x5A3A20;
constexpr uint32_t kEyes = 0x1E140E;
const Scene kFromLeft{0x808080, 0xF0F0F0, true};
const Scene kFromRight{0x808080, 0xF0F0F0, false};

Look lookOf(Race race, Age age, bool fem = false) {
    Look look;
    look.race = race;
    look.age = age;
    look.fem = fem;
    look.skin = kSkin;
    look.hairColor = kHair;
    look.hatColor = 0x6A4A2E;
    look.cloth = 0x2A4A8A;
    look.trim = 0xC8A040;
    look.eyes = kEyes;
    return look;
}

MaskPic faceOf(const Look& look, const Scene& scene = kFromLeft) {
    MaskPic pic;
    figure::features(pic, look, figure::geometry(look), scene);
    return pic;
}

const uint32_t kLine = shade(kSkin, 0.68);
const uint32_t kLips = mix(kSkin, 0x5A1818, 0.55);

TEST(FigureFace, MouthRowFollowsTheHeadHeight) {
    struct Case {
        Race race;
        Age age;
        int mouth;  // headY + 4, 5 or 6 for half-heights 8, 9 and 10
    };
    for (const Case& c : {Case{Race::human, Age::child, 32 + 4}, Case{Race::gnome, Age::adult, 33 + 5},
                          Case{Race::human, Age::adult, 26 + 6}}) {
        const MaskPic pic = faceOf(lookOf(c.race, c.age));
        for (int x = 58; x <= 61; ++x) EXPECT_EQ(pic.at(x, c.mouth), kLips) << x;
        EXPECT_EQ(pic.at(57, c.mouth), 0u);
        EXPECT_EQ(pic.at(59, c.mouth - 1), 0u);
    }
}

TEST(FigureFace, GlintAndNoseFallOnTheLitSide) {
    const Look look = lookOf(Race::human, Age::adult);
    // Eyes at 56–57 and 62–63 on row 25; the nose from row 26.
    MaskPic pic = faceOf(look, kFromLeft);
    EXPECT_EQ(pic.at(56, 25), mix(kEyes, 0xFFFFFF, 0.6));
    EXPECT_EQ(pic.at(57, 25), kEyes);
    EXPECT_EQ(pic.at(63, 25), kEyes);
    for (int y = 26; y <= 29; ++y) EXPECT_EQ(pic.at(60, y), kLine) << y;
    EXPECT_EQ(pic.at(61, 29), kLine);
    EXPECT_EQ(pic.at(59, 27), 0u);

    pic = faceOf(look, kFromRight);
    EXPECT_EQ(pic.at(56, 25), kEyes);
    EXPECT_EQ(pic.at(63, 25), mix(kEyes, 0xFFFFFF, 0.6));
    for (int y = 26; y <= 29; ++y) EXPECT_EQ(pic.at(59, y), kLine) << y;
    EXPECT_EQ(pic.at(58, 29), kLine);
    EXPECT_EQ(pic.at(60, 27), 0u);
    // The chin line, two rows above the bottom of the head.
    EXPECT_EQ(pic.at(59, 34), kLine);
    EXPECT_EQ(pic.at(60, 34), kLine);
}

TEST(FigureFace, GnomeHasItsOwnGlintARedNoseAndNoChin) {
    const Look look = lookOf(Race::gnome, Age::adult);  // headY 33, eyes at 56 and 62 on row 32
    const MaskPic pic = faceOf(look, kFromLeft);
    EXPECT_EQ(pic.at(56, 32), 0x101010u);  // the pupil, not a glint
    EXPECT_EQ(pic.at(57, 32), 0xC08A20u);  // the dark default turns amber
    EXPECT_EQ(pic.at(57, 31), 0xFFFFFFu);
    EXPECT_EQ(pic.at(55, 31), 0xF0F0F0u);
    EXPECT_EQ(pic.at(60, 35), mix(kSkin, 0xE07080, 0.35));
    EXPECT_EQ(pic.at(59, 34), mix(kSkin, 0xFFFFFF, 0.4));
    EXPECT_EQ(pic.at(59, 40), 0u);
    EXPECT_EQ(pic.at(60, 40), 0u);
    // Gnome brows sit a row higher: hY - 4.
    EXPECT_EQ(pic.at(56, 29), shade(kHair, 0.7));
}

TEST(FigureFace, BrowsFollowExpressionAgeAndMarks) {
    const uint32_t brow = shade(kHair, 0.7);
    Look look = lookOf(Race::human, Age::adult);
    MaskPic pic = faceOf(look);
    for (int x = 55; x <= 57; ++x) EXPECT_EQ(pic.at(x, 23), brow) << x;
    for (int x = 62; x <= 64; ++x) EXPECT_EQ(pic.at(x, 23), brow) << x;
    EXPECT_EQ(pic.at(56, 22), 0u);

    // A frown: the inner ends lower.
    look.expression = Ex::stern;
    pic = faceOf(look);
    EXPECT_EQ(pic.at(55, 22), brow);
    EXPECT_EQ(pic.at(57, 24), brow);
    EXPECT_EQ(pic.at(62, 24), brow);
    EXPECT_EQ(pic.at(64, 22), brow);

    // Singed: no brows at all, soot smudges instead.
    look = lookOf(Race::human, Age::adult);
    look.marks.insert(Mk::singed);
    pic = faceOf(look);
    for (int y = 20; y <= 24; ++y) {
        for (int x = 53; x <= 66; ++x) EXPECT_NE(pic.at(x, y), brow) << x << "," << y;
    }
    EXPECT_EQ(pic.at(54, 29), 0x4A3A30u);
    EXPECT_EQ(pic.at(65, 31), 0x4A3A30u);

    // Light hair keeps its colour in the brows.
    look = lookOf(Race::human, Age::adult);
    look.hairColor = 0xE8E8E4;
    EXPECT_EQ(faceOf(look).at(56, 23), 0xE8E8E4u);

    // An old woman: crow's feet and the forehead line, thin brows. An old
    // man and a dwarf have thick brows.
    look = lookOf(Race::human, Age::old, true);  // headY 27, eye row 26
    pic = faceOf(look);
    EXPECT_EQ(pic.at(54, 26), kLine);
    EXPECT_EQ(pic.at(65, 27), kLine);
    for (int x = 57; x <= 62; ++x) EXPECT_EQ(pic.at(x, 21), kLine) << x;
    EXPECT_EQ(pic.at(56, 24), brow);
    EXPECT_EQ(pic.at(56, 23), 0u);
    look.fem = false;
    EXPECT_EQ(faceOf(look).at(56, 23), brow);
    EXPECT_EQ(faceOf(lookOf(Race::dwarf, Age::adult)).at(55, 24), brow);  // dwarf: b = 25, eyes 55 and 63
}

TEST(FigureFace, BlindClosedAndGlowingEyes) {
    Look look = lookOf(Race::human, Age::adult);
    look.marks.insert(Mk::blind);
    look.expression = Ex::laugh;
    MaskPic pic = faceOf(look);
    for (const int x : {56, 57, 62, 63}) EXPECT_EQ(pic.at(x, 25), 0xC8C8D0u) << x;
    EXPECT_EQ(pic.at(60, 32), figure::kMouth);  // the laugh still opens the mouth

    // Laughing eyes are closed, with rosy cheeks and no glint.
    look.marks = {};
    pic = faceOf(look);
    EXPECT_EQ(pic.at(56, 25), kLine);
    EXPECT_EQ(pic.at(55, 24), kLine);
    EXPECT_EQ(pic.at(63, 25), kLine);
    EXPECT_EQ(pic.at(55, 30), 0xE08888u);
    EXPECT_EQ(pic.at(64, 30), 0xE08888u);

    // Glowing eyes without an accent glow yellow, with a pure white glint.
    look.expression = Ex::calm;
    look.marks.insert(Mk::glowEyes);
    pic = faceOf(look);
    EXPECT_EQ(pic.at(56, 25), 0xFFFFFFu);
    EXPECT_EQ(pic.at(57, 25), 0xF0E060u);
    int glow = 0;
    for (int y = 21; y <= 29; ++y) {
        for (int x = 53; x <= 61; ++x) glow += pic.at(x, y) == 0xF0E060u ? 1 : 0;
    }
    EXPECT_GT(glow, 4);
    look.accent = 0x40A0F0;
    EXPECT_EQ(faceOf(look).at(62, 25), 0x40A0F0u);
}

TEST(FigureFace, SkinMarksAndMouths) {
    Look look = lookOf(Race::human, Age::adult);
    look.expression = Ex::grin;
    look.marks = {Mk::freckles, Mk::warpaint, Mk::sweat, Mk::salt};
    const MaskPic pic = faceOf(look);
    EXPECT_EQ(pic.at(55, 28), shade(kSkin, 0.75));  // freckle (-5, 3)
    for (int x = 54; x <= 58; ++x) EXPECT_EQ(pic.at(x, 27), 0xB02020u) << x;  // paint after the freckle
    EXPECT_EQ(pic.at(66, 22), 0xC8E0F0u);
    EXPECT_EQ(pic.at(66, 23), 0xA8C8E0u);
    EXPECT_EQ(pic.at(58, 33), 0xF0F0F0u);
    EXPECT_EQ(pic.at(57, 31), figure::kTeeth);
    EXPECT_EQ(pic.at(62, 32), figure::kMouth);
    EXPECT_EQ(pic.at(56, 30), kLips);

    // The sprinkles test no colour: a fixed dot lattice.
    Look floury = lookOf(Race::human, Age::adult);
    floury.marks.insert(Mk::flour);
    MaskPic fl = faceOf(floury);
    for (int y = 19; y < 49; ++y) {
        for (int x = 50; x < 70; ++x) {
            EXPECT_EQ(fl.at(x, y) == 0xF8F4ECu, (7 * x + 13 * y) % 17 == 0) << x << "," << y;
        }
    }
}

TEST(FigureFace, FaceIsNeverRelit) {
    Look look = lookOf(Race::human, Age::adult);
    look.expression = Ex::stern;
    const MaskPic pic = drawPortrait(look);
    // The scene's light falls from the right: the glint on the right eye.
    EXPECT_EQ(pic.at(62, 25), kEyes);
    EXPECT_EQ(pic.at(63, 25), mix(kEyes, 0xFFFFFF, 0.6));
    for (int x = 57; x <= 62; ++x) EXPECT_EQ(pic.at(x, 32), kLips) << x;
}

// ---- Beards ----

const uint32_t kStrands = figure::strandColour(kHair);

MaskPic beardOf(const Look& look) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, kSkin);
    const G g = figure::geometry(look);
    figure::features(pic, look, g, kFromLeft);
    figure::beard(pic, look, g);
    return pic;
}

TEST(FigureBeard, LeavesTheMouthGapAndRedrawsTheMouthLine) {
    Look look = lookOf(Race::human, Age::adult);  // mouth row 32
    look.beard = Beard::full;
    MaskPic pic = beardOf(look);
    for (int x = 58; x <= 61; ++x) EXPECT_EQ(pic.at(x, 32), shade(kHair, 0.4)) << x;
    EXPECT_EQ(pic.at(62, 32), kSkin);  // the gap's last column keeps what the face painted
    const uint32_t side = pic.at(57, 32);
    EXPECT_TRUE(side == kHair || side == kStrands);
    EXPECT_EQ(pic.at(63, 32), (32 + 2 * 63) % 5 == 0 ? kStrands : kHair);

    for (const Ex ex : {Ex::grin, Ex::laugh}) {
        look.expression = ex;
        pic = beardOf(look);
        for (int x = 58; x <= 61; ++x) EXPECT_EQ(pic.at(x, 32), 0xE8E4D8u) << x;
    }
    look.expression = Ex::grin;
    EXPECT_EQ(beardOf(look).at(62, 32), figure::kMouth);

    // Without a beard the mouth stays as the face painted it.
    look.beard = Beard::none;
    look.expression = Ex::calm;
    pic = beardOf(look);
    EXPECT_EQ(pic.at(58, 32), kLips);
}

TEST(FigureBeard, StubbleIsASparseDitherBelowTheNose) {
    Look look = lookOf(Race::human, Age::adult);
    const MaskPic plain = beardOf(look);
    look.beard = Beard::stubble;
    const MaskPic pic = beardOf(look);
    int changed = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (pic.at(x, y) == plain.at(x, y)) continue;
            ++changed;
            EXPECT_GT(y, 28) << x << "," << y;  // rows down to headY + 2 stay clear
            EXPECT_EQ(pic.at(x, y), kStrands);
            EXPECT_LE(kDither[y & 3][x & 3], 4);
        }
    }
    EXPECT_GT(changed, 20);
}

TEST(FigureBeard, MoustacheTipsBraidTiesAndStrandColours) {
    // A dwarf's moustache always hangs long; a man's only on its own.
    Look dwarf = lookOf(Race::dwarf, Age::adult);  // headY 28, mouth row 34
    dwarf.beard = Beard::short_;
    EXPECT_EQ(beardOf(dwarf).at(54, 37), kHair);
    Look man = lookOf(Race::human, Age::adult);
    man.beard = Beard::short_;
    EXPECT_EQ(beardOf(man).at(54, 35), kSkin);
    man.beard = Beard::mustache;
    EXPECT_EQ(beardOf(man).at(54, 35), kHair);
    EXPECT_EQ(beardOf(man).at(65, 35), kHair);

    man.beard = Beard::braided;
    EXPECT_EQ(beardOf(man).at(53, 54), figure::kGold);
    EXPECT_EQ(beardOf(man).at(67, 55), figure::kGold);
    man.accent = 0xB02020;
    EXPECT_EQ(beardOf(man).at(53, 54), 0xB02020u);

    // White hair gets darker strands.
    man.beard = Beard::long_;
    man.hairColor = 0xE8E8E4;
    const MaskPic white = beardOf(man);
    EXPECT_EQ(white.at(58, 53), shade(0xE8E8E4, 0.78));  // the strand's end at (58, sY + 12)
    man.beard = Beard::foam;
    EXPECT_EQ(beardOf(man).at(59, 29), 0xF8F8F0u);  // a bubble at (-1, -3)
}

// ---- Marks drawn last ----

MaskPic marksOf(const Look& look, uint32_t ground = 0) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, ground);
    figure::after(pic, look, figure::geometry(look));
    return pic;
}

TEST(FigureMarks, SpectacleRimsSitAroundTheEyes) {
    struct Case {
        Race race;
        int top;    // the rims' first row
        int left;   // the left rim's first column
        int right;  // the right rim's first column
    };
    for (const Case& c : {Case{Race::human, 24, 55, 61}, Case{Race::dwarf, 26, 54, 62}}) {
        Look look = lookOf(c.race, Age::adult);
        look.marks.insert(Mk::specs);
        const MaskPic pic = marksOf(look);
        for (const int x0 : {c.left, c.right}) {
            for (int dx = 0; dx < 4; ++dx) {
                EXPECT_EQ(pic.at(x0 + dx, c.top), figure::kGold);
                EXPECT_EQ(pic.at(x0 + dx, c.top + 2), figure::kGold);
            }
            EXPECT_EQ(pic.at(x0, c.top + 1), figure::kGold);
            EXPECT_EQ(pic.at(x0 + 3, c.top + 1), figure::kGold);
            EXPECT_EQ(pic.at(x0 + 1, c.top + 1), 0u);
            // The bridge joins the rims on the eye row.
            EXPECT_EQ(pic.at(x0 - 1, c.top + 1), x0 == c.right ? figure::kGold : 0u);
        }
        EXPECT_EQ(pic.at(c.left, c.top + 3), 0u);
    }
}

TEST(FigureMarks, OneSidedMarksIgnoreTheHoldingSide) {
    Look look = lookOf(Race::human, Age::adult);
    look.left = true;
    look.marks = {Mk::eyepatch, Mk::earring, Mk::loupe};
    const MaskPic pic = marksOf(look);
    for (int x = 55; x <= 58; ++x) {
        for (int y = 24; y <= 26; ++y) EXPECT_EQ(pic.at(x, y), 0x141010u) << x << "," << y;
    }
    EXPECT_EQ(pic.at(51, 28), 0xD8B040u);
    EXPECT_EQ(pic.at(51, 29), 0xA08020u);
    EXPECT_EQ(pic.at(63, 25), 0xA8D8E8u);
    EXPECT_EQ(pic.at(62, 24), 0xFFFFFFu);
    EXPECT_EQ(pic.at(65, 25), 0x2A2A2Au);
}

TEST(FigureMarks, FrostOnlySettlesOnHair) {
    Look look = lookOf(Race::human, Age::adult);
    look.marks.insert(Mk::frost);
    MaskPic pic;
    pic.rect(0, 0, 60, 64, kHair);
    pic.rect(60, 0, 60, 64, 0x2A4A8A);
    pic.rect(50, 30, 4, 4, shade(kHair, 0.7));
    const MaskPic before = pic;
    figure::after(pic, look, figure::geometry(look));
    int frosted = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (pic.at(x, y) == before.at(x, y)) continue;
            ++frosted;
            EXPECT_LT(x, 60);
            EXPECT_EQ(pic.at(x, y), 0xF0F8FFu);
            EXPECT_EQ((5 * x + 3 * y) % 7, 0);
            EXPECT_TRUE(x >= 50 && x < 70 && y >= 21 && y < 51) << x << "," << y;
        }
    }
    EXPECT_GT(frosted, 10);
    EXPECT_EQ(pic.at(52, 30), 0xF0F8FFu);  // (5·52 + 3·30) mod 7 = 0, on the brow shade
}

TEST(FigureMarks, DefaultsOrderAndTheBaldShine) {
    Look look = lookOf(Race::human, Age::adult);
    look.marks = {Mk::blindfold};
    EXPECT_EQ(marksOf(look).at(56, 24), 0xF0ECE0u);
    EXPECT_EQ(marksOf(look).at(52, 23), 0xD8B040u);
    look.accent = 0x3050A0;
    EXPECT_EQ(marksOf(look).at(56, 24), 0x3050A0u);
    EXPECT_EQ(marksOf(look).at(52, 26), 0xD8B040u);

    // Tusks and foam; a later mark paints over an earlier one.
    look = lookOf(Race::human, Age::adult);
    look.marks = {Mk::tusks, Mk::foamy};
    MaskPic pic = marksOf(look);
    EXPECT_EQ(pic.at(56, 29), 0xF0E8D0u);
    EXPECT_EQ(pic.at(63, 29), 0xF0E8D0u);
    EXPECT_EQ(pic.at(56, 31), 0xF8F8F0u);
    look.marks = {Mk::foamy, Mk::tusks};
    EXPECT_EQ(marksOf(look).at(56, 31), 0xF0E8D0u);

    // The shine of a bare scalp, only without headwear.
    look = lookOf(Race::human, Age::adult);
    look.hair = Hair::bald;
    EXPECT_EQ(marksOf(look).at(57, 18), mix(kSkin, 0xFFFFFF, 0.5));
    look.hat = Hat::circlet;
    EXPECT_EQ(marksOf(look).at(57, 18), 0u);
}

TEST(FigureMarks, SettingMarks) {
    Look look = lookOf(Race::human, Age::adult);  // k = 2, hY 26
    look.marks = {Mk::sunglasses};
    MaskPic pic = marksOf(look);
    for (int x = 55; x <= 64; ++x) EXPECT_EQ(pic.at(x, 24), x == 56 ? 0xF0F0F0u : 0x101014u) << x;
    EXPECT_EQ(pic.at(59, 25), 0u);
    EXPECT_EQ(pic.at(58, 25), 0x101014u);

    look.marks = {Mk::cyberEye};
    EXPECT_EQ(marksOf(look).at(62, 25), 0xF03040u);
    look.marks = {Mk::visor};
    EXPECT_EQ(marksOf(look).at(52, 24), 0x40E0F0u);
    look.marks = {Mk::monocle};
    EXPECT_EQ(marksOf(look).at(62, 25), kEyes);

    // The badge sits on the holding side of the chest, its glint in the middle.
    look.marks = {Mk::badge};
    pic = marksOf(look);
    EXPECT_EQ(pic.at(73, 51), 0xFFF0A0u);
    EXPECT_EQ(pic.at(73, 48), 0xD8B848u);  // towards the first point, straight above
    look.left = true;
    EXPECT_EQ(marksOf(look).at(47, 51), 0xFFF0A0u);
    // Stitches stay under the picture-left eye whatever the side.
    look.marks = {Mk::stitches};
    EXPECT_EQ(marksOf(look).at(55, 28), 0x5A2A2Au);
    EXPECT_EQ(marksOf(look).at(57, 28), 0x5A2A2Au);
}

TEST(FigureMarks, EveryMarkDrawsDeterministically) {
    // Marks of the face and wraps layers leave this layer's canvas alone; the
    // others all paint something.
    const Mk elsewhere[] = {Mk::freckles, Mk::scar, Mk::soot,     Mk::tattoo, Mk::blind, Mk::singed, Mk::flour,
                            Mk::spores,   Mk::mud,  Mk::glowEyes, Mk::salt,   Mk::warpaint, Mk::rosy, Mk::sweat,
                            Mk::wraps};
    for (int i = 0; i < kMkCount; ++i) {
        const Mk mark = static_cast<Mk>(i);
        Look look = lookOf(Race::human, Age::adult);
        look.marks.insert(mark);
        const MaskPic pic = marksOf(look, kHair);
        int changed = 0;
        for (const uint32_t p : pic.pixels) changed += p != kHair ? 1 : 0;
        const bool painted = std::find(std::begin(elsewhere), std::end(elsewhere), mark) == std::end(elsewhere);
        EXPECT_EQ(changed > 0, painted) << i;
        EXPECT_EQ(drawPortrait(look).pixels, drawPortrait(look).pixels) << i;
    }
}

} // namespace
} // namespace kestrune
