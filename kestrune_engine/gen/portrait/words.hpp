#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/gen/portrait/portrait_spec.hpp"

namespace kestrune {

// What one reading of a description found.
struct DescriptionRead {
    // The choices the words name; every other field stays unset.
    PortraitSpec spec;
    // The colour readings first, in text order, then each phrase or setting
    // word matched, in text order; repeats stay.
    std::vector<std::string> understood;
    // The tokens nothing matched that are neither stop words nor numbers, in
    // order of first appearance, each once.
    std::vector<std::string> notUnderstood;
};

// Reads a plain English description into a partial PortraitSpec, for a setting style
// (a style the table lacks reads as "fantasy"). Deterministic; never fails.
DescriptionRead readDescription(std::string_view description, std::string_view theme);

} // namespace kestrune
