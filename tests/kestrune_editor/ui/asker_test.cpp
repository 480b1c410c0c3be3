/*
 * Each test puts one blocking question on screen and answers it from a timer callback. The helpers
 * queue a zero-delay timer before the question is asked; the callback runs once the message box
 * spins its own event loop, finds the box as the active modal widget, and clicks, presses Enter or
 * closes it. That ends the question, and the test then checks the returned answer and what was
 * recorded in SeenBox. One helper call answers one question, so every question needs its own call
 * just before it. The last test covers the choice of a start folder and shows no box.
 */
#include <algorithm>
#include <functional>
#include <vector>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/asker.hpp"

using kestrune::DialogAsker;
using kestrune::UnsavedAnswer;

namespace {

// Filled by the timer callback through a reference, so it must live until the question has
// returned. The button list is appended to, so reusing one object for two questions would join
// both rows.
struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;  // left to right as shown
    QString defaultButton;
};

// Once the question shows, writes down what it shows and presses the button
// with the given text (or, with none, closes the box as the user would).
void answerWhenShown(SeenBox& seen, const std::optional<QString>& press) {
    // The text to press is captured by value because callers pass a temporary, which is gone when
    // the callback runs.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        QList<QAbstractButton*> buttons = box->buttons();
        // The order of buttons() need not be the order on screen. Positions are mapped to the box
        // because a button's own x is relative to its direct parent.
        std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        QAbstractButton* target = nullptr;
        for (QAbstractButton* button : buttons) {
            seen.buttons << button->text();
            if (press && button->text() == *press) target = button;
        }
        if (box->defaultButton() != nullptr) seen.defaultButton = box->defaultButton()->text();
        if (target != nullptr) {
            target->click();
        } else {
            // Also reached when no button has the wanted text: the box closes, so the question
            // returns and the test's expectations fail instead of the run hanging.
            box->close();
        }
    });
}

// Once the question shows, gives the keyboard to the button with the text
// and presses Enter on it.
void enterWhenShown(const QString& press) {
    QTimer::singleShot(0, [press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() != press) continue;
            // Enter must act on this button and not on the default one. With Cancel focused and
            // Save as the default, an Enter that went to the default would answer save and fail
            // the case.
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Return);
            return;
        }
        // Closing comes before FAIL, which returns from the callback; a box left open would keep
        // the question waiting.
        box->close();
        FAIL() << "no button " << press.toStdString();
    });
}

} // namespace

// Enter presses the button that has the keyboard, as Space does, whichever
// is the primary one.
TEST(DialogAsker, EnterPressesTheFocusedButton) {
    DialogAsker asker;
    struct Case {
        QString button;
        std::function<bool()> ask;
    };
    // Each function is true exactly when the answer belongs to its button, so Cancel on the play
    // question is negated.
    const std::vector<Case> cases = {
        {"Cancel", [&] { return asker.unsavedChanges(nullptr, "x") == UnsavedAnswer::cancel; }},
        {"Discard", [&] { return asker.unsavedChanges(nullptr, "x") == UnsavedAnswer::discard; }},
        {"Save", [&] { return asker.unsavedChanges(nullptr, "x") == UnsavedAnswer::save; }},
        {"Cancel", [&] { return !asker.playAnyway(nullptr, "x"); }},
        {"Play anyway", [&] { return asker.playAnyway(nullptr, "x"); }},
        {"Delete", [&] { return asker.confirmDelete(nullptr, "Delete maps/town.json?", "x"); }},
        {"Replace", [&] { return asker.replacePicture(nullptr, "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        // Must come before the ask call, which does not return until the box is answered.
        enterWhenShown(c.button);
        EXPECT_TRUE(c.ask());
    }
}

TEST(DialogAsker, UnsavedChangesOffersCancelDiscardSaveInThisOrder) {
    DialogAsker asker;
    SeenBox seen;
    answerWhenShown(seen, QString("Discard"));
    EXPECT_EQ(asker.unsavedChanges(nullptr, "Save the changes to 2 file(s)?"), UnsavedAnswer::discard);
    EXPECT_EQ(seen.title.toStdString(), "Unsaved changes");
    EXPECT_EQ(seen.text.toStdString(), "Save the changes to 2 file(s)?");
    EXPECT_EQ(seen.buttons.join(", ").toStdString(), "Cancel, Discard, Save");
    EXPECT_EQ(seen.defaultButton.toStdString(), "Save");
}

TEST(DialogAsker, UnsavedChangesAnswersEachButtonAndDismissingAsCancel) {
    DialogAsker asker;
    SeenBox save;
    answerWhenShown(save, QString("Save"));
    EXPECT_EQ(asker.unsavedChanges(nullptr, "x"), UnsavedAnswer::save);
    SeenBox cancel;
    answerWhenShown(cancel, QString("Cancel"));
    EXPECT_EQ(asker.unsavedChanges(nullptr, "x"), UnsavedAnswer::cancel);
    SeenBox dismissed;
    answerWhenShown(dismissed, std::nullopt);
    // Dismissing may give no answer or an explicit cancel; both are accepted, but save or discard
    // is not.
    const auto answer = asker.unsavedChanges(nullptr, "x");
    EXPECT_TRUE(!answer || *answer == UnsavedAnswer::cancel);
}

TEST(DialogAsker, ErrorsBeforePlayTestOfferCancelThenPlayAnyway) {
    DialogAsker asker;
    SeenBox seen;
    answerWhenShown(seen, QString("Play anyway"));
    EXPECT_TRUE(asker.playAnyway(nullptr, "2 error(s) in the Problems panel. The game may refuse to start it."));
    EXPECT_EQ(seen.title.toStdString(), "The module has errors");
    EXPECT_EQ(seen.buttons.join(", ").toStdString(), "Cancel, Play anyway");
    EXPECT_EQ(seen.defaultButton.toStdString(), "Play anyway");

    SeenBox cancelled;
    answerWhenShown(cancelled, QString("Cancel"));
    EXPECT_FALSE(asker.playAnyway(nullptr, "x"));
    // With only yes or no to return, closing the box has to count as no, just as Cancel does.
    SeenBox dismissed;
    answerWhenShown(dismissed, std::nullopt);
    EXPECT_FALSE(asker.playAnyway(nullptr, "x"));
}

TEST(DialogAsker, DeletingAPlaceOffersCancelThenDelete) {
    DialogAsker asker;
    SeenBox seen;
    answerWhenShown(seen, QString("Delete"));
    EXPECT_TRUE(asker.confirmDelete(nullptr, "Delete maps/town.json?", "The file is deleted on save."));
    // The title is the caller's first text, whereas the other questions have fixed titles.
    EXPECT_EQ(seen.title.toStdString(), "Delete maps/town.json?");
    EXPECT_EQ(seen.buttons.join(", ").toStdString(), "Cancel, Delete");
    EXPECT_EQ(seen.defaultButton.toStdString(), "Delete");
    SeenBox dismissed;
    answerWhenShown(dismissed, std::nullopt);
    EXPECT_FALSE(asker.confirmDelete(nullptr, "Delete maps/town.json?", "x"));
}

TEST(DialogAsker, ReplacingAPictureOffersCancelThenReplace) {
    DialogAsker asker;
    SeenBox seen;
    answerWhenShown(seen, QString("Replace"));
    EXPECT_TRUE(asker.replacePicture(nullptr, "pictures/a.png was imported by hand. Saving the portrait replaces it."));
    EXPECT_EQ(seen.title.toStdString(), "Replace the picture?");
    EXPECT_EQ(seen.text.toStdString(), "pictures/a.png was imported by hand. Saving the portrait replaces it.");
    EXPECT_EQ(seen.buttons.join(", ").toStdString(), "Cancel, Replace");
    EXPECT_EQ(seen.defaultButton.toStdString(), "Replace");
    SeenBox cancel;
    answerWhenShown(cancel, QString("Cancel"));
    EXPECT_FALSE(asker.replacePicture(nullptr, "x"));
    SeenBox dismissed;
    answerWhenShown(dismissed, std::nullopt);
    EXPECT_FALSE(asker.replacePicture(nullptr, "x"));
}

TEST(PickerStart, OpensInTheProposedFolderWhenItExistsElseAtHome) {
    const QString here = QDir::tempPath();
    EXPECT_EQ(kestrune::pickerStart(here.toStdString()), here);
    // The parent of the missing folder exists, yet the result is home: there is no climb to the
    // nearest existing folder.
    EXPECT_EQ(kestrune::pickerStart((here + "/no such folder here").toStdString()), QDir::homePath());
    EXPECT_EQ(kestrune::pickerStart(std::nullopt), QDir::homePath());
    // An empty path is a present value, unlike nullopt, and must lead home as well.
    EXPECT_EQ(kestrune::pickerStart(std::string()), QDir::homePath());
}
