#include "kestrune_editor/schema/wizards/creation_wizards.hpp"

#include <algorithm>
#include <unordered_set>

#include "kestrune_editor/schema/field_text.hpp"

namespace kestrune {

const std::vector<const Wizard*>& allWizards() {
    static const std::vector<const Wizard*> wizards = {&npcWizard(),   &monsterWizard(), &shopWizard(),
                                                       &eventWizard(), &questWizard(),   &variableWizard()};
    return wizards;
}

std::string uniqueId(const std::string& id, const std::vector<std::string>& taken) {
    if (std::find(taken.begin(), taken.end(), id) == taken.end()) return id;
    const std::unordered_set<std::string> used(taken.begin(), taken.end());
    for (int64_t n = 2;; ++n) {
        std::string candidate = id + "_" + std::to_string(n);
        if (!used.contains(candidate)) return candidate;
    }
}

Json parseScalar(std::string_view text) {
    const std::string trimmed = trimText(text);
    if (trimmed == "true") return true;
    if (trimmed == "false") return false;
    if (const auto number = parseWholeNumber(trimmed)) return *number;
    return trimmed;
}

} // namespace kestrune
