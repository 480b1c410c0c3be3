#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kestrune_engine/data/json_node.hpp"

namespace kestrune {

// The choice read: a string read like JsonNode::str, then tested against
// the choices. A value outside them is the error "must be one of a/b/c" at
// the key's path and is kept as written, so later checks see what the
// author wrote.
std::string readChoice(const JsonNode& node, std::string_view key, std::optional<std::string> def,
                       std::span<const std::string_view> choices);
std::string readChoice(const JsonNode& node, std::string_view key, std::optional<std::string> def,
                       std::initializer_list<std::string_view> choices);

} // namespace kestrune
