#include "kestrune_editor/ui/map/grid_page_input.hpp"

#include <exception>

#include <QFrame>
#include <QKeyEvent>

namespace kestrune {

PageKey pageKeyOf(const QKeyEvent& event, char& letter) {
    letter = 0;
    switch (event.key()) {
    case Qt::Key_Delete: return PageKey::deleteKey;
    case Qt::Key_Backspace: return PageKey::backspace;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return PageKey::zoomIn;
    case Qt::Key_Minus: return PageKey::zoomOut;
    default: break;
    }
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        letter = static_cast<char>('A' + (event.key() - Qt::Key_A));
        return PageKey::letter;
    }
    return PageKey::other;
}

int pointerButtons(Qt::MouseButtons buttons) {
    int out = 0;
    if (buttons & Qt::LeftButton) out |= kPrimaryButton;
    if (buttons & Qt::RightButton) out |= kSecondaryButton;
    if (buttons & Qt::MiddleButton) out |= kMiddleButton;
    return out;
}

QFrame* gridPageDivider(QWidget* parent, bool vertical) {
    auto* line = new QFrame(parent);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QWidget* gridToolbarGap(QWidget* parent, int width) {
    auto* space = new QWidget(parent);
    space->setFixedSize(width, 1);
    return space;
}

void runPageCommand(const std::function<void()>& command, const std::function<void()>& show,
                    const std::function<void(const QString&)>& report) {
    try {
        command();
        show();
    } catch (const std::exception& error) {
        if (report) report(QString::fromUtf8(error.what()));
    }
}

} // namespace kestrune
