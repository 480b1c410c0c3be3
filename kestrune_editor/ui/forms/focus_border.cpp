#include "kestrune_editor/ui/forms/focus_border.hpp"

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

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

} // namespace

void showFocusBorder(QLineEdit* box, int paddingY, int paddingX) {
    box->setStyleSheet(focusBorderSheet("QLineEdit", paddingY, paddingX));
}

void showFocusBorder(QPlainTextEdit* box, int paddingY, int paddingX) {
    box->setStyleSheet(focusBorderSheet("QPlainTextEdit", paddingY, paddingX));
}

} // namespace kestrune
