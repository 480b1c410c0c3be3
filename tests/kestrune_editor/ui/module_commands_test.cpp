/*
 * Runs the close, quit, pack and play-test commands against a module folder on disk, mostly by
 * clicking the shell's toolbar buttons. Answers to questions and file dialogs are queued in the
 * fixture's asker before the click, and the asker lists what was asked. The tests then compare the
 * files, the document's unsaved state, the message line and the recorded launches. Much of it is
 * about order: what is checked or asked before saving, and what must not happen once a save has
 * failed.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kestrune_editor/ui/editor_shell.hpp"
#include "kestrune_editor/ui/message_line.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "tests/kestrune_editor/ui/shell_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

// Title and name lie in different files, so changing both leaves two files unsaved.
const JsonPath kTitle("module.json", {std::string("title")});
const JsonPath kTownName("maps/town.json", {std::string("name")});

std::string readFile(const std::filesystem::path& path) {
    // Read in binary so that archives and before-and-after comparisons see the exact bytes. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is written out
    // before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A class without its id: one error from the loader.
void breakClasses(const ShellFixture& fixture) {
    writeFile(fixture.moduleRoot() / "classes.json",
              R"({"classes": [{"id": "fighter", "name": "Fighter", "weapons": ["*"]}, {"name": "Nobody"}]})");
}

// Makes module.json impossible to replace: a folder with a file in it stands
// where the saved file must go (this holds even for a user who may write
// anywhere).
void blockSaving(const ShellFixture& fixture, const std::string& file = "module.json") {
    // The file has to go first, since a folder of the same name cannot be made while it exists.
    // The tests call this after building Window, when the session has already loaded the module.
    std::filesystem::remove(fixture.moduleRoot() / file);
    writeFile(fixture.moduleRoot() / file / "keep", "x");
}

// The shell with its session, and a count of how often it asked to be closed. Members are
// initialised in the order they are declared, so session and closed are ready before the shell
// that uses them. The fixture is only referred to and must outlive the window.
struct Window {
    explicit Window(ShellFixture& f)
        : fixture(f),
          session(f.makeSession()),
          shell(*session, f.shellServices(), [this] { ++closed; }) {
        shell.resize(1000, 700);
        shell.show();
    }

    // The name must be that of a tool button in the shell, as the found pointer is used directly.
    void click(const char* name) { shell.findChild<QToolButton*>(name)->click(); }
    QString message() const { return shell.messageLine()->currentText(); }

    ShellFixture& fixture;
    std::unique_ptr<EditorSession> session;
    int closed = 0;
    EditorShell shell;
};

} // namespace

TEST(CloseModule, AsksAboutUnsavedChangesAndFollowsTheAnswer) {
    struct Case {
        std::optional<UnsavedAnswer> answer;
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {UnsavedAnswer::cancel, false, false},
        {std::nullopt, false, false},  // dismissed
        {UnsavedAnswer::discard, true, false},
        {UnsavedAnswer::save, true, true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, because the save case changes the files on disk.
        ShellFixture fixture;
        const std::string before = readFile(fixture.moduleRoot() / "module.json");
        Window window(fixture);
        window.session->set(kTitle, "Harbor (draft)");
        window.session->set(kTownName, "Old Harbor");
        // Queued before the click, since the question is asked and answered while the click is
        // being handled. An empty answer stands for a dismissed dialog and counts as cancel.
        fixture.asker->unsavedAnswers.push_back(c.answer);

        window.click("close-module");

        ASSERT_EQ(fixture.asker->asked.size(), 1u);
        EXPECT_EQ(fixture.asker->asked[0], "Unsaved changes: Save the changes to 2 file(s)?");
        EXPECT_EQ(window.closed, c.closes ? 1 : 0);
        EXPECT_EQ(readFile(fixture.moduleRoot() / "module.json") != before, c.written);
        // Discard closes the module but does not touch the document, which still counts as
        // changed. Only save clears that state.
        EXPECT_EQ(window.session->document().isDirty(), !c.written);
    }
}

TEST(CloseModule, ClosesAtOnceWithNothingUnsaved) {
    ShellFixture fixture;
    Window window(fixture);
    window.click("close-module");
    EXPECT_TRUE(fixture.asker->asked.empty());
    EXPECT_EQ(window.closed, 1);
}

TEST(CloseModule, AFailedSaveKeepsTheModuleOpenWithItsChanges) {
    ShellFixture fixture;
    Window window(fixture);
    window.session->set(kTitle, "Harbor (draft)");
    blockSaving(fixture);
    fixture.asker->unsavedAnswers.push_back(UnsavedAnswer::save);

    window.click("close-module");

    EXPECT_EQ(window.closed, 0);
    EXPECT_TRUE(window.message().startsWith("Save failed: ")) << window.message().toStdString();
    EXPECT_TRUE(window.session->document().isDirty());
    // The edits stay undoable too, so a failed save costs the user nothing.
    EXPECT_TRUE(window.session->history().canUndo());
}

TEST(QuitRequest, IsAnsweredByTheUnsavedChangesQuestion) {
    ShellFixture fixture;
    Window window(fixture);
    // With nothing changed the answer is yes without a question, so the two counted at the end
    // belong to the two later requests.
    EXPECT_TRUE(window.shell.onExitRequested());
    window.session->set(kTitle, "Harbor (draft)");
    fixture.asker->unsavedAnswers = {UnsavedAnswer::cancel, UnsavedAnswer::discard};
    EXPECT_FALSE(window.shell.onExitRequested());
    EXPECT_TRUE(window.shell.onExitRequested());
    EXPECT_EQ(fixture.asker->asked.size(), 2u);
}

TEST(Pack, RefusesAModuleWithErrorsWithoutSaving) {
    ShellFixture fixture;
    breakClasses(fixture);
    Window window(fixture);
    window.session->set(kTitle, "Harbor (draft)");
    // Brings the error count up to date, which the pack command looks at before it saves.
    fixture.validate();
    ASSERT_EQ(window.session->errorCount(), 1u);

    window.click("pack");

    EXPECT_EQ(window.message(), "Not packed: fix the 1 error(s) first.");
    // Still unsaved, and no file dialog came up: the refusal stands before both.
    EXPECT_TRUE(window.session->document().isDirty());
    EXPECT_TRUE(fixture.asker->asked.empty());
}

TEST(Pack, SavesFirstProposesTheFileNameAndWritesTheArchive) {
    ShellFixture fixture;
    Window window(fixture);
    window.session->set(kTitle, "Harbor (final)");
    const std::filesystem::path target = fixture.scratch() / "out" / "harbor.zip";
    std::filesystem::create_directories(target.parent_path());
    fixture.asker->packageFiles.push_back(QString::fromStdString(target.generic_string()));

    window.click("pack");

    EXPECT_FALSE(window.session->document().isDirty());
    // The proposed name and folder are only a suggestion. The archive goes to the path picked in
    // the dialog, here out/harbor.zip.
    EXPECT_EQ(fixture.asker->packageName, "harbor-1.0.zip");
    EXPECT_EQ(fixture.asker->packageFolder, QString::fromStdString(fixture.scratch().generic_string()));
    const std::string archive = readFile(target);
    ASSERT_FALSE(archive.empty());
    const auto unpacked = ModulePackage::decode(archive);
    // The new title was only in the document before the click, so finding it in the archive proves
    // that the save came before the packing.
    EXPECT_NE(unpacked.readText("module.json")->find("Harbor (final)"), std::string::npos);
    // Bytes divided by 1024 with one decimal, so 1536 bytes would read 1.5 KB.
    const QString kilobytes = QString::number(static_cast<double>(archive.size()) / 1024.0, 'f', 1);
    EXPECT_EQ(window.message(), "Packed 8 files (" + kilobytes + " KB) into " +
                                    QString::fromStdString(target.generic_string()));
}

// The problems shown may be older than the last edit: the packer checks the
// saved folder itself and refuses it with its own message.
TEST(Pack, RefusesAFolderThatLoadsWithErrorsBeforeTheProblemsCaughtUp) {
    ShellFixture fixture;
    Window window(fixture);
    ASSERT_EQ(window.session->errorCount(), 0);
    // Breaks the module while the error count still says 0, so the first check lets it through.
    window.session->set(JsonPath("module.json", {std::string("start")}), "nowhere");
    ASSERT_EQ(window.session->errorCount(), 0);  // not validated yet

    window.click("pack");

    // The save had already happened when the packer refused, unlike a refusal by the error count.
    // The file dialog was still not reached.
    EXPECT_FALSE(window.session->document().isDirty());
    EXPECT_TRUE(fixture.asker->asked.empty());
    const QString message = window.message();
    EXPECT_TRUE(message.startsWith("Not packed: ")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(" error(s) — fix them before packing")) << message.toStdString();
}

TEST(Pack, AFolderWithoutReadableSettingsIsNotPacked) {
    ShellFixture fixture;
    Window window(fixture);
    // Written past the session, whose document has no changes. Pack therefore has nothing to save
    // over it, and the packer meets the broken file on disk.
    std::ofstream(fixture.moduleRoot() / "module.json", std::ios::trunc) << "{";

    window.click("pack");

    EXPECT_EQ(window.message(), "Not packed: module.json is missing or unreadable");
    EXPECT_TRUE(fixture.asker->asked.empty());
}

TEST(Pack, StopsWhenTheSaveFails) {
    ShellFixture fixture;
    Window window(fixture);
    window.session->set(kTitle, "Harbor (final)");
    blockSaving(fixture);

    window.click("pack");

    EXPECT_TRUE(window.message().startsWith("Save failed: ")) << window.message().toStdString();
    // Without the stop, the dialog would open and the old files on disk would be packed.
    EXPECT_TRUE(fixture.asker->asked.empty());
}

TEST(Pack, ACancelledSaveDialogWritesNothing) {
    ShellFixture fixture;
    Window window(fixture);
    // No file is queued in the asker, which acts as a cancelled dialog. The message line stays
    // empty, as cancelling is not an error.
    window.click("pack");
    EXPECT_EQ(fixture.asker->asked, std::vector<QString>{"Save the module package"});
    EXPECT_EQ(window.message(), "");
}

TEST(PlayTest, SavesThenStartsTheRememberedEngineOnTheFolder) {
    ShellFixture fixture;
    const auto engine = fixture.scratch() / "engine" / "kestrune_engine";
    writeFile(engine, "#!/bin/sh\n");
    // With an engine remembered in the settings, the command goes ahead without asking for one.
    fixture.settings->setGameExe(engine.generic_string());
    Window window(fixture);
    window.session->set(kTitle, "Harbor (test)");

    window.click("play-test");

    // Saved before the start, because the game is given the folder and not the document in memory.
    EXPECT_FALSE(window.session->document().isDirty());
    ASSERT_EQ(fixture.launches.size(), 1u);
    EXPECT_EQ(fixture.launches[0].executable, engine.generic_string());
    EXPECT_EQ(fixture.launches[0].folder, fixture.folder());
    EXPECT_EQ(fixture.launches[0].cutscene, std::nullopt);
    EXPECT_EQ(window.message(), "Started the game with " + QString::fromStdString(fixture.folder()));
}

TEST(PlayTest, StopsWhenTheSaveFails) {
    ShellFixture fixture;
    const auto engine = fixture.scratch() / "engine" / "kestrune_engine";
    writeFile(engine, "#!/bin/sh\n");
    fixture.settings->setGameExe(engine.generic_string());
    Window window(fixture);
    window.session->set(kTitle, "Harbor (test)");
    blockSaving(fixture);

    window.click("play-test");

    // A start after a failed save would play the module without the latest edits.
    EXPECT_TRUE(fixture.launches.empty());
    EXPECT_TRUE(window.message().startsWith("Save failed: ")) << window.message().toStdString();
}

TEST(PlayTest, AsksBeforePlayingAModuleWithErrors) {
    ShellFixture fixture;
    breakClasses(fixture);
    const auto engine = fixture.scratch() / "engine" / "kestrune_engine";
    writeFile(engine, "#!/bin/sh\n");
    fixture.settings->setGameExe(engine.generic_string());
    Window window(fixture);
    window.session->set(kTitle, "Harbor (test)");
    fixture.validate();
    // One answer for each click: the first declines, the second agrees.
    fixture.asker->playAnswers = {false, true};

    window.click("play-test");
    ASSERT_EQ(fixture.asker->asked.size(), 1u);
    EXPECT_EQ(fixture.asker->asked[0],
              "The module has errors: 1 error(s) in the Problems panel. The game may refuse to start it.");
    EXPECT_TRUE(fixture.launches.empty());
    // The question comes before the save, so declining leaves the files as they were. After the
    // second answer the save and the start both follow.
    EXPECT_TRUE(window.session->document().isDirty());

    window.click("play-test");
    EXPECT_EQ(fixture.launches.size(), 1u);
    EXPECT_FALSE(window.session->document().isDirty());
}

TEST(PlayTest, AsksForTheEngineWhenItIsNowhereAndRemembersThePick) {
    ShellFixture fixture;
    Window window(fixture);
    window.click("play-test");  // nothing chosen: nothing happens
    EXPECT_TRUE(fixture.launches.empty());
    EXPECT_EQ(window.message(), "");

    const QString picked = QString::fromStdString((fixture.scratch() / "picked" / "engine").generic_string());
    fixture.asker->executables.push_back(picked);
    window.click("play-test");
    // One request for each click: the first went unanswered and left nothing remembered, so the
    // second had to ask again.
    EXPECT_EQ(fixture.asker->asked.size(), 2u);
    ASSERT_EQ(fixture.launches.size(), 1u);
    EXPECT_EQ(fixture.launches[0].executable, picked.toStdString());
    // The picked path is stored as it is. No file was created there, so the pick is not checked on
    // disk first.
    EXPECT_EQ(fixture.settings->gameExe(), picked.toStdString());
}

TEST(PlayTest, AFailedStartForgetsTheEngine) {
    ShellFixture fixture;
    const auto engine = fixture.scratch() / "engine" / "kestrune_engine";
    writeFile(engine, "#!/bin/sh\n");
    fixture.settings->setGameExe(engine.generic_string());
    // Makes the start itself fail although the engine file exists.
    fixture.launchError = "no such program";
    Window window(fixture);

    window.click("play-test");

    EXPECT_EQ(window.message(),
              "Could not start " + QString::fromStdString(engine.generic_string()) + ": no such program");
    // Forgotten so that the next play test does not try the same path again.
    EXPECT_EQ(fixture.settings->gameExe(), std::nullopt);
}
