#include "kestrune_editor/ui/qt_session_timer.hpp"

#include <exception>
#include <utility>

#include <QtGlobal>

namespace kestrune {

QtSessionTimer::QtSessionTimer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QtSessionTimer::fire);
}

void QtSessionTimer::start(int milliseconds, std::function<void()> callback) {
    callback_ = std::move(callback);
    timer_.start(milliseconds);
}

void QtSessionTimer::cancel() {
    timer_.stop();
    callback_ = nullptr;
}

void QtSessionTimer::fire() {
    // The callback may start the timer again, which replaces callback_, so
    // it runs from a copy of its own.
    auto callback = std::exchange(callback_, nullptr);
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        qWarning("session timer: %s", error.what());
    } catch (...) {
        qWarning("session timer: unknown failure");
    }
}

} // namespace kestrune
