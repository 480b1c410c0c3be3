#pragma once

#include <string>

#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"

namespace kestrune {

// "Finish my adventure": reports what the module lacks, fills the gaps the
// author ticks and, for the story, joins the author's own quest giver, goal
// and held items; a bot plays the story before it is offered.
const Wizard& finishGenerator();

// The gaps of the open module, one line per kind of gap, as shown above the
// finish form when it opens.
std::string finishReport(const WizardContext& context);

// The finisher's settings of the answers; a wrong-typed answer reads as the
// default.
FinishParams finishParams(const Json& values);

} // namespace kestrune
