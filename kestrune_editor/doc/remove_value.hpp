#pragma once

#include <optional>

#include "kestrune_editor/doc/edit_command.hpp"
#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Removes the value at a path ("Delete " and the path's keys); a path that
// does not exist makes a step that changes nothing. Undo puts a list element
// back at its index and an object member back at the end of its object.
class RemoveValue : public EditCommand {
public:
    explicit RemoveValue(JsonPath path);

    const JsonPath& path() const { return path_; }

    void apply(ModuleDocument& doc) override;
    void undo(ModuleDocument& doc) override;

private:
    JsonPath path_;
    bool existed_ = false;
    Json oldValue_;
};

} // namespace kestrune
