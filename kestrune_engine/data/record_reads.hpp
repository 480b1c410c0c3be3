#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// Actions and cut-scene steps stay JSON objects. A record points at them
// inside the parsed file, which the GameModule keeps alive with the record,
// so a load copies no action. Whoever reads a record by hand keeps its JSON
// alive for as long as the record is used.
using ActionList = std::vector<const Json*>;

// Reads shared by the record readers, on top of the cursor's own.

// True when `value` is one of `set`.
bool isOneOf(std::string_view value, std::span<const std::string_view> set);

// The set joined by `separator`, in its order.
std::string joinNames(std::span<const std::string_view> set, std::string_view separator);

// A string list made a set (first appearance keeps its place). Each distinct
// name outside `known` is the error "unknown <word> "<name>"" at the key's
// path and still enters the set.
std::vector<std::string> readNameSet(const JsonNode& node, std::string_view key,
                                     std::span<const std::string_view> known, std::string_view word);

// The action list under the key: a list of JSON objects. A value that is not
// a list is "expected a list"; an element that is not an object is "action
// must be an object" at its path and is left out.
ActionList readActions(const JsonNode& node, std::string_view key);

} // namespace kestrune
