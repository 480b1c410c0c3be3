#pragma once

// The painters of the wild-land, underground, town and interior backdrops
// and the pieces several of them share. Each covers the whole canvas; only
// the backdrop dispatcher, the scene files and their tests include this
// header. The painters that serve two members take the dispatcher's variant
// flag; the six that make their own Scene (forest, mushroom, crypt, street,
// temple, library) return it.

#include <cstdint>

#include "kestrune_engine/gen/portrait/pixels.hpp"
#include "kestrune_engine/gen/portrait/scene.hpp"
#include "kestrune_engine/gen/portrait/scene_routines.hpp"

namespace kestrune::scene {

// The rock texture of caves, canopies and earth walls: lumps of `high` where
// the noise is above `threshold`, elsewhere `mid` dithered over `low` as
// strongly as the noise is high.
inline uint32_t rock(int x, int y, int cell, int64_t seed, double threshold, uint32_t high, uint32_t mid,
                     uint32_t low) {
    const double f = fractal(x, y, cell, seed);
    if (f > threshold) return high;
    return dithered(low, mid, f, x, y);
}

// A trunk centred on column x over rows top..bottom-1 with bark marks every
// third row and a dark left edge. Nothing when bottom <= top.
void tree(MaskPic& pic, int x, int top, int bottom, int width, uint32_t colour, uint32_t dark);
// A burning wall torch: handle from row y down in column x, flame at
// (x, y - 3).
void torch(MaskPic& pic, int x, int y);

// Forest and wetland.
Scene forest(MaskPic& pic, bool night);
void web(MaskPic& pic);
void camp(MaskPic& pic);
void moonwell(MaskPic& pic);
void briar(MaskPic& pic);
void marsh(MaskPic& pic, bool huts);

// Open land and coast.
void road(MaskPic& pic);
void hills(MaskPic& pic);
void beach(MaskPic& pic);
void sea(MaskPic& pic, bool storm);
void cliffs(MaskPic& pic);
void lighthouse(MaskPic& pic);

// Snow, sand and ruin.
void desert(MaskPic& pic, bool oasis);
void snow(MaskPic& pic, bool village);
void ruin(MaskPic& pic);
void glassCity(MaskPic& pic);

// Caves and the deep places.
void cave(MaskPic& pic);
void ice(MaskPic& pic);
void deep(MaskPic& pic);
void maw(MaskPic& pic);
void mine(MaskPic& pic);
void lava(MaskPic& pic, bool hall);
Scene mushroom(MaskPic& pic, bool rot);

// Tombs, halls and the tent.
Scene crypt(MaskPic& pic, bool barrow);
void tomb(MaskPic& pic);
void dwarfHall(MaskPic& pic);
void cellar(MaskPic& pic);
void sunken(MaskPic& pic);
void longhouse(MaskPic& pic);
void tent(MaskPic& pic);

// Streets and the waterfront.
Scene street(MaskPic& pic, bool night);
void alley(MaskPic& pic);
void dusk(MaskPic& pic);
void harbor(MaskPic& pic);
// A sailing boat centred on column x with its waterline on row y, `scale`
// times the full size; its corners are passed on unrounded.
void boat(MaskPic& pic, int x, int y, double scale, uint32_t hull = 0x5A3A22, uint32_t sail = 0xF4ECD8);

// Halls of learning, worship and rank.
Scene library(MaskPic& pic, bool isStudy);
Scene temple(MaskPic& pic, bool isSea);
void castle(MaskPic& pic);
void manor(MaskPic& pic);

// Working interiors.
void shop(MaskPic& pic);
void inn(MaskPic& pic);
void forge(MaskPic& pic);

// Farm and stable.
void farm(MaskPic& pic);
void stable(MaskPic& pic);

} // namespace kestrune::scene
