#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "kestrune_editor/ui/session_timer.hpp"

namespace kestrune::testing {

// A session timer over a clock that the test moves by hand. The test keeps
// the shared state; the session owns the timer.
struct ManualClock {
    int64_t now = 0;
    std::function<void()> callback;
    int64_t due = 0;
    int starts = 0;
    int lastDelay = 0;

    bool pending() const { return static_cast<bool>(callback); }

    // Moves the clock forward, firing the callback when it falls due (a
    // callback that starts the timer again may fire again within the span).
    void advance(int64_t milliseconds) {
        const int64_t end = now + milliseconds;
        while (pending() && due <= end) {
            now = due;
            fire();
        }
        // A callback may have moved the clock further itself.
        now = std::max(now, end);
    }

    void fire() {
        auto run = std::exchange(callback, nullptr);
        if (run) run();
    }
};

class ClockTimer final : public SessionTimer {
public:
    explicit ClockTimer(std::shared_ptr<ManualClock> clock) : clock_(std::move(clock)) {}

    void start(int milliseconds, std::function<void()> callback) override {
        clock_->callback = std::move(callback);
        clock_->due = clock_->now + milliseconds;
        clock_->lastDelay = milliseconds;
        ++clock_->starts;
    }

    void cancel() override { clock_->callback = nullptr; }

private:
    std::shared_ptr<ManualClock> clock_;
};

} // namespace kestrune::testing
