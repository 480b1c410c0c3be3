/*
 * An application-wide event filter sees key presses before the focused widget does and turns a
 * plain Enter on a tool button or push button into a click or an opened menu. Returning true
 * swallows the event, so neither the button nor its dialog acts on it as well; returning false
 * lets it go on as usual.
 */
#include "kestrune_editor/ui/enter_presses_button.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace kestrune {

namespace {

// The keypad's Enter arrives with KeypadModifier set, so that bit is masked out first; Shift, Ctrl
// or Alt still make it fail.
bool isPlainEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Check boxes and radio buttons are left out: on the desktop, Enter never
// toggles them.
class EnterPressesButtons final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!isPlainEnter(key)) return false;
        if (auto* tool = qobject_cast<QToolButton*>(watched)) return press(*tool, key);
        if (auto* push = qobject_cast<QPushButton*>(watched)) return press(*push, key);
        return false;
    }

private:
    template <typename Button>
    static bool press(Button& button, const QKeyEvent& key) {
        if (!button.isEnabled() || !button.isVisible()) return false;
        // Repeats are swallowed, not passed on, or a held key would reach the dialog's own
        // handling.
        if (key.isAutoRepeat()) return true;
        if (button.menu() != nullptr) {
            button.showMenu();
        } else {
            button.click();
        }
        return true;
    }
};

} // namespace

void enterPressesButtons(QApplication& app) {
    static const char* const installed = "kestrune-enter-presses-buttons";
    // The property marks the filter as installed, so a further call adds none; the application
    // owns the filter as its parent.
    if (app.property(installed).toBool()) return;
    app.setProperty(installed, true);
    app.installEventFilter(new EnterPressesButtons(&app));
}

} // namespace kestrune
