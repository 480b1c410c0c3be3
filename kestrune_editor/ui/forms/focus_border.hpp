#pragma once

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;
class QWidget;

namespace kestrune {

// A text box shows the keyboard focus as the other controls do: its thin
// border in the frame colour becomes a border twice as thick in the
// highlight colour. The thicker border takes its room from the padding, so
// that neither the box nor its text moves when the focus comes or goes.
// The padding given is the room inside the thin border (at least 1); the
// line's default keeps it as tall as the style's own line box.
void showFocusBorder(QLineEdit* box, int paddingY = 2, int paddingX = 1);
void showFocusBorder(QPlainTextEdit* box, int paddingY = 1, int paddingX = 1);

// A control the style draws no focus mark on (a flat button, an icon
// button, a check box without a text) shows the keyboard focus by a ring in
// the highlight colour. The ring's room is kept while the control has no
// focus, so that nothing moves.
void showFocusRing(QPushButton* button);
void showFocusRing(QToolButton* button);
void showFocusRing(QCheckBox* check);

// A scroll area that only holds controls takes no Tab stop of its own,
// which would show nothing: Tab goes from control to control, and the
// window scrolls the one with the focus into view (below).
void leaveTabToControls(QScrollArea* area);

// After Tab moved the focus: every scroll area between the focused widget
// and `top` scrolls to show it, with `margin` (of that area) pixels around
// it, so that the stop that has the keyboard is in view. An area whose whole
// content is the stop stays where it is.
void scrollFocusIntoView(QWidget* focused, const QWidget* top, const std::function<int(const QScrollArea*)>& margin);

// A drop-down or a slider, whose style draws a frame of its own that a ring
// over its edge would not stand out from, shows the keyboard focus by the
// same ring drawn just outside it, over the room the layout leaves around
// it, so that nothing moves.
void showFocusRing(QComboBox* box);
void showFocusRing(QSlider* slider);

} // namespace kestrune
