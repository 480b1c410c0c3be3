/*
 * Checks the figure from its measurements up to the finished portrait. The first tests pin the
 * geometry derived from race, age and sex, then the shared rows, outlines, hand and sleeve that
 * are placed from it. The layer tests paint one layer into a fresh MaskPic, where 0 means
 * unpainted, and probe single pixels. The last group runs drawPortrait as a whole and compares it
 * with a backdrop or layer painted separately, since framing and relighting change the flat
 * colours. Expected positions are literal numbers, so a change to the geometry moves most probes
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kestrune_engine/gen/portrait/backdrops.hpp"
#include "kestrune_engine/gen/portrait/figure.hpp"
#include "kestrune_engine/gen/portrait/figure_layers.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"

namespace kestrune {
namespace {

// Fields not set here keep their defaults, and the tests rely on that: a right-handed figure, no
// accent and the default setting. The fixed colours feed the expected shades, so changing one can
// shift results such as the strand colour's threshold.
Look lookOf(Race race, Age age, bool fem) {
    Look look;
    look.race = race;
    look.age = age;
    look.fem = fem;
    look.skin = 0xE8B898;
    look.hairColor = 0x5A3A20;
    look.hatColor = 0x6A4A2E;
    look.cloth = 0x2A4A8A;
    look.trim = 0xC8A040;
    look.eyes = 0x1E140E;
    return look;
}

TEST(FigureGeometry, FollowsRaceAgeAndSex) {
    struct Case {
        Race race;
        Age age;
        bool fem;
        G g;
    };
    // Each G lists the centre column, head row, the head's two radii, the shoulder row, and the
    // half-widths at the shoulders and at the torso's foot. The rows cover the exceptions: a gnome
    // child measures the same as an adult, girls are no narrower than boys among dwarfs, and age
    // lowers the human head and shoulders by one row but leaves the dwarf's and elf's where they
    // were.
    const Case cases[] = {
        {Race::gnome, Age::adult, false, {60, 33, 9, 9, 46, 16, 21}},
        {Race::gnome, Age::child, false, {60, 33, 9, 9, 46, 16, 21}},
        {Race::gnome, Age::old, true, {60, 33, 9, 9, 46, 15, 20}},
        {Race::dwarf, Age::child, false, {60, 33, 8, 8, 46, 18, 22}},
        {Race::dwarf, Age::child, true, {60, 33, 8, 8, 46, 18, 22}},
        {Race::dwarf, Age::adult, false, {60, 28, 10, 10, 43, 30, 36}},
        {Race::dwarf, Age::old, true, {60, 28, 10, 10, 43, 27, 33}},
        {Race::elf, Age::child, true, {60, 32, 6, 8, 46, 15, 19}},
        {Race::elf, Age::young, false, {60, 25, 7, 10, 41, 21, 27}},
        {Race::elf, Age::old, true, {60, 25, 7, 10, 41, 18, 24}},
        {Race::human, Age::child, true, {60, 32, 7, 8, 46, 16, 21}},
        {Race::human, Age::old, false, {60, 27, 8, 10, 42, 24, 30}},
        {Race::human, Age::old, true, {60, 27, 8, 10, 42, 21, 27}},
        {Race::human, Age::young, false, {60, 26, 8, 10, 41, 25, 31}},
        {Race::human, Age::adult, true, {60, 26, 8, 10, 41, 22, 28}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(figure::geometry(lookOf(c.race, c.age, c.fem)), c.g)
            << static_cast<int>(c.race) << " " << static_cast<int>(c.age) << " " << c.fem;
    }
}

TEST(FigureConventions, SharedRowsAndOutlines) {
    const G man = figure::geometry(lookOf(Race::human, Age::adult, false));
    EXPECT_EQ(figure::eyeRow(man), 25);
    EXPECT_EQ(figure::eyeOffset(man), 2);
    EXPECT_EQ(figure::mouthRow(man), 32);  // 26 + round(5.5)
    EXPECT_EQ(figure::eyeOffset(figure::geometry(lookOf(Race::dwarf, Age::adult, false))), 3);
    EXPECT_EQ(figure::mouthRow(figure::geometry(lookOf(Race::human, Age::child, false))), 36);  // 32 + round(4.4)

    // The outline runs from the lower left over the shoulders to the lower right, mirrored about
    // column 60. The foot is 60 ± 31 and the shoulder corner 60 ± 25, seven rows below shoulder
    // row 41.
    const auto outline = figure::torsoOutline(man);
    const double want[6][2] = {{29, 64}, {35, 48}, {44, 41}, {76, 41}, {85, 48}, {91, 64}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(outline[i].x, want[i][0]);
        EXPECT_EQ(outline[i].y, want[i][1]);
    }

    // A channel sum below the limit lightens the strand and one at or above it darkens it, so
    // strands stand out from dark and light hair alike. The second case sits on the limit itself
    // to pin which side it belongs to.
    EXPECT_EQ(figure::strandColour(0x5A3A20), mix(0x5A3A20, 0xFFFFFF, 0.2));  // 90 + 58 + 32 = 180
    EXPECT_EQ(figure::strandColour(0x505050), shade(0x505050, 0.78));        // exactly 240
}

TEST(FigureConventions, HoldingFollowsTheHandSide) {
    Look look = lookOf(Race::human, Age::adult, false);
    const G g = figure::geometry(look);
    // The hand column is 60 + s × (shoulderHalf − 1), here 60 + 24 = 84 and mirrored 60 − 24 = 36.
    // The row stays nine below the shoulders on either side.
    auto h = figure::holding(look, g);
    EXPECT_EQ(h.s, 1);
    EXPECT_EQ(h.hx, 84);
    EXPECT_EQ(h.hy, 50);
    EXPECT_EQ(h.sleeve, look.cloth);
    look.left = true;
    // A surcoat shows mail on the arms, so the sleeve must not take the cloth colour here.
    look.outfit = Out::surcoat;
    h = figure::holding(look, g);
    EXPECT_EQ(h.s, -1);
    EXPECT_EQ(h.hx, 36);
    EXPECT_EQ(h.hy, 50);
    EXPECT_EQ(h.sleeve, figure::kMailGrey);
    look.outfit = Out::mail;
    EXPECT_EQ(figure::holding(look, g).sleeve, figure::kMailGrey);
}

TEST(FigureConventions, HandKeepsItsThumbOnThePictureLeft) {
    const uint32_t skin = 0xE8B898;
    // One column for each holding side, both with the same expected shape, so a mirrored thumb
    // would fail. The fractional inputs pin the rounding: 84.4 goes to 84, and 49.5 goes up to 50.
    for (const double x : {36.0, 84.4}) {
        MaskPic pic;
        figure::hand(pic, x, 49.5, skin);
        const int X = static_cast<int>(std::round(x));
        const int V = 50;
        for (int dx = -3; dx < 3; ++dx) {
            for (int dy = 0; dy < 4; ++dy) {
                const bool gap = dy == 1 && (dx == -2 || dx == 0 || dx == 2);
                EXPECT_EQ(pic.at(X + dx, V + dy), gap ? shade(skin, 0.75) : skin) << dx << "," << dy;
            }
        }
        EXPECT_EQ(pic.at(X - 4, V + 1), shade(skin, 0.85));
        EXPECT_EQ(pic.at(X - 4, V + 2), shade(skin, 0.85));
        EXPECT_EQ(pic.at(X - 4, V), 0u);
        EXPECT_EQ(pic.at(X + 3, V + 1), 0u);
    }
    // The sleeve starts three rows below the hand point, so it leaves the hand's upper rows free,
    // and it reaches the bottom row of the picture.
    MaskPic pic;
    figure::sleeve(pic, 84, 50, 0x2A4A8A);
    EXPECT_EQ(pic.at(84, 53), 0x2A4A8Au);
    EXPECT_EQ(pic.at(84, 52), 0u);
    EXPECT_EQ(pic.at(78, 63), 0x2A4A8Au);
}

TEST(FigureLayers, WingsFanOutFromBothShoulders) {
    Look look = lookOf(Race::human, Age::adult, false);
    look.props = {Prop::wings};
    const G g = figure::geometry(look);
    MaskPic pic;
    figure::behind(pic, look, g);
    const uint32_t a = 0x7A5A3A;
    const uint32_t q = mix(a, 0xFFFFFF, 0.25);
    // The first feather's quill ends at its tip, 30 columns out at row 4.
    EXPECT_EQ(pic.at(90, 4), q);
    EXPECT_EQ(pic.at(30, 4), q);
    EXPECT_EQ(pic.at(74, 43), q);
    EXPECT_EQ(pic.at(60, 30), 0u);
    // An odd feather in the darker tone, an accent replaces the brown.
    EXPECT_EQ(pic.at(96, 15), shade(a, 0.8));
    look.accent = 0x30B0C8;
    MaskPic blue;
    figure::behind(blue, look, g);
    EXPECT_EQ(blue.at(90, 4), mix(0x30B0C8, 0xFFFFFF, 0.25));
}

TEST(FigureLayers, CobraHoodHasFourPairsOfSpots) {
    Look look = lookOf(Race::human, Age::adult, false);
    look.props = {Prop::cobraHood};
    const G g = figure::geometry(look);
    MaskPic pic;
    figure::behind(pic, look, g);
    // The spots lie 16 columns either side of the centre on rows 24, 30, 36 and 42.
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(pic.at(44, 24 + 6 * i), 0xE0C040u);
        EXPECT_EQ(pic.at(76, 24 + 6 * i), 0xE0C040u);
    }
    EXPECT_EQ(pic.at(60, 30), shade(look.cloth, 0.75));
    EXPECT_EQ(pic.at(60, 49), look.cloth);
}

TEST(FigureLayers, WrapsStripeEverythingRecordedSoFar) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, 0x102030);
    // Recording starts after the background is filled, so only the rectangle is marked and the
    // wraps must leave the rest alone.
    pic.recording = true;
    const uint32_t c = 0x807060;
    pic.rect(40, 10, 40, 30, c);
    const std::size_t marked = pic.marked.size();
    figure::wraps(pic);
    EXPECT_EQ(pic.marked.size(), marked);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool inside = x >= 40 && x < 80 && y >= 10 && y < 40;
            // x / 4 is an integer division, so a stripe shifts in steps of four columns. At (40,
            // 13) k is (39 + 10) % 7 = 0, a dark pixel; at (41, 14) it is (42 + 10) % 7 = 3 and 41
            // + 14 divides by 5, a light one.
            const int k = (3 * y + x / 4) % 7;
            uint32_t want = inside ? c : 0x102030;
            if (inside && k == 0) want = shade(c, 0.7);
            if (inside && k == 3 && (x + y) % 5 == 0) want = mix(c, 0xFFFFFF, 0.25);
            ASSERT_EQ(pic.at(x, y), want) << x << "," << y;
        }
    }
}

TEST(DrawPortrait, IsReproducibleAndFramed) {
    Look look = lookOf(Race::elf, Age::young, true);
    // Wings and hood reach far out, so the frame has to be painted after the figure to stay whole.
    look.props = {Prop::wings, Prop::cobraHood};
    look.marks.insert(Mk::wraps);
    const MaskPic first = drawPortrait(look);
    const MaskPic second = drawPortrait(look);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_FALSE(first.recording);
    EXPECT_TRUE(first.marked.empty());

    // The backdrop is painted again only to obtain the Scene, whose frame colour depends on the
    // setting.
    MaskPic scratch;
    const Scene scene = backdrop(scratch, look.setting);
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(first.at(x, 0), 0x2A1C08u);
        EXPECT_EQ(first.at(x, 63), 0x2A1C08u);
    }
    for (int y = 0; y < 64; ++y) {
        EXPECT_EQ(first.at(0, y), 0x2A1C08u);
        EXPECT_EQ(first.at(119, y), 0x2A1C08u);
    }
    for (int x = 1; x < 119; ++x) {
        EXPECT_EQ(first.at(x, 1), scene.frame);
        EXPECT_EQ(first.at(x, 62), scene.frame);
    }
    for (int y = 1; y < 63; ++y) {
        EXPECT_EQ(first.at(1, y), scene.frame);
        EXPECT_EQ(first.at(118, y), scene.frame);
    }
}

TEST(DrawPortrait, RopePostLiesUnderTheFigureWithItsFlatColours) {
    Look look = lookOf(Race::human, Age::adult, false);
    look.props = {Prop::ropeBound, Prop::wings};
    const MaskPic pic = drawPortrait(look);
    // Rows above the head, where no part of the figure reaches.
    for (int y = 2; y < 12; ++y) {
        EXPECT_EQ(pic.at(56, y), 0x8A6038u) << y;
        EXPECT_EQ(pic.at(62, y), 0x5A3E22u) << y;
        EXPECT_EQ(pic.at(63, y), 0x5A3E22u) << y;
    }
    // Without the rope the post is not there.
    look.props = {Prop::wings};
    // The wings stay in both pictures, so the rope is the only difference between them.
    EXPECT_NE(drawPortrait(look).at(56, 10), 0x8A6038u);
}

TEST(DrawPortrait, RelightsWhatTheFigureRecorded) {
    // The wings are painted while recording, so the first pass lights
    // their outer edge towards the scene's light (from the right here).
    Look look = lookOf(Race::human, Age::adult, false);
    look.props = {Prop::wings};
    const MaskPic pic = drawPortrait(look);
    MaskPic plain;
    const G g = figure::geometry(look);
    figure::behind(plain, look, g);
    int changed = 0;
    // The bounds leave out the two-pixel frame, which would otherwise count as a change.
    for (int y = 2; y < 62; ++y) {
        for (int x = 2; x < 118; ++x) {
            if (plain.at(x, y) != 0 && pic.at(x, y) != plain.at(x, y)) ++changed;
        }
    }
    EXPECT_GT(changed, 0);
}

// Per channel round(p × 0.55 + l × 0.45): a lit edge.
uint32_t litEdge(uint32_t p, uint32_t l) {
    // The weights add up to 1, so a channel cannot exceed 255 and spill into its neighbour. For
    // example, 0x2A lit by 0xFF gives 23.1 + 114.75 = 137.85, rounded to 138. The shift must be
    // signed for the loop to end.
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double v = std::round(((p >> shift) & 0xFF) * 0.55 + ((l >> shift) & 0xFF) * 0.45);
        out |= static_cast<uint32_t>(v) << shift;
    }
    return out;
}

TEST(DrawPortrait, BothPassesLightTheEdgeFacingTheLight) {
    Look look = lookOf(Race::human, Age::adult, false);
    look.outfit = Out::tunic;
    look.hat = Hat::helm;
    const MaskPic pic = drawPortrait(look);
    MaskPic scratch;
    const Scene scene = backdrop(scratch, look.setting);
    // Both probes below sit on right-hand edges, which are lit only when the light comes from the
    // right, so another default setting would make them meaningless.
    ASSERT_FALSE(scene.fromLeft);
    // The torso's rightmost cell on row 55 (first pass) and the helmet
    // dome's on row 18 (second pass, which sees only what it recorded).
    EXPECT_EQ(pic.at(87, 55), litEdge(look.cloth, scene.light));
    // The torso's side runs from (85, 48) to (91, 64) and reaches only x = 88 at the bottom of row
    // 55, so this column lies just outside the cloth.
    EXPECT_EQ(pic.at(88, 55), scratch.at(88, 55));  // the backdrop, untouched
    EXPECT_EQ(pic.at(69, 18), litEdge(look.hatColor, scene.light));
}

} // namespace
} // namespace kestrune
