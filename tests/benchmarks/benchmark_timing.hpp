#pragma once

// What the hand-run benchmarks share: timing one piece of work, printing the
// spread of a series of times, and session timers that fire only by hand.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kestrune_editor/ui/session_timer.hpp"

namespace kestrune::benchmark {

inline double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// "<what>: median M ms, fastest F ms, slowest S ms<tail>", each time divided
// by `per` and written with `decimals` digits after the point.
inline void report(const char* what, std::vector<double> times, int decimals = 2, double per = 1,
                   const std::string& tail = "") {
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.*f ms, fastest %.*f ms, slowest %.*f ms%s\n", what, decimals,
                times[times.size() / 2] / per, decimals, times.front() / per, decimals, times.back() / per,
                tail.c_str());
}

// A validation delay that fires when the benchmark says so: each firing is
// one validation step.
class HandTimer final : public SessionTimer {
public:
    explicit HandTimer(std::function<void()>* pending) : pending_(pending) {}
    void start(int, std::function<void()> callback) override { *pending_ = std::move(callback); }
    void cancel() override { *pending_ = nullptr; }

private:
    std::function<void()>* pending_;
};

// A validation delay that never fires.
class IdleTimer final : public SessionTimer {
public:
    void start(int, std::function<void()>) override {}
    void cancel() override {}
};

} // namespace kestrune::benchmark
