#pragma once

#include <optional>
#include <string>

#include "kestrune_editor/doc/json_path.hpp"

namespace kestrune {

// One line of a validation run: an error or a warning as the validator wrote
// it, and the place in the document it points at (ids in list positions
// already turned into indexes), or none when it names no file of the
// document. Made only by the session's validation run; never changed.
struct Problem {
    std::string message;
    bool isError = false;
    std::optional<JsonPath> path;
};

} // namespace kestrune
