#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/ui/forms/id_dropdown.hpp"
#include "kestrune_editor/ui/wizard_dialog.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

struct OpenDialog {
    explicit OpenDialog(const Wizard& wizard, bool allowBlank = false)
        : dialog(wizard, context, Json{{"seed", 500}}, allowBlank, nullptr, [] { return int64_t{321}; },
                 [](std::string_view, std::string_view, std::string_view, const Json*) { return std::string("Mistvale"); }) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    template <class T>
    T* find(const std::string& name) const {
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
    EXPECT_EQ(open.find<QLineEdit>("text:seed:0")->text(), "500");
    EXPECT_NE(open.find<QToolButton>("name-dice:name"), nullptr);
    EXPECT_NE(open.find<IdDropdown>("pick:shape"), nullptr);
    EXPECT_TRUE(open.find<QCheckBox>("check:moveStart")->isChecked());

    auto* create = open.find<QPushButton>("wizard-create");
    EXPECT_EQ(create->text(), "Generate");
    EXPECT_EQ(open.find<QPushButton>("wizard-blank"), nullptr);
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
    QTest::keyClicks(width, "007");
    EXPECT_EQ(open.field("width"), width);
    EXPECT_TRUE(width->hasFocus());
    EXPECT_EQ(width->text(), "7");
    EXPECT_EQ(*open.dialog.state().value("width"), 7);

    QLineEdit* name = open.field("name");
    name->setFocus();
    QTest::keyClicks(name, "Old Vale");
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
    flushDeletes();
    EXPECT_EQ(open.find<QLineEdit>("text:seed:0"), nullptr);
    ASSERT_NE(open.find<QLineEdit>("text:seed:1"), nullptr);
    EXPECT_EQ(open.find<QLineEdit>("text:seed:1")->text(), "321");

    QLineEdit* id = open.field("id");
    id->setFocus();
    id->selectAll();
    QTest::keyClicks(id, "World");
    QTest::keyClick(id, Qt::Key_Return);
    EXPECT_TRUE(open.dialog.isVisible()) << "Enter confirms nothing";
    auto* error = open.find<QLabel>("wizard-error");
    EXPECT_FALSE(error->isVisible());
    open.find<QPushButton>("wizard-create")->click();
    EXPECT_TRUE(open.dialog.isVisible());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Map id: lowercase letters, digits and _");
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
    open.find<QToolButton>("chip:flags:boss")->click();
    open.find<QToolButton>("chip:flags:undead")->click();
    EXPECT_EQ(*open.dialog.state().value("flags"), Json::parse(R"(["undead", "boss"])"));
    EXPECT_TRUE(open.find<QToolButton>("chip:flags:boss")->isChecked());

    open.find<QPushButton>("list-add:holds")->click();
    open.find<QPushButton>("list-add:holds")->click();
    flushDeletes();
    open.find<IdDropdown>("list-pick:holds:1:item")->choose(2);
    EXPECT_EQ(*open.dialog.state().value("holds"), Json::parse(R"([{}, {"item": "rope"}])"));
    open.find<QToolButton>("list-remove:holds:0")->click();
    flushDeletes();
    EXPECT_EQ(*open.dialog.state().value("holds"), Json::parse(R"([{"item": "rope"}])"));
    EXPECT_EQ(open.find<IdDropdown>("list-pick:holds:0:item")->model().buttonValue, "rope");

    open.find<QPushButton>("wizard-blank")->click();
    ASSERT_TRUE(open.dialog.result());
    EXPECT_TRUE(std::holds_alternative<BlankEntry>(*open.dialog.result()));
}
