/*
 * Builds the widgets the grid pages have in common and converts Qt input into the values their
 * models take. The builders create each widget under a Qt parent, which owns it, so the returned
 * pointers and structs are for use and not for deletion. They set up looks, names and layouts,
 * while the page supplies the behaviour, as through the zoom callback, and can run its edits
 * through runPageCommand.
 */
#include "kestrune_editor/ui/map/grid_page_input.hpp"

#include <exception>

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "kestrune_editor/ui/flow_layout.hpp"
#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/forms/form_icons.hpp"
#include "kestrune_editor/ui/map/grid_status_line.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"

namespace kestrune {

PageKey pageKeyOf(const QKeyEvent& event, char& letter) {
    letter = 0;
    switch (event.key()) {
    case Qt::Key_Delete: return PageKey::deleteKey;
    case Qt::Key_Backspace: return PageKey::backspace;
    // Both codes count, so on layouts where plus is Shift with the equals key, zooming in works
    // without Shift.
    case Qt::Key_Equal:
    case Qt::Key_Plus: return PageKey::zoomIn;
    case Qt::Key_Minus: return PageKey::zoomOut;
    default: break;
    }
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        // Qt's codes for A to Z follow one another and ignore Shift: Key_C is two past Key_A and
        // gives 'C'. For other keys letter stays 0.
        letter = static_cast<char>('A' + (event.key() - Qt::Key_A));
        return PageKey::letter;
    }
    return PageKey::other;
}

int pointerButtons(Qt::MouseButtons buttons) {
    // Held buttons add up, so left and right together give both bits; buttons beyond these three
    // are dropped.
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
    // A plain frame is drawn in the foreground colour, here the palette's Mid.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

GridStatusLine* gridStatusLine(QWidget* parent, const QString& objectName, int lines, bool small) {
    auto* line = new GridStatusLine(parent, lines);
    line->setObjectName(objectName);
    if (small) {
        QFont font = line->font();
        // A font of 10 points becomes 9.
        font.setPointSizeF(font.pointSizeF() * 0.9);
        line->setFont(font);
    }
    return line;
}

QLineEdit* gridTileFilter(QWidget* parent, const QString& objectName) {
    auto* filter = new QLineEdit(parent);
    filter->setObjectName(objectName);
    filter->setPlaceholderText("Filter tiles");
    filter->setClearButtonEnabled(true);
    showFocusBorder(filter);
    filter->addAction(formIcon(FormIcon::search, filter->palette().color(QPalette::Text)), QLineEdit::LeadingPosition);
    return filter;
}

GridPaletteColumn gridPaletteColumn(QWidget* parent, const QString& filterName) {
    GridPaletteColumn out;
    out.column = new QWidget(parent);
    out.column->setFixedWidth(184);
    out.layout = new QVBoxLayout(out.column);
    out.layout->setContentsMargins(6, 6, 6, 6);
    out.filter = gridTileFilter(out.column, filterName);
    out.layout->addWidget(out.filter);
    return out;
}

GridMiddleColumn gridMiddleColumn(QWidget* parent, const QString& toolbarName, int spacing) {
    GridMiddleColumn out;
    out.column = new QWidget(parent);
    out.layout = new QVBoxLayout(out.column);
    out.layout->setContentsMargins(0, 0, 0, 0);
    // No margins or spacing, so the parts of the column touch; the toolbar's padding is in its own
    // flow layout.
    out.layout->setSpacing(0);
    out.toolbar = new QWidget(out.column);
    out.toolbar->setObjectName(toolbarName);
    out.tools = new FlowLayout(out.toolbar, spacing);
    out.tools->setContentsMargins(6, 4, 6, 4);
    return out;
}

PanScrollView* gridCanvasView(QWidget* parent) {
    auto* view = new PanScrollView(parent);
    // A changed copy of the view's palette, so that only the Window colour differs.
    QPalette dark = view->palette();
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    view->setPalette(dark);
    view->setBackgroundRole(QPalette::Window);
    return view;
}

QWidget* gridToolbarGap(QWidget* parent, int width) {
    auto* space = new QWidget(parent);
    // One pixel high, so the gap does not make its row taller.
    space->setFixedSize(width, 1);
    return space;
}

QToolButton* gridToolButton(QWidget* parent, const QString& objectName, const QString& text, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(tip);
    // A click flips the check by itself, so the page has to set it from its model again
    // afterwards.
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

void showToggleFocusRing(QToolButton* button) {
    showFocusRing(button);
    QColor tint = button->palette().color(QPalette::Highlight);
    // A quarter of full opacity, which comes out as an alpha of 64 out of 255 in the rule below.
    tint.setAlphaF(0.25f);
    const QString fill =
        QString("rgba(%1, %2, %3, %4)").arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alpha());
    // Appended after showFocusRing, so that the ring's rules stay. The tint is fixed here and does
    // not follow a later palette change.
    button->setStyleSheet(button->styleSheet() + "QToolButton { background-clip: padding; }"
                                                 "QToolButton:checked { background: " + fill + "; }");
}

QHBoxLayout* gridToolbarGroup(QWidget* toolbar, QLayout* row) {
    auto* box = new QWidget(toolbar);
    auto* group = new QHBoxLayout(box);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(row->spacing());
    row->addWidget(box);
    return group;
}

QLabel* addGridZoomControls(QWidget* toolbar, QLayout* row, const QString& prefix,
                            const std::function<void(double)>& zoom) {
    QHBoxLayout* group = gridToolbarGroup(toolbar, row);
    QWidget* box = group->parentWidget();
    auto* out = new QToolButton(box);
    out->setObjectName(prefix + "-zoom-out");
    out->setText(QString::fromUtf8("−"));
    out->setToolTip(QString::fromUtf8("Zoom out (−, Ctrl+wheel)"));
    out->setAutoRaise(true);
    auto* label = new QLabel(box);
    label->setObjectName(prefix + "-zoom");
    auto* in = new QToolButton(box);
    in->setObjectName(prefix + "-zoom-in");
    in->setText("+");
    in->setToolTip("Zoom in (+, Ctrl+wheel)");
    in->setAutoRaise(true);
    showFocusRing(out);
    showFocusRing(in);
    // zoom is captured by value, as the reference may end with this call but the clicks come
    // later. With the toolbar as context, the connection ends when the toolbar goes.
    QObject::connect(out, &QToolButton::clicked, toolbar, [zoom] { zoom(zoomOutFactor); });
    QObject::connect(in, &QToolButton::clicked, toolbar, [zoom] { zoom(zoomInFactor); });
    group->addWidget(out);
    group->addWidget(label);
    group->addWidget(in);
    return label;
}

void runPageCommand(const std::function<void()>& command, const std::function<void()>& show,
                    const std::function<void(const QString&)>& report) {
    try {
        command();
        show();
    } catch (const std::exception& error) {
        // show() does not run after a failed command, and an error thrown by show() itself is
        // reported here too. Without a report function the message is dropped.
        if (report) report(QString::fromUtf8(error.what()));
    }
}

} // namespace kestrune
