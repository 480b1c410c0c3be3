/*
 * Drives the form widgets with synthetic key, mouse and focus events and checks both what they
 * show and what they store in the module document. Tests of JSON fields build a FormSession, hand
 * it to the widget in a FormServices, type into the box and read the value back with session.at;
 * the picker, dropdown and panel tests need no session. Choices reach a test through callbacks
 * that fill its local variables. Where a popup closes or condition rows change, flushDeletes runs
 * before widgets are looked up again, since old ones may still be waiting for deletion.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/forms/condition_builder_dialog.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/forms/json_text_field.hpp"
#include "kestrune_editor/ui/forms/picker_button.hpp"
#include "kestrune_editor/ui/forms/range_editor.hpp"
#include "kestrune_editor/ui/forms/raw_json_section.hpp"
#include "kestrune_editor/ui/forms/resizable_panel.hpp"
#include "tests/kestrune_editor/ui/forms/form_test_support.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

namespace kestrune {
namespace {

using testing::FormSession;
using testing::formModule;

const JsonPath kAnn("maps/town.json", {"npcs", 0});

std::vector<PickerEntry> entries(int count) {
    std::vector<PickerEntry> items;
    for (int i = 0; i < count; ++i) items.push_back({std::to_string(i), "item " + std::to_string(i)});
    return items;
}

// Sends the event straight to the box instead of calling setFocus, so the field sees a visit begin
// even when its window is neither shown nor active. sendEvent delivers before it returns, which is
// why an event on the stack is enough.
void focusIn(QWidget* box) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);
}

void focusOut(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &out);
}

// A window holding one picker button at a place of the test's choosing.
struct PickerWindow {
    // The button is a child of window and goes with it, so the raw pointer needs no delete. The
    // callback captures this and appends every chosen index, which lets a test tell an unwanted or
    // second choice from none.
    explicit PickerWindow(int items, std::optional<std::size_t> selected = std::nullopt, QRect at = {10, 10, 100, 30},
                          QSize size = {800, 600}) {
        window.resize(size);
        button = new PickerButton(&window);
        button->setGeometry(at);
        button->setItems(entries(items), selected);
        button->setOnChosen([this](std::size_t item) { chosen.push_back(item); });
        window.show();
    }
    PickerPopup* open() {
        button->open();
        return button->popup();
    }

    QWidget window;
    PickerButton* button;
    std::vector<std::size_t> chosen;
};

// Eight entries show no filter, so the popup itself takes the keys; a ninth brings the filter. Up
// on a fresh list must stop at the top: if it wrapped to entry 7, Down would land on 0 and Return
// would report 0 instead of 1.
TEST(PickerButtonWidget, EightItemsTakeTheKeysNineGetAFocusedFilter) {
    PickerWindow eight(8);
    PickerPopup* popup = eight.open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild<QLineEdit*>("picker-filter"), nullptr);
    QTest::keyClick(popup, Qt::Key_Up);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(eight.chosen, std::vector<std::size_t>{1});

    PickerWindow nine(9);
    popup = nine.open();
    QLineEdit* filter = popup->findChild<QLineEdit*>("picker-filter");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->placeholderText(), "Filter");
    EXPECT_EQ(QApplication::focusWidget(), filter);
    QTest::keyClicks(filter, "zz");
    EXPECT_TRUE(popup->findChild<QLabel*>("picker-empty")->isVisibleTo(popup));
    EXPECT_EQ(popup->findChild<QLabel*>("picker-empty")->text(), "No matches");
    QTest::keyClick(filter, Qt::Key_Return);
    QTest::keyClick(filter, Qt::Key_Down);
    EXPECT_TRUE(nine.chosen.empty());
    QTest::keyClick(filter, Qt::Key_Escape);
    testing::flushDeletes();
    EXPECT_EQ(nine.button->popup(), nullptr);
    EXPECT_TRUE(nine.chosen.empty());
}

TEST(PickerButtonWidget, OpensScrolledToTheChosenItemAndPlacedInTheWindow) {
    PickerWindow list(50, 10, QRect(650, 100, 100, 30));
    EXPECT_EQ(list.button->shownText(), "item 10");
    EXPECT_EQ(list.button->toolTip(), "item 10");
    PickerPopup* popup = list.open();
    // With rows 32 pixels high, entry 10 begins at 320; a scroll of 224, seven rows, puts it three
    // rows below the top of the view.
    EXPECT_EQ(popup->findChild<QScrollArea*>("picker-scroll")->verticalScrollBar()->value(), 224);
    // The popup is wider than its button. Starting at the button's left edge it would reach 650 +
    // 320 = 970, past the 800-pixel window, so it is pushed back until 8 pixels stay free: 800 - 8
    // = 792. Its top is the button's bottom, 100 + 30.
    EXPECT_EQ(popup->placement().width, 320);
    EXPECT_EQ(popup->placement().right(), 792);
    EXPECT_EQ(popup->placement().top, 130);

    PickerWindow narrow(3, std::nullopt, QRect(100, 10, 100, 30), QSize(300, 600));
    popup = narrow.open();
    // A 300-pixel window can't hold the 320 used above, so the width shrinks to 300 - 2 * 8 = 284
    // and the popup starts at the left margin.
    EXPECT_EQ(popup->placement().width, 284);
    EXPECT_EQ(popup->placement().left, 8);
    // A click on a row picks it.
    QWidget* rows = popup->findChild<QWidget*>("picker-list");
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(20, 32 + 16));
    EXPECT_EQ(narrow.chosen, std::vector<std::size_t>{1});
}

TEST(IdDropdownWidget, MarksMissingIdsAndReportsTheEmptyEntry) {
    QWidget window;
    auto* dropdown = new IdDropdown(&window);
    std::vector<std::optional<std::string>> heard;
    dropdown->setOnChanged([&heard](const std::optional<std::string>& id) { heard.push_back(id); });
    // The stored id is not among the offered ones, so it gets a row of its own at index 1, right
    // after the empty entry, and the button flags it.
    dropdown->setState(std::string("ghost"), {"a", "b"}, false);
    EXPECT_EQ(dropdown->button()->shownText(), "ghost  (missing!)");
    EXPECT_EQ(dropdown->model().items[1].style, PickerStyle::missing);
    dropdown->choose(0);
    // The empty entry is heard as nullopt when the last argument is false and as an empty string
    // when it is true. There is no missing row now, so the list is the empty entry, a and b, and
    // choose(2) gives b.
    dropdown->setState(std::nullopt, {"a", "b"}, true);
    EXPECT_EQ(dropdown->button()->shownText(), "(choose)");
    dropdown->choose(0);
    dropdown->choose(2);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], std::nullopt);
    EXPECT_EQ(heard[1], std::optional<std::string>(""));
    EXPECT_EQ(heard[2], std::optional<std::string>("b"));
    EXPECT_EQ(dropdown->maximumWidth(), 360);
}

TEST(ResizablePanelWidget, DraggingTheHandleWidensEveryPanelOfTheId) {
    // Widths are kept per id outside the panels and outlive them, so a width left under this id
    // earlier in the process would break the 440 check.
    ResizablePanel::widths().reset("test-inspector");
    QWidget window;
    window.resize(1600, 600);
    auto* panel = new ResizablePanel("test-inspector", new QWidget, 440, 320, 900, &window);
    window.show();
    EXPECT_EQ(panel->shownWidth(), 440);
    EXPECT_EQ(panel->width(), 446);
    QWidget* handle = panel->findChild<QWidget*>("panel-handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->toolTip(), "Drag to resize (double-click resets)");
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 10));
    // Built by hand because the move has to carry the held button: a move event names no button of
    // its own and reports the left one in its buttons state. Pressed at x = 3 and moved to 3 -
    // 260, the handle goes 260 pixels left, and the width grows from 440 to 700.
    QMouseEvent drag(QEvent::MouseMove, QPointF(3 - 260, 10), handle->mapToGlobal(QPointF(3 - 260, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drag);
    EXPECT_EQ(panel->shownWidth(), 700);
    auto* second = new ResizablePanel("test-inspector", new QWidget, 440, 320, 900, &window);
    EXPECT_EQ(second->shownWidth(), 700);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(3, 10));
    EXPECT_EQ(panel->shownWidth(), 440);
    EXPECT_EQ(second->shownWidth(), 440);
}

TEST(ConditionBuilderDialogWidget, BuildsFromRowsAndRefusesProblems) {
    FormSession session(formModule());
    session.validate();
    // Two layers of optional: the outer one says whether the callback ran, the inner one is empty
    // on cancel and holds the text on OK. A single layer couldn't tell a cancelled dialog from one
    // still open.
    std::optional<std::optional<std::string>> done;
    ConditionBuilderDialog* dialog =
        showConditionBuilder(nullptr, *session, "gold > 5", [&done](std::optional<std::string> text) { done = text; });
    auto* keep = dialog->findChild<QCheckBox*>("condition-keep");
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->text(), "Keep the current condition (gold > 5) and add these");
    EXPECT_TRUE(keep->isChecked());
    auto* subject = dialog->findChild<QComboBox*>("cond-subject-0");
    subject->setCurrentIndex(3);
    // setCurrentIndex doesn't emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand. Index 3 makes the row compare gold, hence the name cond-value-0-gold
    // below, and operator 5 is >=.
    emit subject->activated(3);
    auto* ops = dialog->findChild<QComboBox*>("cond-op-0");
    ops->setCurrentIndex(5);
    emit ops->activated(5);
    auto* value = dialog->findChild<QLineEdit*>("cond-value-0-gold");
    ASSERT_NE(value, nullptr);
    // 1.5 is refused, and meanwhile the preview shows 0 in its place. OK must then name the
    // problem without running the callback; typing a new value clears the message.
    QTest::keyClicks(value, " 1.5 ");
    auto* result = dialog->findChild<QLabel*>("condition-result");
    EXPECT_EQ(result->text(), "gold > 5 && gold >= 0");
    QTest::mouseClick(dialog->findChild<QPushButton*>("condition-ok"), Qt::LeftButton);
    EXPECT_EQ(dialog->findChild<QLabel*>("condition-problem")->text(), "Gold: value must be a number");
    EXPECT_FALSE(done);
    value->clear();
    QTest::keyClicks(value, " 100 ");
    EXPECT_TRUE(dialog->findChild<QLabel*>("condition-problem")->text().isEmpty());
    keep->setChecked(false);
    EXPECT_EQ(result->text(), "gold >= 100");
    EXPECT_FALSE(dialog->findChild<QToolButton*>("cond-remove-0")->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>("condition-ok"), Qt::LeftButton);
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, std::optional<std::string>("gold >= 100"));
    testing::flushDeletes();
}

TEST(ConditionBuilderDialogWidget, AnyOfTwoItemsAddedToTheKeptCondition) {
    FormSession session(formModule());
    session.validate();
    std::optional<std::optional<std::string>> done;
    ConditionBuilderDialog* dialog =
        showConditionBuilder(nullptr, *session, "gold > 5", [&done](std::optional<std::string> text) { done = text; });
    QTest::mouseClick(dialog->findChild<QPushButton*>("condition-add"), Qt::LeftButton);
    for (const char* row : {"0", "1"}) {
        auto* subject = dialog->findChild<QComboBox*>(QString("cond-subject-") + row);
        emit subject->activated(1);
    }
    testing::flushDeletes();
    auto* first = dialog->findChild<IdDropdown*>("cond-arg-0");
    auto* second = dialog->findChild<IdDropdown*>("cond-arg-1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The items: "(choose)", then the module's items in order.
    EXPECT_EQ(first->model().items.size(), 3u);
    first->choose(1);
    testing::flushDeletes();
    // Looked up again rather than reusing second, because the choice in row 0 may have replaced
    // the widgets of the rows.
    dialog->findChild<IdDropdown*>("cond-arg-1")->choose(2);
    testing::flushDeletes();
    auto* join = dialog->findChild<QComboBox*>("condition-join");
    // Join 1 means that one of the tests is enough. They get parentheses because && binds tighter
    // than ||: without them, having the sword would satisfy the whole condition whatever the gold.
    emit join->activated(1);
    EXPECT_EQ(dialog->findChild<QLabel*>("condition-result")->text(),
              "gold > 5 && (has_item(\"key\") || has_item(\"sword\"))");
    EXPECT_TRUE(dialog->findChild<QToolButton*>("cond-remove-0")->isEnabled());
    QTest::mouseClick(dialog->findChild<QPushButton*>("condition-cancel"), Qt::LeftButton);
    ASSERT_TRUE(done);
    EXPECT_EQ(*done, std::nullopt);
    testing::flushDeletes();
}

// The condition builder's text boxes and a picker's filter mark the focus by
// their border, as the forms' other text boxes do, and keep their size; the
// builder's "Add a test" shows a ring, and its rows' view is no Tab stop.
TEST(ConditionBuilderDialogWidget, TextBoxesAndThePickersFilterShowTheFocusByTheirBorder) {
    FormSession session(formModule());
    session.validate();
    ConditionBuilderDialog* dialog = showConditionBuilder(nullptr, *session, "", [](std::optional<std::string>) {});
    auto* subject = dialog->findChild<QComboBox*>("cond-subject-0");
    const int moon = subject->findText("Moon phase");
    ASSERT_GE(moon, 0);
    subject->setCurrentIndex(moon);
    emit subject->activated(moon);
    testing::flushDeletes();
    dialog->show();
    QApplication::setActiveWindow(dialog);
    auto* member = dialog->findChild<QLineEdit*>("cond-member-0-moon");
    auto* value = dialog->findChild<QLineEdit*>("cond-value-0-moon");
    ASSERT_TRUE(member != nullptr && value != nullptr);
    PickerWindow picker(9);
    PickerPopup* popup = picker.open();
    ASSERT_NE(popup, nullptr);
    auto* filter = popup->findChild<QLineEdit*>("picker-filter");
    ASSERT_NE(filter, nullptr);
    const std::vector<std::pair<QWidget*, QWidget*>> boxes = {{member, value}, {value, member}, {filter, nullptr}};
    for (const auto& [box, away] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        testing::expectFocusBorder(*box, away);
    }
    popup->close();

    QApplication::setActiveWindow(dialog);
    QWidget* first = dialog->findChild<QWidget*>("condition-join");
    first->setFocus(Qt::TabFocusReason);
    // Walks the Tab order from the join box until it comes round again; 40 only caps the walk.
    // Every stop is checked, so a scroll area that takes the focus is caught wherever it sits in
    // the order.
    for (int press = 0; press < 40; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(qobject_cast<QScrollArea*>(QApplication::focusWidget()), nullptr);
        if (QApplication::focusWidget() == first) break;
    }
    auto* add = dialog->findChild<QPushButton*>("condition-add");
    add->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = testing::shownPixels(*add);
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_NE(testing::shownPixels(*add), focused);
    dialog->close();
    testing::flushDeletes();
}

// The session and the message list are borrowed, so both must outlive whatever uses the services.
// The other hooks stay unset; a test that needs a name source or its own condition builder adds
// it.
FormServices servicesOf(EditorSession& session, std::vector<QString>* messages = nullptr) {
    FormServices services;
    services.session = &session;
    if (messages != nullptr) services.report = [messages](const QString& text) { messages->push_back(text); };
    return services;
}

// A focusIn opens a new step: "12" in the first visit and "3" in the second make two, so the undos
// give "12", then "", and then nothing is left to undo. The refresh after an undo is what brings
// the restored value into the box.
TEST(JsonTextFieldWidget, OneUndoStepPerVisitAndNoEcho) {
    FormSession session(formModule());
    JsonTextField field(servicesOf(*session), kAnn.child("age"), FieldSpec{.key = "age", .kind = FieldKind::integer});
    EXPECT_EQ(field.objectName(), "maps/town.json: npcs[0].age");
    focusIn(field.box());
    QTest::keyClicks(field.box(), "12");
    focusOut(field.box());
    focusIn(field.box());
    QTest::keyClicks(field.box(), "3");
    EXPECT_EQ(session.at(kAnn.child("age")), "123");
    session->undo();
    field.refresh();
    EXPECT_EQ(field.text(), "12");
    session->undo();
    field.refresh();
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(session->history().canUndo());

    JsonTextField weight(servicesOf(*session), kAnn.child("weight"), FieldSpec{.key = "w", .kind = FieldKind::number});
    focusIn(weight.box());
    QTest::keyClicks(weight.box(), "1.50");
    // The document holds 1.5, yet the refresh must leave "1.50" alone; rewriting the box from the
    // stored number would take zeros away while the user types, for instance on the way to 1.505.
    weight.refresh();
    EXPECT_EQ(weight.text(), "1.50");
    EXPECT_EQ(session.at(kAnn.child("weight")), "1.5");
}

TEST(JsonTextFieldWidget, ConditionButtonAndDiceAreStepsOfTheirOwn) {
    FormSession session(formModule());
    FormServices services = servicesOf(*session);
    std::string asked;
    services.conditionBuilder = [&asked](QWidget*, const std::string& text,
                                         std::function<void(std::optional<std::string>)> done) {
        asked = text;
        done(std::string("has_item(\"key\")"));
    };
    JsonTextField when(services, kAnn.child("if"), FieldSpec{.key = "if", .kind = FieldKind::condition});
    ASSERT_NE(when.conditionButton(), nullptr);
    EXPECT_EQ(when.conditionButton()->toolTip(), "Build a condition…");
    focusIn(when.box());
    QTest::keyClicks(when.box(), "gold >");
    // The text is six characters long; position 7 counts from one and lies just past the end. It
    // is stored in spite of the error, as the undo below shows.
    EXPECT_EQ(when.errorLabel()->text(), "unexpected end at 7 in \"gold >\"");
    QTest::mouseClick(when.conditionButton(), Qt::LeftButton);
    EXPECT_EQ(asked, "gold >");
    EXPECT_EQ(when.text(), "has_item(\"key\")");
    EXPECT_TRUE(when.errorLabel()->isHidden());
    EXPECT_EQ(session.at(kAnn.child("if")), "\"has_item(\\\"key\\\")\"");
    // No focusOut came in between, so a result merged into the typing would be undone along with
    // it and leave the key absent.
    session->undo();
    EXPECT_EQ(session.at(kAnn.child("if")), "\"gold >\"");

    services.quickName = [](const std::optional<std::string>&, const std::string&, const std::string&, const Json*) {
        return std::string("Mira");
    };
    const FieldSpec name{.key = "name", .kind = FieldKind::text, .nameKind = "person"};
    JsonTextField named(services, kAnn.child("name"), name);
    ASSERT_NE(named.diceButton(), nullptr);
    EXPECT_EQ(named.diceButton()->text(), "🎲");
    EXPECT_EQ(named.diceButton()->toolTip(), "Random name");
    QTest::mouseClick(named.diceButton(), Qt::LeftButton);
    EXPECT_EQ(named.text(), "Mira");
    EXPECT_EQ(session.at(kAnn.child("name")), "\"Mira\"");
    // No dice without a name source.
    services.quickName = nullptr;
    EXPECT_EQ(JsonTextField(services, kAnn.child("name"), name).diceButton(), nullptr);
}

TEST(JsonTextFieldWidget, ARefusedEditGoesToTheMessageLine) {
    FormSession session(formModule());
    std::vector<QString> messages;
    // The town has two people, so npcs[5] is no place to write to. One key press gives one
    // message, and the failed write must leave no undo step.
    JsonTextField lost(servicesOf(*session, &messages), JsonPath("maps/town.json", {"npcs", 5, "name"}),
                       FieldSpec{.key = "name", .kind = FieldKind::longText});
    QTest::keyClicks(lost.box(), "x");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "no container for maps/town.json: npcs[5].name");
    EXPECT_FALSE(session->history().canUndo());
}

TEST(RangeEditorWidget, TypesIntoBothBoxes) {
    FormSession session(formModule());
    RangeEditor hp(servicesOf(*session), kAnn.child("hp"), FieldSpec{.key = "hp", .kind = FieldKind::range});
    focusIn(hp.minBox());
    // A lone minimum is stored as both ends but must not appear in the max box, or the 3 would be
    // typed next to a 7 there. A minimum above the maximum is stored all the same and only
    // flagged.
    QTest::keyClicks(hp.minBox(), "7");
    focusIn(hp.maxBox());
    QTest::keyClicks(hp.maxBox(), "3");
    EXPECT_EQ(session.at(kAnn.child("hp")), "[7,3]");
    EXPECT_EQ(hp.errorLabel()->text(), "Min is above Max");
    hp.refresh();
    EXPECT_EQ(hp.maxBox()->text(), "3");
}

TEST(RawJsonSectionWidget, AppliesAsOneStepAndShowsRefusals) {
    FormSession session(formModule());
    session->set(kAnn.child("mood"), "calm");
    RawJsonSection raw(servicesOf(*session), kAnn, {"id", "name", "x", "y"}, false);
    EXPECT_EQ(raw.objectName(), "raw:maps/town.json: npcs[0]");
    EXPECT_EQ(raw.editor()->toPlainText(), "{\n  \"note\": 1,\n  \"mood\": \"calm\"\n}");
    EXPECT_TRUE(raw.applyButton()->isHidden());
    raw.editor()->setPlainText("{\"name\": \"x\"}");
    EXPECT_FALSE(raw.applyButton()->isHidden());
    QTest::mouseClick(raw.applyButton(), Qt::LeftButton);
    EXPECT_EQ(raw.errorLabel()->text(), "edit name with the fields above");
    // Blank text means no other keys: note and mood go in a single step, while the listed keys
    // stay.
    raw.editor()->setPlainText("");
    QTest::mouseClick(raw.applyButton(), Qt::LeftButton);
    EXPECT_EQ(session.at(kAnn), R"({"id":"ann","name":"Ann","x":0,"y":0})");
    EXPECT_EQ(session->history().undoLabel().value_or(""), "Edit JSON");
    EXPECT_TRUE(raw.applyButton()->isHidden());
    // Hidden while empty when asked to.
    RawJsonSection hidden(servicesOf(*session), kAnn, {"id", "name", "x", "y"}, true);
    EXPECT_TRUE(hidden.isHidden());
}

} // namespace
} // namespace kestrune

namespace kestrune {
namespace {

TEST(JsonTextFieldWidget, ABuilderResultForAFieldThatWentIsDropped) {
    FormSession session(formModule());
    QWidget window;
    FormServices services;
    services.session = &session.session();
    auto* field = new JsonTextField(services, kAnn.child("if"), FieldSpec{.key = "if", .kind = FieldKind::condition},
                                    &window);
    // No conditionBuilder is set here, so the button opens the real dialog. It must not belong to
    // the field, or it would be gone after the delete below.
    QTest::mouseClick(field->conditionButton(), Qt::LeftButton);
    ConditionBuilderDialog* dialog = window.findChild<ConditionBuilderDialog*>();
    ASSERT_NE(dialog, nullptr);
    // The field goes while its dialog is open. OK still finishes the dialog, but the result has no
    // field to land in, so nothing may be written and no undo step may appear.
    delete field;
    auto* subject = dialog->findChild<QComboBox*>("cond-subject-0");
    emit subject->activated(3);
    testing::flushDeletes();
    QTest::keyClicks(dialog->findChild<QLineEdit*>("cond-value-0-gold"), "1");
    QTest::mouseClick(dialog->findChild<QPushButton*>("condition-ok"), Qt::LeftButton);
    EXPECT_TRUE(dialog->chosen());
    EXPECT_EQ(session.at(kAnn.child("if")), "absent");
    EXPECT_FALSE(session->history().canUndo());
    testing::flushDeletes();
}

} // namespace
} // namespace kestrune
