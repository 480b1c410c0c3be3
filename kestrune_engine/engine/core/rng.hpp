#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kestrune {

// The seeded 32-bit xorshift generator shared by the game and every
// generator. The same seed must give the same sequence everywhere, so the
// arithmetic and the cases that draw nothing are fixed: nextInt of n <= 1,
// range of an empty or reversed span, chance of 0 or 100 and pick of a
// one-element list leave the state as it is.
class Rng {
public:
    // Only the low 32 bits of the seed count; a zero state would stay zero
    // forever, so it is replaced by a fixed constant.
    explicit Rng(int64_t seed);

    // 0..n-1; 0 without a draw when n <= 1. Not corrected for modulo bias.
    int64_t nextInt(int64_t n);

    // a..b, both ends included; a without a draw unless b > a.
    int64_t range(int64_t a, int64_t b);

    // True with pct percent probability; no draw for pct <= 0 or >= 100.
    bool chance(int64_t pct);

    // One element of a non-empty list; a single element comes without a draw.
    template <class T>
    const T& pick(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("pick from an empty list");
        return list[static_cast<std::size_t>(below(list.size()))];
    }

    uint32_t state() const { return state_; }

    static constexpr uint32_t kZeroSeedState = 625341585u;

private:
    uint32_t next();
    // The value of next() modulo n; 0 without a draw when n <= 1.
    uint64_t below(uint64_t n);

    uint32_t state_;
};

} // namespace kestrune
