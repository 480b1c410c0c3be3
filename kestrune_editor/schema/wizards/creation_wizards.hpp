#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kestrune_editor/schema/wizard.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The six creation wizards, in the order of the New… menu. Each adds one
// new entity, with what belongs to it, as one undo step titled
// "<title> <id>" ("New event" alone: events have no id), and shows it.
const std::vector<const Wizard*>& allWizards();

// A person on a map.
const Wizard& npcWizard();
// A monster whose statistics come from a strength preset.
const Wizard& monsterWizard();
// A shop with its stock or service prices, and maybe its keeper on a map.
const Wizard& shopWizard();
// An event on a map: where and when, a condition, a message and one outcome.
const Wizard& eventWizard();
// A quest stage variable and the quest's topics in front of an NPC's.
const Wizard& questWizard();
// A module variable with the neutral initial value of its type.
const Wizard& variableWizard();

// The id itself when it is not taken, else the first of id_2, id_3, … that
// is not.
std::string uniqueId(const std::string& id, const std::vector<std::string>& taken);

// What a typed value stands for: "true" and "false" (exactly, lower case)
// the truth values, a whole number (optional sign, decimal digits or "0x"
// and hexadecimal digits) that number, anything else the text; trimmed.
Json parseScalar(std::string_view text);

} // namespace kestrune
