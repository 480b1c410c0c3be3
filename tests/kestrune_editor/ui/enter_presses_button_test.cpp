/*
 * Checks that Enter presses whichever button has the keyboard focus, even in a dialog that handles
 * Enter itself. The first two tests use a small dialog that counts button clicks and the Enter
 * keys that got as far as the dialog, so a press and a key passed on can be told apart. The last
 * test runs one table over the editor's own dialogs: open, focus a button by name, press Return,
 * then look at what changed. Each dialog must be shown and active before it is given focus, as a
 * widget has the keyboard only in the active window.
 */
#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/names_dialog.hpp"
#include "kestrune_editor/ui/new_module_dialog.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/rename_dialog.hpp"
#include "kestrune_editor/ui/shell/new_place_dialog.hpp"

namespace {

// A dialog that, as the editor's forms do, takes Enter for itself so that
// Enter in a field never closes it.
class SwallowingDialog final : public QDialog {
public:
    SwallowingDialog() {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        push = new QPushButton("Create", this);
        // An auto-default QPushButton presses itself on Enter. With that off, a click on Enter has
        // to come from the behaviour under test and not from Qt's own.
        push->setAutoDefault(false);
        tool = new QToolButton(this);
        tool->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(field);
        layout->addWidget(push);
        layout->addWidget(tool);
        QObject::connect(push, &QPushButton::clicked, [this] { ++pushed; });
        QObject::connect(tool, &QToolButton::clicked, [this] { ++tooled; });
    }

    QLineEdit* field = nullptr;
    QPushButton* push = nullptr;
    QToolButton* tool = nullptr;
    int pushed = 0;
    int tooled = 0;
    int swallowed = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Qt hands a key that the focused widget ignores on to its parent, so this counts the
            // Enter keys no child took. Returning without the base call keeps QDialog from
            // pressing a default button.
            ++swallowed;
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace

// Enter, Return and the keypad's Enter press the focused button, ahead of a
// dialog that takes Enter for itself; Enter in a field, with a modifier, or
// held down presses nothing.
TEST(EnterPressesButtons, TheFocusedButtonAndNothingElse) {
    SwallowingDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    dialog.push->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.push, Qt::Key_Return);
    // The keypad's Enter arrives with KeypadModifier set, which must not count as a modifier the
    // way Ctrl does below.
    QTest::keyClick(dialog.push, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog.pushed, 2);
    dialog.tool->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.tool, Qt::Key_Enter);
    EXPECT_EQ(dialog.tooled, 1);
    EXPECT_EQ(dialog.swallowed, 0);

    dialog.push->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.push, Qt::Key_Return, Qt::ControlModifier);
    // The last argument marks the event as an auto-repeat, as from a key held down. keyClick has
    // no way to say that, so the event is built and sent by hand.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(dialog.push, &held);
    EXPECT_EQ(dialog.pushed, 2);
    dialog.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.field, Qt::Key_Return);
    EXPECT_EQ(dialog.pushed, 2);
    // Three keys were sent since the count was 0: Ctrl+Return, the held Return and Return in the
    // field. A count of 2 means the held one stopped at the button, without pressing it.
    EXPECT_EQ(dialog.swallowed, 2) << "Ctrl+Return and Enter in the field go on to the dialog";
    EXPECT_TRUE(dialog.isVisible());
}

// Enter on a button with a menu drops the menu, as Space does.
TEST(EnterPressesButtons, AMenuButtonDropsItsMenu) {
    SwallowingDialog dialog;
    QMenu menu;
    menu.addAction("First");
    dialog.tool->setMenu(&menu);
    // With InstantPopup a press opens the menu and the button's own click is not sent, which is
    // why `tooled` stays 0 below.
    dialog.tool->setPopupMode(QToolButton::InstantPopup);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.tool->setFocus(Qt::TabFocusReason);
    bool dropped = false;
    // Queued before the key press, because the open menu keeps that call in an event loop of its
    // own until it closes. The timer fires inside that loop, notes which popup is up and closes
    // it, which lets the key press return.
    QTimer::singleShot(0, [&dropped, &menu] {
        dropped = QApplication::activePopupWidget() == &menu;
        menu.close();
    });
    QTest::keyClick(dialog.tool, Qt::Key_Return);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(dialog.tooled, 0);
}

// Enter presses the focused button of each of the editor's dialogs, as Space
// does: their own key handling (a default button, Enter taken from the
// fields) comes after it.
TEST(EnterPressesButtons, InEveryDialog) {
    using kestrune::MakePortraitDialog;
    using kestrune::NamesDialog;
    using kestrune::NewModuleDialog;
    using kestrune::NewPlaceDialog;
    using kestrune::RenameDialog;
    // One row of the table. `open` makes a new dialog for its row, so no row sees what another
    // did, and `button` is the object name of the button to press.
    struct Case {
        std::function<std::unique_ptr<QDialog>()> open;
        const char* button;
        // What the press did.
        std::function<bool(QDialog&)> pressed;
    };
    const auto names = [] {
        return std::make_unique<NamesDialog>("fantasy", nullptr, [] { return int64_t{500}; });
    };
    // The portrait starts from seed 12 and the dice give 777, so 777 in the seed box can only come
    // from the press.
    const auto portrait = [] {
        kestrune::PortraitDialog start;
        start.start.id = "portrait";
        start.start.seed = 12;
        return std::make_unique<MakePortraitDialog>(start, nullptr, [] { return int64_t{777}; });
    };
    // The result alone would not do: a QDialog that was never closed already has the result 0,
    // which is Rejected. Only being hidden as well shows that the press closed it.
    const auto closed = [](QDialog::DialogCode code) {
        return [code](QDialog& dialog) { return !dialog.isVisible() && dialog.result() == code; };
    };
    const auto shows = [](const char* label) {
        return [label](QDialog& dialog) {
            auto* line = dialog.findChild<QLabel*>(label);
            return line != nullptr && line->isVisible();
        };
    };
    const std::vector<Case> cases = {
        {names, "names-chip", shows("names-copied")},
        {[] {
             // The counter hands out 500 on the first call and 501 on the second. "Seed 501"
             // therefore means that the dialog drew once before the press and once for it.
             auto dialog = std::make_unique<NamesDialog>("fantasy", nullptr, [next = int64_t{500}]() mutable {
                 return next++;
             });
             return dialog;
         },
         "names-more",
         [](QDialog& dialog) { return dialog.findChild<QLabel*>("names-seed")->text() == "Seed 501"; }},
        {names, "names-close", closed(QDialog::Rejected)},
        {portrait, "portrait-dice",
         [](QDialog& dialog) { return dialog.findChild<QLineEdit*>("portrait-seed")->text() == "777"; }},
        {portrait, "portrait-cancel", closed(QDialog::Rejected)},
        {portrait, "portrait-save",
         [](QDialog& dialog) {
             // The cast holds because this row's factory makes a MakePortraitDialog.
             return !dialog.isVisible() && static_cast<MakePortraitDialog&>(dialog).answers().has_value();
         }},
        {[] { return std::make_unique<NewModuleDialog>(std::nullopt, false); }, "new-module:cancel",
         closed(QDialog::Rejected)},
        {[] { return std::make_unique<RenameDialog>("fighter", std::set<std::string>{"mage"}, 1); }, "rename-ok",
         closed(QDialog::Accepted)},
        {[] { return std::make_unique<RenameDialog>("fighter", std::set<std::string>{"mage"}, 1); },
         "rename-cancel", closed(QDialog::Rejected)},
        {[] {
             auto dialog = std::make_unique<NewPlaceDialog>(true, std::set<std::string>{"town"});
             dialog->findChild<QLineEdit*>("new-place-id")->setText("harbor");
             return dialog;
         },
         "new-place-create", closed(QDialog::Accepted)},
        {[] { return std::make_unique<NewPlaceDialog>(false, std::set<std::string>{}); }, "new-place-cancel",
         closed(QDialog::Rejected)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::unique_ptr<QDialog> dialog = c.open();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        // Looked up as QAbstractButton, so that push buttons and tool buttons can share the table.
        auto* button = dialog->findChild<QAbstractButton*>(c.button);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        // keyClick sends the key to the given widget whether or not it has the focus, so the focus
        // has to be checked apart from it.
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_TRUE(c.pressed(*dialog));
    }
}
