/*
 * Checks the generic entity form: how field specs become editors, what each editor writes into the
 * module's JSON, and how the form follows changes made elsewhere. Most tests build a FormHarness
 * over one JSON path and a list of specs. A click or a session edit changes the document, the
 * session tells its listener and the form refreshes, so a test can compare the stored JSON with
 * the widgets. Where a change may have replaced widgets, tests flush pending deletes before they
 * look one up by name. Two tests use a full EditorShell instead, for typing and for opening each
 * tree node.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/forms/action_list_editor.hpp"
#include "kestrune_editor/ui/forms/entity_form.hpp"
#include "kestrune_editor/ui/forms/field_list.hpp"
#include "kestrune_editor/ui/forms/form_section.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"
#include "kestrune_editor/ui/forms/nested_editors.hpp"
#include "kestrune_editor/ui/forms/picker_button.hpp"
#include "kestrune_editor/ui/forms/range_editor.hpp"
#include "kestrune_editor/ui/forms/raw_json_section.hpp"
#include "tests/kestrune_editor/ui/forms/form_test_support.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

namespace kestrune {
namespace {

using testing::FormSession;
using testing::formModule;

// The first person on the town map, with the id "ann". Many tests edit this object with specs of
// their own, so keys such as "shy" or "stats" start out absent from it.
const JsonPath kAnn("maps/town.json", {"npcs", 0});

// The fixture module's files with `extra` appended after them. Nothing is replaced, so an extra
// file should have a name the module does not use yet.
ModuleDocument::FileTable withFiles(ModuleDocument::FileTable extra) {
    ModuleDocument::FileTable files = formModule();
    for (auto& file : extra) files.push_back(std::move(file));
    return files;
}

// A form over one object that is refreshed after every change, as the
// window does.
struct FormHarness {
    FormHarness(ModuleDocument::FileTable files, JsonPath path, std::vector<FieldSpec> fieldSpecs,
                std::set<std::string> hidden = {})
        : session(std::move(files)), specs(std::move(fieldSpecs)) {
        // Validated before the form is built, so that the form's first state already rests on a
        // checked module.
        session.validate();
        FormServices services;
        services.session = &session.session();
        // Gathers what the form reports to the user, so that a test can also check that nothing
        // was reported.
        services.report = [this](const QString& text) { messages.push_back(text); };
        form = std::make_unique<EntityForm>(services, std::move(path), specs, std::move(hidden), "Title");
        form->resize(800, 600);
        // Stands in for the window: without this, an edit would change the document and leave the
        // form as it was.
        listener = session->addListener([this] { form->refresh(); });
    }
    // Runs before the members are destroyed, so the session can no longer call a listener that
    // uses a form already gone.
    ~FormHarness() { session->removeListener(listener); }

    template <class T>
    T* find(const QString& name) const {
        // Finds a widget by its object name, or null when the form has none of that type and name.
        return form->findChild<T*>(name);
    }
    // Takes the full path as text, such as "maps/town.json: npcs[0].shy". The result is null while
    // the field is not shown, which the visibility test relies on.
    FieldEditor* field(const std::string& pathText) const { return form->fieldList()->editorFor(pathText); }

    // The session and the specs are declared before the form made from them, so they are destroyed
    // after it.
    FormSession session;
    std::vector<FieldSpec> specs;
    std::unique_ptr<EntityForm> form;
    EditorSession::ListenerId listener = 0;
    std::vector<QString> messages;
};

// The first entry with exactly this text, or null. Callers trigger the result directly, so a wrong
// text crashes the test instead of failing a check.
QAction* menuEntry(QToolButton* button, const QString& text) {
    for (QAction* action : button->menu()->actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

QStringList menuTexts(QToolButton* button) {
    QStringList texts;
    // Separators have no text of their own to compare, so they are written as "---".
    for (QAction* action : button->menu()->actions()) texts << (action->isSeparator() ? "---" : action->text());
    return texts;
}

TEST(EntityFormWidget, NothingToEditForANonObject) {
    // "rows" is a list and not an object, so no field could be laid out for it; the form shows a
    // message in place of a field list.
    FormHarness harness(formModule(), JsonPath("maps/town.json", {"rows"}), {});
    auto* message = harness.find<QLabel>("page-message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Nothing to edit at maps/town.json: rows");
    EXPECT_EQ(harness.form->fieldList(), nullptr);
}

TEST(EntityFormWidget, ChipsMarkAndWriteInChipOrder) {
    const FieldSpec flags{.key = "flags", .kind = FieldKind::flags, .options = {"a", "b", "d"}};
    FormHarness harness(formModule(), kAnn, {flags});
    harness.session->set(kAnn.child("flags"), Json::parse(R"(["b", "zz"])"));
    QStringList shown;
    for (auto* chip : harness.form->findChildren<QToolButton*>()) {
        // The form is never shown in this test, so isVisible() would be false for each chip.
        // isVisibleTo() asks whether the chip would show if the form did.
        if (chip->objectName().startsWith("chip-") && chip->isVisibleTo(harness.form.get())) {
            shown << chip->text() + (chip->isChecked() ? "*" : "");
        }
    }
    // "zz" is in the data but not among the options. It gets a chip after the known ones, checked,
    // so that it can be seen and removed.
    EXPECT_EQ(shown.join(" "), "a b* d zz*");
    const auto click = [&](const char* chip) {
        // A click can replace the chips. Old ones waiting to be deleted still carry their names,
        // so they are cleared first for the lookup to find the live chip.
        testing::flushDeletes();
        QTest::mouseClick(harness.find<QToolButton>(QString("chip-") + chip), Qt::LeftButton);
    };
    click("b");
    EXPECT_EQ(harness.session.at(kAnn.child("flags")), R"(["zz"])");
    click("zz");
    // Switching off the last flag removes the key and does not leave an empty list behind.
    EXPECT_EQ(harness.session.at(kAnn.child("flags")), "absent");
    click("a");
    EXPECT_EQ(harness.session.at(kAnn.child("flags")), R"(["a"])");
}

TEST(EntityFormWidget, CheckBoxesCycleByRequired) {
    FormHarness harness(formModule(), kAnn,
                        {FieldSpec{.key = "shy", .kind = FieldKind::boolean},
                         FieldSpec{.key = "brave", .kind = FieldKind::boolean, .required = true}});
    const auto box = [&](const char* key) {
        return harness.field("maps/town.json: npcs[0]." + std::string(key))->editor();
    };
    auto* shy = qobject_cast<QCheckBox*>(box("shy"));
    ASSERT_NE(shy, nullptr);
    // An optional box has three states, and the partial one stands for a key that is absent.
    EXPECT_EQ(shy->checkState(), Qt::PartiallyChecked);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        shy->click();
        seen.push_back(harness.session.at(kAnn.child("shy")));
    }
    // Three clicks go round once: absent, false, true, absent. A tristate QCheckBox left to itself
    // would go from partial to checked, so starting with false is the form's own order.
    EXPECT_EQ(seen, (std::vector<std::string>{"false", "true", "absent"}));
    EXPECT_EQ(shy->checkState(), Qt::PartiallyChecked);
    auto* brave = qobject_cast<QCheckBox*>(box("brave"));
    // A required field has no absent state to offer: the missing key shows as unchecked, and the
    // first click writes true.
    EXPECT_EQ(brave->checkState(), Qt::Unchecked);
    EXPECT_FALSE(brave->isTristate());
    brave->click();
    EXPECT_EQ(harness.session.at(kAnn.child("brave")), "true");
    EXPECT_EQ(brave->checkState(), Qt::Checked);
    EXPECT_EQ(harness.field("maps/town.json: npcs[0].brave")->labeled()->label()->text(), "Brave *");
}

TEST(EntityFormWidget, VisibleIfFollowsTheObjectsType) {
    const JsonPath chest("maps/town.json", {"objects", 0});
    FormHarness harness(formModule(), chest, objectSpec().fields());
    // Sets the whole objects list after the form was made, so the fields checked below come from a
    // refresh and not from the constructor.
    harness.session->set(JsonPath("maps/town.json", {"objects"}),
                         Json::parse(R"([{"type": "ship", "x": 1, "y": 1, "gold": 12}])"));
    const auto shown = [&](const char* key) { return harness.field("maps/town.json: objects[0]." + std::string(key)) != nullptr; };
    EXPECT_FALSE(shown("gold"));
    EXPECT_FALSE(shown("items"));
    EXPECT_FALSE(shown("trap"));
    // Kept to compare by pointer after the type changes: a field that applies to both types must
    // keep its widget, and with it the cursor and any typing under way.
    FieldEditor* x = harness.field("maps/town.json: objects[0].x");
    harness.session->set(chest.child("type"), "chest");
    EXPECT_TRUE(shown("gold"));
    EXPECT_TRUE(shown("items"));
    EXPECT_TRUE(shown("trap"));
    EXPECT_EQ(harness.field("maps/town.json: objects[0].x"), x);
    auto* gold = qobject_cast<JsonTextField*>(harness.field("maps/town.json: objects[0].gold")->editor());
    ASSERT_NE(gold, nullptr);
    // The gold was in the JSON all along, while a ship did not show it. Hiding a field leaves its
    // value alone, so it is back once the type is chest.
    EXPECT_EQ(gold->text(), "12");
}

TEST(EntityFormWidget, LabelsStackBelow380) {
    const FieldSpec spec{.key = "name", .kind = FieldKind::text, .help = "what"};
    auto* editor = new QLineEdit;
    LabeledField labeled(spec, editor, false);
    labeled.show();
    // The two sides of the limit: 379 pixels puts the label above the editor, 380 puts it beside.
    labeled.resize(379, 80);
    QApplication::processEvents();
    EXPECT_TRUE(labeled.stacked());
    EXPECT_LT(labeled.label()->geometry().bottom(), editor->geometry().top());
    labeled.resize(380, 80);
    QApplication::processEvents();
    EXPECT_FALSE(labeled.stacked());
    // Makes the layout place its children now, so that the positions read below are those for the
    // new width.
    labeled.layout()->activate();
    EXPECT_EQ(labeled.label()->width(), 150);
    // The label column is 150 wide and the editor starts at 150, so there is no gap between them.
    EXPECT_EQ(editor->geometry().left(), 150);
    EXPECT_EQ(labeled.help()->text(), "what");
}

TEST(EntityFormWidget, RawSectionLeavesOutFieldsAndHiddenKeys) {
    FormHarness harness(formModule(), kAnn, {FieldSpec{.key = "name", .kind = FieldKind::text}}, {"x", "y"});
    RawJsonSection* raw = harness.form->rawSection();
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->objectName(), "raw:maps/town.json: npcs[0]");
    // "name" has a field of its own and "x" and "y" are passed as hidden, so only "id" and "note"
    // are left for the raw text.
    EXPECT_EQ(raw->editor()->toPlainText(), "{\n  \"id\": \"ann\",\n  \"note\": 1\n}");
}

TEST(EntityFormWidget, ActionListsAddKindsAndPresets) {
    const JsonPath event("maps/town.json", {"events", 0});
    FormHarness harness(formModule(), event, eventSpec().fields());
    harness.session->set(JsonPath("maps/town.json", {"events"}), Json::parse(R"([{"trigger": "step"}])"));
    auto* list = harness.form->findChild<ActionListEditor*>("action-list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 0u);
    QToolButton* add = list->addButton();
    EXPECT_EQ(add->toolTip(), "Add action");
    const QStringList entries = menuTexts(add);
    // 23 kinds of action, a separator, the "Presets" heading and 6 presets, 31 entries in all.
    // Counting from 0, the separator is entry 23 and the heading 24; the heading is disabled, as
    // it is only a title.
    EXPECT_EQ(entries.size(), 23 + 1 + 1 + 6);
    EXPECT_EQ(entries[23], "---");
    EXPECT_EQ(entries[24], "Presets");
    EXPECT_FALSE(add->menu()->actions()[24]->isEnabled());

    menuEntry(add, "Give item")->trigger();
    // A new action holds null until an item is chosen. The undo label uses the action's key,
    // "give", and not the menu text "Give item".
    EXPECT_EQ(harness.session.at(event.child("actions")), R"([{"give":null}])");
    EXPECT_EQ(harness.session->history().undoLabel().value_or(""), "Add action give");
    // Empties the list again, so that the preset's three actions are all it holds in the next
    // check.
    harness.session->undo();
    menuEntry(add, "Reward: message + gold + XP")->trigger();
    EXPECT_EQ(harness.session.at(event.child("actions")),
              R"([{"message":"WELL DONE!"},{"add":"gold","value":100},{"xp":50}])");
    EXPECT_EQ(harness.session->history().undoLabel().value_or(""), "Add Reward: message + gold + XP");
    ASSERT_EQ(list->rowCount(), 3u);
    EXPECT_EQ(list->kindPicker(1)->shownText(), "Add to gold/food/variable");
    menuEntry(add, "Open a passage: message + change a tile")->trigger();
    // The reward fills places 0 to 2 and this preset's message takes 3, which puts the tile change
    // at 4.
    EXPECT_EQ(harness.session.at(event.child("actions").child(int64_t{4})), R"({"set_tile":{"x":0,"y":0,"tile":""}})");

    // Duplicating, moving and changing the kind of a row.
    testing::flushDeletes();
    QTest::mouseClick(list->row(0)->findChild<QToolButton*>("duplicate"), Qt::LeftButton);
    EXPECT_EQ(harness.session->history().undoLabel().value_or(""), "Duplicate action");
    // The copy goes right below its source, at 1, and pushes the later rows down.
    EXPECT_EQ(harness.session.at(event.child("actions").child(int64_t{1})), R"({"message":"WELL DONE!"})");
    EXPECT_FALSE(list->row(0)->findChild<QToolButton*>("move-up")->isEnabled());
    EXPECT_FALSE(list->row(list->rowCount() - 1)->findChild<QToolButton*>("move-down")->isEnabled());
    list->kindPicker(1)->open();
    // Entry 4 of this picker is "give". Changing the kind drops the old message and starts from
    // the same null as a newly added action.
    list->kindPicker(1)->popup()->choose(4);
    testing::flushDeletes();
    EXPECT_EQ(harness.session.at(event.child("actions").child(int64_t{1})), R"({"give":null})");
    // The source row still has its message, so the duplicate is a copy of its own and not a second
    // view of the same action.
    EXPECT_EQ(harness.session.at(event.child("actions").child(int64_t{0})), R"({"message":"WELL DONE!"})");
    EXPECT_TRUE(harness.messages.empty());
}

TEST(EntityFormWidget, UnknownActionsAndStepsShowRaw) {
    const JsonPath event("maps/town.json", {"events", 0});
    FormHarness harness(formModule(), event, eventSpec().fields());
    harness.session->set(JsonPath("maps/town.json", {"events"}),
                         Json::parse(R"([{"trigger": "step", "actions": [{"foo": 1}, 5]}])"));
    auto* list = harness.form->findChild<ActionListEditor*>("action-list");
    ASSERT_EQ(list->rowCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(list->kindPicker(i)->shownText(), "(unknown action)");
        ASSERT_NE(list->rowRaw(i), nullptr);
        EXPECT_EQ(list->rowFields(i), nullptr);
    }
    EXPECT_EQ(list->rowRaw(0)->editor()->toPlainText(), "{\n  \"foo\": 1\n}");
    EXPECT_EQ(list->rowRaw(0)->objectName(), "raw:maps/town.json: events[0].actions[0]");

    // Steps of a "together" step.
    const JsonPath scene("cutscenes.json", {"cutscenes", 0});
    FormHarness steps(withFiles({{"cutscenes.json", Json::parse(R"({"cutscenes": [{"id": "s", "actors": [{"id": "cat"}],
        "steps": [{"together": [{"say": "cat"}, {"move": "cat", "path": "N"}]}]}]})")}}),
                      scene, cutsceneSpec().fields());
    ActionListEditor* outer = nullptr;
    // The outer list and the one inside "together" share the object name "step-list". The row
    // count tells them apart: the outer has 1 step, the inner 2.
    for (auto* candidate : steps.form->findChildren<ActionListEditor*>("step-list")) {
        if (candidate->rowCount() == 1) outer = candidate;
    }
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->addButton()->toolTip(), "Add step");
    EXPECT_EQ(menuTexts(outer->addButton()).size(), 12);
    FieldList* fields = outer->rowFields(0);
    ASSERT_NE(fields, nullptr);
    auto* inner = qobject_cast<ActionListEditor*>(fields->editorFor("cutscenes.json: cutscenes[0].steps[0].together")->editor());
    ASSERT_NE(inner, nullptr);
    // Only 7 kinds are offered inside "together", against 12 entries in the outer menu.
    EXPECT_EQ(menuTexts(inner->addButton()),
              (QStringList{"Walk an actor", "Show an actor", "Hide an actor", "Put an actor on a square",
                           "Show / hide a portrait", "Play sound", "Change a tile (this scene only)"}));
    // "say" is not among the kinds allowed in here, so it counts as unknown although it is a step
    // elsewhere; "move" is allowed and gets its usual name.
    EXPECT_EQ(inner->kindPicker(0)->shownText(), "(unknown step)");
    EXPECT_EQ(inner->kindPicker(1)->shownText(), "Walk an actor");
}

TEST(EntityFormWidget, NestedListsAddItemsAndTitleThem) {
    FormHarness harness(formModule(), kAnn, npcSpec().fields());
    auto* topics = qobject_cast<ListEditor*>(harness.field("maps/town.json: npcs[0].topics")->editor());
    ASSERT_NE(topics, nullptr);
    EXPECT_EQ(topics->section()->titleLabel()->text(), "Topics (0)");
    auto* add = qobject_cast<QPushButton*>(topics->addButton());
    EXPECT_EQ(add->text(), "Add topics item");
    QTest::mouseClick(add, Qt::LeftButton);
    // No topic field is filled in by default, so the new item is an empty object.
    EXPECT_EQ(harness.session.at(kAnn.child("topics")), "[{}]");
    EXPECT_EQ(harness.session->history().undoLabel().value_or(""), "Add to npcs[0].topics");
    harness.session->set(kAnn.child("topics").child(int64_t{0}).child("words"), Json::parse(R"(["hello", "hi"])"));
    EXPECT_EQ(topics->section()->titleLabel()->text(), "Topics (1)");
    // An item's title is its number, counted from 1, and then its words joined by commas.
    EXPECT_EQ(topics->item(0)->titleLabel()->text(), "#1: hello, hi");
    // A single item is both first and last, so it can move neither way.
    EXPECT_FALSE(topics->item(0)->findChild<QToolButton*>("move-up")->isEnabled());
    EXPECT_FALSE(topics->item(0)->findChild<QToolButton*>("move-down")->isEnabled());
    QTest::mouseClick(topics->item(0)->removeButton(), Qt::LeftButton);
    // Removing the last item leaves an empty list, unlike the flag chips, where the key itself
    // goes.
    EXPECT_EQ(harness.session.at(kAnn.child("topics")), "[]");
}

TEST(EntityFormWidget, ObjectsReferenceListsAndIntMaps) {
    const FieldSpec place{.key = "teleport", .kind = FieldKind::object,
                          .fields = {FieldSpec{.key = "x", .kind = FieldKind::integer, .defaultValue = Json(0)},
                                     FieldSpec{.key = "y", .kind = FieldKind::integer, .defaultValue = Json(0)}}};
    const FieldSpec gear{.key = "gear", .kind = FieldKind::refList, .ref = RefKind::item};
    const FieldSpec stats{.key = "stats", .kind = FieldKind::intMap};
    FormHarness harness(formModule(), kAnn, {place, gear, stats});
    auto* object = qobject_cast<ObjectEditor*>(harness.field("maps/town.json: npcs[0].teleport")->editor());
    ASSERT_NE(object, nullptr);
    auto* addObject = qobject_cast<QPushButton*>(object->addButton());
    EXPECT_EQ(addObject->text(), "Add teleport");
    QTest::mouseClick(addObject, Qt::LeftButton);
    // Adding the object fills it from its fields' default values, here 0 for both x and y.
    EXPECT_EQ(harness.session.at(kAnn.child("teleport")), R"({"x":0,"y":0})");
    ASSERT_NE(object->fieldList(), nullptr);

    harness.session->set(kAnn.child("gear"), Json::parse(R"(["key", "ghost"])"));
    testing::flushDeletes();
    auto* ghost = harness.find<QToolButton>("chip-ghost");
    ASSERT_NE(ghost, nullptr);
    // "ghost" is no item of the module, so its chip is marked through the "unknown" property. It
    // is still shown, so that the bad reference can be clicked away.
    EXPECT_TRUE(ghost->property("unknown").toBool());
    EXPECT_FALSE(harness.find<QToolButton>("chip-key")->property("unknown").toBool());
    QTest::mouseClick(ghost, Qt::LeftButton);
    testing::flushDeletes();
    QTest::mouseClick(harness.find<QToolButton>("chip-key"), Qt::LeftButton);
    // Both references are off now, and as with flags the key goes with the last of them.
    EXPECT_EQ(harness.session.at(kAnn.child("gear")), "absent");

    auto* map = qobject_cast<IntMapEditor*>(harness.field("maps/town.json: npcs[0].stats")->editor());
    ASSERT_NE(map, nullptr);
    QLineEdit* newKey = map->newKeyBox();
    QTest::keyClicks(newKey, "  ");
    QTest::keyClick(newKey, Qt::Key_Return);
    // A name of spaces alone adds nothing, and the box keeps what was typed.
    EXPECT_EQ(harness.session.at(kAnn.child("stats")), "absent");
    EXPECT_EQ(newKey->text(), "  ");
    newKey->setText(" luck ");
    QTest::keyClick(newKey, Qt::Key_Return);
    // Spaces around the name are cut off, the new key starts at 0, and the box is emptied for the
    // next name.
    EXPECT_EQ(harness.session.at(kAnn.child("stats")), R"({"luck":0})");
    EXPECT_EQ(newKey->text(), "");
    JsonTextField* luck = map->numberBox("luck");
    ASSERT_NE(luck, nullptr);
    // The form is not shown here and cannot take the real keyboard focus, so the focus event is
    // sent by hand.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(luck->box(), &in);
    QTest::keyClicks(luck->box(), "5");
    // The typed 5 is in the document at once, without Enter and without leaving the box, and it
    // took the place of the 0: the value is neither 50 nor unchanged.
    EXPECT_EQ(harness.session.at(kAnn.child("stats")), R"({"luck":5})");
    // The edit refreshed the form, yet the box must be the same widget, or typing a second digit
    // would lose its place.
    EXPECT_EQ(map->numberBox("luck"), luck);
    QTest::mouseClick(harness.find<QToolButton>("intmap-remove"), Qt::LeftButton);
    // "luck" was the only key, so the whole map is removed with it.
    EXPECT_EQ(harness.session.at(kAnn.child("stats")), "absent");
}

TEST(EntityFormWidget, TypedSetValueFollowsTheVariable) {
    const JsonPath event("maps/town.json", {"events", 0});
    FormHarness harness(formModule(), event, eventSpec().fields());
    harness.session->set(JsonPath("maps/town.json", {"events"}),
                         Json::parse(R"([{"trigger": "step", "actions": [{"set": "door", "value": true}]}])"));
    auto* list = harness.form->findChild<ActionListEditor*>("action-list");
    FieldEditor* value = list->rowFields(0)->editorFor("maps/town.json: events[0].actions[0].value");
    ASSERT_NE(value, nullptr);
    auto* box = qobject_cast<QCheckBox*>(value->editor());
    ASSERT_NE(box, nullptr);
    // An action has to set some value, so the box for "door" offers just true and false and no
    // absent state.
    EXPECT_FALSE(box->isTristate());
    harness.session->set(event.child("actions").child(int64_t{0}).child("set"), "mood");
    // Looked up again, because a new variable can bring another kind of editor and the old pointer
    // may no longer be valid.
    value = list->rowFields(0)->editorFor("maps/town.json: events[0].actions[0].value");
    EXPECT_NE(qobject_cast<JsonTextField*>(value->editor()), nullptr);
}

// Typing a word into an NPC's name in the window while the module is
// validated between keys: one undo step, no keystroke lost, the same box.
TEST(EntityFormWidget, TypingThroughRebuildsIsOneStep) {
    FormSession session(formModule());
    session.validate();
    EditorShell shell(session.session(), ShellServices{}, [] {});
    shell.resize(1200, 800);
    const JsonPath name = kAnn.child("name");
    // Opens the page that holds the person, which is what creates the name field looked up next by
    // its path.
    session->reveal(kAnn);
    auto* field = shell.findChild<JsonTextField*>(QString::fromStdString(name.toString()));
    ASSERT_NE(field, nullptr);
    auto* box = qobject_cast<QLineEdit*>(field->box());
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);
    // Puts the cursor behind the last letter with nothing selected, so the keys add to "Ann"
    // instead of replacing it.
    box->end(false);
    for (const char c : std::string(" Marsh")) {
        QTest::keyClick(box, c);
        // Validating after each key gives the window a reason to rebuild while the word is half
        // typed, which is the case under test.
        session.validate();
    }
    EXPECT_EQ(shell.findChild<JsonTextField*>(QString::fromStdString(name.toString())), field);
    EXPECT_EQ(box->text(), "Ann Marsh");
    // The 3 letters of "Ann" and the 6 characters of " Marsh" put the cursor at 9. A rebuilt box
    // would likely have lost it.
    EXPECT_EQ(box->cursorPosition(), 9);
    EXPECT_EQ(session.at(name), "\"Ann Marsh\"");
    session->undo();
    EXPECT_EQ(session.at(name), "\"Ann\"");
    EXPECT_EQ(box->text(), "Ann");
    // One undo took back all six keys and left nothing more to undo, so they were joined into a
    // single step.
    EXPECT_FALSE(session->history().canUndo());
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

// Every node of the fixture module opens its page without a failure, and
// every form shows its heading.
TEST(EntityFormWidget, EveryTreeNodeOfAModuleOpens) {
    testing::ShellFixture fixture;
    auto session = fixture.makeSession();
    fixture.validate();
    EditorShell shell(*session, fixture.shellServices(), [] {});
    shell.resize(1200, 800);
    // Keys are collected up front, not node pointers, since selecting a node could change the
    // tree. Each key is then looked up in the tree as it stands at that moment.
    std::vector<std::string> keys;
    for (const TreeNode& top : session->tree()) {
        keys.push_back(top.key());
        for (const TreeNode* below : top.descendants()) keys.push_back(below->key());
    }
    int forms = 0;
    for (const std::string& key : keys) {
        const TreeNode* node = nullptr;
        for (const TreeNode& top : session->tree()) {
            if (top.key() == key) node = &top;
            for (const TreeNode* below : top.descendants()) {
                if (below->key() == key) node = below;
            }
        }
        ASSERT_NE(node, nullptr) << key;
        session->select(node);
        ASSERT_NE(shell.page(), nullptr) << key;
        if (auto* form = qobject_cast<EntityForm*>(shell.page())) {
            ++forms;
            EXPECT_NE(form->findChild<QLabel*>("page-heading"), nullptr) << key;
        }
        testing::flushDeletes();
    }
    // Keeps the test from passing when no page is a form, as the heading check above would then
    // never run.
    EXPECT_GT(forms, 5);
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

TEST(EntityFormWidget, ReferenceDropdownsOfferTheirIds) {
    const JsonPath event("maps/town.json", {"events", 0});
    FormHarness harness(formModule(), event, eventSpec().fields());
    harness.session->set(JsonPath("maps/town.json", {"events"}),
                         Json::parse(R"([{"trigger": "step", "actions": [{"add": "gold", "value": 1}]}])"));
    auto* list = harness.form->findChild<ActionListEditor*>("action-list");
    auto* what = qobject_cast<IdDropdown*>(
        list->rowFields(0)->editorFor("maps/town.json: events[0].actions[0].add")->editor());
    ASSERT_NE(what, nullptr);
    std::vector<std::string> offered;
    for (const PickerEntry& item : what->model().items) offered.push_back(item.label);
    // The entry for no choice comes first, then the ids a number can be added to, in alphabetical
    // order.
    EXPECT_EQ(offered, (std::vector<std::string>{"(none)", "count", "door", "food", "gold", "mood"}));
    // Counting from 0 over the list above, entry 2 is "door". The id is written to the document as
    // a plain string.
    what->choose(2);
    EXPECT_EQ(harness.session.at(event.child("actions").child(int64_t{0}).child("add")), "\"door\"");

    const JsonPath scene("cutscenes.json", {"cutscenes", 0});
    FormHarness steps(withFiles({{"cutscenes.json", Json::parse(R"({"cutscenes": [{"id": "s",
        "actors": [{"id": "cat"}, {"id": "dog"}], "steps": [{"say": "", "text": "Hi"}]}]})")}}),
                      scene, cutsceneSpec().fields());
    FieldEditor* speaker = nullptr;
    // Goes by the field's path, as the form holds many field editors and the path names exactly
    // one of them.
    for (auto* editor : steps.form->findChildren<FieldEditor*>()) {
        if (editor->fieldPath().toString() == "cutscenes.json: cutscenes[0].steps[0].say") speaker = editor;
    }
    ASSERT_NE(speaker, nullptr);
    auto* dropdown = qobject_cast<IdDropdown*>(speaker->editor());
    ASSERT_NE(dropdown, nullptr);
    offered.clear();
    for (const PickerEntry& item : dropdown->model().items) offered.push_back(item.label);
    // The first entry reads "(narration)" and not "(none)", since a line without a speaker is a
    // choice of its own here. The rest are the scene's own actors.
    EXPECT_EQ(offered, (std::vector<std::string>{"(narration)", "cat", "dog"}));
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

TEST(EntityFormWidget, IntMapKnownKeysComeWithTheirHintsAndDefaults) {
    // Only "dex" has a hint and a default, so "str" shows what happens to a known key without
    // them.
    const FieldSpec stats{.key = "stats", .kind = FieldKind::intMap, .options = {"str", "dex"},
                          .optionHints = {{"dex", "how quick"}}, .optionDefaults = {{"dex", Json(5)}}};
    FormHarness harness(formModule(), kAnn, {stats});
    auto* map = qobject_cast<IntMapEditor*>(harness.field("maps/town.json: npcs[0].stats")->editor());
    ASSERT_NE(map, nullptr);
    auto* button = harness.find<QToolButton>("intmap-menu");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Add a known key");
    // The menu is not opened in this test, so the signal that makes it fill its entries is sent by
    // hand, here and before the second look.
    emit button->menu()->aboutToShow();
    // The hint follows its key as an entry of its own, disabled so that it cannot be picked as a
    // key.
    EXPECT_EQ(menuTexts(button), (QStringList{"str", "dex", "how quick"}));
    EXPECT_FALSE(button->menu()->actions()[2]->isEnabled());
    map->newKeyBox()->setText("half");
    menuEntry(button, "dex")->trigger();
    // The key starts at its own default of 5, where a key typed into the box starts at 0.
    EXPECT_EQ(harness.session.at(kAnn.child("stats")), R"({"dex":5})");
    // An add from the menu leaves the box as it was.
    EXPECT_EQ(map->newKeyBox()->text(), "half");
    emit button->menu()->aboutToShow();
    // "dex" is in the map now, so the menu leaves it out together with its hint.
    EXPECT_EQ(menuTexts(button), (QStringList{"str"}));
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

// Every text box of a form marks its border while it has the keyboard focus,
// as the form's other controls mark theirs, and keeps its size.
TEST(EntityFormWidget, TextBoxesShowTheKeyboardFocusByTheirBorder) {
    // Four kinds of field that bring text boxes: one line, several lines, a range's two ends and
    // an int map's new key. The raw JSON box, which the form adds itself, is the sixth box
    // checked.
    FormHarness harness(formModule(), kAnn,
                        {FieldSpec{.key = "name", .kind = FieldKind::text},
                         FieldSpec{.key = "greeting", .kind = FieldKind::longText},
                         FieldSpec{.key = "gold", .kind = FieldKind::range},
                         FieldSpec{.key = "stats", .kind = FieldKind::intMap}});
    harness.form->show();
    QApplication::setActiveWindow(harness.form.get());
    auto* text = qobject_cast<JsonTextField*>(harness.field("maps/town.json: npcs[0].name")->editor());
    auto* lines = qobject_cast<JsonTextField*>(harness.field("maps/town.json: npcs[0].greeting")->editor());
    auto* range = qobject_cast<RangeEditor*>(harness.field("maps/town.json: npcs[0].gold")->editor());
    auto* map = qobject_cast<IntMapEditor*>(harness.field("maps/town.json: npcs[0].stats")->editor());
    ASSERT_TRUE(text != nullptr && lines != nullptr && range != nullptr && map != nullptr);
    QWidget* raw = harness.find<QPlainTextEdit>("raw-json");
    ASSERT_NE(raw, nullptr);
    // The casts give the list a single element type, as the getters return different widget
    // classes.
    for (QWidget* box : {text->box(), lines->box(), static_cast<QWidget*>(range->minBox()),
                         static_cast<QWidget*>(range->maxBox()), static_cast<QWidget*>(map->newKeyBox()), raw}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The second box is where the focus rests while the first is without it. It has to be
        // another one, so the raw box is paired with the name box.
        testing::expectFocusBorder(*box, box == raw ? text->box() : raw);
    }
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

// The icon and text buttons of lists and sections (a section's remove and
// move buttons, a list's and a reference list's Add, as the map's
// Encounters has, an int map's Add) ring the keyboard focus plainly, by 3:1
// against what the ring covers.
TEST(EntityFormWidget, ListAndSectionButtonsShowTheKeyboardFocusPlainly) {
    const FieldSpec topics{.key = "topics", .kind = FieldKind::list,
                           .fields = {FieldSpec{.key = "words", .kind = FieldKind::text}}};
    const FieldSpec encounters{.key = "encounters", .kind = FieldKind::refList, .ref = RefKind::monster};
    const FieldSpec stats{.key = "stats", .kind = FieldKind::intMap};
    FormHarness harness(formModule(), kAnn, {topics, encounters, stats});
    // Two topics, because with one alone the "move-down" button would be disabled, and a disabled
    // button cannot take the focus.
    harness.session->set(kAnn.child("topics"), Json::parse(R"([{}, {}])"));
    testing::flushDeletes();
    harness.form->show();
    QApplication::setActiveWindow(harness.form.get());
    // Without an active window no button gets the focus, and the pictures taken below would not
    // differ.
    ASSERT_TRUE(QTest::qWaitForWindowActive(harness.form.get()));
    auto* list = qobject_cast<ListEditor*>(harness.field("maps/town.json: npcs[0].topics")->editor());
    ASSERT_NE(list, nullptr);
    QWidget* away = harness.find<QPlainTextEdit>("raw-json");
    ASSERT_NE(away, nullptr);
    const std::vector<QWidget*> buttons = {
        list->item(0)->removeButton(), list->item(0)->findChild<QToolButton*>("move-down"), list->addButton(),
        harness.find<QToolButton>("reflist-add"), harness.find<QToolButton>("intmap-add")};
    for (QWidget* button : buttons) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->objectName().toStdString());
        // Moves the focus off the buttons first, so that the first picture shows this one
        // unmarked.
        away->setFocus(Qt::TabFocusReason);
        // Scrolled before the first picture and not between the two, so that the focus is the only
        // thing that changes from one to the other.
        testing::scrollIntoView(*button);
        const QImage without = testing::shownPixels(*button);
        // A button partly scrolled out of view would give a smaller picture, and the part of the
        // ring that is cut off could not be judged.
        ASSERT_EQ(without.size(), button->size()) << "the button is in view";
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        // Compares the two pictures of the same button, so what counts is how far the ring stands
        // out from the pixels it covers.
        EXPECT_GE(testing::focusMarkContrast(without, testing::shownPixels(*button)), kFocusMarkContrast);
    }
}

} // namespace
} // namespace kestrune
