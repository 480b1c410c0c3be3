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

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_editor/ui/forms/condition_builder_dialog.hpp"
#include "kestrune_editor/ui/names_dialog.hpp"
#include "kestrune_editor/ui/new_module_dialog.hpp"
#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_editor/ui/rename_dialog.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/shell/new_place_dialog.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Every dialog of the editor, as a name and a way to make it.
struct NamedDialog {
    std::string name;
    std::function<QDialog*()> make;
};

std::vector<NamedDialog> everyDialog(EditorSession& session, const WizardContext& context) {
    std::vector<NamedDialog> dialogs;
    std::vector<const Wizard*> wizards = allWizards();
    wizards.insert(wizards.end(), allGenerators().begin(), allGenerators().end());
    for (const Wizard* wizard : wizards) {
        dialogs.push_back({wizard->title, [wizard, &context] {
                               return new WizardDialog(*wizard, context, Json{{"map", "town"}}, true);
                           }});
    }
    PortraitDialog portrait;
    portrait.start.id = "portrait";
    portrait.start.description = "old dwarf smith";
    dialogs.push_back({"Make a portrait", [portrait] { return new MakePortraitDialog(portrait); }});
    PortraitDialog forNpc = portrait;
    forNpc.npcs.push_back(PortraitNpc{"town/mayor", "mayor", "Mayor", "stout"});
    dialogs.push_back({"Make a portrait for a person", [forNpc] { return new MakePortraitDialog(forNpc); }});
    dialogs.push_back({"Names", [] { return new NamesDialog("fantasy"); }});
    dialogs.push_back({"New module", [] { return new NewModuleDialog(std::nullopt, false); }});
    dialogs.push_back({"Rename", [] { return new RenameDialog("fighter", {"mage"}, 1); }});
    dialogs.push_back({"New map", [] { return new NewPlaceDialog(true, {"town"}); }});
    dialogs.push_back({"New dungeon", [] { return new NewPlaceDialog(false, {}); }});
    dialogs.push_back({"Condition", [&session] {
                           return showConditionBuilder(nullptr, session, "", [](std::optional<std::string>) {});
                       }});
    return dialogs;
}

} // namespace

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
