/*
 * Checks the path rules of ModulePackage, the version rules of EngineVersion, and the two module
 * sources, one over a table in memory and one over a folder on disk. The rules are tested with
 * tables of inputs and expected results, while the folder tests build real files and links under a
 * temporary folder before constructing the source. Both sources answer reads by listed path and
 * return nullopt for a path they do not list.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/directory_module_source.hpp"
#include "kestrune_engine/data/engine_version.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"
#include "tests/support/temp_folder.hpp"

using kestrune::DirectoryModuleSource;
using kestrune::EngineVersion;
using kestrune::MemoryModuleSource;
using kestrune::ModulePackage;
using kestrune::ModulePackageException;

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, because opening a stream does not. Binary mode keeps the bytes
// unchanged, and the temporary stream is closed at the end of its statement, so the file is
// complete on return.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> listed(const DirectoryModuleSource& source) {
    return {source.files().begin(), source.files().end()};
}

} // namespace

TEST(ModulePackage, NormalizePath) {
    // Backslashes become slashes, and empty and "." segments are dropped, so "./maps//town.json"
    // becomes "maps/town.json". A leading separator, a colon anywhere, a zero byte or a ".."
    // segment gives nullopt, even for "a/../b", which would stay inside. So does a path with no
    // segment left, such as "./". The length 15 covers 9 characters, the zero byte and ".json".
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"maps\\town.json", "maps/town.json"},
        {"./maps//town.json", "maps/town.json"},
        {"maps/town.json/", "maps/town.json"},
        {"module.json", "module.json"},
        {"a/.b/c", "a/.b/c"},  // hidden segments are the listing's concern
        {"", std::nullopt},
        {"/x", std::nullopt},
        {"\\x", std::nullopt},
        {"C:/x", std::nullopt},
        {"a/b:c", std::nullopt},
        {"a/../b", std::nullopt},
        {"..", std::nullopt},
        {"./", std::nullopt},
        {"./././/", std::nullopt},
        {std::string("maps/town\0.json", 15), std::nullopt},
        {std::string("\0", 1), std::nullopt},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ModulePackage::normalizePath(path), expected) << path;
    }
}

TEST(ModulePackage, Ignored) {
    // __MACOSX counts just as the first segment and a leading dot just in the file name, so
    // "a/__MACOSX/b" and ".git/config" are kept. Thumbs.db is matched with case.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"__MACOSX/tiles/a.png", true}, {"tiles/.hidden.png", true}, {".DS_Store", true},
        {"Thumbs.db", true},            {"tiles/desktop.ini", true}, {"thumbs.db", false},
        {"a/__MACOSX/b", false},        {".git/config", false},      {"tiles/grass.png", false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ModulePackage::ignored(path), expected) << path;
    }
}

TEST(EngineVersion, ValidityComparisonAndSupport) {
    struct Case {
        const char* version;
        bool valid;
        int compare;  // only for valid versions
        bool supported;
    };
    // The compare value is the engine's side: 1 means that engine 0.8 is newer than the given
    // version, -1 that it is older. Segments compare as numbers, so 0.10 is above 0.8, missing
    // ones count as zero, and a 23-digit segment must not overflow. Malformed versions are
    // reported as supported; only a valid, newer version is turned down.
    const std::vector<Case> cases = {
        {"0.8", true, 0, true},     {"0.8.0", true, 0, true},   {"0", true, 1, true},
        {"0.7.5", true, 1, true},   {"0.9", true, -1, false},   {"1", true, -1, false},
        {"0.10", true, -1, false},  {"00.08", true, 0, true},   {"0.8.1", true, -1, false},
        {"99999999999999999999999.1", true, -1, false},          {"0.9b", false, 0, true},
        {"", false, 0, true},       {".8", false, 0, true},     {"0..8", false, 0, true},
        {"0.8.", false, 0, true},   {" 0.8", false, 0, true},   {"٣", false, 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EngineVersion::isValid(c.version), c.valid) << c.version;
        // The public pattern and isValid must agree on every row.
        EXPECT_EQ(std::regex_match(c.version, EngineVersion::pattern()), c.valid) << c.version;
        // For invalid rows the compare value is a filler, so it is not checked.
        if (c.valid) {
            EXPECT_EQ(EngineVersion::compare(c.version), c.compare) << c.version;
        }
        EXPECT_EQ(EngineVersion::supports(c.version), c.supported) << c.version;
    }
    EXPECT_EQ(EngineVersion::tooNewMessage("0.9"), "this module needs Kestrune Engine 0.9 or newer (this is 0.8)");
}

TEST(EngineVersion, LongVersionIsCheckedWithoutFailing) {
    // The string has 400001 characters. Its second segment, 1 against 8, already decides the
    // comparison. It is not matched against the pattern here, since std::regex may recurse with
    // the input length and exhaust the stack.
    std::string version = "0";
    for (int i = 0; i < 200000; ++i) version += ".1";
    EXPECT_TRUE(EngineVersion::isValid(version));
    EXPECT_EQ(EngineVersion::compare(version), 1);
}

TEST(MemoryModuleSource, ReadsTextLenientlyAndKeepsItsOwnCopy) {
    // The table is a list of pairs, so a path can occur twice. The literal "a\xFF" "b" is split
    // because b is a hex digit and would otherwise join the escape.
    MemoryModuleSource::Table table = {
        {"bom.json", "\xEF\xBB\xBF{}"},
        {"bad.json", "a\xFF" "b"},
        {"crlf.txt", "a\r\nb"},
        {"twice.txt", "first"},
        {"twice.txt", "second"},
    };
    const MemoryModuleSource source(table);
    table[0].second = "changed";
    // Text reading removes a leading byte order mark and replaces the invalid byte FF with U+FFFD,
    // written EF BF BD, but leaves line endings alone. Byte reading returns the content untouched.
    EXPECT_EQ(source.readText("bom.json"), "{}");
    EXPECT_EQ(source.readBytes("bom.json"), "\xEF\xBB\xBF{}");
    EXPECT_EQ(source.readText("bad.json"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(source.readText("crlf.txt"), "a\r\nb");
    EXPECT_EQ(source.readText("twice.txt"), "second");
    // Five rows give four files, as the later "twice.txt" replaces the content of the earlier one.
    ASSERT_EQ(source.files().size(), 4u);
    EXPECT_EQ(source.files()[3].first, "twice.txt");
    EXPECT_EQ(source.readText("missing.json"), std::nullopt);
    EXPECT_EQ(source.readBytes("missing.json"), std::nullopt);
}

TEST(MemoryModuleSource, TextMakerGivesBackNonAsciiTextExactly) {
    const std::string text = "{\"name\":\"Zoë \xE2\x86\x92 Åsa \xF0\x9F\x8E\xB2\"}";
    // b.json is given second and must stay at index 1; sorting by path would move it to the front.
    const auto source = MemoryModuleSource::text({{"module.json", text}, {"b.json", "[]"}});
    EXPECT_EQ(source.readText("module.json"), text);
    EXPECT_EQ(source.files()[1].first, "b.json");
}

TEST(DirectoryModuleSource, ListsModuleFilesAndSkipsClutter) {
    kestrune::testing::TempFolder folder;
    const fs::path root = folder.path();
    writeFile(root / "module.json", "{}");
    writeFile(root / "maps" / "town.json", "\xEF\xBB\xBF[1]");
    writeFile(root / ".git" / "config", "x");
    writeFile(root / "tiles" / ".hidden.png", "x");
    writeFile(root / "tiles" / ".cache" / "a.png", "x");
    writeFile(root / "__MACOSX" / "module.json", "x");
    writeFile(root / "Thumbs.db", "x");
    writeFile(root / "tiles" / "desktop.ini", "x");
    writeFile(root / "tiles" / "grass.png", "png");
    // This folder lies beside the temporary one, not in it, so the test removes it itself at the
    // end. Its name is derived from the root's to keep it distinct.
    writeFile(root.parent_path() / (root.filename().string() + "_outside") / "secret.json", "secret");
    // One link points to a file that is listed under its own name, the other leads out of the
    // root. Neither may be listed or followed.
    fs::create_symlink(root / "module.json", root / "linked.json");
    fs::create_directory_symlink(root.parent_path() / (root.filename().string() + "_outside"), root / "linked");

    const DirectoryModuleSource source(folder.str());
    // The result is sorted by path, not by creation order. Here the whole .git folder is left out,
    // although ModulePackage::ignored lets ".git/config" pass.
    EXPECT_EQ(listed(source), (std::vector<std::string>{"maps/town.json", "module.json", "tiles/grass.png"}));
    EXPECT_TRUE(source.root().ends_with("/"));
    EXPECT_EQ(source.readText("maps/town.json"), "[1]");
    EXPECT_EQ(source.readBytes("tiles/grass.png"), "png");
    // Only listed files can be read, whatever the path says.
    EXPECT_EQ(source.readBytes("linked.json"), std::nullopt);
    EXPECT_EQ(source.readBytes("linked/secret.json"), std::nullopt);
    EXPECT_EQ(source.readBytes("../" + root.filename().string() + "_outside/secret.json"), std::nullopt);
    // A listed file that vanished reads as none.
    fs::remove(root / "tiles" / "grass.png");
    EXPECT_EQ(source.readBytes("tiles/grass.png"), std::nullopt);
    fs::remove_all(root.parent_path() / (root.filename().string() + "_outside"));
}

TEST(DirectoryModuleSource, RefusesMissingFolderAndTooManyFiles) {
    kestrune::testing::TempFolder folder;
    const std::string missing = folder.str() + "/nope";
    // FAIL is reached only if the constructor does not throw, and it then ends the test at once.
    try {
        DirectoryModuleSource source(missing);
        FAIL() << "expected an exception";
    } catch (const ModulePackageException& e) {
        EXPECT_EQ(std::string(e.what()), "Folder not found: " + missing);
    }

    // Exactly the limit is accepted; clutter does not count towards it.
    for (std::size_t i = 0; i < DirectoryModuleSource::maxFiles; ++i) {
        // Opening the temporary stream is enough to create an empty file, and an empty file counts
        // towards the limit.
        std::ofstream(folder.path() / ("f" + std::to_string(i)));
    }
    std::ofstream(folder.path() / ".hidden");
    EXPECT_EQ(DirectoryModuleSource(folder.str()).files().size(), DirectoryModuleSource::maxFiles);
    // With the hidden file ignored, this makes maxFiles + 1 counted files, the smallest number
    // that must be refused.
    std::ofstream(folder.path() / "one_more");
    try {
        DirectoryModuleSource source(folder.str());
        FAIL() << "expected an exception";
    } catch (const ModulePackageException& e) {
        EXPECT_EQ(std::string(e.what()), "Folder has too many files.");
    }
}
