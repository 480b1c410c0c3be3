#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kestrune {

// The editor's small line icons, drawn in code so that they look the same on
// every platform and need no icon theme.
enum class IconKind {
    folder, plus, sparkle, history, close, wand, undo, redo, save, play, package,
    error, warning, arrowRight, arrowDown, more,
};

// A pixmap of the icon, size × size logical pixels, in the colour given.
QPixmap iconPixmap(IconKind kind, int size, const QColor& color, qreal devicePixelRatio = 1.0);

// An icon in the colour given, with a dimmed form for the disabled state.
QIcon makeIcon(IconKind kind, const QColor& color);

// The colours the editor draws its marks in.
QColor errorColor();
QColor warningColor();  // orange
QColor accentColor();

} // namespace kestrune
