/*
 * Builds the table of cut-scene steps once and finds the entry for a stored step. Each entry is
 * put together by step() from a main field, whose key is the verb, and extra fields.
 * ownedStepSpecs holds the objects; the two public lists hold pointers into it, so one step has
 * the same address in both. The order in buildStepSpecs matters, because togetherStepSpecs cuts
 * its part out by position.
 */
#include "kestrune_editor/schema/step_specs.hpp"

#include <string>

#include "kestrune_editor/schema/help_texts.hpp"
#include "kestrune_engine/data/cutscene_def.hpp"

namespace kestrune {

namespace {

using Kind = FieldKind;

// The actor a step moves or lets speak: one of the scene's actor ids.
FieldSpec who(const char* verb, const char* label = nullptr, const char* help = nullptr) {
    // The verb is the field's key, so the actor's id is stored under the verb itself, as in
    // {"show": "guard"}.
    return FieldSpec{.key = verb, .kind = Kind::ref, .label = label ? label : "Actor",
                     .help = help ? help : "", .ref = RefKind::actor, .required = true,
                     .defaultValue = ""};
}

// Every step can be skipped by a condition; the field stands last.
std::vector<FieldSpec> withIf(std::vector<FieldSpec> extra) {
    // Appending here keeps the condition last for each step built by step(), including those that
    // pass no extras, such as show and hide.
    extra.push_back(FieldSpec{
        .key = "if", .kind = Kind::condition, .label = "Only if",
        .help = "empty = always; else the step is skipped when false, e.g. has_item(\"key\")"});
    return extra;
}

FieldSpec square(const char* key) {
    // There is no upper bound, since the size of the scene's map is not known here.
    return FieldSpec{.key = key, .kind = Kind::integer, .defaultValue = 0, .min = 0};
}

ActionSpec step(const char* key, const char* label, FieldSpec main,
                std::vector<FieldSpec> extra = {}) {
    return ActionSpec(key, label, std::move(main), withIf(std::move(extra)));
}

// The sound, set_tile and music steps are not the actions of the same verbs:
// steps require their sound and music, and a scene's tile change has no map.
std::vector<ActionSpec> buildStepSpecs() {
    std::vector<ActionSpec> specs;
    // The "wait" field here shares its key with the pause step below. {"say": "", "wait": 800} is
    // still a say step, since "say" wins over other verbs, and goes on after 800 ms.
    specs.push_back(step(
        "say", "Say (message scroll)",
        who("say", "Speaker",
            "(narration) = no speaker; the text waits for a key unless \"wait\" is set"),
        {FieldSpec{.key = "text", .kind = Kind::longText, .help = kPlaceholderHelp,
                   .defaultValue = ""},
         FieldSpec{.key = "wait", .kind = Kind::integer,
                   .help = "go on by itself after this many ms; empty = wait for a key ([MORE])",
                   .min = 0},
         FieldSpec{.key = "portrait", .kind = Kind::ref,
                   .help = "empty = the speaker's portrait; picture over the roster box (PNG up "
                           "to 120×64; import on the Art & sound page)",
                   .ref = RefKind::picture},
         FieldSpec{.key = "window", .kind = Kind::boolean,
                   .help = "show in a text window instead of the message scroll"}}));
    specs.push_back(step("wait", "Pause",
                         FieldSpec{.key = "wait", .kind = Kind::integer, .label = "ms",
                                   .defaultValue = 500, .min = 0}));
    // A path of NNE with ms at 200 walks three squares in 600 ms.
    specs.push_back(step(
        "move", "Walk an actor", who("move"),
        {FieldSpec{.key = "path", .kind = Kind::text,
                   .help = "one letter per square: N, E, S, W (e.g. NNE); on the canvas: select "
                           "the step, then click the squares",
                   .defaultValue = ""},
         FieldSpec{.key = "ms", .kind = Kind::integer,
                   .help = "time per square; empty = the scene's step time", .min = 0}}));
    specs.push_back(step("show", "Show an actor", who("show")));
    specs.push_back(step("hide", "Hide an actor", who("hide")));
    specs.push_back(step("place", "Put an actor on a square", who("place"),
                         {square("x"), square("y")}));
    // As a required field its empty entry reads "(choose)" and is reported as "" instead of none,
    // which leaves the verb in the step with a value that means hide.
    specs.push_back(step("portrait", "Show / hide a portrait",
                         FieldSpec{.key = "portrait", .kind = Kind::ref,
                                   .help = "(choose) = hide it", .ref = RefKind::picture,
                                   .required = true, .defaultValue = ""}));
    specs.push_back(step("sound", "Play sound",
                         FieldSpec{.key = "sound", .kind = Kind::ref, .ref = RefKind::sound,
                                   .required = true}));
    // Tile, x and y lie inside the set_tile object, while place keeps its x and y beside the verb.
    // The default names all three keys, so a new step starts with a complete object.
    specs.push_back(step(
        "set_tile", "Change a tile (this scene only)",
        FieldSpec{.key = "set_tile", .kind = Kind::object,
                  .fields = {FieldSpec{.key = "tile", .kind = Kind::ref, .ref = RefKind::tile,
                                       .required = true},
                             square("x"), square("y")},
                  .defaultValue = Json{{"x", 0}, {"y", 0}, {"tile", ""}}}));
    // The steps from here on fall outside the part that togetherStepSpecs takes.
    specs.push_back(step("music", "Change music",
                         FieldSpec{.key = "music", .kind = Kind::ref, .ref = RefKind::music,
                                   .required = true}));
    specs.push_back(step("camera", "Move the camera (map stage)",
                         FieldSpec{.key = "camera", .kind = Kind::object,
                                   .fields = {square("x"), square("y")},
                                   .defaultValue = Json{{"x", 0}, {"y", 0}}}));
    // This verb is not in togetherStepSpecs, so a together step inside another finds no spec
    // there.
    specs.push_back(step("together", "Together (at the same time)",
                         FieldSpec{.key = "together", .kind = Kind::steps, .label = "Steps",
                                   .defaultValue = Json::array()}));
    return specs;
}

// The step objects themselves, in stepSpecs order; never changed after.
const std::vector<ActionSpec>& ownedStepSpecs() {
    // The vector must not grow or be replaced once built, because the public lists point at its
    // elements.
    static const std::vector<ActionSpec> specs = buildStepSpecs();
    return specs;
}

} // namespace

const std::vector<const ActionSpec*>& stepSpecs() {
    static const std::vector<const ActionSpec*> list = [] {
        std::vector<const ActionSpec*> pointers;
        // The loop variable has to be a reference; the address of a copy would dangle after each
        // turn.
        for (const ActionSpec& spec : ownedStepSpecs()) pointers.push_back(&spec);
        return pointers;
    }();
    return list;
}

// The end is exclusive, so indexes 2 to 8 give seven steps. Adding, removing or moving a step at
// or before set_tile means adjusting both offsets to match. The pointers are copied from
// stepSpecs, which builds itself on the first call.
const std::vector<const ActionSpec*>& togetherStepSpecs() {
    // Rows 3 to 9 of stepSpecs, move to set_tile.
    static const std::vector<const ActionSpec*> list(stepSpecs().begin() + 2,
                                                     stepSpecs().begin() + 9);
    return list;
}

const ActionSpec* stepSpecOf(const Json& step, bool together) {
    // The verb is read exactly as the engine reads it, so the editor never
    // shows a step as a kind the game would not play it as.
    const std::optional<std::string_view> verb = CutsceneDef::stepVerbOf(step);
    if (!verb) return nullptr;
    // A music step is found with together unset but gives null with it set, so callers must pass
    // the list that the step really lies in and be ready for null.
    for (const ActionSpec* spec : together ? togetherStepSpecs() : stepSpecs()) {
        if (spec->key() == *verb) return spec;
    }
    return nullptr;
}

} // namespace kestrune
