/*
 * Drives ArenaEditorModel with presses, moves, releases and keys, then compares the document and
 * its undo labels. Fixture puts one arena into a small module, opens a session on it and keeps the
 * model's timed messages. Edits go through the model into the session's document; the tests read
 * them back as JSON text, or count steps to show that nothing was written. The selection follows
 * the document at build, so tests that reorder or undo build again before reading it.
 */
#include "kestrune_editor/ui/map/arena_editor_model.hpp"

#include <gtest/gtest.h>

#include "tests/kestrune_editor/ui/forms/form_test_support.hpp"

namespace kestrune {
namespace {

using testing::FormSession;

Json J(const char* text) { return Json::parse(text); }

const JsonPath arenaPath("arenas.json", {std::string("arenas"), int64_t{0}});

// The sand tile and the crypt dungeon both name the arena pit, so an arena with that id has two
// users. partyMax replaces the value in rules.json, and tiles.json is swapped whole, leaving wall
// as the one tile without the walk flag.
ModuleDocument::FileTable arenaModule(const Json& arena, int64_t partyMax = 8) {
    ModuleDocument::FileTable files = testing::formModule();
    for (auto& [path, json] : files) {
        if (path == "rules.json") json["partyMax"] = partyMax;
        if (path == "tiles.json") {
            json = J(R"({"tiles": [{"id": "grass", "flags": ["walk"]}, {"id": "wall", "flags": ["opaque"]},
                                   {"id": "sand", "flags": ["walk"], "arena": "pit"}]})");
        }
    }
    files.emplace_back("arenas.json", Json{{"arenas", Json::array({arena})}});
    files.emplace_back("dungeons/crypt.json", J(R"({"id": "crypt", "arena": "pit"})"));
    return files;
}

// The session is declared before the model because the model is built on it and has to be
// destroyed first. The message callback holds this, so a fixture has to stay where it was
// constructed.
struct Fixture {
    explicit Fixture(const Json& arena, int64_t partyMax = 8) : session(arenaModule(arena, partyMax)) {
        session.validate();
        // Text and duration are joined so that one string comparison covers both.
        model = std::make_unique<ArenaEditorModel>(*session, arenaPath, [this](const std::string& text, int ms) {
            messages.push_back(text + " @" + std::to_string(ms));
        });
        model->build();
    }
    // Gives the value below the arena as JSON text; tests that need its size or elements parse it
    // again with J.
    std::string at(std::vector<JsonKey> keys) const {
        JsonPath p = arenaPath;
        for (auto& k : keys) p = p.child(k);
        return session.at(p);
    }
    std::optional<std::string> lastStep() { return session->history().undoLabel(); }
    // Press and release on the same cell make a click without a drag; the build afterwards brings
    // the selection in line with what the click wrote.
    void click(Cell cell, int buttons = kPrimaryButton) {
        model->press(cell, buttons);
        model->release();
        model->build();
    }

    FormSession session;
    std::unique_ptr<ArenaEditorModel> model;
    std::vector<std::string> messages;
};

// Fills (0, 9) to (7, 9), exactly the default party limit of 8, so one more start is already too
// many.
Json eightPartyStarts() {
    Json arena = J(R"({"id": "pit", "legend": {".": "grass"}, "party": []})");
    for (int x = 0; x < 8; ++x) arena["party"].push_back(Json{{"x", x}, {"y", 9}});
    return arena;
}

TEST(ArenaEditorModel, PartyStartLimitRefusesWithAMessage) {
    Fixture f(eightPartyStarts());
    f.model->chooseTool(ArenaTool::party);
    const int steps = f.session.steps();
    f.click({5, 5});
    EXPECT_EQ(f.messages, std::vector<std::string>{"At most 8 party starts. @3000"});
    EXPECT_EQ(f.session.steps(), steps);
    // A click on an occupied cell removes its start, which the full list does not block: the start
    // with x 3 is the fourth, stored at index 3.
    f.click({3, 9});
    EXPECT_EQ(f.lastStep(), "Delete arenas[0].party[3]");
    EXPECT_EQ(f.model->selected(), std::nullopt);
    EXPECT_EQ(J(f.at({std::string("party")}).c_str()).size(), 7u);
}

TEST(ArenaEditorModel, MonsterStartsAddCreatingTheListAndSelectAlternates) {
    Fixture f(J(R"({"id": "pit", "party": [{"x": 2, "y": 2}]})"));
    f.model->chooseTool(ArenaTool::monsters);
    f.click({2, 2});
    // The list is missing, so making it and adding the start are grouped under a label of their
    // own; the next add finds the list and keeps the plain label.
    EXPECT_EQ(f.lastStep(), "Add monster start");
    EXPECT_EQ(f.at({std::string("monsters")}), R"([{"x":2,"y":2}])");
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"monsters", 0}));
    f.click({3, 2});
    EXPECT_EQ(f.lastStep(), "Add to arenas[0].monsters");

    f.model->chooseTool(ArenaTool::select);
    // A party and a monster start share (2, 2). The first click takes the party start and each
    // repeat switches to the other one, so the third click is back at the party start.
    f.click({2, 2});
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"party", 0}));
    f.click({2, 2});
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"monsters", 0}));
    f.click({2, 2});
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"party", 0}));
    f.click({7, 7});
    EXPECT_EQ(f.model->selected(), std::nullopt);
}

TEST(ArenaEditorModel, ZoomStepsAndStaysInRange) {
    Fixture f(J("{}"));
    std::vector<double> in, out;
    for (int i = 0; i < 5; ++i) {
        f.model->zoom(1.25);
        in.push_back(f.model->cellSize());
    }
    // From 48: 60, 75, 93.75 rounded to 94, then 117.5 held at the upper limit 96.
    EXPECT_EQ(in, (std::vector<double>{60, 75, 94, 96, 96}));
    Fixture g(J("{}"));
    for (int i = 0; i < 6; ++i) {
        g.model->zoom(0.8);
        out.push_back(g.model->cellSize());
    }
    // Each step multiplies the rounded size, not the exact one: 24 × 0.8 = 19.2 gives 19, while 48
    // × 0.8 four times would be 19.66 and give 20. The next value, 15.2, is held at the lower
    // limit 16.
    EXPECT_EQ(out, (std::vector<double>{38, 30, 24, 19, 16, 16}));
    // Ctrl with a horizontal-only scroll (no vertical delta) zooms out.
    Fixture h(J("{}"));
    // Without Ctrl the wheel is not consumed and the size stays at 48, so the turn after it gives
    // 38.
    EXPECT_FALSE(h.model->wheel(0, false));
    EXPECT_TRUE(h.model->wheel(0, true));
    EXPECT_EQ(h.model->cellSize(), 38);
}

TEST(ArenaEditorModel, StrokesWriteElevenRowsAsOneStep) {
    // One row is too short and one too long; the write brings the grid to 11 rows of 11
    // characters.
    Fixture f(J(R"({"id": "pit", "legend": {".": "grass"}, "rows": ["..", "...................."]})"));
    EXPECT_EQ(f.model->tile(), "grass");
    f.model->chooseTile("wall");
    f.model->press({0, 0}, kPrimaryButton);
    // The single move jumps from x 0 to x 10, and the cells between are painted as well.
    f.model->move({40, 0});  // clamped to the border
    f.model->release();
    // Wall has no legend character yet, so the legend gains w along with the rows, and both
    // changes share one label.
    EXPECT_EQ(f.lastStep(), "Paint");
    const Json rows = J(f.at({std::string("rows")}).c_str());
    ASSERT_EQ(rows.size(), 11u);
    for (const Json& row : rows) EXPECT_EQ(row.get<std::string>().size(), 11u);
    EXPECT_EQ(rows[0], "wwwwwwwwwww");
    EXPECT_EQ(f.at({std::string("legend")}), R"({".":"grass","w":"wall"})");

    // Painting what is there writes nothing; a known tile writes the rows only.
    const int steps = f.session.steps();
    f.click({3, 0});
    EXPECT_EQ(f.session.steps(), steps);
    f.model->chooseTile("grass");
    f.model->chooseTool(ArenaTool::line);
    f.click({3, 0});
    EXPECT_EQ(f.lastStep(), "Set arenas[0].rows");

    // A right press picks whatever the tool, and keeps the tool.
    f.model->press({5, 0}, kSecondaryButton);
    EXPECT_EQ(f.model->tile(), "wall");
    EXPECT_EQ(f.model->tool(), ArenaTool::line);
    // A press in the margin starts nothing.
    f.model->press({11, 0}, kPrimaryButton);
    EXPECT_FALSE(f.model->inGesture());
}

TEST(ArenaEditorModel, StoredPositionsForEditsNumbersForDrawing) {
    // Stored positions count every element, numbers only the real starts: (2, 1) is stored at 2
    // but has number 1, and the text counts from one and says 2.
    Fixture f(J(R"({"id": "pit", "party": ["junk", {"x": 1, "y": 1}, {"x": 2, "y": 1}, 7, {"x": 3, "y": 1}]})"));
    f.model->chooseTool(ArenaTool::select);
    f.click({2, 1});
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"party", 2}));
    EXPECT_EQ(f.model->selectedNumber("party"), 1);
    EXPECT_EQ(f.model->selectedText(), "Selected: party start 2");
    EXPECT_TRUE(f.model->canMoveEarlier());
    EXPECT_TRUE(f.model->canMoveLater());

    // Later goes past the next start, over the non-start between them.
    f.model->reorder(+1);
    EXPECT_EQ(f.lastStep(), "Move item");
    EXPECT_EQ(f.at({std::string("party")}), R"(["junk",{"x":1,"y":1},7,{"x":3,"y":1},{"x":2,"y":1}])");
    f.model->build();
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"party", 4}));
    EXPECT_EQ(f.model->selectedNumber("party"), 2);
    EXPECT_FALSE(f.model->canMoveLater());
    f.model->reorder(+1);  // already last: nothing
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"party", 4}));
    f.model->reorder(-1);
    f.model->build();
    EXPECT_EQ(f.at({std::string("party")}), R"(["junk",{"x":1,"y":1},7,{"x":2,"y":1},{"x":3,"y":1}])");
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"party", 3}));

    // Delete removes the selected element itself, not the element at its number.
    f.model->deleteSelected();
    EXPECT_EQ(f.lastStep(), "Delete arenas[0].party[3]");
    EXPECT_EQ(f.at({std::string("party")}), R"(["junk",{"x":1,"y":1},7,{"x":3,"y":1}])");

    // A new start is selected at its stored place.
    f.model->chooseTool(ArenaTool::party);
    f.click({9, 9});
    EXPECT_EQ(f.model->selected(), (ArenaStartRef{"party", 4}));
    EXPECT_EQ(f.model->selectedNumber("party"), 2);
    // Undoing the addition clears the selection at the next build.
    f.session->undo();
    f.model->build();
    EXPECT_EQ(f.model->selected(), std::nullopt);
}

TEST(ArenaEditorModel, DraggingMovesAStartAndClampsToTheBorder) {
    Fixture f(J(R"({"id": "pit", "party": [{"x": 5, "y": 9}]})"));
    f.model->chooseTool(ArenaTool::select);
    const int steps = f.session.steps();
    f.click({5, 9});  // released on its own cell
    EXPECT_EQ(f.session.steps(), steps);
    f.model->press({5, 9}, kPrimaryButton);
    f.model->move({5, 30});
    // y 30 is cut to 10, the last row, and only the list being dragged has a target.
    EXPECT_EQ(f.model->dragTargetOf("party"), (Cell{5, 10}));
    EXPECT_EQ(f.model->dragTargetOf("monsters"), std::nullopt);
    f.model->release();
    // x is unchanged, so only y is written and the label names that field; the next drag changes
    // both and groups them.
    EXPECT_EQ(f.lastStep(), "Set arenas[0].party[0].y");
    // No build has run since the release, so the press has to find the start at (5, 10) without
    // one.
    f.model->press({5, 10}, kPrimaryButton);
    f.model->move({0, 0});
    f.model->release();
    EXPECT_EQ(f.lastStep(), "Move start");
    EXPECT_EQ(f.at({std::string("party")}), R"([{"x":0,"y":0}])");
}

TEST(ArenaEditorModel, ClearDefaultsAndKeys) {
    Fixture f(J(R"({"id": "pit", "party": [{"x": 5, "y": 9}]})"));
    f.model->clearStarts("party");
    EXPECT_EQ(f.lastStep(), "Set arenas[0].party");  // a single set keeps its own label
    f.model->resetStarts("monsters");
    EXPECT_EQ(f.lastStep(), "Set arenas[0].monsters");
    EXPECT_EQ(f.at({std::string("monsters")}), compactText(defaultArenaStarts("monsters")));
    const int steps = f.session.steps();
    // Both lists already hold these values, so repeating the commands adds no undo step.
    f.model->resetStarts("monsters");
    f.model->clearStarts("party");
    EXPECT_EQ(f.session.steps(), steps);

    EXPECT_TRUE(f.model->keyDown(PageKey::deleteKey, 0, false));  // consumed with nothing selected
    EXPECT_EQ(f.session.steps(), steps);
    EXPECT_FALSE(f.model->keyDown(PageKey::letter, 'Z', true));  // Ctrl passes on
    EXPECT_TRUE(f.model->keyDown(PageKey::letter, 'm', false));
    EXPECT_EQ(f.model->tool(), ArenaTool::monsters);
    EXPECT_FALSE(f.model->keyDown(PageKey::letter, 'Q', false));
}

// The arrows on the palette step through the tiles it shows, choosing each
// as a click does; on the tools, through the tools.
TEST(ArenaEditorModel, TheArrowsStepThroughThePaletteAndTheTools) {
    Fixture f(eightPartyStarts());
    f.model->chooseTool(ArenaTool::party);
    f.model->setFilter("s");
    // The filter matches inside the id: grass and sand contain an s, wall does not.
    ASSERT_EQ(f.model->paletteIds(), (std::vector<std::string>{"grass", "sand"}));
    f.model->chooseTile("wall");
    f.model->stepTile(+1);
    EXPECT_EQ(f.model->tile(), std::optional<std::string>("grass")) << "from a tile not shown, the first";
    EXPECT_EQ(f.model->tool(), ArenaTool::pencil) << "chosen as a click chooses it";
    f.model->stepTile(+1);
    // The step before reached sand, the last tile shown, so this one stays on it.
    f.model->stepTile(+1);
    EXPECT_EQ(f.model->tile(), std::optional<std::string>("sand"));
    f.model->setFilter("nothing");
    f.model->stepTile(-1);
    EXPECT_EQ(f.model->tile(), std::optional<std::string>("sand")) << "no row, no change";

    // Choosing a tile left the pencil active. Select comes right before it and is the first tool,
    // so a further step back changes nothing.
    f.model->stepTool(-1);
    EXPECT_EQ(f.model->tool(), ArenaTool::select);
    f.model->stepTool(-1);
    EXPECT_EQ(f.model->tool(), ArenaTool::select);
}

TEST(ArenaEditorModel, TextsOfTheInspectorAndStatusLine) {
    Json arena = J(R"({"id": "pit", "legend": {".": "grass", "#": "wall"},
                       "party": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 2, "y": 0}, {"x": 3, "y": 0}],
                       "monsters": [{"x": 0, "y": 0}]})");
    // Only row 0 is stored, with wall at (0, 0), where the first party start and the monster start
    // both stand.
    arena["rows"] = Json::array({"#.........."});
    Fixture f(arena, 6);
    EXPECT_EQ(f.model->title(), "Arena pit");
    EXPECT_EQ(f.model->startsRow("party"), "Party starts: 4 (needs 6)");
    EXPECT_EQ(f.model->startsRow("monsters"), "Monster starts: 1");
    const auto warnings = f.model->warnings();
    // The monster start on the same wall cell adds no warning of its own.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "needs 6 party starts (has 4)");
    EXPECT_EQ(warnings[1], "party start 1 (0, 0) is on wall, which is not walkable");
    EXPECT_EQ(f.model->uses(), (std::vector<std::string>{"tile sand", "dungeon crypt"}));
    // A cell without a tile counts as walkable; a tile id the module does not define does not.
    EXPECT_TRUE(f.model->walkable(std::nullopt));
    EXPECT_FALSE(f.model->walkable(std::string("lava")));
    // A move without a press only sets the hovered cell, and leave takes it away again.
    f.model->move({0, 0});
    EXPECT_EQ(f.model->statusLine(),
              "Arena 11×11   ·   (0, 0)  wall   ·   party start 1   ·   monster start 1   ·   tile: grass");
    f.model->leave();
    EXPECT_EQ(f.model->statusLine(), "Arena 11×11   ·   tile: grass");
}

} // namespace
} // namespace kestrune
