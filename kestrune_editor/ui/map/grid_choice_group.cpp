/*
 * Moves the choice in a row of buttons by arrow key and keeps at most one of them in the Tab
 * order. An arrow press reaches the event filter, which calls step_; once the page shows its
 * changed model, it calls settle with the new current button. After setButtons the row has no Tab
 * stop until settle runs, and keepKeyboard_ carries the focus across that gap.
 */
#include "kestrune_editor/ui/map/grid_choice_group.hpp"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "kestrune_editor/ui/forms/focus_border.hpp"
#include "kestrune_editor/ui/map/grid_page_input.hpp"

namespace kestrune {

GridChoiceGroup::GridChoiceGroup(QObject* owner, std::function<void(int step)> step)
    : QObject(owner), step_(std::move(step)) {}

void GridChoiceGroup::setButtons(std::vector<QToolButton*> buttons, QWidget* after) {
    // Looked up before the old list is cleared. The flag stays set over repeated rebuilds until
    // settle uses it.
    keepKeyboard_ = keepKeyboard_ || hasKeyboard();
    for (const QPointer<QToolButton>& old : buttons_) {
        if (old) old->removeEventFilter(this);
    }
    buttons_.clear();
    for (QToolButton* button : buttons) {
        showToggleFocusRing(button);
        button->installEventFilter(this);
        buttons_.emplace_back(button);
        if (after != nullptr) {
            // Qt orders only widgets that take the focus.
            button->setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(after, button);
            // Chained, so that buttons A and B after W give the order W, A, B.
            after = button;
        }
        // Until the first settle, which makes the current choice the stop.
        button->setFocusPolicy(Qt::NoFocus);
    }
}

bool GridChoiceGroup::hasKeyboard() const {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr &&
           std::any_of(buttons_.begin(), buttons_.end(), [focused](const auto& button) { return button == focused; });
}

void GridChoiceGroup::settle(QToolButton* current) {
    if (current == nullptr || current->isHidden()) {
        current = nullptr;
        for (const QPointer<QToolButton>& button : buttons_) {
            // isHidden is false for a button that merely waits for its window to be shown, so this
            // works before the page appears. With no button left, the row has no Tab stop.
            if (button && !button->isHidden()) {
                current = button;
                break;
            }
        }
    }
    const bool follow = keepKeyboard_ || hasKeyboard();
    keepKeyboard_ = false;
    for (const QPointer<QToolButton>& button : buttons_) {
        if (button) button->setFocusPolicy(button == current ? Qt::TabFocus : Qt::NoFocus);
    }
    if (follow && current != nullptr && QApplication::focusWidget() != current) {
        current->setFocus(Qt::TabFocusReason);
        // A long row (the arena's tiles) scrolls to the choice.
        scrollFocusIntoView(current, current->window(), nullptr);
    }
}

bool GridChoiceGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys may carry the keypad modifier, as on macOS; with other modifiers the key passes
    // on to the button.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (step_) step_(-1);
        // Taken even without a step_, since a button would otherwise move the focus to a neighbour
        // by itself.
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (step_) step_(+1);
        return true;
    default:
        return false;
    }
}

} // namespace kestrune
