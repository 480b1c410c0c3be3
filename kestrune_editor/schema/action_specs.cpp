/*
 * Holds the tables of action kinds and ready-made action sequences, and finds the kind of a given
 * action. Both tables are built on the first call of their accessor and shared from then on.
 * actionSpecs hands out pointers into one vector, and actionSpecOf returns one of them, so kinds
 * can be compared by address. The defaults given here decide what ActionSpec::create writes: a
 * main field without one becomes null, an extra field without one is absent.
 */
#include "kestrune_editor/schema/action_specs.hpp"

#include <string>

#include "kestrune_editor/schema/help_texts.hpp"

namespace kestrune {

namespace {

using Kind = FieldKind;

// A std::string, so that help literals can be joined to it with +. It is set up with this file's
// globals, so actionSpecs() must not be called from another file's global initialiser.
const std::string kPlaceholder = kPlaceholderHelp;

FieldSpec idRef(const char* key, const char* label, RefKind ref, std::string help = "") {
    // No default is set: as a main field this gives a null under the verb, as in {"give": null},
    // and as an extra field, like the picture of "read", no key at all.
    return FieldSpec{.key = key, .kind = Kind::ref, .label = label, .help = std::move(help),
                     .ref = ref};
}

FieldSpec plainRef(const char* key, RefKind ref) {
    return FieldSpec{.key = key, .kind = Kind::ref, .ref = ref};
}

FieldSpec square(const char* key) {
    // Designated initialisers must follow the order in which FieldSpec declares its members, here
    // and in the table below.
    return FieldSpec{.key = key, .kind = Kind::integer, .defaultValue = 0, .min = 0};
}

// The object defaults below are written out whole: they are not the sum of
// their fields' defaults (a new vehicle has no facing yet, and a new
// set_tile puts its tile last).
std::vector<ActionSpec> buildActionSpecs() {
    // The order matters beyond display: actionSpecOf takes the first kind whose verb the object
    // holds. An extra field must therefore not be named like a verb; an extra called "give" on a
    // later kind would make its actions count as "give".
    std::vector<ActionSpec> specs;
    auto add = [&specs](const char* key, const char* label, FieldSpec main,
                        std::vector<FieldSpec> extra = {}) {
        specs.emplace_back(key, label, std::move(main), std::move(extra));
    };
    add("message", "Show message",
        FieldSpec{.key = "message", .kind = Kind::longText, .help = kPlaceholder,
                  .defaultValue = ""});
    add("read", "Show long text or a picture (sign, letter, painting…)",
        FieldSpec{.key = "read", .kind = Kind::text, .label = "Title",
                  .help = "heading of the text window; may be empty; " + kPlaceholder,
                  .defaultValue = ""},
        {idRef("image", "Picture", RefKind::picture,
               "optional, shown above the text; import pictures on the Art & sound page (PNG up "
               "to 256×128)"),
         FieldSpec{.key = "text", .kind = Kind::longText,
                   .help = "paragraphs separated by a blank line; scrolls if long; may be empty "
                           "with a picture; " +
                           kPlaceholder,
                   .defaultValue = ""}});
    // A new action is {"set": null, "value": 0}: the default is a number although the field is
    // edited as text, since the value may be of several types.
    add("set", "Set variable", idRef("set", "Variable", RefKind::variable),
        {FieldSpec{.key = "value", .kind = Kind::text,
                   .help = "number, true/false or text — matches the variable type",
                   .defaultValue = 0}});
    // Keyed "add", so its drop-down also offers gold and food.
    add("add", "Add to gold/food/variable",
        idRef("add", "What", RefKind::variable, "gold, food or an int variable"),
        {FieldSpec{.key = "value", .kind = Kind::integer, .defaultValue = 1}});
    add("give", "Give item", idRef("give", "Item", RefKind::item));
    add("take", "Take item", idRef("take", "Item", RefKind::item));
    // "who" has no default, so a new action is {"xp": 50}, and the missing key stands for every
    // living member.
    add("xp", "Give experience",
        FieldSpec{.key = "xp", .kind = Kind::integer, .defaultValue = 50, .min = 0},
        {FieldSpec{.key = "who", .kind = Kind::integer,
                   .help = "member number; empty = every living member", .min = 1}});
    add("heal", "Heal",
        FieldSpec{.key = "heal", .kind = Kind::text, .help = "\"all\", \"party\" or an HP amount",
                  .defaultValue = "all", .scalar = true});
    add("cure", "Cure",
        FieldSpec{.key = "cure", .kind = Kind::text,
                  .help = "\"all\", \"party\" or a member number", .defaultValue = "all",
                  .scalar = true});
    add("level_up", "Level up (if enough XP)",
        FieldSpec{.key = "level_up", .kind = Kind::boolean, .defaultValue = true});
    add("join", "NPC joins the party", idRef("join", "NPC", RefKind::npc),
        {FieldSpec{.key = "level", .kind = Kind::text,
                   .help = "optional: a level number, or \"leader\" = the leader's level; empty = "
                           "the class start level",
                   .scalar = true}});
    add("leave", "Companion leaves the party",
        idRef("leave", "NPC", RefKind::npc,
              "a recruited NPC; its gear goes back to the stock and it is found on its map "
              "again"));
    add("remove_npc", "Remove NPC", idRef("remove_npc", "NPC", RefKind::npc),
        {FieldSpec{.key = "forever", .kind = Kind::boolean,
                   .help = "off: gone until the map is entered again; on: gone for the rest of "
                           "the game"}});
    add("teleport", "Teleport party",
        FieldSpec{.key = "teleport", .kind = Kind::object,
                  .fields = {FieldSpec{.key = "map", .kind = Kind::ref,
                                       .help = "a map, or a dungeon (its first level at x, y)",
                                       .ref = RefKind::place, .required = true},
                             square("x"), square("y")},
                  .defaultValue = Json{{"map", ""}, {"x", 0}, {"y", 0}}});
    // The default leaves out "map", which stands for the current map. "teleport" above does write
    // its map, as an empty text, because there the field is required.
    add("set_tile", "Change a map tile",
        FieldSpec{.key = "set_tile", .kind = Kind::object,
                  .fields = {FieldSpec{.key = "tile", .kind = Kind::ref, .ref = RefKind::tile,
                                       .required = true},
                             square("x"), square("y"),
                             FieldSpec{.key = "map", .kind = Kind::ref,
                                       .help = "empty = the current map (maps only, not "
                                               "dungeons)",
                                       .ref = RefKind::map}},
                  .defaultValue = Json{{"x", 0}, {"y", 0}, {"tile", ""}}});
    add("vehicle", "Park a new vehicle",
        FieldSpec{.key = "vehicle", .kind = Kind::object,
                  .fields = {FieldSpec{.key = "kind", .kind = Kind::choice,
                                       .options = {"ship", "horse", "balloon"},
                                       .defaultValue = "ship"},
                             FieldSpec{.key = "map", .kind = Kind::ref, .ref = RefKind::map,
                                       .required = true},
                             square("x"), square("y"),
                             FieldSpec{.key = "facing", .kind = Kind::choice,
                                       .options = {"west", "north", "east", "south"},
                                       .defaultValue = "west"}},
                  .defaultValue = Json{{"kind", "ship"}, {"map", ""}, {"x", 0}, {"y", 0}}});
    // A new fight starts with a count of 1, while the ambush preset below writes 0 to have the
    // group size rolled.
    add("combat", "Start a fight", idRef("combat", "Monster", RefKind::monster),
        {FieldSpec{.key = "count", .kind = Kind::integer,
                   .help = "0 = roll the monster group size", .defaultValue = 1, .min = 0}});
    add("shop", "Open a shop", plainRef("shop", RefKind::shop));
    add("cutscene", "Play a cut-scene",
        idRef("cutscene", "Cut-scene", RefKind::cutscene,
              "plays after this input; the actions below it run at once (put follow-ups in its "
              "\"then\")"));
    add("sound", "Play sound", plainRef("sound", RefKind::sound));
    add("music", "Change music", plainRef("music", RefKind::music));
    add("end_game", "End the game",
        FieldSpec{.key = "end_game", .kind = Kind::choice, .options = {"victory", "defeat"},
                  .defaultValue = "victory"});
    // "then" starts as an empty list and "else" has no default, so a new action is {"if": "",
    // "then": []}.
    add("if", "If … then … else", FieldSpec{.key = "if", .kind = Kind::condition, .defaultValue = ""},
        {FieldSpec{.key = "then", .kind = Kind::actions, .defaultValue = Json::array()},
         FieldSpec{.key = "else", .kind = Kind::actions}});
    return specs;
}

// Presets write "" where an id is still to be chosen.
std::vector<ActionPreset> buildActionPresets() {
    // The action objects here are written by hand and do not pass through ActionSpec::create, so a
    // change to a default above does not reach them. Their verbs must match keys in the table
    // above for actionSpecOf to recognise them.
    return {
        {"Reward: message + gold + XP",
         [] {
             // Json::array is spelled out because a plain brace list can turn into an object: a
             // list of pairs that each start with a text is read as keys and values, which is how
             // the inner Json{{"xp", 50}} becomes {"xp": 50}.
             return Json::array({Json{{"message", "WELL DONE!"}},
                                 Json{{"add", "gold"}, {"value", 100}}, Json{{"xp", 50}}});
         }},
        {"Hand over an item (take one, give another)",
         [] {
             return Json::array(
                 {Json{{"take", ""}}, Json{{"give", ""}}, Json{{"message", "THANK YOU."}}});
         }},
        {"Quest step: set variable + message",
         [] {
             return Json::array(
                 {Json{{"set", ""}, {"value", 1}}, Json{{"message", "YOUR QUEST BEGINS."}}});
         }},
        {"Ambush: message + fight",
         [] {
             return Json::array({Json{{"message", "AMBUSH!"}}, Json{{"combat", ""}, {"count", 0}}});
         }},
        {"Open a passage: message + change a tile",
         [] {
             return Json::array({Json{{"message", "A PASSAGE OPENS!"}},
                                 Json{{"set_tile", Json{{"x", 0}, {"y", 0}, {"tile", ""}}}}});
         }},
        {"Only if the party has an item…",
         [] {
             Json check = Json::object();
             // The empty id sits inside the condition's own quotes, so the text reads has_item("")
             // until an item is chosen.
             check["if"] = "has_item(\"\")";
             check["then"] = Json::array({Json{{"message", "IT FITS."}}});
             check["else"] = Json::array({Json{{"message", "NOTHING HAPPENS."}}});
             return Json::array({std::move(check)});
         }},
    };
}

} // namespace

const std::vector<const ActionSpec*>& actionSpecs() {
    // The vector owns the specs and must not change once built, since the pointers below point
    // into it and growth would move the elements. It has to be declared before the list, whose
    // initialiser reads it.
    static const std::vector<ActionSpec> specs = buildActionSpecs();
    static const std::vector<const ActionSpec*> list = [] {
        std::vector<const ActionSpec*> pointers;
        for (const ActionSpec& spec : specs) pointers.push_back(&spec);
        return pointers;
    }();
    return list;
}

const std::vector<ActionPreset>& actionPresets() {
    static const std::vector<ActionPreset> presets = buildActionPresets();
    return presets;
}

const ActionSpec* actionSpecOf(const Json& action) {
    if (!action.is_object()) return nullptr;
    for (const ActionSpec* spec : actionSpecs()) {
        // Only the presence of the verb counts, so {"give": null} is recognised, while {"value":
        // 1} gives null. An object with two verbs, such as "message" and "give", counts as
        // "message", which comes first in the table.
        if (action.contains(spec->key())) return spec;
    }
    return nullptr;
}

} // namespace kestrune
