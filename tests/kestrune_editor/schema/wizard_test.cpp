/*
 * Pins down how a Wizard sets its starting values, judges answers and runs its job. The tests fill
 * Wizard structs by hand and call initial, check and run with an empty FileContext, so no outcome
 * depends on module files. The check tests are tables of answers beside the expected message, with
 * std::nullopt for no problem. Messages are compared in full, so a change of wording, label or
 * field order shows up here.
 */
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/wizard.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using kestrune::testing::FileContext;

namespace {

// Each field sets up one situation: secret is required but shown only once show is true, maxLevels
// is bounded on both sides, count has its own label and no bounds, and kind has a default that the
// wizard's initial values replace. extraCheck refuses a single name, so other problems come from
// the fields.
Wizard sampleWizard() {
    Wizard wizard;
    wizard.title = "Sample";
    wizard.fields = {
        FieldSpec{.key = "name", .kind = FieldKind::text, .required = true},
        FieldSpec{.key = "secret",
                  .kind = FieldKind::text,
                  .required = true,
                  .visibleIf = [](const Json& values) { return values.value("show", false); }},
        FieldSpec{.key = "maxLevels", .kind = FieldKind::integer, .defaultValue = Json(3), .min = 1, .max = 8},
        FieldSpec{.key = "count", .kind = FieldKind::integer, .label = "How many", .defaultValue = Json(5)},
        FieldSpec{.key = "kind", .kind = FieldKind::choice, .defaultValue = Json("cave")},
    };
    wizard.initialValues = [](const WizardContext&, const Json&) { return Json{{"kind", "tower"}, {"extra", 1}}; };
    wizard.extraCheck = [](const WizardContext&, const Json& values) -> std::optional<std::string> {
        if (values.value("name", "") == "taken") return std::string("That name is taken");
        return std::nullopt;
    };
    return wizard;
}

} // namespace

TEST(Wizard, InitialValuesLayThePresetOverTheWizardsOverTheDefaults) {
    const Wizard wizard = sampleWizard();
    const FileContext context;
    // name and secret have no default, so the result leaves their keys out instead of holding
    // null; extra belongs to no field and still comes through.
    EXPECT_EQ(wizard.initial(context, Json::object()),
              Json::parse(R"({"maxLevels": 3, "count": 5, "kind": "tower", "extra": 1})"));
    // kind passes through all three layers: cave from the field, tower from initialValues, mine
    // from the preset, and the last wins.
    EXPECT_EQ(wizard.initial(context, Json{{"kind", "mine"}, {"maxLevels", 7}, {"map", "town"}}),
              Json::parse(R"({"maxLevels": 7, "count": 5, "kind": "mine", "extra": 1, "map": "town"})"));
}

TEST(Wizard, CheckReportsTheFirstProblemOfTheShownFieldsThenItsOwn) {
    const Wizard wizard = sampleWizard();
    const FileContext context;
    struct Case {
        const char* values;
        std::optional<std::string> problem;
    };
    // The first row has two faults, a blank name and 0 levels; fields are judged in their listed
    // order, so only the name is reported. A label is made from the key, maxLevels turning into
    // "Max levels", unless the field brings its own, as count does. A null counts as no answer.
    // The last row gets as far as extraCheck because its fields pass.
    const Case cases[] = {
        {R"({"name": "   ", "maxLevels": 0})", "Name is required"},
        {R"({"maxLevels": 2})", "Name is required"},
        // A hidden required field is skipped, a shown one is not.
        {R"({"name": "Ann", "maxLevels": 2})", std::nullopt},
        {R"({"name": "Ann", "show": true})", "Secret is required"},
        {R"({"name": "Ann", "maxLevels": "12a"})", "Max levels: not a whole number"},
        {R"({"name": "Ann", "maxLevels": 1.5})", "Max levels: not a whole number"},
        {R"({"name": "Ann", "maxLevels": 0})", "Max levels: at least 1"},
        {R"({"name": "Ann", "maxLevels": 9})", "Max levels: at most 8"},
        {R"({"name": "Ann", "maxLevels": 8, "count": true})", "How many: not a whole number"},
        {R"({"name": "Ann", "maxLevels": null, "count": -100})", std::nullopt},
        {R"({"name": "taken", "maxLevels": 8})", "That name is taken"},
    };
    for (const Case& c : cases) EXPECT_EQ(wizard.check(context, Json::parse(c.values)), c.problem) << c.values;
}

TEST(Wizard, AnAnswerOfAnotherTypeThanTheTextItsFieldHoldsIsMissing) {
    Wizard wizard;
    wizard.fields = {
        FieldSpec{.key = "name", .kind = FieldKind::text, .required = true},
        FieldSpec{.key = "story", .kind = FieldKind::longText, .required = true},
        FieldSpec{.key = "map", .kind = FieldKind::ref, .ref = RefKind::map, .required = true},
        FieldSpec{.key = "kind", .kind = FieldKind::choice, .options = {"cave", "tower"}, .required = true},
        FieldSpec{.key = "if", .kind = FieldKind::condition, .label = "Only if", .required = true},
        // A scalar text field holds true, false and whole numbers as they are.
        FieldSpec{.key = "value", .kind = FieldKind::text, .required = true, .scalar = true},
    };
    const FileContext context;
    const Json answered{{"name", "Ann"}, {"story", "Once."}, {"map", "town"}, {"kind", "cave"}, {"if", "x > 1"}, {"value", 12}};
    // The full set of answers must pass first; otherwise a case below could report a field it did
    // not touch.
    ASSERT_EQ(wizard.check(context, answered), std::nullopt);
    const struct {
        const char* key;
        Json wrong;
        std::optional<std::string> problem;
    } cases[] = {
        {"name", 0, "Name is required"},
        {"name", true, "Name is required"},
        {"name", Json::array({"Ann"}), "Name is required"},
        {"story", 3, "Story is required"},
        {"map", 0, "Map is required"},
        {"map", Json::object(), "Map is required"},
        {"kind", 1, "Kind is required"},
        {"if", false, "Only if is required"},
        {"value", true, std::nullopt},
        {"value", Json::array(), "Value is required"},
    };
    for (const auto& c : cases) {
        Json values = answered;
        values[c.key] = c.wrong;
        EXPECT_EQ(wizard.check(context, values), c.problem) << c.key << " " << c.wrong.dump();
    }
}

TEST(Wizard, AChoiceTakesOnlyItsOptions) {
    Wizard wizard;
    wizard.fields = {
        FieldSpec{.key = "kind", .kind = FieldKind::choice, .options = {"cave", "tower"}},
        FieldSpec{.key = "mode",
                  .kind = FieldKind::choice,
                  .options = {"a", "b"},
                  .visibleIf = [](const Json& values) { return values.value("show", false); }},
        // Without options there is nothing to hold the answer to.
        FieldSpec{.key = "style", .kind = FieldKind::choice},
    };
    const FileContext context;
    // Blanks around an answer are ignored but case is not. An empty string is refused although the
    // field is optional, whereas a missing key is accepted.
    const struct {
        const char* values;
        std::optional<std::string> problem;
    } cases[] = {
        {R"({"kind": "cave"})", std::nullopt},
        {R"({"kind": " tower "})", std::nullopt},
        {R"({"kind": "castle"})", "Kind: one of cave, tower"},
        {R"({"kind": "Cave"})", "Kind: one of cave, tower"},
        {R"({"kind": ""})", "Kind: one of cave, tower"},
        // Another type reads as no answer, as it would be written.
        {R"({"kind": 3})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"mode": "z"})", std::nullopt},
        {R"({"mode": "z", "show": true})", "Mode: one of a, b"},
        {R"({"style": "anything"})", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(wizard.check(context, Json::parse(c.values)), c.problem) << c.values;
}

TEST(Wizard, RunUsesTheAsyncJobOffTheCallingThreadElseTheBuild) {
    Wizard wizard = sampleWizard();
    const FileContext context;
    wizard.build = [](const WizardContext&, const Json& values) {
        WizardResult result;
        result.title = "built " + values.value("name", "");
        return result;
    };
    EXPECT_EQ(wizard.run(context, Json{{"name", "Ann"}}).get().title, "built Ann");

    const std::thread::id caller = std::this_thread::get_id();
    // The outer function reads the values and returns the job. The job holds its own copies of the
    // name and the thread id, so it refers to nothing that may be gone when it runs on another
    // thread.
    wizard.runAsync = [caller](const WizardContext&, const Json& values) -> Wizard::Job {
        const std::string name = values.value("name", "");
        return [caller, name] {
            if (std::this_thread::get_id() == caller) throw std::runtime_error("ran on the calling thread");
            WizardResult result;
            result.title = "ran " + name;
            return result;
        };
    };
    // build is still set, so "ran Bo" instead of "built Bo" shows that runAsync takes precedence.
    EXPECT_EQ(wizard.run(context, Json{{"name", "Bo"}}).get().title, "ran Bo");

    wizard.runAsync = [](const WizardContext&, const Json&) -> Wizard::Job {
        return []() -> WizardResult { throw std::runtime_error("no room for a town"); };
    };
    auto failed = wizard.run(context, Json::object());
    // EXPECT_THROW looks only at the type, so the inner handler compares the message and then
    // rethrows for the macro to see.
    EXPECT_THROW(
        {
            try {
                failed.get();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "no room for a town");
                throw;
            }
        },
        std::runtime_error);
}
