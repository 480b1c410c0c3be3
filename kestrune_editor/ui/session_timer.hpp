#pragma once

#include <functional>

namespace kestrune {

// The one-shot timer behind the editor session's validation delay. The
// session never reads a clock: the window gives it a timer over the event
// loop, tests one that they fire by hand.
class SessionTimer {
public:
    virtual ~SessionTimer() = default;

    // Runs the callback once, on the user-interface thread, after the given
    // number of milliseconds. Starting again replaces the pending callback.
    virtual void start(int milliseconds, std::function<void()> callback) = 0;

    // Drops the pending callback, if any.
    virtual void cancel() = 0;
};

} // namespace kestrune
