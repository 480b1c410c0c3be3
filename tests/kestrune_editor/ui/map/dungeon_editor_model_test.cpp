/*
 * Tests DungeonEditorModel on a small dungeon, in the level view and in the room view. Page builds
 * a session on an in-memory module, wires the model's hooks to records and prepared answers, and
 * offers click and drag as whole gestures. An edit goes from the model into the session's
 * document; the tests then read the JSON, the undo label and the revision, which stays the same
 * when nothing was written. The open view follows the path revealed in the session, so the show
 * hook reveals the path and builds again, just as select does from the outside.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const char* kFile = "dungeons/crypt.json";

// The room is tied to its level twice: by its level, x and y, and by the R at column 5 of row 5 in
// the first level. A test that changes one side has to consider the other. The party list starts
// with a junk entry on purpose, so that stored positions and drawn numbers differ by one.
Json cryptJson() {
    return Json::parse(R"({"id": "crypt", "name": "Crypt", "size": 8,
        "legend": {"#": "wall", ".": "floor", "R": "room"},
        "levels": [
            {"rows": ["########", "#......#", "#......#", "#......#", "#......#", "#....R.#", "#......#", "########"]},
            {"rows": ["########", "#......#", "#......#", "#......#", "#......#", "#......#", "#......#", "########"]}],
        "rooms": [
            {"id": "crypt_room_1", "level": 0, "x": 5, "y": 5, "legend": {".": "floor_stone", "#": "wall"},
             "rows": ["#####.#####", "#.........#", "#.........#", "#.........#", "#.........#", "...........",
                      "#.........#", "#.........#", "#.........#", "#.........#", "#####.#####"],
             "monsters": [], "party": {"north": ["junk", {"x": 5, "y": 1}, {"x": 4, "y": 1}]}, "events": []}],
        "start": {"x": 1, "y": 1}})");
}

// The orc has no sprite of its own while the bat has one, and stone_dark is a tile that the
// crypt's room does not use yet. Tests below rely on both.
ModuleDocument::FileTable sampleModule(const Json& dungeon) {
    return {
        {"module.json", Json::parse(R"({"id": "m", "title": "M", "start": {"map": "town", "x": 0, "y": 0},
                                        "maps": ["town"], "dungeons": ["crypt"],
                                        "party": {"members": [{"name": "Ann", "class": "fighter"}]}})")},
        {"rules.json", Json::parse(R"({"stats": [{"id": "str"}]})")},
        {"classes.json", Json::parse(R"({"classes": [{"id": "fighter"}]})")},
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "wall"}, {"id": "floor_stone", "flags": ["walk"]},
                                                 {"id": "stone_dark", "flags": ["walk"]}]})")},
        {"items.json", Json::parse(R"({"items": []})")},
        {"monsters.json", Json::parse(R"({"monsters": [{"id": "orc"}, {"id": "bat", "sprite": "bat_1"}]})")},
        {"arenas.json", Json::parse(R"({"arenas": []})")},
        {"maps/town.json", Json::parse(R"({"id": "town", "legend": {".": "floor_stone"}, "rows": [".."]})")},
        {kFile, dungeon},
    };
}

// The hooks hold this, so a page has to stay where it was constructed. The model is declared after
// the session it is built on and is therefore destroyed first.
struct Page {
    explicit Page(const Json& dungeon = cryptJson()) {
        auto timer = std::make_unique<HandFiredTimer>();
        // Taken before the timer is moved into the session, since the page cannot reach the timer
        // afterwards.
        pending = timer->pending();
        session = std::make_unique<EditorSession>(
            ModuleDocument::fromJson(sampleModule(dungeon), DirectoryFileStore(folder.path().generic_string())),
            EditorSession::PathSet{}, std::move(timer));
        // Runs what the session has put on the timer, in place of waiting for it; NoModuleYet
        // leaves this out.
        fire(pending);
        DungeonEditorModel::Hooks hooks;
        // Runs in the middle of a model call, so the model's build is entered again before that
        // call returns. It also needs the model pointer, which is set only after the constructor
        // has finished.
        hooks.show = [this](const JsonPath& path) {
            shown.push_back(path.toString());
            session->reveal(path);
            model->build();
        };
        hooks.message = [this](const std::string& text) { messages.push_back(text); };
        hooks.confirm = [this](const std::string& title, const std::string& text) {
            asked.push_back(title + " " + text);
            return confirmAnswer;
        };
        // Records the size offered, then gives sizeAnswer; with no value set, the dialog returns
        // no size.
        hooks.askSize = [this](int64_t present) {
            askedSize = present;
            return sizeAnswer;
        };
        model = std::make_unique<DungeonEditorModel>(*session, kFile, std::move(hooks));
        session->reveal(JsonPath(kFile));
        model->build();
    }

    // A missing path gives a shared null value, so a comparison fails instead of dereferencing a
    // null pointer. The reference points at the document's current value; read it again after an
    // edit instead of keeping it.
    const Json& at(std::vector<JsonKey> keys = {}) const {
        const Json* value = session->document().get(JsonPath(kFile, std::move(keys)));
        static const Json none;
        return value != nullptr ? *value : none;
    }
    // Opens a path as the tree would: the model learns of the new selection at the build.
    void select(std::vector<JsonKey> keys) {
        session->reveal(JsonPath(kFile, std::move(keys)));
        model->build();
    }
    void click(Cell cell, int buttons = kPrimaryButton) {
        model->press(cell, buttons);
        model->release();
        model->build();
    }
    // One move jumps straight to the target, so the model has to fill in the cells between by
    // itself.
    void drag(Cell from, Cell to) {
        model->press(from, kPrimaryButton);
        model->move(to);
        model->release();
        model->build();
    }
    int64_t revision() const { return session->document().revision(); }
    std::optional<std::string> undoLabel() const { return session->history().undoLabel(); }

    TempFolder folder;
    std::shared_ptr<std::function<void()>> pending;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<DungeonEditorModel> model;
    std::vector<std::string> shown, messages, asked;
    bool confirmAnswer = true;
    std::optional<int64_t> sizeAnswer;
    int64_t askedSize = -1;
};

TEST(DungeonEditorModel, PaintingRoomCellsMakesAndRemovesRoomsInOneStepEach) {
    Page p;
    p.model->chooseKind("room");
    p.click({2, 2});
    EXPECT_FALSE(p.model->roomView()) << "painting a room stays in the level view";
    ASSERT_EQ(p.at({"rooms"}).size(), 2u);
    // The id counts on from crypt_room_1, and the new room uses the same two tiles as the first.
    const Json& room = p.at({"rooms", 1});
    EXPECT_EQ(room["id"], "crypt_room_2");
    EXPECT_EQ(room["legend"], Json::parse(R"({".": "floor_stone", "#": "wall"})"));
    EXPECT_EQ(p.undoLabel(), "Paint") << "levels and rooms changed together";
    p.session->undo();
    EXPECT_EQ(p.at({"rooms"}).size(), 1u);
    p.session->redo();

    // Painting the kind a cell already holds writes nothing.
    const int64_t before = p.revision();
    p.click({2, 2});
    EXPECT_EQ(p.revision(), before);

    p.model->chooseKind("floor");
    // The stroke covers x 1 to 3 and so runs over the room cell at (2, 2); painting floor there
    // removes the room with it.
    p.drag({1, 2}, {3, 2});
    EXPECT_EQ(p.at({"rooms"}).size(), 1u);
    EXPECT_EQ(p.at({"levels", 0, "rows", 2}), "#......#");

    // A press outside the grid starts nothing; a drag past the edge stops
    // at the border cells.
    p.model->chooseKind("door");
    // The level is 8 wide, so x 8 is the first cell outside.
    p.model->press({8, 3}, kPrimaryButton);
    EXPECT_FALSE(p.model->inGesture());
    p.model->chooseTool(DungeonTool::line);
    p.model->press({5, 3}, kPrimaryButton);
    p.model->move({40, 3});
    EXPECT_EQ(p.model->stroke().back(), (Cell{7, 3}));
    p.model->release();
    // The line runs from x 5 to the border cell 7, which makes three doors and overwrites the wall
    // at the edge.
    EXPECT_EQ(p.at({"levels", 0, "rows", 3}), "#....+++");
    EXPECT_EQ(p.at({"legend", "+"}), "door");
    EXPECT_EQ(p.undoLabel(), "Line") << "legend and levels in one step";
    p.model->chooseTool(DungeonTool::pencil);
    // The door already has its + in the legend, so this stroke has only the levels to write.
    p.click({1, 3});
    EXPECT_EQ(p.undoLabel(), "Set levels") << "a stroke that changes the levels alone keeps the set's label";

    // A right click picks the kind under it and keeps the tool.
    p.model->chooseTool(DungeonTool::line);
    p.click({0, 0}, kSecondaryButton);
    EXPECT_EQ(p.model->kind(), "wall");
    EXPECT_EQ(p.model->tool(), DungeonTool::line);
}

TEST(DungeonEditorModel, ADungeonWithoutLevelsShowsNoCanvasAndWritesNothing) {
    Json bare = cryptJson();
    bare["levels"] = Json::array();
    bare["rooms"] = Json::array();
    Page p(bare);
    EXPECT_FALSE(p.model->hasCanvas());
    // The level index stays 0 when there are no levels, so it does not prove that one exists;
    // hasCanvas does.
    EXPECT_EQ(p.model->level(), 0);
    const int64_t before = p.revision();
    for (DungeonTool tool : {DungeonTool::pencil, DungeonTool::fill, DungeonTool::start, DungeonTool::select}) {
        p.model->chooseTool(tool);
        p.click({1, 1});
    }
    EXPECT_EQ(p.revision(), before);
    EXPECT_EQ(p.model->statusLine(), "No levels   ·   cell: wall");

    // The argument false asks for a blank level and true for a copy of the shown one. The blank
    // one takes its width from the dungeon's size of 8 and has a wall border.
    p.model->addLevel(false);
    EXPECT_TRUE(p.model->hasCanvas());
    ASSERT_EQ(levelCount(p.at()), 1);
    EXPECT_EQ(p.at({"levels", 0, "rows", 0}), "########");
    EXPECT_EQ(p.undoLabel(), "Set levels");
}

TEST(DungeonEditorModel, ArrivalOnlyOnTheFirstLevel) {
    Page p;
    p.model->chooseTool(DungeonTool::start);
    p.click({3, 3});
    EXPECT_EQ(p.at({"start"}), Json::parse(R"({"x": 3, "y": 3})"));
    EXPECT_EQ(p.undoLabel(), "Set start");

    p.model->openLevel(1);
    const int64_t before = p.revision();
    // The start tool is still active, but on the second level it answers with a message and leaves
    // the start as it is.
    p.click({2, 2});
    EXPECT_EQ(p.messages, std::vector<std::string>{"The arrival is always on level 1."});
    EXPECT_EQ(p.revision(), before);

    // Dragging the arrival on level 1, even from a room cell.
    p.model->openLevel(0);
    p.model->chooseTool(DungeonTool::select);
    // Puts the arrival on the cell of the room, so that one press could mean either of them; the
    // arrival wins and the room stays closed.
    p.session->set(JsonPath(kFile, {"start"}), Json::parse(R"({"x": 5, "y": 5})"));
    p.model->press({5, 5}, kPrimaryButton);
    EXPECT_FALSE(p.model->roomView());
    p.model->move({6, 6});
    // During the drag the model already reports the target cell; the document gets it at the
    // release.
    EXPECT_EQ(p.model->arrival(), (Cell{6, 6}));
    p.model->release();
    EXPECT_EQ(p.at({"start"}), Json::parse(R"({"x": 6, "y": 6})"));
}

TEST(DungeonEditorModel, SelectOpensARoomAndEscapeLeavesIt) {
    Page p;
    p.model->chooseTool(DungeonTool::select);
    p.click({5, 5});
    ASSERT_TRUE(p.model->roomView());
    EXPECT_EQ(p.model->roomIndex(), 0);
    EXPECT_EQ(p.model->gridSize(), 11);
    EXPECT_EQ(p.model->roomTile(), "floor_stone");
    EXPECT_EQ(p.model->roomTitle(), "Room crypt_room_1");
    EXPECT_EQ(p.model->toolsOffered().back(), DungeonTool::event);
    // The result tells whether the key was used: the first Escape closes the room, the second
    // finds nothing to close.
    EXPECT_TRUE(p.model->escape(false));
    EXPECT_FALSE(p.model->roomView());
    EXPECT_FALSE(p.model->escape(false)) << "Escape in the level view passes on";
    EXPECT_FALSE(p.model->keyDown(PageKey::letter, 'z', true)) << "Ctrl keys reach the window";
    EXPECT_TRUE(p.model->keyDown(PageKey::letter, 'f', false));
    EXPECT_EQ(p.model->tool(), DungeonTool::fill);

    // A room of the second level opened from the tree shows that level.
    Json d = p.at();
    // Only the room's own level number changes, and it alone decides which level is shown. The
    // path opened below points inside the room, which is enough to open it.
    d["rooms"][0]["level"] = 1;
    p.session->set(JsonPath(kFile), d);
    p.select({"rooms", 0, "monsters"});
    EXPECT_TRUE(p.model->roomView());
    EXPECT_EQ(p.model->level(), 1);
    p.model->backToLevel();
    // Back in the level view the chip is the room's level, not the one shown before the room was
    // opened.
    EXPECT_EQ(p.model->selectedChip(), 1);
}

TEST(DungeonEditorModel, PartyStartsUseStoredPositions) {
    Page p;
    p.select({"rooms", 0});
    // The side's list holds a non-start first: starts sit at stored 1 and 2.
    EXPECT_EQ(p.model->drawnStarts(), (std::vector<Cell>{{5, 1}, {4, 1}}));
    p.model->chooseTool(DungeonTool::select);
    p.model->press({4, 1}, kPrimaryButton);
    // The press selects at once, before any release. Stored position 2 is drawn as number 1,
    // because the junk entry at 0 is not drawn.
    EXPECT_EQ(p.model->partyIndex(), 2);
    EXPECT_EQ(p.model->drawnSelectedStart(), 1);
    p.model->move({4, 3});
    EXPECT_EQ(p.model->startDragTarget(), (Cell{4, 3}));
    p.model->release();
    // The move is written to stored position 2; the drawn number 1 would have hit the start at (5,
    // 1).
    EXPECT_EQ(p.at({"rooms", 0, "party", "north", 2}), Json::parse(R"({"x": 4, "y": 3})"));
    EXPECT_EQ(p.at({"rooms", 0, "party", "north", 1}), Json::parse(R"({"x": 5, "y": 1})"));


    // Delete with the start selected removes the stored entry and keeps the
    // room selected.
    p.model->deleteSelected();
    EXPECT_EQ(p.at({"rooms", 0, "party", "north"}), Json::parse(R"(["junk", {"x": 5, "y": 1}])"));
    EXPECT_TRUE(p.model->roomView());
    EXPECT_EQ(p.model->partyIndex(), std::nullopt);

    // The party tool adds at the stored end and selects it; a click on a
    // start removes it; starts of another side stay.
    p.model->chooseTool(DungeonTool::party);
    p.click({2, 2});
    // The list holds the junk entry and (5, 1), so the new start gets stored position 2 and drawn
    // number 1.
    EXPECT_EQ(p.model->partyIndex(), 2);
    EXPECT_EQ(p.model->drawnSelectedStart(), 1);
    EXPECT_EQ(p.undoLabel(), "Add to rooms[0].party.north");
    p.model->chooseSide("east");
    // A selected start belongs to one side, so changing the side drops the selection.
    EXPECT_EQ(p.model->partyIndex(), std::nullopt);
    p.click({2, 2});
    EXPECT_EQ(p.undoLabel(), "Add party start") << "the side's list is made first";
    p.model->chooseSide("north");
    // North still has its start on (2, 2), so this click removes it and leaves the junk entry and
    // (5, 1); the start of east on the same cell stays.
    p.click({2, 2});
    EXPECT_EQ(p.at({"rooms", 0, "party", "north"}).size(), 2u);
    EXPECT_EQ(p.at({"rooms", 0, "party", "east"}).size(), 1u);

    // Eight starts on a side: the ninth is refused and the junk entry does
    // not count.
    for (int x = 1; x <= 7; ++x) p.click({x, 8});
    EXPECT_EQ(p.at({"rooms", 0, "party", "north"}).size(), 9u);
    const int64_t before = p.revision();
    p.click({9, 9});
    EXPECT_EQ(p.messages, std::vector<std::string>{"At most 8 party starts per side."});
    EXPECT_EQ(p.revision(), before);
    p.model->leave();
    EXPECT_EQ(p.model->statusLine(),
              "Room 11×11   ·   tile: floor_stone   ·   party side: north (8)");
    // A start is numbered by its stored position, the junk entry counted.
    p.model->move({1, 8});
    EXPECT_EQ(p.model->statusLine(),
              "Room 11×11   ·   (1, 8)  floor_stone   ·   party north #3   ·   tile: floor_stone   ·   "
              "party side: north (8)");
}

TEST(DungeonEditorModel, MonstersEventsAndMoves) {
    Page p;
    p.select({"rooms", 0});
    p.model->chooseMonster("orc");
    // Choosing a monster also switches to the tool that places it.
    EXPECT_EQ(p.model->tool(), DungeonTool::monster);
    p.click({3, 3});
    // A second click on the same cell adds another monster instead of removing the first, unlike
    // the party tool.
    p.click({3, 3});
    EXPECT_EQ(p.at({"rooms", 0, "monsters"}),
              Json::parse(R"([{"monster": "orc", "x": 3, "y": 3}, {"monster": "orc", "x": 3, "y": 3}])"));
    EXPECT_EQ(p.shown.back(), "dungeons/crypt.json: rooms[0].monsters[1]");
    EXPECT_EQ(p.model->tool(), DungeonTool::monster);
    // The room is painted through the map's form, with monsters in the list npcs. The orc names no
    // sprite, so the name is made from its id.
    EXPECT_EQ(p.model->roomPaintJson(0)["npcs"][0]["sprite"], "monster_orc");

    p.model->chooseTool(DungeonTool::event);
    p.drag({7, 2}, {3, 5});
    // The corners may come in any order: x is min(7, 3) = 3 and y is 2, and both ends count, so w
    // = 7 - 3 + 1 = 5 and h = 5 - 2 + 1 = 4.
    EXPECT_EQ(p.at({"rooms", 0, "events", 0}),
              Json::parse(R"({"trigger": "step", "actions": [], "x": 3, "y": 2, "w": 5, "h": 4})"));
    // Unlike the monster tool, the event tool hands over to select after one event.
    EXPECT_EQ(p.model->tool(), DungeonTool::select);
    p.model->chooseTool(DungeonTool::event);
    p.click({9, 9});
    // An event of a single cell is stored without w and h.
    EXPECT_EQ(p.at({"rooms", 0, "events", 1}), Json::parse(R"({"trigger": "step", "actions": [], "x": 9, "y": 9})"));

    // Select takes the later monster over the event on its cell; releasing
    // on the pressed cell writes nothing; one column writes "x" only.
    p.model->chooseTool(DungeonTool::select);
    const int64_t before = p.revision();
    // (3, 3) lies in the first event, which covers x 3 to 7 and y 2 to 5, and both monsters stand
    // on it.
    p.click({3, 3});
    EXPECT_EQ(p.model->roomSel(), (RoomEntryRef{"monsters", 1}));
    // The same monster has two references: monsters in the document and npcs in the painted form,
    // with the same index.
    EXPECT_EQ(p.model->paintSelected(), (MapEntityRef{"npcs", 1}));
    EXPECT_EQ(p.revision(), before);
    p.drag({3, 3}, {4, 3});
    EXPECT_EQ(p.at({"rooms", 0, "monsters", 1}), Json::parse(R"({"monster": "orc", "x": 4, "y": 3})"));
    EXPECT_EQ(p.undoLabel(), "Set rooms[0].monsters[1].x");
    EXPECT_EQ(p.model->inspector().button, DungeonInspector::Button::deleteEntry);
    EXPECT_TRUE(p.model->keyDown(PageKey::deleteKey, 0, false));
    EXPECT_EQ(p.at({"rooms", 0, "monsters"}).size(), 1u);
    // Once the entry is gone, the room that held it becomes the selection, so the view stays open.
    EXPECT_EQ(p.shown.back(), "dungeons/crypt.json: rooms[0]");
    EXPECT_EQ(p.model->inspector().button, DungeonInspector::Button::deleteRoom);
    EXPECT_TRUE(p.model->inspector().note);
    const int64_t now = p.revision();
    p.model->deleteSelected();
    EXPECT_EQ(p.revision(), now) << "the room itself is not deleted by the key";
}

TEST(DungeonEditorModel, AFailedStrokeShowsItsMessageAndChangesNothing) {
    Json d = cryptJson();
    // Every character of the pool is in the legend and used by some cell.
    const std::u16string& pool = GridEdit::charPool();
    Json legend = Json::object();
    // The cast keeps one byte for each character, so this works only while the pool holds plain
    // ASCII.
    for (char16_t c : pool) legend[std::string(1, static_cast<char>(c))] = "tile_" + std::to_string(int(c));
    Json rows = Json::array();
    for (std::size_t y = 0; y < 11; ++y) {
        std::string row;
        // The cells run through the pool in order and start over at its end. The 121 cells use
        // every character as long as the pool has no more than that.
        for (std::size_t x = 0; x < 11; ++x) row += static_cast<char>(pool[(y * 11 + x) % pool.size()]);
        rows.push_back(row);
    }
    d["rooms"][0]["legend"] = legend;
    d["rooms"][0]["rows"] = rows;
    Page p(d);
    p.select({"rooms", 0});
    p.model->chooseTile("stone_dark");
    const int64_t before = p.revision();
    // stone_dark is not in the legend, so painting one cell needs a new character, and none can be
    // freed.
    p.click({1, 1});
    EXPECT_EQ(p.revision(), before);
    EXPECT_EQ(p.messages, std::vector<std::string>{"no free legend character left for \"stone_dark\""});
    EXPECT_EQ(p.model->stroke(), std::vector<Cell>{}) << "the gesture ends all the same";
}

TEST(DungeonEditorModel, ZoomStepsAndLimits) {
    Page p;
    std::vector<double> in, out;
    for (int i = 0; i < 4; ++i) {
        p.model->zoom(1.25);
        in.push_back(p.model->levelCellSize());
    }
    // From 40: 50, then 62.5 and 78.75 rounded up to 63 and 79, then 98.75 held at 80.
    EXPECT_EQ(in, (std::vector<double>{50, 63, 79, 80}));
    Page q;
    for (int i = 0; i < 9; ++i) {
        // A positive turn with Ctrl zooms out by a factor of 0.8 for each call.
        q.model->wheel(1, true);
        out.push_back(q.model->levelCellSize());
    }
    // Each step starts from the rounded size: 32 × 0.8 = 25.6 gives 26, and 26 × 0.8 = 20.8 gives
    // 21. After 9 the result would be 7.2, which is held at 8.
    EXPECT_EQ(out, (std::vector<double>{32, 26, 21, 17, 14, 11, 9, 8, 8}));
    EXPECT_EQ(q.model->zoomText(), "8 px");
    q.select({"rooms", 0});
    EXPECT_EQ(q.model->roomCellSize(), 40) << "each view keeps its own zoom";
    for (int i = 0; i < 7; ++i) q.model->keyDown(PageKey::zoomOut, 0, false);
    // The room view stops at 12 where the level view goes down to 8: 40 shrinks to 32, 26, 21, 17
    // and 14, and the next value, 11.2, is held.
    EXPECT_EQ(q.model->roomCellSize(), 12);
    EXPECT_FALSE(q.model->wheel(-1, false));
}

TEST(DungeonEditorModel, StatusLineOfTheLevelView) {
    Page p;
    p.model->move({3, 4});
    EXPECT_EQ(p.model->statusLine(), "Level 1 of 2   8×8   ·   (3, 4)  floor   ·   cell: wall");
    p.model->move({5, 5});
    EXPECT_EQ(p.model->statusLine(),
              "Level 1 of 2   8×8   ·   (5, 5)  room   ·   room crypt_room_1 (click with the arrow to open)   ·   "
              "cell: wall");
    p.model->openLevel(1);
    p.model->chooseKind("room");
    // Writes the R straight into the row, past the model, so no entry in rooms belongs to it.
    p.session->set(JsonPath(kFile, {"levels", 1, "rows", 5}), "#....R.#");
    p.model->move({5, 5});
    EXPECT_EQ(p.model->statusLine(),
              "Level 2 of 2   8×8   ·   (5, 5)  room   ·   ⚠ room cell without a room   ·   cell: room");
    // A cell outside the 8 by 8 level is treated like no cell at all, and its part of the line is
    // dropped.
    p.model->move({9, 9});
    EXPECT_EQ(p.model->statusLine(), "Level 2 of 2   8×8   ·   cell: room");
}

TEST(DungeonEditorModel, LevelBarCommands) {
    Page p;
    p.model->addLevel(false);
    // The new level goes to the end and is shown at once.
    EXPECT_EQ(p.model->level(), 2);
    EXPECT_EQ(p.undoLabel(), "Set levels");
    p.model->openLevel(0);
    EXPECT_FALSE(p.model->canMoveUp());
    EXPECT_TRUE(p.model->canMoveDown());
    EXPECT_TRUE(p.model->canDeleteLevel());
    p.model->openLevel(2);
    EXPECT_FALSE(p.model->canMoveDown());
    // While a room is open, no level chip is selected and the commands for moving and deleting
    // levels are off.
    p.select({"rooms", 0});
    EXPECT_FALSE(p.model->canMoveUp());
    EXPECT_FALSE(p.model->canMoveDown());
    EXPECT_FALSE(p.model->canDeleteLevel());
    EXPECT_EQ(p.model->selectedChip(), std::nullopt);

    // "Move level down" on level 1: the room follows, level 2 is shown.
    p.model->openLevel(0);
    EXPECT_FALSE(p.model->roomView());
    p.model->swapLevel(+1);
    EXPECT_EQ(p.model->level(), 1);
    EXPECT_EQ(p.at({"rooms", 0, "level"}), 1);
    EXPECT_EQ(p.undoLabel(), "Move level");
    p.session->undo();
    p.model->build();
    // The undo puts the levels and the room back but does not touch the shown level, which stays
    // at the second.
    EXPECT_EQ(p.model->level(), 1);

    // A copy of level 1 holds floor where the room was, and is shown.
    p.model->openLevel(0);
    EXPECT_EQ(p.model->copyEntryText(), "Copy of level 1");
    p.model->addLevel(true);
    // The copy goes behind the last level, not beside its source: three levels are there, so it
    // gets index 3.
    EXPECT_EQ(p.model->level(), 3);
    EXPECT_EQ(p.at({"levels", 3, "rows", 5}), "#......#");
    p.session->undo();
    p.model->build();
    EXPECT_EQ(p.model->level(), 2) << "the last level once the copy is undone";

    // Deleting asks first.
    p.confirmAnswer = false;
    const int64_t before = p.revision();
    p.model->removeLevel();
    EXPECT_EQ(p.revision(), before);
    // The question counts levels from one, so index 2 is asked about as level 3.
    EXPECT_EQ(p.asked.back(), "Delete level 3? Its rooms are deleted too. Levels below move up.");
    p.confirmAnswer = true;
    p.model->removeLevel();
    EXPECT_EQ(levelCount(p.at()), 2);
    // The deleted level was the last one, so the shown level falls back to the new last index.
    EXPECT_EQ(p.model->level(), 1);
}

// The arrows on the level chips open the level beside the shown one, and
// stop at the first and last; on the tools they step through those the view
// offers.
TEST(DungeonEditorModel, TheArrowsStepThroughTheLevelsAndTheToolsOfTheView) {
    Page p;
    p.model->stepLevel(-1);
    EXPECT_EQ(p.model->level(), 0);
    p.model->stepLevel(+1);
    EXPECT_EQ(p.model->level(), 1);
    p.model->stepLevel(+1);
    EXPECT_EQ(p.model->level(), 1) << "held at the last level";

    p.model->chooseTool(DungeonTool::pick);
    p.model->stepTool(+1);
    // Start is the last tool of the level view, so the next step stays on it.
    EXPECT_EQ(p.model->tool(), DungeonTool::start);
    p.model->stepTool(+1);
    EXPECT_EQ(p.model->tool(), DungeonTool::start);

    // In a room of level 1: the room tools follow pick, and the first
    // level's chip holds the room open, the second leaves it.
    p.select({"rooms", 0});
    ASSERT_TRUE(p.model->roomView());
    EXPECT_EQ(p.model->level(), 0);
    p.model->chooseTool(DungeonTool::pick);
    p.model->stepTool(+1);
    // The room view has no start tool; the step from pick goes to monster instead.
    EXPECT_EQ(p.model->tool(), DungeonTool::monster);
    p.model->chooseTool(DungeonTool::event);
    p.model->stepTool(+1);
    EXPECT_EQ(p.model->tool(), DungeonTool::event);
    p.model->stepLevel(-1);
    EXPECT_TRUE(p.model->roomView()) << "no level before the first";
    // Counted so that the step to the next level is seen to show a path exactly once.
    const std::size_t shownBefore = p.shown.size();
    p.model->stepLevel(+1);
    EXPECT_EQ(p.model->level(), 1);
    ASSERT_EQ(p.shown.size(), shownBefore + 1);
    EXPECT_EQ(p.shown.back(), "dungeons/crypt.json") << "the dungeon's root: the room closes";
}

TEST(DungeonEditorModel, SizeDialogText) {
    // Sizes run from 2 to 32, so 1 and 33 are the nearest ones refused. 1e1 is refused as well,
    // although it could be read as 10.
    for (const char* refused : {"33", "1", "x", "", "  ", "-4", "1e1"}) {
        EXPECT_EQ(parseDungeonSize(refused), std::nullopt) << refused;
    }
    // Blanks around the number are ignored.
    EXPECT_EQ(parseDungeonSize(" 12 "), 12);
    EXPECT_EQ(parseDungeonSize("2"), 2);
    EXPECT_EQ(parseDungeonSize("32"), 32);
}

TEST(DungeonEditorModel, ResizeKeepsTheOpenRoomOrClosesIt) {
    Json d = cryptJson();
    Json other = d["rooms"][0];
    other["id"] = "far";
    other["x"] = 7;
    // Placed in front, so the room opened below has index 1 and moves to index 0 when this one is
    // dropped.
    d["rooms"].insert(d["rooms"].begin(), other);
    d["levels"][0]["rows"][5] = "#....R.R";
    Page p(d);
    p.select({"rooms", 1});
    ASSERT_EQ(p.model->roomTitle(), "Room crypt_room_1");

    p.sizeAnswer = 8;
    const int64_t before = p.revision();
    p.model->resize();
    EXPECT_EQ(p.askedSize, 8);
    EXPECT_EQ(p.revision(), before) << "the present size writes nothing";

    // Shrinking drops "far" before the open room: the same room stays open.
    p.sizeAnswer = 6;
    p.model->resize();
    p.model->build();
    EXPECT_EQ(p.undoLabel(), "Resize dungeon");
    ASSERT_TRUE(p.model->roomView());
    EXPECT_EQ(p.model->roomIndex(), 0);
    EXPECT_EQ(p.model->roomTitle(), "Room crypt_room_1");

    // Shrinking past the open room closes the room view.
    p.sizeAnswer = 4;
    p.model->resize();
    p.model->build();
    EXPECT_FALSE(p.model->roomView());
    EXPECT_EQ(p.at({"rooms"}), Json::array());
    EXPECT_EQ(p.at({"start"}), Json::parse(R"({"x": 1, "y": 1})"));
}

TEST(DungeonEditorModel, DeleteRoomFromTheInspector) {
    Page p;
    p.select({"rooms", 0});
    const DungeonInspector inspector = p.model->inspector();
    ASSERT_EQ(inspector.button, DungeonInspector::Button::deleteRoom);
    p.confirmAnswer = false;
    // The room is set here because the button is deleteRoom, which the ASSERT above makes sure of
    // before the dereference.
    p.model->deleteRoom(*inspector.room);
    EXPECT_TRUE(p.model->roomView());
    EXPECT_EQ(p.at({"rooms"}).size(), 1u);
    p.confirmAnswer = true;
    p.model->deleteRoom(*inspector.room);
    EXPECT_FALSE(p.model->roomView());
    EXPECT_EQ(p.asked.back(), "Delete this room? Its cell on the level becomes floor.");
    EXPECT_EQ(p.at({"rooms"}), Json::array());
    EXPECT_EQ(p.at({"levels", 0, "rows", 5}), "#......#");
    EXPECT_EQ(p.undoLabel(), "Delete room");

    // With its cell already painted over, only "rooms" changes: the step is
    // still the deletion.
    p.session->undo();
    // The undo has brought back the room and its R; this paints the R over directly and leaves the
    // room in the list.
    p.session->set(JsonPath(kFile, {"levels", 0, "rows", 5}), "#......#");
    p.select({"rooms", 0});
    p.model->deleteRoom(0);
    EXPECT_EQ(p.at({"rooms"}), Json::array());
    EXPECT_EQ(p.undoLabel(), "Delete room");
}

TEST(DungeonEditorModel, NoModuleYet) {
    // The timer is never fired here, so the session's deferred work does not run.
    auto timer = std::make_unique<HandFiredTimer>();
    TempFolder folder;
    EditorSession session(ModuleDocument::fromJson({{kFile, cryptJson()}}, DirectoryFileStore(folder.path().generic_string())),
                          EditorSession::PathSet{}, std::move(timer));
    // No hooks are set, so this test has to keep to calls that do not need one.
    DungeonEditorModel model(session, kFile, {});
    // The room tiles are available before the first build, and although the document has no
    // tiles.json.
    EXPECT_EQ(model.roomTiles(), (std::pair<std::string, std::string>("floor_stone", "wall")));
    model.build();
    EXPECT_EQ(model.monster(), std::nullopt);
    EXPECT_TRUE(model.paletteIds().empty());
}

} // namespace
