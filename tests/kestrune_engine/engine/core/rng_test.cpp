/*
 * Pins down a seeded 32-bit xorshift generator so that the same seed keeps giving the same
 * results. The tests compare raw values and the visible state, which shows both what a call
 * returned and whether it used up a value. That matters because one extra or missing draw would
 * shift each later result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kestrune_engine/engine/core/rng.hpp"

using kestrune::Rng;

namespace {

constexpr int64_t kRaw = int64_t{1} << 32;  // nextInt of 2^32 gives the raw value

} // namespace

TEST(Rng, SeedOneGivesTheKnownXorshiftSequence) {
    Rng rng(1);
    // Xorshift with shifts 13, 17 and 5 turns state 1 into 8193, leaves it unchanged, then gives
    // 270369.
    EXPECT_EQ(rng.nextInt(kRaw), 270369);
    EXPECT_EQ(rng.nextInt(kRaw), 67634689);
    EXPECT_EQ(rng.nextInt(kRaw), 2647435461);
    EXPECT_EQ(rng.state(), 2647435461u);
}

TEST(Rng, OnlyTheLowThirtyTwoBitsOfTheSeedCountAndZeroIsReplaced) {
    // Xorshift maps zero to zero, so a zero state would never leave it.
    EXPECT_EQ(Rng(0).state(), 625341585u);
    EXPECT_EQ(Rng(kRaw).state(), 625341585u);
    EXPECT_EQ(Rng(-1).state(), 0xFFFFFFFFu);
    Rng a(7);
    Rng b(7 + 5 * kRaw);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.nextInt(kRaw), b.nextInt(kRaw));
}

TEST(Rng, CallsThatHaveOnlyOneAnswerDrawNothing) {
    const std::vector<int> one = {42};
    // Each lambda shifts its expected answer to 0, so one check fits them all.
    const std::vector<std::pair<std::string, std::function<int64_t(Rng&)>>> cases = {
        {"nextInt(1)", [](Rng& r) { return r.nextInt(1); }},
        {"nextInt(0)", [](Rng& r) { return r.nextInt(0); }},
        {"nextInt(-3)", [](Rng& r) { return r.nextInt(-3); }},
        {"range(5,5)", [](Rng& r) { return r.range(5, 5) - 5; }},
        {"range(7,3)", [](Rng& r) { return r.range(7, 3) - 7; }},
        {"chance(0)", [](Rng& r) { return r.chance(0) ? 1 : 0; }},
        {"chance(-5)", [](Rng& r) { return r.chance(-5) ? 1 : 0; }},
        {"chance(100)", [](Rng& r) { return r.chance(100) ? 0 : 1; }},
        {"chance(250)", [](Rng& r) { return r.chance(250) ? 0 : 1; }},
        {"pick one", [&](Rng& r) { return int64_t{r.pick(one) - 42}; }},
    };
    for (const auto& [name, call] : cases) {
        Rng rng(99);
        const uint32_t before = rng.state();
        EXPECT_EQ(call(rng), 0) << name;
        EXPECT_EQ(rng.state(), before) << name;
    }
}

TEST(Rng, DrawingCallsTakeExactlyOneValueAndUseThePlainRemainder) {
    // The probe has the same seed and shows in advance which raw values the calls below will
    // consume.
    Rng probe(1);
    const int64_t first = probe.nextInt(kRaw);  // 270369
    const int64_t second = probe.nextInt(kRaw);

    Rng rng(1);
    // 270369 % 6 is 3, so the range gives 4.
    EXPECT_EQ(rng.range(1, 6), 1 + first % 6);
    EXPECT_EQ(rng.chance(50), second % 100 < 50);
    // Equal states prove that range() and chance() took one value each, as the probe made two
    // draws.
    EXPECT_EQ(rng.state(), probe.state());

    Rng picker(1);
    const std::vector<std::string> list = {"a", "b", "c"};
    EXPECT_EQ(picker.pick(list), list[static_cast<std::size_t>(first % 3)]);
}

TEST(Rng, RangeStaysWithinItsEndsEvenAcrossTheWholeDomain) {
    Rng rng(12345);
    for (int i = 0; i < 1000; ++i) {
        const int64_t v = rng.range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
    // This range has 2^64 values, a count that no 64-bit integer can hold.
    const int64_t wide = rng.range(INT64_MIN, INT64_MAX);
    (void)wide;  // any value is in range; the call must simply not overflow
    const int64_t upper = rng.range(INT64_MAX - 1, INT64_MAX);
    EXPECT_GE(upper, INT64_MAX - 1);
}

TEST(Rng, PickOfAnEmptyListIsRefused) {
    Rng rng(3);
    const std::vector<int> empty;
    EXPECT_THROW(rng.pick(empty), std::out_of_range);
}
