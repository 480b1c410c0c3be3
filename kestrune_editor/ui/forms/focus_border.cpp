#include "kestrune_editor/ui/forms/focus_border.hpp"

#include <algorithm>

#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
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
            const int around = margin ? margin(scroll) : 0;
            scroll->ensureWidgetVisible(focused, 0, around);
        }
    }
}

} // namespace kestrune
