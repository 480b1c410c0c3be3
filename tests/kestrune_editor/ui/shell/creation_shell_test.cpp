/*
 * Checks how new entities are made through the editor window and through the wizards directly. The
 * window tests click a tree row or trigger a menu action, let the fixture's asker play the dialog,
 * and then compare three things: the question that was asked, the selected path and the label of
 * the undo step. The undo test leaves the window out and applies each wizard to a bare session,
 * comparing the text of the whole document before and after.
 */
#include <fstream>
#include <map>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/shell/creation_command.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Swaps in a runner that puts its questions to the fixture's asker, so that a click on Add in the
// tree reaches the scripted dialog. The New menu test passes the fixture's services unchanged.
ShellServices withWizards(ShellFixture& fixture) {
    ShellServices services = fixture.shellServices();
    services.runWizard = creationWizardRunner(fixture.asker);
    return services;
}

// A shown editor window over its own session. The session is validated before the window is shown,
// and the helpers find widgets by object name, so renaming a widget breaks them.
struct Window {
    Window(ShellFixture& fixture, ShellServices services)
        : session(fixture.makeSession()), shell(*session, std::move(services), {}) {
        fixture.validate();
        shell.resize(1100, 760);
        shell.show();
    }

    void create(const QString& title) {
        for (QAction* item : shell.findChild<QToolButton*>("new-menu")->menu()->actions()) {
            // The object name is the title in lower case behind a prefix: "New NPC" looks for
            // "wizard:new npc". The action is triggered directly, without opening the menu.
            if (item->objectName() == "wizard:" + title.toLower()) {
                item->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << title.toStdString();
    }
    void click(const std::string& key, ModuleTreeView::Part part) {
        auto* tree = shell.findChild<ModuleTreeView*>("module-tree");
        const auto& rows = tree->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].key != key) continue;
            // The click goes to a point in the viewport, so the row is scrolled into view before
            // its rectangle is asked for.
            tree->scrollTo(tree->model()->index(static_cast<int>(i), 0));
            const QRect rect = tree->partRect(static_cast<int>(i), part);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
            return;
        }
        ADD_FAILURE() << "no row " << key;
    }
    void add(const std::string& key) { click(key, ModuleTreeView::Part::add); }
    // Empty both when nothing is selected and when the selected node has no path of its own.
    std::optional<JsonPath> selected() const {
        const TreeNode* node = session->selected();
        return node != nullptr ? node->path : std::nullopt;
    }

    // Declared before the shell, which is built on a reference to it: members are built in this
    // order and destroyed in reverse, so the session outlives the shell.
    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

// Answers each dialog with its opening values and the changes.
void answerWith(ShellFixture& fixture, Json changes) {
    // The changes are captured by value because the asker keeps this function after answerWith has
    // returned. A changed key overwrites the opening value and the others stay as the wizard
    // proposed them.
    fixture.asker->onWizard = [changes](const Wizard& wizard, const WizardContext& context, const Json& preset) {
        Json values = wizard.initial(context, preset);
        for (const auto& [key, value] : changes.items()) values[key] = value;
        return std::optional<WizardDialogResult>(values);
    };
}

} // namespace

TEST(CreationShell, TheNewMenuPresetsTheSelectedMapAndShowsTheNewEntity) {
    ShellFixture fixture;
    Window window(fixture, fixture.shellServices());
    // The selection is what the preset comes from: a node inside maps/town.json gives the dialog
    // the map "town".
    ASSERT_TRUE(window.session->reveal(JsonPath("maps/town.json", {std::string("npcs"), int64_t{0}})));
    answerWith(fixture, Json{{"name", "Old Tom"}, {"x", 2}, {"y", 2}});
    window.create("New NPC");
    ASSERT_EQ(fixture.asker->wizards.size(), 1u);
    EXPECT_EQ(fixture.asker->wizards[0], (std::pair<std::string, Json>{"New NPC", Json{{"map", "town"}}}));
    EXPECT_FALSE(fixture.asker->blankOffered[0]);
    // The town had one person at index 0, so the new one is appended at 1 and becomes the
    // selection.
    EXPECT_EQ(window.selected(), JsonPath("maps/town.json", {std::string("npcs"), int64_t{1}}));
    EXPECT_EQ(window.session->history().undoLabel(), "New NPC old_tom");

    // Off a map nothing is preset; the variables file is made for the first.
    ASSERT_TRUE(window.session->reveal(JsonPath("module.json")));
    // No changes: the dialog is accepted with its opening values, which is where the name "flag"
    // in the label comes from.
    answerWith(fixture, Json::object());
    window.create("New variable");
    EXPECT_EQ(fixture.asker->wizards.back(), (std::pair<std::string, Json>{"New variable", Json::object()}));
    EXPECT_EQ(window.selected(), JsonPath("variables.json", {std::string("variables"), int64_t{0}}));
    EXPECT_EQ(window.session->history().undoLabel(), "New variable flag");

    // Cancelled: nothing changes.
    fixture.asker->onWizard = nullptr;
    window.create("New quest");
    EXPECT_EQ(fixture.asker->wizards.back().first, "New quest");
    // The question was recorded, so the command did run, yet the newest undo step is still the
    // variable's.
    EXPECT_EQ(window.session->history().undoLabel(), "New variable flag");
}

TEST(CreationShell, AddOpensTheKindsWizardWithAnEmptyEntry) {
    ShellFixture fixture;
    Window window(fixture, withWizards(fixture));
    // The asker answers that an empty entry is wanted. The entry is then added without the wizard,
    // which shows in the label: "Add monster" and not "New monster" with an id.
    fixture.asker->wizardAnswers.push_back(WizardDialogResult(BlankEntry{}));
    window.add("group:monsters.json: monsters");
    ASSERT_EQ(fixture.asker->wizards.size(), 1u);
    EXPECT_EQ(fixture.asker->wizards[0], (std::pair<std::string, Json>{"New monster", Json::object()}));
    EXPECT_TRUE(fixture.asker->blankOffered[0]);
    EXPECT_EQ(window.session->history().undoLabel(), "Add monster");
    EXPECT_EQ(window.selected(), JsonPath("monsters.json", {std::string("monsters"), int64_t{2}}));

    answerWith(fixture, Json{{"name", "Sea Serpent"}, {"strength", "boss"}});
    window.add("group:monsters.json: monsters");
    EXPECT_EQ(window.session->history().undoLabel(), "New monster sea_serpent");
    // The empty entry above took index 2, so the wizard's monster lands at 3.
    EXPECT_EQ(window.selected(), JsonPath("monsters.json", {std::string("monsters"), int64_t{3}}));

    // A map's people: the map is preset.
    window.click("maps/town.json", ModuleTreeView::Part::arrow);
    answerWith(fixture, Json{{"name", "Gull Keeper"}, {"x", 1}, {"y", 3}});
    window.add("group:maps/town.json: npcs");
    EXPECT_EQ(fixture.asker->wizards.back(), (std::pair<std::string, Json>{"New NPC", Json{{"map", "town"}}}));
    EXPECT_EQ(window.session->history().undoLabel(), "New NPC gull_keeper");
    EXPECT_EQ(window.selected(), JsonPath("maps/town.json", {std::string("npcs"), int64_t{1}}));
}

TEST(CreationShell, EachWizardIsOneUndoStepThatUndoTakesBackWhole) {
    ShellFixture fixture;
    // The lists are there already: a list that an insert makes stays after
    // its undo.
    std::ofstream(fixture.moduleRoot() / "shops.json") << R"({"shops": []})";
    std::ofstream(fixture.moduleRoot() / "variables.json") << R"({"variables": []})";
    // Four rows of six cells, so x runs from 0 to 5 and y from 0 to 3; the shop below at (5, 3)
    // takes the last cell. The mayor is there for the quest wizard to name.
    std::ofstream(fixture.moduleRoot() / "maps/town.json")
        << R"({"id": "town", "legend": {".": "grass"}, "rows": ["......", "......", "......", "......"],
               "npcs": [{"id": "mayor", "name": "Mayor", "x": 4, "y": 1}], "events": []})";
    // Made after the files are written. Each stream above is a temporary that closes at the end of
    // its statement, so the bytes are on disk by now.
    auto session = fixture.makeSession();
    fixture.validate();
    // Each run is undone before the next, so an entry can rely only on what the files hold: the
    // quest names the mayor, not Old Tom.
    const std::pair<const Wizard*, Json> runs[] = {
        {&npcWizard(), Json{{"name", "Old Tom"}, {"x", 1}, {"y", 1}}},
        {&monsterWizard(), Json{{"name", "Crab"}}},
        {&shopWizard(), Json{{"name", "Iron Anvil"}, {"map", "town"}, {"x", 5}, {"y", 3}}},
        {&eventWizard(), Json{{"message", "Splash."}, {"outcome", "gold"}}},
        {&questWizard(), Json{{"npc", "mayor"}, {"item", "sword"}}},
        {&variableWizard(), Json{{"type", "int"}}},
    };
    // Maps each path to its canonical text, so a changed value, an extra file or a missing file
    // all make two snapshots differ, while the order of the files does not.
    const auto snapshot = [&session] {
        std::map<std::string, std::string> files;
        for (const std::string& path : session->document().filePaths()) {
            files[path] = canonicalText(*session->document().file(path));
        }
        return files;
    };
    const std::map<std::string, std::string> before = snapshot();
    for (const auto& [wizard, changes] : runs) {
        const SessionWizardContext context(*session);
        Json values = wizard->initial(context, Json::object());
        for (const auto& [key, value] : changes.items()) values[key] = value;
        ASSERT_EQ(wizard->check(context, values), std::nullopt) << wizard->title;
        // Built before the wizard is applied, against the same document state that applyWizard
        // will see. Afterwards the new entry would already be in the document.
        const std::string title = wizard->build(context, values).title;
        const JsonPath shown = applyWizard(*session, *wizard, values);
        EXPECT_NE(session->document().get(shown), nullptr) << title;
        EXPECT_EQ(session->history().undoLabel(), title);
        session->undo();
        EXPECT_EQ(snapshot(), before) << title;
        // A single undo was made, so an empty history proves that the wizard recorded exactly one
        // step.
        EXPECT_FALSE(session->history().canUndo()) << title;
    }
}

// The preset is worked out from the path alone. Both the map file itself and a list inside it give
// "town", while the bare folder path "maps/" names no map and gives nothing.
TEST(CreationShell, OnlyANodeInAMapFilePresetsTheMap) {
    const std::pair<std::optional<JsonPath>, Json> cases[] = {
        {std::nullopt, Json::object()},
        {JsonPath("maps/town.json"), Json{{"map", "town"}}},
        {JsonPath("maps/town.json", {std::string("events")}), Json{{"map", "town"}}},
        {JsonPath("maps/"), Json::object()},
        {JsonPath("dungeons/cave.json"), Json::object()},
        {JsonPath("items.json", {std::string("items"), int64_t{0}}), Json::object()},
    };
    for (const auto& [selected, preset] : cases) {
        EXPECT_EQ(creationPreset(selected), preset) << (selected ? selected->toString() : "none");
    }
}
