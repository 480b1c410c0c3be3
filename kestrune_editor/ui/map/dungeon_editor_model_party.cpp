/*
 * Reads and edits the party starts of one room, which the document keeps as one list per entry
 * side under "party". Clicks toggle a start through the session, while the drawing side asks for
 * the cells, the selected one and the drag target. Two numberings are in play: partyIndex_ and
 * document paths use an entry's place in the stored list, drawing uses its place among the
 * readable starts, and partyStarts links the two.
 */
#include "kestrune_editor/ui/map/dungeon_editor_model.hpp"

#include "kestrune_editor/map/dungeon_model.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

// The party starts of a room: per entry side, added and removed by clicks.
namespace kestrune {

using validator_json::member;

// Entries without whole x and y are skipped but keep their number: with the second of three
// entries lacking y, the result holds stored indexes 0 and 2.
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

void DungeonEditorModel::toggleParty(int64_t index, Cell c) {
    const Json& r = *room(index);
    const int64_t j = partyStartAt(r, side_, c);
    const JsonPath sidePath = roomPath(index, {std::string("party"), side_});
    if (j >= 0) {
        session_.remove(sidePath.child(j));
        // Removal shifts the later entries, so a kept index could name another start.
        partyIndex_.reset();
        return;
    }
    if (partyStarts(r).size() >= maxStartsPerSide) {
        snack("At most 8 party starts per side.");
        return;
    }
    // The new start's stored index: entries that are not starts count too.
    const Json* party = member(r, "party");
    const Json* list = party != nullptr ? member(*party, side_.c_str()) : nullptr;
    const int64_t stored = list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    const bool partyObject = party != nullptr && party->is_object();
    session_.group("Add party start", [&] {
        // The side's list needs an object to sit in, so a missing or wrongly typed "party" is
        // replaced first.
        if (!partyObject) session_.set(roomPath(index, {std::string("party")}), Json::object());
        if (!session_.document().exists(sidePath)) session_.set(sidePath, Json::array());
        session_.insert(sidePath, cellJson(c));
    });
    partyIndex_ = stored;
}

void DungeonEditorModel::chooseSide(const std::string& side) {
    side_ = side;
    // The index counts in the old side's list and means nothing in the new one.
    partyIndex_.reset();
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
    // Turns the stored index into a drawn one: with stored indexes 0 and 2, a selected 2 gives 1.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i].first == *partyIndex_) return static_cast<int64_t>(i);
    }
    return std::nullopt;
}

std::optional<Cell> DungeonEditorModel::startDragTarget() const {
    if (!dragSubject_ || dragSubject_->first != "party") return std::nullopt;
    return gesture_.dragTarget;
}

} // namespace kestrune
