#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace kestrune::testing {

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
    area = area.intersected(widget.visibleRegion().boundingRect());
    if (area.isEmpty()) return {};
    QWidget* window = widget.window();
    const QPoint origin = widget.mapTo(window, area.topLeft());
    QScreen* screen = window->screen();
    if (screen == nullptr) return {};
    return screen->grabWindow(window->winId(), origin.x(), origin.y(), area.width(), area.height()).toImage();
}

// The contrast ratio of two colours (1 to 21), from their relative
// luminance as the accessibility guidelines define both.
inline double contrastRatio(const QColor& a, const QColor& b) {
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](const QColor& c) {
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
