#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kestrune_editor/doc/edit_command.hpp"
#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Inserts a value into the list at a path, before an index or at the end;
// a missing list is made first (and stays, empty, after undo). Labelled by
// the caller, else "Add to " and the list's keys.
class InsertItem : public EditCommand {
public:
    InsertItem(JsonPath path, Json value, std::optional<int64_t> index = std::nullopt,
               std::optional<std::string> label = std::nullopt);

    const JsonPath& path() const { return path_; }
    // Where the value went when last applied.
    int64_t insertedAt() const { return insertedAt_; }

    void apply(ModuleDocument& doc) override;
    void undo(ModuleDocument& doc) override;

private:
    JsonPath path_;
    Json value_;
    std::optional<int64_t> index_;
    int64_t insertedAt_ = 0;
};

} // namespace kestrune
