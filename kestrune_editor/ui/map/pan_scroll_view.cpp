#include "kestrune_editor/ui/map/pan_scroll_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kestrune {

bool isPanPress(Qt::MouseButtons buttons) { return (buttons & Qt::MiddleButton) != 0; }

PanScrollView::PanScrollView(QWidget* parent) : QScrollArea(parent) {
    setObjectName("pan-scroll-view");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    // Room for the focus frame, painted by paintFrame over the style's.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(frameWidth);
    // Presses on the content reach this filter before the content sees
    // them, so a middle press never paints or selects.
    viewport()->installEventFilter(this);
}

void PanScrollView::setContent(QWidget* content) {
    setWidget(content);
    if (content != nullptr) content->installEventFilter(this);
}

bool PanScrollView::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::Paint) paintFrame();
    return handled;
}

void PanScrollView::paintFrame() {
    const bool focused = widget() != nullptr && widget()->hasFocus();
    QPainter painter(this);
    const QRect area = rect();
    const auto ring = [&painter, &area](int width, const QColor& colour) {
        painter.fillRect(QRect(area.left(), area.top(), area.width(), width), colour);
        painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width), colour);
        painter.fillRect(QRect(area.left(), area.top(), width, area.height()), colour);
        painter.fillRect(QRect(area.right() - width + 1, area.top(), width, area.height()), colour);
    };
    ring(frameWidth, palette().color(QPalette::Window));
    if (focused) {
        ring(frameWidth, palette().color(QPalette::Highlight));
    } else {
        ring(1, palette().color(QPalette::Mid));
    }
}

void PanScrollView::scrollBy(QPoint delta) {
    // The bars clamp to their range; the content follows the mouse.
    if (delta.x() != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    if (delta.y() != 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

bool PanScrollView::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == viewport() || (widget() != nullptr && watched == widget());
    if (!ours) return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::MiddleButton) {
            panning_ = true;
            lastPos_ = mouse->globalPosition().toPoint();
            if (widget() != nullptr) {
                contentCursor_ = widget()->cursor();
                widget()->setCursor(Qt::ClosedHandCursor);
            }
            viewport()->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!panning_) break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint now = mouse->globalPosition().toPoint();
        scrollBy(now - lastPos_);
        lastPos_ = now;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (panning_ && mouse->button() == Qt::MiddleButton) {
            panning_ = false;
            viewport()->unsetCursor();
            if (widget() != nullptr) widget()->setCursor(contentCursor_);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace kestrune
