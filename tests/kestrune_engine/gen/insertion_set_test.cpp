// The insertion-ordered set: what erasing leaves of the order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/gen/insertion_set.hpp"

using kestrune::InsertionSet;

TEST(InsertionSet, ErasedValuesLeaveTheOrderAndComeBackAtTheEnd) {
    using Order = std::vector<std::string>;
    InsertionSet<std::string> set{"a", "b", "c", "d"};
    EXPECT_FALSE(set.insert("b"));
    EXPECT_TRUE(set.erase("b"));
    EXPECT_FALSE(set.erase("b"));
    EXPECT_FALSE(set.contains("b"));
    EXPECT_EQ(set.size(), 3u);
    // Erased and inserted again before the order is read: one place, the last.
    EXPECT_TRUE(set.erase("a"));
    EXPECT_TRUE(set.insert("a"));
    EXPECT_FALSE(set.insert("a"));
    EXPECT_EQ(set.values(), (Order{"c", "d", "a"}));
    // And once more after it was read.
    EXPECT_TRUE(set.erase("c"));
    EXPECT_TRUE(set.insert("c"));
    EXPECT_TRUE(set.insert("b"));
    EXPECT_EQ(Order(set.begin(), set.end()), (Order{"d", "a", "c", "b"}));
    for (const char* value : {"a", "b", "c", "d"}) set.erase(value);
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(set.values().empty());
}
