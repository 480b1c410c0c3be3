#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

class QToolButton;
class QWidget;

namespace kestrune {

// A row of exclusive choices shown as buttons (a page's tools, a dungeon's
// level chips, the arena's tiles) is one Tab stop, as a group of radio
// buttons is: Tab reaches the button of the current choice only, and the
// arrow keys move the choice, the one before (Left, Up) or after (Right,
// Down) as the page's model decides, given -1 or +1. The keyboard follows
// the choice. Space and Enter press the button that has the keyboard. Every
// button shows the focus ring.
class GridChoiceGroup final : public QObject {
public:
    GridChoiceGroup(QObject* owner, std::function<void(int step)> step);

    // The row's buttons in their order, replacing those given before, which
    // the page removes. When one of those had the keyboard, the next settle
    // gives it to the current choice. Buttons made after the page was built
    // join the end of the window's Tab order: with `after` given, they go
    // right after it instead, where they stand on screen.
    void setButtons(std::vector<QToolButton*> buttons, QWidget* after = nullptr);
    const std::vector<QPointer<QToolButton>>& buttons() const { return buttons_; }

    // After the page has shown its model: `current` (the current choice's
    // button; the first shown one when it is null or hidden) is the row's Tab
    // stop, and the keyboard, when a button of the row has it, goes there.
    void settle(QToolButton* current);

    bool hasKeyboard() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(int)> step_;
    std::vector<QPointer<QToolButton>> buttons_;
    bool keepKeyboard_ = false;
};

} // namespace kestrune
