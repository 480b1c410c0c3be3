#include "kestrune_editor/doc/insert_item.hpp"

#include <stdexcept>
#include <utility>

#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

InsertItem::InsertItem(JsonPath path, Json value, std::optional<int64_t> index, std::optional<std::string> label)
    : EditCommand(label ? std::move(*label) : "Add to " + path.pathString()),
      path_(std::move(path)),
      value_(std::move(value)),
      index_(index) {}

void InsertItem::apply(ModuleDocument& doc) {
    if (!doc.exists(path_)) {
        // A new list is empty, so only its first slot can take the value;
        // any other index is refused before the list is made, so that a
        // failed insert leaves nothing behind.
        if (index_ && *index_ != 0) {
            throw std::runtime_error("no list slot " + path_.toString() + "[" + std::to_string(*index_) + "]");
        }
        doc.rawSet(path_, Json::array());
    }
    const Json* list = doc.get(path_);
    const int64_t at = index_ ? *index_ : list->is_array() ? static_cast<int64_t>(list->size()) : 0;
    doc.rawInsert(path_, at, value_);
    insertedAt_ = at;
}

void InsertItem::undo(ModuleDocument& doc) { doc.rawSet(path_.child(insertedAt_), Json(), true); }

} // namespace kestrune
