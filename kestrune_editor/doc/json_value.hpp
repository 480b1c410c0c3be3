#pragma once

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// A copy of a JSON value that shares no object or list with it. Values that
// go into the document are copied so that a caller's later change of its own
// value cannot reach the module. Structural equality is `jsonEquals`.
inline Json deepCopy(const Json& value) { return value; }

} // namespace kestrune
