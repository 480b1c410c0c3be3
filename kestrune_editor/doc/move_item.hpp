#pragma once

#include <cstdint>

#include "kestrune_editor/doc/edit_command.hpp"
#include "kestrune_editor/doc/json_path.hpp"

namespace kestrune {

// Moves a list element so that it ends up at index `to` ("Move item"): in
// x, y, z a move from 0 to 1 gives y, x, z.
class MoveItem : public EditCommand {
public:
    MoveItem(JsonPath path, int64_t from, int64_t to);

    const JsonPath& path() const { return path_; }

    void apply(ModuleDocument& doc) override;
    void undo(ModuleDocument& doc) override;

private:
    void move(ModuleDocument& doc, int64_t from, int64_t to) const;

    JsonPath path_;
    int64_t from_;
    int64_t to_;
};

} // namespace kestrune
