#include "kestrune_editor/doc/insert_item.hpp"

#include <stdexcept>
#include <utility>
#include <variant>

#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

namespace {

// Whether the document could store a value at the path: its container is
// there (or is the file that setting a top-level member creates).
bool hasPlaceFor(const ModuleDocument& doc, const JsonPath& path) {
    if (path.isRoot()) return true;
    const Json* parent = doc.get(path.parent());
    if (std::holds_alternative<std::string>(path.last())) {
        if (path.keys().size() == 1 && (parent == nullptr || parent->is_null())) return true;
        return parent != nullptr && parent->is_object();
    }
    const int64_t index = std::get<int64_t>(path.last());
    return parent != nullptr && parent->is_array() && index >= 0 && static_cast<uint64_t>(index) < parent->size();
}

} // namespace

InsertItem::InsertItem(JsonPath path, Json value, std::optional<int64_t> index, std::optional<std::string> label)
    : EditCommand(label ? std::move(*label) : "Add to " + path.pathString()),
      path_(std::move(path)),
      value_(std::move(value)),
      index_(index) {}

void InsertItem::apply(ModuleDocument& doc) {
    // The file's own refusal comes before any complaint about the slot.
    if (auto refusal = doc.changeRefusal(path_.file())) throw std::runtime_error(*refusal);
    if (!doc.exists(path_)) {
        // A new list is empty, so only its first slot can take the value;
        // any other index is refused before the list is made, so that a
        // failed insert leaves nothing behind. Without a place for the list,
        // making it fails first and says so.
        if (index_ && *index_ != 0 && hasPlaceFor(doc, path_)) {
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
