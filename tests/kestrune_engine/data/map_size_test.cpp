/*
 * Checks that mapSizeOf takes width and height each on its own: from the declared number if it is
 * whole, else from the rows, and zero if neither helps.
 */
#include "kestrune_engine/data/map_size.hpp"

#include <gtest/gtest.h>

using kestrune::Json;
using kestrune::mapSizeOf;

TEST(MapSize, TheDeclaredSizeAsTheLoaderReadsItElseWhatTheRowsMeasure) {
    // The first row alone gives the width, so [5, "...."] is 0 wide and 2 high. It is measured in
    // UTF-16 units rather than bytes: "é." is 2 wide, and a single emoji is too.
    const struct {
        const char* map;
        int64_t width;
        int64_t height;
    } cases[] = {
        {R"({"width": 20, "height": 15, "rows": ["....", "...."]})", 20, 15},
        // A real without a fraction is the whole number the loader reads.
        {R"({"width": 20.0, "height": 15.0})", 20, 15},
        {R"({"width": 20.0, "height": 3.0, "rows": ["....", "...."]})", 20, 3},
        {R"({"height": 7, "rows": ["....", "...."]})", 4, 7},
        {R"({"rows": ["é.", "..", ".."]})", 2, 3},
        {R"({"rows": ["😀", ".."]})", 2, 2},
        // A size the loader cannot read leaves the rows to tell it.
        {R"({"width": 20.5, "height": "3", "rows": ["....", "...."]})", 4, 2},
        {R"({"width": null, "height": true, "rows": ["...."]})", 4, 1},
        {R"({"width": 1e300, "rows": ["...."]})", 4, 1},
        {R"({"rows": [5, "...."]})", 0, 2},
        {R"({"rows": "...."})", 0, 0},
        {R"({"width": -3})", -3, 0},
        {R"({})", 0, 0},
        {R"([20, 15])", 0, 0},
    };
    for (const auto& c : cases) {
        const auto size = mapSizeOf(Json::parse(c.map));
        EXPECT_EQ(size.width, c.width) << c.map;
        EXPECT_EQ(size.height, c.height) << c.map;
    }
}
