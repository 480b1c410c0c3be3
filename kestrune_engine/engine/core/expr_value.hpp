#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace kestrune {

// A value that condition expressions produce and handle: none (the absent
// value, std::monostate), a truth value, a 64-bit whole number or a text.
// There are no fractions.
using ExprValue = std::variant<std::monostate, bool, int64_t, std::string>;

} // namespace kestrune
