#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// One setting's ready-made words: term keys with their texts, in the order
// the setting lists them.
struct TermPreset {
    std::string setting;
    std::vector<std::pair<std::string, std::string>> terms;

    // The words as a "terms" object of module.json, keys in preset order.
    Json toJson() const;
};

// The word sets of the eight settings that do not use the engine's own
// (fantasy) words, in this order: "scifi", "modern", "postapoc", "western",
// "cyberpunk", "pirate", "horror", "steampunk". The terms page offers them
// as presets, and each new-module template of a setting writes its preset
// as the module's "terms", so both read this one table.
const std::vector<TermPreset>& termPresets();

// The preset of a setting; null for "fantasy" and any other text.
const TermPreset* termPreset(std::string_view setting);

} // namespace kestrune
