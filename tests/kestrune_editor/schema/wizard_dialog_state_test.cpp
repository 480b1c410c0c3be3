/*
 * Drives the state behind a wizard's form the way its widgets would: typing, picking, toggling
 * chips, editing list rows and rolling dice, then reading back the stored JSON. Most tests share
 * one form and a fixture that supplies the project context, a predictable seed source and a
 * recording name generator. Edits go straight into the stored values, while create() checks them
 * and returns either the finished values or nothing along with an error text. The remaining tests
 * cover editor choice, labels and the height of chip lists.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/wizard_dialog_state.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using kestrune::testing::FileContext;

namespace {

// The reference points into the wizard's own field list, so the wizard must outlive it and its
// fields must not be reallocated.
const FieldSpec& field(const Wizard& wizard, const std::string& key) {
    for (const FieldSpec& f : wizard.fields) {
        if (f.key == key) return f;
    }
    throw std::out_of_range("no field " + key);
}

// A wizard with one field of every editor, a map with a position that
// follows it, and a field shown only for some kinds.
Wizard formWizard() {
    Wizard wizard;
    wizard.title = "New thing";
    wizard.action = "Create";
    wizard.fields = {
        FieldSpec{.key = "map", .kind = FieldKind::ref, .ref = RefKind::map},
        FieldSpec{.key = "x", .kind = FieldKind::integer},
        FieldSpec{.key = "y", .kind = FieldKind::integer},
        FieldSpec{.key = "kind", .kind = FieldKind::choice, .options = {"cave", "tower"}, .required = true},
        FieldSpec{.key = "outcome", .kind = FieldKind::choice, .options = {"message", "fight"}},
        FieldSpec{.key = "flags",
                  .kind = FieldKind::flags,
                  .options = {"undead", "flying", "boss"},
                  .optionHints = {{"boss", "Fights to the end"}}},
        FieldSpec{.key = "loot", .kind = FieldKind::refList, .options = {"gold"}, .ref = RefKind::item},
        FieldSpec{.key = "holds",
                  .kind = FieldKind::list,
                  .fields = {FieldSpec{.key = "site", .kind = FieldKind::ref, .ref = RefKind::dungeon},
                             FieldSpec{.key = "item", .kind = FieldKind::ref, .ref = RefKind::item}}},
        FieldSpec{.key = "boss", .kind = FieldKind::boolean},
        FieldSpec{.key = "name", .kind = FieldKind::text, .nameKind = "site"},
        FieldSpec{.key = "story", .kind = FieldKind::longText},
        FieldSpec{.key = "depth",
                  .kind = FieldKind::integer,
                  .visibleIf = [](const Json& values) { return values.value("kind", "") == "cave"; }},
        FieldSpec{.key = "note", .kind = FieldKind::condition},
        FieldSpec{.key = "seed", .kind = FieldKind::integer, .label = "Seed", .min = 1, .max = 999999},
    };
    // Each map's own position: the length of its id, twice.
    wizard.initialValues = [](const WizardContext&, const Json& preset) {
        // A preset without a map falls back to "town", giving x 4 and y 8. Tying the position to
        // the length of the id makes any change of map visible in the numbers.
        const std::string map = preset.value("map", "town");
        const auto at = static_cast<int64_t>(map.size());
        return Json{{"map", map}, {"x", at}, {"y", 2 * at}};
    };
    return wizard;
}

// Member order matters: the state is built from the wizard and the context, and its callbacks use
// the seed counter and the recorded text, so all four are declared before it. The callbacks
// capture this, so a Dialog has to stay where it was constructed.
struct Dialog {
    explicit Dialog(const Json& preset = Json::object(), Wizard form = formWizard())
        : wizard(std::move(form)),
          state(wizard, context, preset, false, [this] { return ++seeds; },
                [this](std::string_view style, std::string_view kind, std::string_view current, const Json* values) {
                    // Joins everything the name generator was asked for into one string, such as
                    // "fantasy/site/Old Keep/tower", so a test can check style, name kind, current
                    // text and form values at once. The values pointer is dereferenced and must
                    // not be null.
                    asked = std::string(style) + "/" + std::string(kind) + "/" + std::string(current) + "/" +
                            values->value("kind", "");
                    return std::string("Gloomhold");
                }) {}

    const FieldSpec& f(const std::string& key) const { return field(wizard, key); }

    FileContext context;
    Wizard wizard;
    // Incremented before use, so the first roll yields 401.
    int64_t seeds = 400;
    std::string asked;
    WizardDialogState state;
};

} // namespace

TEST(WizardDialogState, EachFieldKindGetsItsEditor) {
    const Wizard wizard = formWizard();
    struct Case {
        const char* key;
        WizardEditorKind kind;
    };
    // The kind alone does not decide the editor: "x" and "seed" are both integers, and "name" is a
    // plain text apart from its name kind. Flags and reference lists share the chips, and a
    // condition is edited as text.
    for (const Case c : {Case{"map", WizardEditorKind::reference}, Case{"x", WizardEditorKind::integer},
                         Case{"kind", WizardEditorKind::choice}, Case{"flags", WizardEditorKind::chips},
                         Case{"loot", WizardEditorKind::chips}, Case{"holds", WizardEditorKind::list},
                         Case{"boss", WizardEditorKind::check}, Case{"name", WizardEditorKind::name},
                         Case{"story", WizardEditorKind::longText}, Case{"note", WizardEditorKind::text},
                         Case{"seed", WizardEditorKind::seed}}) {
        EXPECT_EQ(WizardDialogState::editorFor(field(wizard, c.key)), c.kind) << c.key;
    }
    // A field without a label is titled from its key, and a required one gets a star.
    EXPECT_EQ(WizardDialogState::label(field(wizard, "kind")), "Kind *");
    EXPECT_EQ(WizardDialogState::label(field(wizard, "seed")), "Seed");
}

TEST(WizardDialogState, IntegersStoreTheirNumberWhileTheFieldKeepsWhatIsTyped) {
    Dialog dialog;
    const FieldSpec& x = dialog.f("x");
    WizardTextSync sync(dialog.state.text(x));
    std::vector<Json> stored;
    std::vector<std::string> shown;
    std::string present;
    // The inputs run in sequence on the same state. "00" is stored as 0, whose text has not
    // changed since "0", so the typed zeros stay. "007" is stored as 7, the text changes, and the
    // field is rewritten to "7". "12a" is kept as a string so that the typing is not lost, and an
    // empty field removes the value.
    for (const char* typed : {"0", "00", "007", "12a", ""}) {
        present = typed;
        dialog.state.type(x, present);
        // An absent value comes back as a null pointer and is recorded as JSON null.
        stored.push_back(dialog.state.value("x") != nullptr ? *dialog.state.value("x") : Json());
        if (const auto next = sync.rebuilt(dialog.state.text(x), present)) present = *next;
        shown.push_back(present);
    }
    EXPECT_EQ(stored, (std::vector<Json>{0, 0, 7, "12a", nullptr}));
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "00", "7", "12a", ""}));
    EXPECT_EQ(dialog.state.create(), std::nullopt);  // "kind" is required and unset
    // With the required field filled in, the bad number is the only thing left to block creation.
    dialog.state.pick(dialog.f("kind"), "tower");
    dialog.state.type(x, "12a");
    EXPECT_EQ(dialog.state.create(), std::nullopt);
    EXPECT_EQ(dialog.state.error(), "X: not a whole number");

    // A value changed elsewhere shows at once.
    WizardTextSync name("");
    // The first call reports a text that differs from what the field shows; the second has nothing
    // to do because both already agree.
    EXPECT_EQ(name.rebuilt("Gloomhold", ""), "Gloomhold");
    EXPECT_EQ(name.rebuilt("Gloomhold", "Gloomhold"), std::nullopt);
}

TEST(WizardDialogState, ANewMapMovesThePositionOnlyWhileThereIsOne) {
    Dialog dialog;
    EXPECT_EQ(dialog.state.values(), Json::parse(R"({"map": "town", "x": 4, "y": 8})"));
    dialog.state.set("map", Json("harbour"));
    EXPECT_EQ(dialog.state.values(), Json::parse(R"({"map": "harbour", "x": 7, "y": 14})"));
    dialog.state.set("map", Json(""));  // the required empty entry moves nothing
    EXPECT_EQ(dialog.state.values(), Json::parse(R"({"map": "", "x": 7, "y": 14})"));
    // With x cleared the position is incomplete, so choosing "cave" changes only the map. It
    // neither brings x back nor moves y to 8.
    dialog.state.type(dialog.f("x"), "");
    dialog.state.set("map", Json("cave"));
    EXPECT_EQ(dialog.state.values(), Json::parse(R"({"map": "cave", "y": 14})"));

    // A wizard whose form has no position keeps only the map it was given.
    Wizard quest = formWizard();
    // These initial values offer no coordinates, so a change of map must not add an x and y that
    // the form never had.
    quest.initialValues = [](const WizardContext&, const Json& preset) { return Json{{"map", preset.value("map", "")}}; };
    Dialog other(Json::object(), quest);
    other.state.set("map", Json("harbour"));
    EXPECT_EQ(other.state.values(), Json::parse(R"({"map": "harbour"})"));
}

TEST(WizardDialogState, PickersChipsAndCheckBoxesStoreWhatTheyShow) {
    Dialog dialog;
    // Set after the dialog was built, which works only because the state looks ids up in the
    // context when chips are requested.
    dialog.context.kinds[RefKind::item] = {"gem", "gold", "rope"};
    dialog.state.pick(dialog.f("kind"), "");  // "(choose)"
    // A required choice keeps its empty entry as "", whereas the optional "outcome" loses its key
    // altogether.
    EXPECT_EQ(*dialog.state.value("kind"), "");
    dialog.state.pick(dialog.f("outcome"), "fight");
    dialog.state.pick(dialog.f("outcome"), std::nullopt);  // "(none)"
    EXPECT_FALSE(dialog.state.values().contains("outcome"));

    const FieldSpec& flags = dialog.f("flags");
    // "boss" is toggled twice and so ends up unselected, leaving the other two.
    for (const char* option : {"boss", "undead", "flying", "boss"}) dialog.state.toggleChip(flags, option);
    EXPECT_EQ(*dialog.state.value("flags"), Json::parse(R"(["undead", "flying"])"));
    EXPECT_EQ(dialog.state.chips(flags)[2].hint, "Fights to the end");
    dialog.state.toggleChip(flags, "undead");
    dialog.state.toggleChip(flags, "flying");
    // Removing the last chip removes the key instead of leaving an empty array.
    EXPECT_FALSE(dialog.state.values().contains("flags"));

    // Stored texts that are no option fall away at the next toggle; a
    // reference list offers its options, then the ids.
    dialog.state.set("loot", Json::parse(R"(["rope", "dragon", "gold"])"));
    const FieldSpec& loot = dialog.f("loot");
    std::vector<std::string> offered;
    for (const WizardChip& chip : dialog.state.chips(loot)) offered.push_back(chip.option + (chip.selected ? "*" : ""));
    // "gold" is both an option and an item id but is offered once, in its place among the options.
    // "dragon" is neither and gets no chip.
    EXPECT_EQ(offered, (std::vector<std::string>{"gold*", "gem", "rope*"}));
    dialog.state.toggleChip(loot, "gem");
    // The result follows the order of the offered chips, not the order of clicking, so "gem" lands
    // between the two that were already chosen.
    EXPECT_EQ(*dialog.state.value("loot"), Json::parse(R"(["gold", "gem", "rope"])"));

    dialog.state.setChecked(dialog.f("boss"), true);
    EXPECT_TRUE(dialog.state.checked(dialog.f("boss")));
    dialog.state.type(dialog.f("story"), "Long ago\n");
    EXPECT_EQ(*dialog.state.value("story"), "Long ago\n");
}

TEST(WizardDialogState, ListRowsAddRemoveAndPick) {
    Dialog dialog;
    const FieldSpec& holds = dialog.f("holds");
    const FieldSpec& site = holds.fields[0];
    const FieldSpec& item = holds.fields[1];
    dialog.state.set("holds", Json::parse(R"([{"site": "crypt"}, "junk", 4])"));
    // Entries that are no objects do not count as rows. Row indexes refer to the remaining ones,
    // so the row added next is number 1, not number 3.
    EXPECT_EQ(dialog.state.rows(holds).size(), 1u);
    dialog.state.addRow(holds);
    dialog.state.pickInRow(holds, 1, item, "gem");
    dialog.state.pickInRow(holds, 0, item, "sword");
    // The edits write back only the real rows, which drops "junk" and 4 from the stored list.
    EXPECT_EQ(*dialog.state.value("holds"), Json::parse(R"([{"site": "crypt", "item": "sword"}, {"item": "gem"}])"));
    // Picking nothing deletes the key from the row but keeps the row itself.
    dialog.state.pickInRow(holds, 0, site, std::nullopt);
    dialog.state.removeRow(holds, 1);
    EXPECT_EQ(*dialog.state.value("holds"), Json::parse(R"([{"item": "sword"}])"));
    dialog.state.removeRow(holds, 0);
    // As with chips, an emptied list leaves no key behind.
    EXPECT_FALSE(dialog.state.values().contains("holds"));
}

TEST(WizardDialogState, DiceRenewTheSeedFieldAndNameInTheDialogsStyle) {
    Dialog dialog;
    const FieldSpec& seed = dialog.f("seed");
    // The number at the end rises with each roll, giving the seed field a new key whenever its
    // text is replaced from outside. Ordinary fields such as "x" have a key without a number.
    EXPECT_EQ(dialog.state.textKey(seed), "text:seed:0");
    dialog.state.rollSeed();
    EXPECT_EQ(*dialog.state.value("seed"), 401);
    EXPECT_EQ(dialog.state.textKey(seed), "text:seed:1");
    EXPECT_EQ(dialog.state.text(seed), "401");
    EXPECT_EQ(dialog.state.textKey(dialog.f("x")), "text:x");

    dialog.state.pick(dialog.f("kind"), "tower");
    dialog.state.type(dialog.f("name"), "  Old Keep ");
    dialog.state.rollName(dialog.f("name"));
    // The current name reaches the generator trimmed, while the reply replaces the stored text as
    // it is.
    EXPECT_EQ(dialog.asked, "fantasy/site/Old Keep/tower");
    EXPECT_EQ(*dialog.state.value("name"), "Gloomhold");

    // The style: a setting among "names", else the module's theme, else fantasy.
    dialog.context.put("module.json", Json{{"theme", "my_theme"}});
    EXPECT_EQ(dialog.state.nameStyle(), "my_theme");
    dialog.state.set("names", Json("Pirate"));
    // The setting has to match a known style exactly: "Pirate" with a capital is ignored and the
    // module's theme still applies.
    EXPECT_EQ(dialog.state.nameStyle(), "my_theme");
    dialog.state.set("names", Json("pirate"));
    EXPECT_EQ(dialog.state.nameStyle(), "pirate");
}

TEST(WizardDialogState, AProblemStaysUntilTheNextChangeAndHiddenValuesComeBack) {
    Wizard wizard = formWizard();
    // Declared before the dialog because the report captures it by reference. Each run of the
    // report raises it, which exposes repeated evaluation.
    int reports = 0;
    wizard.report = [&reports](const WizardContext&) { return "Found: " + std::to_string(++reports); };
    Dialog dialog(Json{{"keep", "me"}}, wizard);
    EXPECT_EQ(dialog.state.report(), "Found: 1");

    EXPECT_EQ(dialog.state.create(), std::nullopt);
    EXPECT_EQ(dialog.state.error(), "Kind is required");
    dialog.state.setChecked(dialog.f("boss"), false);  // mends nothing, still clears
    EXPECT_EQ(dialog.state.error(), std::nullopt);

    dialog.state.pick(dialog.f("kind"), "cave");
    dialog.state.type(dialog.f("depth"), "3");
    // Switching to "tower" hides "depth" without deleting its value, so the 3 is there again once
    // "cave" returns.
    dialog.state.pick(dialog.f("kind"), "tower");
    std::vector<std::string> shown;
    for (const FieldSpec* f : dialog.state.visibleFields()) shown.push_back(f->key);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "depth"), 0);
    dialog.state.pick(dialog.f("kind"), "cave");
    EXPECT_EQ(dialog.state.text(dialog.f("depth")), "3");

    const auto values = dialog.state.create();
    ASSERT_TRUE(values);
    // Preset keys that belong to no field are carried through to the result.
    EXPECT_EQ(values->value("keep", ""), "me");
    // Still 1 after several changes and two attempts to create, so none of them runs the report
    // again.
    EXPECT_EQ(reports, 1);
}

// A chip list takes all its rows up to a few, then a few and half a row, and
// scrolls; with nothing to choose it says so, for a reference list in words
// of the module.
TEST(WizardDialogState, AChipListTakesAtMostAFewRowsAndSaysWhenItIsEmpty) {
    struct Case {
        int content;
        int height;
    };
    // Rows 26 high with 4 between them: four rows and half a row is 4 * 30 + 13.
    const Case cases[] = {{0, 0}, {26, 26}, {86, 86}, {116, 116}, {133, 133}, {134, 133}, {3000, 133}};
    // Three rows take 3 * 26 + 2 * 4 = 86 and four take 116, both shown in full. From 134 on the
    // height stays at 133, where the half row hints that there is more to scroll.
    for (const Case& c : cases) {
        EXPECT_EQ(WizardDialogState::chipListHeight(c.content, 26, 4), c.height) << c.content;
    }
    const FieldSpec givers{.key = "givers", .kind = FieldKind::refList, .ref = RefKind::npc};
    EXPECT_EQ(WizardDialogState::noChipsText(givers), "Nothing to choose: the module has none yet.");
    EXPECT_EQ(WizardDialogState::noChipsText(FieldSpec{.key = "flags", .kind = FieldKind::flags}), "Nothing to choose.");
}
