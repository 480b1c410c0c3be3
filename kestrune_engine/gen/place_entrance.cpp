#include "kestrune_engine/gen/place_entrance.hpp"

#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"

namespace kestrune {

namespace {

bool standsOn(const Json& entrance, Position cell) { return cellAt(entrance) == cell; }

} // namespace

void putEntrance(GenWork& work, const std::string& mapId, Position cell, const std::string& target,
                 const std::string& tile) {
    Json& map = work.edit("maps/" + mapId + ".json");
    TileGrid grid = decodeGrid(map);
    grid.set(cell.x, cell.y, work.tiles().use(tile));
    const Json* oldLegend = objectMember(map, "legend");
    const Json before = oldLegend ? *oldLegend : Json::object();
    writeGrid(map, grid);
    // The author's legend stays as it was, entries for tiles no cell shows
    // any more too; the encoder reserves their characters, so none of them
    // can have been given to another tile.
    Json legend = Json::object();
    const Json& written = map["legend"];
    for (const auto& entry : before.items()) {
        const auto now = written.find(entry.key());
        legend[entry.key()] = now != written.end() ? *now : entry.value();
    }
    for (const auto& entry : written.items()) {
        if (!legend.contains(entry.key())) legend[entry.key()] = entry.value();
    }
    map["legend"] = std::move(legend);

    Json& entrances = map["entrances"];
    if (!entrances.is_array()) entrances = Json::array();
    for (std::size_t i = entrances.size(); i-- > 0;) {
        if (standsOn(entrances[i], cell)) entrances.erase(i);
    }
    entrances.push_back(Json{{"x", cell.x}, {"y", cell.y}, {"target", target}});
}

} // namespace kestrune
