#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/map/arena_editor.hpp"
#include "kestrune_editor/ui/map/dungeon_editor.hpp"
#include "kestrune_editor/ui/map/map_editor.hpp"
#include "kestrune_editor/ui/map/pan_scroll_view.hpp"
#include "tests/kestrune_editor/ui/map/grid_window.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The controls of a page that the user works, shown and enabled: buttons,
// fields, drop-downs, lists, sliders, and whatever else takes Tab (the
// canvas). Not the scroll bars, nor the parts of a field, drop-down or list
// (a field's clear button).
std::vector<QWidget*> controlsOf(QWidget& page) {
    std::vector<QWidget*> out;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || qobject_cast<QScrollBar*>(widget) != nullptr) continue;
        bool part = false;
        for (QWidget* up = widget->parentWidget(); up != nullptr && up != &page; up = up->parentWidget()) {
            part = part || qobject_cast<QLineEdit*>(up) != nullptr || qobject_cast<QComboBox*>(up) != nullptr ||
                   qobject_cast<QAbstractSpinBox*>(up) != nullptr || qobject_cast<QAbstractItemView*>(up) != nullptr;
        }
        if (part) continue;
        const bool control = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                             qobject_cast<QComboBox*>(widget) != nullptr ||
                             qobject_cast<QLineEdit*>(widget) != nullptr ||
                             qobject_cast<QAbstractItemView*>(widget) != nullptr ||
                             qobject_cast<QAbstractSlider*>(widget) != nullptr ||
                             qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
                             qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                             qobject_cast<QTextEdit*>(widget) != nullptr ||
                             (widget->focusPolicy() & Qt::TabFocus) != 0;
        if (control) out.push_back(widget);
    }
    return out;
}

// From a stop in a row of exclusive choices, the arrow keys reach the rest
// of the row: the buttons beside it that take the keyboard in turn.
void walkTheRow(QToolButton* stop, std::set<QWidget*>& reached) {
    QWidget* row = stop->parentWidget();
    stop->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
        for (int press = 0; press < 60; ++press) {
            auto* at = qobject_cast<QToolButton*>(QApplication::focusWidget());
            if (at == nullptr || at->parentWidget() != row || !at->isCheckable()) break;
            reached.insert(at);
            QTest::keyClick(at, key);
            flushDeletes();
            if (QApplication::focusWidget() == at) break;
        }
    }
}

// Whether a stop belongs to the inspector's form, whose controls are the
// forms'.
bool inForm(const QWidget* stop) {
    for (const QObject* up = stop; up != nullptr; up = up->parent()) {
        if (up->inherits("kestrune::FieldList") || up->inherits("kestrune::EntityForm")) return true;
    }
    return false;
}

QPoint cornerOf(QScrollBar* h, QScrollBar* v) { return QPoint(h->value(), v->value()); }

} // namespace

// On each grid page, Tab reaches every control that is shown and enabled;
// in a row of exclusive choices (the tools, the level chips, the arena's
// tiles) Tab reaches the choice and the arrow keys the rest. The test names
// every control left out.
TEST(GridKeyboard, TabReachesEveryControlOfEachGridPage) {
    GridWindow window;
    for (const GridPage& shown : gridPages()) {
        SCOPED_TRACE(shown.name);
        window.show(shown.path);
        ASSERT_NE(window.page(), nullptr);
        const std::vector<QWidget*> controls = controlsOf(*window.page());
        const std::vector<QWidget*> stops = tabCycleOf(*window.shell);
        std::vector<QPointer<QWidget>> cycle(stops.begin(), stops.end());
        std::set<QWidget*> reached(cycle.begin(), cycle.end());
        // The dungeon page's stops come in the order they stand on screen.
        std::vector<std::string> order;
        for (const QPointer<QWidget>& stop : cycle) {
            if (stop == nullptr || !window.page()->isAncestorOf(stop) || inForm(stop)) continue;
            const std::string name = stop->objectName().toStdString();
            order.push_back(name.starts_with("tool-") ? "tool" : name.starts_with("level-chip-") ? "chip" : name);
        }
        const std::map<std::string, std::vector<std::string>> screenOrder = {
            {"dungeon level", {"cell-palette", "chip", "add-level", "move-level-down", "delete-level", "dungeon-size",
                               "tool", "zoom-out", "zoom-in", "grid-lines", "dungeon-canvas"}},
            {"dungeon room", {"tile-filter", "tile-palette", "chip", "add-level", "dungeon-size", "back-to-level", "tool",
                              "dd-Monster", "dd-Party side", "zoom-out", "zoom-in", "grid-lines", "dungeon-canvas",
                              "inspector-delete"}},
        };
        if (const auto expected = screenOrder.find(shown.name); expected != screenOrder.end()) {
            // From the page's first stop, wherever the cycle began.
            const auto first = std::find(order.begin(), order.end(), expected->second.front());
            if (first != order.end()) std::rotate(order.begin(), first, order.end());
            EXPECT_EQ(order, expected->second);
        }
        for (const QPointer<QWidget>& stop : cycle) {
            auto* button = qobject_cast<QToolButton*>(stop.data());
            if (button == nullptr || !button->isCheckable() || !window.page()->isAncestorOf(button)) continue;
            walkTheRow(button, reached);
            // The arrows may have left the room: the page as it was.
            window.show(shown.path);
        }
        std::string missed;
        for (QWidget* control : controls) {
            if (reached.count(control) == 0) missed += "\n  " + stopName(control);
        }
        EXPECT_TRUE(missed.empty()) << "never reached:" << missed;
    }
}

// With a canvas larger than its view scrolled to its far corner, Tab and
// Shift+Tab round the whole page, into the canvas and out of it, leave the
// view where the user put it.
TEST(GridKeyboard, TabIntoAndOutOfAGridCanvasLeavesTheViewWhereTheUserPutIt) {
    GridWindow window;
    const std::vector<std::pair<std::string, std::string>> zoomIn = {
        {"map", ""}, {"dungeon level", "zoom-in"}, {"dungeon room", "zoom-in"}, {"arena", "arena-zoom-in"},
        {"scene", "scene-zoom-in"}};
    for (const GridPage& shown : gridPages()) {
        SCOPED_TRACE(shown.name);
        window.show(shown.path);
        const auto zoom = std::find_if(zoomIn.begin(), zoomIn.end(), [&](const auto& entry) {
            return entry.first == shown.name;
        });
        ASSERT_NE(zoom, zoomIn.end());
        if (!zoom->second.empty()) {
            auto* in = window.page()->findChild<QToolButton*>(QString::fromStdString(zoom->second));
            ASSERT_NE(in, nullptr);
            for (int press = 0; press < 10; ++press) in->click();
        }
        settleLayouts();
        auto* view = window.page()->findChild<PanScrollView*>();
        ASSERT_NE(view, nullptr);
        QScrollBar* h = view->horizontalScrollBar();
        QScrollBar* v = view->verticalScrollBar();
        ASSERT_GT(h->maximum(), 0) << "the canvas is wider than its view";
        ASSERT_GT(v->maximum(), 0) << "the canvas is taller than its view";
        const std::vector<QWidget*> cycle = tabCycleOf(*window.shell);
        h->setValue(h->maximum());
        v->setValue(v->maximum());
        const QPoint corner = cornerOf(h, v);
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            for (std::size_t press = 0; press < cycle.size(); ++press) {
                QWidget* from = QApplication::focusWidget();
                ASSERT_NE(from, nullptr);
                const std::string left = stopName(from);
                QTest::keyClick(from, key);
                EXPECT_EQ(cornerOf(h, v), corner) << "from " << left << " to " << stopName(QApplication::focusWidget());
            }
        }
    }
}

// In a row of exclusive choices the keyboard rests on the choice, and the
// arrow keys move the choice, the keyboard with it; in a palette they choose
// the row they move to.
TEST(GridKeyboard, TheArrowsMoveTheChoiceOfARowAndTheKeyboardFollowsIt) {
    GridWindow window;
    window.show(JsonPath("dungeons/deep.json"));
    auto* page = dynamic_cast<DungeonEditor*>(window.page());
    ASSERT_NE(page, nullptr);
    const auto tool = [&](const char* name) { return page->findChild<QToolButton*>(name); };
    EXPECT_TRUE(tool("tool-pencil")->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(tool("tool-line")->focusPolicy(), Qt::NoFocus);
    tool("tool-pencil")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tool("tool-pencil"), Qt::Key_Right);
    EXPECT_EQ(page->model().tool(), DungeonTool::line);
    EXPECT_EQ(QApplication::focusWidget(), tool("tool-line"));
    EXPECT_TRUE(tool("tool-line")->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(tool("tool-pencil")->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(tool("tool-line"), Qt::Key_Up);
    EXPECT_EQ(page->model().tool(), DungeonTool::pencil);

    // The level chips: the next level opens, and the last holds.
    tool("level-chip-1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tool("level-chip-1"), Qt::Key_Right);
    flushDeletes();
    EXPECT_EQ(page->model().level(), 1);
    EXPECT_TRUE(tool("level-chip-2")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), tool("level-chip-2"));
    QTest::keyClick(tool("level-chip-2"), Qt::Key_Right);
    EXPECT_EQ(page->model().level(), 1);

    // The cell palette chooses the row the arrows reach; the painting tool
    // stays.
    auto* cells = page->findChild<QListWidget*>("cell-palette");
    cells->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cells, Qt::Key_Down);
    EXPECT_EQ(page->model().kind(), "floor");
    QTest::keyClick(cells, Qt::Key_End);
    EXPECT_EQ(page->model().kind(), "field_sleep");
    EXPECT_EQ(QApplication::focusWidget(), cells);
    EXPECT_EQ(page->model().tool(), DungeonTool::pencil);
    // Tab back into the list brings the chosen row into view.
    cells->scrollToTop();
    window.far()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(window.tabTo(cells));
    EXPECT_TRUE(cells->viewport()->rect().contains(cells->visualItemRect(cells->currentItem())));

    // The room's tiles, and the arena's.
    window.show(JsonPath("dungeons/deep.json", {std::string("rooms"), int64_t{0}}));
    auto* tiles = page->findChild<QListWidget*>("tile-palette");
    ASSERT_EQ(page->model().roomTile(), std::optional<std::string>("grass"));
    tiles->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tiles, Qt::Key_Down);
    EXPECT_EQ(page->model().roomTile(), std::optional<std::string>("water"));
    window.show(JsonPath("arenas.json", {std::string("arenas"), int64_t{0}}));
    auto* arena = dynamic_cast<ArenaEditor*>(window.page());
    ASSERT_NE(arena, nullptr);
    auto* grass = arena->findChild<QToolButton*>("arena-tile-grass");
    ASSERT_TRUE(grass->isChecked());
    grass->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grass, Qt::Key_Down);
    EXPECT_TRUE(arena->findChild<QToolButton*>("arena-tile-water")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), arena->findChild<QToolButton*>("arena-tile-water"));
}

// Tab reaches every control of the dungeon page's level bar and toolbar,
// and Space and Enter work it as a click does: the chips, the add menu, the
// level commands with their questions, the zoom and the grid lines.
TEST(GridKeyboard, SpaceAndEnterWorkTheDungeonPagesLevelBarAndToolbar) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        GridWindow window;
        const JsonPath deep("dungeons/deep.json");
        const JsonPath room("dungeons/deep.json", {std::string("rooms"), int64_t{0}});
        window.show(room);
        auto* page = dynamic_cast<DungeonEditor*>(window.page());
        ASSERT_NE(page, nullptr);
        const auto press = [&](const char* name) {
            auto* button = page->findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            ASSERT_TRUE(window.tabTo(button)) << name;
            QTest::keyClick(button, key);
            flushDeletes();
        };
        // Answers the next question of the page with `answer`.
        const auto answering = [](std::function<void(QWidget*)> answer) {
            QTimer::singleShot(0, [answer] {
                if (QWidget* asked = QApplication::activeModalWidget()) answer(asked);
                if (QWidget* menu = QApplication::activePopupWidget()) answer(menu);
            });
        };
        // In the room, the shown level's chip and "Level 1" go back to the level.
        press("level-chip-1");
        EXPECT_FALSE(page->model().roomView());
        window.show(room);
        press("back-to-level");
        EXPECT_FALSE(page->model().roomView());

        answering([](QWidget* menu) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        press("add-level");
        EXPECT_EQ(window.session->document().get(deep.child("levels"))->size(), 3u);
        EXPECT_EQ(page->model().level(), 2);
        press("move-level-up");
        EXPECT_EQ(page->model().level(), 1);
        EXPECT_EQ(window.session->history().undoLabel(), "Set levels") << "the levels moved";
        answering([](QWidget* box) {
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                if (button->text() == "OK") button->click();
            }
        });
        press("delete-level");
        EXPECT_EQ(window.session->document().get(deep.child("levels"))->size(), 2u);
        answering([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>()->setText("12");
            dialog->findChild<QPushButton*>("size-resize")->click();
        });
        press("dungeon-size");
        EXPECT_EQ(*window.session->document().get(deep.child("size")), 12);
        press("zoom-in");
        EXPECT_EQ(page->model().levelCellSize(), 50);
        press("grid-lines");
        EXPECT_FALSE(page->model().gridLines());
    }
}
