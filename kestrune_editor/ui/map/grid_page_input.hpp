#pragma once

#include <Qt>

#include "kestrune_editor/ui/map/map_editor_model.hpp"

class QFrame;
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

} // namespace kestrune
