#include "kestrune_editor/ui/forms/focus_border.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRectF>
#include <QScrollArea>
#include <QSlider>
#include <QString>
#include <QStyleOption>
#include <QToolButton>

#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

// How far each try moves the highlight towards black or white.
constexpr int kShadeSteps = 20;

double luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The colour as it shows laid over `under`.
QColor over(const QColor& colour, const QColor& under) {
    const double a = colour.alphaF();
    const auto mix = [a](double top, double bottom) { return top * a + bottom * (1.0 - a); };
    return QColor::fromRgbF(static_cast<float>(mix(colour.redF(), under.redF())),
                            static_cast<float>(mix(colour.greenF(), under.greenF())),
                            static_cast<float>(mix(colour.blueF(), under.blueF())));
}

// A colour as it shows: one with some transparency (a tinted bar, a row's
// tint) is laid over the window colour of the application.
QColor opaque(const QColor& colour) {
    if (colour.alpha() == 255) return colour;
    return over(colour, over(QGuiApplication::palette().color(QPalette::Window), Qt::white));
}

// `from` moved the part `t` of the way to `to`, in the 8-bit steps a style
// sheet and the screen show, so that the contrast judged is the one shown.
QColor shade(const QColor& from, const QColor& to, double t) {
    const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

double leastContrast(const QColor& colour, const std::vector<QColor>& around) {
    double least = 21.0;
    for (const QColor& c : around) least = std::min(least, contrastRatio(colour, c));
    return least;
}

// The focus mark's colour against each of the colours given (see
// focusMarkColor).
QColor markOver(const QPalette& palette, const std::vector<QColor>& around) {
    std::vector<QColor> shown;
    for (const QColor& colour : around) shown.push_back(opaque(colour));
    const QColor highlight = opaque(palette.color(QPalette::Active, QPalette::Highlight));
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    for (int step = 0; step <= kShadeSteps; ++step) {
        for (const QColor& toward : {black, white}) {
            const QColor candidate = shade(highlight, toward, static_cast<double>(step) / kShadeSteps);
            if (leastContrast(candidate, shown) >= kFocusMarkContrast) return candidate;
        }
    }
    return leastContrast(black, shown) >= leastContrast(white, shown) ? black : white;
}

// The mark's colour where the controls stand: on the page, on a box or a
// button, or in place of the thin frame the controls are drawn with.
QColor markAmongControls(const QPalette& palette) {
    return focusMarkColor(palette, {palette.color(QPalette::Window), palette.color(QPalette::Base),
                                    palette.color(QPalette::Button), palette.color(QPalette::Mid)});
}

// The application's style, but for the faint focus marks it draws, which
// give way to the ring: on a check box (whose style sheet border is the
// ring), and on a control it draws whole within an outline of its own (a
// button with its bevel, a chip, a drop-down), where it draws the ring 2
// pixels wide just inside the outline.
class RingStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) return;
        if (element == PE_IndicatorCheckBox && focused(option)) {
            // The copy keeps the option's own type: a check box's text and
            // icon go with it.
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                drawUnfocused(*button, [&](const QStyleOption* plain) {
                    QProxyStyle::drawPrimitive(element, plain, painter, widget);
                });
            } else {
                drawUnfocused(*option, [&](const QStyleOption* plain) {
                    QProxyStyle::drawPrimitive(element, plain, painter, widget);
                });
            }
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element == CE_PushButton && button != nullptr && focused(option)) {
            drawRinged(*button, painter, [&](const QStyleOption* plain, QPainter* on) {
                QProxyStyle::drawControl(element, plain, on, widget);
            });
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto draw = [&](const QStyleOption* plain, QPainter* on) {
            QProxyStyle::drawComplexControl(control, qstyleoption_cast<const QStyleOptionComplex*>(plain), on, widget);
        };
        const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control == CC_ToolButton && tool != nullptr && focused(option)) {
            drawRinged(*tool, painter, draw);
        } else if (control == CC_ComboBox && combo != nullptr && focused(option)) {
            drawRinged(*combo, painter, draw);
        } else {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
    }

private:
    template <class Option, class Draw>
    static void drawUnfocused(const Option& option, const Draw& draw) {
        Option plain(option);
        plain.state &= ~State_HasFocus;
        draw(&plain);
    }

    static bool focused(const QStyleOption* option) { return option != nullptr && (option->state & State_HasFocus); }

    // Draws the control as without the focus, by `draw`, and the ring over
    // it, in a colour that stands out from the pixels it covers as the
    // style draws them (a bevel's gradient and inner light, a default
    // button's tint) and from the colours the other rings stand out from.
    template <class Option>
    static void drawRinged(const Option& option, QPainter* painter,
                           const std::function<void(const QStyleOption*, QPainter*)>& draw) {
        Option plain(option);
        plain.state &= ~State_HasFocus;
        const QRect area = option.rect;
        // Drawn once aside to read the pixels the ring covers; a flat button
        // shows the page through.
        QImage drawn(area.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(option.palette.color(QPalette::Window));
        {
            QPainter trial(&drawn);
            trial.translate(-area.topLeft());
            draw(&plain, &trial);
        }
        draw(&plain, painter);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(ringOver(drawn, option.palette), 2));
        painter->setBrush(Qt::NoBrush);
        // The outline is the control's outermost pixel; the ring covers the
        // two inside it.
        painter->drawRoundedRect(QRectF(area).adjusted(2, 2, -2, -2), 2, 2);
        painter->restore();
    }

    // The ring's colour for a control drawn as `drawn`: the one the other
    // rings take where it also stands out from the pixels it covers, else
    // one that stands out from those alone (on a face of another colour,
    // such as a tinted chip's).
    static QColor ringOver(const QImage& drawn, const QPalette& palette) {
        const std::vector<QColor> covered = coveredColours(drawn);
        std::vector<QColor> around{palette.color(QPalette::Window), palette.color(QPalette::Base),
                                   palette.color(QPalette::Button), palette.color(QPalette::Mid)};
        around.insert(around.end(), covered.begin(), covered.end());
        const QColor ring = markOver(palette, around);
        return leastContrast(ring, covered) >= kFocusMarkContrast ? ring : markOver(palette, covered);
    }

    // The colours of the two rows of pixels inside the top and the bottom
    // edge of a control drawn as `drawn` (the ends aside, where nothing but
    // the frame is): the lightest and darkest of a bevel's face, which its
    // text never reaches, as it may at the sides of a cramped button.
    static std::vector<QColor> coveredColours(const QImage& drawn) {
        std::vector<QColor> colours;
        const int h = drawn.height();
        if (h < 6) return colours;
        for (int x = 4; x < drawn.width() - 4; ++x) {
            for (const int y : {1, 2, h - 2, h - 3}) {
                const QColor colour = drawn.pixelColor(x, y);
                if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
            }
        }
        return colours;
    }
};

QStyle* ringStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = new RingStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style.data();
}

QString px(int pixels) { return QString::number(std::max(pixels, 0)) + "px"; }

QString focusBorderSheet(const char* type, const QColor& ring, int paddingY, int paddingX) {
    paddingY = std::max(paddingY, 1);
    paddingX = std::max(paddingX, 1);
    return QString("%1 { border: 1px solid palette(mid); border-radius: 4px; padding: %2 %3; }"
                   "%1:focus { border: 2px solid %4; padding: %5 %6; }")
        .arg(type, px(paddingY), px(paddingX), ring.name(), px(paddingY - 1), px(paddingX - 1));
}

QString hoverTint() {
    QColor tint = accentColor();
    tint.setAlphaF(0.12f);
    return QString("rgba(%1, %2, %3, %4)").arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alpha());
}

// The ring outside a control: a focus frame, which its style places just
// outside the control's edge, shown only while the control has the
// keyboard.
class OutsideRing final : public QObject {
public:
    explicit OutsideRing(QWidget* control) : QObject(control), control_(control), frame_(new QFocusFrame(control)) {
        frame_->setStyleSheet(QString("QFocusFrame { border: 2px solid %1; border-radius: 5px; }")
                                  .arg(markAmongControls(control->palette()).name()));
        frame_->setWidget(nullptr);
        control->installEventFilter(this);
    }
    // The frame lives beside the control, in its parent: it goes with it.
    ~OutsideRing() override {
        if (frame_) {
            frame_->setWidget(nullptr);
            delete frame_.data();
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) frame_->setWidget(control_);
        if (event->type() == QEvent::FocusOut) frame_->setWidget(nullptr);
        return false;
    }

private:
    QWidget* control_;
    QPointer<QFocusFrame> frame_;
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusMarkColor(const QPalette& palette, std::initializer_list<QColor> around) {
    return markOver(palette, std::vector<QColor>(around));
}

QColor focusMarkColor(const QWidget* widget) { return markAmongControls(widget->palette()); }

void showFocusBorder(QLineEdit* box, int paddingY, int paddingX) {
    box->setStyleSheet(focusBorderSheet("QLineEdit", focusMarkColor(box), paddingY, paddingX));
}

void showFocusBorder(QPlainTextEdit* box, int paddingY, int paddingX) {
    box->setStyleSheet(focusBorderSheet("QPlainTextEdit", focusMarkColor(box), paddingY, paddingX));
}

QString focusRingSheet(const char* type, const QPalette& palette, const RingLook& look) {
    const QColor ring = markAmongControls(palette);
    const QString padding = px(look.paddingY) + " " + px(look.paddingX);
    QString sheet;
    if (look.outlined) {
        // The ring grows inwards over the outline, from the padding.
        sheet = QString("%1 { border: 1px solid palette(mid); border-radius: %2; padding: %3; outline: none; %4 }"
                        "%1:focus { border: 2px solid %5; padding: %6 %7; }")
                    .arg(type, px(look.radius), padding, look.extra, ring.name(), px(look.paddingY - 1),
                         px(look.paddingX - 1));
    } else {
        sheet = QString("%1 { border: 2px solid transparent; border-radius: %2; padding: %3; outline: none; "
                        "background: transparent; %4 }"
                        "%1:focus { border-color: %5; }")
                    .arg(type, px(look.radius), padding, look.extra, ring.name());
    }
    const QString hover = !look.hover.isEmpty() ? look.hover : look.outlined ? QString() : hoverTint();
    if (!hover.isEmpty()) sheet += QString("%1:hover { background: %2; }").arg(type, hover);
    if (look.checkable) {
        const QColor fill = palette.color(QPalette::Highlight);
        const QColor onFill = focusMarkColor(palette, {fill, palette.color(QPalette::Window)});
        sheet += QString("%1:checked { background: palette(highlight); color: palette(highlighted-text); "
                         "border-color: palette(highlight); }"
                         "%1:checked:focus { border-color: %2; }")
                     .arg(type, onFill.name());
    }
    return sheet;
}

void showFocusRing(QToolButton* button) {
    button->setStyleSheet(
        focusRingSheet("QToolButton", button->palette(), RingLook{.radius = 6, .paddingY = 1, .paddingX = 1}));
}

void showFocusRing(QPushButton* button) { showFocusRing(button, RingLook()); }

void showFocusRing(QPushButton* button, const RingLook& look) {
    button->setStyleSheet(focusRingSheet("QPushButton", button->palette(), look));
}

void showFocusRing(QCheckBox* check) {
    // The ring is the one mark: the style's own, a faint tint of the box, is
    // left out.
    check->setStyle(ringStyle());
    check->setStyleSheet(QString("QCheckBox { border: 2px solid transparent; border-radius: 4px; padding: 2px; }"
                                 "QCheckBox:focus { border-color: %1; }")
                             .arg(focusMarkColor(check).name()));
}

void showFilledFocusRing(QPushButton* button, int radius, int paddingY, int paddingX) {
    const QPalette& palette = button->palette();
    const QColor fill = accentColor();
    const QColor hover = fill.lighter(112);
    const QColor ring = focusMarkColor(palette, {fill, hover, palette.color(QPalette::Window)});
    button->setStyleSheet(QString("QPushButton { background: %1; color: white; border: 2px solid %1; "
                                  "border-radius: %2; padding: %3 %4; outline: none; }"
                                  "QPushButton:hover { background: %5; border-color: %5; }"
                                  "QPushButton:disabled { background: palette(mid); border-color: palette(mid);"
                                  " color: palette(window); }"
                                  "QPushButton:focus { border-color: %6; }")
                              .arg(fill.name(), px(radius), px(paddingY), px(paddingX), hover.name(), ring.name()));
}

void drawKeyboardRowFrame(QPainter& painter, const QRectF& rect, const QPalette& palette, const QColor& tint,
                          qreal radius) {
    const QColor base = palette.color(QPalette::Base);
    const QColor ring = focusMarkColor(palette, {base, over(tint, opaque(base))});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    const QRectF inside = rect.adjusted(1, 1, -1, -1);
    if (radius > 0) {
        painter.drawRoundedRect(inside, radius, radius);
    } else {
        painter.drawRect(inside);
    }
    painter.restore();
}

void leaveTabToControls(QScrollArea* area) { area->setFocusPolicy(Qt::NoFocus); }

void scrollFocusIntoView(QWidget* focused, const QWidget* top, const std::function<int(const QScrollArea*)>& margin) {
    if (focused == nullptr) return;
    for (QWidget* up = focused->parentWidget(); up != nullptr && up != top; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            // A stop that is the area's whole content (a grid's canvas) is
            // in view however the area is scrolled: scrolling it would only
            // lose the place the user scrolled to.
            if (scroll->widget() == focused) continue;
            const int around = margin ? margin(scroll) : 0;
            scroll->ensureWidgetVisible(focused, 0, around);
        }
    }
}

void showFocusRing(QComboBox* box) { box->setStyle(ringStyle()); }

void showFocusRingInside(QAbstractButton* button) { button->setStyle(ringStyle()); }

void showFocusRing(QSlider* slider) { new OutsideRing(slider); }

} // namespace kestrune
