#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/edit_history.hpp"
#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/ui/map/map_editor_model.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class EditorSession;

enum class DungeonTool { select, pencil, line, rect, box, fill, pick, start, monster, party, event };

using DungeonToolInfo = GridToolInfo<DungeonTool>;

// The eleven tools in toolbar order.
const std::vector<DungeonToolInfo>& dungeonTools();
const DungeonToolInfo& dungeonToolInfo(DungeonTool tool);
// The tools only the room view offers.
bool isRoomTool(DungeonTool tool);

// An entry of the open room: ("monsters", i), ("events", i), ("party", i)
// with i the stored index in the current side's list, or ("start", -1) for
// the arrival.
using RoomEntryRef = std::pair<std::string, int64_t>;

// Parses the size dialog's text: a whole number from 2 to 32 once trimmed.
std::optional<int64_t> parseDungeonSize(const std::string& text);

// What the inspector shows.
struct DungeonInspector {
    enum class Button { none, deleteRoom, deleteEntry };
    // False: the panel shows its centred hint instead.
    bool shown = false;
    Button button = Button::none;
    std::optional<int64_t> room;  // for "Delete room"
    bool note = false;
    std::optional<JsonPath> path;
};

// The dungeon editor without its widgets: the two views (a level's cells,
// or the open room's tiles), tools, zooms, the gesture in progress and every
// edit, made through the session. The widget passes cells, buttons and keys
// in and paints what the model holds. The open room follows the session's
// selected tree node.
class DungeonEditorModel {
public:
    using Show = std::function<void(const JsonPath&)>;
    using Message = std::function<void(const std::string&)>;
    using Confirm = std::function<bool(const std::string& title, const std::string& message)>;
    using AskSize = std::function<std::optional<int64_t>(int64_t present)>;

    struct Hooks {
        Show show;
        Message message;
        Confirm confirm;
        AskSize askSize;
    };

    static constexpr double minLevelCell = 8;
    static constexpr double minRoomCell = 12;
    static constexpr double maxCell = 80;
    static constexpr int margin = 12;
    static constexpr uint32_t partyColor = 0xCC00B8D4;
    // A room is always this many cells square.
    static constexpr int64_t roomSide = 11;
    static constexpr std::size_t maxStartsPerSide = 8;

    DungeonEditorModel(EditorSession& session, std::string file, Hooks hooks);

    const std::string& file() const { return file_; }
    EditorSession& session() const { return session_; }

    // --- Derived afresh at every use.
    const Json& dungeon() const;
    int64_t levels() const;
    std::optional<int64_t> roomIndex() const;
    bool roomView() const { return roomIndex().has_value(); }
    // Entry i of "rooms" when it is an object.
    const Json* room(int64_t index) const;
    std::optional<RoomEntryRef> roomSel() const;
    // Whether there is a grid to show: the open room, or an existing level.
    bool hasCanvas() const;
    int64_t gridSize() const;
    double cell() const;
    GridEdit levelGridShown() const;
    GridEdit roomGrid(int64_t index) const;
    // The current side's starts that are objects with whole-number "x" and
    // "y", in list order, each with its stored index.
    std::vector<std::pair<int64_t, Cell>> partyStarts(const Json& room) const;
    std::pair<std::string, std::string> roomTiles() const;

    // Settles the view and the level, keeps the monster among the module's
    // and gives the room view a tile; called before every paint of the page.
    void build();

    // --- Input.
    void press(Cell cell, int buttons);
    void move(Cell cell);
    void leave();
    void release();
    // True when the key was taken; keys with Ctrl always pass on.
    bool keyDown(PageKey key, char letter, bool ctrl);
    // Escape: back to the level view; false (passing on) in the level view.
    bool escape(bool ctrl);
    bool wheel(double verticalDelta, bool ctrl);

    // --- Toolbar, level bar, palettes and inspector.
    std::vector<DungeonTool> toolsOffered() const;
    void chooseTool(DungeonTool tool) { tool_ = tool; }
    // An arrow key on the tools: the tool `step` places on among those the
    // view offers.
    void stepTool(int step);
    void zoom(double factor);
    std::string zoomText() const;
    void toggleGridLines() { gridLines_ = !gridLines_; }
    void backToLevel();
    std::vector<std::string> monsterIds() const;
    void chooseMonster(const std::string& id);
    void chooseSide(const std::string& side);
    void chooseKind(const std::string& kind);
    void chooseTile(const std::string& id);
    void setFilter(std::string text) { filter_ = std::move(text); }
    std::vector<std::string> paletteIds() const;
    std::string roomTitle() const;

    std::optional<int64_t> selectedChip() const;
    bool canMoveUp() const;
    bool canMoveDown() const;
    bool canDeleteLevel() const;
    std::string copyEntryText() const;

    void openLevel(int64_t level);
    // An arrow key on the level chips: the level `step` places on from the
    // shown one opens as its chip would; at the first or last level nothing
    // happens, so that an open room stays open.
    void stepLevel(int step);
    void addLevel(bool copy);
    void swapLevel(int step);
    void removeLevel();
    void resize();
    void deleteRoom(int64_t index);
    void deleteSelected();

    DungeonInspector inspector() const;
    std::string statusLine() const;

    // --- What the painters read.
    std::vector<std::pair<Cell, std::string>> roomLabels() const;
    std::vector<Cell> warningCells() const;
    std::optional<Cell> arrival() const;
    std::optional<std::string> previewKind() const;
    std::optional<std::string> previewTile() const;
    // The room as the map painter draws it: "npcs" (its monsters with their
    // sprites) and "events".
    Json roomPaintJson(int64_t index) const;
    // The selected entry and the dragged one as the map painter names them
    // ("monsters" as "npcs"); a dragged party start is not the painter's.
    std::optional<MapEntityRef> paintSelected() const;
    std::optional<MapEntityRef> paintDragSubject() const;
    // The drawn starts: their cells, the selected one's position among them
    // and where it is being dragged.
    std::vector<Cell> drawnStarts() const;
    std::optional<int64_t> drawnSelectedStart() const;
    std::optional<Cell> startDragTarget() const;

    // --- State.
    DungeonTool tool() const { return tool_; }
    int64_t level() const { return level_; }
    const std::string& kind() const { return kind_; }
    const std::optional<std::string>& roomTile() const { return roomTile_; }
    const std::optional<std::string>& monster() const { return monster_; }
    const std::string& side() const { return side_; }
    double levelCellSize() const { return levelCellSize_; }
    double roomCellSize() const { return roomCellSize_; }
    bool gridLines() const { return gridLines_; }
    const std::string& filter() const { return filter_; }
    const std::optional<Cell>& hover() const { return gesture_.hover; }
    const std::vector<Cell>& stroke() const { return gesture_.stroke; }
    const std::optional<std::pair<Cell, Cell>>& eventRect() const { return gesture_.eventRect; }
    const std::optional<RoomEntryRef>& dragSubject() const { return dragSubject_; }
    const std::optional<Cell>& dragTarget() const { return gesture_.dragTarget; }
    const std::optional<int64_t>& partyIndex() const { return partyIndex_; }
    bool inGesture() const { return gesture_.anchor.has_value(); }

private:
    JsonPath path(std::vector<JsonKey> keys = {}) const { return JsonPath(file_, std::move(keys)); }
    JsonPath roomPath(int64_t index, std::vector<JsonKey> more = {}) const;
    void show(const JsonPath& at) const;
    void snack(const std::string& text) const;
    bool inside(Cell cell) const;
    void pickAt(Cell cell);
    void commitLevel(const std::vector<Cell>& cells, const std::string& label);
    void commitRoom(int64_t index, const std::vector<Cell>& cells, const std::string& label);
    void apply(const Json& next, const std::string& label, GroupLabel single = GroupLabel::ofCommand);
    void placeMonster(int64_t index, Cell cell);
    void toggleParty(int64_t index, Cell cell);
    void placeEvent(int64_t index, Cell first, Cell last);
    void moveRoomThing(int64_t index, const RoomEntryRef& subject, Cell cell);

    EditorSession& session_;
    std::string file_;
    Hooks hooks_;

    DungeonTool tool_ = DungeonTool::pencil;
    int64_t level_ = 0;
    std::string kind_ = "wall";
    std::optional<std::string> roomTile_;
    std::optional<std::string> monster_;
    std::string side_ = "north";
    double levelCellSize_ = 40;
    double roomCellSize_ = 40;
    bool gridLines_ = true;
    std::string filter_;
    GridGesture gesture_;
    std::optional<RoomEntryRef> dragSubject_;
    std::optional<int64_t> partyIndex_;
};

} // namespace kestrune
