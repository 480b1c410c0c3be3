/*
 * Runs a QtSessionTimer on a real Qt event loop and records which callbacks fire. Events have to
 * be processed for a started timer to fire, so each wait goes through spinUntil, and the tests
 * then read what the callbacks left in local variables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "kestrune_editor/ui/qt_session_timer.hpp"

using kestrune::QtSessionTimer;

namespace {

// Runs the event loop until the condition holds or the time is up.
bool spinUntil(const std::function<bool()>& condition, int milliseconds = 1000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

} // namespace

TEST(QtSessionTimer, StartingAgainReplacesThePendingCallback) {
    QtSessionTimer timer;
    std::vector<int> fired;
    timer.start(5, [&] { fired.push_back(1); });
    timer.start(5, [&] { fired.push_back(2); });
    ASSERT_TRUE(spinUntil([&] { return !fired.empty(); }));
    // This condition never holds, so the loop turns for the full 30 ms, time enough for a replaced
    // 5 ms callback to show itself.
    spinUntil([] { return false; }, 30);
    EXPECT_EQ(fired, (std::vector<int>{2}));
    EXPECT_FALSE(timer.isActive());
}

TEST(QtSessionTimer, CancelledCallbacksNeverRunAndFailuresStayInside) {
    QtSessionTimer timer;
    bool cancelledRan = false;
    timer.start(1, [&] { cancelledRan = true; });
    timer.cancel();

    // A callback that fails, then starts the timer again from inside.
    int runs = 0;
    timer.start(1, [&] {
        ++runs;
        // Started before the throw, so runs reaches 2 only if the exception leaves this new start
        // in place.
        timer.start(1, [&] { ++runs; });
        throw std::runtime_error("broken");
    });
    EXPECT_TRUE(spinUntil([&] { return runs == 2; }));
    EXPECT_FALSE(cancelledRan);
}
