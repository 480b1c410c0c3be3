/*
 * Holds the table of cutscene steps to its exact contents: order, labels, freshly created JSON and
 * the fields of each form. Specs are handed out as pointers to shared objects, so several tests
 * compare addresses to tell a reused spec from one that merely looks alike. Recognition goes the
 * other way, from a step's JSON back to its spec, and depends on whether the step stands inside
 * "together". Adding or changing a step means updating the creation table, the row table and, for
 * simultaneous steps, the list of seven.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/action_specs.hpp"
#include "kestrune_editor/schema/help_texts.hpp"
#include "kestrune_editor/schema/step_specs.hpp"
#include "tests/kestrune_editor/schema/schema_test_support.hpp"

namespace kestrune {
namespace {

using testing::expectRows;
using testing::fieldAt;
using testing::FieldRow;
using testing::keyOutline;

// Returns the shared spec itself, not a copy, because a later test compares its address. An
// unknown key throws, so a misspelt verb fails the test instead of dereferencing null.
const ActionSpec& stepSpec(const std::string& key) {
    for (const ActionSpec* spec : stepSpecs()) {
        if (spec->key() == key) return *spec;
    }
    throw std::out_of_range("no step " + key);
}

// A new step holds its verb's field and those further fields that have a default. "move" therefore
// gets an empty "path" but no "ms", and "sound", required without a default, starts as null. The
// created JSON is compared as text, so key order counts: "set_tile" is created as x, y, tile
// although its form lists tile first.
TEST(StepSpecs, TableOrderLabelsAndNewSteps) {
    const struct {
        const char* key;
        const char* label;
        const char* created;
        const char* extra;
    } cases[] = {
        {"say", "Say (message scroll)", R"({"say":"","text":""})", "text wait portrait window if"},
        {"wait", "Pause", R"({"wait":500})", "if"},
        {"move", "Walk an actor", R"({"move":"","path":""})", "path ms if"},
        {"show", "Show an actor", R"({"show":""})", "if"},
        {"hide", "Hide an actor", R"({"hide":""})", "if"},
        {"place", "Put an actor on a square", R"({"place":"","x":0,"y":0})", "x y if"},
        {"portrait", "Show / hide a portrait", R"({"portrait":""})", "if"},
        {"sound", "Play sound", R"({"sound":null})", "if"},
        {"set_tile", "Change a tile (this scene only)", R"({"set_tile":{"x":0,"y":0,"tile":""}})",
         "if"},
        {"music", "Change music", R"({"music":null})", "if"},
        {"camera", "Move the camera (map stage)", R"({"camera":{"x":0,"y":0}})", "if"},
        {"together", "Together (at the same time)", R"({"together":[]})", "if"},
    };
    const auto& specs = stepSpecs();
    // Must stop the test on a mismatch, since the loop indexes the case table by the position of
    // the spec.
    ASSERT_EQ(specs.size(), std::size(cases));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const ActionSpec& spec = *specs[i];
        EXPECT_EQ(spec.key(), cases[i].key);
        EXPECT_EQ(spec.label(), cases[i].label);
        // The verb doubles as the key of the main field, which is how the JSON of a step names its
        // own kind.
        EXPECT_EQ(spec.main().key, spec.key());
        EXPECT_EQ(compactText(spec.create()), cases[i].created) << spec.key();
        EXPECT_EQ(keyOutline(spec.extra()), cases[i].extra) << spec.key();
        // The condition closes the form of every step. It has no default, so new steps are created
        // without an "if".
        const FieldSpec& onlyIf = spec.extra().back();
        EXPECT_EQ(onlyIf.kind, FieldKind::condition);
        EXPECT_EQ(onlyIf.title(), "Only if");
        EXPECT_EQ(onlyIf.help,
                  "empty = always; else the step is skipped when false, e.g. has_item(\"key\")");
        EXPECT_FALSE(onlyIf.defaultValue);
    }
}

TEST(StepSpecs, TogetherStepsAreTheSameSpecObjects) {
    const auto& together = togetherStepSpecs();
    ASSERT_EQ(together.size(), 7u);
    const char* keys[] = {"move", "show", "hide", "place", "portrait", "sound", "set_tile"};
    for (std::size_t i = 0; i < together.size(); ++i) {
        EXPECT_EQ(together[i]->key(), keys[i]);
        // The simultaneous steps are a contiguous run of the full table starting after "say" and
        // "wait", so index 0 here is index 2 there and "set_tile" is 6 + 2 = 8. Inserting a step
        // before or within that run breaks this offset.
        EXPECT_EQ(together[i], stepSpecs()[i + 2]);
    }
}

TEST(StepSpecs, RecognitionByTheStepsOneVerb) {
    // Only the presence of a verb key matters, not its value: an empty "say" and a null "camera"
    // are recognised. "say" wins over a "move" beside it, but "move" together with "show" is
    // ambiguous and gives nothing. Keys such as "path", "text" and "if" are no verbs and do not
    // disturb the match. An empty object and an array also yield null rather than an error.
    const struct {
        const char* step;
        bool together;
        const char* key;  // nullptr: recognised as nothing
    } cases[] = {
        {R"({"say":"guard","move":"guard"})", false, "say"},
        {R"({"text":"Hi","say":""})", false, "say"},
        {R"({"move":"a","show":"b"})", false, nullptr},
        {R"({"move":"a","path":"NNE"})", false, "move"},
        {R"({"wait":500,"if":"x"})", false, "wait"},
        {R"({"together":[]})", false, "together"},
        {R"({"camera":null})", false, "camera"},
        {R"({"message":"HI"})", false, nullptr},
        {R"({})", false, nullptr},
        {R"([1])", false, nullptr},
        // Inside "together" only the seven simultaneous steps exist.
        {R"({"say":"x"})", true, nullptr},
        {R"({"wait":500})", true, nullptr},
        {R"({"music":"m"})", true, nullptr},
        {R"({"together":[]})", true, nullptr},
        {R"({"move":"x"})", true, "move"},
        {R"({"set_tile":{}})", true, "set_tile"},
    };
    for (const auto& c : cases) {
        const ActionSpec* spec = stepSpecOf(parseJson(c.step), c.together);
        if (c.key) {
            ASSERT_NE(spec, nullptr) << c.step;
            EXPECT_EQ(spec->key(), c.key) << c.step;
        } else {
            // The suffix tells the two contexts apart in a failure message, since the same JSON
            // may be a valid step outside "together".
            EXPECT_EQ(spec, nullptr) << c.step << (c.together ? " together" : "");
        }
    }
}

// Round trip from spec to JSON and back. It would fail if create() wrote a second verb key or left
// out its own, and it compares addresses, so an equal copy is not enough.
TEST(StepSpecs, NewStepsAreRecognisedAsTheirOwnSpec) {
    for (const ActionSpec* spec : stepSpecs()) {
        EXPECT_EQ(stepSpecOf(spec->create(), false), spec) << spec->key();
    }
    for (const ActionSpec* spec : togetherStepSpecs()) {
        EXPECT_EQ(stepSpecOf(spec->create(), true), spec) << spec->key();
    }
}

TEST(StepSpecs, ActorFieldsAndStepsThatDifferFromActions) {
    for (const char* verb : {"say", "move", "show", "hide", "place"}) {
        const FieldSpec& actor = stepSpec(verb).main();
        EXPECT_EQ(actor.kind, FieldKind::ref) << verb;
        EXPECT_EQ(actor.ref, RefKind::actor) << verb;
        EXPECT_TRUE(actor.required) << verb;
        EXPECT_EQ(actor.defaultValue, Json("")) << verb;
        // Only the speaker of "say" has a title of its own; the other four share "Actor".
        EXPECT_EQ(actor.title(), std::string(verb) == "say" ? "Speaker" : "Actor") << verb;
    }
    EXPECT_EQ(stepSpec("say").main().help,
              "(narration) = no speaker; the text waits for a key unless \"wait\" is set");
    EXPECT_EQ(stepSpec("move").main().help, "");
    EXPECT_EQ(fieldAt(stepSpec("say").extra(), {"text"}).help, std::string(kPlaceholderHelp));
    EXPECT_EQ(stepSpec("wait").main().title(), "ms");
    EXPECT_EQ(stepSpec("together").main().title(), "Steps");
    EXPECT_EQ(stepSpec("together").main().kind, FieldKind::steps);

    // Steps require their sound and music; a scene's tile change has no map.
    for (const char* verb : {"sound", "music", "set_tile"}) {
        const ActionSpec* asAction = nullptr;
        for (const ActionSpec* spec : actionSpecs()) {
            if (spec->key() == verb) asAction = spec;
        }
        // Without this check a verb missing from the action table would leave a null pointer, and
        // the inequality below would then hold for the wrong reason.
        ASSERT_NE(asAction, nullptr);
        EXPECT_NE(asAction, &stepSpec(verb)) << verb;
    }
    EXPECT_TRUE(stepSpec("sound").main().required);
    EXPECT_TRUE(stepSpec("music").main().required);
    // The tile's position needs only its own coordinates here, so a "map" sub-field taken over
    // from the action would show up in this outline.
    EXPECT_EQ(keyOutline(stepSpec("set_tile").main().fields), "tile x y");
    EXPECT_EQ(keyOutline(stepSpec("camera").main().fields), "x y");
}

// The verb's own field, then the further ones, as one form.
std::vector<FieldSpec> fieldsOf(const ActionSpec& spec) {
    // Copies the specs into a new list with the main field first, so the shared specs stay
    // untouched and row 0 of each table is the verb's own field.
    std::vector<FieldSpec> fields{spec.main()};
    fields.insert(fields.end(), spec.extra().begin(), spec.extra().end());
    return fields;
}

// Every field of every step, row by row (see the actions).
TEST(StepSpecs, EveryFieldRow) {
    const std::string ph = kPlaceholderHelp;
    // Shared by all steps because each form ends with the same condition. The shape has no "def="
    // part, which also proves that no default is set.
    const FieldRow onlyIf{
        "if", "condition label=Only if",
        "empty = always; else the step is skipped when false, e.g. has_item(\"key\")"};
    // Each shape lists all set properties in a fixed order, so an additional minimum, default or
    // visibility rule fails the row even if nothing else changed. "together" has no rows below it:
    // its nested steps are edited by the field's kind, not described as sub-fields.
    const struct {
        const char* key;
        std::vector<FieldRow> rows;
    } cases[] = {
        {"say",
         {
             {"say", "ref label=Speaker ref=actor req def=\"\"",
              "(narration) = no speaker; the text waits for a key unless \"wait\" is set"},
             {"text", "longText def=\"\"", ph},
             {"wait", "integer min=0",
              "go on by itself after this many ms; empty = wait for a key ([MORE])"},
             {"portrait", "ref ref=picture",
              "empty = the speaker's portrait; picture over the roster box (PNG up to 120×64; "
              "import on the Art & sound page)"},
             {"window", "boolean", "show in a text window instead of the message scroll"},
             onlyIf,
         }},
        {"wait",
         {
             {"wait", "integer label=ms def=500 min=0", ""},
             onlyIf,
         }},
        {"move",
         {
             {"move", "ref label=Actor ref=actor req def=\"\"", ""},
             {"path", "text def=\"\"",
              "one letter per square: N, E, S, W (e.g. NNE); on the canvas: select the step, then "
              "click the squares"},
             {"ms", "integer min=0", "time per square; empty = the scene's step time"},
             onlyIf,
         }},
        {"show",
         {
             {"show", "ref label=Actor ref=actor req def=\"\"", ""},
             onlyIf,
         }},
        {"hide",
         {
             {"hide", "ref label=Actor ref=actor req def=\"\"", ""},
             onlyIf,
         }},
        {"place",
         {
             {"place", "ref label=Actor ref=actor req def=\"\"", ""},
             {"x", "integer def=0 min=0", ""},
             {"y", "integer def=0 min=0", ""},
             onlyIf,
         }},
        {"portrait",
         {
             {"portrait", "ref ref=picture req def=\"\"", "(choose) = hide it"},
             onlyIf,
         }},
        {"sound",
         {
             {"sound", "ref ref=sound req", ""},
             onlyIf,
         }},
        {"set_tile",
         {
             {"set_tile", "object def={\"x\":0,\"y\":0,\"tile\":\"\"}", ""},
             {"set_tile/tile", "ref ref=tile req", ""},
             {"set_tile/x", "integer def=0 min=0", ""},
             {"set_tile/y", "integer def=0 min=0", ""},
             onlyIf,
         }},
        {"music",
         {
             {"music", "ref ref=music req", ""},
             onlyIf,
         }},
        {"camera",
         {
             {"camera", "object def={\"x\":0,\"y\":0}", ""},
             {"camera/x", "integer def=0 min=0", ""},
             {"camera/y", "integer def=0 min=0", ""},
             onlyIf,
         }},
        {"together",
         {
             {"together", "steps label=Steps def=[]", ""},
             onlyIf,
         }},
    };
    const auto& specs = stepSpecs();
    ASSERT_EQ(specs.size(), std::size(cases));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        EXPECT_EQ(specs[i]->key(), cases[i].key);
        // Paths and shapes are compared for every row, and the help as well because each row here
        // supplies one, an empty string meaning that there must be none.
        expectRows(fieldsOf(*specs[i]), cases[i].rows, cases[i].key);
    }
}

} // namespace
} // namespace kestrune
