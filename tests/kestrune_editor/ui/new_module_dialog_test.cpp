/*
 * Tests the new module dialog by itself, with typed keys and clicks, and then the way from the
 * welcome page's button to an open session. The dialog tests read both the widgets and the state
 * behind them, with pickFolder standing in for the folder chooser. The tests through EditorHome
 * queue a finished request on the fixture's asker before the click, so no form is filled in there.
 */
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_home.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/new_module_dialog.hpp"
#include "kestrune_editor/ui/welcome_page.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; a
// missing widget is at least named in the log before the caller uses the pointer.
template <class T>
T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(NewModuleDialog, TypedTitleLeadsTheIdUntilTheIdIsTyped) {
    NewModuleDialog dialog(std::nullopt, false);
    dialog.show();
    auto* title = child<QLineEdit>(dialog, "new-module:title");
    auto* id = child<QLineEdit>(dialog, "new-module:id");
    EXPECT_EQ(title->text(), "My Adventure");
    EXPECT_EQ(id->text(), "my_adventure");
    EXPECT_EQ(child<QLabel>(dialog, "new-module:folder")->text(), "No folder chosen");
    EXPECT_EQ(child<QPushButton>(dialog, "new-module:ok")->text(), "Create");

    // The default title has to go first, or the typed keys would join it. The id follows in lower
    // case with an underscore for the space.
    title->clear();
    QTest::keyClicks(title, "Cold Harbor");
    EXPECT_EQ(id->text(), "cold_harbor");
    EXPECT_FALSE(dialog.state().idEdited());
    // One key typed into the id ends its tie to the title. The "!" typed into the title afterwards
    // must leave "cold_harbor2" alone; an id derived anew would lose the 2.
    QTest::keyClicks(id, "2");
    EXPECT_TRUE(dialog.state().idEdited());
    QTest::keyClicks(title, "!");
    EXPECT_EQ(id->text(), "cold_harbor2");

    auto* templates = child<QComboBox>(dialog, "new-module:template");
    EXPECT_EQ(templates->count(), 9);
    // Setting the index from code is enough to update both the state and the description. Index 3
    // relies on the order of the templates in the list.
    templates->setCurrentIndex(3);
    EXPECT_EQ(dialog.state().moduleTemplate(), ModuleTemplate::postapoc);
    EXPECT_EQ(child<QLabel>(dialog, "new-module:description")->text().toStdString(),
              std::string(moduleTemplateDescription(ModuleTemplate::postapoc)));

    // No folder yet: the dialog stays open with the check's message.
    child<QPushButton>(dialog, "new-module:ok")->click();
    EXPECT_FALSE(dialog.request().has_value());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(child<QLabel>(dialog, "new-module:error")->text(), "Choose a folder");

    // The path comes back with a backslash, and both the tooltip and the state must hold it with a
    // forward slash.
    dialog.pickFolder = [] { return std::optional<std::string>("C:\\modules"); };
    child<QPushButton>(dialog, "new-module:pick")->click();
    EXPECT_EQ(child<QLabel>(dialog, "new-module:folder")->toolTip(), "In: C:/modules");
    EXPECT_EQ(dialog.state().parent(), std::optional<std::string>("C:/modules"));
}

// Each template's description shows whole, in room kept for the longest, so
// that choosing another template moves nothing the next click aims at.
TEST(NewModuleDialog, EveryTemplateDescriptionShowsWholeAndMovesNothing) {
    NewModuleDialog dialog(std::nullopt, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* templates = child<QComboBox>(dialog, "new-module:template");
    auto* description = child<QLabel>(dialog, "new-module:description");
    // Positions are mapped to the dialog, so nested layouts compare alike, and dialog.rect() adds
    // the window's size but not its place on the screen.
    const auto places = [&dialog] {
        std::vector<QRect> rects{dialog.rect()};
        for (const char* name : {"new-module:title", "new-module:id", "new-module:pick", "new-module:cancel",
                                 "new-module:ok"}) {
            const QWidget* widget = child<QWidget>(dialog, name);
            rects.emplace_back(widget->mapTo(&dialog, QPoint()), widget->size());
        }
        return rects;
    };
    // Every template is compared with this first measurement and not with the one before it, so
    // small shifts cannot add up unseen.
    const std::vector<QRect> first = places();
    for (int i = 0; i < templates->count(); ++i) {
        templates->setCurrentIndex(i);
        // Layout changes arrive as posted events; without this the sizes read below could still be
        // those of the previous template.
        QApplication::processEvents();
        const QString name = templates->itemText(i);
        // heightForWidth is the height the wrapped text needs at the label's present width, so a
        // smaller label would cut it off.
        EXPECT_GE(description->height(), description->heightForWidth(description->width())) << name.toStdString();
        EXPECT_TRUE(dialog.rect().contains(QRect(description->mapTo(&dialog, QPoint()), description->size())))
            << name.toStdString();
        EXPECT_EQ(places(), first) << name.toStdString();
    }
}

TEST(NewModuleDialog, EveryTemplateOpensFromTheWelcomePageWithoutProblems) {
    // Each template gets its own fixture, so the list of questions asked starts empty and the
    // count of one below holds on each pass.
    for (ModuleTemplate t : allModuleTemplates()) {
        ShellFixture fixture;
        fixture.recent->add((fixture.scratch() / "older").generic_string());
        const std::string parent = fixture.scratch().generic_string();
        // Queued before the click, because the asker's answer is needed while the click is
        // handled.
        fixture.asker->newModules.push_back(NewModuleRequest{parent, "fresh", "Fresh Start", t});
        EditorHome home(std::nullopt, fixture.homeServices());
        home.show();
        home.start();
        auto* create = home.welcomePage()->findChild<QPushButton*>("new-module");
        ASSERT_TRUE(create->isEnabled());
        create->click();

        ASSERT_EQ(fixture.asker->asked.size(), 1u);
        EXPECT_EQ(fixture.asker->asked[0].toStdString(), "New module in " + parent);
        ASSERT_NE(home.session(), nullptr) << home.error().value_or("") << " " << moduleTemplateName(t);
        // The counts are read after validation, and warnings count as much as errors: a new module
        // has to start with neither.
        fixture.validate();
        EXPECT_EQ(home.session()->errorCount(), 0u) << moduleTemplateName(t);
        EXPECT_EQ(home.session()->warningCount(), 0u) << moduleTemplateName(t);
        EXPECT_FALSE(home.session()->document().isDirty());
        // The new module goes ahead of "older", which was added first.
        EXPECT_EQ(home.recent().front(), parent + "/fresh");
    }
}

// The asker hands over the request as if the form had been accepted, so the refusal has to come
// from the creation step. It must leave no session, report the folder by its full path and write
// no module.json into it.
TEST(NewModuleDialog, AFolderThatFilledMeanwhileShowsUnderTheButtons) {
    ShellFixture fixture;
    const std::string parent = fixture.scratch().generic_string();
    std::filesystem::create_directories(fixture.scratch() / "busy");
    // An empty subfolder is enough for "busy" to count as not empty.
    std::filesystem::create_directories(fixture.scratch() / "busy" / "art");
    fixture.asker->newModules.push_back(NewModuleRequest{parent, "busy", "Busy", ModuleTemplate::fantasy});
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    home.welcomePage()->findChild<QPushButton*>("new-module")->click();
    EXPECT_EQ(home.session(), nullptr);
    EXPECT_EQ(home.error().value_or(""), "The folder " + parent + "/busy is not empty");
    EXPECT_FALSE(std::filesystem::exists(fixture.scratch() / "busy" / "module.json"));
}
