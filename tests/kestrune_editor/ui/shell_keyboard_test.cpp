#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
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

    // The stops Tab goes round, from the one the first Tab reaches.
    std::vector<QWidget*> tabCycle() {
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &shell, Qt::Key_Tab);
        QWidget* first = QApplication::focusWidget();
        if (first == nullptr) {
            ADD_FAILURE() << "Tab reaches no stop";
            return {};
        }
        return kestrune::testing::tabCycle(*first);
    }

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

bool named(const QWidget* widget, const char* name) { return widget->objectName() == name; }

// Every stop of the cycle shows that it has the keyboard: reached by Tab, as
// the user reaches it, it is in view, and the pixels around it change when
// the focus goes elsewhere; nothing moves. No stop is a view that only
// scrolls, or the window itself, which show nothing.
void expectEveryStopShowsTheFocus(KeyboardShell& open, const std::vector<QWidget*>& cycle) {
    ASSERT_FALSE(cycle.empty());
    QWidget* far = open.tool("close-module");
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        QWidget* stop = cycle[i];
        SCOPED_TRACE(std::string(stop->metaObject()->className()) + " " + stop->objectName().toStdString());
        EXPECT_EQ(qobject_cast<const QScrollArea*>(stop), nullptr) << "a view that only scrolls is no stop";
        EXPECT_NE(stop, &open.shell);
        QWidget* before = cycle[i == 0 ? cycle.size() - 1 : i - 1];
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), stop);
        QCoreApplication::processEvents();
        const QRect seen = stop->visibleRegion().boundingRect();
        ASSERT_FALSE(seen.isEmpty()) << "the stop is in view";
        const QRect around = QRect(stop->mapTo(&open.shell, seen.topLeft()), seen.size()).adjusted(-4, -4, 4, 4);
        const QSize size = stop->size();
        const QImage focused = shownPixels(open.shell, around);
        // Away to a stop elsewhere, which scrolls nothing.
        (stop == far ? cycle.front() : far)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_NE(shownPixels(open.shell, around), focused);
        EXPECT_EQ(stop->size(), size);
    }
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

    const std::vector<QWidget*> cycle = open.tabCycle();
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

// On a generated world map's page every stop of the Tab cycle shows that it
// has the keyboard: the pixels around it change when it takes the focus, and
// nothing moves. The canvas is one stop, its scroll view none, and the
// banner's "Regenerate…" and the inspector's text buttons are stops too.
TEST(ShellKeyboard, EveryStopOfAGeneratedWorldMapsPageShowsTheFocus) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    const SessionWizardContext context(*session);
    Json values = worldGenerator().initial(context, Json{{"id", "vale"}});
    values["width"] = 48;
    values["height"] = 40;
    values["seed"] = 7;
    applyWizardResult(*session, worldGenerator().build(context, values));
    fixture.validate();
    KeyboardShell open(fixture, std::move(session));
    ASSERT_TRUE(open.session->reveal(JsonPath("maps/vale.json")));
    flushDeletes();
    QCoreApplication::processEvents();

    const std::vector<QWidget*> cycle = open.tabCycle();
    const auto holds = [&cycle](const char* name) {
        return std::any_of(cycle.begin(), cycle.end(), [name](const QWidget* stop) { return named(stop, name); });
    };
    for (const char* name : {"new-menu", "generate-menu", "module-tree", "gen-regenerate", "map-canvas", "object-add",
                             "raw-json"}) {
        EXPECT_TRUE(holds(name)) << name;
    }
    expectEveryStopShowsTheFocus(open, cycle);
}

// The other pages' stops show the focus as well: a person on a map with the
// inspector's Delete, an arena, a cut-scene, a generated dungeon, the terms
// and the art page.
TEST(ShellKeyboard, EveryStopOfTheOtherPagesShowsTheFocus) {
    ShellFixture fixture;
    KeyboardShell open(fixture);
    open.session->set(JsonPath("cutscenes.json"),
                      Json::parse(R"({"cutscenes": [{"id": "intro", "stage": {"map": "town", "x": 3, "y": 2},
                          "actors": [{"id": "hero", "sprite": "party", "x": 1, "y": 1}],
                          "steps": [{"say": "hero", "text": "Once upon a time..."}]}]})"));
    const SessionWizardContext context(*open.session);
    Json values = dungeonGenerator().initial(context, Json{{"map", "town"}, {"x", 3}, {"y", 3}});
    values["seed"] = 5;
    const WizardResult dungeon = applyWizardResult(*open.session, dungeonGenerator().build(context, values));
    fixture.validate();
    const auto page = [&open](const char* name) {
        for (const TreeNode& node : open.session->tree()) {
            if (node.page == name) open.session->select(&node);
        }
    };
    const std::vector<std::pair<std::string, std::function<void()>>> pages = {
        {"person", [&] { open.session->reveal(JsonPath("maps/town.json", {std::string("npcs"), int64_t{0}})); }},
        {"arena", [&] { open.session->reveal(JsonPath("arenas.json", {std::string("arenas"), int64_t{0}})); }},
        {"cut-scene", [&] { open.session->reveal(JsonPath("cutscenes.json", {std::string("cutscenes"), int64_t{0}})); }},
        {"dungeon", [&] { open.session->reveal(dungeon.show); }},
        {"terms", [&] { page("terms"); }},
        {"art", [&] { page("art"); }},
    };
    for (const auto& [name, show] : pages) {
        SCOPED_TRACE(name);
        show();
        flushDeletes();
        QCoreApplication::processEvents();
        const std::vector<QWidget*> cycle = open.tabCycle();
        if (name == "person") {
            EXPECT_TRUE(std::any_of(cycle.begin(), cycle.end(),
                                    [](const QWidget* stop) { return named(stop, "map-inspector-delete"); }));
        }
        expectEveryStopShowsTheFocus(open, cycle);
    }
}
