#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/ui/map/map_editor_model.hpp"
#include "kestrune_engine/data/json.hpp"

#include <QRectF>

class QPainter;

namespace kestrune {

class ImageStore;

// Draws a dungeon room for the room view: its tiles through the module's
// art (flat colours per id while no art has loaded), the stroke in
// progress, grid lines, its events and its monsters (given as "npcs" with a
// "sprite"), the selection, a dragged entry, the event area being dragged
// out and the hovered cell. Its members are those of the map editor's
// painter, which is to draw rooms once it is in place; until then the room
// view draws through this one.
struct RoomTilePainter {
    GridEdit grid;
    Json json = Json::object();
    double cellSize = 40;
    std::shared_ptr<ImageStore> images;
    std::function<std::string(const std::string&)> tileImage;
    std::set<MapLayer> layers;
    std::vector<Cell> preview;
    std::optional<std::string> previewTile;
    std::optional<std::pair<Cell, Cell>> eventRect;
    std::optional<Cell> hover;
    std::optional<MapEntityRef> selected;
    std::optional<MapEntityRef> dragSubject;
    std::optional<Cell> dragTarget;

    void paint(QPainter& painter) const;

private:
    void tile(QPainter& painter, const std::optional<std::string>& id, const QRectF& r, double opacity = 1) const;
    std::optional<Cell> position(const std::string& key, int64_t index, const Json& element) const;
};

} // namespace kestrune
