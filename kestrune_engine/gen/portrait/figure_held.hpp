#pragma once

// The parts of the held-things layer, shared by its source files.

#include <cstdint>

#include "kestrune_engine/gen/portrait/figure_layers.hpp"

namespace kestrune::figure {

// A forearm and a hand gripping at (x, y).
inline void hold(MaskPic& pic, double x, double y, uint32_t sleeveColour, uint32_t skin) {
    sleeve(pic, x, y, sleeveColour);
    hand(pic, x, y, skin);
}

// Instruments, writing things, lights, valuables, vessels, baskets, birds,
// things in the mouth and body extras. Paints nothing for any other member.
void otherProp(MaskPic& pic, const Look& look, const G& g, Prop prop, const Holding& h);

// The held things of the settings other than fantasy, pistol to camera,
// placed from the hand point (hx, hy) on side s. Paints nothing, not even a
// hand, for any other member.
void themeProp(MaskPic& pic, const Look& look, const G& g, Prop prop, int hx, int hy, int s, uint32_t sleeveColour);

// The marks of the settings other than fantasy, cyberEye to badge, painted
// with recording off. Paints nothing for any other member.
void themeMark(MaskPic& pic, const Look& look, const G& g, Mk mark);

} // namespace kestrune::figure
