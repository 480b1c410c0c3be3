#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/map/arena_model.hpp"
#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/ui/map/map_editor_model.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class EditorSession;

enum class ArenaTool { select, pencil, line, rect, box, fill, pick, party, monsters };

using ArenaToolInfo = GridToolInfo<ArenaTool>;

// The nine tools in toolbar order.
const std::vector<ArenaToolInfo>& arenaTools();
const ArenaToolInfo& arenaToolInfo(ArenaTool tool);

// A selected start: its kind ("party" or "monsters") and its position in
// the stored list. Stored positions are what selection, deletion and
// reordering act on; start numbers (which skip elements that are no starts)
// are only for drawing and labels.
using ArenaStartRef = std::pair<std::string, int64_t>;

// The arena page without its widgets: tools, the current tile, zoom, the
// gesture in progress, the selected start and every edit, made through the
// session. The widget passes cells, buttons and keys in and paints what the
// model holds.
class ArenaEditorModel {
public:
    // Shows a message on the window's message line for a number of ms.
    using Message = std::function<void(const std::string& text, int ms)>;

    static constexpr uint32_t partyColour = 0xCC00B8D4;
    static constexpr uint32_t monsterColour = 0xCCE53935;

    ArenaEditorModel(EditorSession& session, JsonPath path, Message onMessage = nullptr);

    const JsonPath& path() const { return path_; }
    // The arena object, else an empty object.
    const Json& arena() const;
    GridEdit grid() const;
    int64_t partyMax() const;
    bool walkable(const std::optional<std::string>& tileId) const;

    // Called before every paint of the page: a selection that no longer
    // names a start is cleared, and a page without a current tile takes
    // "grass" or the first tile of the module.
    void build();

    // --- Input.
    void press(Cell cell, int buttons);
    void move(Cell cell);
    void leave() { gesture_.hover.reset(); }
    void release();
    bool keyDown(PageKey key, char letter, bool ctrl);
    bool wheel(double verticalDelta, bool ctrl);

    // --- Toolbar and palette.
    void zoom(double factor);
    void chooseTool(ArenaTool tool) { tool_ = tool; }
    // An arrow key on the tools: the tool `step` places on in toolbar order.
    void stepTool(int step) {
        tool_ = steppedChoice(toolsOf(arenaTools()), std::optional(tool_), step).value_or(tool_);
    }
    void chooseTile(const std::string& id);
    // An arrow key on the palette: the tile `step` places on among the rows
    // shown, chosen as a click chooses it; nothing without a row.
    void stepTile(int step);
    void toggleGridLines() { gridLines_ = !gridLines_; }
    void setFilter(std::string text) { filter_ = std::move(text); }
    std::vector<std::string> tileIds() const;
    std::vector<std::string> paletteIds() const;

    // --- Inspector commands.
    void deleteSelected();
    void reorder(int delta);
    void clearStarts(const std::string& kind);
    void resetStarts(const std::string& kind);
    bool canMoveEarlier() const;
    bool canMoveLater() const;

    // --- Texts.
    std::string title() const;
    std::string statusLine() const;
    // "Party starts: 4 (needs 6)" or "Monster starts: 3".
    std::string startsRow(const std::string& kind) const;
    // "Selected: party start 2"; empty without a selection.
    std::string selectedText() const;
    std::vector<std::string> warnings() const;
    std::vector<std::string> uses() const;

    // --- State the painters read.
    ArenaTool tool() const { return tool_; }
    const std::optional<std::string>& tile() const { return tile_; }
    double cellSize() const { return cellSize_; }
    bool gridLines() const { return gridLines_; }
    const std::string& filter() const { return filter_; }
    const std::optional<Cell>& hover() const { return gesture_.hover; }
    const std::vector<Cell>& stroke() const { return gesture_.stroke; }
    const std::optional<ArenaStartRef>& selected() const { return selected_; }
    bool dragging() const { return dragging_; }
    const std::optional<Cell>& dragTarget() const { return gesture_.dragTarget; }
    bool inGesture() const { return gesture_.anchor.has_value(); }
    std::optional<std::string> previewTile() const;
    // The start number of the selection when it is of this kind, for drawing.
    std::optional<int64_t> selectedNumber(const std::string& kind) const;
    // Where a start of this kind is being dragged to.
    std::optional<Cell> dragTargetOf(const std::string& kind) const;

private:
    JsonPath at(std::vector<JsonKey> keys) const;
    void commit(const std::vector<Cell>& cells, const std::string& label);
    void toggleStart(const std::string& kind, Cell cell);
    void moveStart(const ArenaStartRef& start, Cell cell);
    void pickAt(Cell cell);

    EditorSession& session_;
    JsonPath path_;
    Message onMessage_;

    ArenaTool tool_ = ArenaTool::pencil;
    std::optional<std::string> tile_;
    double cellSize_ = 48;
    bool gridLines_ = true;
    std::string filter_;
    GridGesture gesture_;
    std::optional<ArenaStartRef> selected_;
    bool dragging_ = false;
};

} // namespace kestrune
