#include "kestrune_engine/engine/core/rng.hpp"

namespace kestrune {

Rng::Rng(int64_t seed) : state_(static_cast<uint32_t>(static_cast<uint64_t>(seed))) {
    if (state_ == 0) state_ = kZeroSeedState;
}

uint32_t Rng::next() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

uint64_t Rng::below(uint64_t n) {
    if (n <= 1) return 0;
    return static_cast<uint64_t>(next()) % n;
}

int64_t Rng::nextInt(int64_t n) {
    if (n <= 1) return 0;
    return static_cast<int64_t>(below(static_cast<uint64_t>(n)));
}

int64_t Rng::range(int64_t a, int64_t b) {
    if (b <= a) return a;
    // The span is computed in unsigned arithmetic so that a range across the
    // whole int64 domain cannot overflow; a span of 2^64 wraps to 0 and is
    // then drawn as a plain 32-bit value.
    const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a) + 1;
    const uint64_t offset = span == 0 ? next() : below(span);
    return static_cast<int64_t>(static_cast<uint64_t>(a) + offset);
}

bool Rng::chance(int64_t pct) {
    if (pct <= 0) return false;
    if (pct >= 100) return true;
    return static_cast<int64_t>(next() % 100u) < pct;
}

} // namespace kestrune
