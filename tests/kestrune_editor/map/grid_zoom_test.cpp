/*
 * Pins the arithmetic of cell zooming and the id filter with fixed numbers: a step multiplies by
 * 1.25 or 0.8, rounds to a whole pixel and is held between the two bounds.
 */
#include "kestrune_editor/map/grid_zoom.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(GridZoom, StepsStayWholePixelsWithinBounds) {
    EXPECT_EQ(zoomedCellSize(24, zoomInFactor, 6, 64), 30);
    EXPECT_EQ(zoomedCellSize(30, zoomOutFactor, 6, 64), 24);
    EXPECT_EQ(zoomedCellSize(7, zoomOutFactor, 6, 64), 6);    // 5.6 clamps to the smallest
    EXPECT_EQ(zoomedCellSize(60, zoomInFactor, 6, 64), 64);   // 75 clamps to the largest
    EXPECT_EQ(zoomedCellSize(13, zoomInFactor, 6, 64), 16);   // 16.25 rounds
    EXPECT_EQ(wheelZoomFactor(-120), zoomInFactor);
    EXPECT_EQ(wheelZoomFactor(120), zoomOutFactor);
    // A delta of zero takes the zoom-out branch; only the negative sample zooms in.
    EXPECT_EQ(wheelZoomFactor(0), zoomOutFactor);
}

TEST(GridZoom, IdsContainingKeepsOrder) {
    const std::vector<std::string> ids{"grass", "wall", "tall_grass", "water"};
    // An empty search text keeps the whole list.
    EXPECT_EQ(idsContaining(ids, ""), ids);
    EXPECT_EQ(idsContaining(ids, "grass"), (std::vector<std::string>{"grass", "tall_grass"}));
    EXPECT_EQ(idsContaining(ids, "a"), ids);
    EXPECT_TRUE(idsContaining(ids, "lava").empty());
}

} // namespace
} // namespace kestrune
