#include "kestrune_editor/ui/forms/focus_border.hpp"

#include <algorithm>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QString>
#include <QToolButton>

#include "kestrune_editor/ui/icons.hpp"

namespace kestrune {

namespace {

QString focusBorderSheet(const char* type, int paddingY, int paddingX) {
    paddingY = std::max(paddingY, 1);
    paddingX = std::max(paddingX, 1);
    return QString("%1 { border: 1px solid palette(mid); border-radius: 4px; padding: %2px %3px; }"
                   "%1:focus { border: 2px solid palette(highlight); padding: %4px %5px; }")
        .arg(type)
        .arg(paddingY)
        .arg(paddingX)
        .arg(paddingY - 1)
        .arg(paddingX - 1);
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
        frame_->setStyleSheet("QFocusFrame { border: 2px solid palette(highlight); border-radius: 5px; }");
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

void showFocusBorder(QLineEdit* box, int paddingY, int paddingX) {
    box->setStyleSheet(focusBorderSheet("QLineEdit", paddingY, paddingX));
}

void showFocusBorder(QPlainTextEdit* box, int paddingY, int paddingX) {
    box->setStyleSheet(focusBorderSheet("QPlainTextEdit", paddingY, paddingX));
}

void showFocusRing(QToolButton* button) {
    button->setStyleSheet("QToolButton { border: 2px solid transparent; border-radius: 6px; padding: 1px; }"
                          "QToolButton:hover { background: " + hoverTint() + "; }"
                          "QToolButton:focus { border-color: palette(highlight); }");
}

void showFocusRing(QPushButton* button) {
    button->setStyleSheet("QPushButton { border: 2px solid transparent; border-radius: 4px; padding: 4px 10px; "
                          "outline: none; background: transparent; }"
                          "QPushButton:hover { background: " + hoverTint() + "; }"
                          "QPushButton:focus { border-color: palette(highlight); }");
}

void showFocusRing(QCheckBox* check) {
    check->setStyleSheet("QCheckBox { border: 2px solid transparent; border-radius: 4px; padding: 2px; }"
                         "QCheckBox:focus { border-color: palette(highlight); }");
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

void showFocusRing(QComboBox* box) { new OutsideRing(box); }

void showFocusRing(QSlider* slider) { new OutsideRing(slider); }

} // namespace kestrune
