#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/compass.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"

TEST(Slug, TurnsDisplayNamesIntoIds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"The Old Mill", "old_mill"},
        {"Bob's Inn", "bobs_inn"},
        {"Bob\u2019s  Inn!", "bobs_inn"},
        {"", "x"},
        {"?!*", "x"},
        {"7 Seas", "x_7_seas"},
        {"  --Dark__Wood--  ", "dark_wood"},
        {"The", "the"},
        {"Theatre", "theatre"},
        {"The 3 Bells", "x_3_bells"},
        {"Caf\u00e9 \u00c9toile", "caf_toile"},
        {"\u00c9COLE", "cole"},
        {"the_the_x", "the_x"},
        {"The  _x", "x"},
        {"THE_", "the"},
        {"o'", "o"},
        {"'", "x"},
        {"a ' b", "a_b"},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(kestrune::slug(name), id) << name;
}

TEST(UniqueIn, AddsTheFirstFreeNumber) {
    const std::set<std::string> taken = {"mill", "mill_2", "inn_3"};
    EXPECT_EQ(kestrune::uniqueIn("inn", taken), "inn");
    EXPECT_EQ(kestrune::uniqueIn("mill", taken), "mill_3");
    EXPECT_EQ(taken.size(), 3u);
}

TEST(Compass, NamesTheDirectionInQuestWords) {
    struct Case {
        int64_t dx, dy, wrapW, wrapH;
        const char* expected;
    };
    const Case cases[] = {
        {2, 1, 0, 0, "nearby"},   {0, -3, 0, 0, "nearby"}, {4, 0, 0, 0, "east"},
        {2, -2, 0, 0, "north-east"}, {1, -3, 0, 0, "north"}, {-5, 4, 0, 0, "south-west"},
        {-9, 4, 0, 0, "west"},    {0, 9, 0, 0, "south"},
        // Across the edge of a 64-wide world, 60 columns east is 4 west.
        {60, 0, 64, 0, "west"},   {60, 0, 0, 0, "east"},  {-33, 0, 64, 0, "east"},
        {32, 0, 64, 0, "east"},   {0, 30, 0, 32, "nearby"},
    };
    for (const auto& c : cases) {
        const kestrune::Position from{10, 10};
        const kestrune::Position to{10 + c.dx, 10 + c.dy};
        EXPECT_EQ(kestrune::compass(from, to, c.wrapW, c.wrapH), c.expected) << c.dx << "," << c.dy;
    }
}
