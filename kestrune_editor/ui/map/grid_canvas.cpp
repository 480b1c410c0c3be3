/*
 * Translates Qt's input events into grid cells and key codes and passes them to virtual methods,
 * which GridCanvasOver ties to a model. Presses, moves, keys and the like run through safely,
 * which refreshes the page after success and swallows a standard exception.
 */
#include "kestrune_editor/ui/map/grid_canvas.hpp"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "kestrune_editor/ui/map/grid_page_input.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"

namespace kestrune {

GridCanvas::GridCanvas(const char* objectName, const char* accessibleName) : QWidget(nullptr) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

Cell GridCanvas::cellAt(QPointF point) const {
    // floor, not a plain cast, keeps the margin outside the grid: at x = 5 with cells of 20, (5 -
    // 12) / 20 = -0.35 gives column -1, where a cast would give 0. The cell is not clamped to the
    // grid.
    const double s = cellSize();
    return Cell{static_cast<int64_t>(std::floor((point.x() - margin) / s)),
                static_cast<int64_t>(std::floor((point.y() - margin) / s))};
}

void GridCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (isPanPress(event->buttons())) return;
    safely([&] { press(cellAt(event->position()), pointerButtons(event->buttons())); });
}

void GridCanvas::mouseMoveEvent(QMouseEvent* event) {
    const Cell cell = cellAt(event->position());
    const auto before = hover();
    // Without a gesture, moves inside the hovered cell are dropped, which spares a refresh for
    // each.
    if (!inGesture() && before && *before == cell) return;
    safely([&] { move(cell); });
}

void GridCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) return;
    safely([&] { release(); });
}

void GridCanvas::leaveEvent(QEvent*) {
    safely([&] { leave(); });
}

void GridCanvas::focusOutEvent(QFocusEvent* event) {
    // A gesture the window lost ends as if released.
    if (inGesture()) safely([&] { release(); });
    QWidget::focusOutEvent(event);
}

void GridCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    char letter = 0;
    const PageKey key = pageKeyOf(*event, letter);
    bool taken = false;
    // taken stays false when keyDown throws, so the key then goes on to QWidget as an unused one.
    safely([&] { taken = keyDown(key, letter, (event->modifiers() & Qt::ControlModifier) != 0); });
    if (!taken) QWidget::keyPressEvent(event);
}

void GridCanvas::wheelEvent(QWheelEvent* event) {
    bool taken = false;
    // Qt counts turning the wheel away from the user as positive; the model gets the opposite
    // sign.
    safely([&] { taken = wheel(event->angleDelta().y() * -1.0, (event->modifiers() & Qt::ControlModifier) != 0); });
    if (taken) {
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace kestrune
