#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

#include "kestrune_editor/ui/session_timer.hpp"

namespace kestrune {

// The session's validation delay over a single-shot QTimer of the event
// loop. A callback that throws is stopped here: nothing escapes into Qt.
// Like any QObject it must not be destroyed from inside its own callback
// (a session closed while it validates is destroyed later, by the window).
class QtSessionTimer final : public QObject, public SessionTimer {
    Q_OBJECT

public:
    explicit QtSessionTimer(QObject* parent = nullptr);

    void start(int milliseconds, std::function<void()> callback) override;
    void cancel() override;

    bool isActive() const { return timer_.isActive(); }

private:
    void fire();

    QTimer timer_;
    std::function<void()> callback_;
};

} // namespace kestrune
