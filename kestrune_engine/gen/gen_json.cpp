/*
 * Reads members of module JSON under shared conventions, with `memberOf` at the base: the typed
 * readers look a key up through it and then check the kind. Cells go through `coordinateOf` in
 * both `cellAt` and `cellRefusal`, so the two agree on what counts as a cell. The pointers handed
 * out lead into the caller's document and last only while that value stays in place.
 */
#include "kestrune_engine/gen/gen_json.hpp"

#include <algorithm>

#include "kestrune_engine/gen/gen_errors.hpp"

namespace kestrune {

namespace {

[[noreturn]] void wrongKind(std::string_view key, std::string_view kind) {
    throw GenTypeError("\"" + std::string(key) + "\" is not " + std::string(kind));
}

} // namespace

std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return compactText(value);
}

const Json* memberOf(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<int64_t> coordinateOf(const Json& value) {
    const std::optional<int64_t> whole = integralValue(value);
    if (!whole) return std::nullopt;
    // A whole number too far out is held, not refused: 5000000000 becomes 2147483648.
    return std::clamp(*whole, -kFarthestCell, kFarthestCell);
}

std::optional<Position> cellAt(const Json& object) {
    const Json* x = memberOf(object, "x");
    const Json* y = memberOf(object, "y");
    const auto column = x ? coordinateOf(*x) : std::nullopt;
    const auto row = y ? coordinateOf(*y) : std::nullopt;
    if (!column || !row) return std::nullopt;
    return Position{*column, *row};
}

std::optional<std::string> cellRefusal(const Json& object, std::string_view what, std::string_view file) {
    for (const char* axis : {"x", "y"}) {
        const Json* value = memberOf(object, axis);
        // A value that is no object fails at "x" already, since `memberOf` gives nullptr for it.
        if (value && coordinateOf(*value)) continue;
        return std::string(what) + " in " + std::string(file) + ": \"" + axis + "\" is not a whole number";
    }
    return std::nullopt;
}

Position requiredCell(const Json& object, std::string_view what, std::string_view file) {
    if (const auto refusal = cellRefusal(object, what, file)) throw GenTypeError(*refusal);
    // The dereference holds because no refusal means both axes were read by the same calls that
    // `cellAt` makes.
    return *cellAt(object);
}

std::string entranceNamed(const Json& entrance) {
    const Json* target = memberOf(entrance, "target");
    if (!target) return "entrance with no target";
    std::string named = "entrance to ";
    // A target of 7 gives: entrance to 7, without quotes.
    if (!target->is_string()) return named.append(textOf(*target));
    return named.append("\"").append(target->get_ref<const std::string&>()).append("\"");
}

const Json* listMember(const Json& object, std::string_view key) {
    const Json* value = memberOf(object, key);
    if (value && !value->is_array()) wrongKind(key, "a list");
    return value;
}

const Json* objectMember(const Json& object, std::string_view key) {
    const Json* value = memberOf(object, key);
    if (value && !value->is_object()) wrongKind(key, "an object");
    return value;
}

const std::string* stringMember(const Json& object, std::string_view key) {
    const Json* value = memberOf(object, key);
    if (!value) return nullptr;
    if (!value->is_string()) wrongKind(key, "text");
    return value->get_ptr<const std::string*>();
}

bool hasStringId(const Json& value, std::string_view id) {
    if (!value.is_object()) return false;
    const auto it = value.find("id");
    // The kind counts as well as the text: a numeric id 5 does not match "5".
    return it != value.end() && it->is_string() && it->get_ref<const std::string&>() == id;
}

} // namespace kestrune
