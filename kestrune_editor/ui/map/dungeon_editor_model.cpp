/*
 * Turns the dungeon page's presses, drags, keys and wheel steps into edits of one document file,
 * and works out the tools, inspector and status text to show. The dungeon is read afresh from the
 * session, and the open room is derived from the selected tree node, so opening or leaving a room
 * means asking the show hook for another path. A drag starts in press(), which records an anchor,
 * grows in move() and becomes an edit in release(); fill, pick and the placing tools finish in
 * press() itself. build() runs before painting and brings the tool, level, monster and tile back
 * in line with the current document and selection.
 */
#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"

#include <algorithm>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_editor/map/grid_zoom.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

namespace kestrune {

using validator_json::member;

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

// The enum value is the index into the table, so the table rows must stay in the order of the
// DungeonTool enumerators: fill has the value 5 and is row 5, counting from 0. A tool added to one
// and not the other would return the wrong row or read past the end.
const DungeonToolInfo& dungeonToolInfo(DungeonTool tool) { return dungeonTools()[static_cast<std::size_t>(tool)]; }

std::optional<int64_t> parseDungeonSize(const std::string& text) {
    const std::string_view trimmed = trimBlanks(text);
    // Three characters cap the value at 999, so the sum below cannot overflow. Leading zeros count
    // towards the limit: "008" gives 8, while "0008" is refused.
    if (trimmed.empty() || trimmed.size() > 3) return std::nullopt;
    int64_t value = 0;
    for (const char c : trimmed) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "24" the value goes 0, 2, 24. A sign or a decimal point has already been refused by
        // the digit test.
        value = value * 10 + (c - '0');
    }
    if (value < 2 || value > 32) return std::nullopt;
    return value;
}

DungeonEditorModel::DungeonEditorModel(EditorSession& session, std::string file, Hooks hooks)
    : session_(session), file_(std::move(file)), hooks_(std::move(hooks)) {}

const Json& DungeonEditorModel::dungeon() const {
    const Json* content = session_.document().file(file_);
    // A missing file or one that is not an object reads as an empty object, so callers can look up
    // members without a null check. The reference points at the session's content, not at a copy.
    return content != nullptr && content->is_object() ? *content : emptyJsonObject();
}

int64_t DungeonEditorModel::levels() const { return levelCount(dungeon()); }

// Any path that begins with "rooms" and a number counts, so selecting an entry such as
// rooms/2/events/0 keeps room 2 open. The closing room() test lets callers dereference room(*open)
// without a check of their own, as long as the document has not changed in between.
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
    // Out-of-range indices, negative ones included, give null, and so does an entry that is not an
    // object. roomIndex() relies on this to treat a stale selection as no open room.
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
    // The keys are "rooms", the room's index, the list's name and the entry's index; a deeper
    // path, to a field of the entry, still yields that entry. Whether the entry exists is not
    // checked here.
    if (keys.size() < 4) return std::nullopt;
    const auto* first = std::get_if<std::string>(&keys[0]);
    const auto* key = std::get_if<std::string>(&keys[2]);
    const auto* index = std::get_if<int64_t>(&keys[3]);
    if (first == nullptr || *first != "rooms" || key == nullptr || index == nullptr) return std::nullopt;
    return RoomEntryRef{*key, *index};
}

bool DungeonEditorModel::hasCanvas() const { return roomView() || level_ < levels(); }

// The width stands for both directions, since inside() and move() treat the grid as square.
int64_t DungeonEditorModel::gridSize() const { return roomView() ? roomSide : levelGridShown().width(); }

double DungeonEditorModel::cell() const { return roomView() ? roomCellSize_ : levelCellSize_; }

GridEdit DungeonEditorModel::levelGridShown() const { return levelGrid(dungeon(), level_); }

void DungeonEditorModel::build() {
    const auto open = roomIndex();
    if (!open) {
        // The room tools act on an open room, and partyIndex_ points into a list of that room, so
        // neither may outlive the room view.
        if (isRoomTool(tool_)) tool_ = DungeonTool::select;
        partyIndex_.reset();
    } else {
        const auto on = wholeNumberAt(*room(*open), "level");
        // The level follows the open room, so going back shows the level the room is on. A room
        // whose level is missing or out of range leaves level_ as it was.
        if (on && *on >= 0 && *on < levels()) level_ = *on;
        if (tool_ == DungeonTool::start) tool_ = DungeonTool::select;
    }
    // With 3 levels, a level_ of 4 becomes 2. With no levels the bound is -1 and level_ becomes 0,
    // which is still not below levels(), so hasCanvas() reports false.
    if (level_ >= levels()) level_ = std::clamp<int64_t>(levels() - 1, 0, 999);
    const std::vector<std::string> monsters = monsterIds();
    // A monster that has left the module's list is replaced by the first one there, or by none
    // when the list is empty.
    if (!monster_ || std::find(monsters.begin(), monsters.end(), *monster_) == monsters.end()) {
        monster_ = monsters.empty() ? std::nullopt : std::optional(monsters.front());
    }
    // The tile is filled in once, with the floor tile of the pair; a tile already chosen or picked
    // is kept when another room opens.
    if (open && !roomTile_) roomTile_ = roomTiles().first;
}

JsonPath DungeonEditorModel::roomPath(int64_t index, std::vector<JsonKey> more) const {
    // roomPath(2, {"events", 0}) gives the keys rooms, 2, events, 0, the shape that roomIndex()
    // and roomSel() take apart.
    std::vector<JsonKey> keys{std::string("rooms"), index};
    keys.insert(keys.end(), more.begin(), more.end());
    return path(std::move(keys));
}

void DungeonEditorModel::show(const JsonPath& at) const {
    // Hooks may be left empty; calling an empty std::function would throw.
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
        // A cell without an id leaves the current choice untouched.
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
    // The anchor marks a gesture in progress. Tools that finish on the press reset it below, which
    // makes the later release() return at once instead of committing a second time.
    gesture_.anchor = c;
    gesture_.last = c;
    switch (tool_) {
    case DungeonTool::pencil:
    case DungeonTool::line:
    case DungeonTool::rect:
    case DungeonTool::box:
        // The stroke starts with the pressed cell, so a click without any movement still paints
        // one cell.
        gesture_.stroke = {c};
        break;
    case DungeonTool::fill:
        gesture_.anchor.reset();
        if (open) {
            commitRoom(*open, roomGrid(*open).floodRegion(c.x, c.y), "Fill");
        } else {
            commitLevel(levelGridShown().floodRegion(c.x, c.y), "Fill");
        }
        break;
    case DungeonTool::pick:
        gesture_.anchor.reset();
        pickAt(c);
        break;
    case DungeonTool::select:
        if (!open) {
            const Json* start = member(dungeon(), "start");
            // A missing coordinate is an empty optional, which compares unequal to any number, so
            // an incomplete arrival cannot be grabbed. The arrival belongs to level 1, which is
            // index 0.
            if (level_ == 0 && start != nullptr && wholeNumberAt(*start, "x") == c.x && wholeNumberAt(*start, "y") == c.y) {
                dragSubject_ = RoomEntryRef{"start", -1};
                gesture_.dragTarget = c;
            } else if (levelGridShown().idAt(c.x, c.y) == "room") {
                // Opening the room swaps the grid under the pointer, so the gesture ends here; a
                // continued drag would mix level cells with room cells. A "room" cell without a
                // matching entry opens nothing.
                gesture_.anchor.reset();
                const int64_t at = roomIndexAt(dungeon(), level_, c);
                if (at >= 0) show(roomPath(at));
            } else {
                show(path());
            }
        } else {
            // Cleared first, so that pressing an entry or an empty cell drops the party start
            // selected before.
            partyIndex_.reset();
            const Json& r = *room(*open);
            const auto hits = roomEntitiesAt(r, c);
            if (!hits.empty()) {
                // Where entries overlap, the first hit is selected and dragged, and entries win
                // over a party start on the same cell.
                show(roomPath(*open, {hits.front().first, hits.front().second}));
                dragSubject_ = hits.front();
            } else if (const int64_t j = partyStartAt(r, side_, c); j >= 0) {
                // A party start is not selected through a path of its own: the room is selected,
                // and partyIndex_ remembers the stored index of the start.
                show(roomPath(*open));
                partyIndex_ = j;
                dragSubject_ = RoomEntryRef{"party", j};
            } else {
                show(roomPath(*open));
            }
            // The target begins at the pressed cell; release() compares the two to tell a click
            // from a drag.
            gesture_.dragTarget = c;
        }
        break;
    case DungeonTool::start:
        gesture_.anchor.reset();
        if (open) break;
        if (level_ != 0) {
            snack("The arrival is always on level 1.");
        } else {
            session_.set(path({std::string("start")}), cellJson(c));
        }
        break;
    case DungeonTool::monster:
        gesture_.anchor.reset();
        if (open) placeMonster(*open, c);
        break;
    case DungeonTool::party:
        gesture_.anchor.reset();
        if (open) toggleParty(*open, c);
        break;
    case DungeonTool::event:
        if (open) {
            // Both corners start on the pressed cell, so a plain click gives an event of a single
            // cell.
            gesture_.eventRect = std::pair{c, c};
        } else {
            gesture_.anchor.reset();
        }
        break;
    }
}

void DungeonEditorModel::move(Cell c) {
    // The grid is measured during a gesture; otherwise the size passed on is 0.
    const int64_t size = gesture_.anchor ? gridSize() : 0;
    const auto reached = gesture_.moveTo(c, size, size, strokeShapeOf(tool_));
    if (!reached) return;
    if (tool_ == DungeonTool::select && dragSubject_) gesture_.dragTarget = *reached;
    // The corners stay as pressed and reached, in any order; release() sorts them. Reading the
    // anchor here depends on moveTo() reporting a cell only while a gesture is in progress.
    if (tool_ == DungeonTool::event) gesture_.eventRect = std::pair{*gesture_.anchor, *reached};
}

void DungeonEditorModel::leave() { gesture_.hover.reset(); }

void DungeonEditorModel::release() {
    if (!gesture_.anchor) return;
    const Cell pressed = *gesture_.anchor;
    // Reset before any edit, so inGesture() is already false while the edit runs and stays so if
    // it throws.
    gesture_.anchor.reset();
    const auto open = roomIndex();
    const auto commit = [&](const std::string& label) {
        if (open) {
            commitRoom(*open, gesture_.stroke, label);
        } else {
            commitLevel(gesture_.stroke, label);
        }
    };
    // The gesture's state is cleared even when an edit fails.
    struct Reset {
        DungeonEditorModel& m;
        ~Reset() {
            m.gesture_.stroke.clear();
            m.gesture_.eventRect.reset();
            m.dragSubject_.reset();
            m.gesture_.dragTarget.reset();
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
        // A drag that ends where it began is a click: it has selected something in press() and
        // must not write to the document.
        if (dragSubject_ && gesture_.dragTarget && !(*gesture_.dragTarget == pressed)) {
            if (dragSubject_->first == "start") {
                session_.set(path({std::string("start")}), cellJson(*gesture_.dragTarget));
            } else if (open) {
                moveRoomThing(*open, *dragSubject_, *gesture_.dragTarget);
            }
        }
        break;
    case DungeonTool::event:
        if (gesture_.eventRect && open) {
            const auto [a, b] = *gesture_.eventRect;
            // Dragging from (7, 2) to (3, 5) passes (3, 2) as the first corner and (7, 5) as the
            // last.
            placeEvent(*open, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        break;
    default:
        break;
    }
}

bool DungeonEditorModel::keyDown(PageKey key, char letter, bool ctrl) {
    return gridPageKeyDown(*this, tool_, dungeonTools(), key, letter, ctrl);
}

bool DungeonEditorModel::escape(bool ctrl) {
    if (ctrl || !roomView()) return false;
    // The file's own path has no keys, so roomIndex() then finds no room and the level view
    // returns.
    show(path());
    return true;
}

bool DungeonEditorModel::wheel(double verticalDelta, bool ctrl) { return gridPageWheel(*this, verticalDelta, ctrl); }

std::vector<DungeonTool> DungeonEditorModel::toolsOffered() const {
    // stepTool() walks this list, so its order is the order of the arrow keys. The extra tools
    // must agree with build(), which replaces a tool that the current view does not offer with
    // select.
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
    // Each view keeps its own cell size, so zooming in a room leaves the level's zoom alone.
    if (roomView()) {
        roomCellSize_ = zoomedCellSize(roomCellSize_, factor, minRoomCell, maxCell);
    } else {
        levelCellSize_ = zoomedCellSize(levelCellSize_, factor, minLevelCell, maxCell);
    }
}

// The cast drops the fraction, so a size of 44.8 reads "44 px".
std::string DungeonEditorModel::zoomText() const { return std::to_string(static_cast<int64_t>(cell())) + " px"; }

void DungeonEditorModel::backToLevel() { show(path()); }

void DungeonEditorModel::stepTool(int step) {
    tool_ = steppedChoice(toolsOffered(), std::optional(tool_), step).value_or(tool_);
}

void DungeonEditorModel::chooseKind(const std::string& kind) {
    kind_ = kind;
    // Choosing a kind while a tool such as select is active switches to the pencil, so the choice
    // can be used at once; a painting tool such as fill is kept.
    if (!dungeonToolInfo(tool_).paints) tool_ = DungeonTool::pencil;
}

DungeonInspector DungeonEditorModel::inspector() const {
    DungeonInspector out;
    const TreeNode* node = session_.selected();
    if (node == nullptr || !node->path || node->path->file() != file_) return out;
    out.shown = true;
    out.path = *node->path;
    const auto open = roomIndex();
    const std::size_t depth = node->path->keys().size();
    // Depth 2 is the room itself and depth 4 or more lies in one of its entries. Depth 3, a whole
    // list such as rooms/0/events, gets no button.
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
        if (gesture_.hover && grid.contains(gesture_.hover->x, gesture_.hover->y)) {
            // The latest piece is held in part and pushed when another follows or at the end, so
            // the cell comes first, then its entries, then the party start.
            std::string part = cellStatusText(*gesture_.hover) + grid.idAt(gesture_.hover->x, gesture_.hover->y).value_or("?");
            for (const auto& [key, index] : roomEntitiesAt(r, *gesture_.hover)) {
                const EntitySpec& spec = key == "monsters" ? roomMonsterSpec() : eventSpec();
                parts.push_back(part);
                part = entityLabel(spec, r.at(key).at(static_cast<std::size_t>(index)), index);
            }
            const int64_t j = partyStartAt(r, side_, *gesture_.hover);
            if (j >= 0) {
                parts.push_back(part);
                // The stored position, so that the number matches the entry
                // of the side's list in the form, whatever else the list holds.
                part = "party " + side_ + " #" + std::to_string(j + 1);
            }
            parts.push_back(part);
        }
        parts.push_back("tile: " + roomTile_.value_or("-"));
        // The count covers the well-formed starts, while "#" above is a stored position: with a
        // malformed first entry out of three, the last reads #3 beside a count of 2.
        parts.push_back("party side: " + side_ + " (" + std::to_string(partyStarts(r).size()) + ")");
        return joinStatusParts(parts);
    }
    if (level_ >= levels()) {
        parts.push_back("No levels");
    } else {
        const GridEdit grid = levelGridShown();
        parts.push_back("Level " + std::to_string(level_ + 1) + " of " + std::to_string(levels()) + "   " +
                        std::to_string(grid.width()) + "×" + std::to_string(grid.height()));
        if (gesture_.hover && grid.contains(gesture_.hover->x, gesture_.hover->y)) {
            std::string part = cellStatusText(*gesture_.hover) + grid.idAt(gesture_.hover->x, gesture_.hover->y).value_or("?");
            const int64_t at = roomIndexAt(d, level_, *gesture_.hover);
            if (at >= 0) {
                // An index found by roomIndexAt() implies that "rooms" exists, which this lookup
                // relies on.
                const Json* id = member(d["rooms"][static_cast<std::size_t>(at)], "id");
                parts.push_back(part);
                part = "room " + (id != nullptr && id->is_string() ? id->get<std::string>() : std::string()) +
                       " (click with the arrow to open)";
            }
            // A cell with several warnings gets one part for each of them.
            for (const auto& [c, message] : levelWarnings(d, level_)) {
                if (c == *gesture_.hover) {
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

bool isRoomTool(DungeonTool tool) {
    // This must match the tools that toolsOffered() adds for a room; build() and openLevel() use
    // it to fall back to select outside one.
    return tool == DungeonTool::monster || tool == DungeonTool::party || tool == DungeonTool::event;
}

} // namespace kestrune
