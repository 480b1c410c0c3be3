#pragma once

#include <cstdint>

namespace kestrune {

// A (min, max) pair of whole numbers; written in module JSON as n for (n, n)
// or as [min, max]. Kept as written: min may exceed max in a broken module.
struct IntRange {
    int64_t min = 0;
    int64_t max = 0;

    friend bool operator==(const IntRange&, const IntRange&) = default;
};

} // namespace kestrune
