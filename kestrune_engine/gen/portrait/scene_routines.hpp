#pragma once

// The pieces several backdrop scenes are painted from: walls of bricks and
// planks, water, stars, birds, a hanging lamp, a candle and ground fog. Only
// the scene painters include this header.

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "kestrune_engine/gen/portrait/pixels.hpp"

namespace kestrune::scene {

// Staggered bricks or blocks over columns 0..width-1 of rows top..: the last
// row of every course and the last column of every brick are mortar, odd
// courses shifted by half a brick, each brick speckled by its own hash.
void blocks(MaskPic& pic, int top, int width, int height, uint32_t base, uint32_t speckle, uint32_t mortar,
            int64_t seed, int course, int brick);

// Planks over the whole canvas, upright or lying, with a seam every `pw`
// pixels and a grain that changes every 9 pixels along a plank.
void planks(MaskPic& pic, uint32_t base, uint32_t grain, uint32_t seam, int pw = 7, bool vertical = true);

// Water from row `top` down: wave lines with glints, deeper towards the
// bottom.
void water(MaskPic& pic, int top, uint32_t surface, uint32_t deep, uint32_t glint, int64_t seed);

// `count` stars placed by hash in rows 0..limit-1.
void stars(MaskPic& pic, int64_t seed, int count, int limit, uint32_t colour = 0xE8E0F0);

// A bird of two strokes at each point.
void gulls(MaskPic& pic, std::initializer_list<std::pair<int, int>> points, uint32_t colour = 0xF8F8F8);

// A lamp hanging from the top edge on a cord `drop` rows long.
void lamp(MaskPic& pic, int x, int drop);

// A lit candle whose top is at row y.
void candle(MaskPic& pic, int x, int y);

// Patchy fog over rows 40 to 63, thicker towards the bottom.
void fog(MaskPic& pic);

// The colour that a dither of `over` across `under` gives the cell at
// coverage v.
inline uint32_t dithered(uint32_t under, uint32_t over, double v, int x, int y) {
    return ditherOn(v, x, y) ? over : under;
}

} // namespace kestrune::scene
