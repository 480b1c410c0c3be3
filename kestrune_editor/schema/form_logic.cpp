/*
 * Works out what a form shows and what an edit should store, without touching widgets or changing
 * the document. Most functions take the stored value as a pointer, null when the key is absent,
 * and treat a value of the wrong type as absent. Edits build a new JSON value from the old one,
 * and several return a JSON null when nothing is left to store. Lists and chips are edited in two
 * steps: one function gives the entries on display, and another takes those same entries with an
 * index, so the index must come from the list that was shown. The last functions choose the specs
 * and fields for action and step items.
 */
#include "kestrune_editor/schema/form_logic.hpp"

#include <algorithm>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/action_specs.hpp"
#include "kestrune_editor/schema/field_text.hpp"
#include "kestrune_editor/schema/step_specs.hpp"
#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Texts appear without quotes; other values appear in their JSON form.
std::string textForm(const Json& value) { return value.is_string() ? value.get<std::string>() : compactText(value); }

// The first `count` characters (code points) of a text.
std::string firstCharacters(const std::string& text, std::size_t count, bool& cut) {
    // Steps by whole UTF-8 sequences, judged from the lead byte, so a cut cannot fall inside a
    // character.
    std::size_t i = 0;
    std::size_t seen = 0;
    while (i < text.size() && seen < count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        i += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        ++seen;
    }
    // A sequence broken off at the end of the text can carry the index past it.
    i = std::min(i, text.size());
    cut = i < text.size();
    return text.substr(0, i);
}

} // namespace

// The pointers lead into the caller's fields, which must outlive the result. Predicates are always
// given an object: an empty one stands in when the holder is missing or is something else.
std::vector<const FieldSpec*> visibleFields(std::span<const FieldSpec> fields, const Json* holder) {
    static const Json empty = Json::object();
    const Json& object = holder != nullptr && holder->is_object() ? *holder : empty;
    std::vector<const FieldSpec*> shown;
    for (const FieldSpec& field : fields) {
        if (!field.visibleIf || field.visibleIf(object)) shown.push_back(&field);
    }
    return shown;
}

std::string fieldLabel(const FieldSpec& spec) { return spec.title() + (spec.required ? " *" : ""); }

// Only an optional field can be undecided; a required one without a stored boolean shows as
// unticked.
CheckState checkStateOf(const Json* stored, bool required) {
    if (stored != nullptr && stored->is_boolean()) return stored->get<bool>() ? CheckState::ticked : CheckState::unticked;
    return required ? CheckState::unticked : CheckState::undecided;
}

// Clicking a required box switches between true and false. An optional box goes round three
// states: undecided, false, true, then null, which is undecided again.
Json nextBooleanValue(const Json* stored, bool required) {
    const CheckState state = checkStateOf(stored, required);
    if (required) return state != CheckState::ticked;
    switch (state) {
    case CheckState::unticked: return true;
    case CheckState::ticked: return Json();
    case CheckState::undecided: break;
    }
    return false;
}

// Options come first in their own order, then stored texts that are not options, so unknown values
// stay visible and survive a toggle. With options a and b and stored [b, x, x], the chips are a
// unmarked, b marked and a single x marked.
std::vector<Chip> chipsOf(const FieldSpec& spec, const Json* stored) {
    std::vector<std::string> chosen;
    if (stored != nullptr && stored->is_array()) {
        for (const Json& item : *stored) {
            if (item.is_string()) chosen.push_back(item.get<std::string>());
        }
    }
    std::vector<Chip> chips;
    for (const std::string& option : spec.options) chips.push_back({option, contains(chosen, option)});
    for (const std::string& text : chosen) {
        const bool listed = std::any_of(chips.begin(), chips.end(), [&text](const Chip& c) { return c.text == text; });
        if (!listed) chips.push_back({text, true});
    }
    return chips;
}

Json toggledChips(const std::vector<Chip>& chips, std::size_t index) {
    Json marked = Json::array();
    for (std::size_t i = 0; i < chips.size(); ++i) {
        // The comparison flips the mark at index and leaves the others as they are. The result
        // follows chip order, not the order in which the values were stored.
        if (chips[i].marked != (i == index)) marked.push_back(chips[i].text);
    }
    return marked.empty() ? Json() : marked;
}

// Fields without a default get no key, and sub-fields are not visited: an object field is filled
// only by a default of its own.
Json defaultsOf(const std::vector<FieldSpec>& fields) {
    Json object = Json::object();
    for (const FieldSpec& field : fields) {
        if (field.defaultValue) object[field.key] = *field.defaultValue;
    }
    return object;
}

// Builds a heading such as "#2: Bo" from the zero-based index 1 and the first usable key. An empty
// text, an empty list or a value of another type passes the turn to the next key, so an empty id
// still lets the name show.
std::string itemTitle(const Json& item, std::size_t index) {
    std::string title = "#";
    title += std::to_string(index + 1);
    if (!item.is_object()) return title;
    for (const char* key : {"id", "words", "text", "name"}) {
        const auto found = item.find(key);
        if (found == item.end()) continue;
        // Lists are joined in full; only a single text is shortened to 40 characters.
        if (found->is_array() && !found->empty()) {
            title += ": ";
            for (std::size_t i = 0; i < found->size(); ++i) {
                if (i > 0) title += ", ";
                title += textForm((*found)[i]);
            }
            return title;
        }
        if (found->is_string() && !found->get_ref<const std::string&>().empty()) {
            bool cut = false;
            const std::string shown = firstCharacters(found->get<std::string>(), 40, cut);
            title += ": ";
            title += shown;
            if (cut) title += "…";
            return title;
        }
    }
    return title;
}

// Accepts any path at or below one cut scene, so a field deep inside a step still finds the actors
// of its own scene. Any other path gives an empty list.
std::vector<std::string> sceneActorIds(const ModuleDocument& document, const JsonPath& path) {
    const auto& keys = path.keys();
    // The size check must come before the reads of the first two keys.
    if (path.file() != "cutscenes.json" || keys.size() < 2) return {};
    const auto* list = std::get_if<std::string>(&keys[0]);
    const auto* index = std::get_if<int64_t>(&keys[1]);
    if (list == nullptr || *list != "cutscenes" || index == nullptr) return {};
    // Looked up on each call, so the ids follow edits to the actors.
    const Json* actors = document.get(JsonPath(path.file(), {"cutscenes", *index, "actors"}));
    if (actors == nullptr || !actors->is_array()) return {};
    std::vector<std::string> ids;
    for (const Json& actor : *actors) {
        if (!actor.is_object()) continue;
        const auto id = actor.find("id");
        if (id != actor.end() && id->is_string() && !id->get_ref<const std::string&>().empty()) {
            ids.push_back(id->get<std::string>());
        }
    }
    return ids;
}

// Every item yields one entry, whatever its type, so positions here match those in the stored
// list.
std::vector<std::string> refListCurrent(const Json* stored) {
    std::vector<std::string> ids;
    if (stored == nullptr || !stored->is_array()) return ids;
    for (const Json& item : *stored) ids.push_back(textForm(item));
    return ids;
}

// Special values from the options come ahead of the ids; a text present in both is listed twice.
std::vector<std::string> refListKnown(const FieldSpec& spec, const std::vector<std::string>& kindIds) {
    std::vector<std::string> known = spec.options;
    known.insert(known.end(), kindIds.begin(), kindIds.end());
    return known;
}

// Keeps the order of the known ids and leaves out those already chosen.
std::vector<std::string> refListOffered(const std::vector<std::string>& known, const std::vector<std::string>& current) {
    std::vector<std::string> offered;
    for (const std::string& id : known) {
        if (!contains(current, id)) offered.push_back(id);
    }
    return offered;
}

// Removes by position, so a repeated id loses one occurrence: [a, b, a] without index 0 gives [b,
// a]. An index past the end removes nothing.
Json refListWithout(const std::vector<std::string>& current, std::size_t index) {
    Json list = Json::array();
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (i != index) list.push_back(current[i]);
    }
    return list.empty() ? Json() : list;
}

// Does not look for duplicates; refListOffered is what keeps chosen ids out of the offer.
Json refListWith(const std::vector<std::string>& current, const std::string& id) {
    Json list = Json::array();
    for (const std::string& item : current) list.push_back(item);
    list.push_back(id);
    return list;
}

// Works on a copy and overwrites an existing key, so a new key should first pass intMapNewKey.
Json intMapWith(const Json* stored, const std::string& key, const Json& number) {
    Json object = stored != nullptr && stored->is_object() ? *stored : Json::object();
    object[key] = number;
    return object;
}

// Erasing an absent key changes nothing; removing the last one gives null instead of an empty
// object.
Json intMapWithout(const Json* stored, const std::string& key) {
    Json object = stored != nullptr && stored->is_object() ? *stored : Json::object();
    object.erase(key);
    return object.empty() ? Json() : object;
}

std::vector<std::string> intMapKnownOffered(const FieldSpec& spec, const Json* stored) {
    std::vector<std::string> offered;
    for (const std::string& key : spec.options) {
        if (stored == nullptr || !stored->is_object() || !stored->contains(key)) offered.push_back(key);
    }
    return offered;
}

Json intMapDefaultOf(const FieldSpec& spec, const std::string& key) {
    const auto found = spec.optionDefaults.find(key);
    return found == spec.optionDefaults.end() ? Json(0) : found->second;
}

// A blank name or one already present gives none, because adding it through intMapWith would
// replace the number stored there.
std::optional<std::string> intMapNewKey(const Json* stored, const std::string& typed) {
    std::string key = trimText(typed);
    if (key.empty()) return std::nullopt;
    if (stored != nullptr && stored->is_object() && stored->contains(key)) return std::nullopt;
    return key;
}

// The together flag matters only for steps; it is ignored for actions.
const std::vector<const ActionSpec*>& offeredSpecs(bool steps, bool together) {
    if (!steps) return actionSpecs();
    return together ? togetherStepSpecs() : stepSpecs();
}

// Null for an item that is not an object, so callers must check before using the spec.
const ActionSpec* itemSpecOf(const Json& item, bool steps, bool together) {
    if (!item.is_object()) return nullptr;
    return steps ? stepSpecOf(item, together) : actionSpecOf(item);
}

// A "set" action gets a value field that suits the variable it names, such as a tick box for type
// "bool". While the variable is missing, unknown or of another type, the spec's own extra fields
// are used.
std::vector<FieldSpec> extraFieldsOf(const ActionSpec& spec, const Json& item, const GameModule* module) {
    if (spec.key() != "set" || !item.is_object() || module == nullptr) return spec.extra();
    const auto named = item.find("set");
    if (named == item.end() || !named->is_string()) return spec.extra();
    const VariableDef* variable = module->variables().find(named->get<std::string>());
    if (variable == nullptr) return spec.extra();
    if (variable->type == "bool") return {FieldSpec{.key = "value", .kind = FieldKind::boolean, .required = true}};
    if (variable->type == "int") return {FieldSpec{.key = "value", .kind = FieldKind::integer, .required = true}};
    if (variable->type == "string") {
        // The default is a text, so isScalarField is false and typing 5 or true stores that text,
        // not a number or boolean.
        return {FieldSpec{.key = "value", .kind = FieldKind::text, .defaultValue = Json("")}};
    }
    return spec.extra();
}

const char* itemNoun(bool steps) { return steps ? "step" : "action"; }

} // namespace kestrune
