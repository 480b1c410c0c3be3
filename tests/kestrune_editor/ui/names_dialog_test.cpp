/*
 * Drives the names dialog through its widgets, found by object name, and compares the chips with
 * what sampleNames gives for the same style, category and seed. The seeds come from a counting
 * source handed to the constructor, so a test knows which seed the dialog shows next. One test
 * goes through the shell's Generate menu instead, to see which style the session's module passes
 * on, and the last one walks the Tab order.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/names_dialog.hpp"
#include "kestrune_engine/gen/quick_names.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// The chips in the order shown.
std::vector<QPushButton*> chips(const NamesDialog& dialog) {
    std::vector<QPushButton*> out;
    QLayout* layout = dialog.findChild<QWidget*>("names-chips")->layout();
    for (int i = 0; i < layout->count(); ++i) out.push_back(qobject_cast<QPushButton*>(layout->itemAt(i)->widget()));
    return out;
}

QStringList chipTexts(const NamesDialog& dialog) {
    QStringList out;
    for (const QPushButton* chip : chips(dialog)) out << chip->text();
    return out;
}

// Asks the generator itself, so the tests check that the dialog passes on the right three inputs
// and hold no list of names of their own.
QStringList expected(const std::string& style, const std::string& category, int64_t seed) {
    QStringList out;
    for (const std::string& name : sampleNames(style, category, seed)) out << QString::fromStdString(name);
    return out;
}

// The lambda keeps its own counter, hence mutable: counting(500) hands out 500, then 501, and so
// on.
NamesBrowser::SeedSource counting(int64_t first) {
    return [next = first]() mutable { return next++; };
}

} // namespace

TEST(NamesDialog, ShowsTheNamesOfStyleCategoryAndSeed) {
    NamesDialog dialog("pirate", nullptr, counting(500));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Names");
    EXPECT_EQ(dialog.width(), 560);
    auto* style = dialog.findChild<QComboBox*>("names-style");
    auto* category = dialog.findChild<QComboBox*>("names-category");
    ASSERT_NE(style, nullptr);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(style->count(), 9);
    EXPECT_EQ(style->currentText(), "pirate");
    EXPECT_EQ(category->itemText(5), "shops");
    EXPECT_EQ(category->currentText(), "people");
    // The first number of the source shows, so opening the dialog drew one seed.
    EXPECT_EQ(dialog.findChild<QLabel*>("names-seed")->text(), "Seed 500");
    EXPECT_EQ(dialog.findChild<QPushButton*>("names-more")->text(), QString::fromUtf8("🎲 More"));
    EXPECT_FALSE(dialog.findChild<QLabel*>("names-copied")->isVisible());
    EXPECT_EQ(chipTexts(dialog), expected("pirate", "people", 500));

    // Changing the category keeps the seed: going to towns and back brings the same people again.
    // Seed 501 after "More" proves that neither change drew a number from the source.
    category->setCurrentText("towns");
    EXPECT_EQ(chipTexts(dialog), expected("pirate", "towns", 500));
    category->setCurrentText("people");
    EXPECT_EQ(chipTexts(dialog), expected("pirate", "people", 500));

    dialog.findChild<QPushButton*>("names-more")->click();
    EXPECT_EQ(dialog.findChild<QLabel*>("names-seed")->text(), "Seed 501");
    EXPECT_EQ(style->currentText(), "pirate");
    EXPECT_EQ(chipTexts(dialog), expected("pirate", "people", 501));
}

TEST(NamesDialog, ClickingAChipCopiesItsName) {
    NamesDialog dialog("fantasy", nullptr, counting(7));
    dialog.show();
    const QStringList before = chipTexts(dialog);
    // An assertion that stops the test, because the loop below indexes the list at 3 and 10.
    ASSERT_EQ(before.size(), 24);
    // Two chips in turn, so the second pass shows that the clipboard and the line take the new
    // name over the old one.
    for (int i : {3, 10}) {
        QPushButton* chip = chips(dialog)[static_cast<std::size_t>(i)];
        ASSERT_EQ(chip->text(), before[i]);
        chip->click();
            EXPECT_EQ(QApplication::clipboard()->text(), before[i]);
        auto* line = dialog.findChild<QLabel*>("names-copied");
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), "Copied \"" + before[i] + "\".");
    }
    EXPECT_EQ(chipTexts(dialog), before);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(NamesDialog, TheGenerateMenuOpensItInTheModulesStyle) {
    ShellFixture fixture;
    auto session = fixture.makeSession();
    EditorShell shell(*session, fixture.shellServices(), {});
    shell.show();
    auto* generate = shell.findChild<QToolButton*>("generate-menu");
    ASSERT_NE(generate, nullptr);
    EXPECT_TRUE(generate->isEnabled());
    QAction* names = nullptr;
    for (QAction* action : generate->menu()->actions()) {
        if (action->text() == QString::fromUtf8("Names…")) names = action;
    }
    ASSERT_NE(names, nullptr);

    // Triggering the action has to block until the dialog closes, so the zero timer is queued
    // first and fires inside the dialog's own event loop. There it reads the style and clicks
    // close, which lets trigger() return.
    const auto styleShown = [&] {
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<NamesDialog*>(QApplication::activeModalWidget());
            // With no names dialog up, the result stays empty and the caller's comparison fails.
            if (dialog == nullptr) return;
            shown = dialog->findChild<QComboBox*>("names-style")->currentText();
            dialog->findChild<QPushButton*>("names-close")->click();
        });
        names->trigger();
        return shown;
    };
    EXPECT_EQ(styleShown(), "fantasy");  // the fixture has no theme
    session->set(JsonPath("module.json", {std::string("theme")}), "steampunk");
    EXPECT_EQ(styleShown(), "steampunk");
    // The theme is matched by exact case: the capital S makes it no known style, and the dialog
    // falls back to fantasy as it does without a theme.
    session->set(JsonPath("module.json", {std::string("theme")}), "Steampunk");
    EXPECT_EQ(styleShown(), "fantasy");
}

// Tab goes from control to control, every name chip among them, and no
// stop is the chips' scroll area, which would show nothing. (FocusMarkSweep
// measures how plainly each shows the keyboard.)
TEST(NamesDialog, TabReachesEveryChip) {
    NamesDialog dialog("fantasy", nullptr, counting(500));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Keyboard focus moves only within an active window, so the walk waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* first = dialog.findChild<QWidget*>("names-style");
    const std::vector<QWidget*> cycle = tabCycle(*first);
    std::size_t reached = 0;
    for (QWidget* stop : cycle) {
        EXPECT_EQ(qobject_cast<QScrollArea*>(stop), nullptr) << "a view that only scrolls is no stop";
        if (stop->objectName() == "names-chip") ++reached;
    }
    // Compares with the count in the layout, so a chip that Tab skips makes the numbers differ.
    EXPECT_EQ(reached, chips(dialog).size());
}
