#include <gtest/gtest.h>

#include <filesystem>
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
    folder.write("../outside/far/secret.json", "{}");
    fs::create_directory_symlink(folder.outside() / "far", folder.at("linked"));
    fs::create_symlink(folder.at("module.json"), folder.at("alias.json"));

    const DirectoryFileStore store(folder.str());
    const std::set<std::string, std::less<>> expected = {"Items.JSON", "maps/town.json", "module.json",
                                                         "tiles/grass.png"};
    EXPECT_EQ(store.list(), expected);
    EXPECT_TRUE(DirectoryFileStore(folder.str() + "/missing").list().empty());
    EXPECT_EQ(DirectoryFileStore(folder.str() + "/").root(), folder.str());
}

TEST(DirectoryFileStore, RefusesEveryPathThatIsNotANormalisedModulePath) {
    ModuleFolder folder({{"module.json", "{}"}});
    const DirectoryFileStore store(folder.str() + "/");
    const std::vector<std::string> refused = {
        "", "../outside/x.json", "/tmp/x.json", "C:/x.json", "a:b.json", "a/../../outside/x.json",
        "./module.json", "maps//town.json", "maps/", "maps\\town.json", ".git/config", "a/.b/c.png", "Thumbs.db",
    };
    for (const std::string& path : refused) {
        EXPECT_THROW(store.writeText(path, "{}"), std::runtime_error) << path;
        EXPECT_THROW(store.writeBytes(path, "x"), std::runtime_error) << path;
        EXPECT_THROW(store.deleteFile(path), std::runtime_error) << path;
        EXPECT_THROW(store.readBytes(path), std::runtime_error) << path;
    }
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
    fs::create_directory_symlink(folder.outside(), folder.at("maps"));
    fs::create_symlink(folder.outside() / "victim.json", folder.at("items.json"));
    const DirectoryFileStore store(folder.str());

    EXPECT_THROW(store.writeText("maps/town.json", "{}"), std::runtime_error);
    EXPECT_THROW(store.writeText("items.json", "new"), std::runtime_error);
    EXPECT_THROW(store.deleteFile("maps/victim.json"), std::runtime_error);
    EXPECT_THROW(store.deleteFile("items.json"), std::runtime_error);
    EXPECT_THROW(store.readBytes("maps/victim.json"), std::runtime_error);
    EXPECT_EQ(ModuleFolder::entries(folder.outside()), std::vector<std::string>{"victim.json"});
    EXPECT_EQ(folder.read("../outside/victim.json"), "old");
}

TEST(DirectoryFileStore, WritesReplaceTheWholeFileAndLeaveNoTemporaryFile) {
    ModuleFolder folder({{"module.json", "a much longer old content"}});
    const DirectoryFileStore store(folder.str());
    store.writeText("module.json", "new");
    store.writeBytes("tiles/deep/grass.png", std::string("\x89PNG\0", 5));
    EXPECT_EQ(folder.read("module.json"), "new");
    EXPECT_EQ(folder.read("tiles/deep/grass.png"), std::string("\x89PNG\0", 5));
    EXPECT_EQ(ModuleFolder::entries(folder.root()),
              (std::vector<std::string>{"module.json", "tiles", "tiles/deep", "tiles/deep/grass.png"}));
}

TEST(DirectoryFileStore, AFailedWriteLeavesTheOldFileIntact) {
    ModuleFolder folder({{"module.json", "old"}, {"maps/town.json/inside.png", "x"}});
    const DirectoryFileStore store(folder.str());

    // The temporary file cannot be made: the old file stays as it was.
    fs::create_directories(folder.at(".module.json.tmp/blocker"));
    EXPECT_THROW(store.writeText("module.json", "new"), std::runtime_error);
    EXPECT_EQ(folder.read("module.json"), "old");

    // The temporary file is written but cannot replace the target (a folder
    // is in its place): the target stays and the temporary file is removed.
    EXPECT_THROW(store.writeText("maps/town.json", "{}"), std::runtime_error);
    EXPECT_TRUE(folder.has("maps/town.json/inside.png"));
    EXPECT_FALSE(folder.has("maps/.town.json.tmp"));
}

TEST(DirectoryFileStore, ReadsTextOnlyWhenItIsValidUtf8) {
    ModuleFolder folder({{"bom.json", "\xEF\xBB\xBF{}"}, {"bad.json", "{\"a\": \"\xC3\"}"}});
    const DirectoryFileStore store(folder.str());
    EXPECT_EQ(store.readText("bom.json"), "\xEF\xBB\xBF{}");
    EXPECT_THROW(store.readText("bad.json"), std::runtime_error);
    EXPECT_EQ(store.readBytes("bad.json"), "{\"a\": \"\xC3\"}");
    EXPECT_EQ(store.readText("missing.json"), std::nullopt);
    EXPECT_EQ(store.readBytes("missing.png"), std::nullopt);
}

TEST(DirectoryFileStore, DeletesFilesThatExist) {
    ModuleFolder folder({{"tiles/grass.png", "x"}});
    const DirectoryFileStore store(folder.str());
    store.deleteFile("tiles/grass.png");
    store.deleteFile("tiles/never.png");
    EXPECT_FALSE(folder.has("tiles/grass.png"));
}

TEST(StoreModuleSource, ReadsOnlyTheFilesListedWhenOpened) {
    ModuleFolder folder({{"module.json", "\xEF\xBB\xBF{\"id\": \"m\xFF\"}"}});
    const StoreModuleSource source = StoreModuleSource::open(DirectoryFileStore(folder.str()));
    folder.write("tiles/late.png", "x");
    EXPECT_EQ(source.files(), (std::set<std::string, std::less<>>{"module.json"}));
    EXPECT_EQ(source.readBytes("tiles/late.png"), std::nullopt);
    EXPECT_EQ(source.readBytes("../module/module.json"), std::nullopt);
    EXPECT_EQ(source.readText("module.json"), "{\"id\": \"m\xEF\xBF\xBD\"}");
}
