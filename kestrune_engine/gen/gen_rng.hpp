#pragma once

#include <cstdint>
#include <string_view>

#include "kestrune_engine/engine/core/rng.hpp"

namespace kestrune {

// The named stream of a seed: the same seed and name always give the same
// sequence, and streams of different names are independent, so adding draws
// to one part of a generator leaves the others as they were.
Rng genRng(int64_t seed, std::string_view stream);

// A fresh seed, 1 to 999999, from the clock.
int64_t randomSeed();

} // namespace kestrune
