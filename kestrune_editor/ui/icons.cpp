/*
 * Draws the editor's icons from vector shapes, so no image files are needed. makeIcon() asks
 * iconPixmap() for each size and state, and iconPixmap() prepares a transparent pixmap and a
 * painter scaled to the 24-unit grid before draw() paints the shape. Every pixmap gets a fresh
 * painter, so draw() may change pen, brush and transform without restoring them.
 */
#include "kestrune_editor/ui/icons.hpp"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace kestrune {

namespace {

// Every icon is drawn on a 24 × 24 grid and scaled to the size asked for.
void draw(QPainter& p, IconKind kind, const QColor& color) {
    // The pen width is in grid units and scales with the icon: 2 units become about 1.3 pixels at
    // size 16. Shapes start as unfilled outlines, and a case that wants a solid shape sets the
    // brush itself.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case IconKind::folder: {
        QPainterPath path;
        path.moveTo(3, 7);
        path.lineTo(3, 19);
        path.lineTo(21, 19);
        path.lineTo(21, 8);
        path.lineTo(11, 8);
        path.lineTo(9, 5);
        path.lineTo(3, 5);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case IconKind::plus:
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case IconKind::sparkle: {
        // Four curves join the tips, each with the centre as its control point, which pulls the
        // sides inward. The call with 10, 13 and 8 has its tips at (10, 5), (18, 13), (10, 21) and
        // (2, 13).
        auto star = [&p](qreal cx, qreal cy, qreal r) {
            QPainterPath path;
            path.moveTo(cx, cy - r);
            path.quadTo(cx, cy, cx + r, cy);
            path.quadTo(cx, cy, cx, cy + r);
            path.quadTo(cx, cy, cx - r, cy);
            path.quadTo(cx, cy, cx, cy - r);
            p.drawPath(path);
        };
        p.setBrush(color);
        star(10, 13, 8);
        star(18.5, 5.5, 3.5);
        break;
    }
    case IconKind::history:
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arc starts at 100 degrees and spans 300, so it ends at 40 and leaves a 60 degree gap at
        // the upper right.
        p.drawArc(QRectF(4, 4, 16, 16), 100 * 16, 300 * 16);
        p.drawLine(QPointF(12, 8), QPointF(12, 12));
        p.drawLine(QPointF(12, 12), QPointF(15, 14));
        p.drawLine(QPointF(4.5, 6), QPointF(5.5, 10));
        p.drawLine(QPointF(5.5, 10), QPointF(9.5, 9));
        break;
    case IconKind::close:
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case IconKind::wand:
        p.drawLine(QPointF(4, 20), QPointF(15, 9));
        p.drawLine(QPointF(17, 3), QPointF(17, 7));
        p.drawLine(QPointF(15, 5), QPointF(19, 5));
        p.drawLine(QPointF(20, 10), QPointF(20, 13));
        p.drawLine(QPointF(10, 3), QPointF(10, 6));
        break;
    case IconKind::undo:
    case IconKind::redo: {
        // Redo is undo mirrored: x becomes 24 - x, so the arrow tip at (5, 10) lands on (19, 10).
        if (kind == IconKind::redo) {
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        QPainterPath path;
        path.moveTo(5, 10);
        path.lineTo(15, 10);
        // Both control points lie at x 22, which rounds the right side out to x 20.25 at its
        // middle.
        path.cubicTo(22, 10, 22, 20, 15, 20);
        path.lineTo(9, 20);
        p.drawPath(path);
        p.drawLine(QPointF(5, 10), QPointF(9, 6));
        p.drawLine(QPointF(5, 10), QPointF(9, 14));
        break;
    }
    case IconKind::save:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.drawRect(QRectF(8, 4, 8, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case IconKind::play: {
        QPainterPath path;
        path.moveTo(8, 5);
        path.lineTo(19, 12);
        path.lineTo(8, 19);
        path.closeSubpath();
        // The pen stays on along with the fill, so its round joins soften the triangle's corners.
        p.setBrush(color);
        p.drawPath(path);
        break;
    }
    case IconKind::package: {
        QPainterPath path;
        path.moveTo(12, 3);
        path.lineTo(20, 7);
        path.lineTo(20, 17);
        path.lineTo(12, 21);
        path.lineTo(4, 17);
        path.lineTo(4, 7);
        path.closeSubpath();
        p.drawPath(path);
        // Three lines meeting at (12, 11) split the six-sided outline into the faces of a box.
        p.drawLine(QPointF(4, 7), QPointF(12, 11));
        p.drawLine(QPointF(20, 7), QPointF(12, 11));
        p.drawLine(QPointF(12, 11), QPointF(12, 21));
        break;
    }
    case IconKind::error: {
        // Without a pen the disc is exactly 20 units wide; an outline would add a unit all round.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QPen white(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap);
        p.setPen(white);
        p.drawLine(QPointF(12, 7), QPointF(12, 13));
        // With a round cap a point is drawn as a dot as wide as the pen, here 2.4 units.
        p.drawPoint(QPointF(12, 17));
        break;
    }
    case IconKind::warning: {
        QPainterPath path;
        path.moveTo(12, 2.5);
        path.lineTo(22, 20.5);
        path.lineTo(2, 20.5);
        path.closeSubpath();
        // The filled triangle has to come before the white mark, which would otherwise be covered.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
        QPen white(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap);
        p.setPen(white);
        p.drawLine(QPointF(12, 9), QPointF(12, 14));
        p.drawPoint(QPointF(12, 17.5));
        break;
    }
    case IconKind::arrowRight: {
        QPainterPath path;
        path.moveTo(9, 6);
        path.lineTo(16, 12);
        path.lineTo(9, 18);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
        break;
    }
    case IconKind::arrowDown: {
        QPainterPath path;
        path.moveTo(6, 9);
        path.lineTo(18, 9);
        path.lineTo(12, 16);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
        break;
    }
    case IconKind::more:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // This overload takes a centre and two radii, so each dot is 3.6 units wide and centred on
        // x 12.
        for (const qreal y : {6.0, 12.0, 18.0}) p.drawEllipse(QPointF(12, y), 1.8, 1.8);
        break;
    }
}

} // namespace

QPixmap iconPixmap(IconKind kind, int size, const QColor& color, qreal devicePixelRatio) {
    // Rounded up so that a fractional ratio does not cut off the edge: size 18 at ratio 1.25 needs
    // 22.5 pixels and gets 23.
    QPixmap pixmap(static_cast<int>(std::ceil(size * devicePixelRatio)),
                   static_cast<int>(std::ceil(size * devicePixelRatio)));
    // A new pixmap holds undefined pixels, so it must be cleared before painting.
    pixmap.fill(Qt::transparent);
    // Set before the painter opens, so that painting uses logical units and the scale below
    // depends on size alone.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p, kind, color);
    return pixmap;
}

QIcon makeIcon(IconKind kind, const QColor& color) {
    QColor dimmed = color;
    // This replaces the alpha of the given colour and does not multiply it, so a colour that is
    // already translucent also ends at 0.35.
    dimmed.setAlphaF(0.35f);
    QIcon icon;
    for (const int size : {16, 18, 20, 24, 32}) {
        icon.addPixmap(iconPixmap(kind, size, color), QIcon::Normal);
        // The same logical size with twice the pixels for high-density screens: size 16 is drawn
        // on 32 by 32 pixels.
        icon.addPixmap(iconPixmap(kind, size, color, 2.0), QIcon::Normal);
        icon.addPixmap(iconPixmap(kind, size, dimmed), QIcon::Disabled);
    }
    return icon;
}

QColor errorColor() { return QColor(0xc6, 0x28, 0x28); }
QColor warningColor() { return QColor(0xef, 0x8a, 0x00); }
QColor accentColor() { return QColor(0x3f, 0x6f, 0xd8); }

} // namespace kestrune
