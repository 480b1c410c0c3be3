#include <gtest/gtest.h>

#include "kestrune_engine/gen/value_noise.hpp"

using kestrune::fractalNoise;
using kestrune::NoiseWrap;
using kestrune::valueNoise;

TEST(ValueNoise, LatticePointsGiveTheHashedLatticeValue) {
    // Worked out by hand from the lattice hash.
    EXPECT_DOUBLE_EQ(valueNoise(0, 0, 4, 0), 0.0);
    EXPECT_DOUBLE_EQ(valueNoise(4, 0, 4, 0), 0.4446784161135271);
    EXPECT_DOUBLE_EQ(valueNoise(24, 16, 8, 77), 0.6127565423056383);
    EXPECT_DOUBLE_EQ(valueNoise(-3, -3, 3, -5), 0.28978408484016177);
    // Between lattice points the values are smoothed.
    EXPECT_DOUBLE_EQ(valueNoise(5, 3, 4, 77), 0.16489113641565573);
    EXPECT_DOUBLE_EQ(valueNoise(-3, 7, 8, 12345, NoiseWrap{.width = 64, .height = 32}), 0.6386765577613583);
}

TEST(ValueNoise, RepeatsEveryWrapPeriodOnBothAxes) {
    const NoiseWrap wrap{.width = 64, .height = 32};
    for (int64_t x = -5; x < 70; x += 7) {
        for (int64_t y = 0; y < 40; y += 5) {
            EXPECT_DOUBLE_EQ(valueNoise(x, y, 8, 9, wrap), valueNoise(x + 64, y, 8, 9, wrap));
            EXPECT_DOUBLE_EQ(valueNoise(x, y, 8, 9, wrap), valueNoise(x, y + 32, 8, 9, wrap));
            EXPECT_DOUBLE_EQ(fractalNoise(x, y, 8, 9, wrap), fractalNoise(x + 64, y - 32, 8, 9, wrap));
            const double v = fractalNoise(x, y, 8, 9);
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
        }
    }
    // Without a period on that axis there is no repetition to rely on.
    EXPECT_NE(valueNoise(3, 0, 8, 9, NoiseWrap{.height = 32}), valueNoise(3 + 64, 0, 8, 9, NoiseWrap{.height = 32}));
}

TEST(ValueNoise, FractalWeightsThreeOctaves) {
    const double expected = (4 * valueNoise(13, 5, 8, 3) + 2 * valueNoise(13, 5, 4, 104) + valueNoise(13, 5, 2, 205)) / 7;
    EXPECT_DOUBLE_EQ(fractalNoise(13, 5, 8, 3), expected);
    // Small cells are held at 1 for every octave, and a cell of 0 cannot divide by zero.
    const double one = (4 * valueNoise(2, 2, 1, 0) + 2 * valueNoise(2, 2, 1, 101) + valueNoise(2, 2, 1, 202)) / 7;
    EXPECT_DOUBLE_EQ(fractalNoise(2, 2, 1, 0), one);
    EXPECT_DOUBLE_EQ(valueNoise(2, 2, 0, 0, NoiseWrap{.width = 10}), valueNoise(2, 2, 1, 0, NoiseWrap{.width = 10}));
}
