#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "tests/kestrune_editor/ui/every_dialog.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

// No multi-line text box of any dialog keeps the keyboard: Tab and
// Shift+Tab leave it, as from every other field, and type no tab into it;
// each box shows the focus by its border.
TEST(DialogKeyboard, TabAndShiftTabLeaveEveryMultiLineBox) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    fixture.validate();
    const SessionWizardContext context(*session);
    std::size_t boxes = 0;
    for (const NamedDialog& named : everyDialog(*session, context)) {
        SCOPED_TRACE(named.name);
        std::unique_ptr<QDialog> dialog(named.make());
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        std::vector<QWidget*> found;
        for (QPlainTextEdit* box : dialog->findChildren<QPlainTextEdit*>()) found.push_back(box);
        for (QTextEdit* box : dialog->findChildren<QTextEdit*>()) found.push_back(box);
        for (QWidget* box : found) {
            if (!box->isVisibleTo(dialog.get())) continue;
            SCOPED_TRACE(box->objectName().toStdString());
            ++boxes;
            const auto text = [box] {
                if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
                return qobject_cast<QTextEdit*>(box)->toPlainText();
            };
            const QString before = text();
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Tab);
            QWidget* after = QApplication::focusWidget();
            EXPECT_NE(after, box) << "Tab leaves the box";
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_NE(QApplication::focusWidget(), box) << "Shift+Tab leaves the box";
            EXPECT_EQ(text(), before) << "no tab typed";
            if (after != nullptr && after != box) expectFocusBorder(*box, after);
        }
        dialog->hide();
    }
    // The New NPC's Greeting and Job, the quest's texts, the event's
    // message and the portrait's description at least.
    EXPECT_GE(boxes, 8u);
}

// The portrait dialog opens with the keyboard in its first field, the
// description (the person chooser above it is a drop-down), which shows it.
TEST(DialogKeyboard, ThePortraitDialogOpensInTheDescription) {
    PortraitDialog plain;
    plain.start.id = "portrait";
    PortraitDialog forNpc = plain;
    forNpc.npcs.push_back(PortraitNpc{"town/mayor", "mayor", "Mayor", "stout"});
    for (const PortraitDialog& dialog : {plain, forNpc}) {
        SCOPED_TRACE(dialog.npcs.size());
        MakePortraitDialog window(dialog);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName().toStdString(), "portrait-description");
        EXPECT_TRUE(bordersInHighlight(*focus));
    }
}
