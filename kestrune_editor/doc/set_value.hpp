#pragma once

#include <optional>
#include <string>

#include "kestrune_editor/doc/edit_command.hpp"
#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Sets the value at a path ("Set " and the path's keys, unless another label
// is given). Undo puts back the value that was there, in its place, or
// removes the path when it had none.
class SetValue : public EditCommand {
public:
    SetValue(JsonPath path, Json value, std::optional<std::string> label = std::nullopt);

    const JsonPath& path() const { return path_; }
    const Json& value() const { return value_; }

    void apply(ModuleDocument& doc) override;
    void undo(ModuleDocument& doc) override;

private:
    // The history folds later settings of the same path into this command.
    friend class EditHistory;

    JsonPath path_;
    Json value_;
    bool existed_ = false;
    std::optional<Json> oldValue_;
};

} // namespace kestrune
