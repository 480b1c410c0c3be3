#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Shape of a field's JSON value, and so the editor a form builds for it.
enum class FieldKind {
    text,        // one-line text; a scalar field may hold true, false or a whole number
    longText,    // multi-line text, stored as typed
    textList,    // list of texts, one per line
    integer,     // whole number within min and max
    boolean,     // true or false
    choice,      // one of options
    flags,       // list of texts, normally from options
    ref,         // an id of the kind ref
    refList,     // list of ids of the kind ref, or values from options
    range,       // [low, high] whole numbers
    position,    // an object edited like object
    condition,   // condition expression text
    actions,     // list of action objects
    steps,       // list of cut-scene step objects
    object,      // object with the keys of fields
    list,        // list of objects, each with the keys of fields
    intMap,      // object from keys to whole numbers
    number,      // any number, whole or not
    intList,     // list of whole numbers
};

// The kind of id that a reference holds: what a picker offers.
enum class RefKind {
    tile,
    item,
    spell,
    monster,
    klass,
    arena,
    variable,
    map,
    place,
    dungeon,
    shop,
    npc,
    sprite,
    music,
    sound,
    stat,
    mapFile,
    dungeonFile,
    theme,
    picture,
    cutscene,
    actor,  // the actor ids of the cut-scene being edited; the form supplies them
};

// Decides whether a field is shown, given the object that holds the field.
using VisibleIf = std::function<bool(const Json& holder)>;

// One editable key of a JSON object. Build it with designated initializers:
// key and kind, then any of the other members by name, in this order; the
// others keep the values written here. Spec values are shared read-only.
struct FieldSpec {
    std::string key{};
    FieldKind kind = FieldKind::text;
    // Shown instead of the humanized key.
    std::optional<std::string> label{};
    // One line of help; empty shows none.
    std::string help{};
    // choice and flags: the values offered, in order; refList: values accepted
    // besides ids ("any", "*"); intMap: the known keys in the order offered.
    std::vector<std::string> options{};
    // ref and refList: the kind of id held; intMap: the kind of its keys.
    std::optional<RefKind> ref{};
    // Sub-fields of an object, or of each item of a list.
    std::vector<FieldSpec> fields{};
    // The form marks the label and keeps an emptied value instead of removing
    // the key; a new entity gets its id only from a required id field.
    bool required = false;
    // What a new object gets under key. A default that is not text also makes
    // a text field scalar.
    std::optional<Json> defaultValue{};
    std::optional<int64_t> min{};
    std::optional<int64_t> max{};
    // Without a predicate the field is always shown.
    VisibleIf visibleIf{};
    // Tooltip per option or known key.
    std::map<std::string, std::string> optionHints{};
    // Value an int map gets for a known key when it is added (0 without one).
    std::map<std::string, Json> optionDefaults{};
    // Typed "true", "false" and whole numbers are stored as JSON values.
    bool scalar = false;
    // Kind of random name the dice button fills in: "person", "place",
    // "region", "town", "site" or "shop". Without it there is no dice button.
    std::optional<std::string> nameKind{};
    // An answer that holds for the one run it was given to (a tick that
    // consents to replacing the author's work): it is recorded with that
    // run, but running the run again never carries it over.
    bool oneTime = false;

    // The label when set, else the key made readable ("joinClass" reads
    // "Join class").
    std::string title() const;

private:
    static std::string humanize(const std::string& key);
};

} // namespace kestrune
