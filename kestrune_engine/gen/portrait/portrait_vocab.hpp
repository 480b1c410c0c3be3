#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kestrune_engine/gen/portrait/look.hpp"

namespace kestrune {

// The JSON name of a member of the portrait vocabulary ("short", not "short_").
std::string_view nameOf(Bg value);
std::string_view nameOf(Race value);
std::string_view nameOf(Age value);
std::string_view nameOf(Hair value);
std::string_view nameOf(Beard value);
std::string_view nameOf(Hat value);
std::string_view nameOf(Out value);
std::string_view nameOf(Ex value);
std::string_view nameOf(Prop value);
std::string_view nameOf(Mk value);

// The member whose name equals the text exactly (letter case counts); none
// for any other text.
template <class E>
std::optional<E> memberNamed(std::string_view name);

template <>
std::optional<Bg> memberNamed<Bg>(std::string_view name);
template <>
std::optional<Race> memberNamed<Race>(std::string_view name);
template <>
std::optional<Age> memberNamed<Age>(std::string_view name);
template <>
std::optional<Hair> memberNamed<Hair>(std::string_view name);
template <>
std::optional<Beard> memberNamed<Beard>(std::string_view name);
template <>
std::optional<Hat> memberNamed<Hat>(std::string_view name);
template <>
std::optional<Out> memberNamed<Out>(std::string_view name);
template <>
std::optional<Ex> memberNamed<Ex>(std::string_view name);
template <>
std::optional<Prop> memberNamed<Prop>(std::string_view name);
template <>
std::optional<Mk> memberNamed<Mk>(std::string_view name);

// A named portrait colour, 0xRRGGBB.
struct PortraitColour {
    std::string_view name;
    uint32_t rgb = 0;
};

// The four colour tables, in the order the dialog offers them. A PortraitSpec names
// its colours by these names; the cloth table also serves trim, headwear and
// accent colours.
std::span<const PortraitColour> skinColours();
std::span<const PortraitColour> hairColours();
std::span<const PortraitColour> clothColours();
std::span<const PortraitColour> eyeColours();

// The colour of a name in one table; none when the name is no key of it.
std::optional<uint32_t> colourIn(std::span<const PortraitColour> table, std::string_view name);

// The 50 role names, in the order of the role table.
std::span<const std::string_view> portraitRoleNames();
bool isPortraitRole(std::string_view name);

} // namespace kestrune
