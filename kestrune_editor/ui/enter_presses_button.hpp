#pragma once

class QApplication;

namespace kestrune {

// Enter and Return press the focused button, as Space does, in every window
// and dialog: a button with a menu drops its menu, any other button is
// clicked. Keys held down repeat nothing, and Enter with a modifier, or in
// any other control (a text field, a list), goes on as before, so that Enter
// in a field never submits a dialog. Installed once on the application,
// ahead of every widget's and dialog's own key handling.
void enterPressesButtons(QApplication& app);

} // namespace kestrune
