/*
 * Drives the whole main window through shortcuts, toolbar buttons and session edits, then checks
 * what it shows: titles, messages, tooltips, enabled states and menu entries. A test makes a
 * ShellFixture first and an OpenShell over it, which opens a session and a window on that session.
 * Edits go straight into the session, and the window must have followed by the next check, with no
 * event processing asked for in between. Keys are sent to the window itself, so they act as
 * shortcuts and not as typing.
 */
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const JsonPath kTitle("module.json", {std::string("title")});

// A main window over a session of the fixture, shown and active so that its
// shortcuts answer.
struct OpenShell {
    explicit OpenShell(ShellFixture& fixture, std::function<void()> onClose = {})
        : session(fixture.makeSession()), shell(*session, fixture.shellServices(), std::move(onClose)) {
        shell.resize(1100, 720);
        shell.show();
        QApplication::setActiveWindow(&shell);
        shell.setFocus();
    }

    QString message() const { return shell.messageLine()->currentText(); }
    QToolButton* tool(const char* name) const { return shell.findChild<QToolButton*>(name); }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&shell, static_cast<Qt::Key>(key), modifiers);
    }

    // Declared before the shell, which is built on `*session`: members are made in this order and
    // destroyed in reverse, so the session outlives the window that refers to it.
    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

} // namespace

TEST(EditorShell, TitleCarriesTheDirtyMarkUntilSaved) {
    ShellFixture fixture;
    OpenShell open(fixture);
    EXPECT_EQ(open.shell.windowTitle(), "Harbor Town");
    EXPECT_FALSE(open.tool("save")->isEnabled());

    open.session->set(kTitle, "Harbor Town (draft)");
    EXPECT_TRUE(open.shell.windowTitle().startsWith("• ")) << open.shell.windowTitle().toStdString();
    EXPECT_EQ(open.shell.findChild<QLabel*>("module-title")->text(), open.shell.windowTitle());
    EXPECT_TRUE(open.tool("save")->isEnabled());

    open.press(Qt::Key_S);
    EXPECT_EQ(open.message(), "Saved module.json");
    EXPECT_FALSE(open.shell.windowTitle().startsWith("• "));
    EXPECT_FALSE(open.tool("save")->isEnabled());
}

TEST(EditorShell, CtrlSSavesEvenWithNothingChanged) {
    ShellFixture fixture;
    OpenShell open(fixture);
    open.session->set(kTitle, "Harbor");
    open.session->set(JsonPath("maps/town.json", {std::string("name")}), "Old Harbor");

    open.press(Qt::Key_S);
    // The title in module.json was edited first, yet maps/town.json is named first, so the message
    // does not follow the order of the edits.
    EXPECT_EQ(open.message(), "Saved maps/town.json, module.json");
    EXPECT_EQ(open.shell.messageLine()->lastDuration(), EditorShell::messageMs);
    open.press(Qt::Key_S);
    EXPECT_EQ(open.message(), "Nothing to save.");
}

TEST(EditorShell, UndoAndRedoFromKeysAndToolbar) {
    ShellFixture fixture;
    OpenShell open(fixture);
    EXPECT_FALSE(open.tool("undo")->isEnabled());
    // With no step to undo or redo the tooltip is the bare word. Once there is a step, it gains
    // that step's label and the shortcut, as in "Undo Set title (Ctrl+Z)".
    EXPECT_EQ(open.tool("undo")->toolTip(), "Undo");
    EXPECT_EQ(open.tool("redo")->toolTip(), "Redo");

    open.session->set(kTitle, "Harbor");
    EXPECT_TRUE(open.tool("undo")->isEnabled());
    EXPECT_EQ(open.tool("undo")->toolTip(), "Undo Set title (Ctrl+Z)");

    open.press(Qt::Key_Z);
    EXPECT_EQ(*open.session->document().get(kTitle), "Harbor Town");
    // Undoing the only edit brings the document back to its unedited state, so the dirty mark goes
    // without a save.
    EXPECT_FALSE(open.shell.windowTitle().startsWith("• "));
    EXPECT_EQ(open.tool("redo")->toolTip(), "Redo Set title (Ctrl+Y)");

    open.press(Qt::Key_Y);
    EXPECT_EQ(*open.session->document().get(kTitle), "Harbor");
    // Takes the title back once more, so that Ctrl+Shift+Z on the next line has a step to redo and
    // is shown to work like Ctrl+Y.
    open.press(Qt::Key_Z);
    open.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(*open.session->document().get(kTitle), "Harbor");
    // Nothing left to redo: the key does nothing.
    open.press(Qt::Key_Y);
    EXPECT_EQ(*open.session->document().get(kTitle), "Harbor");

    open.tool("undo")->click();
    EXPECT_EQ(*open.session->document().get(kTitle), "Harbor Town");
    open.tool("redo")->click();
    EXPECT_EQ(*open.session->document().get(kTitle), "Harbor");
}

TEST(EditorShell, AFreshWindowShowsTheSelectPrompt) {
    ShellFixture fixture;
    OpenShell open(fixture);
    EXPECT_EQ(open.shell.pageIdentity(), "none");
    const auto* prompt = open.shell.page()->findChild<QLabel*>("page-message");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "Select an entry in the tree.");
    // The maps group is already open in the tree before anything is selected, and no other group
    // is.
    EXPECT_EQ(open.shell.expanded(), (std::set<std::string>{"group:maps/"}));
}

TEST(EditorShell, TheNewMenuListsTheCreationWizards) {
    ShellFixture fixture;
    OpenShell open(fixture);
    // Asserted before use, because the lines below call through these pointers without a check.
    for (const char* name : {"new-menu", "generate-menu"}) ASSERT_NE(open.tool(name), nullptr) << name;
    EXPECT_TRUE(open.tool("new-menu")->isEnabled());
    QStringList entries;
    for (QAction* item : open.tool("new-menu")->menu()->actions()) entries << item->text();
    // Compares the whole list, so an added, missing or reordered entry fails here too.
    EXPECT_EQ(entries, (QStringList{"New NPC", "New monster", "New shop", "New event", "New quest", "New variable"}));
    EXPECT_TRUE(open.tool("generate-menu")->isEnabled());
    EXPECT_EQ(open.tool("new-menu")->toolTip(), "Create with a wizard");
    EXPECT_EQ(open.tool("generate-menu")->toolTip(), "Let the editor generate content");
    EXPECT_EQ(open.tool("play-test")->toolTip(), "Play-test (saves, then starts the game with this module)");
    EXPECT_EQ(open.tool("pack")->toolTip(), "Pack into a module package (.zip)");
    EXPECT_EQ(open.tool("close-module")->toolTip(), "Close module");
}
