/*
 * Builds the JSON for a blank map and a blank dungeon, drawing each grid as strings whose
 * characters are keys of that object's own legend. Sizes are used as given: a zero or negative
 * height or level count simply leaves the list empty.
 */
#include "kestrune_editor/doc/module_templates.hpp"

namespace kestrune {

namespace {

// A run of `count` copies of a character; nothing for a count of 0 or less.
std::string run(int64_t count, char c) { return count > 0 ? std::string(static_cast<std::size_t>(count), c) : ""; }

// An inner row comes out exactly `size` long, because the filler is counted from what already
// stands in the row: size 5, level 0, y 1 gives "#U", two dots and "#", so "#U..#".
std::string dungeonRow(int64_t size, int64_t level, int64_t y) {
    if (y == 0 || y == size - 1) return run(size, '#');
    std::string row = level == 0 && y == 1 ? "#U" : "#";
    row += run(size - static_cast<int64_t>(row.size()) - 1, '.');
    row += '#';
    return row;
}

} // namespace

Json ModuleTemplates::map(const std::string& id, const std::string& kind, int64_t width, int64_t height,
                          const std::string& fillTile) {
    Json rows = Json::array();
    for (int64_t y = 0; y < height; ++y) rows.push_back(run(width, '.'));
    Json map = Json::object();
    map["id"] = id;
    map["name"] = id;
    map["kind"] = kind;
    map["width"] = width;
    map["height"] = height;
    map["legend"] = Json{{".", fillTile}};
    map["rows"] = std::move(rows);
    map["entrances"] = Json::array();
    map["npcs"] = Json::array();
    map["objects"] = Json::array();
    map["events"] = Json::array();
    return map;
}

Json ModuleTemplates::dungeon(const std::string& id, int64_t size, int64_t levels) {
    Json levelList = Json::array();
    for (int64_t level = 0; level < levels; ++level) {
        Json rows = Json::array();
        for (int64_t y = 0; y < size; ++y) rows.push_back(dungeonRow(size, level, y));
        Json entry = Json::object();
        entry["rows"] = std::move(rows);
        levelList.push_back(std::move(entry));
    }
    Json legend = Json::object();
    legend["#"] = "wall";
    legend["."] = "floor";
    legend["U"] = "ladder_up";
    // The arrival is the cell where dungeonRow puts the up ladder on the first level, so the two
    // must move together. It lies inside the walls only from size 3 up.
    Json start = Json::object();
    start["x"] = 1;
    start["y"] = 1;
    Json dungeon = Json::object();
    dungeon["id"] = id;
    dungeon["name"] = id;
    dungeon["size"] = size;
    dungeon["legend"] = std::move(legend);
    dungeon["levels"] = std::move(levelList);
    dungeon["start"] = std::move(start);
    dungeon["rooms"] = Json::array();
    return dungeon;
}

} // namespace kestrune
