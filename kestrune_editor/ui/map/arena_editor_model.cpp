/*
 * Holds the editing state of one arena page and turns presses, keys and button commands into
 * changes of the session's document. The arena is not cached: arena() and grid() read the document
 * on each call, and the members keep only things like tool, tile, selection and the gesture under
 * way. press() and move() collect a stroke in gesture_ and release() commits it, while fill and
 * the start tools act on the press. A selection is a kind plus a position in the stored array,
 * which can differ from the start's displayed number. build() must run after the document changes,
 * to drop a selection that no longer fits.
 */
#include "kestrune_editor/ui/map/arena_editor_model.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/doc/text_trim.hpp"
#include "kestrune_editor/map/grid_zoom.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/game_module.hpp"

namespace kestrune {

namespace {

bool insideArena(Cell cell) { return cell.x >= 0 && cell.y >= 0 && cell.x < kArenaSize && cell.y < kArenaSize; }

// Gives the zero-based number of the first start on the cell; callers add 1 for display.
std::optional<int64_t> numberOn(const std::vector<Cell>& starts, Cell cell) {
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i] == cell) return static_cast<int64_t>(i);
    }
    return std::nullopt;
}

const char* singular(const std::string& kind) { return kind == "party" ? "party" : "monster"; }

} // namespace

// arenaToolInfo() uses the enum value as an index into this table, so the entries must stay in the
// order of the enumerators. The toolbar takes its button order from here as well. The final flag
// marks the tools that paint with the chosen tile.
const std::vector<ArenaToolInfo>& arenaTools() {
    static const std::vector<ArenaToolInfo> tools = {
        {ArenaTool::select, "select", "Select / move starts (V)", 'V', false},
        {ArenaTool::pencil, "pencil", "Pencil (B)", 'B', true},
        {ArenaTool::line, "line", "Line (L)", 'L', true},
        {ArenaTool::rect, "rect", "Filled rectangle (R)", 'R', true},
        {ArenaTool::box, "box", "Rectangle outline (O)", 'O', true},
        {ArenaTool::fill, "fill", "Fill (F)", 'F', true},
        {ArenaTool::pick, "pick", "Pick tile (I, or right click)", 'I', false},
        {ArenaTool::party, "party", "Party start: click adds / removes (P)", 'P', false},
        {ArenaTool::monsters, "monsters", "Monster start: click adds / removes (M)", 'M', false},
    };
    return tools;
}

const ArenaToolInfo& arenaToolInfo(ArenaTool tool) { return arenaTools()[static_cast<std::size_t>(tool)]; }

ArenaEditorModel::ArenaEditorModel(EditorSession& session, JsonPath path, Message onMessage)
    : session_(session), path_(std::move(path)), onMessage_(std::move(onMessage)) {}

// A missing or non-object value becomes an empty object, so callers can look up keys without a
// null check. The reference can point into the document, so anything read through it should be
// settled before a write.
const Json& ArenaEditorModel::arena() const {
    const Json* value = session_.document().get(path_);
    return value != nullptr && value->is_object() ? *value : emptyJsonObject();
}

GridEdit ArenaEditorModel::grid() const { return arenaGrid(arena()); }

// Appends the keys in order: at({"party", 2}) is the third element of this arena's party list.
JsonPath ArenaEditorModel::at(std::vector<JsonKey> keys) const {
    JsonPath out = path_;
    for (JsonKey& key : keys) out = out.child(std::move(key));
    return out;
}

int64_t ArenaEditorModel::partyMax() const {
    const GameModule* module = session_.references().module();
    // Without a loaded module there are no rules to ask, and 8 stands in.
    return module != nullptr ? module->rules().partyMax : 8;
}

// With no module or no tile id there is nothing to judge by, so the answer is true and no false
// warnings arise. An id the module does not know counts as blocked.
bool ArenaEditorModel::walkable(const std::optional<std::string>& tileId) const {
    const GameModule* module = session_.references().module();
    if (module == nullptr || !tileId) return true;
    const TileDef* tile = module->tiles().find(*tileId);
    if (tile == nullptr) return false;
    return std::find(tile->flags.begin(), tile->flags.end(), "walk") != tile->flags.end();
}

void ArenaEditorModel::build() {
    // The document may have changed since the selection was made; a position that no longer holds
    // a start is let go here.
    if (selected_ && !arenaStartNumber(arena(), selected_->first, selected_->second)) selected_.reset();
    // Only fills an empty choice: "grass" if the module has it, otherwise the first id, and
    // nothing when there are no tiles.
    if (!tile_) {
        const std::vector<std::string> ids = tileIds();
        if (std::find(ids.begin(), ids.end(), "grass") != ids.end()) {
            tile_ = "grass";
        } else if (!ids.empty()) {
            tile_ = ids.front();
        }
    }
}

std::optional<std::string> ArenaEditorModel::previewTile() const {
    if (!arenaToolInfo(tool_).paints) return std::nullopt;
    return tile_;
}

void ArenaEditorModel::pickAt(Cell cell) {
    // A cell without a tile id leaves the chosen tile as it is. Unlike chooseTile(), picking keeps
    // the current tool.
    if (auto id = grid().idAt(cell.x, cell.y)) tile_ = *id;
}

// The secondary button picks a tile whatever the tool is, and the middle one is left alone. A
// press outside the grid sets no anchor, so the release() that follows has nothing to do.
void ArenaEditorModel::press(Cell cell, int buttons) {
    if (buttons & kMiddleButton) return;
    if (!insideArena(cell)) return;
    if (buttons & kSecondaryButton) {
        pickAt(cell);
        return;
    }
    // The anchor marks a gesture that release() has to finish. Tools that act at once reset it
    // below, which makes release() return early.
    gesture_.anchor = cell;
    gesture_.last = cell;
    switch (tool_) {
    // The stroke starts with the pressed cell, so a click without a drag still paints.
    case ArenaTool::pencil: gesture_.stroke = {cell}; break;
    case ArenaTool::line: gesture_.stroke = lineCells(cell, cell); break;
    case ArenaTool::rect: gesture_.stroke = rectCells(cell, cell); break;
    case ArenaTool::box: gesture_.stroke = rectCells(cell, cell, false); break;
    case ArenaTool::fill:
        gesture_.anchor.reset();
        commit(grid().floodRegion(cell.x, cell.y), "Fill");
        break;
    case ArenaTool::pick:
        gesture_.anchor.reset();
        pickAt(cell);
        break;
    case ArenaTool::party:
    case ArenaTool::monsters:
        gesture_.anchor.reset();
        toggleStart(tool_ == ArenaTool::party ? "party" : "monsters", cell);
        break;
    case ArenaTool::select: {
        const Json& a = arena();
        // Both results are positions in the stored lists; a negative one means that no start of
        // that kind is on the cell.
        const int64_t p = arenaStartAt(a, "party", cell.x, cell.y);
        const int64_t m = arenaStartAt(a, "monsters", cell.x, cell.y);
        // Say the cell holds party position 2 and monster position 0. The first press selects
        // party 2; the second finds it already selected and takes monster 0; the third goes back
        // to party 2. With neither on the cell the selection is cleared.
        const ArenaStartRef partyHit{"party", p};
        // Presses on a cell holding both kinds alternate between them.
        if (p >= 0 && (m < 0 || selected_ != partyHit)) {
            selected_ = partyHit;
        } else if (m < 0) {
            selected_.reset();
        } else {
            selected_ = ArenaStartRef{"monsters", m};
        }
        // A drag begins only if the press hit a start, and its target begins at the pressed cell,
        // so letting go there moves nothing.
        dragging_ = selected_.has_value();
        gesture_.dragTarget = cell;
        break;
    }
    }
}

void ArenaEditorModel::move(Cell cell) {
    const auto reached = gesture_.moveTo(cell, kArenaSize, kArenaSize, strokeShapeOf(tool_));
    // Only the target follows the pointer; the start's stored coordinates stay untouched until
    // release().
    if (reached && tool_ == ArenaTool::select && dragging_) gesture_.dragTarget = *reached;
}

void ArenaEditorModel::release() {
    if (!gesture_.anchor) return;
    // Copied out because the anchor is reset before the work below, while the select case still
    // compares against it.
    const Cell pressed = *gesture_.anchor;
    gesture_.anchor.reset();
    switch (tool_) {
    case ArenaTool::pencil: commit(gesture_.stroke, "Paint"); break;
    case ArenaTool::line: commit(gesture_.stroke, "Line"); break;
    case ArenaTool::rect:
    case ArenaTool::box: commit(gesture_.stroke, "Rectangle"); break;
    case ArenaTool::select:
        // Releasing on the pressed cell counts as a plain click, which only selects.
        if (dragging_ && selected_ && gesture_.dragTarget && !(*gesture_.dragTarget == pressed)) moveStart(*selected_, *gesture_.dragTarget);
        break;
    default: break;
    }
    // Cleared after the commit, which reads the stroke; from here the preview and the drag marker
    // are gone.
    gesture_.stroke.clear();
    dragging_ = false;
    gesture_.dragTarget.reset();
    gesture_.last.reset();
}

// Paints on a copy of the grid and writes it back only if that worked, so a failure leaves the
// document as it was.
void ArenaEditorModel::commit(const std::vector<Cell>& cells, const std::string& label) {
    if (!tile_ || cells.empty()) return;
    GridEdit painted = grid();
    try {
        // A result of 0 means there is nothing to store, and no group is opened.
        if (painted.paint(cells, *tile_) == 0) return;
    } catch (const std::runtime_error& failure) {
        // No legend character is free: nothing is written.
        if (onMessage_) onMessage_(failure.what(), 3000);
        return;
    }
    // Painting a new tile can add a legend character, and the rows would refer to an unknown one
    // without it, so both are written in one group.
    session_.group(label, [&] {
        session_.set(at({std::string("legend")}), painted.legendJson());
        session_.set(at({std::string("rows")}), painted.rowsJson());
    });
}

void ArenaEditorModel::toggleStart(const std::string& kind, Cell cell) {
    const Json& a = arena();
    const int64_t i = arenaStartAt(a, kind, cell.x, cell.y);
    if (i >= 0) {
        // Removing an element shifts the ones behind it, so a kept selection could point at
        // another start.
        selected_.reset();
        session_.remove(at({kind, i}));
        return;
    }
    // The limit counts real starts, not stored elements.
    const int64_t n = static_cast<int64_t>(arenaStarts(a, kind).size());
    const int64_t limit = arenaStartLimit(kind);
    if (n >= limit) {
        if (onMessage_) onMessage_("At most " + std::to_string(limit) + " " + singular(kind) + " starts.", 3000);
        return;
    }
    auto list = a.find(kind);
    const bool isList = list != a.end() && list->is_array();
    // The new start's place in the stored list, which may hold elements
    // that are no starts.
    const int64_t index = isList ? static_cast<int64_t>(list->size()) : 0;
    // isList and index were worked out beforehand, because the writes in here can invalidate a and
    // list. A value that is no array is replaced by an empty one before the insert.
    session_.group(kind == "party" ? "Add party start" : "Add monster start", [&] {
        if (!isList) session_.set(at({kind}), Json::array());
        session_.insert(at({kind}), cellJson(cell));
    });
    // The selection stores the array position. If five elements are stored and two are no starts,
    // the position is 5 while the page calls it start 4.
    selected_ = ArenaStartRef{kind, index};
}

void ArenaEditorModel::moveStart(const ArenaStartRef& start, Cell cell) {
    const JsonPath startPath = at({start.first, start.second});
    const Json* value = session_.document().get(startPath);
    if (value == nullptr || !value->is_object()) return;
    if (wholeNumberAt(*value, "x") == cell.x && wholeNumberAt(*value, "y") == cell.y) return;
    session_.group("Move start", [&] {
        // x and y are set one by one, so other keys on the start's object survive the move.
        session_.set(startPath.child(std::string("x")), cell.x);
        session_.set(startPath.child(std::string("y")), cell.y);
    });
}

void ArenaEditorModel::deleteSelected() {
    if (!selected_) return;
    // Copied first, since reset() destroys the pair that the path is built from.
    const ArenaStartRef start = *selected_;
    selected_.reset();
    session_.remove(at({start.first, start.second}));
}

bool ArenaEditorModel::canMoveEarlier() const {
    if (!selected_) return false;
    const auto number = arenaStartNumber(arena(), selected_->first, selected_->second);
    return number && *number > 0;
}

bool ArenaEditorModel::canMoveLater() const {
    if (!selected_) return false;
    const Json& a = arena();
    const auto number = arenaStartNumber(a, selected_->first, selected_->second);
    // number counts from zero: with three starts, number 2 gives 3 < 3, so the last one cannot
    // move later.
    return number && *number + 1 < static_cast<int64_t>(arenaStarts(a, selected_->first).size());
}

void ArenaEditorModel::reorder(int delta) {
    if (!selected_) return;
    const Json& a = arena();
    const std::vector<int64_t> positions = arenaStartPositions(a, selected_->first);
    const auto number = arenaStartNumber(a, selected_->first, selected_->second);
    if (!number) return;
    // Example: the array holds A, a non-start, B, C, so positions is 0, 2, 3. Moving A by +1 gives
    // target 1 and position 2, and the array becomes non-start, B, A, C.
    const int64_t target = *number + delta;
    if (target < 0 || target >= static_cast<int64_t>(positions.size())) return;
    // Past the neighbouring start, whatever non-start elements lie between:
    // taken out at its place and put in at the neighbour's, it lands just
    // before (or after) the neighbour.
    const int64_t to = positions[static_cast<std::size_t>(target)];
    const std::string kind = selected_->first;
    session_.move(at({kind}), selected_->second, to);
    // After the move the start sits at the target position, so the selection follows it and
    // repeated clicks carry it further.
    selected_ = ArenaStartRef{kind, to};
}

void ArenaEditorModel::clearStarts(const std::string& kind) {
    // Drops the selection whichever kind it belongs to, not only when it is in the cleared list.
    selected_.reset();
    session_.group("Clear starts", [&] { session_.set(at({kind}), Json::array()); });
}

void ArenaEditorModel::resetStarts(const std::string& kind) {
    selected_.reset();
    session_.group(kind == "party" ? "Default party starts" : "Default monster starts",
                   [&] { session_.set(at({kind}), defaultArenaStarts(kind)); });
}

bool ArenaEditorModel::keyDown(PageKey key, char letter, bool ctrl) {
    return gridPageKeyDown(*this, tool_, arenaTools(), key, letter, ctrl);
}

bool ArenaEditorModel::wheel(double verticalDelta, bool ctrl) { return gridPageWheel(*this, verticalDelta, ctrl); }

void ArenaEditorModel::zoom(double factor) { cellSize_ = zoomedCellSize(cellSize_, factor, 16.0, 96.0); }

void ArenaEditorModel::chooseTile(const std::string& id) {
    tile_ = id;
    // Choosing a tile implies painting, so a tool that cannot paint gives way to the pencil; line,
    // fill and the like stay.
    if (!arenaToolInfo(tool_).paints) tool_ = ArenaTool::pencil;
}

void ArenaEditorModel::stepTile(int step) {
    // Steps through the filtered list, so hidden tiles are passed over, and goes through
    // chooseTile() to get the same change of tool.
    if (const auto id = steppedChoice(paletteIds(), tile_, step)) chooseTile(*id);
}

std::vector<std::string> ArenaEditorModel::tileIds() const { return session_.references().ids(RefKind::tile); }

std::vector<std::string> ArenaEditorModel::paletteIds() const {
    // The filter is trimmed and lower-cased first: " Gra " searches for "gra".
    return idsContaining(tileIds(), toLowerCase(trimBlanks(filter_)));
}

std::string ArenaEditorModel::title() const {
    const Json& a = arena();
    auto id = a.find("id");
    return "Arena " + (id != a.end() && id->is_string() ? id->get<std::string>() : std::string());
}

std::string ArenaEditorModel::statusLine() const {
    std::vector<std::string> parts{"Arena 11×11"};
    // The cell, its tile and its starts are listed only while the pointer is over the grid; a cell
    // with no tile id shows "?".
    if (gesture_.hover && insideArena(*gesture_.hover)) {
        const Json& a = arena();
        std::string cell = cellStatusText(*gesture_.hover);
        cell += grid().idAt(gesture_.hover->x, gesture_.hover->y).value_or("?");
        parts.push_back(std::move(cell));
        if (auto n = numberOn(arenaStarts(a, "party"), *gesture_.hover)) parts.push_back("party start " + std::to_string(*n + 1));
        if (auto n = numberOn(arenaStarts(a, "monsters"), *gesture_.hover)) {
            parts.push_back("monster start " + std::to_string(*n + 1));
        }
    }
    parts.push_back("tile: " + tile_.value_or("-"));
    return joinStatusParts(parts);
}

std::string ArenaEditorModel::startsRow(const std::string& kind) const {
    const std::size_t count = arenaStarts(arena(), kind).size();
    if (kind == "party") return "Party starts: " + std::to_string(count) + " (needs " + std::to_string(partyMax()) + ")";
    return "Monster starts: " + std::to_string(count);
}

std::string ArenaEditorModel::selectedText() const {
    if (!selected_) return {};
    const auto number = arenaStartNumber(arena(), selected_->first, selected_->second);
    if (!number) return {};
    // Shows the number among valid starts: position 3 with one non-start before it is number 2,
    // shown as "start 3".
    return std::string("Selected: ") + singular(selected_->first) + " start " + std::to_string(*number + 1);
}

std::vector<std::string> ArenaEditorModel::warnings() const {
    // Walkability is passed in as a function so that the warnings follow the same rule as the
    // palette's marks.
    return arenaWarnings(arena(), partyMax(), [this](const std::optional<std::string>& id) { return walkable(id); });
}

std::vector<std::string> ArenaEditorModel::uses() const {
    const ModuleDocument& document = session_.document();
    ParsedFiles files;
    for (const std::string& p : document.filePaths()) files.emplace_back(p, document.file(p));
    const Json& a = arena();
    auto id = a.find("id");
    // Uses are looked up by id, so an arena without a string id has none, and the page shows its
    // hint instead.
    if (id == a.end() || !id->is_string()) return {};
    return arenaUses(files, id->get<std::string>());
}

std::optional<int64_t> ArenaEditorModel::selectedNumber(const std::string& kind) const {
    // Answers only for the selected start's kind, so just one of the two painters highlights a
    // marker.
    if (!selected_ || selected_->first != kind) return std::nullopt;
    return arenaStartNumber(arena(), kind, selected_->second);
}

std::optional<Cell> ArenaEditorModel::dragTargetOf(const std::string& kind) const {
    if (!dragging_ || !selected_ || selected_->first != kind) return std::nullopt;
    return gesture_.dragTarget;
}

} // namespace kestrune
