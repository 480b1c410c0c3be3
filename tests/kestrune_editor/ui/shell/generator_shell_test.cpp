/*
 * Drives the Generate menu from action to result: an action turns the selection into a preset, the
 * asker takes it in place of a dialog and returns answers or a cancel, and a finished run shows in
 * the document, the history and the message line. A run is recorded in generator.json, and that
 * record decides whether the banner offers to run it again with the same answers. The last two
 * tests start from EditorHome instead of a bare shell; there the work goes on after the call
 * returns, so they let the event loop run before checking.
 */
#include <fstream>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_editor/ui/shell/generator_command.hpp"
#include "kestrune_editor/ui/welcome_page.hpp"
#include "kestrune_editor/ui/wizard_run.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

struct Window {
    explicit Window(ShellFixture& fixture)
        : session(fixture.makeSession()), shell(*session, fixture.shellServices(), {}) {
        shell.resize(1100, 720);
        shell.show();
    }

    // Object names leave out the ellipsis that the visible texts carry. Null when no entry
    // matches.
    QAction* action(const QString& name) const {
        for (QAction* item : shell.findChild<QToolButton*>("generate-menu")->menu()->actions()) {
            if (item->objectName() == name) return item;
        }
        return nullptr;
    }
    QString message() const { return shell.messageLine()->currentText(); }

    // Has to stay ahead of shell: the shell is built from *session, and members are destroyed in
    // reverse order, so the shell goes while its session still exists.
    std::unique_ptr<EditorSession> session;
    EditorShell shell;
};

// Small world answers: the fixture's map is no world, so the world goes
// beside it under its own id.
Json smallWorld(const Json& values) {
    // Changes a copy, so answers not set here keep the wizard's initial values. The id becomes the
    // file name, maps/vale.json, and seed 99 comes back in the message and the undo label.
    Json answers = values;
    answers["id"] = "vale";
    answers["width"] = 32;
    answers["height"] = 32;
    answers["towns"] = 2;
    answers["dungeons"] = 1;
    answers["maxLevels"] = 1;
    answers["seed"] = 99;
    return answers;
}

} // namespace

TEST(GenerateMenu, ListsTheGeneratorsThenPortraitAndNames) {
    ShellFixture fixture;
    Window window(fixture);
    QStringList entries;
    for (QAction* item : window.shell.findChild<QToolButton*>("generate-menu")->menu()->actions()) {
        // A separator becomes a dash, so one comparison covers the texts, their order and where
        // the first group ends.
        entries << (item->isSeparator() ? "—" : item->text());
    }
    EXPECT_EQ(entries, (QStringList{QString::fromUtf8("Adventure…"), QString::fromUtf8("Finish my adventure…"),
                                    QString::fromUtf8("World…"), QString::fromUtf8("Town…"),
                                    QString::fromUtf8("Dungeon…"), QString::fromUtf8("Townsfolk…"), "—",
                                    QString::fromUtf8("Portrait…"), QString::fromUtf8("Names…")}));
    for (const char* name : {"generator:adventure", "generator:finish my adventure", "generator:town",
                             "generator:dungeon", "generator:townsfolk"}) {
        EXPECT_NE(window.action(name), nullptr) << name;
    }
}

TEST(GenerateMenu, TownsfolkStartInTheSelectedMap) {
    struct Case {
        std::optional<JsonPath> selected;
        Json preset;
    };
    // A map file, or an entry inside it, presets the map's id taken from the file name:
    // maps/town.json gives "town". The bare folder, a dungeon, module.json and no selection give
    // an empty preset.
    const Case cases[] = {
        {JsonPath("maps/town.json"), Json{{"map", "town"}}},
        {JsonPath("maps/town.json", {"npcs", int64_t{0}}), Json{{"map", "town"}}},
        {JsonPath("maps/"), Json::object()},
        {JsonPath("dungeons/crypt.json"), Json::object()},
        {JsonPath("module.json"), Json::object()},
        {std::nullopt, Json::object()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuPreset(folkGenerator(), c.selected), c.preset) << (c.selected ? c.selected->toString() : "none");
        // The town generator gets an empty preset from the same selections, even when a map is
        // selected.
        EXPECT_EQ(menuPreset(townGenerator(), c.selected), Json::object());
    }

    ShellFixture fixture;
    Window window(fixture);
    // The action reads the selection at the moment it is triggered, so the map has to be revealed
    // first. No answers are queued; the asker's records, title first and preset second, are what
    // is checked.
    ASSERT_TRUE(window.session->reveal(JsonPath("maps/town.json")));
    window.action("generator:townsfolk")->trigger();
    window.action("generator:dungeon")->trigger();
    ASSERT_EQ(fixture.asker->wizards.size(), 2u);
    EXPECT_EQ(fixture.asker->wizards[0].first, "Generate townsfolk");
    EXPECT_EQ(fixture.asker->wizards[0].second, Json({{"map", "town"}}));
    EXPECT_EQ(fixture.asker->wizards[1].second, Json::object());
}

TEST(GenerateMenu, AResultIsShownAndNotedAndCanBeRegenerated) {
    ShellFixture fixture;
    Window window(fixture);
    fixture.asker->onWizard = [](const Wizard& wizard, const WizardContext& context, const Json& preset) {
        return std::optional<WizardDialogResult>(smallWorld(wizard.initial(context, preset)));
    };
    window.action("generator:world")->trigger();
    ASSERT_EQ(fixture.asker->wizards.size(), 1u);
    EXPECT_EQ(fixture.asker->wizards[0].second, Json::object());
    ASSERT_NE(window.session->document().file("maps/vale.json"), nullptr);
    ASSERT_NE(window.session->selected(), nullptr);
    EXPECT_EQ(window.session->selected()->path, JsonPath("maps/vale.json"));
    EXPECT_TRUE(window.message().startsWith("Generate world: seed 99.")) << window.message().toStdString();
    // A success stays for 8 seconds, against the 12 that the next test expects for a failure.
    EXPECT_EQ(window.shell.messageLine()->lastDuration(), 8000);
    EXPECT_EQ(window.session->history().undoLabel(), "Generate world (seed 99)");

    // The banner runs the recorded answers and seed again; Enter on its
    // button, which shows plainly that it has the keyboard, as a click.
    flushDeletes();
    auto* again = window.shell.findChild<QPushButton*>("gen-regenerate");
    ASSERT_NE(again, nullptr);
    // From here on the asker cancels, so the second wizard only leaves its preset behind and the
    // undo label must not change.
    fixture.asker->onWizard = nullptr;
    QApplication::setActiveWindow(&window.shell);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.shell));
    // Focus goes to another button first, so the picture taken next shows this one without its
    // mark. The Tab reason matters because a style may draw the mark only for focus that came from
    // the keyboard.
    window.shell.findChild<QWidget*>("close-module")->setFocus(Qt::TabFocusReason);
    const QImage without = shownPixels(*again);
    again->setFocus(Qt::TabFocusReason);
    EXPECT_GE(focusMarkContrast(without, shownPixels(*again)), kFocusMarkContrast);
    QTest::keyClick(again, Qt::Key_Return);
    ASSERT_EQ(fixture.asker->wizards.size(), 2u);
    // These values come from the recorded run: "vale", 32 and 99 are the answers smallWorld gave,
    // not the wizard's defaults.
    const Json& preset = fixture.asker->wizards[1].second;
    EXPECT_EQ(preset["id"], "vale");
    EXPECT_EQ(preset["width"], 32);
    EXPECT_EQ(preset["seed"], 99);
    EXPECT_EQ(window.session->history().undoLabel(), "Generate world (seed 99)") << "cancelled: nothing ran";
}

TEST(GenerateMenu, AFailureStaysLongerAndAppliesNothing) {
    ShellFixture fixture;
    Window window(fixture);
    // A hand-made wizard whose build throws. The empty answer queued below is needed to get as far
    // as build, as a cancelled wizard runs nothing.
    Wizard failing;
    failing.title = "Generate town";
    failing.build = [](const WizardContext&, const Json&) -> WizardResult { throw std::runtime_error("no room for a town"); };
    fixture.asker->wizardAnswers.push_back(WizardDialogResult(Json::object()));
    GeneratorCommandHooks hooks;
    std::vector<std::pair<std::string, int>> messages;
    hooks.message = [&messages](const std::string& text, int ms) { messages.emplace_back(text, ms); };
    runGeneratorCommand(&window.shell, *window.session, *fixture.asker, failing, Json::object(), hooks);
    // The exception's text arrives unchanged as the only message, and the history stays empty
    // because the throw comes before there is a result to apply.
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, int>>{{"no room for a town", 12000}}));
    EXPECT_FALSE(window.session->history().canUndo());
}

TEST(GenerateMenu, OnlyRunsWithAGeneratorOfferRegenerate) {
    ShellFixture fixture;
    std::ifstream in(fixture.moduleRoot() / "maps/town.json", std::ios::binary);
    // The hash is taken over the parsed JSON of the map as it lies on disk, so the record matches
    // the file it names.
    const Json town = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const auto record = [&town](const char* tool) {
        return Json{{"version", 1},
                    {"runs",
                     {{{"id", "run_1"},
                       {"tool", tool},
                       {"seed", 12},
                       {"main", "maps/town.json"},
                       {"items", {{{"path", "maps/town.json"}, {"hash", jsonHash(town)}}}}}}}};
    };
    for (const char* tool : {"world", "town", "folk", "finish"}) {
        // The temporary stream is closed at the end of this statement, so the record is completely
        // written before the Window makes its session.
        std::ofstream(fixture.moduleRoot() / "generator.json") << record(tool).dump();
        Window window(fixture);
        ASSERT_TRUE(window.session->reveal(JsonPath("maps/town.json")));
        flushDeletes();
        // The four records differ in nothing but the tool, so the tool alone accounts for the
        // button that "folk" and "finish" lack.
        const bool offered = std::string(tool) == "world" || std::string(tool) == "town";
        EXPECT_EQ(window.shell.findChild<QPushButton*>("gen-regenerate") != nullptr, offered) << tool;
    }
}

TEST(GenerateMenu, ANewModuleToGenerateOpensTheAdventureOnceItsWindowShows) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    NewModuleRequest request;
    request.parent = fixture.scratch().generic_string();
    request.id = "quest";
    request.title = "The Quest";
    fixture.asker->newModules.push_back(request);
    home.generateModule();
    ASSERT_NE(home.shell(), nullptr) << home.error().value_or("");
    EXPECT_TRUE(fixture.asker->wizards.empty()) << "not before the window shows";
    // Runs the event loop, in which the postponed wizard opens. The same wait after the second
    // module opens gives a leftover request the chance to show itself.
    QTest::qWait(20);
    ASSERT_EQ(fixture.asker->wizards.size(), 1u);
    EXPECT_EQ(fixture.asker->wizards[0].first, "Generate adventure");
    EXPECT_EQ(fixture.asker->wizards[0].second, Json({{"replace", true}}));
    EXPECT_FALSE(home.session()->history().canUndo()) << "cancelled: nothing ran";

    // Another module opened later runs nothing.
    home.shell()->findChild<QToolButton*>("close-module")->click();
    flushDeletes();
    home.open(fixture.folder());
    QTest::qWait(20);
    EXPECT_EQ(fixture.asker->wizards.size(), 1u);
}

TEST(GenerateMenu, TheWelcomePagesAdventureIsPlayTestedAndAppliedAsOneStep) {
    ShellFixture fixture;
    EditorHome home(std::nullopt, fixture.homeServices());
    home.show();
    home.start();
    NewModuleRequest request;
    request.parent = fixture.scratch().generic_string();
    request.id = "quest";
    request.title = "The Quest";
    fixture.asker->newModules.push_back(request);
    // Keeps the adventure's initial answers and fixes only the seed the search starts from.
    fixture.asker->onWizard = [](const Wizard& wizard, const WizardContext& context, const Json& preset) {
        Json values = wizard.initial(context, preset);
        values["seed"] = 2024;
        return std::optional<WizardDialogResult>(values);
    };
    home.welcomePage()->findChild<QPushButton*>("generate-adventure")->click();
    ASSERT_NE(home.shell(), nullptr) << home.error().value_or("");
    // The run continues after the click returns, so this polls until there is something to undo,
    // the sign that the result was applied. It gives up after 500 waits of 10 ms, about 5 seconds,
    // and the checks below then fail.
    for (int i = 0; i < 500 && !home.session()->history().canUndo(); ++i) QTest::qWait(10);
    ASSERT_EQ(fixture.asker->wizards.size(), 1u);
    EXPECT_EQ(fixture.asker->wizards[0].second, Json({{"replace", true}}));
    // Named after the seed that won, 2024 unless the bot turned it away.
    const Json* record = home.session()->document().file("generator.json");
    ASSERT_NE(record, nullptr);
    // Read from the last recorded run, because a seed the play test rejects gives way to another;
    // the label and the message have to carry that same number.
    const std::string seed = std::to_string((*record)["runs"].back()["seed"].get<int64_t>());
    EXPECT_EQ(home.session()->history().undoLabel(), "Generate adventure (seed " + seed + ")");
    ASSERT_NE(home.session()->selected(), nullptr);
    EXPECT_EQ(home.session()->selected()->path, JsonPath("maps/world.json"));
    EXPECT_TRUE(home.shell()->messageLine()->currentText().startsWith(
        QString::fromStdString("Generate adventure: seed " + seed + ". Goal: ")))
        << home.shell()->messageLine()->currentText().toStdString();
    EXPECT_EQ(home.findChild<GenerationBusyDialog*>(), nullptr) << "the busy dialog is gone";
}
