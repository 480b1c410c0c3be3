/*
 * Apply saves whether the path existed and a deep copy of its old value; undo works from these
 * alone, so it must follow an apply.
 */
#include "kestrune_editor/doc/set_value.hpp"

#include <utility>

#include "kestrune_editor/doc/json_value.hpp"
#include "kestrune_editor/doc/module_document.hpp"

namespace kestrune {

// The base is initialised first, so the label reads path before it is moved.
SetValue::SetValue(JsonPath path, Json value, std::optional<std::string> label)
    : EditCommand(label ? std::move(*label) : "Set " + (path.isRoot() ? path.file() : path.pathString())), path_(std::move(path)),
      value_(std::move(value)) {}

void SetValue::apply(ModuleDocument& doc) {
    existed_ = doc.exists(path_);
    oldValue_ = existed_ ? std::optional<Json>(deepCopy(*doc.get(path_))) : std::nullopt;
    doc.rawSet(path_, value_);
}

void SetValue::undo(ModuleDocument& doc) {
    if (existed_) {
        doc.rawSet(path_, *oldValue_);
    } else {
        doc.rawSet(path_, Json(), true);
    }
}

} // namespace kestrune
