#pragma once

// The painters of the twenty setting scenes and the pieces only they use.
// Each paints over the whole canvas after the base fill; only the backdrop
// dispatcher and the scene files include this header.

#include <cstdint>
#include <optional>

#include "kestrune_engine/gen/portrait/pixels.hpp"

namespace kestrune::scene {

// Riveted metal plates of pw × ph pixels over the whole canvas.
void panels(MaskPic& pic, uint32_t plate, uint32_t seam, uint32_t rivet, int pw = 20, int ph = 16);
// A row of bottles at columns from, from + 4 ... below `to` on a shelf at
// row `shelf`, then the shelf board.
void bottles(MaskPic& pic, int from, int to, int shelf, int64_t seed);
// A cog wheel: teeth round the rim (the first to the right of the centre),
// body, hub (the colour darkened unless given) and axle.
void gear(MaskPic& pic, int cx, int cy, int r, uint32_t colour, std::optional<uint32_t> hub = std::nullopt,
          int teeth = 8);

void bridge(MaskPic& pic);
void lab(MaskPic& pic);
void station(MaskPic& pic);
void serverRoom(MaskPic& pic);
void neonStreet(MaskPic& pic);

void office(MaskPic& pic);
void cityNight(MaskPic& pic);
void lounge(MaskPic& pic);
void saloon(MaskPic& pic);
void mesa(MaskPic& pic);

void wasteland(MaskPic& pic);
void bunker(MaskPic& pic);
void shipDeck(MaskPic& pic);
void cabin(MaskPic& pic);

void graveyard(MaskPic& pic);
void parlor(MaskPic& pic);
void foggyStreet(MaskPic& pic);

void workshop(MaskPic& pic);
void airship(MaskPic& pic);
void factory(MaskPic& pic);

} // namespace kestrune::scene
