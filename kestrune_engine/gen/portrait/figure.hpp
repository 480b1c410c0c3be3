#pragma once

#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/pixels.hpp"

namespace kestrune {

// The figure geometry: where the head sits and how large it is, where the
// shoulders start and how wide the body is, in canvas pixels. It depends
// only on race, on whether the person is a child or old, and on sex.
struct G {
    int cx = 60;           // the figure's centre column, always 60
    int headY = 0;         // row of the head's centre
    int headRx = 0;        // half the head's width
    int headRy = 0;        // half the head's height
    int shoulderY = 0;     // row of the shoulder line
    int shoulderHalf = 0;  // half the shoulder width
    int hipHalf = 0;       // half the body's width at the bottom edge

    friend bool operator==(const G&, const G&) = default;
};

// Paints a complete portrait into a canvas that is empty and not recording:
// the backdrop, the head-and-shoulders figure relit against the scene's
// light, and the picture frame.
void drawPerson(MaskPic& pic, const Look& look);

} // namespace kestrune
