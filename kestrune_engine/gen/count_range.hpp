#pragma once

#include <algorithm>
#include <cstdint>

namespace kestrune {

// The range a generator holds one of its counts to, both ends included. The
// generators hold every count to it before any arithmetic, and the editor's
// forms offer it (or a narrower range of their own).
struct CountRange {
    int64_t least;
    int64_t most;

    constexpr int64_t hold(int64_t count) const { return std::clamp(count, least, most); }
};

} // namespace kestrune
