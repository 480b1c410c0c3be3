/*
 * Edits the dungeon's levels and supplies what is drawn over a level. Most commands build a
 * complete changed dungeon with a free function and hand it to apply(), which writes just the
 * differing top-level keys to the session as one labelled group. Because level_ and the selected
 * room are plain indices, commands that add, move or remove something also adjust them, and the
 * order of that step and the edit matters. Deleting goes ahead only after the confirm hook agrees.
 */
#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"

#include <algorithm>
#include <stdexcept>

#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

// The level view of the dungeon page: painting cells and the level bar's
// commands, and what the level painter reads.
namespace kestrune {

using validator_json::member;

void DungeonEditorModel::commitLevel(const std::vector<Cell>& cells, const std::string& label) {
    if (cells.empty() || level_ >= levels()) return;
    const auto [floorTile, wallTile] = roomTiles();
    Json next;
    try {
        // The painted dungeon is built in full before anything is written, so a failure here shows
        // its message and leaves the document as it was.
        next = paintLevel(dungeon(), level_, cells, kind_, floorTile, wallTile);
    } catch (const std::runtime_error& failure) {
        snack(failure.what());
        return;
    }
    apply(next, label);
}

void DungeonEditorModel::apply(const Json& next, const std::string& label, GroupLabel single) {
    // The differences are collected before the first set(), since dungeon() reads the live
    // document and would change during the loop. An edit that changes nothing opens no group.
    const auto changes = changedKeys(dungeon(), next);
    if (changes.empty()) return;
    session_.group(
        label, [&] {
            for (const auto& [key, value] : changes) session_.set(path({key}), value);
        },
        single);
}

std::optional<int64_t> DungeonEditorModel::selectedChip() const {
    // While a room is open no chip is marked, although level_ still holds the room's level.
    if (roomView() || level_ >= levels()) return std::nullopt;
    return level_;
}

bool DungeonEditorModel::canMoveUp() const { return !roomView() && level_ > 0 && level_ < levels(); }

bool DungeonEditorModel::canMoveDown() const { return !roomView() && level_ < levels() - 1; }

bool DungeonEditorModel::canDeleteLevel() const { return !roomView() && levels() > 1; }

std::string DungeonEditorModel::copyEntryText() const { return "Copy of level " + std::to_string(level_ + 1); }

void DungeonEditorModel::openLevel(int64_t level) {
    // The room is left before level_ is set, because build() takes the level from a room that is
    // still open and would undo the choice.
    if (roomView()) show(path());
    level_ = level;
    if (isRoomTool(tool_)) tool_ = DungeonTool::select;
}

void DungeonEditorModel::stepLevel(int step) {
    std::vector<int64_t> row;
    for (int64_t i = 0; i < levels(); ++i) row.push_back(i);
    const auto target = steppedChoice(row, std::optional(level_), step);
    if (target && *target != level_) openLevel(*target);
}

void DungeonEditorModel::addLevel(bool copy) {
    // The count before the edit is the index of the level added at the end: with 3 levels, index 3
    // opens, shown as level 4. Should the count not grow, build() brings the index back to the
    // last level.
    const int64_t n = levels();
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    apply(kestrune::addLevel(dungeon(), copy ? std::optional(level_) : std::nullopt), "Add level");
    openLevel(n);
}

void DungeonEditorModel::swapLevel(int step) {
    const int64_t target = level_ + step;
    if (target < 0 || target >= levels()) return;
    apply(swapLevels(dungeon(), level_, target), "Move level");
    // The shown level keeps its place on the page by following its new index.
    level_ = target;
}

void DungeonEditorModel::removeLevel() {
    if (levels() <= 1) return;
    const int64_t index = level_;
    // Without a confirm hook nothing is deleted.
    if (!hooks_.confirm ||
        !hooks_.confirm("Delete level " + std::to_string(index + 1) + "?",
                        "Its rooms are deleted too. Levels below move up.")) {
        return;
    }
    apply(kestrune::removeLevel(dungeon(), index), "Delete level");
    // The level below moves into the freed index and is shown next. Deleting the last of 3 levels,
    // index 2, leaves 2 levels and shows index 1.
    level_ = std::clamp<int64_t>(index, 0, std::max<int64_t>(levels() - 1, 0));
}

void DungeonEditorModel::resize() {
    if (!hooks_.askSize) return;
    const auto answer = hooks_.askSize(dungeonSize(dungeon()));
    // A cancelled dialog or an unchanged size ends here, before the selection is touched.
    if (!answer || *answer == dungeonSize(dungeon())) return;
    // The open room is named by its index: when the resize removes it, or a
    // room before it, the room view would show another room. Reselect the
    // same room at its new index, or go back to the level view.
    if (const auto open = roomIndex()) {
        // This has to be asked before apply(), while the index still refers to the list of rooms
        // before the resize. If room 0 is dropped while room 2 is open, the result is 1.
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
    // The selection leaves the room before the edit; otherwise its index could name the room that
    // moves into the gap.
    show(path());
    apply(kestrune::deleteRoom(dungeon(), index), "Delete room", GroupLabel::ofGroup);
}

std::vector<std::pair<Cell, std::string>> DungeonEditorModel::roomLabels() const {
    std::vector<std::pair<Cell, std::string>> out;
    const Json* rooms = member(dungeon(), "rooms");
    if (rooms == nullptr || !rooms->is_array()) return out;
    for (const Json& r : *rooms) {
        const auto x = wholeNumberAt(r, "x");
        const auto y = wholeNumberAt(r, "y");
        // A room without a whole-number level compares unequal and is skipped, as is one lacking a
        // coordinate. A missing id still gives an entry, with empty text.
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
    // During a drag the arrival is drawn at the drag target; the stored "start" changes in
    // release().
    if (dragSubject_ && dragSubject_->first == "start") return gesture_.dragTarget;
    const Json* start = member(dungeon(), "start");
    if (level_ != 0 || start == nullptr) return std::nullopt;
    const auto x = wholeNumberAt(*start, "x");
    const auto y = wholeNumberAt(*start, "y");
    if (!x || !y) return std::nullopt;
    return Cell{*x, *y};
}

std::optional<std::string> DungeonEditorModel::previewKind() const {
    // Tools that do not paint have no kind to preview.
    if (!dungeonToolInfo(tool_).paints) return std::nullopt;
    return kind_;
}

} // namespace kestrune
