#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kestrune {

// A real cut to its whole part. A value beyond the int64 range is clamped
// first (the conversion of such a value is undefined), and NaN gives 0.
inline int64_t wholePart(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; every double below it converts safely.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) return std::numeric_limits<int64_t>::max();
    if (value < -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// a × b, held at the int64 range instead of overflowing.
inline int64_t saturatingProduct(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) {
        return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return out;
}

// a + b, held at the int64 range instead of overflowing.
inline int64_t saturatingSum(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return out;
}

// a - b, held at the int64 range instead of overflowing.
inline int64_t saturatingDifference(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out)) {
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return out;
}

// |a|, held at the int64 range (|INT64_MIN| does not fit).
inline int64_t saturatingAbs(int64_t a) {
    if (a == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
    return a < 0 ? -a : a;
}

// x modulo n into 0..n-1 for n >= 1; 0 for any smaller n.
inline int64_t floorMod(int64_t x, int64_t n) {
    if (n < 1) return 0;
    const int64_t r = x % n;
    return r < 0 ? r + n : r;
}

} // namespace kestrune
