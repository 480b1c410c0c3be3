/*
 * Drives the portrait dialog through its widgets, found by object name, and compares what they
 * show with the state behind them. The tests start from a PortraitDialog value, send clicks,
 * keystrokes or combo choices, then read state() for the choices so far or answers() for the
 * result, which is there after Save and absent after Cancel. The object names are therefore a
 * contract: renaming a widget in the dialog breaks the lookups here. The last test reaches the
 * dialog through an Asker, which runs it in a modal event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "kestrune_editor/ui/portrait_dialog.hpp"
#include "kestrune_engine/gen/portrait/portrait_gen.hpp"
#include "kestrune_engine/gen/portrait/portrait_vocab.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The fixed id and seed keep the expectations repeatable: an untouched dialog that is saved must
// give back seed 12. With no NPCs passed, the dialog has no NPC picker at all.
PortraitDialog dialogWith(std::vector<PortraitNpc> npcs = {}, std::set<std::string, std::less<>> pictures = {}) {
    PortraitDialog dialog;
    dialog.start.id = "portrait";
    dialog.start.seed = 12;
    dialog.npcs = std::move(npcs);
    dialog.pictureIds = std::move(pictures);
    return dialog;
}

template <class W>
W* find(QWidget& dialog, const char* name) {
    // A function that returns a value cannot use ASSERT_*, so a missing widget is reported by its
    // name and null still goes back to the caller.
    W* widget = dialog.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Chooses the entry with the text, as the user would.
void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
    // code connected to that signal would not run without this line.
    emit combo->activated(index);
}

void type(QLineEdit* field, const QString& text) {
    // With the old text selected, the first key replaces it; otherwise "castle" typed after "Hero"
    // would be added to it. Real key events also pass through the field's own input handling.
    field->selectAll();
    QTest::keyClicks(field, text);
}

QImage previewOf(QWidget& dialog) { return find<QLabel>(dialog, "portrait-preview")->pixmap().toImage(); }

} // namespace

TEST(MakePortraitDialog, ShowsItsControlsAndSavesOnlyAGoodId) {
    MakePortraitDialog dialog(dialogWith({}, {"castle"}));
    EXPECT_EQ(dialog.windowTitle(), "Make a portrait");
    EXPECT_EQ(dialog.findChild<QComboBox*>("portrait-npc"), nullptr);
    for (const char* name : {"portrait-description", "portrait-read", "portrait-clear", "portrait-theme",
                             "portrait-seed", "portrait-dice", "portrait-id", "portrait-preview", "portrait-save",
                             "portrait-pickers", "portrait:sex", "portrait:setting", "portrait:marks-any",
                             "portrait:mark-add", "portrait:night"}) {
        EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
    }
    auto* id = find<QLineEdit>(dialog, "portrait-id");
    auto* save = find<QPushButton>(dialog, "portrait-save");
    auto* error = find<QLabel>(dialog, "portrait-id-error");
    auto* note = find<QLabel>(dialog, "portrait-id-note");
    EXPECT_EQ(id->text(), "portrait");
    EXPECT_TRUE(save->isEnabled());

    // The capital H alone breaks the id rule, and Save stays disabled while the text is bad.
    type(id, "Hero");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(error->text(), "lower-case letters, digits and _ only");
    EXPECT_FALSE(error->isHidden());
    // An id that is already taken is still a good id: the dialog only warns that the picture will
    // be replaced and leaves Save enabled.
    type(id, "castle");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(note->text(), "replaces pictures/castle.png");
    EXPECT_FALSE(note->isHidden());
    // The spaces around the id are trimmed, so this text is accepted and comes back as "hero" in
    // the answers.
    type(id, " hero ");
    EXPECT_TRUE(note->isHidden());

    save->click();
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.answers().has_value());
    EXPECT_EQ(dialog.answers()->id, "hero");
    EXPECT_EQ(dialog.answers()->seed, 12);
}

TEST(MakePortraitDialog, CancelGivesNoAnswers) {
    MakePortraitDialog dialog(dialogWith());
    find<QPushButton>(dialog, "portrait-cancel")->click();
    EXPECT_FALSE(dialog.answers().has_value());
}

TEST(MakePortraitDialog, ThePreviewIsTheLookThreeTimesEnlargedWithoutSmoothing) {
    // The last argument supplies the number for the die, which lets the final check expect exactly
    // "5".
    MakePortraitDialog dialog(dialogWith(), nullptr, [] { return int64_t{5}; });
    const QImage preview = previewOf(dialog);
    // The look is 120 by 64 pixels, and three times that is 360 by 192.
    ASSERT_EQ(preview.size(), QSize(360, 192));
    const auto png = dialog.state().previewPng(dialog.state().look());
    QImage image;
    ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(image.size(), QSize(120, 64));
    // Each sampled pixel must fill a whole 3 by 3 block of one colour. (61, 30), for example,
    // covers x 183 to 185 and y 90 to 92 in the preview; smoothing would blend colours at block
    // edges. (0, 0) and (119, 63) are opposite corners, so a shifted or cropped picture would show
    // as well.
    for (const QPoint at : {QPoint(0, 0), QPoint(61, 30), QPoint(119, 63), QPoint(40, 50)}) {
        for (int dy = 0; dy < 3; ++dy) {
            for (int dx = 0; dx < 3; ++dx) {
                EXPECT_EQ(preview.pixel(at.x() * 3 + dx, at.y() * 3 + dy), image.pixel(at)) << at.x() << "," << at.y();
            }
        }
    }

    // The seed field and the die redraw it; typing a description does not.
    type(find<QLineEdit>(dialog, "portrait-seed"), "77");
    const QImage seeded = previewOf(dialog);
    EXPECT_NE(seeded, preview);
    // The typed description has no effect on the picture until the read button is clicked; only
    // then does the spec get its race.
    QTest::keyClicks(find<QPlainTextEdit>(dialog, "portrait-description"), "an old dwarf");
    EXPECT_EQ(previewOf(dialog), seeded);
    find<QPushButton>(dialog, "portrait-read")->click();
    EXPECT_EQ(dialog.state().spec().race, Race::dwarf);
    EXPECT_NE(previewOf(dialog), seeded);
    find<QToolButton>(dialog, "portrait-dice")->click();
    EXPECT_EQ(find<QLineEdit>(dialog, "portrait-seed")->text(), "5");
}

TEST(MakePortraitDialog, PickersShowAnyWithWhatTheSeedChoseAndStoreChoices) {
    MakePortraitDialog dialog(dialogWith());
    const Look look = dialog.state().look();
    auto* sex = find<QComboBox>(dialog, "portrait:sex");
    // The spec leaves the sex open, so the look decides it from the seed and the entry shows that
    // outcome in brackets.
    EXPECT_EQ(sex->currentText(), look.fem ? "any (woman)" : "any (man)");
    auto* beard = find<QComboBox>(dialog, "portrait:beard");
    choose(beard, "none");
    EXPECT_EQ(dialog.state().spec().beard, Beard::none);
    EXPECT_EQ(beard->currentText(), "none");
    // Entry 0 is the "any" entry. Its text is read from the widget because it includes what the
    // seed chose. Picking it empties the field, which differs from Beard::none, a definite choice
    // of no beard.
    choose(beard, beard->itemText(0));
    EXPECT_EQ(dialog.state().spec().beard, std::nullopt);

    // Colours carry swatches.
    auto* skin = find<QComboBox>(dialog, "portrait:skin");
    // Entry 0 stands for no fixed colour and so has no swatch; the colours start at entry 1.
    EXPECT_TRUE(skin->itemIcon(0).isNull());
    EXPECT_FALSE(skin->itemIcon(1).isNull());

    // "and" shows only while something is held.
    auto* holding = find<QComboBox>(dialog, "portrait:prop1");
    auto* also = find<QComboBox>(dialog, "portrait:prop2");
    // The dialog is not shown in this test, so isVisible() would be false throughout.
    // isVisibleTo(&dialog) tells whether the row would appear if the dialog were shown.
    EXPECT_TRUE(also->isHidden() || !also->parentWidget()->isVisibleTo(&dialog));
    choose(holding, "nothing");
    EXPECT_FALSE(also->parentWidget()->isVisibleTo(&dialog));
    choose(holding, "sword");
    EXPECT_TRUE(also->parentWidget()->isVisibleTo(&dialog));
    choose(also, "shield");
    EXPECT_EQ(dialog.state().spec().props, (std::vector<Prop>{Prop::sword, Prop::shield}));

    auto* night = find<QCheckBox>(dialog, "portrait:night");
    night->click();
    EXPECT_TRUE(dialog.state().spec().night);

    // The style moves its scenes to the top of the Setting picker.
    auto* setting = find<QComboBox>(dialog, "portrait:setting");
    choose(find<QComboBox>(dialog, "portrait-theme"), "scifi");
    // The scenes start at entry 1, so the first scene of the chosen pack is expected there and not
    // at 0.
    EXPECT_EQ(setting->itemText(1).toStdString(), portraitLabel(nameOf(portraitPack("scifi").settings.front())));
    EXPECT_EQ(dialog.state().theme(), "scifi");

    find<QPushButton>(dialog, "portrait-clear")->click();
    EXPECT_EQ(dialog.state().spec(), PortraitSpec());
    EXPECT_FALSE(night->isChecked());
}

TEST(MakePortraitDialog, MarksChipsAddRemoveAndReturnToAny) {
    MakePortraitDialog dialog(dialogWith());
    auto* any = find<QToolButton>(dialog, "portrait:marks-any");
    auto* add = find<QComboBox>(dialog, "portrait:mark-add");
    EXPECT_TRUE(any->isChecked());
    // This combo only adds marks, so it goes back to no selection after each choice.
    EXPECT_EQ(add->currentIndex(), -1);
    EXPECT_EQ(add->count(), 34);

    choose(add, "scar");
    flushDeletes();
    EXPECT_FALSE(any->isChecked());
    EXPECT_EQ(any->text(), "any");
    // A mark in use leaves the list, which takes it from 34 entries to 33 and prevents adding it
    // twice.
    EXPECT_EQ(add->count(), 33);
    EXPECT_EQ(add->currentIndex(), -1);
    auto* remove = find<QToolButton>(dialog, "portrait:mark-remove:scar");
    ASSERT_NE(remove, nullptr);
    remove->click();
    // A widget waiting for deleteLater is still a child of the dialog, and findChild would still
    // return it.
    flushDeletes();
    EXPECT_EQ(dialog.findChild<QToolButton*>("portrait:mark-remove:scar"), nullptr);
    EXPECT_FALSE(any->isChecked());
    // Removing the last chip leaves an empty list, meaning no marks at all. Only the "any" button
    // returns the field to nullopt, where the seed decides.
    ASSERT_TRUE(dialog.state().spec().marks);
    EXPECT_TRUE(dialog.state().spec().marks->empty());
    any->click();
    EXPECT_TRUE(any->isChecked());
    EXPECT_EQ(dialog.state().spec().marks, std::nullopt);
}

TEST(MakePortraitDialog, ChoosingAnNpcFillsTheIdAndReadsTheDescription) {
    MakePortraitDialog dialog(dialogWith({{"town/tom", "tom", "Tom", "old man with a grey beard baker"},
                                          {"farm/ann", "ann", "Ann", ""}}));
    auto* npc = find<QComboBox>(dialog, "portrait-npc");
    // Nothing is preselected, so the id and description stay untouched until the user picks an
    // NPC.
    EXPECT_EQ(npc->currentIndex(), -1);
    EXPECT_EQ(npc->itemText(0), "Tom (town/tom)");
    choose(npc, "Tom (town/tom)");
    EXPECT_EQ(find<QLineEdit>(dialog, "portrait-id")->text(), "tom_portrait");
    EXPECT_EQ(find<QPlainTextEdit>(dialog, "portrait-description")->toPlainText(), "old man with a grey beard baker");
    auto* understood = find<QLabel>(dialog, "portrait-understood");
    EXPECT_FALSE(understood->isHidden());
    EXPECT_TRUE(understood->text().startsWith("Understood: "));
    // Choosing the NPC already reads its description; the read button was not clicked.
    EXPECT_EQ(dialog.state().spec().age, Age::old);

    find<QPushButton>(dialog, "portrait-save")->click();
    ASSERT_TRUE(dialog.answers());
    // The answers keep the key with its map, since two maps may each have an NPC with the same id.
    EXPECT_EQ(dialog.answers()->npc, "town/tom");
    EXPECT_EQ(dialog.answers()->description, "old man with a grey beard baker");
}

TEST(MakePortraitDialog, TheAskerShowsTheDialogModally) {
    // An asker that keeps the base class's own portrait dialog.
    struct RealDialog : Asker {
        std::optional<UnsavedAnswer> unsavedChanges(QWidget*, const QString&) override { return std::nullopt; }
        bool playAnyway(QWidget*, const QString&) override { return false; }
        std::optional<QString> moduleFolder(QWidget*, const QString&) override { return std::nullopt; }
        std::optional<QString> gameExecutable(QWidget*) override { return std::nullopt; }
        std::optional<QString> packageFile(QWidget*, const QString&, const QString&) override { return std::nullopt; }
        QStringList importFiles(QWidget*, const QString&, const QStringList&) override { return {}; }
    } asker;
    // This must be queued before portrait() is called, because that call blocks until the dialog
    // closes. The timer then fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<MakePortraitDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        shown->findChild<QPushButton*>("portrait-save")->click();
    });
    const auto answers = asker.portrait(nullptr, dialogWith());
    ASSERT_TRUE(answers);
    EXPECT_EQ(answers->id, "portrait");
}
