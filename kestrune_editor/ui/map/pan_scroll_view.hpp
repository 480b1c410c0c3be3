#pragma once

#include <QScrollArea>

class QMouseEvent;
class QResizeEvent;

namespace kestrune {

// Whether a press is the middle button's, which pans instead of editing.
bool isPanPress(Qt::MouseButtons buttons);

// The scrolling frame round a grid canvas: a scroll bar on each side the
// content overflows, and a drag with the middle button moves the content
// with the mouse.
// Zooming is the page's: it resizes the content, and the offsets in pixels
// stay. The content is the Tab stop, not the view: while the content has
// the keyboard, a frame two pixels thick in the highlight colour marks the
// view's edge, which shows the page's colour otherwise. The frame is drawn
// over the edge of the view, so that nothing moves and the view keeps
// its room. A focus change never scrolls the view: the content, the view's
// one stop, is in view however it is scrolled, so the place the user
// scrolled to holds when Tab comes and goes.
class PanScrollView final : public QScrollArea {
    Q_OBJECT

public:
    explicit PanScrollView(QWidget* parent = nullptr);

    // Sets the scrolled content and watches its presses for the middle
    // button and its focus.
    void setContent(QWidget* content);

    bool panning() const { return panning_; }
    bool contentHasFocus() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollBy(QPoint delta);

    bool panning_ = false;
    QPoint lastPos_;
    QCursor contentCursor_;
    QWidget* frame_ = nullptr;
};

} // namespace kestrune
