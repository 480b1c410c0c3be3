/*
 * Apply notes whether the path exists and deep-copies its value before removing it; undo reads
 * only that record, so it must follow an apply.
 */
#include "kestrune_editor/doc/remove_value.hpp"

#include <utility>

#include "kestrune_editor/doc/json_value.hpp"
#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

RemoveValue::RemoveValue(JsonPath path) : EditCommand("Delete " + (path.isRoot() ? path.file() : path.pathString())), path_(std::move(path)) {}

void RemoveValue::apply(ModuleDocument& doc) {
    existed_ = doc.exists(path_);
    if (!existed_) return;
    oldValue_ = deepCopy(*doc.get(path_));
    doc.rawSet(path_, Json(), true);
}

void RemoveValue::undo(ModuleDocument& doc) {
    if (!existed_) return;
    if (!path_.isRoot()) {
        // Elements after the removed one have moved down, so the old value is inserted again at
        // its index.
        if (const auto* index = std::get_if<int64_t>(&path_.last())) {
            doc.rawInsert(path_.parent(), *index, oldValue_);
            return;
        }
    }
    doc.rawSet(path_, oldValue_);
}

} // namespace kestrune
