#include "kestrune_editor/ui/map/pan_scroll_view.hpp"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

namespace kestrune {

namespace {

// The view's frame, drawn above the content and the scroll bars and blind
// to the mouse: two pixels in the highlight colour while the content has
// the keyboard, else one in the colour of the page around the view. The
// dark view needs no line of its own against the page, and a mark that
// covers a grey line stands out from it far less than from the page.
class FocusFrame final : public QWidget {
public:
    explicit FocusFrame(PanScrollView& view) : QWidget(&view), view_(view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool focused = view_.contentHasFocus();
        const int width = focused ? 2 : 1;
        const QWidget* page = view_.parentWidget() != nullptr ? view_.parentWidget() : &view_;
        const QColor colour =
            focused ? view_.palette().color(QPalette::Highlight) : page->palette().color(QPalette::Window);
        const QRect area = rect();
        painter.fillRect(QRect(area.left(), area.top(), area.width(), width), colour);
        painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width), colour);
        painter.fillRect(QRect(area.left(), area.top(), width, area.height()), colour);
        painter.fillRect(QRect(area.right() - width + 1, area.top(), width, area.height()), colour);
    }

private:
    PanScrollView& view_;
};

} // namespace

bool isPanPress(Qt::MouseButtons buttons) { return (buttons & Qt::MiddleButton) != 0; }

PanScrollView::PanScrollView(QWidget* parent) : QScrollArea(parent) {
    setObjectName("pan-scroll-view");
    // A bar shows only on a side where the content overflows, so a canvas
    // that fits the view shows none.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    // A frame of one pixel, which the focus frame above covers.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    frame_ = new FocusFrame(*this);
    // Presses on the content reach this filter before the content sees
    // them, so a middle press never paints or selects.
    viewport()->installEventFilter(this);
}

void PanScrollView::setContent(QWidget* content) {
    setWidget(content);
    if (content != nullptr) content->installEventFilter(this);
}

bool PanScrollView::contentHasFocus() const { return widget() != nullptr && widget()->hasFocus(); }

void PanScrollView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    frame_->setGeometry(rect());
    frame_->raise();
}

bool PanScrollView::focusNextPrevChild(bool next) {
    // The scroll area's own handling would bring the content, which keeps
    // the area's focus child after Tab has left it, to the middle of the
    // view (its whole rectangle does not fit) on every Tab out.
    return QWidget::focusNextPrevChild(next);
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
        frame_->update();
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
