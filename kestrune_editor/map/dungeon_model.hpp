#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Pure functions over the JSON object of one dungeon file. None changes its
// argument: each returns the argument itself when nothing changes, else a
// deep copy holding the change, which the caller writes back key by key
// with `changedKeys` inside one undo group.

// The dungeon without the room at that index of its "rooms" list. When the
// room stands on its level (whole-number "level", "x" and "y", an existing
// level, and that cell still shows a room cell) the cell is repainted as
// floor too. An index outside the list gives the dungeon itself.
Json deleteRoom(const Json& dungeon, int64_t index);

// The top-level writes that turn `before` into `after`: every key of after
// whose value differs (deep comparison, key order and 1 == 1.0 aside), with
// after's value, in after's key order; then every key of before that after
// lacks, with null (which removes the key). Empty when they are equal.
std::vector<std::pair<std::string, Json>> changedKeys(const Json& before, const Json& after);

} // namespace kestrune
