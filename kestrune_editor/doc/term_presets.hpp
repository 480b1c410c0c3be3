#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// A ready-made set of the engine's words for one setting: term key to text,
// in the order the set lists them.
struct TermPreset {
    std::string setting;
    std::vector<std::pair<std::string, std::string>> terms;
};

// The eight presets, in the order of the terms page's buttons: "scifi",
// "modern", "postapoc", "western", "cyberpunk", "pirate", "horror",
// "steampunk". The new-module templates of those settings start with the
// same words.
const std::vector<TermPreset>& termPresets();

// The preset of a setting; null for fantasy or any other name.
const TermPreset* termPresetFor(std::string_view setting);

// A fresh JSON object of a setting's preset, keys in the preset's order;
// empty for a setting without one.
Json termPresetJson(std::string_view setting);

} // namespace kestrune
