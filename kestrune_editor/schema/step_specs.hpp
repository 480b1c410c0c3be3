#pragma once

#include <vector>

#include "kestrune_editor/schema/action_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The 12 cut-scene steps: say and wait, the steps allowed inside "together",
// then music, camera and together. Built on first use; the specs live for
// the rest of the program.
const std::vector<const ActionSpec*>& stepSpecs();

// move, show, hide, place, portrait, sound and set_tile: the steps that can
// run at the same time. The same spec objects as in stepSpecs.
const std::vector<const ActionSpec*>& togetherStepSpecs();

// The ActionSpec of a stored step, by its one verb ("say" wins over any other):
// looked up in togetherStepSpecs when together is set, else in stepSpecs.
// Null when the step has no verb, several verbs without "say", or a verb
// that the list lacks.
const ActionSpec* stepSpecOf(const Json& step, bool together);

} // namespace kestrune
