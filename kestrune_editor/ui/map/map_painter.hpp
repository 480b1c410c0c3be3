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

class QColor;
class QPainter;
class QRectF;

namespace kestrune {

class ArtImageCache;
class ImageStore;

// Draws a tile grid with its overlays: tiles through the module's art, the
// stroke in progress, grid lines, events, entrances, objects, people, the
// arrival, the selection, a dragged entity, the event area being dragged and
// the cell under the pointer. It only reads; the map editor, the arena page
// and the room view of the dungeon page share it.
struct MapPainter {
    MapPainter(const GridEdit& grid, const Json& json) : grid(grid), json(json) {}

    const GridEdit& grid;
    const Json& json;
    double cellSize = 24;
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
    ArtImageCache* cache = nullptr;

    // Paints what lies inside the clip (canvas pixels, the grid at 0, 0).
    void paint(QPainter& painter, const QRectF& clip) const;

    // The visible columns [first, end) and rows [first, end) of a clip.
    struct Range {
        int64_t firstColumn, endColumn, firstRow, endRow;
    };
    Range visible(const QRectF& clip) const;
    // The lines between the cells of a range, a pixel wide, in a colour that
    // may be translucent: the tile pages' grid lines.
    static void paintGridLines(QPainter& painter, const Range& range, double cellSize, const QColor& colour);
    // The flat colour a tile shows while no art is loaded: the same id
    // always gives the same colour. 0xAARRGGBB, opaque.
    static uint32_t flatColour(const std::string& id);
};

} // namespace kestrune
