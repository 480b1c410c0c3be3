#pragma once

#include <string>

#include "kestrune_engine/data/position.hpp"

namespace kestrune {

class GenWork;

// Puts an entrance to `target` (a town map or dungeon id) on a cell of the
// map maps/<mapId>.json in the run: the cell shows `tile`, made available to
// the module, and "entrances" gets {"x", "y", "target"} at its end. An
// entrance already on that cell gives way; those elsewhere stay. The map's
// legend keeps every character it had, also of tiles no cell shows any more.
void putEntrance(GenWork& work, const std::string& mapId, Position cell, const std::string& target,
                 const std::string& tile);

} // namespace kestrune
