/*
 * Checks the map editor's model without a window: each test feeds it pointer, key and tool calls
 * by cell and then reads back the town's JSON, the undo label and what the two callbacks
 * collected. The fixture builds an EditorSession from JSON in memory and a MapEditorModel on top
 * of it. A gesture runs from press through move to release. The undo label is the main witness for
 * both sides, since it names the step an edit made and stays the same when nothing was written.
 */
#include "kestrune_editor/ui/map/map_editor_model.hpp"

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Takes raw string literals, so the expected legends and entities can be compared as parsed values
// whatever their spacing.
Json J(const char* text) { return Json::parse(text); }

// A small module held in memory: a 10×10 town of grass with a wall, a second
// map and a third file with a person, so ids across maps count.
class MapModelFixture : public ::testing::Test {
protected:
    // The ids are chosen for the tests: town_npc_1 stands in the town and town_npc_3 in the cave,
    // which leaves 2 as the first free number. Bob, ann and the chest share cell (4, 4) to test
    // the picking order, and the lone # at (0, 9) is there for the tile pick.
    MapModelFixture() {
        ModuleDocument::FileTable files = {
            {"module.json", J(R"({"id": "m", "title": "M", "start": {"map": "town", "x": 1, "y": 1},
                                  "maps": ["town", "cave"]})")},
            {"tiles.json", J(R"({"tiles": [{"id": "grass", "flags": ["walk"]}, {"id": "wall", "flags": []},
                                           {"id": "water", "flags": []}]})")},
            {"maps/town.json", J(R"({"id": "town", "name": "Town", "width": 10, "height": 10,
                "legend": {".": "grass", "#": "wall"},
                "rows": ["..........", "..........", "..........", "..........", "..........",
                         "..........", "..........", "..........", "..........", "#........."],
                "npcs": [{"id": "town_npc_1", "x": 3, "y": 3}, {"id": "bob", "x": 4, "y": 4},
                         {"id": "ann", "x": 4, "y": 4}],
                "objects": [{"type": "chest", "x": 4, "y": 4}]})")},
            {"maps/cave.json", J(R"({"id": "cave", "legend": {".": "grass"}, "rows": [".."],
                "npcs": [{"id": "town_npc_3", "x": 0, "y": 0}]})")},
        };
        auto timer = std::make_unique<HandFiredTimer>();
        // Has to be taken before the timer is moved into the session, because the local pointer is
        // empty afterwards.
        pending_ = timer->pending();
        session_ = std::make_unique<EditorSession>(
            ModuleDocument::fromJson(files, DirectoryFileStore(temp_.path().generic_string())), EditorSession::PathSet{},
            std::move(timer));
        // Both callbacks only record, so a test can check which path was shown last and how often
        // a message came.
        model_ = std::make_unique<MapEditorModel>(
            *session_, "maps/town.json", [this](const JsonPath& path) { shown_.push_back(path.pathString()); },
            [this](const std::string& text) { messages_.push_back(text); });
        model_->build();
    }

    // Looks the file up in the document on each call, so a check after an edit or an undo sees the
    // state of that moment. The path must exist, as the pointer is dereferenced.
    const Json& town() { return *session_->document().file("maps/town.json"); }
    std::string undoLabel() { return session_->history().undoLabel().value_or("(none)"); }
    // A press and release with no move between them: the shortest gesture, which covers a single
    // cell.
    void click(Cell cell, int buttons = kPrimaryButton) {
        model_->press(cell, buttons);
        model_->release();
    }

    TempFolder temp_;
    std::shared_ptr<std::function<void()>> pending_;
    std::unique_ptr<EditorSession> session_;
    // Declared after session_, which it refers to, so that it is destroyed first.
    std::unique_ptr<MapEditorModel> model_;
    std::vector<std::string> shown_;
    std::vector<std::string> messages_;
};

TEST_F(MapModelFixture, StrokesAreOneStepWithTheLegendFirst) {
    EXPECT_EQ(model_->tile(), std::optional<std::string>("grass"));
    // Water has no character in the town's legend, so the stroke must add one as well as change
    // the rows.
    model_->chooseTile("water");
    model_->press({1, 1}, kPrimaryButton);
    model_->move({1, 2});
    model_->move({2, 4});  // a fast move leaves no gap
    model_->release();
    EXPECT_EQ(undoLabel(), "Paint");
    EXPECT_EQ(town().at("legend"), J(R"({".": "grass", "#": "wall", "w": "water"})"));
    EXPECT_EQ(town().at("rows")[2], ".w........");
    // The jump from (1, 2) to (2, 4) skips row 3. The line between them passes it at x 1.5, which
    // lands on column 2.
    EXPECT_EQ(town().at("rows")[3], "..w.......");
    // A single undo must take back the rows and the new legend entry together, or an unused
    // character would stay behind in the legend.
    session_->undo();
    EXPECT_EQ(town().at("legend"), J(R"({".": "grass", "#": "wall"})"));
    EXPECT_EQ(town().at("rows")[1], "..........");

    // One row with a known tile is the set of that row alone.
    model_->chooseTile("wall");
    // Wall already has #, so the legend stays as it is and the only change is row 0.
    click({5, 0});
    EXPECT_EQ(undoLabel(), "Set rows[0]");
    const std::string before = undoLabel();
    click({5, 0});  // the same tile again: nothing
    EXPECT_EQ(undoLabel(), before);
    session_->undo();
    // Nothing is left to undo, which also proves that the repeated click did not slip in a step of
    // its own.
    EXPECT_EQ(undoLabel(), "(none)");

    // Fill, lines and rectangles; a press outside the map does nothing.
    model_->chooseTool(MapTool::rect);
    model_->press({0, 0}, kPrimaryButton);
    // Column 20 is held at 9, so the rectangle covers columns 0 to 9 of rows 0 and 1, and row 1
    // becomes ten walls.
    model_->move({20, 1});  // clamped to the border
    model_->release();
    EXPECT_EQ(town().at("rows")[1], "##########");
    EXPECT_EQ(undoLabel(), "Rectangle");
    model_->press({-1, 0}, kPrimaryButton);
    EXPECT_FALSE(model_->inGesture());
}

TEST_F(MapModelFixture, AStrokeWithoutAFreeCharacterSaysSoAndWritesNothing) {
    Json crowded = town();
    Json legend = Json::object();
    std::string row;
    // Gives each character of the pool its own tile id and one cell in a single row, so the legend
    // is full and the map is as wide as the pool. The cast to char relies on pool characters that
    // fit in one byte.
    for (char16_t c : GridEdit::charPool()) {
        std::string key(1, static_cast<char>(c));
        std::string id = "t";
        id += std::to_string(static_cast<int>(c));
        legend[key] = id;
        row += key;
    }
    crowded["legend"] = legend;
    crowded["width"] = static_cast<int64_t>(row.size());
    crowded["height"] = 1;
    crowded["rows"] = Json::array({row});
    // Replacing the file is an undo step too, so the label is read only after it. The model is not
    // built again here and must take the crowded map from the session.
    session_->set(JsonPath("maps/town.json"), crowded);
    const std::string label = undoLabel();
    // Lava is not in the legend, so painting it needs a new character.
    model_->chooseTile("lava");
    click({0, 0});
    EXPECT_EQ(undoLabel(), label);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "no free legend character left for \"lava\"");
}

TEST_F(MapModelFixture, PlacingMovingAndDeletingEntities) {
    model_->chooseTool(MapTool::npc);
    click({6, 6});
    EXPECT_EQ(undoLabel(), "Place npc");
    // Ids count across both maps: 1 is taken in the town and 3 in the cave, so the new person gets
    // 2. It is appended behind the three present, at index 3.
    EXPECT_EQ(town().at("npcs")[3].at("id"), "town_npc_2");
    EXPECT_EQ(town().at("npcs")[3].at("x"), 6);
    EXPECT_EQ(shown_.back(), "npcs[3]");
    // Placing hands the tool back to select, which is why the test chooses a tool again before
    // each placement.
    EXPECT_EQ(model_->tool(), MapTool::select);

    model_->chooseTool(MapTool::entrance);
    click({7, 7});
    // The town had no entrances array, so placing creates it. The target is filled in with the
    // module's other map.
    EXPECT_EQ(town().at("entrances")[0].at("target"), "cave");

    model_->chooseTool(MapTool::event);
    model_->press({5, 7}, kPrimaryButton);
    // Dragged up and to the left, so the corners have to be sorted: x is min(5, 2) = 2 and y is
    // min(7, 4) = 4. Both end cells count, giving 5 - 2 + 1 = 4 wide and 7 - 4 + 1 = 4 high.
    model_->move({2, 4});
    model_->release();
    const Json& area = town().at("events")[0];
    EXPECT_EQ(area.at("x"), 2);
    EXPECT_EQ(area.at("y"), 4);
    EXPECT_EQ(area.at("w"), 4);
    EXPECT_EQ(area.at("h"), 4);
    model_->chooseTool(MapTool::event);
    click({9, 9});
    // An event on one cell is written without a size at all, not with w and h of 1.
    EXPECT_FALSE(town().at("events")[1].contains("w"));
    EXPECT_FALSE(town().at("events")[1].contains("h"));

    // Where people and an object share a cell, the later person wins.
    model_->chooseTool(MapTool::select);
    model_->press({4, 4}, kPrimaryButton);
    EXPECT_EQ(shown_.back(), "npcs[2]");
    model_->move({8, 1});
    model_->release();
    EXPECT_EQ(undoLabel(), "Move npc");
    EXPECT_EQ(town().at("npcs")[2].at("x"), 8);
    // Released where it was pressed: nothing.
    const std::string label = undoLabel();
    // Ann stands on (8, 1) since the move, so this click does pick a person and still must not
    // write.
    click({8, 1});
    EXPECT_EQ(undoLabel(), label);

    // The arrival: set, and set again on the same cell makes no step.
    model_->chooseTool(MapTool::start);
    click({2, 2});
    EXPECT_EQ(undoLabel(), "Set start");
    session_->undo();
    // The map had no start before, so the undo has to remove the key itself.
    EXPECT_FALSE(town().contains("start"));

    // Delete acts on what the session has selected, so the person is selected through reveal
    // first.
    ASSERT_TRUE(session_->reveal(JsonPath("maps/town.json", {std::string("npcs"), int64_t{0}})));
    EXPECT_TRUE(model_->keyDown(PageKey::deleteKey, 0, false));
    EXPECT_EQ(undoLabel(), "Delete npcs[0]");
    EXPECT_FALSE(model_->keyDown(PageKey::letter, 'z', true));  // Ctrl passes on
}

TEST_F(MapModelFixture, ZoomWheelPanAndTools) {
    model_->zoom(1.25);
    // The size goes from 24 to 24 × 1.25 = 30, then by 0.8 to 24 and to 19.2, kept as the whole
    // number 19.
    EXPECT_EQ(model_->cellSize(), 30);
    model_->zoom(0.8);
    model_->zoom(0.8);
    EXPECT_EQ(model_->cellSize(), 19);
    // Returns false to say that the wheel was not used for zooming. The size stays 19, as the next
    // zoom shows: 19 × 0.8 = 15.2 gives 15.
    EXPECT_FALSE(model_->wheel(-1, false));
    EXPECT_TRUE(model_->wheel(0, true));  // a horizontal-only wheel zooms out
    EXPECT_EQ(model_->cellSize(), 15);
    for (int i = 0; i < 20; ++i) model_->zoom(0.8);
    // Another step from 6 would give 4.8, so 6 is the lower limit where repeated zooming out
    // stops.
    EXPECT_EQ(model_->cellSize(), 6);

    const std::string label = undoLabel();
    model_->press({2, 2}, kMiddleButton);
    model_->release();
    EXPECT_EQ(undoLabel(), label);
    EXPECT_TRUE(model_->keyDown(PageKey::letter, 'f', false));
    EXPECT_EQ(model_->tool(), MapTool::fill);
    model_->press({0, 9}, kSecondaryButton);  // a right click picks and keeps the tool
    EXPECT_EQ(model_->tile(), std::optional<std::string>("wall"));
    EXPECT_EQ(model_->tool(), MapTool::fill);
    model_->setFilter(" WA ");
    // The filter ignores the spaces around it and the case of its letters, and finds "wa" in wall
    // and water but not in grass.
    EXPECT_EQ(model_->paletteIds(), (std::vector<std::string>{"wall", "water"}));
}

// The choice an arrow key moves to in a row: the next or previous one, held
// at the row's ends; from a choice the row does not hold, its first.
TEST(SteppedChoice, MovesOnePlaceAndHoldsAtTheEnds) {
    const std::vector<std::string> row = {"a", "b", "c"};
    // Longer steps are held as well: from "b" at index 1, +5 would reach 6 and stops at 2, and -5
    // would reach -4 and stops at 0. For "x" and for no choice the step does not matter.
    const struct {
        std::optional<std::string> from;
        int step;
        std::optional<std::string> to;
    } cases[] = {
        {"a", +1, "b"}, {"b", +1, "c"}, {"c", +1, "c"}, {"c", -1, "b"},  {"a", -1, "a"},
        {"b", +5, "c"}, {"b", -5, "a"}, {"x", +1, "a"}, {"x", -1, "a"}, {std::nullopt, +1, "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(steppedChoice(row, c.from, c.step), c.to) << c.from.value_or("none") << " " << c.step;
    }
    // An empty row has no first entry to fall back on, so the answer is no choice, even though one
    // was given.
    EXPECT_EQ(steppedChoice(std::vector<std::string>{}, std::optional<std::string>("a"), 1), std::nullopt);
}

// The arrows on the toolbar's tools step through them in toolbar order.
TEST_F(MapModelFixture, TheArrowsStepThroughTheTools) {
    EXPECT_EQ(model_->tool(), MapTool::pencil);
    model_->stepTool(+1);
    EXPECT_EQ(model_->tool(), MapTool::line);
    model_->stepTool(-1);
    model_->stepTool(-1);
    model_->stepTool(-1);
    EXPECT_EQ(model_->tool(), MapTool::select);
    model_->chooseTool(MapTool::start);
    model_->stepTool(+1);
    // Start is the last tool, and a step past it stays there and does not wrap round to the first.
    EXPECT_EQ(model_->tool(), MapTool::start);
}

TEST_F(MapModelFixture, StatusLineAndResize) {
    model_->move({4, 4});
    // A move without a press only follows the pointer. The later person comes first, ann at index
    // 2 before bob at index 1, and objects follow, the same order in which a press picks.
    EXPECT_EQ(model_->statusLine(), "10×10   ·   (4, 4)  grass   ·   ann   ·   bob   ·   chest (4,4)   ·   tile: grass");
    model_->leave();
    EXPECT_EQ(model_->statusLine(), "10×10   ·   tile: grass");

    ResizeMapForm form = model_->resizeForm();
    EXPECT_EQ(form.width, "10");
    EXPECT_EQ(form.fill, "grass");
    // One value below the range, one above it and one that is not whole. Each call to ok() checks
    // the texts afresh and sets the error.
    for (const char* bad : {"0", "257", "1.5"}) {
        form.width = bad;
        EXPECT_FALSE(form.ok());
        EXPECT_EQ(form.error.value_or(""), "width/height 1–256, offsets whole numbers");
    }
    // Spaces around a number are accepted, so this width counts as 12.
    form.width = " 12 ";
    form.dx = "-3";
    form.dx = "1.5";
    EXPECT_FALSE(form.ok());
    form.dx = "-2";
    const auto answer = form.ok();
    ASSERT_TRUE(answer);
    model_->resize(*answer);
    EXPECT_EQ(undoLabel(), "Set maps/town.json");
    EXPECT_EQ(town().at("width"), 12);
    // The offset of -2 moves the people along with the tiles: x 3 becomes 1 and x 4 becomes 2.
    EXPECT_EQ(town().at("npcs")[0].at("x"), 1);
    EXPECT_EQ(town().at("npcs")[1].at("x"), 2);
}

TEST_F(MapModelFixture, PeopleAndTheArrivalWrittenWithRealsStandWhereTheGameReadsThem) {
    // The game puts a person at x 3.0 on cell 3, and one at 2.5 or 1e300 on
    // none ("expected an integer").
    session_->set(JsonPath("maps/town.json", {std::string("npcs")}),
                  J(R"([{"id": "whole", "x": 3.0, "y": 6.0}, {"id": "half", "x": 2.5, "y": 6},
                        {"id": "far", "x": 1e300, "y": 6}])"));
    session_->set(JsonPath("maps/town.json", {std::string("start")}), J(R"({"x": 8.0, "y": 8.0})"));
    model_->build();
    model_->move({3, 6});
    EXPECT_EQ(model_->statusLine(), "10×10   ·   (3, 6)  grass   ·   whole   ·   tile: grass");
    model_->move({2, 6});
    // Half at 2.5 must not be cut down to cell 2. Far must be turned away before any conversion,
    // because in C++ a double beyond the range of int has no defined int value.
    EXPECT_EQ(model_->statusLine(), "10×10   ·   (2, 6)  grass   ·   tile: grass");

    // Picked and moved as any person and the arrival are; a move writes
    // whole numbers, and a press that moves nothing writes nothing.
    model_->chooseTool(MapTool::select);
    const std::string label = undoLabel();
    click({3, 6});
    EXPECT_EQ(shown_.back(), "npcs[0]");
    EXPECT_EQ(undoLabel(), label);
    // Compared as text, so that an untouched 3.0 can be told from a rewritten 3.
    EXPECT_EQ(compactText(town().at("npcs")[0]), R"({"id":"whole","x":3.0,"y":6.0})");
    model_->press({3, 6}, kPrimaryButton);
    model_->move({5, 2});
    model_->release();
    EXPECT_EQ(undoLabel(), "Move npc");
    EXPECT_EQ(compactText(town().at("npcs")[0]), R"({"id":"whole","x":5,"y":2})");
    model_->press({8, 8}, kPrimaryButton);
    model_->move({8, 9});
    model_->release();
    // Both coordinates are written anew, so x turns from 8.0 into 8 although only y changed.
    EXPECT_EQ(compactText(town().at("start")), R"({"x":8,"y":9})");
}

TEST_F(MapModelFixture, AMapBeyondTheGridLimitIsRefusedAndNeverWritten) {
    Json huge = town();
    huge["width"] = 100000;
    session_->set(JsonPath("maps/town.json"), huge);
    const std::string label = undoLabel();
    const std::string refused = "grid too large: 100000 \u00d7 10 (at most 4096 a side)";
    // An empty grid takes the place of the oversized one, so nothing of that size has to be laid
    // out. Reading it again must not repeat the message while the document is unchanged.
    EXPECT_EQ(model_->grid().width(), 0) << "shown as no grid";
    ASSERT_EQ(messages_, std::vector<std::string>{refused});
    EXPECT_EQ(model_->grid().width(), 0);
    EXPECT_EQ(messages_.size(), 1u) << "said once for the revision";

    // 12 by 12 is a valid size, but the grid it would start from was refused. Carrying on would
    // replace the map's rows with cells made from an empty grid.
    model_->resize(ResizeAnswer{12, 12, 0, 0, "grass"});
    EXPECT_EQ(undoLabel(), label);
    EXPECT_EQ(town(), huge);
    EXPECT_EQ(messages_.back(), refused);
}

} // namespace
