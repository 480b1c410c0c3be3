/*
 * Checks how typed input becomes a request for a new module, and how that request becomes a folder
 * on disk. The dialog state trims and checks title, id and folder, and its ok() returns a request
 * or leaves an error text. createModuleFolder repeats the id and empty-folder checks itself,
 * because callers can reach it without the dialog. The disk tests work in temporary folders and
 * count the entries there to show that nothing is left behind.
 */
#include "kestrune_editor/doc/new_module.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "tests/support/temp_folder.hpp"

namespace kestrune {
namespace {

// Answers the "has files" question without touching the disk, so ok() can be tested with folders
// that need not exist.
bool noEntries(const std::string&) { return false; }

TEST(NewModuleDialogState, DefaultsAndTheIdFollowingTheTitle) {
    NewModuleDialogState state(std::nullopt, false);
    EXPECT_EQ(state.title(), "My Adventure");
    EXPECT_EQ(state.id(), "my_adventure");
    EXPECT_EQ(state.moduleTemplate(), ModuleTemplate::fantasy);
    EXPECT_EQ(state.folderText(), "No folder chosen");
    EXPECT_EQ(state.dialogTitle(), "New module");
    EXPECT_EQ(state.okLabel(), "Create");

    // The space at the end of the title leaves no underscore at the end of the id.
    state.typeTitle("Sea of Glass ");
    EXPECT_EQ(state.id(), "sea_of_glass");
    // A typed id cuts the link to the title: emptying the title and typing a new one no longer
    // changes it.
    state.typeId("glass");
    state.typeTitle("");
    state.typeTitle("Another");
    EXPECT_EQ(state.id(), "glass");
    EXPECT_TRUE(state.idEdited());

    // The flag switches the dialog to its generating form, with other texts for the title and the
    // button.
    NewModuleDialogState generating(std::string("/home/me/modules"), true);
    EXPECT_EQ(generating.dialogTitle(), "Generate adventure");
    EXPECT_EQ(generating.okLabel(), "Next");
    EXPECT_EQ(generating.folderText(), "In: /home/me/modules");
    generating.chooseTemplate(ModuleTemplate::pirate);
    EXPECT_EQ(generating.moduleTemplate(), ModuleTemplate::pirate);
    // Choosing no template gives the default one back, not the pirate one chosen before.
    generating.chooseTemplate(std::nullopt);
    EXPECT_EQ(generating.moduleTemplate(), ModuleTemplate::fantasy);
}

TEST(NewModuleDialogState, ChecksInOrder) {
    struct Case {
        std::string title;
        std::string id;
        bool folder;
        bool folderHasFiles;
        std::string error;
    };
    // The first row is wrong in title, id and folder at once, yet only the title is reported,
    // which pins the order title, id, folder. In the row with "abc" and no folder the stub would
    // report files, but the missing folder is named first.
    const std::vector<Case> cases = {
        {"   ", "Bad Id", false, true, "Type a title"},
        {"T", "Bad", true, false, "Id: lowercase letters, digits and _ (starting with a letter)"},
        {"T", "1abc", true, false, "Id: lowercase letters, digits and _ (starting with a letter)"},
        {"T", "_abc", true, false, "Id: lowercase letters, digits and _ (starting with a letter)"},
        {"T", "a-b", true, false, "Id: lowercase letters, digits and _ (starting with a letter)"},
        {"T", "abc", false, true, "Choose a folder"},
        {"T", "abc", true, true, "The folder C:/mods/abc already has files"},
    };
    for (const Case& c : cases) {
        NewModuleDialogState state(std::nullopt, false);
        state.typeTitle(c.title);
        state.typeId(c.id);
        // Backslashes are turned into slashes, so "C:\mods" with the id "abc" is reported as
        // C:/mods/abc.
        if (c.folder) state.chooseFolder("C:\\mods");
        const bool has = c.folderHasFiles;
        EXPECT_FALSE(state.ok([has](const std::string&) { return has; }).has_value()) << c.error;
        EXPECT_EQ(state.error().value_or(""), c.error);
    }

    // With the root as parent the join must not double the slash: "/" and "harbor" give "/harbor".
    // The typed title and id carry outer spaces, which the request must not have.
    NewModuleDialogState state(std::string("/"), false);
    state.typeTitle("  Harbor Tales ");
    state.typeId(" harbor ");
    state.chooseTemplate(ModuleTemplate::horror);
    std::string checked;
    // The callback is given the full module folder, not the parent, as the captured value shows.
    const auto request = state.ok([&checked](const std::string& folder) {
        checked = folder;
        return false;
    });
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->title, "Harbor Tales");
    EXPECT_EQ(request->id, "harbor");
    EXPECT_EQ(request->folder(), "/harbor");
    EXPECT_EQ(checked, "/harbor");
    EXPECT_EQ(request->moduleTemplate, ModuleTemplate::horror);
    EXPECT_EQ(state.ok(noEntries)->parent, "/");
}

TEST(NewModuleFolder, HiddenFileCountsAsAnEntry) {
    testing::TempFolder temp;
    const std::string folder = temp.path().string() + "/taken";
    // A folder that does not exist yet counts as having no entries, the same as an empty one.
    EXPECT_FALSE(folderHasEntries(folder));
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(folderHasEntries(folder));
    std::ofstream(folder + "/.hidden") << "x";
    EXPECT_TRUE(folderHasEntries(folder));

    NewModuleDialogState state(temp.path().string(), false);
    state.typeId("taken");
    // Called without a callback, ok() looks at the real disk, so the hidden file written above
    // blocks it.
    EXPECT_FALSE(state.ok().has_value());
    EXPECT_EQ(*state.error(), "The folder " + folder + " already has files");
}

TEST(NewModuleFolder, CreatesTheTemplateFilesAndOpensClean) {
    testing::TempFolder temp;
    NewModuleRequest request{temp.path().string(), "tales", "Tales", ModuleTemplate::steampunk};
    std::filesystem::create_directories(request.folder()); // empty, as the dialog allows
    const std::string root = createModuleFolder(request);
    EXPECT_EQ(root, request.folder());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1); // nothing beside it

    // Opens what was written through the normal loading path: the files must load, validate
    // without errors and need no change that would mark the document dirty.
    ModuleDocument document = ModuleDocument::open(DirectoryFileStore(root));
    EXPECT_EQ(document.filePaths().size(), 12u);
    EXPECT_FALSE(document.isDirty());
    const ModuleLoadResult result = document.validate();
    ASSERT_TRUE(result.module.has_value());
    EXPECT_TRUE(result.report.errors.empty()) << result.report.toString();
    EXPECT_EQ(document.file("module.json")->at("theme"), "steampunk");

    std::filesystem::create_directories(temp.path() / "busy");
    NewModuleRequest busy{temp.path().string(), "busy", "Busy", ModuleTemplate::fantasy};
    std::ofstream((temp.path() / "busy" / "notes.txt").string()) << "x";
    // FAIL() returns from the test when nothing was thrown, so the check after the block runs only
    // once the refusal has been seen.
    try {
        createModuleFolder(busy);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The folder " + busy.folder() + " is not empty");
    }
    // The refusal comes before the template is written, so the user's folder gets no module files
    // mixed in.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "busy" / "module.json"));
}

// The dialog checks the id, but the folder is named by whatever id a caller
// passes: one with a path in it created the module outside its parent.
TEST(NewModuleFolder, RefusesAnIdThatIsNotAPlainId) {
    testing::TempFolder temp;
    const std::string parent = (temp.path() / "parent").string();
    std::filesystem::create_directories(parent);
    // The last id is built with its length because a plain literal would end at the NUL and become
    // the valid id "a". "Tales" is refused for its capital letter alone.
    const std::vector<std::string> ids = {"../outside", "a/b", "..", ".", "", "/abs", "Tales", std::string("a\0b", 3)};
    for (const std::string& id : ids) {
        try {
            createModuleFolder(NewModuleRequest{parent, id, "Tales", ModuleTemplate::fantasy});
            ADD_FAILURE() << "created " << id;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Id: lowercase letters, digits and _ (starting with a letter)") << id;
        }
    }
    // The walk is recursive from the folder above the parent, so it would also find what
    // "../outside" or "a/b" had created.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(temp.path()), {}), 1); // the parent
}

// Holds the size of every file the process writes to a few bytes, as a full
// disk would, until it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the
        // write fail with an error instead, and it has to be ignored before the limit is lowered.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        rlimit limit = saved_;
        // Only the soft limit goes down. The hard one stays as saved, so an unprivileged process
        // may raise the soft limit again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first and the handler second, so there is no moment with the low
        // limit and a signal that kills.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // The limit and the handler belong to the whole process, and a copy would restore them a
    // second time at its own end.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// A creation that failed half-way left a partial module folder, and the
// retry was refused as "not empty".
TEST(NewModuleFolder, AFailureHalfWayLeavesNothingThatBlocksTheRetry) {
    testing::TempFolder temp;
    const NewModuleRequest request{temp.path().string(), "tales", "Tales", ModuleTemplate::fantasy};
    // Kept outside the block so that the message is checked after the limit has ended. Test output
    // going to a file would be held to 64 bytes as well.
    std::string failure;
    {
        const FileSizeLimit full(64);
        try {
            createModuleFolder(request);
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
    }
    // The end of the message is the system's text for EFBIG, the error of a write past the size
    // limit.
    EXPECT_TRUE(failure.starts_with("cannot write ") && failure.ends_with(": File too large")) << failure;
    // Counts the entries of the parent, so a temporary folder left beside the module would fail
    // this as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 0);

    // The same request must now succeed and leave exactly the module folder.
    createModuleFolder(request);
    EXPECT_FALSE(ModuleDocument::open(DirectoryFileStore(request.folder())).isDirty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

} // namespace
} // namespace kestrune
