/*
 * Runs the editor's file store against real folders on disk. A test fills a temporary module
 * folder, often with a sibling folder outside it, calls the store, and then reads both folders
 * directly rather than through the store, so that stray writes show up. The central rule is that a
 * save writes a temporary file next to its target and then puts it in the target's place, so a
 * failure leaves the old file whole. The last test covers the read-only module source opened from
 * such a store.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/store_module_source.hpp"
#include "tests/kestrune_editor/doc/module_folder.hpp"

namespace fs = std::filesystem;
using kestrune::DirectoryFileStore;
using kestrune::StoreModuleSource;
using kestrune::testing::ModuleFolder;

// The expected set holds exactly four of the files laid out. The others fall to a dot at the start
// of a name or folder, a known clutter name, or a link.
TEST(DirectoryFileStore, ListsModuleFilesWithoutLinksHiddenFilesOrClutter) {
    ModuleFolder folder({
        {"module.json", "{}"},
        {"Items.JSON", "{}"},
        {"maps/town.json", "{}"},
        {"tiles/grass.png", "png"},
        {".git/config", "x"},
        {"tiles/.hidden.png", "x"},
        {"__MACOSX/tiles/grass.png", "x"},
        {"tiles/Thumbs.db", "x"},
        {"maps/.town.json.tmp", "left by a crash"},
    });
    fs::create_directories(folder.outside() / "far");
    // The outside folder lies beside the module folder, so the fixture reaches it with a leading
    // "../", a path the store itself refuses.
    folder.write("../outside/far/secret.json", "{}");
    fs::create_directory_symlink(folder.outside() / "far", folder.at("linked"));
    // This link points to a file inside the module and is still left out: links are skipped
    // wherever they lead.
    fs::create_symlink(folder.at("module.json"), folder.at("alias.json"));

    const DirectoryFileStore store(folder.str());
    // Names keep their letter case, and capitals sort before small letters.
    const std::set<std::string, std::less<>> expected = {"Items.JSON", "maps/town.json", "module.json",
                                                         "tiles/grass.png"};
    EXPECT_EQ(store.list(), expected);
    // A folder that does not exist lists as empty instead of throwing.
    EXPECT_TRUE(DirectoryFileStore(folder.str() + "/missing").list().empty());
    // A trailing slash is dropped from the root.
    EXPECT_EQ(DirectoryFileStore(folder.str() + "/").root(), folder.str());
}

TEST(DirectoryFileStore, RefusesEveryPathThatIsNotANormalisedModulePath) {
    ModuleFolder folder({{"module.json", "{}"}});
    const DirectoryFileStore store(folder.str() + "/");
    // The last entry needs its explicit length of 16: 11 characters, the NUL, and 4 more. Without
    // it the string would end at the NUL and be the valid path module.json, which is also what a C
    // file call would open.
    const std::vector<std::string> refused = {
        "", "../outside/x.json", "/tmp/x.json", "C:/x.json", "a:b.json", "a/../../outside/x.json",
        "./module.json", "maps//town.json", "maps/", "maps\\town.json", ".git/config", "a/.b/c.png", "Thumbs.db",
        std::string("module.json\0.png", 16),
    };
    // Reading, both kinds of writing and deleting refuse each path alike, so a missing file and a
    // refused path stay distinguishable.
    for (const std::string& path : refused) {
        EXPECT_THROW(store.writeText(path, "{}"), std::runtime_error) << path;
        EXPECT_THROW(store.writeBytes(path, "x"), std::runtime_error) << path;
        EXPECT_THROW(store.deleteFile(path), std::runtime_error) << path;
        EXPECT_THROW(store.readBytes(path), std::runtime_error) << path;
    }
    // Throwing is not enough: neither folder may have gained or lost anything.
    EXPECT_TRUE(ModuleFolder::entries(folder.outside()).empty());
    EXPECT_EQ(ModuleFolder::entries(folder.root()), std::vector<std::string>{"module.json"});
    try {
        store.writeText("../x.json", "{}");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not a module path: ../x.json");
    }
}

TEST(DirectoryFileStore, RefusesPathsThatLinksLeadOutOfTheFolder) {
    ModuleFolder folder;
    folder.write("../outside/victim.json", "old");
    // One link stands in for a folder on the way to the file, the other for the file itself. The
    // path texts are valid module paths, so only a look at the disk can reveal them.
    fs::create_directory_symlink(folder.outside(), folder.at("maps"));
    fs::create_symlink(folder.outside() / "victim.json", folder.at("items.json"));
    const DirectoryFileStore store(folder.str());

    EXPECT_THROW(store.writeText("maps/town.json", "{}"), std::runtime_error);
    EXPECT_THROW(store.writeText("items.json", "new"), std::runtime_error);
    EXPECT_THROW(store.deleteFile("maps/victim.json"), std::runtime_error);
    EXPECT_THROW(store.deleteFile("items.json"), std::runtime_error);
    EXPECT_THROW(store.readBytes("maps/victim.json"), std::runtime_error);
    // No town.json was created through the folder link, and the victim was not deleted through
    // either link.
    EXPECT_EQ(ModuleFolder::entries(folder.outside()), std::vector<std::string>{"victim.json"});
    EXPECT_EQ(folder.read("../outside/victim.json"), "old");
}

TEST(DirectoryFileStore, WritesReplaceTheWholeFileAndLeaveNoTemporaryFile) {
    // The old text is longer than the new one, so overwriting in place without truncating would
    // leave its tail behind.
    ModuleFolder folder({{"module.json", "a much longer old content"}});
    const DirectoryFileStore store(folder.str());
    store.writeText("module.json", "new");
    // The length of 5 keeps the final NUL byte in the data. Folders missing on the way are created
    // by the write.
    store.writeBytes("tiles/deep/grass.png", std::string("\x89PNG\0", 5));
    EXPECT_EQ(folder.read("module.json"), "new");
    EXPECT_EQ(folder.read("tiles/deep/grass.png"), std::string("\x89PNG\0", 5));
    // The listing includes hidden names and folders, so a forgotten temporary file would appear in
    // it.
    EXPECT_EQ(ModuleFolder::entries(folder.root()),
              (std::vector<std::string>{"module.json", "tiles", "tiles/deep", "tiles/deep/grass.png"}));
}

TEST(DirectoryFileStore, AFailedWriteLeavesTheOldFileIntact) {
    // Writing a file below maps/town.json makes that name a folder that is not empty, which no
    // file can replace.
    ModuleFolder folder({{"maps/town.json/inside.png", "x"}});
    const DirectoryFileStore store(folder.str());
    // The temporary file is written but cannot replace the target (a folder
    // is in its place): the target stays and the temporary file is removed.
    EXPECT_THROW(store.writeText("maps/town.json", "{}"), std::runtime_error);
    EXPECT_TRUE(folder.has("maps/town.json/inside.png"));
    EXPECT_FALSE(folder.has("maps/.town.json.tmp"));
}

// A folder at the temporary name once failed every save of its file.
TEST(DirectoryFileStore, AFolderAtTheTemporaryNameTakesAnotherName) {
    // The blocker keeps this folder from being empty, so it cannot simply be removed to free the
    // name.
    ModuleFolder folder({{"module.json", "old"}, {".module.json.tmp/blocker", "kept"}});
    // The next name to try is taken as well, so the store has to go on past a single alternative.
    fs::create_directories(folder.at(".module.json.1.tmp"));
    const DirectoryFileStore store(folder.str());
    store.writeText("module.json", "new");
    // The second save shows that the first one left nothing that blocks a later one.
    store.writeText("module.json", "newer");
    EXPECT_EQ(folder.read("module.json"), "newer");
    EXPECT_EQ(folder.read(".module.json.tmp/blocker"), "kept");
    // Both folders are still there, and no further temporary name remains.
    EXPECT_EQ(ModuleFolder::entries(folder.root()),
              (std::vector<std::string>{".module.json.1.tmp", ".module.json.tmp", ".module.json.tmp/blocker",
                                        "module.json"}));
}

// Anything placed at the temporary name (shipped inside a module folder)
// once decided where the save wrote: through a link outside the module or
// onto another of its files, through a hard link into the file it shares, or
// into a FIFO, where the save hung. The temporary file is now always made
// afresh.
TEST(DirectoryFileStore, WritesThroughNothingPlacedAtTheTemporaryName) {
    struct Case {
        // Shown by SCOPED_TRACE when a check fails, to tell which case it was.
        const char* name;
        // Runs after the module files and the victim exist, because a hard link needs a file to
        // link to.
        std::function<void(const ModuleFolder&)> place;
    };
    const std::vector<Case> cases = {
        {"link outside the module",
         [](const ModuleFolder& f) { fs::create_symlink(f.outside() / "victim.txt", f.at(".module.json.tmp")); }},
        {"dangling link outside the module",
         [](const ModuleFolder& f) { fs::create_symlink(f.outside() / "created.txt", f.at(".module.json.tmp")); }},
        {"link to another module file",
         [](const ModuleFolder& f) { fs::create_symlink(f.at("rules.json"), f.at(".module.json.tmp")); }},
        {"hard link to another module file",
         [](const ModuleFolder& f) { fs::create_hard_link(f.at("rules.json"), f.at(".module.json.tmp")); }},
        {"FIFO", [](const ModuleFolder& f) { ASSERT_EQ(::mkfifo(f.at(".module.json.tmp").c_str(), 0644), 0); }},
    };
    // Every case gets a new folder, so nothing placed by one case reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleFolder folder({{"module.json", "old"}, {"rules.json", "rules"}});
        folder.write("../outside/victim.txt", "victim");
        c.place(folder);
        const DirectoryFileStore store(folder.str());
        store.writeText("module.json", "new");
        EXPECT_EQ(folder.read("module.json"), "new");
        // Writing through the symbolic or the hard link would have changed this file.
        EXPECT_EQ(folder.read("rules.json"), "rules");
        // Writing through the dangling link would have created created.txt here.
        EXPECT_EQ(ModuleFolder::entries(folder.outside()), std::vector<std::string>{"victim.txt"});
        EXPECT_EQ(folder.read("../outside/victim.txt"), "victim");
        EXPECT_FALSE(folder.has(".module.json.tmp"));
        // symlink_status does not follow links, so this fails if the placed link or FIFO itself
        // was moved to the target name.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.at("module.json"))));
    }
}

// A temporary name made by adding to the target name passed the 255-byte
// limit for names of 251 bytes and more, so such a file could never be
// saved and the save stopped before the files after it.
TEST(DirectoryFileStore, SavesEveryNameTheFileSystemTakes) {
    ModuleFolder folder;
    const DirectoryFileStore store(folder.str());
    // The hidden temporary name adds a dot in front and .tmp behind, 5 bytes in all. 250 bytes
    // therefore just fit into 255, 251 are the first that do not, and 255 is the longest name
    // possible.
    for (std::size_t length : {250u, 251u, 255u}) {
        // The limit counts a single name, so the folder is left out: length - 5 letters and the 5
        // bytes of .json make exactly length.
        const std::string name = "maps/" + std::string(length - 5, 'a') + ".json";
        store.writeText(name, "{}");
        // Saving again covers replacing an existing file, not just creating one.
        store.writeText(name, "{\"again\": 1}");
        EXPECT_EQ(folder.read(name), "{\"again\": 1}") << length;
    }
    EXPECT_EQ(store.list().size(), 3u);
    EXPECT_EQ(ModuleFolder::entries(folder.root()).size(), 4u); // the folder and the three files
}

TEST(DirectoryFileStore, KeepsThePermissionBitsOfTheReplacedFile) {
    ModuleFolder folder({{"module.json", "old"}, {"tiles/a.png", "old"}});
    // The two modes differ from each other, so giving every new file one fixed mode could not pass
    // both checks.
    ASSERT_EQ(::chmod(folder.at("module.json").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(folder.at("tiles/a.png").c_str(), 0640), 0);
    const DirectoryFileStore store(folder.str());
    store.writeText("module.json", "new");
    store.writeBytes("tiles/a.png", "new");
    const auto mode = [&](const char* path) {
        struct stat info {};
        EXPECT_EQ(::stat(folder.at(path).c_str(), &info), 0);
        // The mask removes the file type and keeps the permission, set-id and sticky bits.
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode("module.json"), 0600u);
    EXPECT_EQ(mode("tiles/a.png"), 0640u);
}

// Gives the message of a failure for comparison as text. An action that does not throw yields "no
// error", which then fails the comparison, and an exception of another type passes through to the
// test framework.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// Removals and names longer than the file system takes once failed with the
// system's own words and the folder's absolute path.
TEST(DirectoryFileStore, FailuresNameTheModulePathAndTheReason) {
    ModuleFolder folder({{"maps/town.json/inside.png", "x"}, {"locked/module.json", "old"}});
    const DirectoryFileStore store(folder.str());
    const std::string tooLong = "maps/" + std::string(251, 'a') + ".json"; // a 256-byte name
    EXPECT_EQ(failureOf([&] { store.writeText("maps/town.json", "{}"); }),
              "cannot write maps/town.json: Is a directory");
    // Deleting uses the same "cannot write" wording as saving. The message holds the path as the
    // caller gave it, followed by the system's reason.
    EXPECT_EQ(failureOf([&] { store.deleteFile("maps/town.json"); }), "cannot write maps/town.json: Is a directory");
    EXPECT_EQ(failureOf([&] { store.writeText(tooLong, "{}"); }), "cannot write " + tooLong + ": File name too long");
    EXPECT_EQ(failureOf([&] { store.deleteFile(tooLong); }), "cannot write " + tooLong + ": File name too long");
    EXPECT_EQ(failureOf([&] { store.readBytes(tooLong); }), "cannot read " + tooLong + ": File name too long");
    EXPECT_TRUE(folder.has("maps/town.json/inside.png"));

    // Root may write despite the mode bits, so the permission checks would fail there. The checks
    // above have already run by this point.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    // Replacing or deleting a file needs write permission on its folder, not on the file, so the
    // folder is what gets locked. The mode is put back afterwards so that the folder can be
    // cleaned up.
    ASSERT_EQ(::chmod(folder.at("locked").c_str(), 0555), 0);
    EXPECT_EQ(failureOf([&] { store.writeText("locked/module.json", "new"); }),
              "cannot write locked/module.json: Permission denied");
    EXPECT_EQ(failureOf([&] { store.deleteFile("locked/module.json"); }),
              "cannot write locked/module.json: Permission denied");
    ::chmod(folder.at("locked").c_str(), 0755);
    EXPECT_EQ(folder.read("locked/module.json"), "old");
}

TEST(DirectoryFileStore, ReadsTextOnlyWhenItIsValidUtf8) {
    // The byte C3 starts a two-byte UTF-8 character, but a quote follows it, so the text is
    // invalid.
    ModuleFolder folder({{"bom.json", "\xEF\xBB\xBF{}"}, {"bad.json", "{\"a\": \"\xC3\"}"}});
    const DirectoryFileStore store(folder.str());
    // The byte order mark is handed on unchanged; the store does not strip it.
    EXPECT_EQ(store.readText("bom.json"), "\xEF\xBB\xBF{}");
    EXPECT_THROW(store.readText("bad.json"), std::runtime_error);
    // The same file can still be read as raw bytes, because only reading as text checks the
    // encoding.
    EXPECT_EQ(store.readBytes("bad.json"), "{\"a\": \"\xC3\"}");
    // A missing file gives no value, while an invalid one throws, so callers can tell the two
    // apart.
    EXPECT_EQ(store.readText("missing.json"), std::nullopt);
    EXPECT_EQ(store.readBytes("missing.png"), std::nullopt);
}

TEST(DirectoryFileStore, DeletesFilesThatExist) {
    ModuleFolder folder({{"tiles/grass.png", "x"}});
    const DirectoryFileStore store(folder.str());
    store.deleteFile("tiles/grass.png");
    // Deleting a file that is not there is no error.
    store.deleteFile("tiles/never.png");
    EXPECT_FALSE(folder.has("tiles/grass.png"));
}

TEST(StoreModuleSource, ReadsOnlyTheFilesListedWhenOpened) {
    ModuleFolder folder({{"module.json", "\xEF\xBB\xBF{\"id\": \"m\xFF\"}"}});
    // The list of files is taken here and stays fixed. The store passed in is a temporary, so the
    // source has to work after it is gone.
    const StoreModuleSource source = StoreModuleSource::open(DirectoryFileStore(folder.str()));
    folder.write("tiles/late.png", "x");
    EXPECT_EQ(source.files(), (std::set<std::string, std::less<>>{"module.json"}));
    // The file is on disk by now but is not in the list.
    EXPECT_EQ(source.readBytes("tiles/late.png"), std::nullopt);
    // Paths outside the list give no value here, where the store itself would throw for a path
    // with dots.
    EXPECT_EQ(source.readBytes("../module/module.json"), std::nullopt);
    // This reader is more lenient than the store's: it drops the byte order mark and turns the
    // invalid byte FF into the replacement character U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(source.readText("module.json"), "{\"id\": \"m\xEF\xBF\xBD\"}");
}
