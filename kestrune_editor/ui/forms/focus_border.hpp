#pragma once

#include <functional>
#include <initializer_list>

#include <QColor>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QPalette;
class QPlainTextEdit;
class QPushButton;
class QRectF;
class QScrollArea;
class QSlider;
class QToolButton;
class QWidget;

namespace kestrune {

// The contrast ratio of two colours (1 to 21), from their relative
// luminance as the accessibility guidelines define both.
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast a focus mark keeps with each colour it is drawn on or
// replaces, as the accessibility guidelines ask of a control's marks.
constexpr double kFocusMarkContrast = 3.0;

// The colour every focus mark is drawn in: the highlight colour, darkened
// or lightened as little as it takes to stand out by kFocusMarkContrast
// from each of the colours given (a colour with some transparency counts
// as laid over the window colour). Where no shade of it does, black or
// white, whichever stands out more.
QColor focusMarkColor(const QPalette& palette, std::initializer_list<QColor> around);
// For a mark drawn where the controls stand: on the page, on a box or a
// button, or in place of the thin frame the controls are drawn with.
QColor focusMarkColor(const QWidget* widget);

// A text box shows the keyboard focus as the other controls do: its thin
// border in the frame colour becomes a border twice as thick in the
// focus mark's colour. The thicker border takes its room from the padding,
// so that neither the box nor its text moves when the focus comes or goes.
// The padding given is the room inside the thin border (at least 1); the
// line's default keeps it as tall as the style's own line box.
void showFocusBorder(QLineEdit* box, int paddingY = 2, int paddingX = 1);
void showFocusBorder(QPlainTextEdit* box, int paddingY = 1, int paddingX = 1);

// How a button that shows the keyboard focus by a ring is drawn without
// it: its rounding and the room inside its border, further declarations of
// its own rule (a colour, a background), and its background under the
// pointer (when not given: a faint tint of the accent colour on a button
// without an outline, none on an outlined one).
struct RingLook {
    int radius = 4;
    int paddingY = 4;
    int paddingX = 10;
    // Drawn with a thin outline in the frame colour, which the ring takes
    // the place of; else the button shows no border without the focus.
    bool outlined = false;
    // A checkable button (a chip) filled with the highlight colour while
    // checked; its ring then stands out from that fill.
    bool checkable = false;
    QString extra{};
    QString hover{};
};

// A control the style draws no plain focus mark on (a flat button, an icon
// button, a check box without a text, a chip) shows the keyboard focus by a
// ring 2 pixels wide in the focus mark's colour. The ring's room is kept
// while the control has no focus (an outline grows into it), so that
// nothing moves.
void showFocusRing(QPushButton* button);
void showFocusRing(QPushButton* button, const RingLook& look);
void showFocusRing(QToolButton* button);
void showFocusRing(QCheckBox* check);
// The style sheet of such a button, for a list of many buttons that share
// one (set on the widget that holds them). `type` is the buttons' class.
QString focusRingSheet(const char* type, const QPalette& palette, const RingLook& look);

// A button filled with the accent colour (the primary one of a form or a
// page), with white text: the keyboard focus rings it in a colour that
// stands out from the fill and from the page around it.
void showFilledFocusRing(QPushButton* button, int radius, int paddingY, int paddingX);

// The frame of the row that has the keyboard in a list the editor paints
// itself: 2 pixels wide inside `rect`, in the focus mark's colour against
// the list's base and the row's `tint` over it (transparent for a row
// without one).
void drawKeyboardRowFrame(QPainter& painter, const QRectF& rect, const QPalette& palette, const QColor& tint,
                          qreal radius);

// A scroll area that only holds controls takes no Tab stop of its own,
// which would show nothing: Tab goes from control to control, and the
// window scrolls the one with the focus into view (below).
void leaveTabToControls(QScrollArea* area);

// After Tab moved the focus: every scroll area between the focused widget
// and `top` scrolls to show it, with `margin` (of that area) pixels around
// it, so that the stop that has the keyboard is in view. An area whose whole
// content is the stop stays where it is.
void scrollFocusIntoView(QWidget* focused, const QWidget* top, const std::function<int(const QScrollArea*)>& margin);

// A control the style draws whole (a push button, flat or with its bevel, a
// tool button with its bevel, a chip, a drop-down) keeps its look and size:
// the style's own faint mark gives way to the ring, 2 pixels wide just
// inside the control's outline, in the focus mark's colour.
void showFocusRingInside(QAbstractButton* button);
void showFocusRing(QComboBox* box);
// A slider, which the style draws without an outline, shows the keyboard
// focus by the same ring drawn just outside it, over the room the layout
// leaves around it, so that nothing moves.
void showFocusRing(QSlider* slider);

} // namespace kestrune
