/*
 * Checks the action lists of a module and reports what it finds through err and warn, returning
 * nothing. Each action is a JSON object that has to carry exactly one known verb as a key; the
 * verb's value and its sibling keys are then tested by rules of that verb. A list enters through
 * actions(), which gives each entry an indexed path and hands it to action(). The "if" verb leads
 * back into actions() for its branches, so nested lists get the same checks. An action without one
 * clear verb gets a single message and no further tests.
 */
#include "kestrune_engine/data/module_validator.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "kestrune_engine/data/module_info.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

namespace {

using namespace validator_json;

// The verbs of an action, in the order the "needs one of" message lists them.
constexpr std::array<std::string_view, 23> kActionVerbs = {
    "set",  "add",        "give",    "take", "message",  "sound",  "music",    "teleport",
    "join", "level_up",   "heal",    "cure", "xp",       "combat", "set_tile", "end_game",
    "shop", "remove_npc", "vehicle", "read", "cutscene", "leave",  "if"};

// The vehicle message spells these kinds out by hand, so a new kind has to be added in both
// places.
constexpr std::array<std::string_view, 3> kVehicleKinds = {"ship", "horse", "balloon"};
// Compared exactly, so "North" is not accepted. The facing message repeats the four names by hand.
constexpr std::array<std::string_view, 4> kFacings = {"north", "east", "south", "west"};

// The type test has to come first, since str() is meant for strings only.
bool isStringOf(const Json* value, std::string_view text) { return isString(value) && str(*value) == text; }

// Both ends belong to the range: with low 1 and high 4, the values 1 and 4 pass while 0 and 5
// fail.
bool isIntIn(const Json* value, int64_t low, int64_t high) {
    return isInt(value) && wholeNumber(*value) >= low && wholeNumber(*value) <= high;
}

// A value as text: a string as written, anything else in its JSON form
// (numbers in decimal, true, false, null).
std::string textOf(const Json& value) { return value.is_string() ? str(value) : compactText(value); }

} // namespace

// The list holds pointers, and each is dereferenced without a test, so none may be null.
void ModuleValidator::actions(std::string_view file, std::string_view path, const ActionList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index goes into the path of every message: entry 2 of a list at "x.then" is reported
        // as "x.then[2]".
        action(file, std::string(path) + "[" + std::to_string(i) + "]", *list[i]);
    }
}

// Settles the verb first, then runs the one branch for it. Messages about the verb's own value
// carry verbPath, those about a sibling key or the action as a whole carry path. A branch returns
// early when later tests would read a value of the wrong type; otherwise it goes on, so one action
// can give several messages.
void ModuleValidator::action(std::string_view file, std::string_view actionPath, const Json& a) {
    const std::string path(actionPath);
    std::vector<std::string_view> verbs;
    // The object test sits in the loop condition so that a number, string or list yields no verbs
    // and ends in the "needs one of" message. Keys that are no verb, such as "value" or "level",
    // are passed over without a message.
    for (auto it = a.begin(); a.is_object() && it != a.end(); ++it) {
        const auto known = std::find(kActionVerbs.begin(), kActionVerbs.end(), it.key());
        // Stores the table's own text, which is static, and not a view of the JSON key.
        if (known != kActionVerbs.end()) verbs.push_back(*known);
    }
    if (verbs.empty()) {
        err(file, path, "action needs one of: " + joinNames(kActionVerbs, ", "));
        return;
    }
    // With both "give" and "take" present, nothing says which one the other keys belong to, so the
    // message names both and checking stops.
    if (verbs.size() > 1) {
        err(file, path, "action has several verbs [" + joinNames(verbs, ", ") + "]");
        return;
    }
    const std::string_view verb = verbs.front();
    // at() cannot miss here, because the verb was found among the keys of this object.
    const Json& value = a.at(std::string(verb));
    const std::string verbPath = path + "." + std::string(verb);
    const Rules& rules = module_.rules();
    // A reference by the verb's value, of the kind the verb names. Only a
    // string can be an id; any other value is printed as "?" and never
    // found, even beside a record "?".
    const auto reference = [&] {
        if (value.is_string()) {
            refAt(file, path, verb, str(value));
        } else {
            unknown(file, verbPath, tableFor(verb), "?");
        }
    };

    if (verb == "set") {
        // Only the name is checked against the declarations. The "value" below merely has to be
        // there; its type is not compared with the variable's.
        if (!value.is_string() || !isVariable(str(value))) {
            err(file, verbPath, "set needs a declared variable");
        }
        if (member(a, "value") == nullptr) err(file, path, "set needs \"value\"");
    } else if (verb == "add") {
        // gold and food count without being declared. Any other name has to be a declared variable
        // of type "int", so adding to one of another type is an error even though "set" accepts
        // it.
        bool ok = isStringOf(&value, "gold") || isStringOf(&value, "food");
        if (!ok && value.is_string()) {
            const VariableDef* variable = module_.variables().find(str(value));
            ok = variable != nullptr && variable->type == "int";
        }
        if (!ok) err(file, verbPath, "add needs gold, food or a declared int variable");
        if (!isInt(member(a, "value"))) err(file, path, "add needs an integer \"value\"");
    } else if (verb == "give" || verb == "take") {
        reference();
    } else if (verb == "message") {
        if (value.is_string()) {
            // Unknown tokens in the text give warnings only; a value that is no string is an
            // error.
            textTokens(file, verbPath, str(value));
        } else {
            err(file, verbPath, "expected a string");
        }
    } else if (verb == "sound" || verb == "music") {
        // Only the type is tested, the name is not looked up. An empty string passes here, while
        // the cut-scene steps of the same names refuse it.
        if (!value.is_string()) err(file, verbPath, "expected a string");
    } else if (verb == "teleport") {
        const Json* map = member(value, "map");
        if (!isString(map) || !isInt(member(value, "x")) || !isInt(member(value, "y"))) {
            err(file, verbPath, "teleport needs {\"map\", \"x\", \"y\"}");
            // The place test below reads the map as a string, so it must not be reached with a
            // wrong shape.
            return;
        }
        // A teleport may lead into a dungeon; where it lands there is the
        // game's to check, so the position is not.
        if (!isPlace(str(*map))) unknown(file, verbPath, tableFor("map"), str(*map));
    } else if (verb == "join" || verb == "leave" || verb == "remove_npc") {
        // A value that is no string is reported in its JSON form, so "join": 5 names 5, where
        // reference() would print "?".
        if (!value.is_string() || !known(tableFor(verb), str(value))) {
            unknown(file, verbPath, tableFor(verb), textOf(value));
        } else if (verb != "remove_npc" && !joinable().contains(str(value))) {
            // Reached by "join" and "leave" for an npc that exists but is not in joinable(). The
            // action still works, hence a warning and not an error.
            warn(file, verbPath, "npc " + inQuotes(str(value)) + " has no \"joinClass\" (joins as the first class)");
        }
        if (verb == "join") {
            const Json* level = given(a, "level");
            // Tested even when the npc above was unknown, so both mistakes show up in one run.
            // With maxLevel 10, "leader", 1 and 10 pass, while 0 and 11 fail.
            if (level != nullptr && !isStringOf(level, "leader") && !isIntIn(level, 1, rules.maxLevel)) {
                err(file, path + ".level", "level is \"leader\" or 1.." + std::to_string(rules.maxLevel));
            }
        } else if (verb == "remove_npc") {
            const Json* forever = member(a, "forever");
            // The key may be left out, but a number such as 1 does not stand in for true.
            if (forever != nullptr && !forever->is_boolean()) {
                err(file, path + ".forever", "forever must be true or false");
            }
        }
    } else if (verb == "level_up") {
        // Raises every member who has the experience; nothing to check.
    } else if (verb == "heal") {
        // A number is an amount here and has no range, while for "cure" it picks a member and has
        // to lie in 1..partyMax.
        if (!isStringOf(&value, "all") && !isStringOf(&value, "party") && !isInt(&value)) {
            err(file, verbPath, "heal needs \"all\"/\"party\"/amount");
        }
    } else if (verb == "cure") {
        if (!isStringOf(&value, "all") && !isStringOf(&value, "party") && !isIntIn(&value, 1, rules.partyMax)) {
            err(file, verbPath, "cure needs \"all\"/\"party\"/member number");
        }
    } else if (verb == "xp") {
        if (!isInt(&value)) err(file, verbPath, "xp needs an integer amount");
        // Without "who" there is nothing to test. With partyMax 4, member 4 passes and 5 is an
        // error.
        const Json* who = given(a, "who");
        if (who != nullptr && !isIntIn(who, 1, rules.partyMax)) {
            err(file, path + ".who", "who must be a member number 1.." + std::to_string(rules.partyMax));
        }
    } else if (verb == "combat") {
        reference();
    } else if (verb == "set_tile") {
        const Json* tile = member(value, "tile");
        // The position is tested for its type only, as the size of the map is not consulted here.
        if (!isInt(member(value, "x")) || !isInt(member(value, "y")) || !isString(tile)) {
            err(file, verbPath, "set_tile needs {\"x\", \"y\", \"tile\"}");
            return;
        }
        ref(file, verbPath, str(*tile), tableFor("tile"));
        // The map is optional. The name is taken as text before its type is known, so that a
        // number can still be printed by the last branch, which catches unknown names and values
        // that are no string.
        if (const Json* map = given(value, "map")) {
            const std::string name = textOf(*map);
            if (map->is_string() && isMap(name)) {
                // The tile changes on that map; its position is the game's to check.
            } else if (map->is_string() && isDungeon(name)) {
                err(file, verbPath, "set_tile works on maps, not dungeons (" + inQuotes(name) + ")");
            } else {
                unknown(file, verbPath, tableFor("map"), name);
            }
        }
    } else if (verb == "vehicle") {
        const Json* map = member(value, "map");
        const Json* kind = member(value, "kind");
        // The order matters: isOneOf reads the kind as a string, so isString has to be tested
        // before it.
        if (!isInt(member(value, "x")) || !isInt(member(value, "y")) || !isString(map) || !isString(kind) ||
            !isOneOf(str(*kind), kVehicleKinds)) {
            err(file, verbPath, "vehicle needs {\"kind\": ship/horse/balloon, \"map\", \"x\", \"y\"}");
            return;
        }
        const std::string& name = str(*map);
        // The facing is looked at only when the map is known. A dungeon gets a message of its own,
        // because the name exists but is the wrong kind of place.
        if (isMap(name)) {
            const Json* facing = given(value, "facing");
            if (facing != nullptr && !(facing->is_string() && isOneOf(str(*facing), kFacings))) {
                err(file, verbPath, "facing is north/east/south/west");
            }
        } else if (isDungeon(name)) {
            err(file, verbPath, "vehicles stand on maps, not in dungeons (" + inQuotes(name) + ")");
        } else {
            unknown(file, verbPath, tableFor("map"), name);
        }
    } else if (verb == "read") {
        if (value.is_string()) {
            textTokens(file, verbPath, str(value));
        } else {
            err(file, verbPath, "read needs a title string (may be \"\")");
        }
        // The flags below gather what the action offers to show, and the verdict falls at the end.
        // textShape turns false for a text of the wrong form, hasText tells whether there is
        // something to read.
        const std::string textPath = path + ".text";
        const Json* text = given(a, "text");
        bool textShape = true;
        bool hasText = false;
        if (text != nullptr && text->is_string()) {
            textTokens(file, textPath, str(*text));
            // A string of white space counts as no text, so it needs an image beside it.
            hasText = !trimmed(str(*text)).empty();
        } else if (text != nullptr && text->is_array()) {
            // A wrong paragraph does not end the loop, so the tokens of the ones after it are
            // still checked.
            for (const Json& paragraph : *text) {
                if (paragraph.is_string()) {
                    textTokens(file, textPath, str(paragraph));
                } else {
                    textShape = false;
                }
            }
            // Any list with an entry counts as text, even when its paragraphs are blank strings.
            hasText = textShape && !text->empty();
        } else if (text != nullptr) {
            textShape = false;
        }
        const Json* image = given(a, "image");
        // An empty string means no image. A value of another type counts as an image here, so it
        // gets the picture message below and not also the one about missing text.
        const bool hasImage = image != nullptr && !isStringOf(image, "");
        if (hasImage && !(image->is_string() && isPictureId(str(*image)))) {
            err(file, path + ".image", "image must be a picture id (pictures/<id>.png; a-z, 0-9, _)");
        }
        // A text of the wrong form is an error even beside a good image: ["a", 5] fails, while a
        // blank text with an image passes.
        if (!textShape || (!hasText && !hasImage)) {
            err(file, textPath, "read needs \"text\" (a string or a list of paragraph strings) or an \"image\"");
        }
    } else if (verb == "end_game") {
        if (!isStringOf(&value, "victory") && !isStringOf(&value, "defeat")) {
            err(file, verbPath, "end_game is \"victory\" or \"defeat\"");
        }
    } else if (verb == "shop") {
        reference();
    } else if (verb == "cutscene") {
        reference();
    } else if (verb == "if") {
        if (value.is_string()) condition(file, verbPath, str(value));
        // Both branches are checked, whichever way the condition would turn out, and either may be
        // absent. An entry becomes "x[0].then[2]", and an "if" inside it goes the same way one
        // level deeper.
        for (const std::string_view branch : {"then", "else"}) {
            if (const Json* branchList = member(a, branch)) {
                actions(file, path + "." + std::string(branch), list(*branchList));
            }
        }
    }
}

} // namespace kestrune
