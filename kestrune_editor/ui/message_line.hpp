#pragma once

#include <QLabel>
#include <QTimer>

namespace kestrune {

// The message line at the bottom of a window: one text at a time, shown for
// a few seconds over the window's lower edge. A new message replaces the one
// that is showing.
class MessageLine final : public QLabel {
    Q_OBJECT

public:
    explicit MessageLine(QWidget* parent);

    void showMessage(const QString& text, int milliseconds);
    void hideMessage();

    // The text showing, or an empty text.
    QString currentText() const { return isVisible() ? text() : QString(); }
    // How long the latest message was to stay.
    int lastDuration() const { return lastDuration_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTimer timer_;
    int lastDuration_ = 0;
};

} // namespace kestrune
