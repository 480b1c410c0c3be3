#pragma once

#include <cstdint>

namespace kestrune {

// What a backdrop hands to the figure painter: the colour of the inner frame
// ring and the light that relighting blends into the figure's lit edges.
struct Scene {
    uint32_t frame = 0;     // 0xRRGGBB
    uint32_t light = 0;     // 0xRRGGBB
    bool fromLeft = false;  // the light falls from the picture's left

    friend bool operator==(const Scene&, const Scene&) = default;
};

} // namespace kestrune
