#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/ui/asker.hpp"
#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "tests/kestrune_editor/ui/every_dialog.hpp"
#include "tests/kestrune_editor/ui/map/grid_window.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The town's mayor with a name's dice and topics that hold every kind of form
// control a list of entries shows (a section's remove, move and duplicate
// buttons, a kind picker, a condition's builder, a list's and an action
// list's Add, a check box), an event with actions, a monster with flags and tiles, one of them
// unknown, and a dungeon without levels.
void addFormsAndPlaces(const std::filesystem::path& root) {
    writeJson(root / "maps" / "town.json", Json::parse(R"({
        "id": "town", "name": "Harbor", "legend": {".": "grass", "~": "water"},
        "rows": ["......", "......", "..~~..", "......"],
        "npcs": [{"id": "mayor", "name": "Mayor", "x": 4, "y": 1, "greeting": "Welcome.", "guard": true,
                  "topics": [{"words": ["job"], "text": "I rule.", "if": "rescue == 0", "once": true,
                              "actions": [{"set": "rescue", "value": 1}, {"give": "sword"}]},
                             {"words": ["bye"], "text": "Farewell."}]}],
        "events": [{"trigger": "step", "x": 2, "y": 2, "actions": [{"give": "sword"}]}]})"));
    writeJson(root / "monsters.json", Json::parse(R"({"monsters": [
        {"id": "rat", "name": "Rat", "flags": ["undead"], "terrains": ["grass", "nowhere"]},
        {"id": "gull", "name": "Gull"}]})"));
    writeJson(root / "dungeons" / "bare.json",
              Json::parse(R"({"id": "bare", "name": "Bare", "size": 8, "legend": {"#": "wall", ".": "floor"},
                  "levels": [], "rooms": [], "start": {"x": 1, "y": 1}})"));
}

// A page of the main window: how to show it, and stops its Tab cycle must
// hold.
struct WindowPage {
    std::string name;
    std::function<void()> show;
    std::vector<const char*> holds{};
};

// What failed on a page: its name and the lines given.
std::string onPage(const std::string& page, const std::string& lines) {
    return lines.empty() ? std::string() : "\n" + page + ":" + lines;
}

} // namespace

// Every stop of the main window, on each kind of page, shows plainly that it
// has the keyboard, in the editor's light and dark colours: reached by Tab,
// what the window shows around it stands out from what it shows with the
// keyboard elsewhere by 3:1, and nothing moves. The test names every stop
// that does not.
TEST(FocusMarkSweep, EveryStopOfEveryPageOfTheMainWindowShowsAPlainMark) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const EditorColours colours(dark);
        std::string faint;
        {
            // The welcome page, with a module among the recent ones.
            ShellFixture fixture;
            fixture.recent->add(fixture.folder());
            EditorHome home(std::nullopt, fixture.homeServices());
            home.resize(1280, 768);
            home.show();
            QApplication::setActiveWindow(&home);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&home));
            home.start();
            QCoreApplication::processEvents();
            faint += onPage("welcome", faintFocusMarks(home, tabCycleOf(home)));
        }
        GridWindow window(addFormsAndPlaces);
        EditorSession& session = *window.session;
        generate(session, worldGenerator(), Json{{"id", "vale"}}, Json{{"width", 48}, {"height", 40}, {"seed", 7}});
        const WizardResult dungeon =
            generate(session, dungeonGenerator(), Json{{"map", "town"}, {"x", 3}, {"y", 3}}, Json{{"seed", 5}});
        window.fixture.validate();
        const auto reveal = [&window](const JsonPath& path) { return [&window, path] { window.show(path); }; };
        const auto node = [&window, &session](const char* page) {
            return [&window, &session, page] {
                for (const TreeNode& shown : session.tree()) {
                    if (shown.page == page) session.select(&shown);
                }
                flushDeletes();
                settleLayouts();
            };
        };
        std::vector<WindowPage> pages = {
            {"settings", reveal(JsonPath("module.json"))},
            {"item", reveal(JsonPath("items.json", {std::string("items"), int64_t{0}}))},
            {"person", reveal(JsonPath("maps/town.json", {std::string("npcs"), int64_t{0}})),
             {"map-inspector-delete", "random-name", "section-remove", "move-down", "duplicate", "kind-picker",
              "condition-build", "action-add", "list-add", "field-check"}},
            {"event", reveal(JsonPath("maps/town.json", {std::string("events"), int64_t{0}}))},
            {"monster", reveal(JsonPath("monsters.json", {std::string("monsters"), int64_t{0}})),
             {"chip-undead", "chip-grass", "chip-nowhere", "reflist-add"}},
            {"generated world", reveal(JsonPath("maps/vale.json")),
             {"new-menu", "generate-menu", "module-tree", "gen-regenerate", "map-canvas", "object-add", "raw-json"}},
            {"generated dungeon", reveal(dungeon.show)},
            {"dungeon without levels", reveal(JsonPath("dungeons/bare.json")), {"add-first-level"}},
            {"terms", node("terms")},
            {"art", node("art")},
        };
        for (const GridPage& grid : gridPages()) pages.push_back({grid.name, reveal(grid.path)});

        for (const WindowPage& page : pages) {
            SCOPED_TRACE(page.name);
            page.show();
            const std::vector<QWidget*> cycle = tabCycleOf(*window.shell);
            for (const char* name : page.holds) {
                EXPECT_TRUE(std::any_of(cycle.begin(), cycle.end(),
                                        [name](const QWidget* stop) { return stop->objectName() == name; }))
                    << "Tab reaches " << name;
            }
            faint += onPage(page.name, faintFocusMarks(*window.shell, cycle, window.far()));
        }
        EXPECT_TRUE(faint.empty()) << "stops without a plain mark:" << faint;
    }
}

// Every stop of every dialog and question shows plainly that it has the
// keyboard, in the editor's light and dark colours, as on the main window.
TEST(FocusMarkSweep, EveryStopOfEveryDialogAndQuestionShowsAPlainMark) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const EditorColours colours(dark);
        ShellFixture fixture;
        auto session = fixture.makeSession();
        fixture.validate();
        const SessionWizardContext context(*session);
        std::string faint;
        const auto walk = [&faint](const std::string& name, QWidget& dialog) {
            QApplication::setActiveWindow(&dialog);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << name;
            faint += onPage(name, faintFocusMarks(dialog, tabCycleOf(dialog)));
        };
        for (const NamedDialog& named : everyDialog(*session, context)) {
            SCOPED_TRACE(named.name);
            std::unique_ptr<QDialog> dialog(named.make());
            dialog->show();
            walk(named.name, *dialog);
            dialog->hide();
        }

        DialogAsker asker;
        const std::vector<std::pair<std::string, std::function<void()>>> questions = {
            {"Unsaved changes", [&] { asker.unsavedChanges(nullptr, "Save the changes to 2 file(s)?"); }},
            {"The module has errors", [&] { asker.playAnyway(nullptr, "1 error"); }},
            {"Delete", [&] { asker.confirmDelete(nullptr, "Delete maps/town.json?", "Nothing names it."); }},
            {"Replace the picture", [&] { asker.replacePicture(nullptr, "portraits/mayor.png exists."); }},
        };
        for (const auto& [name, ask] : questions) {
            SCOPED_TRACE(name);
            QTimer::singleShot(0, [&walk, name = name] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                walk(name, *box);
                box->close();
            });
            ask();
        }
        EXPECT_TRUE(faint.empty()) << "stops without a plain mark:" << faint;
    }
}
