#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kestrune {

// The small line icons of the forms, drawn in code like the window's own.
enum class FormIcon { search, dropDown, rule, remove, copy, up, down, add, addCircle, close };

QPixmap formIconPixmap(FormIcon kind, int size, const QColor& color, qreal devicePixelRatio = 1.0);
// In the colour given, with a dimmed form for the disabled state.
QIcon formIcon(FormIcon kind, const QColor& color);

} // namespace kestrune
