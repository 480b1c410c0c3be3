/*
 * Covers the generator that completes an existing adventure, first as an open dialog and then run
 * from the shell's menu. The first test builds the WizardDialog straight from a session's context
 * and watches widgets come and go as a fix is ticked. The second needs no dialog: the fixture's
 * asker returns the answers, the menu action runs the generator on the session, and the outcome is
 * read from the history, the document and the message line.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Maps the widget's top-left corner into the dialog's coordinates, so heights compare even between
// widgets with different parents; the smaller value is higher up.
int topIn(const QWidget& dialog, const QWidget* widget) { return widget->mapTo(&dialog, QPoint(0, 0)).y(); }

} // namespace

TEST(FinishDialog, TheReportStandsAboveTheFieldsAndTheStoryFieldsShowWhileItIsTicked) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    const SessionWizardContext context(*session);
    WizardDialog dialog(finishGenerator(), context, Json::object(), false);
    dialog.show();

    auto* report = dialog.findChild<QLabel*>("wizard-report");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->text().toStdString(), finishReport(context));
    // Pins the wording itself, as the comparison above would still hold if finishReport and the
    // label changed together.
    EXPECT_TRUE(report->text().startsWith(QString::fromUtf8("Found:\n• world: There is no world map.")));
    auto* fixes = dialog.findChild<QWidget*>("wizard:fixes");
    ASSERT_NE(fixes, nullptr);
    EXPECT_LT(topIn(dialog, report), topIn(dialog, fixes));
    EXPECT_EQ(dialog.findChild<QToolButton*>("chip:fixes:story")->toolTip(),
              "Add a main quest with a way to win (joins your marks), side quests, intro and endings where missing");

    // The harbor lacks an ending, so the story is ticked and its fields show.
    EXPECT_NE(dialog.findChild<QWidget*>("wizard:giver"), nullptr);
    // Unticks the story. The fields are looked up only after flushDeletes, since findChild still
    // returns a widget that is waiting for its deletion.
    dialog.findChild<QToolButton*>("chip:fixes:story")->click();
    flushDeletes();
    for (const char* key : {"giver", "goal", "goalItem", "goalVar", "goalSite", "holds", "keys", "sides", "sideGivers"}) {
        EXPECT_EQ(dialog.findChild<QWidget*>(QString("wizard:") + key), nullptr) << key;
    }
    EXPECT_NE(dialog.findChild<QWidget*>("wizard:towns"), nullptr);
    dialog.findChild<QToolButton*>("chip:fixes:story")->click();
    flushDeletes();
    EXPECT_NE(dialog.findChild<QWidget*>("wizard:sideGivers"), nullptr);
    // Compares the pointer, not the text: the story fields are rebuilt on a tick, but the label
    // has to be the same object as before.
    EXPECT_EQ(dialog.findChild<QLabel*>("wizard-report"), report) << "the report is made once per opening";
}

TEST(FinishDialog, AFinishFromTheMenuIsOneStepNamedAfterItsSeed) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    EditorShell shell(*session, fixture.shellServices(), {});
    shell.resize(1100, 720);
    shell.show();
    // Starts from the wizard's own initial answers and leaves "story" out of the fixes. The fixed
    // seed is what makes the undo label and the message below predictable.
    fixture.asker->onWizard = [](const Wizard& wizard, const WizardContext& context, const Json& preset) {
        Json values = wizard.initial(context, preset);
        values["fixes"] = Json::array({"world", "place"});
        values["towns"] = 1;
        values["dungeons"] = 1;
        values["seed"] = 5;
        return std::optional<WizardDialogResult>(values);
    };
    QAction* finish = nullptr;
    for (QAction* item : shell.findChild<QToolButton*>("generate-menu")->menu()->actions()) {
        if (item->objectName() == "generator:finish my adventure") finish = item;
    }
    ASSERT_NE(finish, nullptr);
    finish->trigger();

    ASSERT_EQ(fixture.asker->wizards.size(), 1u);
    EXPECT_EQ(fixture.asker->wizards[0].first, "Finish my adventure");
    EXPECT_EQ(session->history().undoLabel(), "Finish adventure (seed 5)");
    ASSERT_NE(session->document().file("maps/world.json"), nullptr);
    EXPECT_TRUE(shell.messageLine()->currentText().startsWith(
        "Finish adventure: seed 5. Made the world map \"world\" with 1 towns and 1 dungeons. Put 1 of your place(s) "
        "on the world map: Harbor."))
        << shell.messageLine()->currentText().toStdString();
    // A single undo has to take the new world map away again, which ties the file to the one
    // labelled step.
    session->undo();
    EXPECT_EQ(session->document().file("maps/world.json"), nullptr);
}
