#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/map/resize_map_form.hpp"
#include "kestrune_editor/ui/map/grid_page_model.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class EditorSession;

enum class MapTool { select, pencil, line, rect, box, fill, pick, npc, object, entrance, event, start };

// The drawable layers of a map, in the order of the layers menu.
enum class MapLayer { grid, npcs, objects, entrances, events, start };

using MapToolInfo = GridToolInfo<MapTool>;

// The twelve tools in toolbar order.
const std::vector<MapToolInfo>& mapTools();
const MapToolInfo& mapToolInfo(MapTool tool);
const char* mapLayerName(MapLayer layer);

// An entity of a map: its list key and index; ("start", -1) is the arrival.
using MapEntityRef = std::pair<std::string, int64_t>;

// The map editor without its widgets: tools, the current tile, zoom, layers,
// the gesture in progress and every edit, made through the session. The
// widget passes cells, buttons and keys in and paints what the model holds.
class MapEditorModel {
public:
    using Show = std::function<void(const JsonPath&)>;
    using Message = std::function<void(const std::string&)>;

    MapEditorModel(EditorSession& session, std::string file, Show onShow, Message onMessage = nullptr);

    const std::string& file() const { return file_; }
    // The map file's content when it is an object, else an empty object.
    const Json& map() const;
    // The map's grid, read at most once per document revision.
    const GridEdit& grid();
    // The selected entity, from the session's selected tree node.
    std::optional<MapEntityRef> selected() const;

    // Called before every paint of the page: a page without a current tile
    // takes the tile at (0, 0).
    void build();

    // --- Input.
    void press(Cell cell, int buttons);
    void move(Cell cell);
    void leave();
    void release();
    // True when the key was taken; keys with Ctrl always pass on.
    bool keyDown(PageKey key, char letter, bool ctrl);
    // True when the wheel zoomed (only with Ctrl).
    bool wheel(double verticalDelta, bool ctrl);

    // --- Toolbar and palette.
    void zoom(double factor);
    void chooseTool(MapTool tool) { tool_ = tool; }
    // An arrow key on the tools: the tool `step` places on in toolbar order.
    void stepTool(int step) {
        tool_ = steppedChoice(toolsOf(mapTools()), std::optional(tool_), step).value_or(tool_);
    }
    // A palette row: the tile becomes current, and a tool that does not
    // paint gives way to the pencil.
    void chooseTile(const std::string& id);
    void toggleLayer(MapLayer layer);
    void setFilter(std::string text) { filter_ = std::move(text); }
    std::vector<std::string> paletteIds() const;
    void deleteSelected();

    // --- Resizing.
    ResizeMapForm resizeForm();
    std::vector<std::string> tileIds() const;
    void resize(const ResizeAnswer& answer);

    // "W×H   ·   (x, y)  tile ...   ·   tile: id"
    std::string statusLine();

    // --- State the painter reads.
    MapTool tool() const { return tool_; }
    const std::optional<std::string>& tile() const { return tile_; }
    double cellSize() const { return cellSize_; }
    const std::set<MapLayer>& layers() const { return layers_; }
    const std::string& filter() const { return filter_; }
    const std::optional<Cell>& hover() const { return gesture_.hover; }
    const std::vector<Cell>& stroke() const { return gesture_.stroke; }
    const std::optional<std::pair<Cell, Cell>>& eventRect() const { return gesture_.eventRect; }
    const std::optional<MapEntityRef>& dragSubject() const { return dragSubject_; }
    const std::optional<Cell>& dragTarget() const { return gesture_.dragTarget; }
    bool inGesture() const { return gesture_.anchor.has_value(); }
    // The tile of the stroke preview: the current tile while the tool paints.
    std::optional<std::string> previewTile() const;

private:
    GridEdit freshGrid() const;
    void commitPaint(const std::vector<Cell>& cells, const std::string& label);
    void place(const std::string& listKey, Cell cell, int64_t w = 1, int64_t h = 1);
    void moveEntity(const MapEntityRef& subject, Cell cell);
    void pickAt(Cell cell);
    std::string mapId() const;
    JsonPath path(std::vector<JsonKey> keys = {}) const { return JsonPath(file_, std::move(keys)); }

    EditorSession& session_;
    std::string file_;
    Show onShow_;
    Message onMessage_;

    MapTool tool_ = MapTool::pencil;
    std::optional<std::string> tile_;
    double cellSize_ = 24;
    std::set<MapLayer> layers_ = {MapLayer::grid,      MapLayer::npcs,   MapLayer::objects,
                                  MapLayer::entrances, MapLayer::events, MapLayer::start};
    std::string filter_;
    GridGesture gesture_;
    std::optional<Cell> pressed_;
    std::optional<MapEntityRef> dragSubject_;

    GridEdit gridCache_;
    int64_t gridRevision_ = -1;
    std::optional<std::string> gridFile_;
};

} // namespace kestrune
