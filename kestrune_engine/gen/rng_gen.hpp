#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "kestrune_engine/engine/core/rng.hpp"

namespace kestrune {

// The two draws that generators add to the game's random generator.
struct RngGen {
    // Fisher-Yates from the last index down: n - 1 draws for n elements,
    // none for lists of 0 or 1 element.
    template <class T>
    static void shuffle(Rng& rng, std::vector<T>& list) {
        for (std::size_t i = list.size(); i-- > 1;) {
            const auto j = static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(i) + 1));
            std::swap(list[i], list[j]);
        }
    }

    // One key, each with the chance of its weight, walked in the given order.
    // A total of at most 1 takes no draw; when zero or negative weights keep
    // every entry from being chosen, the last key comes back.
    template <class K>
    static const K& weighted(Rng& rng, const std::vector<std::pair<K, int64_t>>& weights) {
        if (weights.empty()) throw std::out_of_range("weighted choice from no entries");
        uint64_t total = 0;  // wraps like any sum of module integers
        for (const auto& entry : weights) total += static_cast<uint64_t>(entry.second);
        uint64_t r = static_cast<uint64_t>(rng.nextInt(static_cast<int64_t>(total)));
        for (const auto& entry : weights) {
            r -= static_cast<uint64_t>(entry.second);
            if (static_cast<int64_t>(r) < 0) return entry.first;
        }
        return weights.back().first;
    }
};

} // namespace kestrune
