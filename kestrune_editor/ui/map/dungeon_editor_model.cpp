#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/map/dungeon_model.hpp"

#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/map/grid_zoom.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

namespace kestrune {

using validator_json::member;

namespace {

constexpr int64_t kRoomSide = 11;
constexpr std::size_t kMaxStartsPerSide = 8;

bool isRoomTool(DungeonTool tool) {
    return tool == DungeonTool::monster || tool == DungeonTool::party || tool == DungeonTool::event;
}

} // namespace

const std::vector<DungeonToolInfo>& dungeonTools() {
    static const std::vector<DungeonToolInfo> tools = {
        {DungeonTool::select, "select", "Select / move (V)", 'V', false},
        {DungeonTool::pencil, "pencil", "Pencil (B)", 'B', true},
        {DungeonTool::line, "line", "Line (L)", 'L', true},
        {DungeonTool::rect, "rect", "Filled rectangle (R)", 'R', true},
        {DungeonTool::box, "box", "Rectangle outline (O)", 'O', true},
        {DungeonTool::fill, "fill", "Fill (F)", 'F', true},
        {DungeonTool::pick, "pick", "Pick (I, or right click)", 'I', false},
        {DungeonTool::start, "start", "Set arrival (level 1)", 0, false},
        {DungeonTool::monster, "monster", "Place monster", 0, false},
        {DungeonTool::party, "party", "Party start: click adds / removes", 0, false},
        {DungeonTool::event, "event", "Place step event (drag for an area)", 0, false},
    };
    return tools;
}

const DungeonToolInfo& dungeonToolInfo(DungeonTool tool) { return dungeonTools()[static_cast<std::size_t>(tool)]; }

std::optional<int64_t> parseDungeonSize(const std::string& text) {
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty() || trimmed.size() > 3) return std::nullopt;
    int64_t value = 0;
    for (const char c : trimmed) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 2 || value > 32) return std::nullopt;
    return value;
}

DungeonEditorModel::DungeonEditorModel(EditorSession& session, std::string file, Hooks hooks)
    : session_(session), file_(std::move(file)), hooks_(std::move(hooks)) {}

const Json& DungeonEditorModel::dungeon() const {
    const Json* content = session_.document().file(file_);
    return content != nullptr && content->is_object() ? *content : emptyJsonObject();
}

int64_t DungeonEditorModel::levels() const { return levelCount(dungeon()); }

std::optional<int64_t> DungeonEditorModel::roomIndex() const {
    const TreeNode* node = session_.selected();
    if (node == nullptr || !node->path || node->path->file() != file_) return std::nullopt;
    const auto& keys = node->path->keys();
    if (keys.size() < 2) return std::nullopt;
    const auto* first = std::get_if<std::string>(&keys[0]);
    const auto* index = std::get_if<int64_t>(&keys[1]);
    if (first == nullptr || *first != "rooms" || index == nullptr) return std::nullopt;
    if (room(*index) == nullptr) return std::nullopt;
    return *index;
}

const Json* DungeonEditorModel::room(int64_t index) const {
    const Json* rooms = member(dungeon(), "rooms");
    if (rooms == nullptr || !rooms->is_array() || index < 0 || static_cast<uint64_t>(index) >= rooms->size()) {
        return nullptr;
    }
    const Json& entry = (*rooms)[static_cast<std::size_t>(index)];
    return entry.is_object() ? &entry : nullptr;
}

std::optional<RoomEntryRef> DungeonEditorModel::roomSel() const {
    const TreeNode* node = session_.selected();
    if (node == nullptr || !node->path || node->path->file() != file_) return std::nullopt;
    const auto& keys = node->path->keys();
    if (keys.size() < 4) return std::nullopt;
    const auto* first = std::get_if<std::string>(&keys[0]);
    const auto* key = std::get_if<std::string>(&keys[2]);
    const auto* index = std::get_if<int64_t>(&keys[3]);
    if (first == nullptr || *first != "rooms" || key == nullptr || index == nullptr) return std::nullopt;
    return RoomEntryRef{*key, *index};
}

bool DungeonEditorModel::hasCanvas() const { return roomView() || level_ < levels(); }

int64_t DungeonEditorModel::gridSize() const { return roomView() ? kRoomSide : levelGridShown().width(); }

double DungeonEditorModel::cell() const { return roomView() ? roomCellSize_ : levelCellSize_; }

GridEdit DungeonEditorModel::levelGridShown() const { return levelGrid(dungeon(), level_); }

GridEdit DungeonEditorModel::roomGrid(int64_t index) const {
    const Json* r = room(index);
    return GridEdit::fromJson(r != nullptr ? *r : emptyJsonObject(), kRoomSide, kRoomSide);
}

std::vector<std::pair<int64_t, Cell>> DungeonEditorModel::partyStarts(const Json& r) const {
    std::vector<std::pair<int64_t, Cell>> out;
    const Json* party = member(r, "party");
    const Json* starts = party != nullptr ? member(*party, side_.c_str()) : nullptr;
    if (starts == nullptr || !starts->is_array()) return out;
    for (std::size_t i = 0; i < starts->size(); ++i) {
        const auto x = wholeNumberAt((*starts)[i], "x");
        const auto y = wholeNumberAt((*starts)[i], "y");
        if (x && y) out.emplace_back(static_cast<int64_t>(i), Cell{*x, *y});
    }
    return out;
}

std::pair<std::string, std::string> DungeonEditorModel::roomTiles() const {
    const std::vector<std::string> tiles = session_.references().ids(RefKind::tile);
    const auto firstOf = [&tiles](std::initializer_list<const char*> wanted, const char* fallback) {
        for (const char* id : wanted) {
            if (std::find(tiles.begin(), tiles.end(), id) != tiles.end()) return std::string(id);
        }
        return tiles.empty() ? std::string(fallback) : tiles.front();
    };
    return {firstOf({"floor_stone", "floor", "grass"}, "floor_stone"), firstOf({"wall", "rocks"}, "wall")};
}

void DungeonEditorModel::build() {
    const auto open = roomIndex();
    if (!open) {
        if (isRoomTool(tool_)) tool_ = DungeonTool::select;
        partyIndex_.reset();
    } else {
        const auto on = wholeNumberAt(*room(*open), "level");
        if (on && *on >= 0 && *on < levels()) level_ = *on;
        if (tool_ == DungeonTool::start) tool_ = DungeonTool::select;
    }
    if (level_ >= levels()) level_ = std::clamp<int64_t>(levels() - 1, 0, 999);
    const std::vector<std::string> monsters = monsterIds();
    if (!monster_ || std::find(monsters.begin(), monsters.end(), *monster_) == monsters.end()) {
        monster_ = monsters.empty() ? std::nullopt : std::optional(monsters.front());
    }
    if (open && !roomTile_) roomTile_ = roomTiles().first;
}

JsonPath DungeonEditorModel::roomPath(int64_t index, std::vector<JsonKey> more) const {
    std::vector<JsonKey> keys{std::string("rooms"), index};
    keys.insert(keys.end(), more.begin(), more.end());
    return path(std::move(keys));
}

void DungeonEditorModel::show(const JsonPath& at) const {
    if (hooks_.show) hooks_.show(at);
}

void DungeonEditorModel::snack(const std::string& text) const {
    if (hooks_.message) hooks_.message(text);
}

bool DungeonEditorModel::inside(Cell c) const {
    const int64_t size = gridSize();
    return c.x >= 0 && c.y >= 0 && c.x < size && c.y < size;
}

void DungeonEditorModel::pickAt(Cell c) {
    if (const auto open = roomIndex()) {
        if (auto id = roomGrid(*open).idAt(c.x, c.y)) roomTile_ = *id;
    } else if (auto id = levelGridShown().idAt(c.x, c.y)) {
        kind_ = *id;
    }
}

void DungeonEditorModel::press(Cell c, int buttons) {
    if (buttons & kMiddleButton) return;
    // A dungeon without the shown level has no grid to press on.
    if (!hasCanvas() || !inside(c)) return;
    if (buttons & kSecondaryButton) {
        pickAt(c);
        return;
    }
    const auto open = roomIndex();
    anchor_ = c;
    last_ = c;
    switch (tool_) {
    case DungeonTool::pencil:
    case DungeonTool::line:
    case DungeonTool::rect:
    case DungeonTool::box:
        stroke_ = {c};
        break;
    case DungeonTool::fill:
        anchor_.reset();
        if (open) {
            commitRoom(*open, roomGrid(*open).floodRegion(c.x, c.y), "Fill");
        } else {
            commitLevel(levelGridShown().floodRegion(c.x, c.y), "Fill");
        }
        break;
    case DungeonTool::pick:
        anchor_.reset();
        pickAt(c);
        break;
    case DungeonTool::select:
        if (!open) {
            const Json* start = member(dungeon(), "start");
            if (level_ == 0 && start != nullptr && wholeNumberAt(*start, "x") == c.x && wholeNumberAt(*start, "y") == c.y) {
                dragSubject_ = RoomEntryRef{"start", -1};
                dragTarget_ = c;
            } else if (levelGridShown().idAt(c.x, c.y) == "room") {
                anchor_.reset();
                const int64_t at = roomIndexAt(dungeon(), level_, c);
                if (at >= 0) show(roomPath(at));
            } else {
                show(path());
            }
        } else {
            partyIndex_.reset();
            const Json& r = *room(*open);
            const auto hits = roomEntitiesAt(r, c);
            if (!hits.empty()) {
                show(roomPath(*open, {hits.front().first, hits.front().second}));
                dragSubject_ = hits.front();
            } else if (const int64_t j = partyStartAt(r, side_, c); j >= 0) {
                show(roomPath(*open));
                partyIndex_ = j;
                dragSubject_ = RoomEntryRef{"party", j};
            } else {
                show(roomPath(*open));
            }
            dragTarget_ = c;
        }
        break;
    case DungeonTool::start:
        anchor_.reset();
        if (open) break;
        if (level_ != 0) {
            snack("The arrival is always on level 1.");
        } else {
            session_.set(path({std::string("start")}), cellJson(c));
        }
        break;
    case DungeonTool::monster:
        anchor_.reset();
        if (open) placeMonster(*open, c);
        break;
    case DungeonTool::party:
        anchor_.reset();
        if (open) toggleParty(*open, c);
        break;
    case DungeonTool::event:
        if (open) {
            eventRect_ = std::pair{c, c};
        } else {
            anchor_.reset();
        }
        break;
    }
}

void DungeonEditorModel::move(Cell c) {
    hover_ = c;
    if (!anchor_) return;
    const int64_t size = gridSize();
    if (size <= 0) return;
    const Cell clamped = clampToGrid(c, size, size);
    if (last_ && clamped == *last_) return;
    if (const auto shape = strokeShapeOf(tool_)) {
        extendStroke(stroke_, *shape, *anchor_, last_.value_or(clamped), clamped);
    }
    switch (tool_) {
    case DungeonTool::select:
        if (dragSubject_) dragTarget_ = clamped;
        break;
    case DungeonTool::event:
        eventRect_ = std::pair{*anchor_, clamped};
        break;
    default:
        break;
    }
    last_ = clamped;
}

void DungeonEditorModel::leave() { hover_.reset(); }

void DungeonEditorModel::release() {
    if (!anchor_) return;
    const Cell pressed = *anchor_;
    anchor_.reset();
    const auto open = roomIndex();
    const auto commit = [&](const std::string& label) {
        if (open) {
            commitRoom(*open, stroke_, label);
        } else {
            commitLevel(stroke_, label);
        }
    };
    // The gesture's state is cleared even when an edit fails.
    struct Reset {
        DungeonEditorModel& m;
        ~Reset() {
            m.stroke_.clear();
            m.eventRect_.reset();
            m.dragSubject_.reset();
            m.dragTarget_.reset();
        }
    } reset{*this};
    switch (tool_) {
    case DungeonTool::pencil:
        commit("Paint");
        break;
    case DungeonTool::line:
        commit("Line");
        break;
    case DungeonTool::rect:
    case DungeonTool::box:
        commit("Rectangle");
        break;
    case DungeonTool::select:
        if (dragSubject_ && dragTarget_ && !(*dragTarget_ == pressed)) {
            if (dragSubject_->first == "start") {
                session_.set(path({std::string("start")}), cellJson(*dragTarget_));
            } else if (open) {
                moveRoomThing(*open, *dragSubject_, *dragTarget_);
            }
        }
        break;
    case DungeonTool::event:
        if (eventRect_ && open) {
            const auto [a, b] = *eventRect_;
            placeEvent(*open, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        break;
    default:
        break;
    }
}

void DungeonEditorModel::commitLevel(const std::vector<Cell>& cells, const std::string& label) {
    if (cells.empty() || level_ >= levels()) return;
    const auto [floorTile, wallTile] = roomTiles();
    Json next;
    try {
        next = paintLevel(dungeon(), level_, cells, kind_, floorTile, wallTile);
    } catch (const std::runtime_error& failure) {
        snack(failure.what());
        return;
    }
    apply(next, label);
}

void DungeonEditorModel::commitRoom(int64_t index, const std::vector<Cell>& cells, const std::string& label) {
    if (!roomTile_ || room(index) == nullptr || cells.empty()) return;
    GridEdit grid = roomGrid(index);
    try {
        if (grid.paint(cells, *roomTile_) == 0) return;
    } catch (const std::runtime_error& failure) {
        snack(failure.what());
        return;
    }
    session_.group(label, [&] {
        session_.set(roomPath(index, {std::string("legend")}), grid.legendJson());
        session_.set(roomPath(index, {std::string("rows")}), grid.rowsJson());
    });
}

void DungeonEditorModel::apply(const Json& next, const std::string& label, GroupLabel single) {
    const auto changes = changedKeys(dungeon(), next);
    if (changes.empty()) return;
    session_.group(
        label, [&] {
            for (const auto& [key, value] : changes) session_.set(path({key}), value);
        },
        single);
}

void DungeonEditorModel::placeMonster(int64_t index, Cell c) {
    std::optional<std::string> id = monster_;
    if (!id) {
        const auto ids = monsterIds();
        if (ids.empty()) return;
        id = ids.front();
    }
    const Json* list = member(*room(index), "monsters");
    const int64_t n = list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    Json monster = Json::object();
    monster["monster"] = *id;
    monster["x"] = c.x;
    monster["y"] = c.y;
    const JsonPath at = roomPath(index, {std::string("monsters")});
    session_.group("Place monster", [&] {
        if (!session_.document().exists(at)) session_.set(at, Json::array());
        session_.insert(at, monster);
    });
    show(at.child(n));
}

void DungeonEditorModel::toggleParty(int64_t index, Cell c) {
    const Json& r = *room(index);
    const int64_t j = partyStartAt(r, side_, c);
    const JsonPath sidePath = roomPath(index, {std::string("party"), side_});
    if (j >= 0) {
        session_.remove(sidePath.child(j));
        partyIndex_.reset();
        return;
    }
    if (partyStarts(r).size() >= kMaxStartsPerSide) {
        snack("At most 8 party starts per side.");
        return;
    }
    // The new start's stored index: entries that are not starts count too.
    const Json* party = member(r, "party");
    const Json* list = party != nullptr ? member(*party, side_.c_str()) : nullptr;
    const int64_t stored = list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    const bool partyObject = party != nullptr && party->is_object();
    session_.group("Add party start", [&] {
        if (!partyObject) session_.set(roomPath(index, {std::string("party")}), Json::object());
        if (!session_.document().exists(sidePath)) session_.set(sidePath, Json::array());
        session_.insert(sidePath, cellJson(c));
    });
    partyIndex_ = stored;
}

void DungeonEditorModel::placeEvent(int64_t index, Cell first, Cell last) {
    Json event = eventSpec().create("");
    if (!event.is_object()) event = Json::object();
    event["x"] = first.x;
    event["y"] = first.y;
    if (first.x < last.x) event["w"] = last.x - first.x + 1;
    if (first.y < last.y) event["h"] = last.y - first.y + 1;
    const Json* list = member(*room(index), "events");
    const int64_t n = list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    const JsonPath at = roomPath(index, {std::string("events")});
    session_.group("Place event", [&] {
        if (!session_.document().exists(at)) session_.set(at, Json::array());
        session_.insert(at, event);
    });
    show(at.child(n));
    tool_ = DungeonTool::select;
}

void DungeonEditorModel::moveRoomThing(int64_t index, const RoomEntryRef& subject, Cell c) {
    const JsonPath at = subject.first == "party" ? roomPath(index, {std::string("party"), side_, subject.second})
                                                 : roomPath(index, {subject.first, subject.second});
    const Json* value = session_.document().get(at);
    if (value == nullptr || !value->is_object()) return;
    if (wholeNumberAt(*value, "x") == c.x && wholeNumberAt(*value, "y") == c.y) return;
    session_.group("Move", [&] {
        session_.set(at.child(std::string("x")), c.x);
        session_.set(at.child(std::string("y")), c.y);
    });
}

void DungeonEditorModel::deleteSelected() {
    const auto open = roomIndex();
    if (!open) return;
    const auto sel = roomSel();
    if (partyIndex_ && !sel) {
        session_.remove(roomPath(*open, {std::string("party"), side_, *partyIndex_}));
        partyIndex_.reset();
    } else if (sel) {
        // The room is selected before its entry goes, so that the selection
        // never names a node that is gone and the page stays as it is.
        show(roomPath(*open));
        session_.remove(roomPath(*open, {sel->first, sel->second}));
    }
}

bool DungeonEditorModel::keyDown(PageKey key, char letter, bool ctrl) {
    return gridPageKeyDown(*this, tool_, dungeonTools(), key, letter, ctrl);
}

bool DungeonEditorModel::escape(bool ctrl) {
    if (ctrl || !roomView()) return false;
    show(path());
    return true;
}

bool DungeonEditorModel::wheel(double verticalDelta, bool ctrl) { return gridPageWheel(*this, verticalDelta, ctrl); }

std::vector<DungeonTool> DungeonEditorModel::toolsOffered() const {
    std::vector<DungeonTool> out = {DungeonTool::select, DungeonTool::pencil, DungeonTool::line, DungeonTool::rect,
                                    DungeonTool::box,    DungeonTool::fill,   DungeonTool::pick};
    if (roomView()) {
        out.insert(out.end(), {DungeonTool::monster, DungeonTool::party, DungeonTool::event});
    } else {
        out.push_back(DungeonTool::start);
    }
    return out;
}

void DungeonEditorModel::zoom(double factor) {
    if (roomView()) {
        roomCellSize_ = zoomedCellSize(roomCellSize_, factor, minRoomCell, maxCell);
    } else {
        levelCellSize_ = zoomedCellSize(levelCellSize_, factor, minLevelCell, maxCell);
    }
}

std::string DungeonEditorModel::zoomText() const { return std::to_string(static_cast<int64_t>(cell())) + " px"; }

void DungeonEditorModel::backToLevel() { show(path()); }

std::vector<std::string> DungeonEditorModel::monsterIds() const { return session_.references().ids(RefKind::monster); }

void DungeonEditorModel::chooseMonster(const std::string& id) {
    monster_ = id;
    tool_ = DungeonTool::monster;
}

void DungeonEditorModel::chooseSide(const std::string& side) {
    side_ = side;
    partyIndex_.reset();
}

void DungeonEditorModel::chooseKind(const std::string& kind) {
    kind_ = kind;
    if (!dungeonToolInfo(tool_).paints) tool_ = DungeonTool::pencil;
}

void DungeonEditorModel::chooseTile(const std::string& id) {
    roomTile_ = id;
    if (!dungeonToolInfo(tool_).paints) tool_ = DungeonTool::pencil;
}

std::vector<std::string> DungeonEditorModel::paletteIds() const {
    return idsContaining(session_.references().ids(RefKind::tile), toLowerCase(trimBlanks(filter_)));
}

std::string DungeonEditorModel::roomTitle() const {
    const auto open = roomIndex();
    const Json* id = open ? member(*room(*open), "id") : nullptr;
    return "Room " + (id != nullptr && id->is_string() ? id->get<std::string>() : std::string());
}

std::optional<int64_t> DungeonEditorModel::selectedChip() const {
    if (roomView() || level_ >= levels()) return std::nullopt;
    return level_;
}

bool DungeonEditorModel::canMoveUp() const { return !roomView() && level_ > 0 && level_ < levels(); }
bool DungeonEditorModel::canMoveDown() const { return !roomView() && level_ < levels() - 1; }
bool DungeonEditorModel::canDeleteLevel() const { return !roomView() && levels() > 1; }
std::string DungeonEditorModel::copyEntryText() const { return "Copy of level " + std::to_string(level_ + 1); }

void DungeonEditorModel::openLevel(int64_t level) {
    if (roomView()) show(path());
    level_ = level;
    if (isRoomTool(tool_)) tool_ = DungeonTool::select;
}

void DungeonEditorModel::addLevel(bool copy) {
    const int64_t n = levels();
    apply(kestrune::addLevel(dungeon(), copy ? std::optional(level_) : std::nullopt), "Add level");
    openLevel(n);
}

void DungeonEditorModel::swapLevel(int step) {
    const int64_t target = level_ + step;
    if (target < 0 || target >= levels()) return;
    apply(swapLevels(dungeon(), level_, target), "Move level");
    level_ = target;
}

void DungeonEditorModel::removeLevel() {
    if (levels() <= 1) return;
    const int64_t index = level_;
    if (!hooks_.confirm ||
        !hooks_.confirm("Delete level " + std::to_string(index + 1) + "?",
                        "Its rooms are deleted too. Levels below move up.")) {
        return;
    }
    apply(kestrune::removeLevel(dungeon(), index), "Delete level");
    level_ = std::clamp<int64_t>(index, 0, std::max<int64_t>(levels() - 1, 0));
}

void DungeonEditorModel::resize() {
    if (!hooks_.askSize) return;
    const auto answer = hooks_.askSize(dungeonSize(dungeon()));
    if (!answer || *answer == dungeonSize(dungeon())) return;
    // The open room is named by its index: when the resize removes it, or a
    // room before it, the room view would show another room. Reselect the
    // same room at its new index, or go back to the level view.
    if (const auto open = roomIndex()) {
        const auto after = roomIndexAfterResize(dungeon(), *answer, *open);
        if (!after) {
            show(path());
        } else if (*after != *open) {
            show(roomPath(*after));
        }
    }
    apply(resizeDungeon(dungeon(), *answer), "Resize dungeon");
}

void DungeonEditorModel::deleteRoom(int64_t index) {
    if (!hooks_.confirm || !hooks_.confirm("Delete this room?", "Its cell on the level becomes floor.")) return;
    show(path());
    apply(kestrune::deleteRoom(dungeon(), index), "Delete room", GroupLabel::ofGroup);
}

DungeonInspector DungeonEditorModel::inspector() const {
    DungeonInspector out;
    const TreeNode* node = session_.selected();
    if (node == nullptr || !node->path || node->path->file() != file_) return out;
    out.shown = true;
    out.path = *node->path;
    const auto open = roomIndex();
    const std::size_t depth = node->path->keys().size();
    if (open && depth == 2) {
        out.button = DungeonInspector::Button::deleteRoom;
        out.room = *open;
        out.note = true;
    } else if (open && depth >= 4) {
        out.button = DungeonInspector::Button::deleteEntry;
    }
    return out;
}

std::string DungeonEditorModel::statusLine() const {
    std::vector<std::string> parts;
    const Json& d = dungeon();
    if (const auto open = roomIndex()) {
        const Json& r = *room(*open);
        const GridEdit grid = roomGrid(*open);
        parts.push_back("Room 11×11");
        if (hover_ && grid.contains(hover_->x, hover_->y)) {
            std::string part = cellStatusText(*hover_) + grid.idAt(hover_->x, hover_->y).value_or("?");
            for (const auto& [key, index] : roomEntitiesAt(r, *hover_)) {
                const EntitySpec& spec = key == "monsters" ? roomMonsterSpec() : eventSpec();
                parts.push_back(part);
                part = entityLabel(spec, r.at(key).at(static_cast<std::size_t>(index)), index);
            }
            const int64_t j = partyStartAt(r, side_, *hover_);
            if (j >= 0) {
                parts.push_back(part);
                // The stored position, so that the number matches the entry
                // of the side's list in the form, whatever else the list holds.
                part = "party " + side_ + " #" + std::to_string(j + 1);
            }
            parts.push_back(part);
        }
        parts.push_back("tile: " + roomTile_.value_or("-"));
        parts.push_back("party side: " + side_ + " (" + std::to_string(partyStarts(r).size()) + ")");
        return joinStatusParts(parts);
    }
    if (level_ >= levels()) {
        parts.push_back("No levels");
    } else {
        const GridEdit grid = levelGridShown();
        parts.push_back("Level " + std::to_string(level_ + 1) + " of " + std::to_string(levels()) + "   " +
                        std::to_string(grid.width()) + "×" + std::to_string(grid.height()));
        if (hover_ && grid.contains(hover_->x, hover_->y)) {
            std::string part = cellStatusText(*hover_) + grid.idAt(hover_->x, hover_->y).value_or("?");
            const int64_t at = roomIndexAt(d, level_, *hover_);
            if (at >= 0) {
                const Json* id = member(d["rooms"][static_cast<std::size_t>(at)], "id");
                parts.push_back(part);
                part = "room " + (id != nullptr && id->is_string() ? id->get<std::string>() : std::string()) +
                       " (click with the arrow to open)";
            }
            for (const auto& [c, message] : levelWarnings(d, level_)) {
                if (c == *hover_) {
                    parts.push_back(part);
                    part = "⚠ " + message;
                }
            }
            parts.push_back(part);
        }
    }
    parts.push_back("cell: " + kind_);
    return joinStatusParts(parts);
}

std::vector<std::pair<Cell, std::string>> DungeonEditorModel::roomLabels() const {
    std::vector<std::pair<Cell, std::string>> out;
    const Json* rooms = member(dungeon(), "rooms");
    if (rooms == nullptr || !rooms->is_array()) return out;
    for (const Json& r : *rooms) {
        const auto x = wholeNumberAt(r, "x");
        const auto y = wholeNumberAt(r, "y");
        if (wholeNumberAt(r, "level") != level_ || !x || !y) continue;
        const Json* id = member(r, "id");
        out.emplace_back(Cell{*x, *y}, id != nullptr && id->is_string() ? id->get<std::string>() : std::string());
    }
    return out;
}

std::vector<Cell> DungeonEditorModel::warningCells() const {
    std::vector<Cell> out;
    for (const auto& [c, message] : levelWarnings(dungeon(), level_)) out.push_back(c);
    return out;
}

std::optional<Cell> DungeonEditorModel::arrival() const {
    if (dragSubject_ && dragSubject_->first == "start") return dragTarget_;
    const Json* start = member(dungeon(), "start");
    if (level_ != 0 || start == nullptr) return std::nullopt;
    const auto x = wholeNumberAt(*start, "x");
    const auto y = wholeNumberAt(*start, "y");
    if (!x || !y) return std::nullopt;
    return Cell{*x, *y};
}

std::optional<std::string> DungeonEditorModel::previewKind() const {
    if (!dungeonToolInfo(tool_).paints) return std::nullopt;
    return kind_;
}

std::optional<std::string> DungeonEditorModel::previewTile() const {
    if (!dungeonToolInfo(tool_).paints) return std::nullopt;
    return roomTile_;
}

Json DungeonEditorModel::roomPaintJson(int64_t index) const {
    Json out = Json::object();
    Json npcs = Json::array();
    const Json* r = room(index);
    const GameModule* module = session_.references().module();
    if (const Json* monsters = r != nullptr ? member(*r, "monsters") : nullptr; monsters && monsters->is_array()) {
        for (const Json& m : *monsters) {
            // One entry per monster, drawable or not, so that indexes match.
            Json npc = Json::object();
            const auto x = wholeNumberAt(m, "x");
            const auto y = wholeNumberAt(m, "y");
            if (x && y) {
                npc["x"] = *x;
                npc["y"] = *y;
            }
            const Json* id = member(m, "monster");
            const std::string monsterId = id != nullptr && id->is_string() ? id->get<std::string>() : std::string();
            const MonsterDef* def = module != nullptr ? module->monsters().find(monsterId) : nullptr;
            npc["sprite"] = def != nullptr && !def->sprite.empty() ? def->sprite : "monster_" + monsterId;
            npcs.push_back(std::move(npc));
        }
    }
    out["npcs"] = std::move(npcs);
    const Json* events = r != nullptr ? member(*r, "events") : nullptr;
    out["events"] = events != nullptr && events->is_array() ? *events : Json::array();
    return out;
}

std::optional<MapEntityRef> DungeonEditorModel::paintSelected() const {
    auto sel = roomSel();
    if (!sel) return std::nullopt;
    if (sel->first == "monsters") sel->first = "npcs";
    return sel;
}

std::optional<MapEntityRef> DungeonEditorModel::paintDragSubject() const {
    if (!dragSubject_ || dragSubject_->first == "party") return std::nullopt;
    MapEntityRef out = *dragSubject_;
    if (out.first == "monsters") out.first = "npcs";
    return out;
}

std::vector<Cell> DungeonEditorModel::drawnStarts() const {
    std::vector<Cell> out;
    const auto open = roomIndex();
    if (!open) return out;
    for (const auto& [stored, c] : partyStarts(*room(*open))) out.push_back(c);
    return out;
}

std::optional<int64_t> DungeonEditorModel::drawnSelectedStart() const {
    const auto open = roomIndex();
    if (!open || !partyIndex_) return std::nullopt;
    const auto starts = partyStarts(*room(*open));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i].first == *partyIndex_) return static_cast<int64_t>(i);
    }
    return std::nullopt;
}

std::optional<Cell> DungeonEditorModel::startDragTarget() const {
    if (!dragSubject_ || dragSubject_->first != "party") return std::nullopt;
    return dragTarget_;
}

} // namespace kestrune
