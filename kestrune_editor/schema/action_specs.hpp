#pragma once

#include <vector>

#include "kestrune_editor/schema/action_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The 23 event actions, in the order of the add menu and of recognition.
// Built on first use; the specs live for the rest of the program.
const std::vector<const ActionSpec*>& actionSpecs();

// The six ready-made action sequences of the add menu.
const std::vector<ActionPreset>& actionPresets();

// The ActionSpec of the first verb of actionSpecs that is a key of the object,
// whatever its value (null included); null for an object with no known verb
// and for anything that is not an object.
const ActionSpec* actionSpecOf(const Json& action);

} // namespace kestrune
