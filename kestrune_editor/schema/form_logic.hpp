#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/schema/action_spec.hpp"
#include "kestrune_editor/schema/field_spec.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class GameModule;
class ModuleDocument;

// The decisions of the generic form that need no window: which fields show,
// how check boxes, chips, reference lists and int maps turn a click into a
// new value, what new list items and action rows hold, and what they are
// titled. A null Json result means "remove the key".

// The fields shown for the object that holds them (an empty object when the
// holder is not an object): those without a visible-if test, or whose test
// answers true.
std::vector<const FieldSpec*> visibleFields(std::span<const FieldSpec> fields, const Json* holder);

// The title, with " *" for a required field.
std::string fieldLabel(const FieldSpec& spec);

enum class CheckState { unticked, ticked, undecided };
// A stored true or false as it is; anything else unticked when required,
// else undecided.
CheckState checkStateOf(const Json* stored, bool required);
// A click: required boxes toggle false and true; optional ones go false →
// true → removed → false.
Json nextBooleanValue(const Json* stored, bool required);

struct Chip {
    std::string text;
    bool marked = false;
};
// One chip per option, then one per chosen text that is no option, in
// stored order; marked when chosen.
std::vector<Chip> chipsOf(const FieldSpec& spec, const Json* stored);
// The marked chip texts after toggling one, in chip order; null when none.
Json toggledChips(const std::vector<Chip>& chips, std::size_t index);

// The defaults of the fields that have one, in field order; {} for none.
Json defaultsOf(const std::vector<FieldSpec>& fields);
// "#" and i + 1, with ": " and the first non-empty id, words, text or name
// (lists joined by ", ", texts over 40 characters cut with "…").
std::string itemTitle(const Json& item, std::size_t index);
// The actor ids of the cut-scene that holds the path, in list order.
std::vector<std::string> sceneActorIds(const ModuleDocument& document, const JsonPath& path);

// Reference lists: the ids stored (non-texts in their JSON form), the ids
// known (the options, then the ids of the kind), and those the add menu
// offers (known and not yet stored, in known order).
std::vector<std::string> refListCurrent(const Json* stored);
std::vector<std::string> refListKnown(const FieldSpec& spec, const std::vector<std::string>& kindIds);
std::vector<std::string> refListOffered(const std::vector<std::string>& known, const std::vector<std::string>& current);
// The list without the element at the index (null when it becomes empty),
// or with the id appended.
Json refListWithout(const std::vector<std::string>& current, std::size_t index);
Json refListWith(const std::vector<std::string>& current, const std::string& id);

// Int maps: the object with a key added last, or without one (null when it
// becomes empty); a value that is not an object counts as {}.
Json intMapWith(const Json* stored, const std::string& key, const Json& number);
Json intMapWithout(const Json* stored, const std::string& key);
// The known keys not yet present, in options order.
std::vector<std::string> intMapKnownOffered(const FieldSpec& spec, const Json* stored);
// The number a known key is added with (0 without a default).
Json intMapDefaultOf(const FieldSpec& spec, const std::string& key);
// A typed key is added trimmed, unless blank or present; none then.
std::optional<std::string> intMapNewKey(const Json* stored, const std::string& typed);

// Action and step lists: the kinds offered, the kind of an item (none for
// a non-object or an unknown verb) and the fields after its main field (a
// set action gets a value field typed by its variable).
const std::vector<const ActionSpec*>& offeredSpecs(bool steps, bool together);
const ActionSpec* itemSpecOf(const Json& item, bool steps, bool together);
std::vector<FieldSpec> extraFieldsOf(const ActionSpec& spec, const Json& item, const GameModule* module);
// "action" or "step".
const char* itemNoun(bool steps);

} // namespace kestrune
