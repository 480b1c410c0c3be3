#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/wizard_dialog_state.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "kestrune_editor/ui/shell/creation_wizard.hpp"
#include "kestrune_editor/ui/wizard_run.hpp"
#include "kestrune_engine/gen/adventure_runner.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const JsonPath kTitle("module.json", {std::string("title")});

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A session of the fixture, a page to open dialogs over, and the number of
// times the session's listeners heard of a change.
struct Running {
    explicit Running(ShellFixture& fixture) : session(fixture.makeSession()) {
        page.resize(400, 300);
        page.show();
        session->addListener([this] { ++heard; });
    }

    std::unique_ptr<EditorSession> session;
    QWidget page;
    int heard = 0;
};

WizardResult resultOf(std::string title, std::vector<WizardEdit> edits) {
    WizardResult result;
    result.title = std::move(title);
    result.edits = std::move(edits);
    return result;
}

// A generator that counts its builds and writes one new file.
Wizard countingGenerator(int* builds) {
    Wizard wizard;
    wizard.title = "Generate notes";
    wizard.action = "Generate";
    wizard.build = [builds](const WizardContext& context, const Json& values) {
        ++*builds;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no busy dialog";
        EXPECT_NE(context.get(JsonPath("module.json")), nullptr);
        return resultOf("Generate notes (seed 1)",
                        {WizardEdit::set(JsonPath("notes.json"), Json{{"text", values.value("text", "")}})});
    };
    return wizard;
}

// Lets a waiting run go; shared with the run, which may outlive the test's
// frame when its page went away.
using Gate = std::shared_ptr<std::atomic<bool>>;

// Runs `check` on the busy dialog once it shows, then lets the run go.
void whileBusy(const Gate& go, const std::function<void(QDialog&)>& check) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, go, check] {
        auto* busy = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (busy == nullptr || busy->objectName() != "generation-busy") return;
        poll->stop();
        poll->deleteLater();
        check(*busy);
        *go = true;
    });
    poll->start(5);
}

// A play-tested generator whose job waits until the test lets it go.
Wizard waitingGenerator(const Gate& go, bool fails) {
    Wizard wizard;
    wizard.title = "Generate adventure";
    wizard.runAsync = [go, fails](const WizardContext& context, const Json&) -> Wizard::Job {
        auto files = baseFiles(context);
        return [go, fails, files] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!*go && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (fails) throw GenerationFailed("No playable adventure from seeds 5–12: all lost");
            return resultOf("Generate adventure (seed 7)",
                            {WizardEdit::set(JsonPath("notes.json"), Json{{"files", files->size()}})});
        };
    };
    return wizard;
}

} // namespace

TEST(ApplyWizardResult, NothingNewMakesNoStepAndTellsNoOne) {
    ShellFixture fixture;
    Running run(fixture);
    const Json items = *run.session->document().file("items.json");
    applyWizardResult(*run.session,
                      resultOf("Generate world (seed 1)",
                               {WizardEdit::set(kTitle, "Harbor Town"), WizardEdit::deletion(JsonPath("maps/gone.json")),
                                WizardEdit::set(JsonPath("items.json"), items), WizardEdit::set(JsonPath("x.json"), nullptr)}));
    EXPECT_FALSE(run.session->history().canUndo());
    EXPECT_EQ(run.heard, 0);
}

TEST(ApplyWizardResult, OneChangedFileIsNamedAfterItSeveralAfterTheResult) {
    ShellFixture fixture;
    Running run(fixture);
    EditorSession& session = *run.session;
    applyWizardResult(session, resultOf("Generate world (seed 1)",
                                        {WizardEdit::set(kTitle, "Harbor Town"),
                                         WizardEdit::set(JsonPath("generator.json"), Json{{"version", 1}})}));
    EXPECT_EQ(session.history().undoLabel(), "Set generator.json");
    EXPECT_EQ(run.heard, 1);

    const Json town = *session.document().file("maps/town.json");
    const Json items = *session.document().file("items.json");
    run.heard = 0;
    const WizardResult result = resultOf(
        "Generate world (seed 2)",
        {WizardEdit::set(JsonPath("maps/world.json"), Json{{"id", "world"}}), WizardEdit::deletion(JsonPath("maps/town.json")),
         WizardEdit::appendTo(JsonPath("items.json", {std::string("items")}), Json{{"id", "relic"}}),
         WizardEdit::set(JsonPath("generator.json"), Json{{"version", 1}, {"runs", Json::array()}})});
    EXPECT_EQ(&applyWizardResult(session, result), &result);
    EXPECT_EQ(session.history().undoLabel(), "Generate world (seed 2)");
    EXPECT_EQ(run.heard, 1);
    EXPECT_EQ(session.document().file("maps/town.json"), nullptr);
    EXPECT_EQ(session.document().file("items.json")->at("items").back()["id"], "relic");

    session.undo();
    EXPECT_EQ(session.document().file("maps/world.json"), nullptr);
    EXPECT_EQ(*session.document().file("maps/town.json"), town);
    EXPECT_EQ(*session.document().file("items.json"), items);
    EXPECT_EQ(*session.document().file("generator.json"), Json({{"version", 1}}));
    session.redo();
    EXPECT_EQ(*session.document().file("maps/world.json"), Json({{"id", "world"}}));
    EXPECT_EQ(session.document().file("maps/town.json"), nullptr);
    EXPECT_EQ(session.document().file("generator.json")->at("runs"), Json::array());
}

TEST(ApplyWizardResult, ARefusedEditEndsTheStepAndKeepsTheEditsBeforeIt) {
    ShellFixture fixture;
    Running run(fixture);
    EditorSession& session = *run.session;
    const WizardResult result =
        resultOf("New quest q", {WizardEdit::set(kTitle, "Changed"),
                                 WizardEdit::set(JsonPath("module.json", {std::string("author")}), "Ann"),
                                 WizardEdit::set(JsonPath("items.json", {std::string("nope"), std::string("deeper")}), 1),
                                 WizardEdit::set(JsonPath("module.json", {std::string("version")}), "9")});
    EXPECT_THROW(applyWizardResult(session, result), std::exception);
    EXPECT_EQ(session.history().undoLabel(), "New quest q");
    EXPECT_EQ(*session.document().get(kTitle), "Changed");
    EXPECT_EQ(*session.document().get(JsonPath("module.json", {std::string("version")})), "1.0");
    EXPECT_EQ(run.heard, 1);
    session.undo();
    EXPECT_EQ(*session.document().get(kTitle), "Harbor Town");
    EXPECT_FALSE(session.document().exists(JsonPath("module.json", {std::string("author")})));
}

TEST(ApplyWizardResult, AFileThatDidNotParseIsNeverWrittenOver) {
    ShellFixture fixture;
    const auto broken = fixture.moduleRoot() / "maps" / "world.json";
    { std::ofstream(broken, std::ios::binary) << "{ \"id\": \"world\", oops"; }
    const std::string before = fileText(broken);
    Running run(fixture);
    EditorSession& session = *run.session;
    const SessionWizardContext context(session);
    const auto files = context.files();
    EXPECT_EQ(std::count(files.begin(), files.end(), "maps/world.json"), 0);
    // A run is given no value of it: it stands there as null, its id taken.
    const auto base = baseFiles(context);
    ASSERT_TRUE(base->contains("maps/world.json"));
    EXPECT_TRUE(base->at("maps/world.json").is_null());

    // The form refuses it while it is open; answers that never passed its
    // check are refused all the same before any edit.
    Json values = worldGenerator().initial(context, Json::object());
    values["width"] = 32;
    values["height"] = 32;
    values["towns"] = 1;
    values["dungeons"] = 0;
    EXPECT_EQ(worldGenerator().check(context, values), "maps/world.json could not be read: fix or remove it first");
    fixture.asker->wizardAnswers.push_back(WizardDialogResult(values));
    try {
        runGenerator(&run.page, session, worldGenerator(), Json::object(), *fixture.asker);
        ADD_FAILURE() << "the result was applied";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "maps/world.json could not be read: fix or remove it first");
    }
    EXPECT_FALSE(session.history().canUndo());
    EXPECT_FALSE(session.document().isDirty());
    session.set(kTitle, "Saved anyway");
    session.save();
    EXPECT_EQ(fileText(broken), before);
}

TEST(SessionWizardContext, TellsTheFilesThatDidNotParseAndTheFormKeepsItsAnswers) {
    ShellFixture fixture;
    for (const char* file : {"maps/world.json", "items.json"}) {
        std::ofstream(fixture.moduleRoot() / file, std::ios::binary) << "{ oops";
    }
    Running run(fixture);
    const SessionWizardContext context(*run.session);
    ASSERT_EQ(run.session->document().parseErrors().size(), 2u);
    EXPECT_EQ(context.unreadable(), (std::vector<std::string>{"items.json", "maps/world.json"}));
    for (const std::string& path : context.unreadable()) {
        const auto files = context.files();
        EXPECT_EQ(std::count(files.begin(), files.end(), path), 0) << path;
    }

    // The dialog stays open with the typed answers and the document's words
    // for the first of them, whatever else is typed.
    WizardDialogState dialog(worldGenerator(), context, Json{{"name", "Typed Vale"}}, false);
    EXPECT_EQ(dialog.create(), std::nullopt);
    EXPECT_EQ(dialog.error(), "items.json could not be read: fix or remove it first");
    EXPECT_EQ(dialog.values()["name"], "Typed Vale");
    dialog.type(*std::find_if(worldGenerator().fields.begin(), worldGenerator().fields.end(),
                              [](const FieldSpec& field) { return field.key == "id"; }),
                "other");
    EXPECT_EQ(dialog.create(), std::nullopt);
    EXPECT_EQ(dialog.error(), "items.json could not be read: fix or remove it first");
    EXPECT_EQ(dialog.values()["id"], "other");
}

namespace {

// Every file of the module folder and its bytes.
std::map<std::string, std::string> folderBytes(const std::filesystem::path& root) {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        bytes[entry.path().lexically_relative(root).generic_string()] = fileText(entry.path());
    }
    return bytes;
}

// The runs of the document's record by the file each showed.
GenRecord recordOf(const EditorSession& session) {
    return GenRecord::fromJson(*session.document().file("generator.json"));
}

// The first file the run made whole under the folder.
std::string madeIn(const GenRun& run, const std::string& folder, const std::string& other = "") {
    for (const GenItem& item : run.items) {
        if (!item.list && item.path.starts_with(folder) && item.path != other) return item.path;
    }
    ADD_FAILURE() << "no file in " << folder;
    return "";
}

} // namespace

// Generate adventure, a world, a town and a dungeon over the harbor, save,
// then one file at a time broken outside the editor and the module opened
// again: every generator, a new run and Regenerate alike, keeps its dialog
// open with the document's words for it, and the folder stays as it was.
TEST(SessionWizardContext, EveryGeneratorRefusesAFileThatDidNotParseAndNothingChangesOnDisk) {
    ShellFixture fixture;
    {
        Running run(fixture);
        const auto generate = [&run](const Wizard& wizard, const Json& preset) {
            const SessionWizardContext context(*run.session);
            Json values = wizard.initial(context, preset);
            values["seed"] = 17;
            ASSERT_EQ(wizard.check(context, values), std::nullopt) << wizard.title;
            applyWizardResult(*run.session,
                              wizard.runAsync ? wizard.runAsync(context, values)() : wizard.build(context, values));
        };
        generate(adventureGenerator(), Json{{"replace", true}});
        generate(worldGenerator(), Json{{"id", "vale"}, {"width", 32}, {"height", 32}, {"towns", 1}, {"dungeons", 1}});
        generate(townGenerator(), Json{{"map", "world"}, {"x", 1}, {"y", 1}});
        generate(dungeonGenerator(), Json{{"map", "world"}, {"x", 2}, {"y", 1}});
        run.session->save();
    }

    Running made(fixture);
    const GenRecord record = recordOf(*made.session);
    const GenRun& adventure = *record.runFor("maps/world.json");
    const std::string town = madeIn(adventure, "maps/", "maps/world.json");
    const std::string townId = placeOfPath(town)->second;
    const std::string newTown = record.runs[2].main.value_or("");
    const std::string newDungeon = record.runs[3].main.value_or("");
    struct Form {
        const Wizard* wizard;
        Json preset;
    };
    const Form forms[] = {
        {&adventureGenerator(), Json{{"id", "other"}}},
        {&adventureGenerator(), regeneratePreset(adventure)},
        {&worldGenerator(), Json{{"id", "fresh"}}},
        {&worldGenerator(), regeneratePreset(*record.runFor("maps/vale.json"))},
        {&townGenerator(), Json::object()},
        {&townGenerator(), regeneratePreset(*record.runFor(newTown))},
        {&dungeonGenerator(), Json::object()},
        {&dungeonGenerator(), regeneratePreset(*record.runFor(newDungeon))},
        {&folkGenerator(), Json{{"map", townId}}},
        {&finishGenerator(), Json{{"fixes", {"levels"}}}},
    };
    {
        const SessionWizardContext context(*made.session);
        for (const Form& form : forms) {
            WizardDialogState dialog(*form.wizard, context, form.preset, false);
            ASSERT_NE(dialog.create(), std::nullopt) << form.wizard->title << " " << form.preset.dump();
        }
    }
    ASSERT_NE(made.session->document().file("variables.json"), nullptr);

    // The world, a town of the adventure, the harbor's own map, a dungeon of
    // the adventure and a list file.
    for (const std::string& broken :
         {std::string("maps/world.json"), town, std::string("maps/town.json"), madeIn(adventure, "dungeons/"),
          std::string("variables.json")}) {
        SCOPED_TRACE(broken);
        const auto file = fixture.moduleRoot() / broken;
        const std::string text = fileText(file);
        { std::ofstream(file, std::ios::binary) << "{ \"broken\": "; }
        const auto before = folderBytes(fixture.moduleRoot());
        {
            Running reopened(fixture);
            const SessionWizardContext context(*reopened.session);
            for (const Form& form : forms) {
                WizardDialogState dialog(*form.wizard, context, form.preset, false);
                EXPECT_EQ(dialog.create(), std::nullopt) << form.wizard->title << " " << form.preset.dump();
                EXPECT_EQ(dialog.error(), broken + " could not be read: fix or remove it first") << form.wizard->title;
            }
            // The finisher sees the file there: it is not made again.
            const Json fixes = finishGenerator().initial(context, Json::object())["fixes"];
            EXPECT_EQ(std::count(fixes.begin(), fixes.end(), "world"), 0) << fixes.dump();
            EXPECT_TRUE(finishReport(context).ends_with(
                "\n" + broken + " could not be read: gaps that depend on it are not shown."))
                << finishReport(context);
            EXPECT_FALSE(reopened.session->history().canUndo());
            reopened.session->save();
        }
        EXPECT_EQ(folderBytes(fixture.moduleRoot()), before);
        { std::ofstream(file, std::ios::binary) << text; }
    }
}

TEST(RunGenerator, CancelOrAGonePageRunsNothing) {
    ShellFixture fixture;
    Running run(fixture);
    int builds = 0;
    const Wizard wizard = countingGenerator(&builds);
    fixture.asker->wizardAnswers.push_back(std::nullopt);
    EXPECT_EQ(runGenerator(&run.page, *run.session, wizard, Json{{"seed", 3}}, *fixture.asker), std::nullopt);
    ASSERT_EQ(fixture.asker->wizards.size(), 1u);
    EXPECT_EQ(fixture.asker->wizards[0], (std::pair<std::string, Json>("Generate notes", Json{{"seed", 3}})));

    fixture.asker->onWizard = [&run](const Wizard&, const WizardContext&, const Json&) {
        run.page.hide();
        return std::optional<WizardDialogResult>(Json::object());
    };
    EXPECT_EQ(runGenerator(&run.page, *run.session, wizard, Json::object(), *fixture.asker), std::nullopt);
    EXPECT_EQ(builds, 0);
    EXPECT_FALSE(run.session->history().canUndo());
}

TEST(RunGenerator, AQuickRunIsBuiltAtOnceAndApplied) {
    ShellFixture fixture;
    Running run(fixture);
    int builds = 0;
    fixture.asker->wizardAnswers.push_back(WizardDialogResult(Json{{"text", "hello"}}));
    const auto result = runGenerator(&run.page, *run.session, countingGenerator(&builds), Json::object(), *fixture.asker);
    ASSERT_TRUE(result);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(result->title, "Generate notes (seed 1)");
    EXPECT_EQ(*run.session->document().file("notes.json"), Json({{"text", "hello"}}));
    EXPECT_EQ(run.session->history().undoLabel(), "Set notes.json");
}

TEST(RunGenerator, APlayTestedRunGoesBehindABusyDialogThatOnlyItsEndCloses) {
    for (const bool fails : {false, true}) {
        ShellFixture fixture;
        Running run(fixture);
        const Gate go = std::make_shared<std::atomic<bool>>(false);
        fixture.asker->wizardAnswers.push_back(WizardDialogResult(Json::object()));
        bool checked = false;
        whileBusy(go, [&checked](QDialog& busy) {
            EXPECT_TRUE(busy.isModal());
            EXPECT_FALSE(busy.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(busy.findChild<QLabel*>("generation-busy-text")->text(),
                      QString::fromUtf8("Generating, then play-testing it…"));
            QTest::keyClick(&busy, Qt::Key_Escape);
            busy.close();
            EXPECT_TRUE(busy.isVisible()) << "the user cannot close it";
            checked = true;
        });
        const Wizard wizard = waitingGenerator(go, fails);
        if (fails) {
            try {
                runGenerator(&run.page, *run.session, wizard, Json::object(), *fixture.asker);
                ADD_FAILURE() << "the failure was swallowed";
            } catch (const GenerationFailed& error) {
                EXPECT_STREQ(error.what(), "No playable adventure from seeds 5–12: all lost");
            }
            EXPECT_FALSE(run.session->history().canUndo());
        } else {
            const auto result = runGenerator(&run.page, *run.session, wizard, Json::object(), *fixture.asker);
            ASSERT_TRUE(result);
            EXPECT_EQ(run.session->history().undoLabel(), "Set notes.json");
            EXPECT_EQ(run.session->document().file("notes.json")->at("files"),
                      run.session->document().filePaths().size() - 1);
        }
        EXPECT_TRUE(checked);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(RunGenerator, ARunEndingAfterItsPageOrSessionIsGoneAppliesNothing) {
    for (const bool closeModule : {false, true}) {
        ShellFixture fixture;
        Running run(fixture);
        auto* page = new QWidget;
        page->show();
        const Gate go = std::make_shared<std::atomic<bool>>(false);
        fixture.asker->wizardAnswers.push_back(WizardDialogResult(Json::object()));
        whileBusy(go, [&](QDialog&) {
            if (closeModule) {
                run.session->dispose();
            } else {
                delete page;
                page = nullptr;
            }
        });
        const Wizard wizard = waitingGenerator(go, false);
        EXPECT_EQ(runGenerator(page, *run.session, wizard, Json::object(), *fixture.asker), std::nullopt);
        EXPECT_FALSE(run.session->history().canUndo());
        EXPECT_EQ(run.session->document().file("notes.json"), nullptr);
        delete page;
    }
}

TEST(RunWizard, EmptyEntryGivesTheMarkerAndAnEmptyAnswerIsBuilt) {
    ShellFixture fixture;
    Running run(fixture);
    Wizard wizard;
    wizard.title = "New item";
    wizard.action = "Create";
    wizard.build = [](const WizardContext& context, const Json& values) {
        const JsonPath list("items.json", {std::string("items")});
        WizardResult result = resultOf("New item " + values.value("id", std::string("relic")),
                                       {WizardEdit::appendTo(list, Json{{"id", values.value("id", "relic")}})});
        result.show = list.child(static_cast<int64_t>(context.get(list)->size()));
        return result;
    };
    fixture.asker->wizardAnswers = {WizardDialogResult(std::in_place_type<BlankEntry>), std::nullopt,
                                    WizardDialogResult(Json::object())};
    const auto blank = runWizard(&run.page, *run.session, wizard, Json::object(), *fixture.asker, true);
    ASSERT_TRUE(blank);
    EXPECT_TRUE(isBlankEntry(*blank));
    EXPECT_EQ(runWizard(&run.page, *run.session, wizard, Json::object(), *fixture.asker, true), std::nullopt);
    EXPECT_FALSE(run.session->history().canUndo());

    const auto shown = runWizard(&run.page, *run.session, wizard, Json::object(), *fixture.asker, true);
    ASSERT_TRUE(shown);
    EXPECT_EQ(run.session->document().get(*shown)->at("id"), "relic");
    EXPECT_EQ(run.session->history().undoLabel(), "New item relic");
    EXPECT_EQ(applyWizard(*run.session, wizard, Json{{"id", "rope"}}), shown->parent().child(int64_t{1} + std::get<int64_t>(shown->last())));
}
