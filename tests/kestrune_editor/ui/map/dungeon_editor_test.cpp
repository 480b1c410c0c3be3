/*
 * Drives the dungeon page of the editor through its real widgets and checks what comes out in the
 * JSON document, the widget states and the message line. DungeonWindow writes a dungeon file into
 * a fixture module, opens a session and a shell on it and reveals the file, after which a test
 * clicks cells, presses keys and reads the document back by path. Tests that look for a refused
 * edit compare the document revision before and after. The size dialog is tested alone, and the
 * painters draw straight into images whose pixels are sampled. The generated dungeon builds its
 * own shell, since its file is made through the session first.
 */
#include <algorithm>
#include <fstream>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/map/dungeon_canvas.hpp"
#include "kestrune_editor/ui/map/dungeon_editor.hpp"
#include "kestrune_editor/ui/map/dungeon_size_dialog.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/ui/shell_pages.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Level 0 has its R at column 2 of row 1, the same cell that the room entry names with x 2 and y
// 1, so a click there can open the room. Three levels give the tests a first and a last one to
// check the move buttons against.
const char* kCrypt = R"({"id": "crypt", "name": "Crypt", "size": 4,
    "legend": {"#": "wall", ".": "floor", "R": "room"},
    "levels": [{"rows": ["####", "#.R#", "#..#", "####"]}, {"rows": ["####", "#..#", "#..#", "####"]},
               {"rows": ["####", "#..#", "#..#", "####"]}],
    "rooms": [{"id": "crypt_room_1", "level": 0, "x": 2, "y": 1, "legend": {".": "floor_stone", "#": "wall"},
               "rows": [], "monsters": [], "party": {"north": [{"x": 5, "y": 1}, {"x": 4, "y": 1}]},
               "events": []}],
    "start": {"x": 1, "y": 1}})";

// The harbor fixture with a dungeon, in a main window that is shown and
// active so that its shortcuts answer.
struct DungeonWindow {
    // Takes the dungeon as raw JSON text, so a test can pass one without levels, with an extreme
    // size or with a crowded room.
    explicit DungeonWindow(const std::string& dungeon = kCrypt) {
        std::filesystem::create_directories(fixture.moduleRoot() / "dungeons");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the session is made.
        std::ofstream(fixture.moduleRoot() / "dungeons" / "crypt.json") << dungeon;
        session = fixture.makeSession();
        shell = std::make_unique<EditorShell>(*session, fixture.shellServices(), [] {});
        shell->resize(1400, 900);
        shell->show();
        QApplication::setActiveWindow(shell.get());
        session->reveal(JsonPath("dungeons/crypt.json"));
    }

    // Null when the shell shows some other kind of page. find passes that on as null, while
    // canvas, pixel and click use the page directly and so need the dungeon page to be current.
    DungeonEditor* page() const { return dynamic_cast<DungeonEditor*>(shell->page()); }
    template <class T>
    T* find(const char* name) const {
        return page() != nullptr ? page()->findChild<T*>(name) : nullptr;
    }
    DungeonCanvas* canvas() const { return page()->canvas(); }
    // Centre of a cell in canvas coordinates: a margin of 12 pixels, then whole cells plus half a
    // cell. At 50 pixels a cell, (1, 2) gives 12 + 1.5 * 50 = 87 and 12 + 2.5 * 50 = 137. The cell
    // size is read at each call, so the result stays right after a zoom.
    QPoint pixel(Cell cell) const {
        const double size = page()->model().cell();
        return QPoint(static_cast<int>(12 + (static_cast<double>(cell.x) + 0.5) * size),
                      static_cast<int>(12 + (static_cast<double>(cell.y) + 0.5) * size));
    }
    // Flushes deferred deletions after the click, so that a later find looks at the widgets as the
    // click left them.
    void click(Cell cell, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(canvas(), button, Qt::NoModifier, pixel(cell));
        flushDeletes();
    }
    // Value at a path inside the dungeon file. A path that does not exist gives a null Json, so a
    // comparison fails with a readable message instead of dereferencing a null pointer.
    const Json& at(std::vector<JsonKey> keys) const {
        static const Json none;
        const Json* value = session->document().get(JsonPath("dungeons/crypt.json", std::move(keys)));
        return value != nullptr ? *value : none;
    }

    // Members are destroyed in reverse order: the shell goes before the session it refers to, and
    // both go before the fixture that supplied the services.
    ShellFixture fixture;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<EditorShell> shell;
};

QRgb pixelOf(const QImage& image, double x, double y) {
    return image.pixel(static_cast<int>(x), static_cast<int>(y));
}

} // namespace

TEST(DungeonEditor, TheShellOpensThePageAndStrokesAreUndoneFromTheCanvas) {
    DungeonWindow w;
    EXPECT_EQ(w.shell->pageIdentity(), "dungeon:dungeons/crypt.json");
    ASSERT_NE(w.page(), nullptr);
    EXPECT_EQ(w.find<QToolButton>("tool-pencil")->toolTip(), "Pencil (B)");
    EXPECT_TRUE(w.find<QToolButton>("tool-pencil")->isChecked());
    // The monster tool belongs to the room view and the start tool to the level view;
    // RoomViewFollowsTheSelection checks the opposite pair.
    EXPECT_FALSE(w.find<QToolButton>("tool-monster")->isVisibleTo(w.page()));
    EXPECT_TRUE(w.find<QToolButton>("tool-start")->isVisibleTo(w.page()));

    // The pencil starts out with wall, so row 2 changes from "#..#" to "##.#" at column 1.
    w.click({1, 2});
    EXPECT_EQ(w.at({"levels", 0, "rows", 2}), "##.#");
    EXPECT_EQ(w.shell->pageIdentity(), "dungeon:dungeons/crypt.json") << "the page stays";
    // The status line describes the cell under the pointer, so the pointer is moved there
    // explicitly before the text is read.
    QTest::mouseMove(w.canvas(), w.pixel({1, 2}));
    EXPECT_EQ(w.find<QLabel>("dungeon-status")->text(),
              "Level 1 of 3   4×4   ·   (1, 2)  wall   ·   cell: wall");

    // Key events are sent to the canvas, not to the shell, to show that the undo shortcut still
    // works while the canvas has the focus.
    w.canvas()->setFocus();
    QTest::keyClick(w.canvas(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.at({"levels", 0, "rows", 2}), "#..#") << "Ctrl+Z reaches the window";

    // A right click picks; the keys choose tools and zoom.
    w.click({1, 1}, Qt::RightButton);
    EXPECT_EQ(w.page()->model().kind(), "floor");
    QTest::keyClick(w.canvas(), Qt::Key_V);
    EXPECT_TRUE(w.find<QToolButton>("tool-select")->isChecked());
    QTest::keyClick(w.canvas(), Qt::Key_Equal);
    EXPECT_EQ(w.find<QLabel>("zoom-text")->text(), "50 px");
    // Four cells of 50 pixels plus the 12 pixel margin on both sides, the same margin that pixel()
    // adds.
    EXPECT_EQ(w.canvas()->width(), 4 * 50 + 24);
}

TEST(DungeonEditor, RoomViewFollowsTheSelection) {
    DungeonWindow w;
    w.find<QToolButton>("tool-select")->click();
    // With the select tool a click on the R cell selects the room there, and that selection is
    // what switches the page to the room view.
    w.click({2, 1});
    ASSERT_TRUE(w.page()->model().roomView());
    EXPECT_EQ(w.find<QLabel>("room-title")->text(), "Room crypt_room_1");
    EXPECT_TRUE(w.find<QToolButton>("tool-monster")->isVisibleTo(w.page()));
    EXPECT_FALSE(w.find<QToolButton>("tool-start")->isVisibleTo(w.page()));
    // Level operations are disabled while a room is open, although level 1 could otherwise move
    // down. The dungeon size stays available.
    EXPECT_FALSE(w.find<QToolButton>("move-level-up")->isEnabled());
    EXPECT_FALSE(w.find<QToolButton>("move-level-down")->isEnabled());
    EXPECT_FALSE(w.find<QToolButton>("delete-level")->isEnabled());
    EXPECT_TRUE(w.find<QToolButton>("dungeon-size")->isEnabled());
    EXPECT_EQ(w.find<QToolButton>("inspector-delete")->text(), "Delete room");
    EXPECT_NE(w.find<ShellPage>("inspector-form"), nullptr);
    // North is the one side that has starts in the fixture's party.
    EXPECT_EQ(w.find<QComboBox>("dd-Party side")->currentText(), "north");
    // Both drop-downs carry a visible label, not only a tooltip.
    for (const char* label : {"Monster", "Party side"}) {
        const auto* caption = w.find<QLabel>((std::string("dd-") + label + "-label").c_str());
        ASSERT_NE(caption, nullptr) << label;
        EXPECT_EQ(caption->text().toStdString(), label);
        EXPECT_TRUE(caption->isVisibleTo(w.page())) << label;
        // The buddy link ties the caption to its drop-down, so the label serves keyboard and
        // accessibility use and is not just text beside it.
        EXPECT_EQ(caption->buddy(), w.find<QComboBox>((std::string("dd-") + label).c_str())) << label;
    }
    EXPECT_EQ(w.find<QToolButton>("back-to-level")->text(), "Level 1");

    // Choosing a monster makes the monster tool current.
    QComboBox* monsters = w.find<QComboBox>("dd-Monster");
    if (monsters->count() > 0) {
        // The pencil is made current first; otherwise the monster tool might be checked already
        // and the test would prove nothing.
        w.find<QToolButton>("tool-pencil")->click();
        // Emits the signal that a user's choice sends. Setting the current index from code would
        // not emit it.
        monsters->activated(0);
        EXPECT_TRUE(w.find<QToolButton>("tool-monster")->isChecked());
    }

    QTest::keyClick(w.canvas(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(w.page()->model().roomView());
    EXPECT_TRUE(w.find<QToolButton>("level-chip-1")->isChecked());
    // Level 1 is the first, so it can only move down; level 3 is the last, so its down button is
    // disabled.
    EXPECT_FALSE(w.find<QToolButton>("move-level-up")->isEnabled());
    EXPECT_TRUE(w.find<QToolButton>("move-level-down")->isEnabled());
    w.find<QToolButton>("level-chip-3")->click();
    EXPECT_FALSE(w.find<QToolButton>("move-level-down")->isEnabled());
    EXPECT_TRUE(w.find<QToolButton>("delete-level")->isEnabled());
}

TEST(DungeonEditor, DeletingALevelAsksWithCancelBeforeOk) {
    DungeonWindow w;
    w.find<QToolButton>("level-chip-3")->click();
    QStringList seen;
    // The message box runs its own event loop, so the click on delete-level does not return until
    // the box closes. The timer has to be set up before that click and fires inside the nested
    // loop, where the box is the active modal widget.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QList<QAbstractButton*> buttons = box->buttons();
        // The list from buttons() does not promise the order on screen, so the buttons are sorted
        // by their left edge within the box. After that the front one is the leftmost.
        std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        for (QAbstractButton* button : buttons) seen << button->text();
        seen << box->windowTitle() << box->defaultButton()->text();
        // Presses the leftmost button, expected to be Cancel, which closes the box and lets the
        // outer click return.
        buttons.front()->click();
    });
    w.find<QToolButton>("delete-level")->click();
    // The first two entries are the buttons from left to right, then come the title and the
    // default button. Cancel stands first, yet OK is the default.
    EXPECT_EQ(seen.join(" | ").toStdString(), "Cancel | OK | Delete level 3? | OK");
    EXPECT_EQ(w.at({"levels"}).size(), 3u) << "Cancel deletes nothing";
}

TEST(DungeonEditor, ADungeonWithoutLevelsOffersAddLevel) {
    DungeonWindow w(R"({"id": "crypt", "size": 3, "levels": []})");
    ASSERT_NE(w.page(), nullptr);
    QWidget* empty = w.find<QWidget>("no-levels");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(w.canvas()->isVisible());
    w.find<QPushButton>("add-first-level")->click();
    flushDeletes();
    // The new level takes its side from size 3: a border of wall around a floor, which leaves a
    // single open cell.
    EXPECT_EQ(w.at({"levels"}), Json::parse(R"([{"rows": ["###", "#.#", "###"]}])"));
    EXPECT_TRUE(w.canvas()->isVisible());
    EXPECT_NE(w.find<QToolButton>("level-chip-1"), nullptr);
}

TEST(DungeonEditor, AddingALevelBeyondTheGridLimitShowsItsMessage) {
    DungeonWindow w(R"({"id": "crypt", "size": 100000, "levels": []})");
    // An unchanged revision shows that the refusal left the document alone, which comparing the
    // levels by themselves would not prove.
    const int64_t before = w.session->document().revision();
    w.find<QPushButton>("add-first-level")->click();
    flushDeletes();
    EXPECT_EQ(w.session->document().revision(), before);
    EXPECT_EQ(w.at({"levels"}), Json::array());
    EXPECT_EQ(w.shell->messageLine()->currentText(), "grid too large: 100000 \u00d7 100000 (at most 4096 a side)");
}

TEST(DungeonEditor, AFailedRoomStrokeShowsItsMessage) {
    Json crypt = Json::parse(kCrypt);
    // Legend characters come from this pool. The test gives each of them a tile of its own, for
    // example "tile_65" for the letter A, so a new tile finds none free.
    const std::u16string& pool = GridEdit::charPool();
    Json legend = Json::object();
    for (char16_t c : pool) legend[std::string(1, static_cast<char>(c))] = "tile_" + std::to_string(int(c));
    Json rows = Json::array();
    for (std::size_t y = 0; y < 11; ++y) {
        std::string row;
        // Walks the pool row by row and wraps at its end: cell (3, 3) takes index 3 * 11 + 3 = 36.
        // The 121 cells put each character to use as long as the pool has no more than 121, so no
        // legend entry is idle.
        for (std::size_t x = 0; x < 11; ++x) row += static_cast<char>(pool[(y * 11 + x) % pool.size()]);
        rows.push_back(row);
    }
    crypt["rooms"][0]["legend"] = legend;
    crypt["rooms"][0]["rows"] = rows;
    DungeonWindow w(crypt.dump());
    w.session->reveal(JsonPath("dungeons/crypt.json", {"rooms", 0}));
    flushDeletes();
    ASSERT_TRUE(w.page()->model().roomView());
    // This name is not among the tile_ names in the legend, so painting it would need a new
    // character.
    w.page()->model().chooseTile("grass_new");
    const int64_t before = w.session->document().revision();
    w.click({3, 3});
    EXPECT_EQ(w.session->document().revision(), before);
    EXPECT_EQ(w.shell->messageLine()->currentText(), "no free legend character left for \"grass_new\"");
}

TEST(DungeonSizeDialog, StaysOpenForTextOutsideTheRange) {
    // Shown without its own event loop, so the test goes on and can press the button repeatedly on
    // the same dialog.
    DungeonSizeDialog dialog(8);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Dungeon size");
    EXPECT_EQ(dialog.field()->text(), "8");
    auto* resize = dialog.findChild<QPushButton*>("size-resize");
    // Too large, too small, not a number, and empty: each must leave the dialog open and without a
    // result.
    for (const char* text : {"33", "1", "x", ""}) {
        dialog.field()->setText(text);
        resize->click();
        EXPECT_TRUE(dialog.isVisible()) << text;
        EXPECT_EQ(dialog.result(), std::nullopt);
    }
    // Spaces around a valid number are accepted.
    dialog.field()->setText(" 12 ");
    resize->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 12);
}

TEST(DungeonCanvasPainters, CellStylesGlyphsAndStarts) {
    EXPECT_EQ(cellStyle(std::string("wall")).fill, 0xFF3B3B44u);
    EXPECT_EQ(cellStyle(std::string("fountain_heal")).glyph, "F+");
    // A kind without a style and a cell with no kind at all share the same magenta fill, so both
    // stand out on the grid.
    const CellStyle unknown = cellStyle(std::string("lava"));
    EXPECT_EQ(unknown.fill, 0xFFFF00FFu);
    EXPECT_EQ(unknown.glyph, "?");
    EXPECT_EQ(cellStyle(std::nullopt).fill, 0xFFFF00FFu);

    DungeonLevelPainter level;
    level.grid = GridEdit::fromJson(Json::parse(R"({"legend": {"#": "wall", "x": "lava"}, "rows": ["#x?"]})"));
    level.cellSize = 40;
    // Three cells of 40 pixels fill the 120 pixel image exactly. The painter starts at 0 without
    // the canvas margin, so the cells begin at x 0, 40 and 80.
    level.gridLines = false;
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        level.paint(painter);
    }
    // Sampled two pixels in from the cell's corner, away from its centre, with grid lines turned
    // off so that the plain fill is what gets compared.
    EXPECT_EQ(pixelOf(image, 2, 2), 0xFF3B3B44u);
    EXPECT_EQ(pixelOf(image, 42, 2), 0xFFFF00FFu) << "an unknown kind";
    EXPECT_EQ(pixelOf(image, 82, 2), 0xFFFF00FFu) << "a character the legend lacks";

    // The preview of a wall over floor: the wall colour at 85%.
    DungeonLevelPainter preview;
    preview.grid = GridEdit::fromJson(Json::parse(R"({"legend": {".": "floor"}, "rows": ["."]})"));
    preview.preview = {{0, 0}};
    preview.previewKind = "wall";
    preview.gridLines = false;
    QImage one(40, 40, QImage::Format_ARGB32);
    one.fill(Qt::transparent);
    {
        QPainter painter(&one);
        preview.paint(painter);
    }
    const QColor mixed = QColor::fromRgba(pixelOf(one, 2, 2));
    // Red goes from 184 for floor to 59 for wall: 59 * 0.85 + 184 * 0.15 = 77.75. The tolerance of
    // 2 absorbs rounding in the blend.
    EXPECT_NEAR(mixed.red(), 0x3B * 0.85 + 0xB8 * 0.15, 2);

    PartyStartPainter starts;
    starts.starts = {{0, 0}, {1, 0}};
    starts.selected = 0;
    // Start 0 is both selected and dragged, so it should leave cell 0 empty and appear in cell 2,
    // while start 1 stays in cell 1. The samples at x 20, 60 and 100 fall in those three cells,
    // and anything other than black means something was drawn.
    starts.dragTarget = Cell{2, 0};
    QImage row(120, 40, QImage::Format_ARGB32);
    row.fill(Qt::black);
    {
        QPainter painter(&row);
        starts.paint(painter);
    }
    EXPECT_EQ(QColor::fromRgba(pixelOf(row, 20, 12)), QColor(Qt::black)) << "the dragged start is drawn at its target";
    EXPECT_NE(QColor::fromRgba(pixelOf(row, 100, 12)), QColor(Qt::black));
    EXPECT_NE(QColor::fromRgba(pixelOf(row, 60, 12)), QColor(Qt::black));
}

TEST(DungeonEditor, PlacingAndDeletingAMonsterKeepsThePage) {
    DungeonWindow w;
    w.session->reveal(JsonPath("dungeons/crypt.json", {"rooms", 0}));
    flushDeletes();
    // Kept to compare with the current page later: a rebuilt page would be a different object and
    // would lose its tool and view.
    DungeonEditor* page = w.page();
    ASSERT_TRUE(page->model().roomView());
    QComboBox* monsters = w.find<QComboBox>("dd-Monster");
    ASSERT_EQ(monsters->count(), 2);
    EXPECT_EQ(monsters->currentText(), "gull") << "the first of the sorted ids";
    // Index 1 is the rat, after the gull in sorted order. Choosing it also makes the monster tool
    // current, so the next click places it.
    monsters->activated(1);
    w.click({3, 3});
    EXPECT_EQ(w.at({"rooms", 0, "monsters"}), Json::parse(R"([{"monster": "rat", "x": 3, "y": 3}])"));
    // The placed monster becomes the selection, which is why the inspector's button changes from
    // "Delete room" and the Delete key below removes the monster, not the room.
    EXPECT_EQ(w.session->selected()->key(), "dungeons/crypt.json: rooms[0].monsters[0]");
    EXPECT_EQ(w.find<QToolButton>("inspector-delete")->text(), "Delete");
    EXPECT_EQ(w.page(), page);

    w.canvas()->setFocus();
    QTest::keyClick(w.canvas(), Qt::Key_Delete);
    flushDeletes();
    EXPECT_EQ(w.at({"rooms", 0, "monsters"}), Json::array());
    EXPECT_EQ(w.page(), page) << "the page keeps its state";
    // The selection falls back to the room that held the monster, so the room view stays open.
    EXPECT_EQ(w.session->selected()->key(), "dungeons/crypt.json: rooms[0]");
    EXPECT_TRUE(w.find<QToolButton>("tool-monster")->isChecked());
}

// A generated dungeon, whose long id makes a long form title and long hover
// texts, opens with its palette, grid and whole form in a laptop-wide window.
TEST(DungeonEditor, AGeneratedDungeonFitsALaptopWideWindow) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    // A fixed seed is passed so that the test asks for the same dungeon on each run.
    const WizardResult made = generate(*session, dungeonGenerator(), Json{{"map", "town"}, {"x", 3}, {"y", 3}},
                                       Json{{"name", "Ilmar's Hollow"}, {"seed", 5}});
    EditorShell shell(*session, fixture.shellServices(), [] {});
    shell.resize(1280, 768);
    shell.show();
    ASSERT_TRUE(session->reveal(made.show));
    flushDeletes();
    // Lets pending layout work finish before any widths are measured.
    QCoreApplication::processEvents();
    auto* page = dynamic_cast<DungeonEditor*>(shell.page());
    ASSERT_NE(page, nullptr);
    // The module tree takes treeWidth of the window, so the page must be able to shrink to what
    // remains.
    EXPECT_LE(page->minimumSizeHint().width(), 1280 - EditorShell::treeWidth);
    EXPECT_LE(shell.minimumSizeHint().width(), 1280);

    auto* form = page->findChild<QScrollArea*>("form-scroll");
    ASSERT_NE(form, nullptr);
    auto* heading = form->findChild<QLabel*>("page-heading");
    // The file name comes from the dungeon's name: lower case, with the apostrophe dropped and the
    // space turned into an underscore.
    EXPECT_EQ(heading->text(), "Dungeon dungeons/ilmars_hollow.json");
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible());
    EXPECT_LE(form->widget()->width(), form->viewport()->width());
    // Maps the heading's right edge into the viewport, which catches a heading that is cut off
    // even when no scroll bar shows.
    EXPECT_LE(heading->mapTo(form->viewport(), QPoint(heading->width(), 0)).x(), form->viewport()->width());

    // The status line under the grid grows with what is under the pointer,
    // a room with its long id here, and is cut rather than widen the page.
    const auto rooms = page->model().roomLabels();
    ASSERT_FALSE(rooms.empty());
    const Cell room = rooms.begin()->first;
    const double cell = page->model().cell();
    // The same cell centre as DungeonWindow::pixel, worked out here because this test has its own
    // shell.
    QTest::mouseMove(page->canvas(), QPoint(static_cast<int>(12 + (static_cast<double>(room.x) + 0.5) * cell),
                                            static_cast<int>(12 + (static_cast<double>(room.y) + 0.5) * cell)));
    auto* status = page->findChild<QLabel*>("dungeon-status");
    EXPECT_NE(status->text().indexOf("room ilmars_hollow_room1 (click with the arrow to open)"), -1);
    // Measured again now that the status text is long, since a plain label would raise the page's
    // minimum width with its text.
    EXPECT_LE(page->minimumSizeHint().width(), 1280 - EditorShell::treeWidth);
    ASSERT_TRUE(session->reveal(JsonPath(made.show.file(), {std::string("rooms"), int64_t{0}})));
    flushDeletes();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->model().roomView());
    EXPECT_LE(page->minimumSizeHint().width(), 1280 - EditorShell::treeWidth);
}

// An 8 × 8 level in a laptop-wide window fits its view: no scroll bar shows,
// and the zoom control stays on one row of the toolbar in both views.
TEST(DungeonEditor, AnEightByEightLevelShowsNoScrollBarAndTheZoomStaysOnOneRow) {
    std::string rows;
    // Builds eight quoted rows joined by commas. Row 1 alone has an R, at column 2, to match the
    // room's x 2 and y 1.
    for (int y = 0; y < 8; ++y) rows += std::string(y > 0 ? ", " : "") + (y == 1 ? "\"#.R....#\"" : "\"#......#\"");
    DungeonWindow w(R"({"id": "crypt", "name": "Crypt", "size": 8, "legend": {"#": "wall", ".": "floor", "R": "room"},
        "levels": [{"rows": [)" + rows + R"(]}],
        "rooms": [{"id": "crypt_room_1", "level": 0, "x": 2, "y": 1, "legend": {".": "floor_stone"}, "rows": [],
                   "monsters": [], "party": {}, "events": []}], "start": {"x": 1, "y": 1}})");
    // The constructor opens the window at 1400 by 900, so it is narrowed here and the layout is
    // allowed to settle before anything is measured.
    w.shell->resize(1280, 768);
    QCoreApplication::processEvents();
    ASSERT_NE(w.page(), nullptr);
    auto* view = w.page()->findChild<PanScrollView*>();
    ASSERT_NE(view, nullptr);
    // Compares the top edges of the three zoom widgets in toolbar coordinates; one that wrapped to
    // another row would have a different y. The argument merely labels failures with the view
    // being checked.
    const auto oneRow = [&](const char* view) {
        SCOPED_TRACE(view);
        auto* bar = w.find<QWidget>("dungeon-toolbar");
        const int top = w.find<QWidget>("zoom-out")->mapTo(bar, QPoint(0, 0)).y();
        EXPECT_EQ(w.find<QWidget>("zoom-text")->mapTo(bar, QPoint(0, 0)).y(), top);
        EXPECT_EQ(w.find<QWidget>("zoom-in")->mapTo(bar, QPoint(0, 0)).y(), top);
    };
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_LE(w.canvas()->width(), view->viewport()->width());
    oneRow("level");
    // The room view shows a different set of tools in the toolbar, so the row is checked again
    // there.
    ASSERT_TRUE(w.session->reveal(JsonPath("dungeons/crypt.json", {std::string("rooms"), int64_t{0}})));
    flushDeletes();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.page()->model().roomView());
    oneRow("room");
}
