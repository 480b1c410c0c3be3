/*
 * Checks packModule from folder to archive: each test fills a scratch copy of a fixture module on
 * disk, often changes a file or two, packs it and looks at the outcome. Packing runs through a
 * directory source, and the archive is judged by decoding its bytes again with the engine's
 * ModulePackage instead of reading zip data here. Refusals come back as text, so a test can
 * compare the message. Each folder object has its own scratch space, so the tests do not depend on
 * their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "kestrune_editor/doc/module_packer.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"
#include "tests/kestrune_editor/doc/module_folder.hpp"

using kestrune::DirectoryModuleSource;
using kestrune::Json;
using kestrune::ModulePackage;
using kestrune::ModulePackageException;
using kestrune::PackedModule;
using kestrune::packModule;
using kestrune::testing::ModuleFolder;

namespace {

// A copy of the fixture module that loads without errors, to change one
// file at a time.
class PackerFolder : public ModuleFolder {
public:
    // The base constructor has already made the empty root, so the fixture's contents land
    // directly in it. The fixture path is joined from adjacent string literals, which means
    // KESTRUNE_FIXTURES_DIR must expand to a literal.
    PackerFolder() {
        const std::filesystem::path fixture = KESTRUNE_FIXTURES_DIR "/modules/harbor";
        std::filesystem::copy(fixture, root(), std::filesystem::copy_options::recursive |
                                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Adds the key or replaces its value and leaves the other keys alone. It needs a module.json
    // that still parses, so call it before breaking that file.
    void setModuleKey(const std::string& key, const Json& value) const {
        Json module = kestrune::parseJson(read("module.json"));
        module[key] = value;
        write("module.json", module.dump(2));
    }
};

PackedModule pack(const ModuleFolder& folder) { return packModule(DirectoryModuleSource(folder.str())); }

// Turns the outcome into text: the exception's message, or "packed" on success. An exception of
// another type is not caught here and fails the test.
std::string packageError(const ModuleFolder& folder) {
    try {
        pack(folder);
    } catch (const ModulePackageException& e) {
        return e.what();
    }
    return "packed";
}

std::set<std::string> archivePaths(const PackedModule& packed) {
    const auto unpacked = ModulePackage::decode(packed.bytes);
    std::set<std::string> paths;
    for (const auto& [path, bytes] : unpacked.files()) paths.insert(path);
    return paths;
}

} // namespace

TEST(ModulePacker, PacksEveryModuleFileAndNamesTheArchiveByIdAndVersion) {
    PackerFolder folder;
    folder.write("tiles/grass.png", "not really a picture");
    folder.write("audio/music/theme.ogg", "sound");
    folder.write("notes.txt", "an author's notes");

    const PackedModule packed = pack(folder);

    EXPECT_EQ(packed.fileName, "harbor-1.0.zip");
    const std::set<std::string> expected{"arenas.json", "audio/music/theme.ogg", "classes.json", "items.json",
                                         "maps/town.json", "module.json", "monsters.json", "notes.txt",
                                         "rules.json", "tiles.json", "tiles/grass.png"};
    EXPECT_EQ(archivePaths(packed), expected);
    EXPECT_EQ(packed.fileCount, expected.size());
    EXPECT_EQ(ModulePackage::decode(packed.bytes).readText("tiles/grass.png"), "not really a picture");
}

TEST(ModulePacker, LeavesOutLeftoversOfSavesAndSystemClutter) {
    PackerFolder folder;
    folder.write("items.json.tmp", "[half written");
    folder.write("maps/town.json.tmp", "{");
    folder.write("Thumbs.db", "x");
    folder.write("pictures/desktop.ini", "x");
    folder.write("__MACOSX/module.json", "x");

    const PackedModule packed = pack(folder);

    for (const std::string& path : archivePaths(packed)) {
        EXPECT_FALSE(path.ends_with(".tmp")) << path;
        EXPECT_FALSE(path.ends_with("Thumbs.db") || path.ends_with("desktop.ini")) << path;
        EXPECT_FALSE(path.starts_with("__MACOSX/")) << path;
    }
    // The eight files are the fixture's own; all five written above are left out, and pictures/
    // adds nothing once desktop.ini is gone.
    EXPECT_EQ(packed.fileCount, 8u);
}

TEST(ModulePacker, MakesTheProposedFileNameSafe) {
    struct Case {
        Json id;
        Json version;
        std::string fileName;
    };
    // The ä is two bytes in UTF-8 but gives one underscore, so the id becomes h_fen. Its literal
    // is split because \xA4 would otherwise take the f and e as further hex digits.
    const Case cases[] = {
        {"my module", "1.0", "my_module-1.0.zip"},
        {"harbor", "2 beta/3", "harbor-2_beta_3.zip"},
        {"h\xC3\xA4" "fen", "1", "h_fen-1.zip"},
    };
    for (const Case& c : cases) {
        PackerFolder folder;
        folder.setModuleKey("id", c.id);
        folder.setModuleKey("version", c.version);
        EXPECT_EQ(pack(folder).fileName, c.fileName) << c.id.dump();
    }
}

TEST(ModulePacker, WarningsDoNotStopPacking) {
    PackerFolder folder;
    folder.setModuleKey("colour", "blue");  // an unknown key is only a warning
    EXPECT_EQ(packageError(folder), "packed");
}

TEST(ModulePacker, RefusesAModuleWithErrors) {
    PackerFolder folder;
    // The first class is complete; the second lacks an id and accounts for the single error.
    folder.write("classes.json", "[{\"id\": \"fighter\", \"name\": \"Fighter\"}, {\"name\": \"Nobody\"}]");
    EXPECT_EQ(packageError(folder), "1 error(s) — fix them before packing");

    // classes.json stays broken, so the cut-off tiles.json adds to its error. The exact total is
    // left open; only a count of one is ruled out.
    folder.write("tiles.json", "[{\"id\": \"grass\"");
    const std::string twoOrMore = packageError(folder);
    EXPECT_TRUE(twoOrMore.ends_with(" error(s) — fix them before packing")) << twoOrMore;
    EXPECT_FALSE(twoOrMore.starts_with("1 ")) << twoOrMore;
}

TEST(ModulePacker, RefusesAFolderWhoseModuleJsonIsMissingOrBroken) {
    PackerFolder missing;
    std::filesystem::remove(missing.at("module.json"));
    EXPECT_EQ(packageError(missing), "module.json is missing or unreadable");

    PackerFolder broken;
    broken.write("module.json", "{\"id\": ");
    EXPECT_EQ(packageError(broken), "module.json is missing or unreadable");
}

TEST(ModulePacker, WritesNothingIntoTheFolder) {
    PackerFolder folder;
    const auto before = ModuleFolder::entries(folder.root());
    pack(folder);
    EXPECT_EQ(ModuleFolder::entries(folder.root()), before);
}
