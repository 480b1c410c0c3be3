/*
 * Lists the wizard singletons by address and gives the builders two helpers, one that finds a free
 * id and one that reads a typed value.
 */
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"

#include <unordered_set>

#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"

namespace kestrune {

const std::vector<const Wizard*>& allWizards() {
    static const std::vector<const Wizard*> wizards = {&npcWizard(),   &monsterWizard(), &shopWizard(),
                                                       &eventWizard(), &questWizard(),   &variableWizard()};
    return wizards;
}

std::string uniqueId(const std::string& id, const std::vector<std::string>& taken) {
    return uniqueIn(id, std::unordered_set<std::string>(taken.begin(), taken.end()));
}

Json parseScalar(std::string_view text) {
    const std::string trimmed = trimText(text);
    if (trimmed == "true") return true;
    if (trimmed == "false") return false;
    // Tried after the truth words: " 12 " becomes the number 12, while "True" fails both tests and
    // stays text.
    if (const auto number = parseWholeNumber(trimmed)) return *number;
    return trimmed;
}

} // namespace kestrune
