#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"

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

// How far out a coordinate read from a module file is held: far beyond any
// map, and near enough that differences and sums of a few coordinates stay
// well within int64.
inline constexpr int64_t kFarthestCell = int64_t{1} << 31;

// A map coordinate as the generators and the editor's wizards read one from
// a module file: what the module loader reads as a position's integer (a
// whole number, or a real without a fraction such as 3.0, within the int64
// range), held to -kFarthestCell .. kFarthestCell. None for whatever the
// loader refuses as no integer: a real with a fraction (2.5), a number
// beyond the int64 range (1e300, or an unsigned value above it), a text.
std::optional<int64_t> coordinateOf(const Json& value);

// The cell of an object's "x" and "y", each read by `coordinateOf`; none
// when the value is not an object, or either is absent or no coordinate.
std::optional<Position> cellAt(const Json& object);

// Why a reader that cannot go on without the object's cell refuses it: none
// when `cellAt` reads it, else "<what> in <file>: "x" is not a whole number"
// (or "y", the first that is no coordinate), which says where the author
// finds it. Every refusal of a cell read from a module file is worded here,
// by the check that looks before a run starts and by the run alike.
std::optional<std::string> cellRefusal(const Json& object, std::string_view what, std::string_view file);

// The cell as `cellAt` reads it; GenTypeError with `cellRefusal`'s words
// when there is none.
Position requiredCell(const Json& object, std::string_view what, std::string_view file);

// How a refusal names an entrance: "entrance to "<target>"", a target that
// is no text in its JSON form, or "entrance with no target".
std::string entranceNamed(const Json& entrance);

// The "id" of an object when it is a string equal to the given one.
bool hasStringId(const Json& value, std::string_view id);

} // namespace kestrune
