#include "kestrune_engine/gen/portrait/pixels.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace kestrune {
namespace {

constexpr uint32_t kInk = 0xC03020;

// The cells that hold the colour, as (x, y) pairs in row order.
std::vector<std::pair<int, int>> cellsOf(const Pic& pic, uint32_t colour) {
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < Pic::h; ++y) {
        for (int x = 0; x < Pic::w; ++x) {
            if (pic.at(x, y) == colour) cells.emplace_back(x, y);
        }
    }
    return cells;
}

std::vector<std::pair<int, int>> block(int x0, int y0, int w, int h) {
    std::vector<std::pair<int, int>> cells;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) cells.emplace_back(x, y);
    }
    return cells;
}

TEST(PortraitCanvas, StartsBlackWithoutRecording) {
    const MaskPic pic;
    EXPECT_EQ(cellsOf(pic, 0).size(), 7680u);
    EXPECT_FALSE(pic.recording);
    EXPECT_TRUE(pic.marked.empty());
}

TEST(PortraitCanvas, ReadsClampToTheCanvas) {
    MaskPic pic;
    pic.px(0, 63, kInk);
    pic.px(119, 0, 0x112233);
    EXPECT_EQ(pic.at(-5, 100), kInk);
    EXPECT_EQ(pic.at(500, -3), 0x112233u);
}

TEST(PortraitCanvas, WritesOutsideAreDroppedAndNeverRecorded) {
    MaskPic pic;
    pic.recording = true;
    pic.rect(-5, -5, 10, 10, kInk);
    EXPECT_EQ(cellsOf(pic, kInk), block(0, 0, 5, 5));
    EXPECT_EQ(pic.marked.size(), 25u);
    for (int index : pic.marked) EXPECT_EQ(pic.pixels[index], kInk);

    pic.px(120, 0, kInk);
    pic.px(0, -1, kInk);
    pic.line(100, 60, 140, 70, kInk, 3);
    for (int index : pic.marked) EXPECT_LT(index, 7680);

    const std::size_t before = pic.marked.size();
    pic.rect(30, 30, 0, 5, 0x00FF00);
    pic.rect(30, 30, 5, -1, 0x00FF00);
    EXPECT_TRUE(cellsOf(pic, 0x00FF00).empty());
    EXPECT_EQ(pic.marked.size(), before);
}

TEST(PortraitCanvas, StoresOnlyTheLowColourBytesAndRecordsAnIndexOnce) {
    MaskPic pic;
    pic.recording = true;
    pic.px(3, 2, 0xFF123456);
    pic.px(3, 2, 0x654321);
    EXPECT_EQ(pic.at(3, 2), 0x654321u);
    ASSERT_EQ(pic.marked.size(), 1u);
    EXPECT_EQ(pic.marked.values().front(), 2 * 120 + 3);

    pic.px(4, 2, 0xFF123456);
    EXPECT_EQ(pic.at(4, 2), 0x123456u);
}

TEST(PortraitCanvas, FrameOutlinesWithoutRecording) {
    MaskPic pic;
    pic.recording = true;
    pic.frame(10, 20, 5, 4, kInk);
    std::set<std::pair<int, int>> expected;
    for (int x = 10; x < 15; ++x) {
        expected.insert({x, 20});
        expected.insert({x, 23});
    }
    for (int y = 20; y < 24; ++y) {
        expected.insert({10, y});
        expected.insert({14, y});
    }
    const auto cells = cellsOf(pic, kInk);
    const std::set<std::pair<int, int>> got(cells.begin(), cells.end());
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(pic.marked.empty());

    // The whole-canvas frame and one reaching beyond the canvas.
    pic.frame(0, 0, 120, 64, 0x2A1C08);
    pic.frame(-3, 60, 200, 10, 0x00FF00);
    EXPECT_EQ(pic.at(0, 0), 0x2A1C08u);
    EXPECT_EQ(pic.at(119, 30), 0x2A1C08u);
    EXPECT_EQ(pic.at(50, 60), 0x00FF00u);
    EXPECT_EQ(pic.at(50, 63), 0x2A1C08u);
    EXPECT_TRUE(pic.marked.empty());
}

TEST(PortraitCanvas, EachVisitsInsideCellsInOrderAndSeesEarlierWrites) {
    MaskPic pic;
    std::vector<std::pair<int, int>> visited;
    pic.each(118, 62, 4, 4, [&](int x, int y) -> std::optional<uint32_t> {
        visited.emplace_back(x, y);
        // Each cell copies its left neighbour plus one, so the row counts up.
        return x == 118 ? 1u : pic.at(x - 1, y) + 1;
    });
    const std::vector<std::pair<int, int>> expected = {{118, 62}, {119, 62}, {118, 63}, {119, 63}};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(pic.at(119, 62), 2u);

    pic.each(0, 0, 3, 1, [](int, int) -> std::optional<uint32_t> { return std::nullopt; });
    EXPECT_EQ(pic.at(0, 0), 0u);
}

TEST(PortraitCanvas, TintFollowsTheDitherMatrix) {
    struct Case {
        double coverage;
        std::size_t cellsOfEachBlock;
    };
    const Case cases[] = {{1.0, 16}, {0.5, 8}, {1.0 / 32, 0}, {0.0, 0}, {-1.0, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        MaskPic pic;
        pic.tint(0, 0, 8, 8, kInk, [&](int, int) { return c.coverage; });
        EXPECT_EQ(cellsOf(pic, kInk).size(), 4 * c.cellsOfEachBlock) << c.coverage;
    }
    // At 0.5 exactly the cells whose matrix value is 0 to 7 are set.
    MaskPic pic;
    pic.tint(4, 8, 4, 4, kInk, [](int, int) { return 0.5; });
    for (int y = 8; y < 12; ++y) {
        for (int x = 4; x < 8; ++x) EXPECT_EQ(pic.at(x, y) == kInk, kDither[y & 3][x & 3] <= 7) << x << "," << y;
    }
}

TEST(PortraitCanvas, EllipseTestsPixelCentres) {
    MaskPic pic;
    pic.disc(60, 32, 1, kInk);
    EXPECT_EQ(cellsOf(pic, kInk), block(59, 31, 2, 2));

    MaskPic zero;
    zero.ellipse(60, 32, 0, 5, kInk);
    zero.ellipse(60, 32, 5, 0, kInk);
    zero.disc(60.5, 32.5, 0, kInk);
    EXPECT_TRUE(cellsOf(zero, kInk).empty());

    // A half-pixel centre puts a radius-1 disc on the centre cell and its
    // four neighbours.
    MaskPic cross;
    cross.disc(20.5, 20.5, 1, kInk);
    const auto cells = cellsOf(cross, kInk);
    const std::vector<std::pair<int, int>> expected = {{20, 19}, {19, 20}, {20, 20}, {21, 20}, {20, 21}};
    EXPECT_EQ(cells, expected);
}

TEST(PortraitCanvas, GlowThinsOutTowardsItsRim) {
    MaskPic pic;
    pic.glow(60, 32, 4, kInk, 1.0);
    EXPECT_EQ(pic.at(60, 32), kInk);  // full strength at the centre
    for (const auto& [x, y] : cellsOf(pic, kInk)) {
        EXPECT_LT(std::hypot(x - 60, y - 32), 4.0);
    }
    // Coverage (1 - d) at (62, 32) is 0.5: set only where the matrix allows.
    EXPECT_EQ(pic.at(62, 32) == kInk, 0.5 * 16 > kDither[32 & 3][62 & 3] + 0.5);

    MaskPic none;
    none.glow(60, 32, 0, kInk, 1.0);
    EXPECT_TRUE(cellsOf(none, kInk).empty());
}

TEST(PortraitCanvas, LineUsesRoundedPointsAndASquareBrush) {
    MaskPic dot;
    dot.line(10, 10, 10, 10, kInk);
    EXPECT_EQ(cellsOf(dot, kInk), block(10, 10, 1, 1));

    MaskPic wide;
    wide.line(10, 10, 10, 10, kInk, 2);
    EXPECT_EQ(cellsOf(wide, kInk), block(10, 10, 2, 2));

    MaskPic three;
    three.line(10, 10, 10, 10, kInk, 3);
    EXPECT_EQ(cellsOf(three, kInk), block(9, 9, 3, 3));

    // Points at t = i / 3: (0, 0), (1, 0.33), (2, 0.67), (3, 1), rounded.
    MaskPic slope;
    slope.line(0, 0, 3, 1, kInk);
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    EXPECT_EQ(cellsOf(slope, kInk), expected);

    // Halves round away from zero: 2.5 becomes 3.
    MaskPic half;
    half.line(2.5, 5, 2.5, 5, kInk);
    EXPECT_EQ(cellsOf(half, kInk), block(3, 5, 1, 1));
}

TEST(PortraitCanvas, PolygonFillsBetweenCrossingPairs) {
    MaskPic square;
    square.poly({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, kInk);
    EXPECT_EQ(cellsOf(square, kInk), block(10, 10, 10, 10));

    // A triangle: its last scanned row (ceil of the largest y) gets nothing,
    // and every row spans round(a) up to round(b) - 1.
    MaskPic triangle;
    triangle.poly({{0, 0}, {8, 0}, {0, 4}}, kInk);
    for (int y = 0; y <= 4; ++y) {
        const double s = y + 0.5;
        const int right = s < 4 ? static_cast<int>(std::round(8 - 2 * s)) : 0;
        for (int x = 0; x < 12; ++x) EXPECT_EQ(triangle.at(x, y) == kInk, x < right) << x << "," << y;
    }

    // Even-odd: a square with a square hole, drawn as one outline.
    MaskPic frame;
    frame.poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {3, 3}, {3, 7}, {7, 7}, {7, 3}, {3, 3}}, kInk);
    EXPECT_EQ(frame.at(1, 5), kInk);
    EXPECT_EQ(frame.at(5, 5), 0u);
    EXPECT_EQ(frame.at(8, 5), kInk);

    MaskPic empty;
    empty.poly(std::span<const Pt>(), kInk);
    empty.poly({{5, 5}, {9, 5}}, kInk);  // flat: no crossings
    EXPECT_TRUE(cellsOf(empty, kInk).empty());
}

TEST(PortraitCanvas, MixAndShadeRoundHalvesAwayFromZeroAndClamp) {
    EXPECT_EQ(mix(0x000000, 0xFFFFFF, 0.5), 0x808080u);
    EXPECT_EQ(mix(0x102030, 0xA0B0C0, 0.0), 0x102030u);
    EXPECT_EQ(mix(0x102030, 0xA0B0C0, 1.0), 0xA0B0C0u);
    EXPECT_EQ(mix(0x000000, 0xFFFFFF, 2.0), 0xFFFFFFu);
    EXPECT_EQ(mix(0xFFFFFF, 0x000000, 2.0), 0x000000u);
    EXPECT_EQ(shade(0x808080, 0.66), 0x545454u);
    EXPECT_EQ(shade(0x030303, 0.5), 0x020202u);  // 1.5 rounds up
    EXPECT_EQ(shade(0x808080, 3.0), 0xFFFFFFu);
    EXPECT_EQ(shade(0x808080, -1.0), 0x000000u);
    EXPECT_EQ(shade(0x123456, 1.0), 0x123456u);
}

TEST(PortraitCanvas, GradientRunsFromTheFirstStopToTheLast) {
    MaskPic pic;
    pic.grad(0, 0, 120, 64, {0x111111, 0x222222});
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(pic.at(x, 0), 0x111111u);
        EXPECT_EQ(pic.at(x, 63), 0x222222u);
    }
    // Three stops: the middle row of a 5-row band is the middle stop.
    MaskPic three;
    three.grad(0, 0, 8, 5, {0x010101, 0x020202, 0x030303});
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(three.at(x, 0), 0x010101u);
        EXPECT_EQ(three.at(x, 2), 0x020202u);
        EXPECT_EQ(three.at(x, 4), 0x030303u);
        // Row 1: t = 0.5, the next stop where 8 > matrix value + 0.5.
        EXPECT_EQ(three.at(x, 1), kDither[1][x & 3] <= 7 ? 0x020202u : 0x010101u);
    }
    MaskPic flat;
    flat.grad(0, 10, 120, 1, {0x0A0A0A, 0x0B0B0B});
    EXPECT_EQ(cellsOf(flat, 0x0A0A0A).size(), 120u);
}

TEST(PortraitCanvas, GiltDrawsThreeRingsWithAShadedRightAndBottom) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, 0x505050);
    pic.recording = true;
    pic.gilt(86, 6, 30, 28);
    for (int y = 9; y <= 30; ++y) {
        for (int x = 89; x <= 112; ++x) EXPECT_EQ(pic.at(x, y), 0x505050u) << x << "," << y;
    }
    EXPECT_EQ(pic.at(100, 6), 0x4A3410u);
    EXPECT_EQ(pic.at(100, 7), 0xE8C860u);
    EXPECT_EQ(pic.at(100, 8), 0x2A1C08u);
    EXPECT_EQ(pic.at(86, 20), 0x4A3410u);
    // The right band (x 113..115) and bottom band (y 31..33) are darkened
    // where the matrix value is 5 or less.
    const auto expectBand = [&](int x, int y, uint32_t ring) {
        const uint32_t want = kDither[y & 3][x & 3] <= 5 ? shade(ring, 0.7) : ring;
        EXPECT_EQ(pic.at(x, y), want) << x << "," << y;
    };
    for (int y = 8; y <= 31; ++y) expectBand(113, y, 0x2A1C08);
    for (int y = 6; y <= 33; ++y) expectBand(115, y, 0x4A3410);
    for (int x = 88; x <= 113; ++x) expectBand(x, 31, 0x2A1C08);
    for (int y = 7; y <= 32; ++y) expectBand(114, y, 0xE8C860);
    // The frame rings are never recorded, but the shading writes are.
    EXPECT_FALSE(pic.marked.contains(6 * 120 + 100));
}

TEST(PortraitNoise, HashUsesUnsignedThirtyTwoBitArithmetic) {
    EXPECT_EQ(hash01(0, 0, 0), 0.0);
    EXPECT_EQ(hash01(1, 2, 3), 0.3940642404821851);
    // Negative inputs are their two's complement.
    EXPECT_EQ(hash01(-1, 5, -7), hash01(0xFFFFFFFFLL, 5, 0xFFFFFFF9LL));
    EXPECT_EQ(hash01(1LL << 32, 0, 0), hash01(0, 0, 0));
    for (int i = 0; i < 200; ++i) {
        const double v = hash01(i, 3 * i, 17);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
    }
}

TEST(PortraitNoise, NoiseMeetsTheHashAtLatticePointsAndWrapsWithTheCanvas) {
    EXPECT_EQ(noise(0, 0, 10, 181), hash01(0, 0, 181));
    EXPECT_EQ(noise(30, 20, 10, 181), hash01(3, 2, 181));
    EXPECT_EQ(noise(110, 0, 10, 181), noise(-10, 0, 10, 181));
    EXPECT_EQ(noise(-10, 0, 10, 181), hash01(11, 0, 181));
    EXPECT_EQ(noise(7, 3, 8, 5), noise(7 + 15 * 8, 3 - 8 * 8, 8, 5));
    // Halfway between two lattice points the smoothstep weight is 0.5.
    EXPECT_DOUBLE_EQ(noise(5, 0, 10, 9), (hash01(0, 0, 9) + hash01(1, 0, 9)) / 2);
    EXPECT_EQ(fractal(13, 27, 12, 392), (2 * noise(13, 27, 12, 392) + noise(13, 27, 6, 493)) / 3);
}

TEST(PortraitRelight, ShadesTheMarkedFigureAgainstTheLight) {
    const Scene fromRight{0x808080, 0xF0F0F0, false};
    // An empty marked set changes nothing.
    MaskPic empty;
    empty.rect(0, 0, 120, 64, 0x404040);
    empty.relight(fromRight, 20);
    EXPECT_EQ(cellsOf(empty, 0x404040).size(), 7680u);

    // A lone marked pixel where f > -0.1 is a lit edge, whatever its side.
    MaskPic lone;
    lone.recording = true;
    lone.px(59, 10, 0x404040);
    lone.relight(fromRight, 20);  // f = -1 / 20 = -0.05
    // per channel round(64 × 0.55 + 240 × 0.45) = 143
    EXPECT_EQ(lone.at(59, 10), 0x8F8F8Fu);
    EXPECT_TRUE(lone.marked.empty());
    EXPECT_TRUE(lone.recording);
}

// Per channel round(p × kp + l × kl), clamped, as relight blends.
uint32_t blended(uint32_t p, uint32_t l, double kp, double kl) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double v = std::round(((p >> shift) & 0xFF) * kp + ((l >> shift) & 0xFF) * kl);
        out |= static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
    }
    return out;
}

TEST(PortraitRelight, LitEdgeShadowSideAndLightSide) {
    const uint32_t p = 0x604020;
    const uint32_t light = 0xF0E0D0;
    for (const bool fromLeft : {false, true}) {
        const Scene scene{0, light, fromLeft};
        MaskPic pic;
        pic.recording = true;
        pic.rect(0, 0, 8, 8, p);      // far left
        pic.rect(110, 0, 8, 8, p);    // far right
        pic.rect(50, 20, 22, 4, p);   // across the middle
        const int e = fromLeft ? -1 : 1;
        // With this spread f is 0.296 at column 64, just over the light
        // side's threshold, where only the matrix's 0 cell is lit.
        const double spread = 13.5;
        pic.relight(scene, spread);
        EXPECT_TRUE(pic.marked.empty());
        const auto check = [&](int x, int y) {
            const double f = e * (x - 60) / spread;
            // The block's edge towards the light has an unmarked neighbour.
            const bool edgeToLight = fromLeft ? x == 0 || x == 110 || x == 50 : x == 7 || x == 117 || x == 71;
            uint32_t want = p;
            if (edgeToLight && f > -0.1) {
                want = blended(p, light, 0.55, 0.45);
            } else if (f < -0.15) {
                if (std::min((-f - 0.15) * 1.6, 0.9) * 16 > kDither[y & 3][x & 3] + 0.5) want = shade(p, 0.66);
            } else if (f > 0.25) {
                if (std::min((f - 0.25) * 1.3, 0.75) * 16 > kDither[y & 3][x & 3] + 0.5) {
                    want = blended(p, light, 0.7, 0.3);
                }
            }
            EXPECT_EQ(pic.at(x, y), want) << fromLeft << " " << x << "," << y;
        };
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) check(x, y);
            for (int x = 110; x < 118; ++x) check(x, y);
        }
        for (int y = 20; y < 24; ++y) {
            for (int x = 50; x < 72; ++x) check(x, y);
        }
        EXPECT_EQ(pic.at(fromLeft ? 56 : 64, 20), blended(p, light, 0.7, 0.3));
        EXPECT_EQ(pic.at(fromLeft ? 56 : 64, 21), p);
        // The far side is darkened somewhere, the lit side brightened.
        EXPECT_EQ(pic.at(fromLeft ? 115 : 3, 0), shade(p, 0.66));
    }
}

TEST(PortraitRelight, WritesAreNeverRecordedAndBackdropStaysPut) {
    MaskPic pic;
    pic.rect(0, 0, 120, 64, 0x101010);  // not recording: backdrop
    pic.recording = true;
    pic.rect(20, 20, 10, 10, 0x404040);
    pic.relight(Scene{0, 0xFFFFFF, true}, 25);
    EXPECT_TRUE(pic.marked.empty());
    for (int x = 0; x < 120; ++x) EXPECT_EQ(pic.at(x, 5), 0x101010u);
    EXPECT_EQ(pic.at(19, 25), 0x101010u);
    // A second pass sees nothing recorded and changes nothing.
    const auto before = pic.pixels;
    pic.relight(Scene{0, 0xFFFFFF, true}, 25);
    EXPECT_EQ(pic.pixels, before);
}

} // namespace
} // namespace kestrune
