#include "kestrune_engine/gen/compass.hpp"

namespace kestrune {

namespace {

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

int64_t shorterWay(int64_t d, int64_t wrap) {
    if (wrap <= 0) return d;
    // A cell given beyond the edges (x 125 on a world 40 wide) stands for the
    // cell it wraps to; whole laps around the world are no way at all.
    if (magnitude(d) >= wrap) d %= wrap;
    if (magnitude(d) > wrap / 2) return d > 0 ? d - wrap : d + wrap;
    return d;
}

} // namespace

std::string compass(Position from, Position to, int64_t wrapWidth, int64_t wrapHeight) {
    const int64_t dx = shorterWay(to.x - from.x, wrapWidth);
    const int64_t dy = shorterWay(to.y - from.y, wrapHeight);
    const int64_t ax = magnitude(dx);
    const int64_t ay = magnitude(dy);
    if (ax + ay <= 3) return "nearby";
    const std::string vertical = dy < 0 ? "north" : "south";
    const std::string horizontal = dx < 0 ? "west" : "east";
    if (ay > 2 * ax) return vertical;
    if (ax > 2 * ay) return horizontal;
    return vertical + "-" + horizontal;
}

} // namespace kestrune
