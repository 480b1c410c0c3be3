/*
 * Turns the texts of the new place form into a checked answer or the first error, without any
 * widgets. Both numbers are parsed up front, but a failed parse is reported only after the id has
 * passed its own checks. The two small helpers after the check give the file path, which the check
 * itself uses, and the fill tile of a new map.
 */
#include "kestrune_editor/ui/shell/new_place_form.hpp"

#include <algorithm>
#include <charconv>

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/doc/text_trim.hpp"

namespace kestrune {

namespace {

// The trimmed text read as a whole number (an optional sign and decimal
// digits); none for anything else, a number out of range included.
std::optional<int64_t> wholeNumberOf(std::string_view text) {
    text = trimBlanks(text);
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "12a" parses as 12 but stops at the "a". A value too
    // large for int64_t comes back as an error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

NewPlaceCheck checkNewPlace(bool isMap, std::string_view idText, const std::string& kind, std::string_view firstText,
                            std::string_view secondText, const std::set<std::string>& taken) {
    const std::string id(trimBlanks(idText));
    const std::optional<int64_t> a = wholeNumberOf(firstText);
    const std::optional<int64_t> b = wholeNumberOf(secondText);
    const auto refuse = [](std::string error) { return NewPlaceCheck{std::nullopt, std::move(error)}; };
    if (!isValidId(id)) return refuse("id: lowercase letters, digits and _");
    // The set mixes ids and paths, so both forms are looked up: a dungeon "cave" is refused for
    // "cave" as well as for "dungeons/cave.json".
    if (taken.contains(id) || taken.contains(newPlaceFile(isMap, id))) return refuse("\"" + id + "\" is already used");
    if (!a || !b || *a < 1 || *b < 1) return refuse("sizes must be whole numbers ≥ 1");
    if (isMap && (*a > 256 || *b > 256)) return refuse("at most 256×256");
    // The lower bound of 1 level is already covered by the check for both numbers. Size 4 with 8
    // levels passes; size 3 or 9 levels does not.
    if (!isMap && (*a < 4 || *a > 32 || *b > 8)) return refuse("size 4–32, 1–8 levels");
    return {NewPlaceAnswer{id, isMap ? kind : "town", *a, *b}, ""};
}

std::string newPlaceFile(bool isMap, const std::string& id) {
    return (isMap ? "maps/" : "dungeons/") + id + ".json";
}

std::string newMapFillTile(const std::vector<std::string>& tileIds) {
    if (tileIds.empty() || std::find(tileIds.begin(), tileIds.end(), "grass") != tileIds.end()) return "grass";
    return tileIds.front();
}

} // namespace kestrune
