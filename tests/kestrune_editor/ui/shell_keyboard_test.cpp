#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const JsonPath kTitle("module.json", {std::string("title")});

// A main window as the editor opens it on a laptop-wide screen, shown and
// active, so that Tab and the shortcuts answer.
struct KeyboardShell {
    explicit KeyboardShell(ShellFixture& fixture, std::unique_ptr<EditorSession> opened = nullptr)
        : session(opened ? std::move(opened) : fixture.makeSession()), shell(*session, fixture.shellServices(), {}) {
        shell.resize(1280, 768);
        shell.show();
        QApplication::setActiveWindow(&shell);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shell));
    }

    QToolButton* tool(const char* name) const { return shell.findChild<QToolButton*>(name); }

    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

// Presses the key on the button, which drops a menu and waits for it, and
// picks the menu's first item with the arrow keys and Enter. The items the
// menu showed.
QStringList pickFirstItem(QWidget* button, Qt::Key key) {
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator()) shown << item->text();
        }
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(button, key);
    return shown;
}

} // namespace

// Tab goes round the toolbar too, New… and Generate… first; the window
// itself is no stop.
TEST(ShellKeyboard, TabReachesEveryToolbarButton) {
    ShellFixture fixture;
    KeyboardShell open(fixture);
    open.session->set(kTitle, "Harbor");
    open.session->set(JsonPath("maps/town.json", {std::string("name")}), "Old Harbor");
    open.session->undo();
    ASSERT_TRUE(open.tool("undo")->isEnabled() && open.tool("redo")->isEnabled() && open.tool("save")->isEnabled());

    const std::vector<QWidget*> cycle = tabCycleOf(open.shell);
    std::vector<std::string> names;
    for (const QWidget* stop : cycle) names.push_back(stop->objectName().toStdString());
    const std::vector<std::string> toolbar{"new-menu", "generate-menu", "undo", "redo", "save",
                                           "play-test", "pack", "close-module"};
    ASSERT_GE(names.size(), toolbar.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + toolbar.size()), toolbar);
    EXPECT_EQ(names[toolbar.size()], "module-tree");
    EXPECT_EQ(std::find(cycle.begin(), cycle.end(), &open.shell), cycle.end());
}

// Space and Enter drop a menu button's menu, whose items the arrow keys and
// Enter reach; on the other buttons they run the button's command.
TEST(ShellKeyboard, SpaceAndEnterWorkTheToolbarButtons) {
    ShellFixture fixture;
    KeyboardShell open(fixture);
    QToolButton* create = open.tool("new-menu");
    QToolButton* generate = open.tool("generate-menu");
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        fixture.asker->asked.clear();
        create->setFocus(Qt::TabFocusReason);
        const QStringList wizards = pickFirstItem(create, key);
        ASSERT_FALSE(wizards.isEmpty());
        EXPECT_EQ(wizards.front(), "New NPC");
        EXPECT_EQ(fixture.asker->asked, std::vector<QString>{"New NPC"});

        generate->setFocus(Qt::TabFocusReason);
        const QStringList generators = pickFirstItem(generate, key);
        ASSERT_FALSE(generators.isEmpty());
        EXPECT_EQ(generators.back(), QString::fromUtf8("Names…"));
        ASSERT_EQ(fixture.asker->asked.size(), 2u);
        EXPECT_EQ(fixture.asker->asked.back(), QString::fromStdString(allGenerators().front()->title));
    }

    open.session->set(kTitle, "Harbor");
    open.tool("undo")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(open.tool("undo"), Qt::Key_Return);
    EXPECT_EQ(*open.session->document().get(kTitle), "Harbor Town");
    open.session->set(kTitle, "Harbor");
    open.tool("save")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(open.tool("save"), Qt::Key_Space);
    EXPECT_EQ(open.shell.messageLine()->currentText(), "Saved module.json");
}
