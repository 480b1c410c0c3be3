#pragma once

#include <functional>

#include <Qt>

#include "kestrune_editor/ui/map/map_editor_model.hpp"

class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QVBoxLayout;
class QToolButton;
class QString;
class QKeyEvent;
class QWidget;

namespace kestrune {

// What the grid pages' canvases pass to their models: the key of a key
// press (with the letter of A to Z), and the pressed pointer buttons as the
// models' button bits.
PageKey pageKeyOf(const QKeyEvent& event, char& letter);
int pointerButtons(Qt::MouseButtons buttons);

// The thin line between the parts of a grid page.
QFrame* gridPageDivider(QWidget* parent, bool vertical);

// A fixed gap of the given width in a toolbar row, beside the row's own
// spacing.
QWidget* gridToolbarGap(QWidget* parent, int width);

// A few controls that a wrapping toolbar keeps on one row, as the zoom
// control's buttons and size: a box added to the toolbar's row, with a row
// of its own spaced as the toolbar's. The controls are made in the box
// (the layout's parent widget) and added to its row.
QHBoxLayout* gridToolbarGroup(QWidget* toolbar, QLayout* row);

// A tool's button in a grid page's toolbar: its name as the text, checked
// while it is the current tool.
QToolButton* gridToolButton(QWidget* parent, const QString& objectName, const QString& text, const QString& tip);

// A checkable button of a grid page (a tool, a level chip, the grid lines)
// shows the focus ring, and while it is checked a tint of the highlight,
// which the ring's style sheet would otherwise leave out. The tint stays
// inside the ring's room, so that the ring stands out from the page.
void showToggleFocusRing(QToolButton* button);

// The zoom-out button, the cell size and the zoom-in button of a toolbar,
// named prefix + "-zoom-out", "-zoom" and "-zoom-in", added to the row as
// one group that wraps as a whole; a button calls `zoom` with its factor.
// The label is the page's to fill.
QLabel* addGridZoomControls(QWidget* toolbar, QLayout* row, const QString& prefix,
                            const std::function<void(double)>& zoom);

class FlowLayout;
class GridStatusLine;
class PanScrollView;

// A status line of a grid page, named, on at most the given number of lines
// (see GridStatusLine), in small print unless asked otherwise.
GridStatusLine* gridStatusLine(QWidget* parent, const QString& objectName, int lines = 1, bool small = true);

// The tile filter above a grid page's palette.
QLineEdit* gridTileFilter(QWidget* parent, const QString& objectName);

// The palette column on the left of a grid page, 184 pixels wide, with its
// tile filter on top; the page adds its palette to the layout.
struct GridPaletteColumn {
    QWidget* column = nullptr;
    QVBoxLayout* layout = nullptr;
    QLineEdit* filter = nullptr;
};
GridPaletteColumn gridPaletteColumn(QWidget* parent, const QString& filterName);

// The middle column of a grid page with its toolbar on top. The toolbar is
// one row that wraps, so that the page never asks for more width than its
// widest control.
struct GridMiddleColumn {
    QWidget* column = nullptr;
    QVBoxLayout* layout = nullptr;
    QWidget* toolbar = nullptr;
    FlowLayout* tools = nullptr;
};
GridMiddleColumn gridMiddleColumn(QWidget* parent, const QString& toolbarName, int spacing = 2);

// The dark scroll view a grid page's canvas sits in.
PanScrollView* gridCanvasView(QWidget* parent);

// Runs a command of a page and then shows the page again; the message of an
// edit the document refused goes to report instead of escaping the slot.
void runPageCommand(const std::function<void()>& command, const std::function<void()>& show,
                    const std::function<void(const QString&)>& report);

} // namespace kestrune
