#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog that, as the editor's forms do, takes Enter for itself so that
// Enter in a field never closes it.
class SwallowingDialog final : public QDialog {
public:
    SwallowingDialog() {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        push = new QPushButton("Create", this);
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
    QTest::keyClick(dialog.push, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog.pushed, 2);
    dialog.tool->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.tool, Qt::Key_Enter);
    EXPECT_EQ(dialog.tooled, 1);
    EXPECT_EQ(dialog.swallowed, 0);

    dialog.push->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.push, Qt::Key_Return, Qt::ControlModifier);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(dialog.push, &held);
    EXPECT_EQ(dialog.pushed, 2);
    dialog.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.field, Qt::Key_Return);
    EXPECT_EQ(dialog.pushed, 2);
    EXPECT_EQ(dialog.swallowed, 2) << "Ctrl+Return and Enter in the field go on to the dialog";
    EXPECT_TRUE(dialog.isVisible());
}

// Enter on a button with a menu drops the menu, as Space does.
TEST(EnterPressesButtons, AMenuButtonDropsItsMenu) {
    SwallowingDialog dialog;
    QMenu menu;
    menu.addAction("First");
    dialog.tool->setMenu(&menu);
    dialog.tool->setPopupMode(QToolButton::InstantPopup);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.tool->setFocus(Qt::TabFocusReason);
    bool dropped = false;
    QTimer::singleShot(0, [&dropped, &menu] {
        dropped = QApplication::activePopupWidget() == &menu;
        menu.close();
    });
    QTest::keyClick(dialog.tool, Qt::Key_Return);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(dialog.tooled, 0);
}
