#pragma once

class QLineEdit;
class QPlainTextEdit;

namespace kestrune {

// A text box shows the keyboard focus as the other controls do: its thin
// border in the frame colour becomes a border twice as thick in the
// highlight colour. The thicker border takes its room from the padding, so
// that neither the box nor its text moves when the focus comes or goes.
// The padding given is the room inside the thin border (at least 1); the
// line's default keeps it as tall as the style's own line box.
void showFocusBorder(QLineEdit* box, int paddingY = 2, int paddingX = 1);
void showFocusBorder(QPlainTextEdit* box, int paddingY = 1, int paddingX = 1);

} // namespace kestrune
