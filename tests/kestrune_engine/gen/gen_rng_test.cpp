/*
 * Checks that generated randomness can be repeated: a seed and a name fix a stream, and shuffling
 * and weighted choice take a set number of draws from it. A second Rng with the same seed works
 * out the expected result beside the code under test. Comparing state() as well as results catches
 * an extra or missing draw, which would shift the values drawn later.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"

using kestrune::Rng;
using kestrune::RngGen;

namespace {

// One past the largest uint32_t, so the bound itself needs int64_t.
constexpr int64_t kRaw = int64_t{1} << 32;

} // namespace

TEST(GenRng, AStreamIsTheHashOfSeedAndNameWithFourValuesDiscarded) {
    Rng names = kestrune::genRng(5, "names");
    Rng again = kestrune::genRng(5, "names");
    Rng plain(static_cast<int64_t>(kestrune::fnv32("5/names")));
    for (int i = 0; i < 4; ++i) plain.nextInt(kRaw);
    EXPECT_EQ(names.state(), plain.state());
    const int64_t first = names.nextInt(kRaw);
    EXPECT_EQ(first, 4077483169);  // the fifth value of the state 1647699111
    EXPECT_EQ(first, again.nextInt(kRaw));

    EXPECT_NE(kestrune::genRng(5, "world").state(), kestrune::genRng(5, "names").state());
    EXPECT_NE(kestrune::genRng(6, "names").state(), kestrune::genRng(5, "names").state());
    // The sign is part of the hashed text, so -5 and 5 name different streams.
    Rng negative = kestrune::genRng(-5, "x");
    Rng byText(static_cast<int64_t>(kestrune::fnv32("-5/x")));
    for (int i = 0; i < 4; ++i) byText.nextInt(kRaw);
    EXPECT_EQ(negative.state(), byText.state());
}

TEST(GenRng, RandomSeedsLieInTheSeedRange) {
    for (int i = 0; i < 20; ++i) {
        const int64_t seed = kestrune::randomSeed();
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, 999999);
    }
}

TEST(RngGen, ShuffleDrawsFromTheLastIndexDown) {
    std::vector<int> one = {7};
    Rng rng(11);
    const uint32_t before = rng.state();
    RngGen::shuffle(rng, one);
    // A single element costs no draw, so rng still stands where the fresh probe below starts.
    EXPECT_EQ(rng.state(), before);

    std::vector<std::string> list = {"a", "b", "c", "d"};
    Rng probe(11);
    std::vector<std::string> expected = list;
    // The bounds are 4, 3 and 2; j may equal i, which leaves that element in place. Stopping at 1
    // also keeps the unsigned index from wrapping.
    for (std::size_t i = 3; i >= 1; --i) {
        const auto j = static_cast<std::size_t>(probe.nextInt(static_cast<int64_t>(i) + 1));
        std::swap(expected[i], expected[j]);
    }
    RngGen::shuffle(rng, list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(rng.state(), probe.state());  // three draws for four elements
}

TEST(RngGen, WeightedWalksTheEntriesInOrder) {
    using Weights = std::vector<std::pair<std::string, int64_t>>;
    // A single key: a draw only when its weight is above 1.
    Rng rng(3);
    uint32_t before = rng.state();
    EXPECT_EQ(RngGen::weighted(rng, Weights{{"only", 1}}), "only");
    EXPECT_EQ(rng.state(), before);
    EXPECT_EQ(RngGen::weighted(rng, Weights{{"only", 5}}), "only");
    EXPECT_NE(rng.state(), before);
    // Zero weights give the last key without a draw.
    before = rng.state();
    EXPECT_EQ(RngGen::weighted(rng, Weights{{"a", 0}, {"b", 0}}), "b");
    EXPECT_EQ(rng.state(), before);

    // he 45, she 45, they 10: r below 45 is he, below 90 she, else they.
    const Weights pronouns = {{"he", 45}, {"she", 45}, {"they", 10}};
    for (int64_t seed = 1; seed <= 30; ++seed) {
        Rng probe(seed);
        // The probe shares the chooser's seed, so r foretells its draw below the total, 45 + 45 +
        // 10 = 100.
        const int64_t r = probe.nextInt(100);
        Rng chooser(seed);
        const std::string expected = r < 45 ? "he" : r < 90 ? "she" : "they";
        EXPECT_EQ(RngGen::weighted(chooser, pronouns), expected) << seed;
    }
    // With no entries there is no last key to fall back on.
    EXPECT_THROW(RngGen::weighted(rng, Weights{}), std::out_of_range);
}
