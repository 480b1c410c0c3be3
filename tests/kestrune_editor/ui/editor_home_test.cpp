/*
 * Drives the editor's home window through simulated clicks and key presses and checks what the
 * user sees: the welcome page, the recent list, the opened shell and the window title. Tests hand
 * the services of a ShellFixture to an EditorHome and call start() before the window opens
 * anything. The stored recent list, the scripted answers and the log of questions asked belong to
 * the fixture, so they can be compared with the window's own state. After the close button, tests
 * call flushDeletes() before they go on with the window.
 */
#include <cstdlib>
#include <filesystem>

#include <QDir>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/icons.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "kestrune_editor/ui/welcome_page.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The title is the value edited here because it can be checked both in the document and in the
// window title.
const JsonPath kTitle("module.json", {std::string("title")});

QLabel* errorLine(const EditorHome& home) { return home.welcomePage()->findChild<QLabel*>("welcome-error"); }

// Looks the rows up afresh on each call, so a test sees the list as it stands after an open, a
// close or a removal.
QList<QPushButton*> recentRows(const EditorHome& home) {
    return home.welcomePage()->findChildren<QPushButton*>("recent-open");
}

} // namespace

// Loading has two stages: start() puts the page into its loading state, and the outcome arrives
// when events are processed.
TEST(EditorHome, AFolderWithoutModuleJsonShowsTheErrorUnderTheButtons) {
    ShellFixture fixture;
    const std::string empty = (fixture.scratch() / "empty").generic_string();
    std::filesystem::create_directories(empty);
    // A folder given here is opened by start(); the tests that pass std::nullopt stay on the
    // welcome page instead.
    EditorHome home(empty, fixture.homeServices());
    home.show();

    home.start();
    // These checks must come before events are processed, while the load is still pending. The
    // three buttons are disabled meanwhile, so no second open can be asked for.
    EXPECT_TRUE(home.loading());
    EXPECT_TRUE(home.welcomePage()->findChild<QProgressBar*>("open-progress")->isVisible());
    for (const char* button : {"new-module", "generate-adventure", "open-folder"}) {
        EXPECT_FALSE(home.welcomePage()->findChild<QPushButton*>(button)->isEnabled()) << button;
    }
    QCoreApplication::processEvents();

    EXPECT_FALSE(home.loading());
    EXPECT_EQ(home.session(), nullptr);
    ASSERT_TRUE(home.error());
    EXPECT_EQ(*home.error(), "No module.json in " + empty);
    EXPECT_TRUE(errorLine(home)->isVisible());
    EXPECT_EQ(errorLine(home)->text().toStdString(), "No module.json in " + empty);
    EXPECT_EQ(errorLine(home)->palette().color(QPalette::WindowText), errorColor());
    EXPECT_FALSE(home.welcomePage()->findChild<QProgressBar*>("open-progress")->isVisible());
    // A folder that failed to open enters neither the window's list nor the stored one.
    EXPECT_TRUE(home.recent().empty());
    EXPECT_TRUE(fixture.recent->load().empty());
}

TEST(EditorHome, OpensAFolderIntoTheMainWindowAndPutsItFirstInTheRecentList) {
    ShellFixture fixture;
    // Seeded before the window is built, so that start() has a row to show.
    fixture.recent->add("/elsewhere/older");
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    EXPECT_EQ(recentRows(home).size(), 1);

    home.open(fixture.folder());

    // No events are processed in between: the session and the shell are there when open() returns.
    ASSERT_NE(home.session(), nullptr);
    ASSERT_NE(home.shell(), nullptr);
    EXPECT_FALSE(home.welcomePage()->isVisible());
    EXPECT_EQ(home.windowTitle(), "Harbor Town");
    // The newest folder stands first, and the stored list must agree with the window's.
    EXPECT_EQ(home.recent(), (std::vector<std::string>{fixture.folder(), "/elsewhere/older"}));
    EXPECT_EQ(fixture.recent->load(), home.recent());
    // The built-in files come from the asset manifest, without the engine's
    // package prefix.
    EXPECT_EQ(home.session()->builtinFiles(),
              (EditorSession::PathSet{"assets/fonts/missing.png", "assets/tiles/grass.png"}));
}

TEST(EditorHome, EditsUndoRedoSaveAndReopenWithNothingUnsaved) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    home.resize(1100, 720);
    home.show();
    home.start();
    home.open(fixture.folder());
    ASSERT_NE(home.session(), nullptr);
    // Qt delivers keyboard shortcuts only in the active window, so the Ctrl keys below depend on
    // this.
    QApplication::setActiveWindow(&home);

    EditorSession& session = *home.session();
    session.set(kTitle, "Harbor Town Revisited");
    // The leading bullet marks unsaved changes.
    EXPECT_TRUE(home.windowTitle().startsWith("• "));
    QTest::keyClick(home.shell(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(*session.document().get(kTitle), "Harbor Town");
    // Being dirty is measured against the saved state: undoing the one edit makes the document
    // unchanged again.
    EXPECT_FALSE(session.document().isDirty());
    QTest::keyClick(home.shell(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(*session.document().get(kTitle), "Harbor Town Revisited");
    QTest::keyClick(home.shell(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(home.shell()->messageLine()->currentText(), "Saved module.json");
    // The session's title follows the last validation run, not the edit, so a run is needed before
    // the new title can be expected.
    fixture.validate();
    EXPECT_EQ(home.windowTitle(), "Harbor Town Revisited");

    // Closing ends the session that the reference above leads to; from here on, ask home.session()
    // again.
    home.shell()->findChild<QToolButton*>("close-module")->click();
    flushDeletes();
    EXPECT_EQ(home.session(), nullptr);
    EXPECT_TRUE(home.welcomePage()->isVisible());
    EXPECT_EQ(home.windowTitle(), "Kestrune Module Editor");
    ASSERT_EQ(recentRows(home).size(), 1);

    recentRows(home).front()->click();
    ASSERT_NE(home.session(), nullptr);
    // A reopened module starts from the files on disk: the saved title is there, and the undo
    // history of the earlier session is not.
    EXPECT_FALSE(home.session()->document().isDirty());
    EXPECT_EQ(*home.session()->document().get(kTitle), "Harbor Town Revisited");
    EXPECT_FALSE(home.session()->history().canUndo());
}

TEST(EditorHome, RemovingARecentFolderRewritesTheList) {
    ShellFixture fixture;
    // The last folder added comes first, so the list reads a, b and the front button below belongs
    // to /modules/a.
    fixture.recent->add("/modules/b");
    fixture.recent->add("/modules/a");
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    const auto forget = home.welcomePage()->findChildren<QToolButton*>("forget-recent");
    ASSERT_EQ(forget.size(), 2);
    EXPECT_EQ(forget.front()->toolTip(), "Remove from list");

    forget.front()->click();

    // The click changes the window's list and the stored one together; only /modules/b is left in
    // both.
    EXPECT_EQ(home.recent(), std::vector<std::string>{"/modules/b"});
    EXPECT_EQ(fixture.recent->load(), std::vector<std::string>{"/modules/b"});
    EXPECT_EQ(recentRows(home).size(), 1);
}

TEST(EditorHome, OpeningAFolderAgainKeepsItOnceInTheList) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    // The second round opens a folder that the first round already put in the list, which must
    // move the entry and not add another.
    for (int i = 0; i < 2; ++i) {
        home.open(fixture.folder());
        ASSERT_NE(home.shell(), nullptr);
        home.shell()->findChild<QToolButton*>("close-module")->click();
        flushDeletes();
    }
    EXPECT_EQ(home.recent(), std::vector<std::string>{fixture.folder()});
}

TEST(EditorHome, ThePickedFolderOpensAndACancelledPickerDoesNothing) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    auto* open = home.welcomePage()->findChild<QPushButton*>("open-folder");
    // No folder is queued in the asker yet, which stands for a cancelled picker: no session, and
    // no error either.
    open->click();
    EXPECT_EQ(home.session(), nullptr);
    EXPECT_FALSE(home.error());

    fixture.asker->folders.push_back(QString::fromStdString(fixture.folder()));
    open->click();
    EXPECT_NE(home.session(), nullptr);
    // The cancelled picker counts as a question too, hence two.
    EXPECT_EQ(fixture.asker->asked.size(), 2u);

    // The picker opens beside the newest recent module; with none yet, in
    // the home folder, never in the program's working folder.
    home.shell()->findChild<QToolButton*>("close-module")->click();
    flushDeletes();
    // Only the folder named in this third question matters. The module opened above is now the
    // newest recent one, so a module at /games/town would make the picker start in /games.
    home.welcomePage()->findChild<QPushButton*>("open-folder")->click();
    ASSERT_EQ(fixture.asker->asked.size(), 3u);
    EXPECT_EQ(fixture.asker->asked[0], "Open a game module folder in " + QDir::homePath());
    EXPECT_EQ(fixture.asker->asked[2],
              "Open a game module folder in " + QString::fromStdString(fixture.moduleRoot().parent_path().generic_string()));
}

TEST(EditorHome, GenerateAdventureIsOfferedWhileNothingLoads) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    // The window is never shown here: isEnabled() does not depend on that, while isVisible()
    // would.
    home.start();
    for (const char* button : {"new-module", "generate-adventure", "open-folder"}) {
        EXPECT_TRUE(home.welcomePage()->findChild<QPushButton*>(button)->isEnabled()) << button;
    }
}

TEST(EditorHome, ClosingTheWindowWithUnsavedChangesAsksFirst) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    home.open(fixture.folder());
    home.session()->set(kTitle, "Unsaved");
    // The answers are used in order: the first close is cancelled, the second discards the change.
    fixture.asker->unsavedAnswers = {UnsavedAnswer::cancel, UnsavedAnswer::discard};

    // QWidget::close() returns false when the window refuses to close, so the cancelled attempt
    // leaves it visible.
    EXPECT_FALSE(home.close());
    EXPECT_TRUE(home.isVisible());
    EXPECT_TRUE(home.close());
    EXPECT_FALSE(home.isVisible());
    // The second attempt asks again; a cancelled answer is not remembered.
    EXPECT_EQ(fixture.asker->asked.size(), 2u);
}

TEST(EditorHome, AnEntryDifferingOnlyInLetterCaseGivesWayToTheLatestOpen) {
    ShellFixture fixture;
    const std::string shouted = QString::fromStdString(fixture.folder()).toUpper().toStdString();
    // Before the open the list reads /modules/other, then the upper-case spelling. Opening the
    // real folder drops that spelling and puts its own in front, so two entries remain and not
    // three.
    fixture.recent->add(shouted);
    fixture.recent->add("/modules/other");
    EditorHome home(std::nullopt, fixture.homeServices());
    home.start();
    home.open(fixture.folder());
    EXPECT_EQ(home.recent(), (std::vector<std::string>{fixture.folder(), "/modules/other"}));
}

// A recent folder's row opens with Enter as with Space, as the platform's
// buttons do.
TEST(EditorHome, ARecentRowOpensWithEnterOrSpace) {
    // Qt tells Return on the main keys from Enter on the number pad, so both are tried. Each key
    // gets its own fixture and window, since a successful press leaves the welcome page.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ShellFixture fixture;
        fixture.recent->add(fixture.folder());
        EditorHome home(std::nullopt, fixture.homeServices());
        home.show();
        QApplication::setActiveWindow(&home);
        home.start();
        ASSERT_EQ(recentRows(home).size(), 1);
        QPushButton* row = recentRows(home).front();
        // The row shows once the events waiting are processed.
        QCoreApplication::processEvents();
        ASSERT_TRUE(row->isVisible());
        // A widget takes the focus only when it is visible in the active window, which is why the
        // window is activated and the row awaited first.
        row->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(row->hasFocus());
        QTest::keyClick(row, key);
        // Opening may need more than one round of events. Five rounds at most, so a row that does
        // not open fails the check below and does not hang the test.
        for (int round = 0; round < 5 && home.shell() == nullptr; ++round) QCoreApplication::processEvents();
        EXPECT_NE(home.shell(), nullptr);
    }
}

// Tab goes from button to button of the welcome page: the page's scroll
// area, which would show nothing, is no stop. (FocusMarkSweep measures how
// plainly each shows the keyboard.)
TEST(EditorHome, TabGoesRoundTheWelcomeButtonsOnly) {
    ShellFixture fixture;
    // Without a recent folder there would be no "recent-open" or "forget-recent" button to find
    // below.
    fixture.recent->add(fixture.folder());
    EditorHome home(std::nullopt, fixture.homeServices());
    home.resize(1280, 800);
    home.show();
    QApplication::setActiveWindow(&home);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&home));
    home.start();
    QCoreApplication::processEvents();
    WelcomePage* page = home.welcomePage();
    std::vector<QWidget*> buttons;
    // The names stand in the expected Tab order: the big buttons first, then the recent row and
    // its remove button.
    for (const char* name : {"open-folder", "new-module", "generate-adventure", "recent-open", "forget-recent"}) {
        buttons.push_back(page->findChild<QWidget*>(name));
        ASSERT_NE(buttons.back(), nullptr) << name;
    }

    // The whole sequence is compared, so an extra stop, a missing button or a changed order fails
    // alike.
    EXPECT_EQ(tabCycle(*buttons.front(), 10), buttons) << "Tab goes round the buttons, and nothing else";
}

// Enter and Return press the focused big button, as Space does.
TEST(EditorHome, EnterPressesTheFocusedWelcomeButton) {
    // Here asked is only the beginning of the expected question, because the picker's question
    // ends with a folder that differs between machines.
    struct Case {
        const char* button;
        Qt::Key key;
        QString asked;
    };
    const std::vector<Case> cases = {
        {"open-folder", Qt::Key_Return, "Open a game module folder in "},
        {"new-module", Qt::Key_Enter, "New module in (none)"},
        {"generate-adventure", Qt::Key_Return, "Generate adventure in (none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ShellFixture fixture;
        EditorHome home(std::nullopt, fixture.homeServices());
        home.show();
        QApplication::setActiveWindow(&home);
        home.start();
        auto* button = home.welcomePage()->findChild<QPushButton*>(c.button);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, c.key);
        // Exactly one question: a press must not trigger the button twice. It is an ASSERT because
        // front() below needs an entry.
        ASSERT_EQ(fixture.asker->asked.size(), 1u);
        EXPECT_TRUE(fixture.asker->asked.front().startsWith(c.asked)) << fixture.asker->asked.front().toStdString();
    }
}

// An opened module's window gives the keyboard to the tree, on its first
// row, which shows it: the arrows work at once. Closing the module gives it
// to the welcome page's first button.
TEST(EditorHome, TheTreeTakesTheKeyboardWhenAModuleOpensAndTheFirstButtonAfterClose) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    // The window takes the keyboard once it is up, after the module opened.
    QApplication::setActiveWindow(nullptr);
    home.show();
    home.start();
    home.open(fixture.folder());
    ASSERT_NE(home.shell(), nullptr);
    QApplication::setActiveWindow(&home);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&home));
    QCoreApplication::processEvents();
    auto* tree = home.shell()->findChild<ModuleTreeView*>("module-tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->hasFocus());
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("module.json"));
    // Taken while the tree has the focus. Once the focus has moved to the close button, a second
    // picture is compared with this one, and the difference is the focus mark.
    const QImage framed = shownPixels(*tree->viewport());
    home.shell()->findChild<QWidget*>("close-module")->setFocus(Qt::TabFocusReason);
    EXPECT_GE(focusMarkContrast(shownPixels(*tree->viewport()), framed), kFocusMarkContrast)
        << "the keyboard's row shows";
    tree->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tree, Qt::Key_Down);
    // One step down from the first row lands on the second, index 1.
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>(tree->rows()[1].key));

    auto* close = home.shell()->findChild<QToolButton*>("close-module");
    close->setFocus(Qt::TabFocusReason);
    // The close button has the focus when it is deleted with the shell, so the window must pass
    // the focus on itself.
    QTest::keyClick(close, Qt::Key_Return);
    flushDeletes();
    ASSERT_EQ(home.shell(), nullptr);
    EXPECT_TRUE(home.welcomePage()->findChild<QPushButton*>("open-folder")->hasFocus());
}
