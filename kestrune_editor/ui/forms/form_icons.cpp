/*
 * Paints small line icons with `QPainter` and packs them into pixmaps and icons. `formIcon` asks
 * `formIconPixmap` for several sizes and states; that function prepares a transparent pixmap,
 * scales the painter so that 24 units span the icon, and hands it to `draw`. The shapes therefore
 * know only grid coordinates, never pixels. Nothing is cached, so each call paints again.
 */
#include "kestrune_editor/ui/forms/form_icons.hpp"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace kestrune {

namespace {

// Drawn on a 24 × 24 grid and scaled to the size asked for.
void draw(QPainter& p, FormIcon kind, const QColor& color) {
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case FormIcon::search:
        p.drawEllipse(QRectF(4, 4, 12, 12));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    // The one filled shape: the pen is switched off so that its 2-unit outline does not fatten the
    // triangle.
    case FormIcon::dropDown: {
        QPainterPath path;
        path.moveTo(7, 10);
        path.lineTo(17, 10);
        path.lineTo(12, 15);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
        break;
    }
    case FormIcon::rule:
        for (const qreal y : {6.0, 12.0, 18.0}) {
            p.drawLine(QPointF(10, y), QPointF(20, y));
            p.drawEllipse(QPointF(5, y), 1.2, 1.2);
        }
        break;
    case FormIcon::remove:
        p.drawLine(QPointF(5, 7), QPointF(19, 7));
        p.drawLine(QPointF(10, 4), QPointF(14, 4));
        p.drawRoundedRect(QRectF(7, 7, 10, 13), 1.5, 1.5);
        p.drawLine(QPointF(10.5, 10.5), QPointF(10.5, 16.5));
        p.drawLine(QPointF(13.5, 10.5), QPointF(13.5, 16.5));
        break;
    case FormIcon::copy:
        p.drawRoundedRect(QRectF(8, 8, 12, 12), 2, 2);
        {
            QPainterPath back;
            back.moveTo(4, 16);
            back.lineTo(4, 4);
            back.lineTo(16, 4);
            p.drawPath(back);
        }
        break;
    case FormIcon::up:
    case FormIcon::down:
        // Down is the up arrow mirrored: y becomes 24 - y, so the tip at (12, 5) lands at (12,
        // 19).
        if (kind == FormIcon::down) {
            p.translate(0, 24);
            p.scale(1, -1);
        }
        p.drawLine(QPointF(12, 19), QPointF(12, 5));
        p.drawLine(QPointF(6, 11), QPointF(12, 5));
        p.drawLine(QPointF(18, 11), QPointF(12, 5));
        break;
    case FormIcon::add:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case FormIcon::addCircle:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(12, 8), QPointF(12, 16));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        break;
    case FormIcon::close:
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
        break;
    }
}

} // namespace

QPixmap formIconPixmap(FormIcon kind, int size, const QColor& color, qreal devicePixelRatio) {
    // Rounded up so that a fractional ratio cuts nothing off: 18 at 1.25 is 22.5, which gives 23
    // device pixels.
    const int side = static_cast<int>(std::ceil(size * devicePixelRatio));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    // Set before the painter opens, so that painting is in logical pixels and the scale below uses
    // `size`, not `side`. At size 18 the scale is 0.75 and the 2-unit pen is 1.5 logical pixels
    // wide.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p, kind, color);
    return pixmap;
}

QIcon formIcon(FormIcon kind, const QColor& color) {
    QColor dimmed = color;
    // Replaces the alpha of the given colour instead of multiplying it.
    dimmed.setAlphaF(0.35f);
    QIcon icon;
    for (const int size : {16, 18, 20, 24}) {
        icon.addPixmap(formIconPixmap(kind, size, color), QIcon::Normal);
        icon.addPixmap(formIconPixmap(kind, size, color, 2.0), QIcon::Normal);
        icon.addPixmap(formIconPixmap(kind, size, dimmed), QIcon::Disabled);
    }
    return icon;
}

} // namespace kestrune
