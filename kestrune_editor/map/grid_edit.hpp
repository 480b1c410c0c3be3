#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The whole number an object holds under a key, read as the module loader
// reads a position's integer (`integralValue`): a JSON whole number, or a
// real without a fraction within the int64 range, so a hand-written 3.0 is
// cell 3 on every page as in the game. None when the value is not an
// object, lacks the key or holds anything else there (2.5, 1e300, a text),
// which the loader refuses as "expected an integer".
std::optional<int64_t> wholeNumberAt(const Json& object, std::string_view key);

// A grid square: x the column from 0 at the left, y the row from 0 at the
// top.
struct Cell {
    int64_t x = 0;
    int64_t y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The editable form of a tile grid stored as "legend" and "rows": an
// ordered legend from one character (a UTF-16 code unit) to an id, and rows
// of such characters. Built from JSON by copying, so painting never changes
// the JSON it came from.
class GridEdit {
public:
    using Legend = std::vector<std::pair<char16_t, std::string>>;

    Legend legend;
    std::vector<std::u16string> rows;

    // Reads "legend" (one-character keys with text values, in order; other
    // entries dropped) and "rows" (text elements; others skipped), cut or
    // filled with the legend's first character ("." without a legend) to
    // the given size, else to the longest row and the number of rows.
    // Fails with the grid limit's message for a side beyond kMaxGridSide.
    static GridEdit fromJson(const Json& grid, std::optional<int64_t> width = std::nullopt,
                             std::optional<int64_t> height = std::nullopt);

    int64_t width() const { return rows.empty() ? 0 : static_cast<int64_t>(rows.front().size()); }
    int64_t height() const { return static_cast<int64_t>(rows.size()); }
    bool contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    // The id of the cell's character; none outside the grid or for a
    // character the legend lacks.
    std::optional<std::string> idAt(int64_t x, int64_t y) const;

    // Sets every listed cell inside the grid to the id; returns how many
    // changed (0: nothing changed, not even the legend).
    int64_t paint(const std::vector<Cell>& cells, const std::string& id);
    // The legend character of the id, adding an entry when there is none.
    // Fails with `no free legend character left for "<id>"`.
    char16_t charFor(const std::string& id);
    // The 4-connected region of cells with the same character as (x, y), in
    // visiting order; empty outside the grid.
    std::vector<Cell> floodRegion(int64_t x, int64_t y) const;
    // A grid of the new size with the content moved by (dx, dy); new cells
    // take the fill id, and legend entries no cell uses are dropped. Fails
    // like `fromJson` for a side beyond kMaxGridSide.
    GridEdit resized(int64_t width, int64_t height, const std::string& fill, int64_t dx = 0, int64_t dy = 0) const;

    Json rowsJson() const;
    Json legendJson() const;

    // The 92 fallback legend characters: printable ASCII without '"' and '\'.
    static const std::u16string& charPool();

private:
    const std::string* idOf(char16_t c) const;
    bool hasKey(char16_t c) const;
    bool pruneUnused();
};

// The cells of a line from a to b, both ends included; the cells depend on
// the direction.
std::vector<Cell> lineCells(Cell a, Cell b);
// The cells of the rectangle spanned by two corners, row by row; only its
// border when not filled.
std::vector<Cell> rectCells(Cell a, Cell b, bool filled = true);

// The shapes a painting stroke takes while the pointer moves.
enum class StrokeShape { freehand, line, rect, box };

// A stroke after the pointer went from `last` to `to` (both inside the
// grid): a free-hand stroke keeps its cells and gains the line from last
// without last itself, so fast moves leave no gap; a line or rectangle is
// drawn anew from the anchor. A stroke starts as its first cell alone.
void extendStroke(std::vector<Cell>& stroke, StrokeShape shape, Cell anchor, Cell last, Cell to);

// A tool of a grid page's toolbar: its name, tip, shortcut letter (0: none)
// and whether it paints the grid.
template <class Tool>
struct GridToolInfo {
    Tool tool;
    const char* name;
    const char* tip;
    char key;
    bool paints;
};

// The tool of a page's table whose shortcut is the letter, in either case;
// none when no tool has it.
template <class Tool>
std::optional<Tool> toolForLetter(const std::vector<GridToolInfo<Tool>>& tools, char letter) {
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (const GridToolInfo<Tool>& info : tools) {
        if (info.key != 0 && info.key == upper) return info.tool;
    }
    return std::nullopt;
}

// The stroke shape of a grid page's painting tool (its pencil, line, rect
// and box tools); none for any other tool.
template <class Tool>
std::optional<StrokeShape> strokeShapeOf(Tool tool) {
    if (tool == Tool::pencil) return StrokeShape::freehand;
    if (tool == Tool::line) return StrokeShape::line;
    if (tool == Tool::rect) return StrokeShape::rect;
    if (tool == Tool::box) return StrokeShape::box;
    return std::nullopt;
}

// The cell of a grid of width by height cells (neither 0) nearest to a cell.
Cell clampToGrid(Cell cell, int64_t width, int64_t height);

// The entities of a map (or room) covering a cell, as (list key, index):
// keys in the order given, each list from its last element down, so the
// first pair is the topmost entity of the first kind.
std::vector<std::pair<std::string, int64_t>> entitiesAt(
    const Json& map, int64_t x, int64_t y,
    const std::vector<std::string>& keys = {"npcs", "objects", "entrances", "events"});

// One write below a file's root: the keys and the new value.
using GridWrite = std::pair<std::vector<JsonKey>, Json>;

// The writes that turn a stored grid object into the grid's content: the
// legend whole when it differs, then changed rows in ascending order (or
// all rows at once when the stored rows do not match the grid's shape).
std::vector<GridWrite> gridEdits(const Json& stored, const GridEdit& grid);

// A resized copy of a map with its arrival and entities moved by (dx, dy).
Json resizeMap(const Json& map, int64_t width, int64_t height, int64_t dx, int64_t dy, const std::string& fill);

} // namespace kestrune
