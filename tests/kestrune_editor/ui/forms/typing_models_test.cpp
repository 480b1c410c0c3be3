/*
 * Checks the models for text, range and raw JSON editing without a widget: the test plays the box
 * and passes its full text to edit(). Accepted text goes on to the session's document, where the
 * tests read it back with at() and count undo steps with steps(); sync() tells whether the model
 * had to reload from the document. focusGained() starts a new undo step for the text and range
 * models, while RawJsonModel writes only on apply().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kestrune_editor/ui/forms/range_model.hpp"
#include "kestrune_editor/ui/forms/raw_json_model.hpp"
#include "kestrune_editor/ui/forms/text_field_model.hpp"
#include "tests/kestrune_editor/ui/forms/form_test_support.hpp"

namespace kestrune {
namespace {

using testing::FormSession;
using testing::formModule;

const JsonPath kAnn("maps/town.json", {"npcs", 0});

// Types the text one character at a time, as a box reports it.
void type(TextFieldModel& field, const std::string& text, std::string start = "") {
    // edit() takes the whole text each time, so type(level, "3", "12") makes the one call
    // edit("123").
    for (const char c : text) {
        start += c;
        field.edit(start);
    }
}

TEST(TextFieldModel, OneUndoStepPerFocus) {
    FormSession session(formModule());
    TextFieldModel age(*session, kAnn.child("age"), FieldSpec{.key = "age", .kind = FieldKind::integer});
    age.focusGained();
    // Three edits, "1", "12" and "123", share one merge key and so one step; undoing it goes right
    // back to absent.
    type(age, "123");
    EXPECT_EQ(session.at(kAnn.child("age")), "123");
    EXPECT_EQ(age.mergeKey(), "maps/town.json: npcs[0].age#1");
    EXPECT_EQ(session.steps(), 1);
    session->undo();
    EXPECT_EQ(session.at(kAnn.child("age")), "absent");

    TextFieldModel level(*session, kAnn.child("level"), FieldSpec{.key = "level", .kind = FieldKind::integer});
    level.focusGained();
    type(level, "12");
    level.focusGained();
    type(level, "3", "12");
    EXPECT_EQ(session.at(kAnn.child("level")), "123");
    session->undo();
    EXPECT_EQ(session.at(kAnn.child("level")), "12");
}

// One focus, yet three steps: removing the key closes the run of merged edits, so the 6 joins
// neither the removal nor the 5 before it.
TEST(TextFieldModel, ARemovalEndsTheMergeRun) {
    FormSession session(formModule());
    TextFieldModel note(*session, kAnn.child("level"), FieldSpec{.key = "level", .kind = FieldKind::integer});
    note.focusGained();
    note.edit("5");
    note.edit("");
    note.edit("6");
    EXPECT_EQ(session.at(kAnn.child("level")), "6");
    EXPECT_EQ(session.steps(), 3);
}

TEST(TextFieldModel, KeepsTheTypedTextUntilTheDocumentChangesElsewhere) {
    FormSession session(formModule());
    session->set(kAnn.child("weight"), 2);
    TextFieldModel weight(*session, kAnn.child("weight"), FieldSpec{.key = "weight", .kind = FieldKind::number});
    weight.focusGained();
    type(weight, "1.50");
    EXPECT_EQ(session.at(kAnn.child("weight")), "1.5");
    // sync() goes by the stored value, which is still the 1.5 this field wrote, so the typed
    // "1.50" stays. After the undo the document holds 2, which is loaded; the redo then loads
    // "1.5", as the typed form is gone.
    EXPECT_FALSE(weight.sync());
    EXPECT_EQ(weight.text(), "1.50");
    session->undo();
    EXPECT_TRUE(weight.sync());
    EXPECT_EQ(weight.text(), "2");
    session->redo();
    EXPECT_TRUE(weight.sync());
    EXPECT_EQ(weight.text(), "1.5");
    // A letter leaves the stored value and shows why.
    weight.edit("1.5x");
    EXPECT_EQ(weight.error().value_or(""), "not a number");
    EXPECT_EQ(session.at(kAnn.child("weight")), "1.5");
    EXPECT_FALSE(weight.sync());
    EXPECT_EQ(weight.text(), "1.5x");
    // Another path reloads.
    weight.rebind(JsonPath("maps/town.json", {"npcs", 1, "name"}), FieldSpec{.key = "name", .kind = FieldKind::text});
    EXPECT_EQ(weight.text(), "Bob");
}

TEST(TextFieldModel, BoundsRequiredAndBlanks) {
    FormSession session(formModule());
    TextFieldModel level(*session, kAnn.child("level"),
                         FieldSpec{.key = "level", .kind = FieldKind::integer, .required = true, .min = 1});
    // A number below the minimum is still written and only flagged, unlike text such as "1.5x",
    // which leaves the stored value alone.
    level.edit("0");
    EXPECT_EQ(session.at(kAnn.child("level")), "0");
    EXPECT_EQ(level.error().value_or(""), "min 1");
    level.edit("");
    EXPECT_EQ(session.at(kAnn.child("level")), "absent");
    EXPECT_EQ(level.error().value_or(""), "required");

    TextFieldModel name(*session, kAnn.child("name"), FieldSpec{.key = "name", .kind = FieldKind::text, .required = true});
    // Blank input differs by kind: the text field stores an empty string, while the integer fields
    // drop their key. It counts as an error only where the spec says required, so note below
    // reports none.
    name.edit(" ");
    EXPECT_EQ(session.at(kAnn.child("name")), "\"\"");
    EXPECT_EQ(name.error().value_or(""), "required");

    TextFieldModel note(*session, kAnn.child("note"), FieldSpec{.key = "note", .kind = FieldKind::integer});
    EXPECT_EQ(note.text(), "1");
    note.edit(" ");
    EXPECT_EQ(session.at(kAnn.child("note")), "absent");
    EXPECT_FALSE(note.error());
}

TEST(TextFieldModel, ConditionErrorsAreShownButWritten) {
    FormSession session(formModule());
    TextFieldModel when(*session, kAnn.child("if"), FieldSpec{.key = "if", .kind = FieldKind::condition});
    when.edit("gold >");
    EXPECT_EQ(session.at(kAnn.child("if")), "\"gold >\"");
    EXPECT_EQ(when.error().value_or(""), "unexpected end at 7 in \"gold >\"");
    when.edit("gold > 1");
    EXPECT_FALSE(when.error());
    // The builder's text is a step of its own.
    when.takeText("has_item(\"key\")");
    EXPECT_EQ(session.steps(), 2);
}

TEST(TextFieldModel, DiceTakeAFreshNameAsANewStep) {
    FormSession session(formModule());
    std::string seen;
    // Records its four arguments in one string so that a single comparison checks them: the theme
    // from module.json, the kind from the spec, the current text without its outer spaces, and the
    // id of the object that holds the name.
    const QuickName stub = [&seen](const std::optional<std::string>& theme, const std::string& kind,
                                   const std::string& current, const Json* holder) {
        seen = theme.value_or("-") + "|" + kind + "|" + current + "|" + (holder ? (*holder)["id"].get<std::string>() : "-");
        return std::string("Mira");
    };
    const FieldSpec spec{.key = "name", .kind = FieldKind::text, .nameKind = "person"};
    TextFieldModel name(*session, kAnn.child("name"), spec, stub);
    EXPECT_TRUE(name.hasDice());
    EXPECT_FALSE(TextFieldModel(*session, kAnn.child("name"), spec).hasDice());
    name.focusGained();
    name.edit(" Ann2 ");
    name.randomName();
    EXPECT_EQ(seen, "pirate|person|Ann2|ann");
    EXPECT_EQ(name.text(), "Mira");
    EXPECT_EQ(session.at(kAnn.child("name")), "\"Mira\"");
    // Typing after the dice merges into the dice's step.
    name.edit("Miral");
    EXPECT_EQ(session.steps(), 2);
}

TEST(TextFieldModel, ARefusedWriteChangesNothing) {
    FormSession session(formModule());
    TextFieldModel lost(*session, JsonPath("maps/town.json", {"npcs", 7, "name"}),
                        FieldSpec{.key = "name", .kind = FieldKind::text});
    // The town has no eighth person. The model lets the exception through and must not remember
    // "x" as written, since the document never took it.
    EXPECT_THROW(lost.edit("x"), std::exception);
    EXPECT_FALSE(lost.lastValue());
    EXPECT_FALSE(session->history().canUndo());
}

TEST(RangeModel, WritesTwoNumbersAndShowsProblems) {
    FormSession session(formModule());
    const JsonPath path = kAnn.child("hp");
    RangeModel hp(*session, path, FieldSpec{.key = "hp", .kind = FieldKind::range});
    hp.focusGained();
    // A blank maximum is stored as the minimum, as the [5,5] further down shows. The edit that
    // follows merges into the same step, even though its [7,3] is flagged.
    hp.edit("7", "");
    hp.edit("7", "3");
    EXPECT_EQ(session.at(path), "[7,3]");
    EXPECT_EQ(hp.error().value_or(""), "Min is above Max");
    EXPECT_EQ(session.steps(), 1);
    hp.focusGained();
    hp.edit("5", "");
    EXPECT_EQ(session.at(path), "[5,5]");
    EXPECT_FALSE(hp.error());
    // "x" can't be stored, so the document keeps [5,5] while the box keeps the typed text; sync()
    // finds the document unchanged and must not reload over it.
    hp.edit("5", "x");
    EXPECT_EQ(hp.error().value_or(""), "whole numbers only");
    EXPECT_EQ(session.at(path), "[5,5]");
    EXPECT_FALSE(hp.sync());
    EXPECT_EQ(hp.maxText(), "x");
    hp.edit("", "");
    EXPECT_EQ(session.at(path), "absent");
    // Clearing both boxes removed the key as a step of its own, so a single undo brings back [5,5]
    // and not the [7,3] from before this focus.
    session->undo();
    EXPECT_TRUE(hp.sync());
    EXPECT_EQ(hp.minText(), "5");
    EXPECT_EQ(hp.maxText(), "5");
}

TEST(RawJsonModel, ShowsAndAppliesTheOtherKeys) {
    FormSession session(formModule());
    RawJsonModel raw(*session, kAnn, {"id", "name", "x", "y"}, false);
    EXPECT_EQ(raw.text(), "{\n  \"note\": 1\n}");
    EXPECT_EQ(raw.heading(), "Other keys (JSON)");
    raw.edit("[1]");
    raw.apply();
    EXPECT_EQ(raw.error().value_or(""), "must be a JSON object { … }");
    raw.edit("{\"name\": 2, \"x\": 1, \"b\": 3}");
    raw.apply();
    EXPECT_EQ(raw.error().value_or(""), "edit name, x with the fields above");
    raw.edit("{");
    raw.apply();
    EXPECT_EQ(raw.error().value_or("").rfind("invalid JSON: ", 0), 0u);
    EXPECT_TRUE(raw.dirty());
    raw.revert();
    EXPECT_FALSE(raw.dirty());
    EXPECT_EQ(raw.text(), raw.syncedText());
    // Unchanged text adds no step.
    raw.edit(raw.text());
    raw.apply();
    EXPECT_FALSE(session->history().canUndo());

    // The text replaces the full set of other keys: note is missing from it and goes, a is null
    // and is left out, and z and b are written in their typed order.
    raw.edit("{\"z\": 1, \"a\": null, \"b\": [2]}");
    raw.apply();
    EXPECT_EQ(session.at(kAnn), R"({"id":"ann","name":"Ann","x":0,"y":0,"z":1,"b":[2]})");
    EXPECT_EQ(session->history().undoLabel().value_or(""), "Edit JSON");
    EXPECT_FALSE(raw.dirty());
    EXPECT_EQ(raw.text(), "{\n  \"z\": 1,\n  \"b\": [\n    2\n  ]\n}");

    raw.edit("  ");
    raw.apply();
    EXPECT_EQ(session.at(kAnn), R"({"id":"ann","name":"Ann","x":0,"y":0})");
    EXPECT_EQ(session->history().undoLabel().value_or(""), "Edit JSON");
    EXPECT_EQ(raw.text(), "");
}

TEST(RawJsonModel, AnEditSurvivesChangesAboveButNotAMove) {
    FormSession session(formModule());
    RawJsonModel raw(*session, kAnn, {"id", "name", "x", "y"}, true);
    EXPECT_TRUE(raw.visible());
    // The pending edit outlives the change of note to 9 because the path stays the same; moving to
    // Bob drops it. He has no other keys, so the section hides itself, as the last argument asks.
    raw.edit("{\"note\": 5}");
    session->set(kAnn.child("note"), 9);
    EXPECT_FALSE(raw.rebind(kAnn, {"id", "name", "x", "y"}, true));
    EXPECT_EQ(raw.text(), "{\"note\": 5}");
    EXPECT_TRUE(raw.rebind(JsonPath("maps/town.json", {"npcs", 1}), {"id", "name", "x", "y"}, true));
    EXPECT_EQ(raw.text(), "");
    EXPECT_FALSE(raw.visible());
    EXPECT_FALSE(raw.dirty());
    // A change elsewhere reloads a section that is not being edited.
    session->set(JsonPath("maps/town.json", {"npcs", 1, "mood"}), "calm");
    EXPECT_TRUE(raw.rebind(JsonPath("maps/town.json", {"npcs", 1}), {"id", "name", "x", "y"}, true));
    EXPECT_EQ(raw.text(), "{\n  \"mood\": \"calm\"\n}");
}

} // namespace
} // namespace kestrune
