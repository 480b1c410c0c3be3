/*
 * Drives the wizard dialog as a user would, by keys, clicks and focus, and finds its controls by
 * object names built from field keys, such as "text:width" or "chip:flags:boss". Answers are read
 * from the dialog's state while it is open, and its outcome from result(), which stays unset
 * unless an entry or an empty one is confirmed. Controls that the dialog replaces go by deferred
 * deletion, so tests flush deletes before looking up the new ones. The focus tests compare
 * pictures of a control without and with the focus, and the last test opens the creation wizards
 * and generators over a session.
 */
#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/forms/picker_button.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// A shown dialog with its random sources fixed, so that tests can expect exact values: the seed
// starts at 500, a roll gives 321 and the name dice give Mistvale. The context stands before the
// dialog among the members because C++ builds them in that order and the dialog's constructor
// takes the context.
struct OpenDialog {
    explicit OpenDialog(const Wizard& wizard, bool allowBlank = false)
        : dialog(wizard, context, Json{{"seed", 500}}, allowBlank, nullptr, [] { return int64_t{321}; },
                 [](std::string_view, std::string_view, std::string_view, const Json*) { return std::string("Mistvale"); }) {
        dialog.show();
        // Qt gives a widget the keyboard focus only in the active window.
        QApplication::setActiveWindow(&dialog);
    }

    template <class T>
    T* find(const std::string& name) const {
        // Null when no child has both this name and this type; tests use that to show that a
        // control is absent, not merely hidden.
        return dialog.findChild<T*>(QString::fromStdString(name));
    }
    QLineEdit* field(const std::string& key) const { return find<QLineEdit>("text:" + key); }

    FileContext context{{{"module.json", Json{{"title", "Quest"}}}}};
    WizardDialog dialog;
};

} // namespace

TEST(WizardDialog, TheFormShowsEveryFieldUnderItsKey) {
    OpenDialog open(worldGenerator());
    QDialog& dialog = open.dialog;
    EXPECT_EQ(dialog.windowTitle(), "Generate world");
    EXPECT_EQ(open.find<QWidget>("wizard-content")->width(), 520);
    EXPECT_NE(open.find<QLabel>("wizard-description"), nullptr);
    EXPECT_EQ(open.find<QLabel>("wizard-report"), nullptr);

    // Only direct children are rows; a deeper search would bring in the labels and inputs inside
    // them. Both lists are sorted, so this checks which rows there are and not their order.
    std::vector<std::string> rows;
    for (QWidget* row : open.find<QWidget>("wizard-fields")->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        rows.push_back(row->objectName().toStdString());
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> expected;
    for (const FieldSpec& field : worldGenerator().fields) expected.push_back("wizard:" + field.key);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);

    auto* label = open.find<QLabel>("label:id");
    EXPECT_EQ(label->text(), "Map id *");
    EXPECT_EQ(label->width(), 140);
    EXPECT_EQ(open.find<QLabel>("label:maxLevels")->text(), "Dungeon levels (most)");
    EXPECT_EQ(open.find<QLabel>("help:id")->text(), "An existing world with this id is replaced.");
    EXPECT_EQ(open.field("id")->text(), "world");
    EXPECT_EQ(open.field("width")->text(), "64");
    // The 500 comes from the starting values. The 0 in the name goes up with a roll of the dice,
    // when a new field takes this one's place.
    EXPECT_EQ(open.find<QLineEdit>("text:seed:0")->text(), "500");
    EXPECT_NE(open.find<QToolButton>("name-dice:name"), nullptr);
    EXPECT_NE(open.find<IdDropdown>("pick:shape"), nullptr);
    EXPECT_TRUE(open.find<QCheckBox>("check:moveStart")->isChecked());

    auto* create = open.find<QPushButton>("wizard-create");
    EXPECT_EQ(create->text(), "Generate");
    EXPECT_EQ(open.find<QPushButton>("wizard-blank"), nullptr);
    // In a QDialog, Enter typed in a field presses the default button or an auto-default one, and
    // a QPushButton in a dialog is auto-default unless told otherwise. So both must be off on
    // every button.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

TEST(WizardDialog, TypingKeepsTheFieldItsFocusAndItsCursor) {
    OpenDialog open(worldGenerator());
    QLineEdit* width = open.field("width");
    width->setFocus();
    width->selectAll();
    // Typed over the selected 64, this loses its leading zeros and leaves the number 7 in the
    // state. The pointer check shows that the field was corrected in place and not rebuilt while
    // in use.
    QTest::keyClicks(width, "007");
    EXPECT_EQ(open.field("width"), width);
    EXPECT_TRUE(width->hasFocus());
    EXPECT_EQ(width->text(), "7");
    EXPECT_EQ(*open.dialog.state().value("width"), 7);

    QLineEdit* name = open.field("name");
    name->setFocus();
    QTest::keyClicks(name, "Old Vale");
    // With the cursor after "Old", the e lands at position 3 and the cursor must then stand at 4.
    // Writing the text back with a plain setText would throw it to the end, at 9.
    name->setCursorPosition(3);
    QTest::keyClicks(name, "e");
    EXPECT_EQ(name->text(), "Olde Vale");
    EXPECT_EQ(name->cursorPosition(), 4);
    EXPECT_EQ(open.field("name"), name);
    open.find<QToolButton>("name-dice:name")->click();
    EXPECT_EQ(name->text(), "Mistvale");
}

TEST(WizardDialog, DiceErrorsEnterAndEscape) {
    OpenDialog open(worldGenerator());
    open.find<QToolButton>("wizard-dice")->click();
    // The click leaves the old seed field to a deferred delete; without the flush, findChild could
    // still return it.
    flushDeletes();
    EXPECT_EQ(open.find<QLineEdit>("text:seed:0"), nullptr);
    ASSERT_NE(open.find<QLineEdit>("text:seed:1"), nullptr);
    EXPECT_EQ(open.find<QLineEdit>("text:seed:1")->text(), "321");

    QLineEdit* id = open.field("id");
    id->setFocus();
    id->selectAll();
    // The capital W breaks the id's rule. Enter brings up no error, which shows that it did not
    // even try to confirm; the button does try, and the dialog stays open with the reason.
    QTest::keyClicks(id, "World");
    QTest::keyClick(id, Qt::Key_Return);
    EXPECT_TRUE(open.dialog.isVisible()) << "Enter confirms nothing";
    auto* error = open.find<QLabel>("wizard-error");
    EXPECT_FALSE(error->isVisible());
    open.find<QPushButton>("wizard-create")->click();
    EXPECT_TRUE(open.dialog.isVisible());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Map id: lowercase letters, digits and _");
    // Worldx is as wrong as World, yet the error goes: an edit clears it whether or not it mends
    // the problem.
    QTest::keyClicks(id, "x");
    EXPECT_FALSE(error->isVisible());

    QTest::keyClick(&open.dialog, Qt::Key_Escape);
    EXPECT_FALSE(open.dialog.isVisible());
    EXPECT_EQ(open.dialog.result(), std::nullopt);
}

TEST(WizardDialog, ChipsListsAndTheEmptyEntry) {
    Wizard wizard;
    wizard.title = "New monster";
    wizard.action = "Create";
    wizard.fields = {
        FieldSpec{.key = "flags", .kind = FieldKind::flags, .options = {"undead", "boss"}},
        FieldSpec{.key = "holds",
                  .kind = FieldKind::list,
                  .fields = {FieldSpec{.key = "item", .kind = FieldKind::choice, .options = {"gem", "rope"}}}},
    };
    wizard.report = [](const WizardContext&) { return std::string("Found: nothing"); };
    OpenDialog open(wizard, true);
    EXPECT_EQ(open.find<QLabel>("wizard-report")->text(), "Found: nothing");
    // Clicked in the order boss, undead, but stored in the order of the options, so the same
    // choice gives the same value however it was made.
    open.find<QToolButton>("chip:flags:boss")->click();
    open.find<QToolButton>("chip:flags:undead")->click();
    EXPECT_EQ(*open.dialog.state().value("flags"), Json::parse(R"(["undead", "boss"])"));
    EXPECT_TRUE(open.find<QToolButton>("chip:flags:boss")->isChecked());

    open.find<QPushButton>("list-add:holds")->click();
    open.find<QPushButton>("list-add:holds")->click();
    flushDeletes();
    // Only the second row gets an item, so the first stays an empty object. Removing that first
    // row moves rope from row 1 to row 0, and the control names must follow.
    open.find<IdDropdown>("list-pick:holds:1:item")->choose(2);
    EXPECT_EQ(*open.dialog.state().value("holds"), Json::parse(R"([{}, {"item": "rope"}])"));
    open.find<QToolButton>("list-remove:holds:0")->click();
    flushDeletes();
    EXPECT_EQ(*open.dialog.state().value("holds"), Json::parse(R"([{"item": "rope"}])"));
    EXPECT_EQ(open.find<IdDropdown>("list-pick:holds:0:item")->model().buttonValue, "rope");

    // The empty entry is the answer here even though chips and a row have been filled in.
    open.find<QPushButton>("wizard-blank")->click();
    ASSERT_TRUE(open.dialog.result());
    EXPECT_TRUE(std::holds_alternative<BlankEntry>(*open.dialog.result()));
}

namespace {

// A wizard of just these fields, confirmed with "Create".
Wizard formOf(std::string title, std::vector<FieldSpec> fields) {
    Wizard wizard;
    wizard.title = std::move(title);
    wizard.action = "Create";
    wizard.fields = std::move(fields);
    return wizard;
}

// Where each field row and each button sits in the dialog.
std::vector<QPoint> placesOf(const QDialog& dialog) {
    // Places are taken relative to the dialog, so scrolling the form counts as a move too. Two
    // results can be compared entry by entry as long as no row or button was added or removed in
    // between.
    std::vector<QPoint> places;
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->objectName().startsWith("wizard:") || qobject_cast<const QPushButton*>(widget) != nullptr) {
            places.push_back(widget->mapTo(&dialog, QPoint(0, 0)));
        }
    }
    return places;
}

// Deletes come first, so that the layouts no longer count the old controls; there are several
// rounds because handling one event can post another.
void settle() {
    flushDeletes();
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

} // namespace

// The problem shows under the form without scrolling it and in room kept
// for it, so no field and no button moves when it shows or goes; a problem
// of several lines takes its room from the form, not from the fields' places.
TEST(WizardDialog, TheErrorLineMovesNothingWhenItShowsOrGoes) {
    OpenDialog open(worldGenerator());
    settle();
    // Taken after settling, or the first layout itself would show up as movement.
    const std::vector<QPoint> before = placesOf(open.dialog);
    const QSize size = open.dialog.size();
    QLineEdit* id = open.field("id");
    id->setFocus();
    id->selectAll();
    QTest::keyClicks(id, "World");
    open.find<QPushButton>("wizard-create")->click();
    settle();
    ASSERT_TRUE(open.find<QLabel>("wizard-error")->isVisible());
    EXPECT_EQ(placesOf(open.dialog), before);
    EXPECT_EQ(open.find<QScrollArea>("wizard-scroll")->verticalScrollBar()->value(), 0);
    QTest::keyClicks(id, "x");
    settle();
    ASSERT_FALSE(open.find<QLabel>("wizard-error")->isVisible());
    EXPECT_EQ(placesOf(open.dialog), before);
    EXPECT_EQ(open.dialog.size(), size);

    // A problem of many lines: in a form that scrolls the room comes from the
    // form; a short form grows the dialog, below its fields.
    const auto longProblem = [](const WizardContext&, const Json&) -> std::optional<std::string> {
        // Twelve sentences of 50 characters, with their spaces, make 600, enough to wrap over many
        // lines. The check refuses every answer, so a form that has it shows the problem on any
        // click of Create.
        std::string text;
        for (int i = 0; i < 12; ++i) text += "This answer does not fit the module as it stands. ";
        return text;
    };
    Wizard scrolling = worldGenerator();
    scrolling.extraCheck = longProblem;
    Wizard shortForm = formOf("Long problem", {FieldSpec{.key = "a", .kind = FieldKind::text},
                                               FieldSpec{.key = "b", .kind = FieldKind::text}});
    shortForm.extraCheck = longProblem;
    for (const Wizard* wizard : {&scrolling, &shortForm}) {
        SCOPED_TRACE(wizard->title);
        OpenDialog longer(*wizard);
        settle();
        // Field rows alone, without the buttons: when the short form's dialog grows, its buttons
        // may move down but its rows must stay.
        const auto rowsOf = [&longer] {
            std::vector<QPoint> rows;
            for (const QWidget* row : longer.find<QWidget>("wizard-fields")->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly)) {
                rows.push_back(row->mapTo(&longer.dialog, QPoint(0, 0)));
            }
            return rows;
        };
        const std::vector<QPoint> all = placesOf(longer.dialog);
        const std::vector<QPoint> rows = rowsOf();
        const QSize startSize = longer.dialog.size();
        longer.find<QPushButton>("wizard-create")->click();
        settle();
        auto* error = longer.find<QLabel>("wizard-error");
        ASSERT_TRUE(error->isVisible());
        // heightForWidth is the height the wrapped text needs at the label's width; anything less
        // would cut off its last lines.
        EXPECT_GE(error->height(), error->heightForWidth(error->width())) << "the whole problem shows";
        EXPECT_EQ(rowsOf(), rows);
        if (wizard == &scrolling) {
            EXPECT_EQ(placesOf(longer.dialog), all);
            EXPECT_EQ(longer.dialog.size(), startSize);
        }
        // Compared with the places after the problem goes, not with those at the start: the short
        // form's dialog has grown by now, and its buttons must not jump back when the text clears.
        const std::vector<QPoint> shown = placesOf(longer.dialog);
        QTest::keyClicks(longer.find<QLineEdit>(wizard == &scrolling ? "text:width" : "text:a"), "1");
        settle();
        ASSERT_FALSE(error->isVisible());
        EXPECT_EQ(placesOf(longer.dialog), shown) << "clearing the problem moves nothing";
    }
}

// Hundreds of chips scroll inside a box of a few rows, so the field after
// them stays near; a few chips take just their rows; no chips at all show
// a line saying so.
TEST(WizardDialog, AChipListHoldsAFewRowsAndSaysWhenThereIsNothingToChoose) {
    FieldSpec many{.key = "many", .kind = FieldKind::flags};
    for (int i = 0; i < 504; ++i) many.options.push_back("person_" + std::to_string(i));
    const Wizard wizard =
        formOf("Chips", {many, FieldSpec{.key = "few", .kind = FieldKind::flags, .options = {"undead", "boss"}},
                         FieldSpec{.key = "givers", .kind = FieldKind::refList, .ref = RefKind::npc},
                         FieldSpec{.key = "after", .kind = FieldKind::integer}});
    OpenDialog open(wizard);
    settle();

    auto* manyChips = open.find<QScrollArea>("chips-scroll:many");
    ASSERT_NE(manyChips, nullptr);
    const int chip = open.find<QToolButton>("chip:many:person_0")->height();
    // The box is held between two bounds: no taller than chipListHeight gives for a huge first
    // argument, and taller than chipRowsShown chips stacked without gaps.
    EXPECT_LE(manyChips->height(), WizardDialogState::chipListHeight(1 << 20, chip, 4));
    EXPECT_GT(manyChips->height(), WizardDialogState::chipRowsShown * chip);
    EXPECT_GT(manyChips->verticalScrollBar()->maximum(), 0) << "the chips scroll inside their box";
    const QWidget* content = open.find<QWidget>("wizard-content");
    EXPECT_LT(open.find<QWidget>("wizard:after")->mapTo(content, QPoint(0, 0)).y(), 400);

    auto* fewChips = open.find<QScrollArea>("chips-scroll:few");
    // Both chips fit side by side, so the box is just one chip high.
    EXPECT_EQ(fewChips->height(), chip);
    EXPECT_EQ(fewChips->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(open.find<QLabel>("chips-empty:few")->isVisible());

    // The context holds only a module.json with a title, so there is no npc to offer. The scroll
    // area still exists but is hidden, and the label shows instead; fields[2] below is this same
    // field, givers.
    EXPECT_FALSE(open.find<QScrollArea>("chips-scroll:givers")->isVisible());
    auto* empty = open.find<QLabel>("chips-empty:givers");
    ASSERT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text().toStdString(), WizardDialogState::noChipsText(wizard.fields[2]));
}

// Each kind of control shows when it has the keyboard focus.
TEST(WizardDialog, DropDownsChipsAndButtonsShowTheKeyboardFocus) {
    const Wizard wizard = formOf(
        "Focus", {
                     FieldSpec{.key = "kind", .kind = FieldKind::choice, .options = {"a", "b"}},
                     FieldSpec{.key = "flags", .kind = FieldKind::flags, .options = {"undead", "boss"}},
                     FieldSpec{.key = "sure", .kind = FieldKind::boolean},
                     FieldSpec{.key = "holds",
                               .kind = FieldKind::list,
                               .fields = {FieldSpec{.key = "item", .kind = FieldKind::choice, .options = {"gem"}}}},
                     FieldSpec{.key = "seed", .kind = FieldKind::integer},
                 });
    OpenDialog open(wizard, true);
    // The list needs a row before it has a remove button, and the chip clicked next gives a
    // checked chip to test beside an unchecked one. Both steps come before the controls are
    // collected, since pointers to replaced controls would dangle.
    open.find<QPushButton>("list-add:holds")->click();
    settle();
    open.find<QToolButton>("chip:flags:boss")->click();
    settle();
    QWidget* picker = open.find<IdDropdown>("pick:kind")->button();
    const std::vector<QWidget*> controls = {
        picker,
        open.find<QToolButton>("chip:flags:undead"),
        open.find<QToolButton>("chip:flags:boss"),
        open.find<QCheckBox>("check:sure"),
        open.find<QPushButton>("list-add:holds"),
        open.find<QToolButton>("list-remove:holds:0"),
        open.find<QToolButton>("wizard-dice"),
        open.find<QPushButton>("wizard-blank"),
        open.find<QPushButton>("wizard-cancel"),
        open.find<QPushButton>("wizard-create"),
    };
    QLineEdit* away = open.find<QLineEdit>("text:seed:0");
    for (QWidget* control : controls) {
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(control->objectName().toStdString());
        // The seed field holds the focus for the first picture. The control is scrolled into view
        // before either picture, so that both show the same place and differ by the focus mark
        // alone.
        away->setFocus(Qt::TabFocusReason);
        scrollIntoView(*control);
        const QImage without = shownPixels(*control);
        ASSERT_EQ(without.size(), control->size()) << "the control is in view";
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        // The contrast is the middle one of the changed pixels' ratios, so 3.0 asks that at least
        // half of them reach it. A control that shows no change gives 1 and fails.
        EXPECT_GE(focusMarkContrast(without, shownPixels(*control)), 3.0);
    }
}

// Tab goes from control to control and each shows that it has the focus: no
// stop is a list that only scrolls, and a text field marks its border. A
// chip reached by Tab scrolls into its list's view.
TEST(WizardDialog, EveryTabStopShowsTheKeyboardFocus) {
    FieldSpec flags{.key = "flags", .kind = FieldKind::flags};
    for (int i = 0; i < 60; ++i) flags.options.push_back("flag_" + std::to_string(i));
    const Wizard wizard = formOf(
        "Tab", {
                   FieldSpec{.key = "id", .kind = FieldKind::text},
                   FieldSpec{.key = "kind", .kind = FieldKind::choice, .options = {"a", "b"}},
                   flags,
                   FieldSpec{.key = "note", .kind = FieldKind::longText},
                   FieldSpec{.key = "sure", .kind = FieldKind::boolean},
                   FieldSpec{.key = "holds",
                             .kind = FieldKind::list,
                             .fields = {FieldSpec{.key = "item", .kind = FieldKind::choice, .options = {"gem"}}}},
                   FieldSpec{.key = "seed", .kind = FieldKind::integer},
               });
    OpenDialog open(wizard, true);
    open.find<QPushButton>("list-add:holds")->click();
    settle();

    QWidget* first = open.field("id");
    // Goes round with Tab from the first field, which must have the focus again at the end. With
    // 60 chips the sum below comes to 72 stops.
    const std::vector<QWidget*> chain = tabCycle(*first);
    ASSERT_EQ(QApplication::focusWidget(), first) << "Tab comes round to the first field";
    // The id, the picker, the chips, the note, the check, the row's picker and
    // remove button, Add, the seed and its dice, and the three buttons.
    EXPECT_EQ(chain.size(), 1u + 1 + flags.options.size() + 1 + 1 + 2 + 1 + 2 + 3);
    for (QWidget* stop : chain) {
        SCOPED_TRACE(stop->objectName().toStdString());
        EXPECT_EQ(qobject_cast<QScrollArea*>(stop), nullptr);
        // The focus must be elsewhere for the first picture, so the first stop is compared with
        // the focus on the last one.
        QWidget* away = stop == first ? chain.back() : first;
        away->setFocus(Qt::TabFocusReason);
        scrollIntoView(*stop);
        const QImage without = shownPixels(*stop);
        ASSERT_EQ(without.size(), stop->size()) << "the stop is in view";
        const bool textBox = qobject_cast<QLineEdit*>(stop) != nullptr || qobject_cast<QPlainTextEdit*>(stop) != nullptr;
        // Text boxes must also change the border itself: out of the highlight without the focus,
        // in it with the focus. The other stops need only pass the contrast check.
        if (textBox) {
            EXPECT_FALSE(bordersInHighlight(*stop));
        }
        const QSize size = stop->size();
        stop->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(stop->hasFocus());
        if (textBox) {
            EXPECT_TRUE(bordersInHighlight(*stop));
        }
        EXPECT_GE(focusMarkContrast(without, shownPixels(*stop)), 3.0);
        EXPECT_EQ(stop->size(), size) << "the focus mark moves nothing";
    }

    // Back from the note, Tab reaches the last chip, out of its list's view
    // until then.
    auto* chips = open.find<QScrollArea>("chips-scroll:flags");
    ASSERT_GT(chips->verticalScrollBar()->maximum(), 0);
    // With the list at its top, chip 59 lies below the view, so finding it wholly inside the
    // viewport afterwards shows that Shift+Tab scrolled to it.
    chips->verticalScrollBar()->setValue(0);
    QWidget* last = open.find<QToolButton>("chip:flags:flag_59");
    QWidget* note = open.find<QPlainTextEdit>("text:note");
    note->setFocus(Qt::TabFocusReason);
    QTest::keyClick(note, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), last);
    const QRect shown(last->mapTo(chips->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(chips->viewport()->rect().contains(shown));
}

// Enter on a focused button presses it, as Space does, while Enter in a
// field confirms nothing: the generator's Generate, Cancel, Empty entry, the
// dice, a chip and a list's Add and remove.
TEST(WizardDialog, EnterPressesTheFocusedButton) {
    // One button by object name, and what must hold of the dialog once Enter has pressed it.
    struct Case {
        const char* button;
        std::function<bool(OpenDialog&)> pressed;
    };
    // Builds the check for buttons that close the dialog: whether there is an answer, and if so
    // whether it is the empty entry. The has_value() comparison comes first, so an unset result is
    // never read.
    const auto closedWith = [](bool answered, bool blank) {
        return [answered, blank](OpenDialog& open) {
            const auto& result = open.dialog.result();
            return !open.dialog.isVisible() && result.has_value() == answered &&
                   (!answered || std::holds_alternative<BlankEntry>(*result) == blank);
        };
    };
    const std::vector<Case> cases = {
        {"wizard-create", closedWith(true, false)},
        {"wizard-cancel", closedWith(false, false)},
        {"wizard-blank", closedWith(true, true)},
        {"wizard-dice", [](OpenDialog& open) { return open.find<QLineEdit>("text:seed:1") != nullptr; }},
        {"chip:flags:boss", [](OpenDialog& open) { return open.find<QToolButton>("chip:flags:boss")->isChecked(); }},
        {"list-add:holds", [](OpenDialog& open) { return open.find<QToolButton>("list-remove:holds:0") != nullptr; }},
    };
    const Wizard wizard = formOf(
        "Generate things", {
                               FieldSpec{.key = "flags", .kind = FieldKind::flags, .options = {"undead", "boss"}},
                               FieldSpec{.key = "holds",
                                         .kind = FieldKind::list,
                                         .fields = {FieldSpec{.key = "item", .kind = FieldKind::choice,
                                                              .options = {"gem"}}}},
                               FieldSpec{.key = "seed", .kind = FieldKind::integer},
                           });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new dialog for each case, since three of the buttons close it and the others change
        // the form.
        OpenDialog open(wizard, true);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&open.dialog));
        QWidget* button = open.find<QWidget>(c.button);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        settle();
        EXPECT_TRUE(c.pressed(open));
    }
    OpenDialog open(wizard, true);
    QLineEdit* seed = open.find<QLineEdit>("text:seed:0");
    seed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(seed, Qt::Key_Return);
    // Qt has two key codes here, Key_Return for the main key and Key_Enter for the keypad's, so
    // both are tried.
    QTest::keyClick(seed, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(open.dialog.isVisible()) << "Enter in a field confirms nothing";
    EXPECT_FALSE(open.dialog.result().has_value());
}

// A form with neither description nor report opens as tall as its fields,
// as every other form does, up to the bound past which it scrolls.
TEST(WizardDialog, AFormWithoutADescriptionOpensAsTallAsItsFields) {
    OpenDialog open(formOf("Bare", {FieldSpec{.key = "id", .kind = FieldKind::text},
                                    FieldSpec{.key = "note", .kind = FieldKind::longText},
                                    FieldSpec{.key = "sure", .kind = FieldKind::boolean},
                                    FieldSpec{.key = "count", .kind = FieldKind::integer}}));
    settle();
    // A scroll bar maximum of 0 means that nothing lies outside the view; the viewport's height is
    // then checked against the fields' own.
    auto* scroll = open.find<QScrollArea>("wizard-scroll");
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "every field shows without scrolling";
    EXPECT_GE(scroll->viewport()->height(), open.find<QWidget>("wizard-fields")->height());
}

// Every creation form and generator opens with the keyboard in its first
// field, so the first key typed goes there: Space after opening neither
// cancels nor confirms.
TEST(WizardDialog, EveryWizardOpensWithTheKeyboardInItsFirstField) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    fixture.validate();
    const SessionWizardContext context(*session);
    std::vector<const Wizard*> wizards = allWizards();
    wizards.insert(wizards.end(), allGenerators().begin(), allGenerators().end());
    for (const Wizard* wizard : wizards) {
        SCOPED_TRACE(wizard->title);
        // The same starting map goes to every wizard. Allowing the empty entry adds that button to
        // the dialog, one more that Space would press if the focus started there.
        WizardDialog dialog(*wizard, context, Json{{"map", "town"}}, true);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The test sets no focus itself, so this is where the dialog put it. It is looked for in
        // the row of the first visible field, and as a descendant, because the focus lies on a
        // control inside the row.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const std::string first = "wizard:" + dialog.state().visibleFields().front()->key;
        auto* row = dialog.findChild<QWidget*>(QString::fromStdString(first));
        ASSERT_NE(row, nullptr) << first;
        EXPECT_TRUE(row->isAncestorOf(focus)) << "the focus is on " << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Space);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.result().has_value());
    }
}
