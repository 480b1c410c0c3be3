/*
 * Turns a PortraitSpec into JSON and back, applies edits to a copy of it, and compares two of
 * them. Both JSON directions go through the name tables of portrait_vocab, so the text toJson
 * writes for an enum member is the text fromJson looks up again. Writing leaves out unset fields,
 * and reading turns a missing, mistyped or unknown value into an unset field, so one bad key does
 * not spoil the others. A new field has to be added to toJson, fromJson, copyWith and operator==
 * alike, or it is lost or ignored there.
 */
#include "kestrune_engine/gen/portrait/portrait_spec.hpp"

#include <span>
#include <string_view>

#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"

namespace kestrune {
namespace {

// Null when the key is absent. The pointer refers into the object, so it must not outlive or
// survive a change of that object.
const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <class E>
std::optional<E> readMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    // The type test has to come before get_ref, which throws when the value is not a string.
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return memberNamed<E>(value->get_ref<const std::string&>());
}

// Only a JSON true counts; 1, "true" and a missing key all read as false.
bool readTrue(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<std::string> readColour(const Json& object, std::string_view key,
                                      std::span<const PortraitColour> table) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    const std::string& name = value->get_ref<const std::string&>();
    // This asks whether the table has the name, not what its colour is, so an entry of 0x000000
    // would pass as well. The name is returned rather than the number, because the spec stores
    // names.
    if (!colourIn(table, name)) return std::nullopt;
    return name;
}

template <class E>
void writeMember(Json& out, const char* key, const std::optional<E>& value) {
    if (value) out[key] = std::string(nameOf(*value));
}

void writeText(Json& out, const char* key, const std::optional<std::string>& value) {
    if (value) out[key] = *value;
}

bool sameMarks(const std::optional<InsertionSet<Mk>>& a, const std::optional<InsertionSet<Mk>>& b) {
    if (a.has_value() != b.has_value()) return false;
    // Both are set or both unset by now, so b holds a value whenever a does. An unset value and an
    // empty set are different, since unset leaves the choice to the resolver.
    return !a || a->values() == b->values();
}

} // namespace

Json PortraitSpec::toJson() const {
    Json out = Json::object();
    writeMember(out, "setting", setting);
    // The flags are written only when true, as readTrue gives false for a missing key.
    if (night) out["night"] = true;
    writeMember(out, "race", race);
    writeMember(out, "age", age);
    if (fem) out["sex"] = *fem ? "woman" : "man";
    writeText(out, "skin", skin);
    writeMember(out, "hair", hair);
    writeText(out, "hairColor", hairColor);
    writeMember(out, "beard", beard);
    writeMember(out, "hat", hat);
    if (wantsHat) out["wantsHat"] = true;
    writeText(out, "hatColor", hatColor);
    writeMember(out, "outfit", outfit);
    writeText(out, "cloth", cloth);
    writeText(out, "trim", trim);
    writeMember(out, "expression", expression);
    writeText(out, "eyes", eyes);
    // A list that is set but empty is written as [], which reads back as "no props"; leaving the
    // key out would read back as unset and let the resolver draw some.
    if (props) {
        Json list = Json::array();
        for (Prop prop : *props) list.push_back(std::string(nameOf(prop)));
        out["props"] = std::move(list);
    }
    if (marks) {
        Json list = Json::array();
        for (Mk mark : *marks) list.push_back(std::string(nameOf(mark)));
        out["marks"] = std::move(list);
    }
    writeText(out, "accent", accent);
    // Unlike the flags, false is written here, because unset and false mean different things for
    // this field.
    if (left) out["left"] = *left;
    writeText(out, "role", role);
    return out;
}

PortraitSpec PortraitSpec::fromJson(const Json& value) {
    PortraitSpec spec;
    if (!value.is_object()) return spec;
    spec.setting = readMember<Bg>(value, "setting");
    spec.night = readTrue(value, "night");
    spec.race = readMember<Race>(value, "race");
    spec.age = readMember<Age>(value, "age");
    if (const Json* sex = member(value, "sex"); sex != nullptr && sex->is_string()) {
        // Any other text, such as "Woman", matches neither line and leaves fem unset.
        if (*sex == "woman") spec.fem = true;
        if (*sex == "man") spec.fem = false;
    }
    spec.skin = readColour(value, "skin", skinColours());
    spec.hairColor = readColour(value, "hairColor", hairColours());
    spec.hatColor = readColour(value, "hatColor", clothColours());
    spec.cloth = readColour(value, "cloth", clothColours());
    spec.trim = readColour(value, "trim", clothColours());
    spec.eyes = readColour(value, "eyes", eyeColours());
    spec.accent = readColour(value, "accent", clothColours());
    spec.hair = readMember<Hair>(value, "hair");
    spec.beard = readMember<Beard>(value, "beard");
    spec.hat = readMember<Hat>(value, "hat");
    spec.wantsHat = readTrue(value, "wantsHat");
    spec.outfit = readMember<Out>(value, "outfit");
    spec.expression = readMember<Ex>(value, "expression");
    // Entries that are no known name are skipped one by one: ["sword", 5, "xyz"] gives just the
    // sword. If nothing is left, as with ["xyz"], the field is still set to an empty list and so
    // means none, not unset. Order and repeats are kept.
    if (const Json* list = member(value, "props"); list != nullptr && list->is_array()) {
        std::vector<Prop> props;
        for (const Json& entry : *list) {
            if (!entry.is_string()) continue;
            if (auto prop = memberNamed<Prop>(entry.get_ref<const std::string&>())) props.push_back(*prop);
        }
        spec.props = std::move(props);
    }
    if (const Json* list = member(value, "marks"); list != nullptr && list->is_array()) {
        // Read like the props, unknown entries skipped, but collected into a set.
        InsertionSet<Mk> marks;
        for (const Json& entry : *list) {
            if (!entry.is_string()) continue;
            if (auto mark = memberNamed<Mk>(entry.get_ref<const std::string&>())) marks.insert(*mark);
        }
        spec.marks = std::move(marks);
    }
    if (const Json* left = member(value, "left"); left != nullptr && left->is_boolean()) {
        spec.left = left->get<bool>();
    }
    if (const Json* role = member(value, "role"); role != nullptr && role->is_string()) {
        // Role is free text in the spec, so the check against the role names happens here; an
        // unknown role leaves the field unset.
        if (isPortraitRole(role->get_ref<const std::string&>())) spec.role = role->get<std::string>();
    }
    return spec;
}

// Starts from a full copy, so fields without an edit keep their value and this spec stays
// unchanged.
PortraitSpec PortraitSpec::copyWith(const PortraitSpecEdits& edits) const {
    PortraitSpec spec = *this;
    edits.setting.applyTo(spec.setting);
    // The flags are plain bools with no unset state, so they take an optional instead of a
    // SpecEdit: none keeps the flag, and a given false switches it off.
    if (edits.night) spec.night = *edits.night;
    edits.race.applyTo(spec.race);
    edits.age.applyTo(spec.age);
    edits.fem.applyTo(spec.fem);
    edits.skin.applyTo(spec.skin);
    edits.hairColor.applyTo(spec.hairColor);
    edits.hatColor.applyTo(spec.hatColor);
    edits.cloth.applyTo(spec.cloth);
    edits.trim.applyTo(spec.trim);
    edits.eyes.applyTo(spec.eyes);
    edits.accent.applyTo(spec.accent);
    edits.hair.applyTo(spec.hair);
    edits.beard.applyTo(spec.beard);
    edits.hat.applyTo(spec.hat);
    if (edits.wantsHat) spec.wantsHat = *edits.wantsHat;
    edits.outfit.applyTo(spec.outfit);
    edits.expression.applyTo(spec.expression);
    edits.props.applyTo(spec.props);
    edits.marks.applyTo(spec.marks);
    edits.left.applyTo(spec.left);
    edits.role.applyTo(spec.role);
    return spec;
}

// Marks go through sameMarks, which compares the sets by their values(); the other fields use
// their own ==.
bool operator==(const PortraitSpec& a, const PortraitSpec& b) {
    return a.setting == b.setting && a.night == b.night && a.race == b.race && a.age == b.age &&
           a.fem == b.fem && a.skin == b.skin && a.hairColor == b.hairColor && a.hatColor == b.hatColor &&
           a.cloth == b.cloth && a.trim == b.trim && a.eyes == b.eyes && a.accent == b.accent &&
           a.hair == b.hair && a.beard == b.beard && a.hat == b.hat && a.wantsHat == b.wantsHat &&
           a.outfit == b.outfit && a.expression == b.expression && a.props == b.props &&
           sameMarks(a.marks, b.marks) && a.left == b.left && a.role == b.role;
}

} // namespace kestrune
