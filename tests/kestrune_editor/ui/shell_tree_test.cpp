/*
 * Drives an editor window over a copied fixture module with simulated mouse and keyboard input,
 * and checks how the module tree, the page, the problems list and the session answer one another.
 * A test first changes the module's files where it needs to, then builds the window, which reads
 * them, and then clicks tree rows or edits the session directly. Results are read back from the
 * tree's current rows, the session's selected key, the page identity and the message line.
 * Validation runs when the test fires it through the fixture, so its states can be observed one at
 * a time.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/gen_marks.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "kestrune_editor/ui/problems_panel.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// A shown editor window with its session, both made from one fixture. The fixture has to outlive
// it, because the launch service handed to the shell keeps a pointer to the fixture. Files of the
// module must be written before this is constructed, since the document is opened here.
struct Window {
    explicit Window(ShellFixture& fixture) : session(fixture.makeSession()), shell(*session, fixture.shellServices(), {}) {
        shell.resize(1100, 760);
        shell.show();
    }

    // Looked up by object name on each call, so the helpers below depend on the name "module-tree"
    // staying as it is.
    ModuleTreeView* tree() const { return shell.findChild<ModuleTreeView*>("module-tree"); }

    // Makes the window the active one, so that keys reach it.
    bool activate() {
        // Activation may arrive later through the window system, so the wait is needed before
        // focus can be asserted; false means that it timed out.
        QApplication::setActiveWindow(&shell);
        return QTest::qWaitForWindowActive(&shell);
    }

    // The place of a key among the rows the tree lists at the moment. A row inside a folded group
    // is not listed, so -1 means folded away as well as absent, and the tests use it to check
    // both.
    int rowOf(const std::string& key) const {
        const auto& rows = tree()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].key == key) return static_cast<int>(i);
        }
        return -1;
    }
    const TreeRow& row(const std::string& key) const {
        const int index = rowOf(key);
        // An ASSERT cannot be used in a function that returns a value. A missing key therefore
        // records a failure and falls back to row 0, so the caller still gets a row to read; its
        // further failures are then about the wrong row.
        EXPECT_GE(index, 0) << key;
        return tree()->rows().at(static_cast<std::size_t>(std::max(index, 0)));
    }
    // Clicks the centre of one part of a row, the label unless told otherwise. The ASSERTs here
    // leave only this function: the test is marked as failed but goes on after the call.
    void click(const std::string& key, ModuleTreeView::Part part = ModuleTreeView::Part::label) {
        const int index = rowOf(key);
        ASSERT_GE(index, 0) << key;
        // Scrolling comes before the rectangle is taken, because the click uses viewport
        // coordinates and these change with the scroll position.
        tree()->scrollTo(tree()->model()->index(index, 0));
        const QRect rect = tree()->partRect(index, part);
        ASSERT_FALSE(rect.isEmpty()) << key;
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> all;
        for (const auto& r : tree()->rows()) all.push_back(r.key);
        return all;
    }
    QString message() const { return shell.messageLine()->currentText(); }
    int problemsHeight() const { return shell.findChild<ProblemsPanel*>("problems-panel")->height(); }

    // Declared before the shell on purpose: the shell is built from *session, and members are
    // destroyed in reverse order, so the shell goes while its session is still alive.
    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the next line runs. Binary mode keeps line ends as given.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A person of the town map with a key the module does not know: a problem
// that points to the person.
void giveTheMayorAnUnknownKey(ShellFixture& fixture) {
    // The person stands at x 4, y 1 in a grid of two rows of six cells, so the position is inside
    // the map and the key "shoe" is what gives the problem.
    writeFile(fixture.moduleRoot() / "maps/town.json",
              R"({"id": "town", "name": "Harbor", "legend": {".": "grass"}, "rows": ["......", "......"],
                  "npcs": [{"id": "mayor", "name": "Mayor", "x": 4, "y": 1, "shoe": 1}]})");
}

// The place of that problem in the session's list; -1 when it is missing.
int problemOfTheMayor(const EditorSession& session) {
    const auto& problems = session.problems();
    // Problems may have no path, and one at the root of the file would name the map and not the
    // person, so both are passed over.
    const auto found = std::find_if(problems.begin(), problems.end(), [](const Problem& p) {
        return p.path && p.path->file() == "maps/town.json" && !p.path->isRoot();
    });
    // The offset serves as the row in the problems list too, which shows the problems in the
    // session's order.
    return found == problems.end() ? -1 : static_cast<int>(found - problems.begin());
}

} // namespace

// Checks the rows of a fresh window before anything is clicked. The Maps group starts unfolded
// with its one map at depth 1, while the Classes group starts folded but still counts its two
// entries in its label.
TEST(ShellTree, StartsWithTheMapsGroupOpen) {
    ShellFixture fixture;
    Window window(fixture);
    const auto keys = window.keys();
    EXPECT_EQ(keys.front(), "module.json");
    EXPECT_NE(std::find(keys.begin(), keys.end(), "maps/town.json"), keys.end());
    EXPECT_EQ(window.row("group:maps/").label, "Maps (1)");
    EXPECT_TRUE(window.row("group:maps/").expanded);
    EXPECT_TRUE(window.row("group:maps/").addButton);
    EXPECT_EQ(window.row("maps/town.json").depth, 1);
    EXPECT_TRUE(window.row("maps/town.json").moreButton);
    // The classes are listed only once their group is opened.
    EXPECT_EQ(window.rowOf("classes.json: classes[0]"), -1);
    EXPECT_EQ(window.row("group:classes.json: classes").label, "Classes (2)");
}

TEST(ShellTree, AChangedFileMarksItsRootRowAndAnEntityChangeOnlyTheTitle) {
    ShellFixture fixture;
    Window window(fixture);
    // The edit is to the map's name, yet the row goes on reading "town" and gains only the dot, so
    // the label does not come from the name.
    window.session->set(JsonPath("maps/town.json", {std::string("name")}), "Old Harbor");
    EXPECT_EQ(window.row("maps/town.json").label, "town •");
    EXPECT_EQ(window.row("module.json").label, "Module settings");
    EXPECT_TRUE(window.shell.windowTitle().startsWith("• "));

    // Undoing the single edit brings the file back to its saved state, which has to take the dot
    // away again.
    window.session->undo();
    EXPECT_EQ(window.row("maps/town.json").label, "town");
    window.session->set(JsonPath("classes.json", {std::string("classes"), int64_t{0}, std::string("name")}), "Warrior");
    // The group is opened after the edit so that the loop also covers the row of the changed
    // class, which would otherwise not be listed.
    window.click("group:classes.json: classes");
    for (const auto& row : window.tree()->rows()) EXPECT_FALSE(row.label.endsWith(" •")) << row.key;
    EXPECT_TRUE(window.shell.windowTitle().startsWith("• "));
}

TEST(ShellTree, ClickingAGroupTogglesItWithoutChangingTheSelection) {
    ShellFixture fixture;
    Window window(fixture);
    window.click("module.json");
    // Gives the session a selection to compare with; without one, a group click that wrongly
    // cleared it would go unnoticed.
    ASSERT_EQ(window.session->selectedKey(), std::optional<std::string>("module.json"));

    // The first click, on the label, unfolds the group and the second, on the arrow, folds it, so
    // both parts are shown to toggle. Maps starts open, so a single arrow click folds it.
    window.click("group:classes.json: classes");
    EXPECT_GE(window.rowOf("classes.json: classes[1]"), 0);
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("module.json"));
    window.click("group:classes.json: classes", ModuleTreeView::Part::arrow);
    EXPECT_EQ(window.rowOf("classes.json: classes[1]"), -1);
    window.click("group:maps/", ModuleTreeView::Part::arrow);
    EXPECT_EQ(window.rowOf("maps/town.json"), -1);
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("module.json"));
}

TEST(ShellTree, FollowsTheKeyboardHabitsOfATree) {
    ShellFixture fixture;
    Window window(fixture);
    ASSERT_TRUE(window.activate());
    window.click("maps/town.json");
    ModuleTreeView* tree = window.tree();
    ASSERT_TRUE(tree->hasFocus()) << "a click gives the tree the keyboard";
    const auto key = [tree](Qt::Key k) { QTest::keyClick(tree, k); };

    // Up onto a group moves the keyboard's row only: a group opens nothing.
    key(Qt::Key_Up);
    // The tree's current key and the session's selected key are separate things: Up has moved the
    // first to the group, while the second stays on the map and so keeps its page open.
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("group:maps/"));
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("maps/town.json"));
    key(Qt::Key_Left);
    EXPECT_EQ(window.rowOf("maps/town.json"), -1) << "Left folds";
    key(Qt::Key_Right);
    EXPECT_GE(window.rowOf("maps/town.json"), 0) << "Right unfolds";
    key(Qt::Key_Right);
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("maps/town.json")) << "then goes to the first child";
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("maps/town.json"));
    // Right has just landed on the map's row, which may be folded or not. If it is unfolded, one
    // Left is spent on folding it, so that the next Left is sure to start from a folded row.
    if (window.row("maps/town.json").expanded) {
        key(Qt::Key_Left);
        EXPECT_FALSE(window.row("maps/town.json").expanded) << "Left folds an unfolded row first";
    }
    key(Qt::Key_Left);
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("group:maps/")) << "Left on a folded row: its parent";

    // Down selects a row that opens a page; Enter hands the keyboard over.
    const int below = window.rowOf("group:maps/") - 1;
    // Despite its name, this index is that of the row above the Maps group. It must exist, or Up
    // would have nowhere to go.
    ASSERT_GE(below, 0);
    key(Qt::Key_Up);
    const std::string above = window.tree()->rows()[static_cast<std::size_t>(below)].key;
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>(above));
    // The row above may be a group, which opens no page and leaves the selection alone, so the
    // selection is compared only for a row that opens one.
    if (window.row(above).opens) {
        EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>(above));
    }
    window.click("module.json");
    key(Qt::Key_Return);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The check accepts any control inside the page, so it does not depend on which field a page
    // focuses first.
    EXPECT_TRUE(window.shell.page()->isAncestorOf(QApplication::focusWidget()));
}

// The menu key and Shift+F10 open the menu of the keyboard's row: the
// "More" menu of an entry, and on a group the menu that holds its Add; so
// the keyboard reaches every button of a row.
TEST(ShellTree, TheMenuKeyOpensTheRowsMenuAndReachesAdd) {
    ShellFixture fixture;
    Window window(fixture);
    ASSERT_TRUE(window.activate());
    window.click("maps/town.json");
    ModuleTreeView* tree = window.tree();
    ASSERT_TRUE(tree->hasFocus());
    // Gives null when no popup is open or when the open one is not a menu, so it also serves to
    // check that a menu is gone.
    const auto popup = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    const auto texts = [](QMenu* menu) {
        QStringList all;
        for (QAction* action : menu->actions()) all << action->text();
        return all;
    };
    // Deferred deletions are delivered here because the test does not return to an event loop
    // between its steps, and a closed menu waiting for deletion would otherwise linger.
    const auto close = [&popup] {
        if (QMenu* menu = popup()) menu->close();
        flushDeletes();
    };

    const QStringList more{QString::fromUtf8("Rename id…"), "Delete"};
    QTest::keyClick(tree, Qt::Key_Menu);
    // The key click returns with the menu still open, so the tree has to show it without blocking.
    // A menu that ran its own loop until closed would hang the test at the click.
    ASSERT_NE(popup(), nullptr) << "the Menu key";
    EXPECT_EQ(popup()->objectName(), "entity-menu");
    EXPECT_EQ(texts(popup()), more);
    close();
    QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(popup(), nullptr) << "Shift+F10";
    EXPECT_EQ(texts(popup()), more);
    close();
    // Where the platform sends the key as a context menu event instead.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(4, 4), tree->mapToGlobal(QPoint(4, 4)));
    // Sent straight to the tree, so the event is handled before the call returns and the popup can
    // be checked on the next line.
    QApplication::sendEvent(tree, &fromKeyboard);
    ASSERT_NE(popup(), nullptr) << "a context menu event from the keyboard";
    EXPECT_EQ(texts(popup()), more);
    close();

    // On the Maps group: Add asks for the new map.
    QTest::keyClick(tree, Qt::Key_Up);
    ASSERT_EQ(tree->currentKey(), std::optional<std::string>("group:maps/"));
    QTest::keyClick(tree, Qt::Key_Menu);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->objectName(), "tree-add-menu");
    EXPECT_EQ(texts(popup()), QStringList{"Add"});
    // Down moves onto the menu's one action and Return triggers it, which proves that Add can be
    // reached without the mouse.
    QTest::keyClick(popup(), Qt::Key_Down);
    QTest::keyClick(popup(), Qt::Key_Return);
    flushDeletes();
    EXPECT_EQ(popup(), nullptr);
    // No answer was scripted for the new place, so the asker dismisses the question and no map is
    // made; the question having been asked is the whole result.
    EXPECT_EQ(fixture.asker->asked.back(), "New map");

    // On an entity group: Add makes an entry, which is selected.
    window.click("group:classes.json: classes");
    // Starting from the second class, two presses of Up pass the first class and land on the
    // group: classes[1], classes[0], group.
    window.click("classes.json: classes[1]");
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Up);
    ASSERT_EQ(tree->currentKey(), std::optional<std::string>("group:classes.json: classes"));
    QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(popup(), nullptr);
    // The action is triggered directly and not through the menu, which does not close the menu,
    // hence the close that follows.
    popup()->actions().front()->trigger();
    close();
    // The group had two entries, so Add makes it three and the new one is at index 2, which is the
    // key selected next.
    EXPECT_EQ(window.row("group:classes.json: classes").label, "Classes (3)");
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("classes.json: classes[2]"));

    // A row with neither button has no menu.
    window.click("module.json");
    QTest::keyClick(tree, Qt::Key_Menu);
    EXPECT_EQ(popup(), nullptr);
}

// Reached from the keyboard, the tree brings the row the keyboard is on into
// view; a tree with no such row puts the keyboard on its first row.
TEST(ShellTree, TakingTheFocusBringsTheCurrentRowIntoView) {
    ShellFixture fixture;
    Window window(fixture);
    ASSERT_TRUE(window.activate());
    ModuleTreeView* tree = window.tree();
    QWidget* away = window.shell.findChild<QWidget*>("close-module");
    ASSERT_NE(away, nullptr);
    // The button stands directly before the tree in the Tab order, so one Tab from it enters the
    // tree the way a user would. Calling setFocus on the tree itself would not test that path.
    away->setFocus(Qt::TabFocusReason);
    QTest::keyClick(away, Qt::Key_Tab);
    ASSERT_TRUE(tree->hasFocus());
    // Nothing has been clicked yet, so the tree has no current row and falls back to the first
    // one.
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("module.json"));

    // A low window together with three opened groups makes the rows overflow the view; without a
    // scroll range the current row could not be moved out of sight.
    window.shell.resize(1100, 260);
    for (const char* group : {"group:classes.json: classes", "group:tiles.json: tiles", "group:items.json: items"}) {
        window.click(group);
    }
    window.click("maps/town.json");
    auto* bar = tree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The click had scrolled the map's row into view and made it current. Going back to the top
    // hides it while leaving it current.
    bar->setValue(0);
    const auto shown = [tree, &window] {
        // The row is looked up on each call, and its rectangle must lie wholly inside the
        // viewport, so a row cut off at the edge does not count as shown.
        const QRect row = tree->visualRect(tree->model()->index(window.rowOf("maps/town.json"), 0));
        return tree->viewport()->rect().contains(row);
    };
    ASSERT_FALSE(shown()) << "the current row is scrolled out of view";
    away->setFocus(Qt::TabFocusReason);
    QTest::keyClick(away, Qt::Key_Tab);
    ASSERT_TRUE(tree->hasFocus());
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("maps/town.json"));
    EXPECT_TRUE(shown());

    // Folded away, the current row is no longer shown: the keyboard goes on
    // the first row.
    window.click("group:maps/", ModuleTreeView::Part::arrow);
    // Confirms that the current row really has gone, so the first row reached below is the
    // fallback and not a row remembered by its index.
    ASSERT_EQ(window.rowOf("maps/town.json"), -1);
    away->setFocus(Qt::TabFocusReason);
    QTest::keyClick(away, Qt::Key_Tab);
    ASSERT_TRUE(tree->hasFocus());
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("module.json"));
}

// Home, End, Page Up and Page Down move the keyboard's row as in a list,
// selecting a row that opens a page as the arrows do.
TEST(ShellTree, HomeEndAndThePageKeysMoveAsInAList) {
    ShellFixture fixture;
    Window window(fixture);
    window.shell.resize(1100, 420);
    ASSERT_TRUE(window.activate());
    for (const char* group : {"group:classes.json: classes", "group:tiles.json: tiles", "group:items.json: items"}) {
        window.click(group);
    }
    window.click("maps/town.json");
    ModuleTreeView* tree = window.tree();
    ASSERT_TRUE(tree->hasFocus());
    // Taken once all groups are open. The keys pressed below only move between rows and fold
    // nothing, so these indexes stay valid to the end of the test.
    const std::vector<std::string> keys = window.keys();
    const int inView = tree->viewport()->height() / ModuleTreeView::rowHeight;
    // Leaves rows beyond the page, so that Page Down and End reach different rows. If 10 rows fit,
    // there must be at least 13, and Page Down from row 0 stops at row 9.
    ASSERT_LT(inView, static_cast<int>(keys.size()) - 2) << "the rows fill more than a page";

    QTest::keyClick(tree, Qt::Key_End);
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>(keys.back()));
    QTest::keyClick(tree, Qt::Key_Home);
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("module.json"));
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("module.json"));
    QTest::keyClick(tree, Qt::Key_PageDown);
    // A page step is one row less than what fits: with 10 rows in view, Page Down goes from row 0
    // to row 9, and Page Up from there returns to row 0.
    const std::string paged = keys[static_cast<std::size_t>(inView - 1)];
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>(paged));
    const QRect row = tree->visualRect(tree->model()->index(inView - 1, 0));
    EXPECT_TRUE(tree->viewport()->rect().contains(row)) << "the row reached is in view";
    QTest::keyClick(tree, Qt::Key_PageUp);
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>("module.json"));
    QTest::keyClick(tree, Qt::Key_PageDown, Qt::KeypadModifier);
    EXPECT_EQ(tree->currentKey(), std::optional<std::string>(paged)) << "the keypad's keys as well";
}

// Walks through the kinds of row and checks which page each one opens. Maps and arenas have
// identities with a prefix and a problems panel of another height than the entity page; the two
// "page:" rows are their own identity.
TEST(ShellTree, RoutesTheSelectedNodeToItsPage) {
    ShellFixture fixture;
    Window window(fixture);

    // Every node of a map file opens the map editor, which lives on while
    // the selection stays in that map.
    window.click("maps/town.json");
    EXPECT_EQ(window.shell.pageIdentity(), "map:maps/town.json");
    EXPECT_EQ(window.problemsHeight(), EditorShell::problemsHeightBesideGrid);
    ShellPage* mapPage = window.shell.page();
    // The map's own row has to be unfolded, then its npcs group, before the person's row exists
    // and can be clicked.
    window.click("maps/town.json", ModuleTreeView::Part::arrow);
    window.click("group:maps/town.json: npcs");
    window.click("maps/town.json: npcs[0]");
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("maps/town.json: npcs[0]"));
    EXPECT_EQ(window.shell.pageIdentity(), "map:maps/town.json");
    // Comparing the pointers shows that the same page object is kept; an equal identity alone
    // would also hold for a page built anew.
    EXPECT_EQ(window.shell.page(), mapPage);

    window.click("group:classes.json: classes");
    window.click("classes.json: classes[1]");
    EXPECT_EQ(window.shell.pageIdentity(), "classes.json: classes[1]");
    EXPECT_EQ(window.problemsHeight(), EditorShell::problemsHeight);
    // Fields are found by the path of their value, which is their object name: the key of the
    // entry, then a dot and the member.
    auto* id = window.shell.page()->findChild<JsonTextField*>("classes.json: classes[1].id");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->text(), "ranger");
    EXPECT_EQ(window.shell.page()->findChild<QLabel*>("page-heading")->text(), "Classes: ranger");

    // The page lives on through edits of its value and shows them.
    ShellPage* classPage = window.shell.page();
    auto* name = window.shell.page()->findChild<JsonTextField*>("classes.json: classes[1].name");
    ASSERT_NE(name, nullptr);
    // The edit goes through the session and not through the field, so the new text can only have
    // come from the page listening to the session.
    window.session->set(JsonPath("classes.json", {std::string("classes"), int64_t{1}, std::string("name")}), "Scout");
    EXPECT_EQ(window.shell.page(), classPage);
    EXPECT_EQ(name->text(), "Scout");

    window.click("group:arenas.json: arenas");
    window.click("arenas.json: arenas[0]");
    EXPECT_EQ(window.shell.pageIdentity(), "arena:arenas.json: arenas[0]");
    EXPECT_EQ(window.problemsHeight(), EditorShell::problemsHeightBesideGrid);

    window.click("page:terms");
    EXPECT_EQ(window.shell.pageIdentity(), "page:terms");
    window.click("page:art");
    EXPECT_EQ(window.shell.pageIdentity(), "page:art");
}

TEST(ShellTree, AnArenaEntryThatIsNoObjectGetsTheEntityPage) {
    ShellFixture fixture;
    // The entry is a plain number. Its row can still be selected, but its identity lacks the
    // "arena:" prefix, so it gets the page used for ordinary entries and the panel height that
    // goes with it.
    writeFile(fixture.moduleRoot() / "arenas.json", R"({"arenas": [3]})");
    Window window(fixture);
    window.click("group:arenas.json: arenas");
    window.click("arenas.json: arenas[0]");
    EXPECT_EQ(window.shell.pageIdentity(), "arenas.json: arenas[0]");
    EXPECT_EQ(window.problemsHeight(), EditorShell::problemsHeight);
}

TEST(ShellTree, ARemovedSelectionLeavesThePrompt) {
    ShellFixture fixture;
    Window window(fixture);
    window.click("group:classes.json: classes");
    window.click("classes.json: classes[1]");
    // This is the last of the two classes, so no other entry moves up into index 1 and the
    // selected key no longer names anything.
    window.session->remove(JsonPath("classes.json", {std::string("classes"), int64_t{1}}));
    EXPECT_EQ(window.shell.pageIdentity(), "none");
    for (const auto& row : window.tree()->rows()) EXPECT_FALSE(row.selected) << row.key;
}

TEST(ProblemsPanel, ListsErrorsThenWarningsWithTheirCounts) {
    ShellFixture fixture;
    // The file breaks off inside an object and cannot be parsed. The module.json written next is
    // complete JSON with an additional "colour" key, so the list has both an error and a warning
    // to put in order.
    writeFile(fixture.moduleRoot() / "shops.json", "[{");
    writeFile(fixture.moduleRoot() / "module.json",
              R"({"id": "harbor", "title": "Harbor Town", "version": "1.0", "colour": "blue",
                  "start": {"map": "town", "x": 1, "y": 1}, "maps": ["town"],
                  "party": {"gold": 10, "members": [{"name": "Ann", "class": "fighter"}]}})");
    Window window(fixture);
    const auto* panel = window.shell.findChild<ProblemsPanel*>("problems-panel");
    const auto& problems = window.session->problems();
    ASSERT_GE(problems.size(), 2u);
    // Looking at the two ends shows that an error comes first and a warning last.
    EXPECT_TRUE(problems.front().isError);
    EXPECT_FALSE(problems.back().isError);
    EXPECT_EQ(panel->findChild<QLabel*>("error-count")->text().trimmed(),
              QString::number(window.session->errorCount()));
    EXPECT_EQ(panel->findChild<QLabel*>("warning-count")->text().trimmed(),
              QString::number(window.session->warningCount()));
    EXPECT_EQ(panel->list()->model()->rowCount(), static_cast<int>(problems.size()));
    // The broken file is not module.json, so the module still loads in spite of the error.
    EXPECT_FALSE(panel->findChild<QLabel*>("module-does-not-load")->isVisible());
}

TEST(ProblemsPanel, ClickingAProblemInAFileWithoutAnEditorSaysSo) {
    ShellFixture fixture;
    writeFile(fixture.moduleRoot() / "shops.json", "[{");
    Window window(fixture);
    const auto* panel = window.shell.findChild<ProblemsPanel*>("problems-panel");
    ASSERT_FALSE(window.session->problems().empty());
    ASSERT_TRUE(window.session->problems().front().path);
    // A file that cannot be parsed has no inner places to point to, so the problem's path is the
    // file itself.
    EXPECT_EQ(window.session->problems().front().path->toString(), "shops.json");
    // Sets a known selection, so that the final check can show that the click on the problem left
    // it unchanged.
    window.click("module.json");

    QListView* list = panel->list();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());

    EXPECT_EQ(window.message(), "No editor for shops.json");
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("module.json"));
}

TEST(ProblemsPanel, ClickingAProblemSelectsItsPlaceAndOpensOnlyItsAncestors) {
    ShellFixture fixture;
    giveTheMayorAnUnknownKey(fixture);
    Window window(fixture);
    window.click("group:maps/", ModuleTreeView::Part::arrow);  // close Maps
    // Folding Maps first means that the click on the problem must unfold three levels by itself:
    // the group, the map and its npcs group.
    const int index = problemOfTheMayor(*window.session);
    ASSERT_GE(index, 0);

    QListView* list = window.shell.findChild<ProblemsPanel*>("problems-panel")->list();
    // The problem may lie below the visible part of the low panel, so it is scrolled into view
    // before its rectangle is used for the click.
    list->scrollTo(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(index, 0)).center());

    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("maps/town.json: npcs[0]"));
    EXPECT_TRUE(window.shell.expanded().contains("group:maps/"));
    EXPECT_TRUE(window.shell.expanded().contains("maps/town.json"));
    EXPECT_TRUE(window.shell.expanded().contains("group:maps/town.json: npcs"));
    EXPECT_TRUE(window.row("maps/town.json: npcs[0]").selected);
    // An empty message tells this apart from a problem without an editor, where a line says so.
    EXPECT_EQ(window.message(), "");
}

// The keyboard reaches the problems too: the list's row shows where the
// keyboard is, and Enter on a problem shows its place as a click does.
TEST(ProblemsPanel, EnterOnAProblemShowsItsPlace) {
    ShellFixture fixture;
    giveTheMayorAnUnknownKey(fixture);
    Window window(fixture);
    QApplication::setActiveWindow(&window.shell);
    const int index = problemOfTheMayor(*window.session);
    ASSERT_GE(index, 0);

    QListView* list = window.shell.findChild<ProblemsPanel*>("problems-panel")->list();
    // The keyboard is parked on the tree for the first picture, so that the two pictures of the
    // list differ by its focus mark.
    window.tree()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage without = shownPixels(*list->viewport());
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_GE(focusMarkContrast(without, shownPixels(*list->viewport())), kFocusMarkContrast)
        << "the keyboard's row shows plainly";
    // Focusing the list leaves its current row at 0, so as many presses as the index reach the
    // problem, and an index of 0 needs none.
    for (int row = 0; row < index; ++row) QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), index);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(window.session->selectedKey(), std::optional<std::string>("maps/town.json: npcs[0]"));
}

TEST(ProblemsPanel, SaysWhenTheModuleDoesNotLoad) {
    ShellFixture fixture;
    // Cut off after the first key, so this time module.json itself cannot be parsed. The tree then
    // has no row for it, and the title cannot come from the module and falls back on the folder.
    writeFile(fixture.moduleRoot() / "module.json", "{\"id\": ");
    Window window(fixture);
    const auto* panel = window.shell.findChild<ProblemsPanel*>("problems-panel");
    EXPECT_TRUE(panel->findChild<QLabel*>("module-does-not-load")->isVisible());
    EXPECT_EQ(window.rowOf("module.json"), -1);
    EXPECT_EQ(window.shell.windowTitle(), "module");  // the folder's name
}

TEST(ProblemsPanel, ShowsTheSpinnerWhileAValidationRuns) {
    ShellFixture fixture;
    Window window(fixture);
    const auto* panel = window.shell.findChild<ProblemsPanel*>("problems-panel");
    const QWidget* spinner = panel->findChild<QWidget*>("validation-spinner");
    const QWidget* noLoad = panel->findChild<QLabel*>("module-does-not-load");
    std::vector<std::pair<bool, bool>> seen;  // (validating, spinner shown)
    // Added after the shell was built, and it expects the panel to be up to date already when it
    // is called. It refers to locals of the test, so the session must not be changed once they are
    // gone.
    window.session->addListener([&] {
        seen.emplace_back(window.session->validating(), spinner->isVisible());
        EXPECT_FALSE(noLoad->isVisible());
    });
    window.session->set(JsonPath("module.json", {std::string("title")}), "Harbor");
    // The edit above only started the validation delay; the fixture's timer keeps the callback
    // until this call runs it.
    fixture.validate();
    // Three notifications are expected: the edit itself, with the validation still waiting, then
    // the start of the run with the spinner shown, then its end with the spinner hidden.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {false, false}}));
    const auto* none = panel->findChild<QLabel*>("no-problems");
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->text(), "No problems.");
}

TEST(ShellTree, KeepsItsScrollPositionThroughRebuilds) {
    ShellFixture fixture;
    Window window(fixture);
    window.shell.resize(1100, 260);
    for (const char* group : {"group:classes.json: classes", "group:tiles.json: tiles", "group:items.json: items",
                              "group:monsters.json: monsters"}) {
        window.click(group);
    }
    auto* bar = window.tree()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The end of the range is the strictest position: a rebuild that emptied the rows for a moment
    // would pull the value down. The title edit adds and removes no rows, so the same value stays
    // valid.
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    window.session->set(JsonPath("module.json", {std::string("title")}), "Harbor");
    EXPECT_EQ(bar->value(), scrolled);
}

TEST(ShellTree, ShortcutsWorkWhileTheEntityPageHasTheFocus) {
    ShellFixture fixture;
    Window window(fixture);
    QApplication::setActiveWindow(&window.shell);
    window.click("group:classes.json: classes");
    window.click("classes.json: classes[0]");
    const JsonPath name("classes.json", {std::string("classes"), int64_t{0}, std::string("name")});
    // Changed through the session, which gives the window one step to undo while nothing has been
    // typed into the box.
    window.session->set(name, "Warrior");
    auto* field = window.shell.page()->findChild<JsonTextField*>("classes.json: classes[0].name");
    ASSERT_NE(field, nullptr);
    QWidget* box = field->box();
    box->setFocus();
    // The window's undo, not the box's own.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(*window.session->document().get(name), "Fighter");
    EXPECT_EQ(field->text(), "Fighter");
    // The undo has brought the document back to its saved state, so this answer shows that the
    // shortcut reached the window without anything being written.
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window.message(), "Nothing to save.");
}

// A generated town map: its row carries the sparkle with the run's summary,
// and its page the banner, which tells once the map was changed by hand.
TEST(ShellTree, AGeneratedMapShowsItsMarkAndBanner) {
    ShellFixture fixture;
    std::ifstream in(fixture.moduleRoot() / "maps/town.json", std::ios::binary);
    // The hash in the record is taken from the parsed map exactly as it is on disk. That is what
    // makes the map count as unedited when the window opens.
    const Json town = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const Json record = {{"version", 1},
                         {"runs",
                          {{{"id", "run_1"},
                            {"tool", "town"},
                            {"seed", 4711},
                            {"date", "2024-05-01"},
                            {"main", "maps/town.json"},
                            {"items", {{{"path", "maps/town.json"}, {"hash", jsonHash(town)}}}}}}}};
    writeFile(fixture.moduleRoot() / "generator.json", record.dump());
    Window window(fixture);
    const JsonPath root("maps/town.json", {});
    // The mark points into the marks that gave it, so they are kept while it
    // is read.
    GenMarks marks(window.session->document());
    const auto mark = marks.at(root);
    ASSERT_TRUE(mark);
    const QString summary = QString::fromStdString(mark->summary());

    // This reference is read before the next click or edit; after the edit below the row is asked
    // for again.
    const TreeRow& row = window.row("maps/town.json");
    EXPECT_TRUE(row.marked);
    EXPECT_FALSE(row.markEdited);
    EXPECT_EQ(row.markTooltip, "Generated: " + summary);
    EXPECT_FALSE(window.row("module.json").marked);
    // The record file is the editor's own bookkeeping and gets no row in the tree.
    EXPECT_EQ(window.rowOf("generator.json"), -1);

    window.click("maps/town.json");
    // Finds the label anew on each call, since an edit may replace the banner and a kept pointer
    // could then be stale.
    const auto banner = [&window] { return window.shell.findChild<QLabel*>("gen-banner-text"); };
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(summary, "Generate town, seed 4711, 2024-05-01");
    EXPECT_EQ(banner()->text(), "Generated (" + summary + ").");

    // Changing the name changes the map's content, so it no longer matches the recorded hash and
    // the mark turns to edited.
    window.session->set(JsonPath("maps/town.json", {std::string("name")}), "Old Harbor");
    // A replaced banner stays a child of the window until its deletion is delivered, and the
    // lookup by name could still find the old one.
    flushDeletes();
    EXPECT_TRUE(window.row("maps/town.json").markEdited);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->text(),
              "Generated (Generate town, seed 4711, 2024-05-01, edited since). Your edits make it yours: Regenerate "
              "asks first.");

    window.click("group:classes.json: classes");
    window.click("classes.json: classes[0]");
    // The map page has been left for a class; its deletion has to go through before the missing
    // banner can be checked.
    flushDeletes();
    EXPECT_EQ(banner(), nullptr);
}
