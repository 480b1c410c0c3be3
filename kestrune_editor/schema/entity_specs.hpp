#pragma once

#include <vector>

#include "kestrune_editor/schema/entity_spec.hpp"
#include "kestrune_editor/schema/field_spec.hpp"

namespace kestrune {

// The entity specs of the module. Each is built on first use and never
// changes afterwards; the references stay valid for the life of the program.

// What a map file lists; eventSpec and roomMonsterSpec also describe the
// "events" and "monsters" of each dungeon room.
const EntitySpec& npcSpec();
const EntitySpec& objectSpec();
const EntitySpec& eventSpec();
const EntitySpec& entranceSpec();
const EntitySpec& roomMonsterSpec();

// npc, object, event, entrance: the lists inside every map file, in the
// order of their groups under a map in the module tree.
const std::vector<const EntitySpec*>& mapEntitySpecs();

} // namespace kestrune
