/*
 * Exercises a cache that maps expression texts to their parsed form and tests them against a
 * caller's context. The cache's size is the main evidence: it shows which texts were stored, which
 * were not, and when the store was cleared. Since the context is passed in at each test, one
 * stored expression serves different variable values. The last test shares one cache between
 * threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kestrune_engine/engine/core/expr_cache.hpp"

using kestrune::ExprCache;
using kestrune::ExprContext;
using kestrune::ExprError;
using kestrune::ExprValue;

namespace {

// Answers every identifier with the same number.
class NumberContext : public ExprContext {
public:
    explicit NumberContext(int64_t n) : n_(n) {}
    ExprValue variable(const std::string&) override { return n_; }
    ExprValue call(const std::string&, const std::vector<ExprValue>&) override { return {}; }

private:
    int64_t n_;
};

} // namespace

TEST(ExprCache, ParsesEachTextOnceAndBlankTextsNever) {
    ExprCache cache;
    NumberContext five(5);
    // A missing or blank condition counts as met and takes up no entry.
    EXPECT_TRUE(cache.test(std::nullopt, five));
    EXPECT_TRUE(cache.test("", five));
    EXPECT_TRUE(cache.test(" \t\r\n", five));
    EXPECT_EQ(cache.size(), 0u);

    EXPECT_EQ(cache.parsed("x > 3").source(), "x > 3");
    EXPECT_EQ(cache.parsed("x > 3").source(), "x > 3");
    EXPECT_TRUE(cache.test("x > 3", five));
    NumberContext two(2);
    // The same entry gives another answer for another context, so what is kept is the parsed form
    // and not the result.
    EXPECT_FALSE(cache.test("x > 3", two));
    EXPECT_EQ(cache.size(), 1u);

    // A text that does not parse fails every time and is not kept.
    for (int i = 0; i < 2; ++i) {
        try {
            cache.test("x >", five);
            ADD_FAILURE() << "parsed";
        } catch (const ExprError& e) {
            EXPECT_EQ(e.toString(), "unexpected end at 4 in \"x >\"");
        }
    }
    EXPECT_EQ(cache.size(), 1u);
}

TEST(ExprCache, IsEmptiedWhenANewTextArrivesAtTheLimit) {
    ExprCache cache;
    NumberContext five(5);
    const auto text = [](std::size_t i) { return "x > " + std::to_string(i); };
    for (std::size_t i = 0; i < ExprCache::kLimit; ++i) cache.parsed(text(i));
    EXPECT_EQ(cache.size(), ExprCache::kLimit);
    // A text already kept leaves it full; a new one empties it first.
    const kestrune::Expr kept = cache.parsed(text(3));
    EXPECT_EQ(cache.size(), ExprCache::kLimit);
    EXPECT_TRUE(cache.test("x < 6", five));
    EXPECT_EQ(cache.size(), 1u);
    // Results do not change, and an expression taken before still works.
    EXPECT_TRUE(cache.test(text(3), five));
    // Here x is 5, and 5 > 4095 is false.
    EXPECT_FALSE(cache.test(text(4095), five));
    EXPECT_TRUE(kept.test(five));
    // The three entries are "x < 6", which caused the clearing, and the two texts parsed again
    // since then.
    EXPECT_EQ(cache.size(), 3u);
}

TEST(ExprCache, ServesGamesOnSeveralThreadsAtOnce) {
    ExprCache cache;
    std::vector<std::string> texts;
    for (int i = 0; i < 50; ++i) texts.push_back("x * 2 > " + std::to_string(i));
    // Threads count mismatches in an atomic, and the main thread checks the total after joining
    // them.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            NumberContext context(t * 4);
            for (int round = 0; round < 200; ++round) {
                for (int i = 0; i < 50; ++i) {
                    // With x = t * 4 the text asks whether t * 8 > i. Thread 3 has x = 12, so it
                    // expects true for i up to 23 and false from 24 on.
                    if (cache.test(texts[static_cast<std::size_t>(i)], context) != (t * 8 > i)) ++wrong;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(cache.size(), texts.size());
}
