#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/map/grid_zoom.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The keys a grid page reacts to.
enum class PageKey { other, deleteKey, backspace, zoomIn, zoomOut, letter };

// Pointer buttons as bits.
inline constexpr int kPrimaryButton = 1;
inline constexpr int kSecondaryButton = 2;
inline constexpr int kMiddleButton = 4;

// The keys the map, dungeon and arena pages answer alike; with Ctrl a key
// passes on to the window's shortcuts. Delete and Backspace delete the
// selection (taken even when nothing is selected), "=" and "+" zoom in,
// "-" zooms out, and a tool's letter makes it the current tool. True when
// the key was taken. The model offers `deleteSelected()` and `zoom(factor)`.
template <class Model, class Tool>
bool gridPageKeyDown(Model& model, Tool& tool, const std::vector<GridToolInfo<Tool>>& tools, PageKey key,
                     char letter, bool ctrl) {
    if (ctrl) return false;
    switch (key) {
    case PageKey::deleteKey:
    case PageKey::backspace:
        model.deleteSelected();
        return true;
    case PageKey::zoomIn:
        model.zoom(zoomInFactor);
        return true;
    case PageKey::zoomOut:
        model.zoom(zoomOutFactor);
        return true;
    case PageKey::letter: {
        const auto chosen = toolForLetter(tools, letter);
        if (chosen) tool = *chosen;
        return chosen.has_value();
    }
    case PageKey::other:
        return false;
    }
    return false;
}

// The choice an arrow key moves to in a row of exclusive choices (a page's
// tools, a dungeon's levels, a palette): the one `step` places after the
// current one (before it when negative), held at the row's ends as a group
// of radio buttons is; the row's first when the current one is not in it.
// None for an empty row.
template <class T>
std::optional<T> steppedChoice(const std::vector<T>& row, const std::optional<T>& current, int step) {
    if (row.empty()) return std::nullopt;
    const auto at = current ? std::find(row.begin(), row.end(), *current) : row.end();
    if (at == row.end()) return row.front();
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(row.size()) - 1;
    const std::ptrdiff_t index = std::clamp<std::ptrdiff_t>((at - row.begin()) + step, 0, last);
    return row[static_cast<std::size_t>(index)];
}

// The tools of a page's table, in toolbar order.
template <class Tool>
std::vector<Tool> toolsOf(const std::vector<GridToolInfo<Tool>>& tools) {
    std::vector<Tool> out;
    for (const GridToolInfo<Tool>& info : tools) out.push_back(info.tool);
    return out;
}

// The wheel with Ctrl zooms (true); without, it is left to the pan view.
template <class Model>
bool gridPageWheel(Model& model, double verticalDelta, bool ctrl) {
    if (!ctrl) return false;
    model.zoom(wheelZoomFactor(verticalDelta));
    return true;
}

// The pointer gesture of a grid page: where the press began, the last cell
// the drag reached (clamped into the grid), the cell under the pointer (not
// clamped), the stroke of a painting tool, the event area being dragged out
// and where a dragged entity would land.
struct GridGesture {
    std::optional<Cell> anchor;
    std::optional<Cell> last;
    std::optional<Cell> hover;
    std::vector<Cell> stroke;
    std::optional<std::pair<Cell, Cell>> eventRect;
    std::optional<Cell> dragTarget;

    // A move of the pointer: `hover` follows it; during a gesture the cell
    // is clamped into the grid of width by height cells and, when it differs
    // from `last`, extends the stroke of a painting tool (by its shape) and
    // becomes `last`. That cell, for the page to move what it drags; none
    // when the move changed nothing more than `hover`.
    std::optional<Cell> moveTo(Cell cell, int64_t width, int64_t height, std::optional<StrokeShape> shape);
};

// What a page reads a file that is no JSON object as.
const Json& emptyJsonObject();

// {"x": x, "y": y}
Json cellJson(Cell cell);

// A status line: its parts joined by "   ·   ".
std::string joinStatusParts(const std::vector<std::string>& parts);

// The hovered cell's part of a status line: "(x, y)  ", before what lies
// there.
std::string cellStatusText(Cell cell);

} // namespace kestrune
