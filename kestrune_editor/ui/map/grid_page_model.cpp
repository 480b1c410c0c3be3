/*
 * Tracks a grid page's pointer as it moves from cell to cell and builds the small JSON values and
 * status-line strings that such a page needs.
 */
#include "kestrune_editor/ui/map/grid_page_model.hpp"

namespace kestrune {

std::optional<Cell> GridGesture::moveTo(Cell cell, int64_t width, int64_t height, std::optional<StrokeShape> shape) {
    hover = cell;
    if (!anchor || width <= 0 || height <= 0) return std::nullopt;
    const Cell clamped = clampToGrid(cell, width, height);
    if (last && clamped == *last) return std::nullopt;
    // The segment runs from the previous cell to the new one, so `last` may be overwritten only
    // afterwards. Without a previous cell it starts and ends at the new one.
    if (shape) extendStroke(stroke, *shape, *anchor, last.value_or(clamped), clamped);
    last = clamped;
    return clamped;
}

const Json& emptyJsonObject() {
    static const Json empty = Json::object();
    return empty;
}

Json cellJson(Cell cell) {
    Json out = Json::object();
    out["x"] = cell.x;
    out["y"] = cell.y;
    return out;
}

std::string joinStatusParts(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += "   ·   ";
        out += parts[i];
    }
    return out;
}

std::string cellStatusText(Cell cell) {
    std::string out = "(";
    out += std::to_string(cell.x);
    out += ", ";
    out += std::to_string(cell.y);
    out += ")  ";
    return out;
}

} // namespace kestrune
