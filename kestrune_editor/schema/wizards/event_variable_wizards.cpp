// The creation wizards for the module's logic: an event on a map with one
// outcome, and a variable.

#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/wizards/creation_rules.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"

namespace kestrune {

namespace {

// ----------------------------------------------------------------- event

const char* const triggerHelp =
    "step: walk onto the area; search; look: L + direction at the area (signs, a read action); use_item; enter: "
    "arrive on the map; turn: every turn; klimb / descend: K / D on the area (stairs between floors)";

// The used item shows as it does in the event form: only for "use_item".
VisibleIf usedItemShown() {
    // Borrows the condition from the event form's own "item" field, so a change to that form
    // reaches the wizard as well.
    for (const FieldSpec& field : eventSpec().fields()) {
        if (field.key == "item") return field.visibleIf;
    }
    // Reached only when the event form has no "item" field; the wizard then applies the rule
    // itself.
    return whenAnswer("trigger", {"use_item"});
}

// A whole-number field that is not marked required. Without a `min` it has no lower bound, which
// is how the "gold" field is set up; widths, heights and coordinates pass 1 or 0.
FieldSpec numberField(std::string key, std::string label, int64_t fallback, std::optional<int64_t> min,
                      VisibleIf visibleIf) {
    return FieldSpec{.key = std::move(key),
                     .kind = FieldKind::integer,
                     .label = std::move(label),
                     .defaultValue = Json(fallback),
                     .min = min,
                     .visibleIf = std::move(visibleIf)};
}

std::vector<FieldSpec> eventFields() {
    // The same `hasArea` decides which fields show here and which answers count in `eventCheck`
    // and `eventBuild`. Using another rule in one of the three would let hidden cells block the
    // wizard or reach the event.
    const VisibleIf area = hasArea;
    // The text must equal one of the "outcome" options and the text tested in `outcomeAction`,
    // letter for letter. A mismatch with the options keeps the field hidden; a mismatch with
    // `outcomeAction` drops the action.
    const auto outcome = [](const char* chosen) { return whenAnswer("outcome", {chosen}); };
    return {
        refField("map", std::nullopt, RefKind::map, true),
        FieldSpec{.key = "trigger",
                  .kind = FieldKind::choice,
                  .help = triggerHelp,
                  .options = sortedTexts({"descend", "enter", "klimb", "look", "search", "step", "turn", "use_item"}),
                  .required = true,
                  .defaultValue = "step"},
        refField("item", "Used item", RefKind::item, true, "", usedItemShown()),
        cellField("x", true, area),
        cellField("y", true, area),
        numberField("w", "Width", 1, 1, area),
        numberField("h", "Height", 1, 1, area),
        FieldSpec{.key = "if", .kind = FieldKind::condition, .label = "Only if"},
        FieldSpec{.key = "once", .kind = FieldKind::boolean, .defaultValue = true},
        longTextField("message", std::nullopt, std::nullopt, false, "shown first (optional)"),
        FieldSpec{.key = "outcome",
                  .kind = FieldKind::choice,
                  .label = "Then",
                  .options = {"message", "give item", "gold", "teleport", "fight", "set variable", "end game"},
                  .defaultValue = "message"},
        refField("give", "Item", RefKind::item, true, "", outcome("give item")),
        numberField("gold", "Gold", 50, std::nullopt, outcome("gold")),
        refField("to", "To map", RefKind::place, true, "", outcome("teleport")),
        numberField("tx", "To x", 0, 0, outcome("teleport")),
        numberField("ty", "To y", 0, 0, outcome("teleport")),
        refField("monster", std::nullopt, RefKind::monster, true, "", outcome("fight")),
        FieldSpec{.key = "count",
                  .kind = FieldKind::integer,
                  .help = "0 = the monster's group size",
                  .defaultValue = Json(0),
                  .min = 0,
                  .visibleIf = outcome("fight")},
        refField("variable", std::nullopt, RefKind::variable, true, "", outcome("set variable")),
        FieldSpec{.key = "value",
                  .kind = FieldKind::text,
                  .help = "number, true/false or text",
                  .defaultValue = "1",
                  .visibleIf = outcome("set variable")},
        FieldSpec{.key = "ending",
                  .kind = FieldKind::choice,
                  .options = {"victory", "defeat"},
                  .defaultValue = "victory",
                  .visibleIf = outcome("end game")},
    };
}

// Reports the first problem only, the place before the message. `eventBuild` repeats none of these
// tests, so whatever must not reach the document has to be stopped here.
std::optional<std::string> eventCheck(const WizardContext& context, const Json& values) {
    const std::string map = answerText(values, "map");
    if (hasArea(values)) {
        // `areaError` begins with `posError`, which also reports a map file that is not an object.
        // Only the triggers without an area therefore need the separate test of the file below.
        if (auto problem = areaError(context, map, values)) return problem;
    } else if (const Json* file = context.get(JsonPath("maps/" + map + ".json")); file == nullptr || !file->is_object()) {
        // Appending to a map deleted or broken since the last validation
        // would make a map file that holds nothing but this event.
        return "No map \"" + map + "\"";
    }
    // With "message" as the outcome the text is the event's only action, so an empty one would
    // leave the action list empty. With any other outcome the message may stay empty.
    if (answerText(values, "outcome", "message") == "message" && answerText(values, "message").empty()) {
        return "Type the message";
    }
    return std::nullopt;
}

// The action for the chosen outcome, or none. "message" has no branch because `eventBuild` writes
// its text itself, ahead of this action. The fallbacks repeat the defaults in `eventFields` (50
// gold, cell 0, 0, count 0, "1", "victory"); change both together, or a missing answer will build
// something other than what the form offers.
std::optional<Json> outcomeAction(const std::string& outcome, const Json& values) {
    if (outcome == "give item") return Json{{"give", answerText(values, "give")}};
    if (outcome == "gold") return Json{{"add", "gold"}, {"value", answerInt(values, "gold", 50)}};
    if (outcome == "teleport") {
        return Json{{"teleport",
                     {{"map", answerText(values, "to")}, {"x", answerInt(values, "tx", 0)}, {"y", answerInt(values, "ty", 0)}}}};
    }
    if (outcome == "fight") return Json{{"combat", answerText(values, "monster")}, {"count", answerInt(values, "count", 0)}};
    if (outcome == "set variable") {
        // The field holds text, but the action stores a typed value: "true" becomes a truth value,
        // "0x10" the number 16 and "open" stays text.
        return Json{{"set", answerText(values, "variable")}, {"value", parseScalar(answerText(values, "value", "1"))}};
    }
    if (outcome == "end game") return Json{{"end_game", answerText(values, "ending", "victory")}};
    return std::nullopt;
}

// Turns the answers into a single edit that appends the event to the map's "events" list. Nothing
// is changed here: the result only describes the edit and the path to show.
WizardResult eventBuild(const WizardContext& context, const Json& values) {
    const std::string map = answerText(values, "map");
    const std::string trigger = answerText(values, "trigger", "step");

    Json actions = Json::array();
    // The message is pushed first so that it comes before the outcome. With the text "Found!" and
    // the outcome "gold" at its default, the list is {"message": "Found!"}, then {"add": "gold",
    // "value": 50}.
    if (std::string message = answerText(values, "message"); !message.empty()) actions.push_back({{"message", message}});
    if (std::optional<Json> action = outcomeAction(answerText(values, "outcome", "message"), values)) {
        actions.push_back(std::move(*action));
    }

    Json event = Json::object();
    event["trigger"] = trigger;
    // For "enter" and "turn" any cell or size still among the answers is left out of the event.
    if (hasArea(values)) {
        event["x"] = answerInt(values, "x", 0);
        event["y"] = answerInt(values, "y", 0);
        // A size of 1 is the fallback and is not stored: an area 3 wide and 1 high gets "w": 3 and
        // no "h".
        if (const int64_t w = answerInt(values, "w", 1); w != 1) event["w"] = w;
        if (const int64_t h = answerInt(values, "h", 1); h != 1) event["h"] = h;
    }
    // Written for this trigger alone, so an item picked before the trigger was changed does not
    // stay on the event.
    if (trigger == "use_item") event["item"] = answerText(values, "item");
    if (std::string condition = answerText(values, "if"); !condition.empty()) event["if"] = condition;
    // Stored only when true; a cleared box leaves the key out instead of writing false.
    if (answerBool(values, "once")) event["once"] = true;
    event["actions"] = std::move(actions);

    const JsonPath list("maps/" + map + ".json", {std::string("events")});
    WizardResult result;
    // The list's present length is the index the appended event will have: with 3 events it is 3,
    // and with a missing list 0. This holds because the edit has not been applied yet and adds at
    // the end.
    result.show = list.child(listLength(context, list));
    result.edits.push_back(WizardEdit::appendTo(list, std::move(event)));
    result.title = "New event";
    return result;
}

Wizard makeEventWizard() {
    Wizard wizard;
    wizard.title = "New event";
    wizard.action = "Create";
    wizard.description = "Something that happens on a map. More actions can be added in the event form.";
    wizard.fields = eventFields();
    // Fits without an adapter because the "map", "x" and "y" it returns are also the keys of this
    // form's fields.
    wizard.initialValues = mapDefaults;
    wizard.extraCheck = eventCheck;
    wizard.build = eventBuild;
    return wizard;
}

// -------------------------------------------------------------- variable

Json variableStart(const WizardContext& context, const Json&) {
    // Offers "flag", or "flag_2" when that is taken, then "flag_3" and so on.
    return Json{{"id", uniqueId("flag", context.ids(RefKind::variable))}};
}

// An empty id is no error under the shared id rule, since other entities get one made from their
// name. A variable has no name, so it is `required` on the "id" field that asks for one.
std::optional<std::string> variableCheck(const WizardContext& context, const Json& values) {
    return variableIdError(answerText(values, "id"), context.ids(RefKind::variable));
}

WizardResult variableBuild(const WizardContext& context, const Json& values) {
    // Taken as typed, without `idOf`: there is no name to fall back on, and a clash with another
    // variable is a matter for `variableCheck`.
    const std::string id = answerText(values, "id");
    const std::string type = answerText(values, "type", "bool");
    Json variable = Json::object();
    variable["id"] = id;
    variable["type"] = type;
    // Each branch is wrapped in `Json` because the operator needs one common type. The last branch
    // serves "string", the remaining option; a new type added to the field would also land there
    // and start as text until it gets its own branch.
    variable["initial"] = type == "int" ? Json(0) : type == "bool" ? Json(false) : Json("");
    if (std::string description = answerText(values, "description"); !description.empty()) {
        variable["description"] = description;
    }

    const JsonPath list("variables.json", {std::string("variables")});
    WizardResult result;
    result.show = list.child(listLength(context, list));
    result.edits.push_back(WizardEdit::appendTo(list, std::move(variable)));
    result.title = "New variable " + id;
    return result;
}

Wizard makeVariableWizard() {
    Wizard wizard;
    wizard.title = "New variable";
    wizard.action = "Create";
    wizard.description = "A value conditions can test and actions can change (flags, counters, quest stages).";
    wizard.fields = {
        FieldSpec{.key = "id", .kind = FieldKind::text, .required = true},
        FieldSpec{.key = "type", .kind = FieldKind::choice, .options = sortedTexts({"bool", "int", "string"}), .defaultValue = "bool"},
        FieldSpec{.key = "description", .kind = FieldKind::text},
    };
    wizard.initialValues = variableStart;
    wizard.extraCheck = variableCheck;
    wizard.build = variableBuild;
    return wizard;
}

} // namespace

// Built on the first call and kept until the program ends, so the address that `allWizards` stores
// stays valid.
const Wizard& eventWizard() {
    static const Wizard wizard = makeEventWizard();
    return wizard;
}

const Wizard& variableWizard() {
    static const Wizard wizard = makeVariableWizard();
    return wizard;
}

} // namespace kestrune
