#include "kestrune_editor/ui/map/map_editor.hpp"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/forms/entity_form.hpp"
#include "kestrune_editor/ui/map/map_painter.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const Json& townOf(EditorSession& session) { return *session.document().file("maps/town.json"); }

QPoint cellCentre(const MapEditor& page, Cell cell) {
    const double s = const_cast<MapEditor&>(page).model().cellSize();
    return QPoint(MapCanvas::margin + static_cast<int>((cell.x + 0.5) * s),
                  MapCanvas::margin + static_cast<int>((cell.y + 0.5) * s));
}

// The harbor fixture in a shown, active main window with its town map open.
struct MapWindow {
    MapWindow(int width, int height) : session(fixture.makeSession()), shell(*session, fixture.shellServices(), {}) {
        shell.resize(width, height);
        shell.show();
        QApplication::setActiveWindow(&shell);
        session->reveal(JsonPath("maps/town.json"));
    }
    MapEditor* page() const { return dynamic_cast<MapEditor*>(shell.page()); }

    ShellFixture fixture;
    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

} // namespace

TEST(MapEditor, PaintsPlacesAndInspectsThroughTheWindow) {
    MapWindow window(1400, 800);
    EditorShell& shell = window.shell;
    auto& session = window.session;
    MapEditor* page = window.page();
    ASSERT_NE(page, nullptr);
    MapCanvas* canvas = page->canvas();
    EXPECT_EQ(canvas->size(), QSize(6 * 24 + 24, 4 * 24 + 24));

    // A pencil click with the palette's water: one row set.
    auto* palette = page->findChild<QListWidget*>("map-palette");
    ASSERT_NE(palette, nullptr);
    page->model().chooseTile("water");
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, cellCentre(*page, {0, 0}));
    EXPECT_EQ(townOf(*session).at("rows")[0], "~.....");
    EXPECT_EQ(session->history().undoLabel().value_or(""), "Set rows[0]");
    // Ctrl+Z with the canvas focused reaches the window.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(townOf(*session).at("rows")[0], "......");

    // Place a person: the page stays, and the inspector shows its form.
    page->findChild<QToolButton*>("map-tool:npc")->click();
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, cellCentre(*page, {2, 3}));
    EXPECT_EQ(shell.page(), page);
    EXPECT_EQ(townOf(*session).at("npcs")[1].at("id"), "town_npc_1");
    EXPECT_NE(page->findChild<EntityForm*>(), nullptr);
    EXPECT_EQ(page->model().tool(), MapTool::select);

    // The status line follows the pointer.
    QTest::mouseMove(canvas, cellCentre(*page, {4, 1}));
    EXPECT_EQ(page->statusLabel()->text().toStdString(), "6×4   ·   (4, 1)  grass   ·   mayor   ·   tile: water");

    // Delete in the inspector removes the person and shows the map's root.
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(townOf(*session).at("npcs").size(), 1u);
    EXPECT_EQ(shell.page(), page);
    EXPECT_EQ(session->selectedKey(), std::optional<std::string>("maps/town.json"));
    EXPECT_EQ(page->findChild<QWidget*>("map-inspector-delete"), nullptr);

    // With the selection outside the map the inspector only says what to do.
    ASSERT_TRUE(session->reveal(JsonPath("module.json")));
    auto* hintPage = new MapEditor(*session, "maps/town.json", nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(hintPage->findChild<QLabel*>("map-inspector-hint"), nullptr);
    delete hintPage;
}

TEST(MapEditor, FitsANarrowScreenAndAPaletteTapHandsTheKeysToTheCanvas) {
    MapWindow window(1300, 760);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.shell));
    EditorShell& shell = window.shell;
    MapEditor* page = window.page();
    ASSERT_NE(page, nullptr);
    // The toolbar wraps instead of widening the page past the screen.
    EXPECT_LE(page->minimumSizeHint().width(), 1100);
    EXPECT_LE(shell.minimumSizeHint().width(), 1366);

    // The filter keeps the keys while it is typed in.
    auto* filter = page->findChild<QLineEdit*>("map-tile-filter");
    filter->setFocus();
    QTest::keyClicks(filter, "wat");
    EXPECT_TRUE(filter->hasFocus());
    EXPECT_EQ(page->model().tool(), MapTool::pencil);

    auto* palette = page->findChild<QListWidget*>("map-palette");
    ASSERT_EQ(palette->count(), 1);
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, Qt::NoModifier,
                      palette->visualItemRect(palette->item(0)).center());
    EXPECT_EQ(page->model().tile(), std::optional<std::string>("water"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), page->canvas());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L);
    EXPECT_EQ(page->model().tool(), MapTool::line);
}

// In a laptop-wide window the toolbar wraps, but never inside the zoom
// control: its buttons and size stay on one row.
TEST(MapEditor, TheZoomControlStaysOnOneRowAtALaptopWidth) {
    MapWindow window(1280, 768);
    MapEditor* page = window.page();
    ASSERT_NE(page, nullptr);
    auto* toolbar = page->findChild<QWidget*>("map-toolbar");
    const auto top = [&](const char* name) {
        auto* control = page->findChild<QWidget*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control != nullptr ? control->mapTo(toolbar, QPoint(0, control->height() / 2)).y() : -1;
    };
    ASSERT_GT(toolbar->height(), 2 * page->findChild<QWidget*>("map-zoom-in")->height()) << "the toolbar wraps";
    EXPECT_EQ(top("map-zoom"), top("map-zoom-out"));
    EXPECT_EQ(top("map-zoom-in"), top("map-zoom-out"));
}

// How plainly a control shows the keyboard: the contrast between what the
// window shows of `area` (the control's by default) with the keyboard on it,
// given by Tab from `before`, and with the keyboard elsewhere.
double markOf(EditorShell& shell, QWidget* before, QWidget* control, QRect area = QRect()) {
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control);
    if (area.isNull()) area = control->rect();
    const QRect around = QRect(control->mapTo(&shell, area.topLeft()), area.size()).adjusted(-4, -4, 4, 4);
    const QImage focused = shownPixels(shell, around);
    shell.findChild<QWidget*>("close-module")->setFocus(Qt::TabFocusReason);
    return focusMarkContrast(shownPixels(shell, around), focused);
}

// The tools, the zoom buttons and the tile list's current row mark the
// keyboard plainly, and the arrow keys choose in the tile list.
TEST(MapEditor, TheToolsZoomAndTileListShowAPlainMarkAndTheArrowsChooseATile) {
    MapWindow window(1300, 760);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.shell));
    MapEditor* page = window.page();
    ASSERT_NE(page, nullptr);
    auto* filter = page->findChild<QLineEdit*>("map-tile-filter");
    auto* palette = page->findChild<QListWidget*>("map-palette");
    ASSERT_EQ(page->model().tile(), std::optional<std::string>("grass"));
    ASSERT_EQ(palette->currentRow(), 0);
    EXPECT_GE(markOf(window.shell, filter, palette, palette->visualItemRect(palette->item(0))), 3.0) << "the row";
    auto* pencil = page->findChild<QToolButton*>("map-tool:pencil");
    auto* zoomOut = page->findChild<QToolButton*>("map-zoom-out");
    EXPECT_GE(markOf(window.shell, palette, pencil), 3.0) << "the tools";
    EXPECT_GE(markOf(window.shell, pencil, zoomOut), 3.0) << "zoom out";
    EXPECT_GE(markOf(window.shell, zoomOut, page->findChild<QToolButton*>("map-zoom-in")), 3.0) << "zoom in";

    palette->setFocus(Qt::TabFocusReason);
    QTest::keyClick(palette, Qt::Key_Down);
    EXPECT_EQ(page->model().tile(), std::optional<std::string>("water"));
    EXPECT_EQ(QApplication::focusWidget(), palette) << "the keyboard stays for the next row";
    QTest::keyClick(palette, Qt::Key_Up);
    EXPECT_EQ(page->model().tile(), std::optional<std::string>("grass"));
    // After a filter the chosen row is the current one again.
    filter->setText("a");
    EXPECT_EQ(palette->currentRow(), 0);
    EXPECT_TRUE(palette->item(0)->isSelected());
}

// Enter on a tool chooses it, on Layers drops its menu and on Resize asks
// for the new size, as a click does.
TEST(MapEditor, EnterPressesTheToolsLayersAndResize) {
    MapWindow window(1300, 760);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.shell));
    MapEditor* page = window.page();
    ASSERT_NE(page, nullptr);
    for (const MapToolInfo& info : mapTools()) {
        auto* button = page->findChild<QToolButton*>(QString("map-tool:") + info.name);
        ASSERT_NE(button, nullptr) << info.name;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(page->model().tool(), info.tool) << info.name;
    }
    QString shown;
    const auto answer = [&shown] {
        QTimer::singleShot(0, [&shown] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->actions().front()->text();
                menu->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->windowTitle();
                dialog->reject();
            }
        });
    };
    for (const auto& [name, asked] : {std::pair<const char*, const char*>{"map-layers", "grid"},
                                      std::pair<const char*, const char*>{"map-resize", "Resize map"}}) {
        shown.clear();
        auto* button = page->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->setFocus(Qt::TabFocusReason);
        answer();
        QTest::keyClick(button, Qt::Key_Enter);
        EXPECT_EQ(shown.toStdString(), asked) << name;
    }
}

TEST(MapPainter, FlatColoursMagentaAndGridLines) {
    const GridEdit grid = GridEdit::fromJson(Json::parse(R"({"legend": {".": "grass"}, "rows": [".?"]})"));
    const Json map = Json::parse(R"({"npcs": [{"x": 0, "y": 0}, {"x": "0", "y": 0}]})");
    for (double size : {9.0, 10.0}) {
        QImage image(static_cast<int>(2 * size), static_cast<int>(size), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        MapPainter paint(grid, map);
        paint.cellSize = size;
        paint.layers = {MapLayer::grid};
        paint.paint(painter, QRectF(0, 0, image.width(), image.height()));
        painter.end();
        EXPECT_EQ(image.pixel(static_cast<int>(size) + 4, 4), 0xFFFF00FFu);  // "?" has no id
        const QRgb inside = image.pixel(4, 4);
        EXPECT_EQ(inside, MapPainter::flatColour("grass"));
        // A grid line sits on the cell boundary only from 10 pixels on.
        EXPECT_EQ(image.pixel(0, 4) == inside, size < 10) << size;
    }
    EXPECT_EQ(MapPainter::flatColour("grass"), MapPainter::flatColour("grass"));
    EXPECT_NE(MapPainter::flatColour("grass"), MapPainter::flatColour("water"));
}

// With KESTRUNE_MAP_SCREENSHOT naming a file, grabs the map editor on the
// fixture module with the built-in art, and saves the picture there.
TEST(Screenshot, MapEditor) {
    const QString target = qEnvironmentVariable("KESTRUNE_MAP_SCREENSHOT");
    if (target.isEmpty()) GTEST_SKIP() << "KESTRUNE_MAP_SCREENSHOT is not set";
    ShellFixture fixture;
    HomeServices services = fixture.homeServices();
    services.assetRoot = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "kestrune_assets";
    EditorHome home(std::nullopt, services);
    home.resize(1400, 800);
    home.show();
    home.start();
    home.open(fixture.folder());
    ASSERT_NE(home.shell(), nullptr);
    EditorSession& session = *home.session();
    session.loadArt();
    ASSERT_TRUE(session.reveal(JsonPath("maps/town.json", {std::string("npcs"), int64_t{0}})));
    auto* page = dynamic_cast<MapEditor*>(home.shell()->page());
    ASSERT_NE(page, nullptr);
    page->model().zoom(1.25);
    page->model().zoom(1.25);
    page->refresh();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    QTest::qWait(200);
    ASSERT_TRUE(home.grab().save(target));

    // The arena of the fixture module on its own page, beside the map's.
    const QString arena = qEnvironmentVariable("KESTRUNE_ARENA_SCREENSHOT");
    if (arena.isEmpty()) return;
    ASSERT_TRUE(session.reveal(JsonPath("arenas.json", {std::string("arenas"), int64_t{0}})));
    QTest::qWait(200);
    ASSERT_TRUE(home.grab().save(arena));
}
