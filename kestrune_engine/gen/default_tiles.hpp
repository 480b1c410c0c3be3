#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The built-in tile definitions that a generator may add to a module: 38
// named tiles, then the 26 sign tiles "letter_a" .. "letter_z". A definition
// holds, in this order and only where given, "name", "image", "flags",
// "slow", "arena" (an arena kind: "@sea", "@open" or "@town"), "special",
// "opensTo" and "damage". Built once, never changed.
const std::vector<std::pair<std::string, Json>>& defaultTileDefs();

// The built-in definition of an id; nullptr when there is none.
const Json* defaultTileDef(std::string_view id);

// The legend character a built-in tile asks for, when it has one.
std::optional<char> preferredChar(std::string_view id);

// The tiles that must come with a tile: a door needs its open form, a locked
// door the door and then the open door.
std::vector<std::string> tileCompanions(std::string_view id);

// The characters tried, in order, for a tile without a usable preferred
// one. With the 26 upper-case letters kept for sign tiles this allows 93
// different tiles on one map.
inline constexpr std::string_view kLegendPool =
    "!\"&()+,-./0123456789:;<=>?@[]^_`{|}~abcdefghijklmnopqrstuvwxyz#$%*'";

} // namespace kestrune
