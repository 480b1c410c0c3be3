/*
 * Works the rename and new-place dialogs as a user would: the tests type into fields found by
 * object name, click a button or press Enter, then read the error label and answer(). No shell or
 * session takes part, since the ids in use and the reference count go in through the constructors.
 * One dialog stays open through several refusals, so a later accepted entry also shows that the
 * refusals left it usable.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/rename_dialog.hpp"
#include "kestrune_editor/ui/shell/new_place_dialog.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;

namespace {

// ASSERT_NE can't stand in a function that returns a value, so a miss is recorded under the
// widget's name and null goes back to the caller.
template <class T>
T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(RenameDialog, ShowsTheOldIdAndTheReferencesBesideTheDefinition) {
    // The count passed in includes the definition itself, which the label leaves out: 4 shows as
    // 3, and the 0 below stays 0 instead of becoming -1.
    RenameDialog dialog("fighter", {"mage"}, 4);
    EXPECT_EQ(dialog.windowTitle(), "Rename \"fighter\"");
    EXPECT_EQ(child<QLineEdit>(dialog, "rename-id")->text(), "fighter");
    EXPECT_EQ(child<QLabel>(dialog, "rename-count")->text(), "3 reference(s) in the module are updated too.");
    RenameDialog unused("ghost", {}, 0);
    EXPECT_EQ(child<QLabel>(unused, "rename-count")->text(), "0 reference(s) in the module are updated too.");
}

TEST(RenameDialog, RefusesUntilTheIdIsValidAndFree) {
    RenameDialog dialog("fighter", {"mage"}, 4);
    dialog.show();
    auto* field = child<QLineEdit>(dialog, "rename-id");
    auto* error = child<QLabel>(dialog, "rename-error");
    // "Fighter" fails on its capital and "2nd" on its leading digit; both give the same text and
    // leave the dialog open.
    for (const char* bad : {"Fighter", "2nd"}) {
        field->setText(bad);
        QTest::mouseClick(child<QPushButton>(dialog, "rename-ok"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(error->text(), "lowercase letters, digits and _ (starting with a letter)");
    }
    field->setText("mage");
    QTest::mouseClick(child<QPushButton>(dialog, "rename-ok"), Qt::LeftButton);
    EXPECT_EQ(error->text(), "\"mage\" is already used");
    EXPECT_EQ(dialog.answer(), std::nullopt);
    // Enter in the field checks too.
    field->setText(" knight ");
    // The spaces are trimmed before the check, which would refuse them, and are gone from the
    // answer.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer(), "knight");
}

TEST(RenameDialog, TheUnchangedIdClosesIt) {
    // The dialog's own id is among the taken ones here, so the unchanged id has to be exempt from
    // the duplicate check.
    RenameDialog dialog("fighter", {"fighter", "mage"}, 1);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "rename-ok"), Qt::LeftButton);
    EXPECT_EQ(dialog.answer(), "fighter");
}

TEST(NewPlaceDialog, AMapAsksIdKindAndSize) {
    NewPlaceDialog dialog(true, {"town"});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "New map");
    auto* id = child<QLineEdit>(dialog, "new-place-id");
    EXPECT_EQ(child<QLineEdit>(dialog, "new-place-first")->text(), "32");
    EXPECT_EQ(child<QLineEdit>(dialog, "new-place-second")->text(), "32");
    auto* kind = child<QComboBox>(dialog, "new-place-kind");
    ASSERT_EQ(kind->count(), 2);
    EXPECT_EQ(kind->currentText(), "town");
    auto* create = child<QPushButton>(dialog, "new-place-create");

    id->setText("Town");
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(dialog, "new-place-error")->text(), "id: lowercase letters, digits and _");
    id->setText("town");
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(dialog, "new-place-error")->text(), "\"town\" is already used");

    id->setText("harbour");
    QTest::keyClick(id, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter does not submit";
    kind->setCurrentIndex(1);
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_EQ(dialog.answer(), (NewPlaceAnswer{"harbour", "world", 32, 32}));
}

TEST(NewPlaceDialog, ADungeonAsksSizeAndLevels) {
    NewPlaceDialog dialog(false, {});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "New dungeon");
    // Looked up directly, because child() would record a failure for a widget that is meant to be
    // absent.
    EXPECT_EQ(dialog.findChild<QComboBox*>("new-place-kind"), nullptr);
    EXPECT_EQ(child<QLineEdit>(dialog, "new-place-first")->text(), "8");
    EXPECT_EQ(child<QLineEdit>(dialog, "new-place-second")->text(), "1");
    child<QLineEdit>(dialog, "new-place-id")->setText("crypt");
    // 3 is under the lower bound of 4 while the untouched level count of 1 is allowed, so the size
    // alone causes the refusal; 12 then passes.
    child<QLineEdit>(dialog, "new-place-first")->setText("3");
    QTest::mouseClick(child<QPushButton>(dialog, "new-place-create"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(dialog, "new-place-error")->text(), "size 4–32, 1–8 levels");
    child<QLineEdit>(dialog, "new-place-first")->setText("12");
    QTest::mouseClick(child<QPushButton>(dialog, "new-place-create"), Qt::LeftButton);
    // Without a kind box the answer's kind is still filled in, as "town"; 12 and 1 are the size
    // and the levels.
    EXPECT_EQ(dialog.answer(), (NewPlaceAnswer{"crypt", "town", 12, 1}));
}

} // namespace
