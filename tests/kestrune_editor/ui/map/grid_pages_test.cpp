/*
 * Drives the arena, cut-scene and map pages inside a real editor shell with simulated mouse and
 * key input, then checks the outcome in the session's document, the undo labels, the message line
 * and the widgets. Each test builds a ShellFixture, writes whatever module files it needs, and
 * only then constructs a Window, which makes the session and shows the shell. Pages are opened by
 * clicking rows of the module tree or by revealing a path. Widgets are looked up by object name in
 * the current page, and canvas cells are turned into pixels, so the tests depend on those names
 * and on the cell sizes they pass.
 */
#include <filesystem>
#include <fstream>

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/map/cutscene_preview.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/map/arena_editor.hpp"
#include "kestrune_editor/ui/map/cutscene_editor.hpp"
#include "kestrune_editor/ui/map/grid_status_line.hpp"
#include "kestrune_editor/ui/map/map_editor.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/module_tree_view.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Replaces the file if it exists and creates missing folders first. Binary mode keeps the line
// ends as given on every platform, and the temporary stream closes at the end of the statement, so
// the text is on disk when the next line runs.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Session and shell for one test. The fixture is held by neither member, but it supplies the
// session and the shell's services, so declare it before the Window and let it outlive it.
struct Window {
    explicit Window(ShellFixture& fixture) : session(fixture.makeSession()), shell(*session, fixture.shellServices(), {}) {
        fixture.validate();
        shell.resize(1400, 900);
        shell.show();
    }

    ModuleTreeView* tree() const { return shell.findChild<ModuleTreeView*>("module-tree"); }
    // Clicks the label of the row with this key. Rows are addressed by their place in rows(), and
    // -1 stays when no key matches. The ASSERT then leaves only this helper, not the calling test,
    // which goes on with the old page.
    void click(const std::string& key) {
        const auto& rows = tree()->rows();
        int index = -1;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].key == key) index = static_cast<int>(i);
        }
        ASSERT_GE(index, 0) << key;
        // The click lands in viewport coordinates, so the row must be scrolled into view before
        // its rectangle is taken.
        tree()->scrollTo(tree()->model()->index(index, 0));
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree()->partRect(index, ModuleTreeView::Part::label).center());
    }
    template <class T>
    T* find(const char* name) const {
        // Searches the page shown at the moment of the call, so a look-up after a page change
        // finds the new page's widget. A missing page or widget gives null and a recorded failure;
        // EXPECT is used because ASSERT cannot return from a function with a result.
        T* found = shell.page() != nullptr ? shell.page()->findChild<T*>(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString message() const { return shell.messageLine()->currentText(); }

    // Keep the session above the shell: members are built in this order and destroyed in reverse,
    // so the session the shell refers to exists for the shell's whole life.
    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

// The centre of a cell of a grid canvas in widget pixels.
QPoint cellCentre(double cellSize, int x, int y) {
    // The grid starts 12 pixels in from each edge, and the half cell moves the point to the
    // middle. With 48-pixel cells, cell (9, 9) gives 12 + 9.5 × 48 = 468 both ways.
    return QPoint(static_cast<int>(12 + (x + 0.5) * cellSize), static_cast<int>(12 + (y + 0.5) * cellSize));
}

const JsonPath partyPath("arenas.json", {std::string("arenas"), int64_t{0}, std::string("party")});

// The steps build on one another: the default starts fill the party list, which the refused click,
// the removal and the reordering then work on, and the undo at the end is checked against the
// label left by the removal.
TEST(ArenaEditor, OpensFromTheTreeAndEditsThroughItsControls) {
    ShellFixture fixture;
    Window window(fixture);
    window.click("group:arenas.json: arenas");
    window.click("arenas.json: arenas[0]");
    EXPECT_EQ(window.shell.pageIdentity(), "arena:arenas.json: arenas[0]");
    auto* page = qobject_cast<ArenaEditor*>(window.shell.page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window.find<QLabel>("arena-title")->text(), "Arena field");
    EXPECT_NE(window.find<QToolButton>("arena-tile-grass"), nullptr);
    EXPECT_NE(window.find<QWidget>("arena-form:arenas.json: arenas[0]"), nullptr);
    EXPECT_EQ(window.find<QLabel>("arena-starts-party")->text(), "Party starts: 4 (needs 4)");

    window.find<QPushButton>("arena-default-party")->click();
    EXPECT_EQ(compactText(*window.session->document().get(partyPath)), compactText(defaultArenaStarts("party")));
    EXPECT_EQ(window.session->history().undoLabel(), "Set arenas[0].party");

    // Eight party starts: another is refused on the message line.
    window.find<QToolButton>("arena-tool-party")->click();
    auto* canvas = window.find<QWidget>("arena-canvas");
    // The defaults already hold eight starts, so this click on (9, 9) must change nothing; the
    // size check after it tells a refusal from an edit that merely also shows a message.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, cellCentre(48, 9, 9));
    EXPECT_EQ(window.message(), "At most 8 party starts.");
    EXPECT_EQ(window.session->document().get(partyPath)->size(), 8u);
    // A click on a start removes it; the page survives the rebuild.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, cellCentre(48, 6, 10));
    // The start at (6, 10) is the last of the eight, index 7, which is why the undo label names
    // party[7].
    EXPECT_EQ(window.session->document().get(partyPath)->size(), 7u);
    EXPECT_EQ(window.session->history().undoLabel(), "Delete arenas[0].party[7]");
    EXPECT_EQ(window.shell.page(), page);

    // Select a start and move it one place later with the inspector.
    window.find<QToolButton>("arena-tool-select")->click();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, cellCentre(48, 5, 9));
    EXPECT_EQ(window.find<QLabel>("arena-selected")->text(), "Selected: party start 1");
    // The label counts from 1, so "party start 1" is index 0 and has no earlier place. After the
    // move the label reads 2: the selection follows the start, not the index.
    EXPECT_FALSE(window.find<QToolButton>("arena-earlier")->isEnabled());
    window.find<QToolButton>("arena-later")->click();
    EXPECT_EQ(window.find<QLabel>("arena-selected")->text(), "Selected: party start 2");
    EXPECT_EQ(window.session->history().undoLabel(), "Move item");

    // Ctrl+Z with the canvas focused reaches the window's shortcuts.
    QApplication::setActiveWindow(&window.shell);
    // Keyboard focus needs an active window, hence the activation first. Undoing "Move item"
    // brings the label of the edit before it back to the top.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.session->history().undoLabel(), "Delete arenas[0].party[7]");
}

// The hero starts at (2, 2) and walks N to (2, 1), so y grows downwards. The test relies on this
// and on there being three steps, with the spoken line second.
const char* kScenes = R"({"cutscenes": [
    {"id": "intro", "stage": {"arena": "field"}, "actors": [{"id": "hero", "party": "leader", "x": 2, "y": 2}],
     "steps": [{"move": "hero", "path": "N"}, {"say": "hero", "text": "Hi"}, {"wait": 100}]}]})";
const char* kBadScene = R"({"cutscenes": [{"id": "-x", "stage": {"arena": "field"}, "steps": []}]})";

TEST(CutsceneEditor, StepsLaysWalksAndPlaysFromThePage) {
    ShellFixture fixture;
    writeFile(fixture.moduleRoot() / "cutscenes.json", kScenes);
    // The engine is a small script file in the scratch folder, set as the game executable before
    // the Window is built; the test reads the launch from the fixture's list.
    const auto engine = fixture.scratch() / "engine" / "kestrune_engine";
    writeFile(engine, "#!/bin/sh\n");
    fixture.settings->setGameExe(engine.generic_string());
    Window window(fixture);
    window.click("group:cutscenes.json: cutscenes");
    window.click("cutscenes.json: cutscenes[0]");
    EXPECT_EQ(window.shell.pageIdentity(), "scene:cutscenes.json: cutscenes[0]");
    auto* view = qobject_cast<CutsceneEditor*>(window.shell.page());
    ASSERT_NE(view, nullptr);
    auto* slider = window.find<QSlider>("scene-step");
    // Three steps give four slider positions: 0 to 2 stand before a step, and 3 is the end. The
    // page opens at 0, so there is no previous step.
    EXPECT_EQ(slider->maximum(), 3);
    EXPECT_EQ(window.find<QLabel>("scene-step-text")->text(), "Step 1 of 3");
    EXPECT_FALSE(window.find<QToolButton>("scene-previous")->isEnabled());
    EXPECT_EQ(window.find<QLabel>("scene-next-line")->text(), "Next: hero walks N");

    // A click east of the walk's end lays one more square.
    QTest::mouseClick(window.find<QWidget>("scene-canvas"), Qt::LeftButton, Qt::NoModifier, cellCentre(44, 3, 1));
    const JsonPath walk("cutscenes.json", {std::string("cutscenes"), int64_t{0}, std::string("steps"), int64_t{0},
                                           std::string("path")});
    // The walk ended at (2, 1) and the click was on (3, 1), so E is added to N. The quotes belong
    // to the expected text because compactText writes the value as JSON.
    EXPECT_EQ(compactText(*window.session->document().get(walk)), "\"NE\"");
    EXPECT_EQ(window.shell.page(), view);

    // Past the last step the spoken line is still shown, although the wait came after it.
    slider->setValue(3);
    EXPECT_EQ(window.find<QLabel>("scene-step-text")->text(), "End (3 steps)");
    EXPECT_FALSE(window.find<QToolButton>("scene-next")->isEnabled());
    EXPECT_EQ(window.find<QLabel>("scene-last-line")->text(), "Last line: hero: Hi");

    // Any problem in the module fails the test here with its message, which explains a refused
    // launch better than the count below.
    for (const Problem& problem : window.session->problems()) ADD_FAILURE() << problem.message;
    window.find<QPushButton>("scene-play")->click();
    // This must be an ASSERT, since the next line indexes the first launch.
    ASSERT_EQ(fixture.launches.size(), 1u) << window.message().toStdString();
    EXPECT_EQ(fixture.launches[0].cutscene, std::optional<std::string>("intro"));
    EXPECT_EQ(window.message(), "Playing cut-scene intro");
}

// The scene's id starts with a hyphen, and no launch may be recorded for it. Its list of steps is
// empty too, which leaves the step slider disabled.
TEST(CutsceneEditor, RefusesToPlayASceneWhoseIdLooksLikeAnOption) {
    ShellFixture fixture;
    writeFile(fixture.moduleRoot() / "cutscenes.json", kBadScene);
    Window window(fixture);
    window.click("group:cutscenes.json: cutscenes");
    window.click("cutscenes.json: cutscenes[0]");
    window.find<QPushButton>("scene-play")->click();
    EXPECT_TRUE(fixture.launches.empty());
    EXPECT_TRUE(window.message().startsWith("Cannot play the cut-scene: its id \"-x\"")) << window.message().toStdString();
    EXPECT_FALSE(window.find<QSlider>("scene-step")->isEnabled());
}

} // namespace

// A long text under the pointer, on a map cell that holds a way in, a sealed
// gate and the events that open it, on an arena tile with a long id, or in a
// scene's next step and last line, is cut with "…" on the page's status
// line: the window stays within a laptop's width, before and after.
TEST(GridPages, ALongStatusLineIsCutInsteadOfWideningTheWindow) {
    ShellFixture fixture;
    const std::string tile = "deep_water_under_the_sealed_gate_of_the_silent_fortress_beyond_the_northern_mountains";
    // Every item sits on cell (2, 2), which is a "~" in the third row, so a single hover puts all
    // their names on the line. The raw string is broken off to splice the long tile name into the
    // legend.
    writeFile(fixture.moduleRoot() / "maps" / "town.json", R"({"id": "town", "name": "Harbor",
        "legend": {".": "grass", "~": ")" + tile + R"("}, "rows": ["......", "......", "..~~..", "......"],
        "entrances": [{"x": 2, "y": 2, "target": "silent_fortress_of_the_northern_mountains"}],
        "objects": [{"x": 2, "y": 2, "type": "sealed_gate"}],
        "events": [{"id": "look_at_the_sealed_gate_of_the_fortress", "x": 2, "y": 2, "trigger": "look"},
                   {"id": "open_the_sealed_gate_with_the_ash_key", "x": 2, "y": 2, "trigger": "use_item"}]})");
    // Three long lines said together, and then a line too long for two.
    const std::string said = "the sealed gate of the silent fortress opens only to the ash key";
    const Json together = Json::parse(R"({"together": [{"say": "hero", "text": ")" + said + R"("},
        {"say": "hero", "text": ")" + said + R"("}, {"say": "hero", "text": ")" + said + R"("}]})");
    std::string rambling;
    // Twelve repeats of the 64-character sentence, each with a space, make 780 characters. The
    // space at the end stays in the text and so in the expected line.
    for (int i = 0; i < 12; ++i) rambling += said + " ";
    Json scenes = Json::parse(R"({"cutscenes": [{"id": "intro", "stage": {"arena": "field"},
        "actors": [{"id": "hero", "party": "leader", "x": 2, "y": 2}], "steps": []}]})");
    scenes["cutscenes"][0]["steps"] = Json::array({together, Json{{"say", "hero"}, {"text", rambling}}});
    writeFile(fixture.moduleRoot() / "cutscenes.json", scenes.dump());
    Window window(fixture);
    // This edit goes through the open session rather than a file, so the arena's other contents
    // stay as the fixture has them.
    window.session->set(JsonPath("arenas.json", {std::string("arenas"), int64_t{0}, std::string("legend")}),
                        Json{{".", tile}});
    window.shell.resize(1280, 768);
    QApplication::setActiveWindow(&window.shell);
    // Compares the uncut text with `whole` and the drawn lines with the ellipsis, so a text
    // shortened at its source fails too. Layouts are settled first because the cut depends on the
    // width. The minimum size hint is checked as well as the width, since a line that asks for
    // more room would show there.
    const auto fits = [&](const char* status, const std::string& whole) {
        SCOPED_TRACE(status);
        settleLayouts();
        auto* line = window.find<GridStatusLine>(status);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text().toStdString(), whole);
        const QStringList shown = line->shownLines();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.back().endsWith(QString::fromUtf8("…"))) << shown.back().toStdString();
        EXPECT_LE(window.shell.width(), 1280);
        EXPECT_LE(window.shell.minimumSizeHint().width(), 1280);
    };

    ASSERT_TRUE(window.session->reveal(JsonPath("maps/town.json")));
    auto* map = qobject_cast<MapEditor*>(window.shell.page());
    ASSERT_NE(map, nullptr);
    // The map's cell size is read from its model, while the arena's is given as 48 pixels.
    QTest::mouseMove(map->canvas(), cellCentre(map->model().cellSize(), 2, 2));
    // The use_item event comes before the look event here, the reverse of their order in the file.
    fits("map-status", "6×4   ·   (2, 2)  " + tile +
                           "   ·   sealed_gate (2,2)   ·   → silent_fortress_of_the_northern_mountains (2,2)"
                           "   ·   open_the_sealed_gate_with_the_ash_key"
                           "   ·   look_at_the_sealed_gate_of_the_fortress   ·   tile: grass");

    window.click("group:arenas.json: arenas");
    window.click("arenas.json: arenas[0]");
    auto* arena = qobject_cast<ArenaEditor*>(window.shell.page());
    ASSERT_NE(arena, nullptr);
    QTest::mouseMove(window.find<QWidget>("arena-canvas"), cellCentre(48, 1, 1));
    fits("arena-status", "Arena 11×11   ·   (1, 1)  " + tile + "   ·   party start 1   ·   tile: grass");

    window.click("group:cutscenes.json: cutscenes");
    window.click("cutscenes.json: cutscenes[0]");
    ASSERT_NE(qobject_cast<CutsceneEditor*>(window.shell.page()), nullptr);
    // The next step shows without a hover as soon as the scene opens at its first step.
    fits("scene-next-line", "Next: " + stepSummary(together));
    // Two clicks pass both steps, the lines said together and then the long one, so the long one
    // is the last line said.
    window.find<QToolButton>("scene-next")->click();
    window.find<QToolButton>("scene-next")->click();
    fits("scene-last-line", "Last line: hero: " + rambling);
    EXPECT_EQ(window.find<GridStatusLine>("scene-last-line")->shownLines().size(), 2);
}
