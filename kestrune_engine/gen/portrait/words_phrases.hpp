#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/portrait_spec.hpp"

namespace kestrune {

// A change of the portrait's choices: returns a changed copy and never touches its argument.
using SpecChange = std::function<PortraitSpec(const PortraitSpec&)>;

// The phrase vocabulary of the description reader. Keys are one to four
// tokens joined by single spaces.
struct PhraseTables {
    // Phrase to change; a phrase named by several groups applies each
    // group's change in the order the groups were added.
    std::map<std::string, SpecChange, std::less<>> phrases;
    // Phrase to its scenes, the preferred first; never empty.
    std::map<std::string, std::vector<Bg>, std::less<>> settingWords;
    // The one-token phrases whose change sets an outfit: garments that a
    // colour word can colour.
    std::set<std::string, std::less<>> outfitWords;
};

// Both tables, built together on first use and never changed afterwards.
const PhraseTables& phraseTables();

} // namespace kestrune
