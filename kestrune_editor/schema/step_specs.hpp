#pragma once

#include <vector>

#include "kestrune_editor/schema/action_spec.hpp"

namespace kestrune {

// The 12 cut-scene steps: say and wait, the steps allowed inside "together",
// then music, camera and together. Built on first use; the specs live for
// the rest of the program.
const std::vector<const ActionSpec*>& stepSpecs();

// move, show, hide, place, portrait, sound and set_tile: the steps that can
// run at the same time. The same spec objects as in stepSpecs.
const std::vector<const ActionSpec*>& togetherStepSpecs();

} // namespace kestrune
