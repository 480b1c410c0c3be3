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

// The entries of the module's list files.
const EntitySpec& classSpec();
const EntitySpec& tileSpec();
const EntitySpec& itemSpec();
const EntitySpec& spellSpec();
const EntitySpec& monsterSpec();
const EntitySpec& arenaSpec();
const EntitySpec& variableSpec();
const EntitySpec& shopSpec();
const EntitySpec& cutsceneSpec();

// class, tile, item, spell, monster, arena, variable, shop, cutscene: the
// lists of the module's list files, in the order of their tree groups.
const std::vector<const EntitySpec*>& fileEntitySpecs();

// The form of module.json: identity, art theme and font, start, files to
// load, starting party, character creation, text options, idle pass, music
// cues, intro, title screen and endings.
const std::vector<FieldSpec>& moduleFields();

// The form of rules.json: stats, levels, party size, food, Peer, moons, wind,
// party death and the numeric rule constants.
const std::vector<FieldSpec>& rulesFields();

} // namespace kestrune
