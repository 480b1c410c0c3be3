#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// One fresh name for a text field's dice button, in the setting style of
// the module's theme (fantasy when the theme is empty or none of the nine
// styles). The name kind is "person", "region", "town", "place", "site" or
// "shop"; the object that holds the field, when given, decides by its
// "kind" between region and town names ("place"), the site kind ("site")
// and the shop kind ("shop"). The new name differs from the current one in
// any letter case. Every call draws from a fresh seed taken from the clock.
std::string quickName(std::string_view style, std::string_view nameKind, std::string_view currentName = {},
                      const Json* object = nullptr);

// The same from a given seed, for callers that must repeat a name.
std::string quickNameWithSeed(int64_t seed, std::string_view style, std::string_view nameKind,
                              std::string_view currentName = {}, const Json* object = nullptr);

// The 24 names that the names dialog shows for a style, a category
// ("people", "towns", "regions", "sites", "taverns", "shops") and a seed;
// the same list for the same three.
std::vector<std::string> sampleNames(std::string_view style, std::string_view category, int64_t seed);

} // namespace kestrune
