/*
 * Moves a list element by taking it out and inserting a copy, and undoes that by running the same
 * steps with the two indexes swapped.
 */
#include "kestrune_editor/doc/move_item.hpp"

#include <stdexcept>

#include "kestrune_editor/doc/json_value.hpp"
#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

MoveItem::MoveItem(JsonPath path, int64_t from, int64_t to)
    : EditCommand("Move item"), path_(std::move(path)), from_(from), to_(to) {}

void MoveItem::apply(ModuleDocument& doc) { move(doc, from_, to_); }

void MoveItem::undo(ModuleDocument& doc) { move(doc, to_, from_); }

void MoveItem::move(ModuleDocument& doc, int64_t from, int64_t to) const {
    // Both indexes are checked before the element is taken out, so a move
    // that cannot be made changes nothing.
    const Json* list = doc.get(path_);
    // A missing or non-array value counts as size 0, so every index fails the checks below.
    const int64_t size = list != nullptr && list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    if (from < 0 || from >= size) throw std::runtime_error("no container for " + path_.child(from).toString());
    if (to < 0 || to >= size) {
        throw std::runtime_error("no list slot " + path_.toString() + "[" + std::to_string(to) + "]");
    }
    const JsonPath item = path_.child(from);
    // Copied before the removal, after which this path names another element or none. In x, y, z a
    // move from 0 to 2 leaves y, z and inserts at 2, the end.
    Json value = deepCopy(*doc.get(item));
    doc.rawSet(item, Json(), true);
    doc.rawInsert(path_, to, value);
}

} // namespace kestrune
