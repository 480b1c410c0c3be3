/*
 * Works the module tree with mouse clicks on the parts of a row, then checks what the command did
 * to the document, the selection and the history. The asker answers the questions a command puts
 * and keeps what was asked, so answers have to be queued before the click. Rows are named by key
 * and looked up afresh each time, since adding, deleting or renaming can move them.
 */
#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

struct Window {
    explicit Window(ShellFixture& fixture)
        : session(fixture.makeSession()), shell(*session, fixture.shellServices(), {}) {
        fixture.validate();
        shell.resize(1100, 760);
        shell.show();
    }

    ModuleTreeView* tree() const { return shell.findChild<ModuleTreeView*>("module-tree"); }
    // Gives -1 when the tree has no row with the key, which a test also uses to show that a
    // deleted map is gone.
    int rowOf(const std::string& key) const {
        const auto& rows = tree()->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].key == key) return static_cast<int>(i);
        }
        return -1;
    }
    void click(const std::string& key, ModuleTreeView::Part part) {
        const int index = rowOf(key);
        // A failed ASSERT leaves click() only; the test that called it carries on.
        ASSERT_GE(index, 0) << key;
        // The row is scrolled into view before its part is measured, because the rectangle is used
        // as a position in the viewport and an off-screen row could not be hit.
        tree()->scrollTo(tree()->model()->index(index, 0));
        const QRect rect = tree()->partRect(index, part);
        ASSERT_FALSE(rect.isEmpty()) << key;
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // Opens a row's "More" menu and chooses an item; the menu's labels.
    QStringList choose(const std::string& key, const std::string& action) {
        click(key, ModuleTreeView::Part::more);
        auto* menu = shell.findChild<QMenu*>("entity-menu");
        QStringList labels;
        if (menu == nullptr) {
            ADD_FAILURE() << "no menu for " << key;
            return labels;
        }
        QAction* chosen = nullptr;
        for (QAction* item : menu->actions()) {
            labels << item->text();
            if (item->objectName().toStdString() == "entity-menu:" + action) chosen = item;
        }
        // Triggered after the loop, so the labels are complete before the command changes
        // anything. An unknown action triggers nothing and still returns the labels.
        if (chosen != nullptr) chosen->trigger();
        // Clears this menu away, so that a later lookup of "entity-menu" finds its own.
        menu->close();
        flushDeletes();
        return labels;
    }
    std::optional<std::string> selected() const { return session->selectedKey(); }

    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

TEST(ShellEntityCommands, AddMakesAnEntityAndShowsIt) {
    ShellFixture fixture;
    Window window(fixture);
    // The fixture holds two items, so the added one is items[2]; the group has to be expanded for
    // its row to exist.
    window.click("group:items.json: items", ModuleTreeView::Part::add);
    EXPECT_TRUE(window.shell.expanded().contains("group:items.json: items"));
    EXPECT_EQ(window.selected(), "items.json: items[2]");
    EXPECT_GE(window.rowOf("items.json: items[2]"), 0);
    EXPECT_EQ(window.session->history().undoLabel(), "Add item");
}

TEST(ShellEntityCommands, TheMoreMenuDuplicatesAnEntry) {
    ShellFixture fixture;
    Window window(fixture);
    // Unfolds the group first, since the entry needs a row before its menu can be clicked.
    window.click("group:items.json: items", ModuleTreeView::Part::arrow);
    const QStringList labels = window.choose("items.json: items[0]", "dup");
    EXPECT_EQ(labels, (QStringList{"Rename id…", "Duplicate", "Move up", "Move down", "Delete"}));
    // The copy goes right behind its original, at index 1 and not at the end, and gets an id of
    // its own.
    const Json* copy = window.session->document().get(JsonPath("items.json", {"items", 1, "id"}));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, "sword_2");
    EXPECT_EQ(window.selected(), "items.json: items[1]");
}

TEST(ShellEntityCommands, DeletingAMapAsksFirst) {
    ShellFixture fixture;
    Window window(fixture);
    fixture.asker->deleteAnswers = {true};
    EXPECT_EQ(window.choose("maps/town.json", "del"), (QStringList{"Rename id…", "Delete"}));
    ASSERT_EQ(fixture.asker->asked.size(), 1u);
    EXPECT_TRUE(fixture.asker->asked[0].startsWith("Delete maps/town.json? The file is deleted on save"));
    EXPECT_EQ(window.session->document().file("maps/town.json"), nullptr);
    EXPECT_EQ(window.rowOf("maps/town.json"), -1);
    // The prompt speaks of deletion on save; until then the map is gone from the document only,
    // and one undo brings back its row.
    window.session->undo();
    EXPECT_GE(window.rowOf("maps/town.json"), 0);
}

TEST(ShellEntityCommands, RenamingAMapShowsItsNewFileAndSaysHowMuchChanged) {
    ShellFixture fixture;
    Window window(fixture);
    fixture.asker->renameAnswers = {std::string("harbour")};
    window.choose("maps/town.json", "rename");
    EXPECT_EQ(fixture.asker->asked, (std::vector<QString>{"Rename \"town\""}));
    EXPECT_TRUE(fixture.asker->taken.contains("town"));
    // the file's id, module.json's list and its start
    EXPECT_EQ(fixture.asker->referenceCount, 3);
    // The id is part of the file's path, so the selection has to follow to the new path or it
    // would name a file that no longer exists.
    EXPECT_EQ(window.selected(), "maps/harbour.json");
    EXPECT_EQ(window.shell.messageLine()->currentText(), "Renamed town → harbour (3 place(s))");
}

TEST(ShellEntityCommands, AddOnMapsAsksForANewMap) {
    ShellFixture fixture;
    Window window(fixture);
    fixture.asker->placeAnswers = {NewPlaceAnswer{"field", "world", 4, 2}};
    window.click("group:maps/", ModuleTreeView::Part::add);
    EXPECT_EQ(fixture.asker->asked, (std::vector<QString>{"New map"}));
    // For a new map the taken names include file paths, while the rename above is given the bare
    // id "town".
    EXPECT_TRUE(fixture.asker->taken.contains("maps/town.json"));
    EXPECT_EQ(window.selected(), "maps/field.json");
    EXPECT_EQ(window.session->history().undoLabel(), "New map field");
}

} // namespace
