#pragma once

#include <QScrollArea>

class QMouseEvent;

namespace kestrune {

// Whether a press is the middle button's, which pans instead of editing.
bool isPanPress(Qt::MouseButtons buttons);

// The scrolling frame round a grid canvas: a scroll bar on each side the
// content overflows, and a drag with the middle button moves the content
// with the mouse.
// Zooming is the page's: it resizes the content, and the offsets in pixels
// stay.
class PanScrollView final : public QScrollArea {
    Q_OBJECT

public:
    explicit PanScrollView(QWidget* parent = nullptr);

    // Sets the scrolled content and watches its presses for the middle
    // button.
    void setContent(QWidget* content);

    bool panning() const { return panning_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollBy(QPoint delta);

    bool panning_ = false;
    QPoint lastPos_;
    QCursor contentCursor_;
};

} // namespace kestrune
