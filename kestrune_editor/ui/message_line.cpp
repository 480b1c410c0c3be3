/*
 * Shows one text at a time over the parent's lower edge until a single-shot timer or a direct call
 * hides it. An event filter on the parent places the line again on a resize while it is visible,
 * so the parent must not be null.
 */
#include "kestrune_editor/ui/message_line.hpp"

#include <QEvent>

namespace kestrune {

MessageLine::MessageLine(QWidget* parent) : QLabel(parent) {
    setObjectName("message-line");
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(10);
    setAutoFillBackground(true);
    QPalette inverted = palette();
    inverted.setColor(QPalette::Window, palette().color(QPalette::WindowText));
    // Read from palette(), because the Window colour in inverted has already been replaced.
    inverted.setColor(QPalette::WindowText, palette().color(QPalette::Window));
    setPalette(inverted);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &MessageLine::hideMessage);
    parent->installEventFilter(this);
    hide();
}

void MessageLine::showMessage(const QString& text, int milliseconds) {
    hideMessage();
    setText(text);
    lastDuration_ = milliseconds;
    place();
    show();
    raise();
    timer_.start(milliseconds);
}

void MessageLine::hideMessage() {
    timer_.stop();
    hide();
}

bool MessageLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    return QLabel::eventFilter(watched, event);
}

void MessageLine::place() {
    const QWidget* area = parentWidget();
    // A parent 500 wide gives 468; one 100 wide gives -68, which the next line raises to 120.
    const int width = std::min(640, area->width() - 32);
    setFixedWidth(std::max(120, width));
    adjustSize();
    move((area->width() - this->width()) / 2, area->height() - height() - 16);
}

} // namespace kestrune
