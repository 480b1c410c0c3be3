#pragma once

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include "kestrune_editor/ui/forms/focus_border.hpp"

namespace kestrune::testing {

// The part of a widget, in its own coordinates, that the widgets around it
// leave in view: what the scroll areas and frames it lies in do not clip.
// (Unlike visibleRegion(), which leaves out what the widget's own children
// cover, as a list's viewport covers the list.)
inline QRect inView(const QWidget& widget) {
    QRect shown = widget.rect();
    for (const QWidget* up = widget.parentWidget(); up != nullptr && !shown.isEmpty(); up = up->parentWidget()) {
        shown &= QRect(widget.mapFrom(up, QPoint(0, 0)), up->size());
        if (up->isWindow()) break;
    }
    return shown;
}

// What the window shows of `area` of a widget (the whole widget by default,
// in its own coordinates) once the events waiting have been processed: the
// window's last painting, as the screen has it, of the part of the area
// that is in view. Unlike grab(), which paints the widget afresh wherever
// it is, it misses whatever the widget changed without asking to be
// repainted, and whatever is scrolled or clipped out of view, as the user
// would. The window must be shown; nothing in view gives a null image.
inline QImage shownPixels(QWidget& widget, QRect area = QRect()) {
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    if (area.isNull()) area = widget.rect();
    area = area.intersected(inView(widget));
    if (area.isEmpty()) return {};
    QWidget* window = widget.window();
    const QPoint origin = widget.mapTo(window, area.topLeft());
    QScreen* screen = window->screen();
    if (screen == nullptr) return {};
    return screen->grabWindow(window->winId(), origin.x(), origin.y(), area.width(), area.height()).toImage();
}

// Scrolls every scroll area around the widget so that the widget is in
// view, as the user does before looking at a control or giving it the focus
// with the mouse.
inline void scrollIntoView(QWidget& widget) {
    // Where it stands once the layouts have settled.
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    for (QWidget* up = widget.parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(up);
        if (scroll == nullptr || scroll->widget() == nullptr) continue;
        // The whole widget, where ensureWidgetVisible would show no more of
        // a text box than its cursor.
        const QPoint centre = widget.mapTo(scroll->widget(), widget.rect().center());
        scroll->ensureVisible(centre.x(), centre.y(), widget.width() / 2 + 1, widget.height() / 2 + 1);
    }
    QApplication::processEvents();
}

// How plainly a focus mark stands out from what it covers: the contrast
// between the pixels shown with the focus and without it that at least half
// of the changed pixels reach, so that a mark's soft edges do not count
// against it and a few stray pixels do not count for it. 1 when nothing
// changed (or the pictures differ in size).
inline double focusMarkContrast(const QImage& without, const QImage& with) {
    if (without.size() != with.size()) return 1.0;
    std::vector<double> ratios;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = without.pixel(x, y);
            const QRgb b = with.pixel(x, y);
            if (a != b) ratios.push_back(contrastRatio(QColor(a), QColor(b)));
        }
    }
    if (ratios.empty()) return 1.0;
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    return *middle;
}

} // namespace kestrune::testing
