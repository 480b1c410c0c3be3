/*
 * Draws a three-quarter arc that a looping animation turns: each animation step stores the angle
 * and asks for a repaint, which reads it back.
 */
#include "kestrune_editor/ui/busy_spinner.hpp"

#include <QPainter>
#include <QVariantAnimation>

namespace kestrune {

BusySpinner::BusySpinner(QWidget* parent, int size) : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setFixedSize(size, size);
    animation_->setStartValue(0);
    animation_->setEndValue(360);
    animation_->setDuration(900);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toInt();
        update();
    });
    // An explicit hide keeps the spinner hidden when its parent is shown, until setSpinning(true).
    hide();
}

void BusySpinner::setSpinning(bool spinning) {
    setVisible(spinning);
    if (spinning) {
        if (animation_->state() != QAbstractAnimation::Running) animation_->start();
    } else {
        animation_->stop();
    }
}

void BusySpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 2.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock, so the minus
    // sign turns it clockwise: angle_ 90 starts at -1440, six o'clock.
    p.drawArc(r, -angle_ * 16, 270 * 16);
}

} // namespace kestrune
