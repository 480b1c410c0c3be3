#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kestrune_engine/gen/insertion_set.hpp"
#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/portrait_spec.hpp"

namespace kestrune {

// The pools of one setting style. Order matters and a repeated entry makes
// its draw more likely. Colour names are those of the colour tables.
struct PortraitPack {
    std::vector<Bg> settings;
    std::vector<Out> outfits;
    std::vector<Hat> hats;  // with none entries: no headwear
    std::vector<Prop> props;
    std::vector<Mk> marks;
    std::vector<Race> races;
    std::vector<std::string_view> skins;
    std::vector<std::string_view> hairColors;
    std::vector<std::string_view> cloths;  // main clothing colour
    std::vector<std::string_view> trims;
};

// The hints of one role; an empty list or an unset value gives no hint.
struct PortraitRole {
    std::vector<Out> outfits;
    std::vector<Hat> hats;
    std::vector<Bg> settings;
    std::vector<Prop> props;
    InsertionSet<Mk> marks;
    std::optional<bool> fem;
    std::optional<Age> age;
    std::optional<Ex> expression;
};

// The nine setting style names, in table order ("fantasy" first).
std::span<const std::string_view> portraitThemes();

// The pack of a setting style; a name that is no style gives "fantasy".
const PortraitPack& portraitPack(std::string_view theme);

// The hints of a role; nullptr for a name that is no role.
const PortraitRole* portraitRole(std::string_view name);

// The complete look of a PortraitSpec in a setting style (any text) for a seed.
// The same three arguments always give the same look: every draw is made,
// in one fixed order, whatever the choices fix. Throws GenArgumentError for a
// colour name that is no key of its table.
Look resolvePortrait(const PortraitSpec& spec, std::string_view theme, int64_t seed);

} // namespace kestrune
