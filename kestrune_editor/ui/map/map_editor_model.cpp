/*
 * Holds the state of a map page and turns its input into changes of the document. A pointer
 * gesture runs from press() through move() to release(): painting tools gather a stroke that
 * commitPaint() writes, the select tool drags an entity for moveEntity(), and the event tool drags
 * an area for place(). Some tools finish at the press. Writes go through the session, and reading
 * goes through map() or through grid(), which caches the parsed grid by document revision.
 * Callbacks tell the page which node to show and which message to display.
 */
#include "kestrune_editor/ui/map/map_editor_model.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/map/grid_zoom.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

namespace {

// Null for a key that is no entity list, such as "start". place() then does nothing, statusLine()
// skips the entry, and moveEntity() falls back to the key as the name.
const EntitySpec* specFor(const std::string& listKey) {
    for (const EntitySpec* spec : mapEntitySpecs()) {
        if (spec->listKey() == listKey) return spec;
    }
    return nullptr;
}


} // namespace

// The order is binding: mapToolInfo() uses the enumerator's value as the index, so each row must
// stand at its tool's place in MapTool. A letter of 0 gives the tool no key. The last value says
// whether the tool paints, which decides the preview and whether choosing a tile switches to the
// pencil.
const std::vector<MapToolInfo>& mapTools() {
    static const std::vector<MapToolInfo> tools = {
        {MapTool::select, "select", "Select / move (V)", 'V', false},
        {MapTool::pencil, "pencil", "Pencil (B)", 'B', true},
        {MapTool::line, "line", "Line (L)", 'L', true},
        {MapTool::rect, "rect", "Filled rectangle (R)", 'R', true},
        {MapTool::box, "box", "Rectangle outline (O)", 'O', true},
        {MapTool::fill, "fill", "Fill (F)", 'F', true},
        {MapTool::pick, "pick", "Pick tile (I, or right click)", 'I', false},
        {MapTool::npc, "npc", "Place NPC", 0, false},
        {MapTool::object, "object", "Place object (chest)", 0, false},
        {MapTool::entrance, "entrance", "Place entrance", 0, false},
        {MapTool::event, "event", "Place event (drag for an area)", 0, false},
        {MapTool::start, "start", "Set arrival position", 0, false},
    };
    return tools;
}

const MapToolInfo& mapToolInfo(MapTool tool) { return mapTools()[static_cast<std::size_t>(tool)]; }

const char* mapLayerName(MapLayer layer) {
    switch (layer) {
    case MapLayer::grid: return "grid";
    case MapLayer::npcs: return "npcs";
    case MapLayer::objects: return "objects";
    case MapLayer::entrances: return "entrances";
    case MapLayer::events: return "events";
    case MapLayer::start: return "start";
    }
    return "";
}

MapEditorModel::MapEditorModel(EditorSession& session, std::string file, Show onShow, Message onMessage)
    : session_(session), file_(std::move(file)), onShow_(std::move(onShow)), onMessage_(std::move(onMessage)) {}

// A missing file, or one that holds something other than an object, reads as an empty object, so
// callers can look up keys without a check of their own. The result is a reference to the
// document's content, not a copy; take it afresh after a write.
const Json& MapEditorModel::map() const {
    const Json* content = session_.document().file(file_);
    return content != nullptr && content->is_object() ? *content : emptyJsonObject();
}

GridEdit MapEditorModel::freshGrid() const {
    const Json& m = map();
    return GridEdit::fromJson(m, wholeNumberAt(m, "width"), wholeNumberAt(m, "height"));
}

const GridEdit& MapEditorModel::grid() {
    const int64_t revision = session_.document().revision();
    if (gridRevision_ != revision || gridFile_ != file_) {
        // The key is stored before the grid is parsed. A refused map therefore counts as cached
        // too, and repaints neither parse it again nor repeat the message.
        gridRevision_ = revision;
        gridFile_ = file_;
        try {
            gridCache_ = freshGrid();
        } catch (const std::runtime_error& refused) {
            // A map too large to edit shows as no grid, and the message line
            // says why, once for each revision of the document.
            gridCache_ = GridEdit();
            if (onMessage_) onMessage_(refused.what());
        }
    }
    return gridCache_;
}

std::optional<MapEntityRef> MapEditorModel::selected() const {
    const TreeNode* node = session_.selected();
    if (node == nullptr || !node->path || node->path->file() != file_) return std::nullopt;
    const auto& keys = node->path->keys();
    // An entity's path starts with its list and index, as in "npcs", 2. Longer paths inside that
    // entity still give npc 2, while the map's root and "start" are too short and give none.
    if (keys.size() < 2) return std::nullopt;
    const auto* key = std::get_if<std::string>(&keys[0]);
    const auto* index = std::get_if<int64_t>(&keys[1]);
    if (key == nullptr || index == nullptr) return std::nullopt;
    return MapEntityRef{*key, *index};
}

void MapEditorModel::build() {
    // A tile already chosen survives each rebuild of the page. On an empty grid there is no first
    // cell to take one from, and the tile stays unset.
    if (!tile_) tile_ = grid().idAt(0, 0);
}

std::optional<std::string> MapEditorModel::previewTile() const {
    if (!mapToolInfo(tool_).paints) return std::nullopt;
    return tile_;
}

void MapEditorModel::pickAt(Cell cell) {
    if (auto id = grid().idAt(cell.x, cell.y)) tile_ = *id;
}

// Tools that need a drag leave `anchor` set, and release() completes them. Those that finish at
// once (fill, pick, the single-cell placements and start) reset it, so that later moves change
// only `hover` and release() returns early. A new tool has to choose one of the two.
void MapEditorModel::press(Cell cell, int buttons) {
    if (buttons & kMiddleButton) return;
    // A gesture can begin only inside the grid, so the anchor is a cell of it.
    if (!grid().contains(cell.x, cell.y)) return;
    if (buttons & kSecondaryButton) {
        pickAt(cell);
        return;
    }
    gesture_.anchor = cell;
    gesture_.last = cell;
    pressed_ = cell;
    switch (tool_) {
    case MapTool::pencil:
    case MapTool::line:
    case MapTool::rect:
    case MapTool::box:
        // The stroke begins with the pressed cell, so a click without a move still paints one
        // cell.
        gesture_.stroke = {cell};
        break;
    case MapTool::fill:
        gesture_.anchor.reset();
        commitPaint(grid().floodRegion(cell.x, cell.y), "Fill");
        break;
    case MapTool::pick:
        gesture_.anchor.reset();
        pickAt(cell);
        break;
    case MapTool::select: {
        const auto hits = entitiesAt(map(), cell.x, cell.y);
        dragSubject_.reset();
        if (!hits.empty()) {
            dragSubject_ = hits.front();
            if (onShow_) onShow_(path({hits.front().first, hits.front().second}));
        } else {
            const Json& m = map();
            auto start = m.find("start");
            const bool onStart = start != m.end() && wholeNumberAt(*start, "x") == cell.x && wholeNumberAt(*start, "y") == cell.y;
            // The arrival position is a single object, not an item of a list, and -1 stands in for
            // its index. moveEntity() tests for "start" before it would use that index in a path.
            if (onStart) dragSubject_ = MapEntityRef{"start", -1};
            if (onShow_) onShow_(path());
        }
        // Starting the target at the pressed cell makes a plain click compare equal in release()
        // and move nothing.
        gesture_.dragTarget = cell;
        break;
    }
    case MapTool::npc:
        gesture_.anchor.reset();
        place("npcs", cell);
        break;
    case MapTool::object:
        gesture_.anchor.reset();
        place("objects", cell);
        break;
    case MapTool::entrance:
        gesture_.anchor.reset();
        place("entrances", cell);
        break;
    case MapTool::event:
        gesture_.eventRect = std::pair{cell, cell};
        break;
    case MapTool::start:
        gesture_.anchor.reset();
        session_.set(path({std::string("start")}), cellJson(cell));
        if (onShow_) onShow_(path());
        break;
    }
}

void MapEditorModel::move(Cell cell) {
    const GridEdit& g = grid();
    // A cell comes back only while an anchor is set, which is why the anchor can be read below
    // without a test.
    const auto reached = gesture_.moveTo(cell, g.width(), g.height(), strokeShapeOf(tool_));
    if (!reached) return;
    if (tool_ == MapTool::select && dragSubject_) gesture_.dragTarget = *reached;
    if (tool_ == MapTool::event) gesture_.eventRect = std::pair{*gesture_.anchor, *reached};
}

void MapEditorModel::leave() { gesture_.hover.reset(); }

void MapEditorModel::release() {
    if (!gesture_.anchor) return;
    // Taken before the anchor is reset, since the anchor is the fallback.
    const Cell pressed = pressed_.value_or(*gesture_.anchor);
    gesture_.anchor.reset();
    switch (tool_) {
    case MapTool::pencil:
        commitPaint(gesture_.stroke, "Paint");
        break;
    case MapTool::line:
        commitPaint(gesture_.stroke, "Line");
        break;
    case MapTool::rect:
    case MapTool::box:
        commitPaint(gesture_.stroke, "Rectangle");
        break;
    case MapTool::select:
        if (dragSubject_ && gesture_.dragTarget && !(*gesture_.dragTarget == pressed)) moveEntity(*dragSubject_, *gesture_.dragTarget);
        break;
    case MapTool::event:
        if (gesture_.eventRect) {
            // The drag may run in any direction and both end cells count. From (7, 5) to (4, 6)
            // the top left is (4, 5), the width 7 - 4 + 1 = 4 and the height 6 - 5 + 1 = 2.
            const auto [a, b] = *gesture_.eventRect;
            const Cell topLeft{std::min(a.x, b.x), std::min(a.y, b.y)};
            place("events", topLeft, std::max(a.x, b.x) - topLeft.x + 1, std::max(a.y, b.y) - topLeft.y + 1);
        }
        break;
    default:
        break;
    }
    // All that the gesture gathered is dropped, whichever tool it was, so the next press does not
    // inherit a stroke or a drag.
    gesture_.stroke.clear();
    gesture_.eventRect.reset();
    dragSubject_.reset();
    gesture_.dragTarget.reset();
    pressed_.reset();
}

void MapEditorModel::commitPaint(const std::vector<Cell>& cells, const std::string& label) {
    if (!tile_ || cells.empty()) return;
    // The cached grid is the file as it stands: reading the file again would
    // cost a large map more than the stroke itself.
    GridEdit painted = grid();
    try {
        // A stroke that changes nothing ends here, before a group is opened or anything is
        // written.
        if (painted.paint(cells, *tile_) == 0) return;
    } catch (const std::runtime_error& failure) {
        // No legend character is free: nothing is written.
        if (onMessage_) onMessage_(failure.what());
        return;
    }
    const std::vector<GridWrite> writes = gridEdits(map(), painted);
    const int64_t before = session_.document().revision();
    session_.group(label, [&] {
        for (const auto& [keys, value] : writes) session_.set(path(keys), value);
    });
    // The file now holds the painted grid: it becomes the cached one, so the
    // repaint after a stroke does not read the whole map again. Only when
    // nothing else changed the document meanwhile (each write is one change).
    if (session_.document().revision() == before + static_cast<int64_t>(writes.size())) {
        gridCache_ = std::move(painted);
        gridRevision_ = session_.document().revision();
        gridFile_ = file_;
    }
}

std::string MapEditorModel::mapId() const {
    if (file_.size() >= 10 && file_.starts_with("maps/") && file_.ends_with(".json")) {
        // The prefix and the suffix are five characters each: "maps/town.json" has 14, so 14 - 10
        // = 4 are taken from position 5, giving "town".
        return file_.substr(5, file_.size() - 10);
    }
    return file_;
}

void MapEditorModel::place(const std::string& listKey, Cell cell, int64_t w, int64_t h) {
    const EntitySpec* spec = specFor(listKey);
    if (spec == nullptr) return;
    Json entity;
    if (listKey == "npcs") {
        // Ids are gathered from every file under maps/, so a new NPC does not share its id with
        // one on another map. Malformed files and entries are passed over.
        std::set<std::string> used;
        const ModuleDocument& document = session_.document();
        for (const std::string& p : document.filePaths()) {
            if (!p.starts_with("maps/")) continue;
            const Json* content = document.file(p);
            if (content == nullptr || !content->is_object()) continue;
            auto npcs = content->find("npcs");
            if (npcs == content->end() || !npcs->is_array()) continue;
            for (const Json& npc : *npcs) {
                if (npc.is_object() && npc.contains("id") && npc["id"].is_string()) used.insert(npc["id"].get<std::string>());
            }
        }
        const std::string base = mapId() + "_npc_";
        std::string id;
        // The lowest free number wins: with town_npc_1 and town_npc_3 in use, the new id is
        // town_npc_2.
        for (int64_t n = 1;; ++n) {
            id = base + std::to_string(n);
            if (!used.contains(id)) break;
        }
        entity = spec->create(id);
    } else {
        entity = spec->create("");
        if (listKey == "entrances") {
            // The first place other than this map becomes the target. If there is none, the entity
            // keeps what its spec created.
            for (const std::string& place : session_.references().ids(RefKind::place)) {
                if (place != mapId()) {
                    entity["target"] = place;
                    break;
                }
            }
        }
    }
    if (!entity.is_object()) entity = Json::object();
    entity["x"] = cell.x;
    entity["y"] = cell.y;
    // An extent of one cell is left unwritten.
    if (w > 1) entity["w"] = w;
    if (h > 1) entity["h"] = h;
    const Json& m = map();
    auto list = m.find(listKey);
    // Read before the insertion, which makes the list longer: with three entries present the new
    // one gets index 3. A missing list starts at 0.
    const int64_t index = list != m.end() && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    session_.insert(path({listKey}), entity, std::nullopt, "Place " + spec->kind());
    if (onShow_) onShow_(path({listKey, index}));
    // Placing is done once; the next press selects or drags instead of placing another entity.
    tool_ = MapTool::select;
}

void MapEditorModel::moveEntity(const MapEntityRef& subject, Cell cell) {
    if (subject.first == "start") {
        session_.set(path({std::string("start")}), cellJson(cell));
        return;
    }
    const JsonPath at = path({subject.first, subject.second});
    const Json* value = session_.document().get(at);
    if (value == nullptr || !value->is_object()) return;
    // Dropping an entity on its own cell writes nothing. Otherwise x and y are set one by one,
    // which leaves its other fields alone, and the group joins the two writes under one label.
    if (wholeNumberAt(*value, "x") == cell.x && wholeNumberAt(*value, "y") == cell.y) return;
    const EntitySpec* spec = specFor(subject.first);
    const std::string kind = spec != nullptr ? spec->kind() : subject.first;
    session_.group("Move " + kind, [&] {
        session_.set(at.child(std::string("x")), cell.x);
        session_.set(at.child(std::string("y")), cell.y);
    });
}

void MapEditorModel::deleteSelected() {
    // Kept as a copy, because showing the root below may change the selection that selected()
    // reads.
    const auto sel = selected();
    if (!sel) return;
    // The map's root is shown first, so the selection never points at a
    // removed entity and the page keeps its tool and zoom.
    if (onShow_) onShow_(path());
    session_.remove(path({sel->first, sel->second}));
}

bool MapEditorModel::keyDown(PageKey key, char letter, bool ctrl) {
    return gridPageKeyDown(*this, tool_, mapTools(), key, letter, ctrl);
}

bool MapEditorModel::wheel(double verticalDelta, bool ctrl) { return gridPageWheel(*this, verticalDelta, ctrl); }

void MapEditorModel::zoom(double factor) { cellSize_ = zoomedCellSize(cellSize_, factor, 6.0, 64.0); }

void MapEditorModel::chooseTile(const std::string& id) {
    tile_ = id;
    // Choosing from the palette readies a painting tool, while pickAt() sets the tile directly and
    // keeps the current tool.
    if (!mapToolInfo(tool_).paints) tool_ = MapTool::pencil;
}

void MapEditorModel::toggleLayer(MapLayer layer) {
    // erase() returns how many elements it removed, so zero means the layer was hidden and is
    // added back.
    if (!layers_.erase(layer)) layers_.insert(layer);
}

std::vector<std::string> MapEditorModel::tileIds() const { return session_.references().ids(RefKind::tile); }

std::vector<std::string> MapEditorModel::paletteIds() const {
    return idsContaining(tileIds(), toLowerCase(trimBlanks(filter_)));
}

ResizeMapForm MapEditorModel::resizeForm() {
    const GridEdit& g = grid();
    // New cells are offered the current tile, else the one at the top left, else "grass".
    std::string fill = tile_ ? *tile_ : g.idAt(0, 0).value_or("grass");
    return ResizeMapForm(g.width(), g.height(), std::move(fill));
}

void MapEditorModel::resize(const ResizeAnswer& answer) {
    Json resized;
    try {
        resized = resizeMap(map(), answer.width, answer.height, answer.dx, answer.dy, answer.fill);
    } catch (const std::runtime_error& refused) {
        // A map too large to read is never replaced by a resized guess.
        if (onMessage_) onMessage_(refused.what());
        return;
    }
    // The whole file is replaced by a single write at its root path.
    session_.set(path(), resized);
}

// With the pointer on a cell this gives, for example, "20×15   ·   (3, 4)  grass   ·   tile:
// water", with a label for each entity there before the tile part. Off the grid only the size and
// the tile remain.
std::string MapEditorModel::statusLine() {
    const GridEdit& g = grid();
    std::vector<std::string> parts;
    parts.push_back(std::to_string(g.width()) + "×" + std::to_string(g.height()));
    if (gesture_.hover && g.contains(gesture_.hover->x, gesture_.hover->y)) {
        std::string cellPart = cellStatusText(*gesture_.hover);
        cellPart += g.idAt(gesture_.hover->x, gesture_.hover->y).value_or("?");
        parts.push_back(std::move(cellPart));
        const Json& m = map();
        for (const auto& [key, index] : entitiesAt(m, gesture_.hover->x, gesture_.hover->y)) {
            const EntitySpec* spec = specFor(key);
            if (spec == nullptr) continue;
            parts.push_back(entityLabel(*spec, m.at(key).at(static_cast<std::size_t>(index)), index));
        }
    }
    parts.push_back("tile: " + tile_.value_or("-"));
    return joinStatusParts(parts);
}

} // namespace kestrune
