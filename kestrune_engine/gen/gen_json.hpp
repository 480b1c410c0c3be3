#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Reading conventions shared by the generators, which work on plain module
// JSON: a member whose value is null counts as absent, and a present value of
// the wrong kind is a GenTypeError.

// A value's text form: a string as it is, anything else as its compact JSON
// (so a missing value reads as "null").
std::string textOf(const Json& value);

// The member's value; nullptr when the value is not an object, or the member
// is absent or null.
const Json* memberOf(const Json& object, std::string_view key);

// The member when it is a list; nullptr when absent; GenTypeError otherwise.
const Json* listMember(const Json& object, std::string_view key);

// The member when it is an object; nullptr when absent; GenTypeError otherwise.
const Json* objectMember(const Json& object, std::string_view key);

// The member when it is a string; nullptr when absent; GenTypeError otherwise.
const std::string* stringMember(const Json& object, std::string_view key);

// A number read as a whole number, as map coordinates are: a whole number as
// it is, a real cut towards zero. None for a value that is not a number and
// for a real beyond the int64 range (1e300), which no cast may take.
std::optional<int64_t> wholeNumberOf(const Json& value);

// The "id" of an object when it is a string equal to the given one.
bool hasStringId(const Json& value, std::string_view id);

} // namespace kestrune
