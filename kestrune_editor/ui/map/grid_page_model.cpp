#include "kestrune_editor/ui/map/grid_page_model.hpp"

namespace kestrune {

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
