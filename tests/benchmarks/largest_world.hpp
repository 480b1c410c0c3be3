#pragma once

#include <string>

#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune::benchmark {

// The largest world the generator forms offer: 256 x 256 with 12 towns and
// 12 dungeons of up to 8 levels.
inline WorldParams largestWorld(const std::string& shape = "island", bool wrap = false) {
    WorldParams p;
    p.id = "world";
    p.width = 256;
    p.height = 256;
    p.towns = 12;
    p.dungeons = 12;
    p.maxLevels = 8;
    p.shape = shape;
    p.wrap = wrap;
    return p;
}

} // namespace kestrune::benchmark
