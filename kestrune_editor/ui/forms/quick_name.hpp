#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Makes one new random name for a text field's dice button: given the
// module's theme (or none), the field's name kind, the field's trimmed text
// (counted as a name already taken) and the object that holds the field (or
// null). The window wires the generator's quick names in; without one the
// fields offer no dice.
using QuickName = std::function<std::string(const std::optional<std::string>& theme, const std::string& nameKind,
                                            const std::string& current, const Json* holder)>;

} // namespace kestrune
