/*
 * Checks how AssetBundle lists and reads files below a root folder, how findAssetRoot chooses such
 * a folder, and how MemoryAssetSource answers from a table. Cases that only read use the fixture
 * bundle under KESTRUNE_FIXTURES_DIR, while cases that need other manifests or folders build them
 * in a TempFolder. A refused or absent key comes back as an empty optional, whereas an unreadable
 * manifest makes manifest() throw std::runtime_error.
 */
#include "kestrune_engine/render/asset_bundle.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

const fs::path kBundle = fs::path(KESTRUNE_FIXTURES_DIR) / "asset_bundle";
const std::string kGrass = "packages/kestrune_engine/assets/tiles/grass.png";

// A fresh, empty folder for one test, removed again afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // The folder is named after the running test, so a TempFolder must be built inside a test
        // body, where current_test_info() is not null.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path()
            / (std::string("kestrune_") + test->test_suite_name() + "_" + test->name());
        // Clears what an aborted earlier run may have left behind.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

    void write(const fs::path& relative, const std::string& text) const
    {
        fs::create_directories((path_ / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the caller reads it. Binary mode keeps the bytes as given.
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

private:
    fs::path path_;
};

TEST(AssetBundle, ListsTheManifestAndReadsListedFiles)
{
    AssetBundle bundle(kBundle);
    EXPECT_EQ(bundle.manifest(), (std::vector<std::string>{
                                     "packages/kestrune_engine/assets/fonts/missing.png", kGrass}));
    EXPECT_EQ(bundle.readBytes(kGrass), "grass bytes");
    // Listed but not present.
    EXPECT_EQ(bundle.readBytes("packages/kestrune_engine/assets/fonts/missing.png"), std::nullopt);
}

TEST(AssetBundle, RefusesKeysOutsideTheManifestOrTheRoot)
{
    AssetBundle bundle(kBundle / "packages");
    AssetBundle whole(kBundle);
    // The spellings with "//", "./" or ".." still lead a file system to grass.png, so refusing
    // them shows that keys are compared as written, not by the file they reach.
    const char* refused[] = {
        "packages/kestrune_engine/assets/tiles/unlisted.png", // present but not listed
        "AssetManifest.json",
        "",
        "/packages/kestrune_engine/assets/tiles/grass.png",
        "packages//kestrune_engine/assets/tiles/grass.png",
        "./packages/kestrune_engine/assets/tiles/grass.png",
        "packages/kestrune_engine/assets/tiles/../tiles/grass.png",
        "packages\\kestrune_engine\\assets\\tiles\\grass.png",
        "C:/packages/kestrune_engine/assets/tiles/grass.png",
    };
    for (const char* key : refused) {
        SCOPED_TRACE(key);
        EXPECT_EQ(whole.readBytes(key), std::nullopt);
    }
    // A bundle without a manifest reads nothing, even files that exist.
    EXPECT_EQ(bundle.readBytes("kestrune_engine/assets/tiles/grass.png"), std::nullopt);
}

TEST(AssetBundle, FailsWhenTheManifestIsMissingOrMalformed)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"not JSON", "{\"assets\": ["},
        {"a list", "[\"a.png\"]"},
        {"no assets key", "{\"files\": []}"},
        {"assets not a list", "{\"assets\": \"a.png\"}"},
        {"a key that is not text", "{\"assets\": [\"a.png\", 3]}"},
    };
    TempFolder folder;
    // Nothing has been written yet, so this is the missing manifest.
    EXPECT_THROW(AssetBundle(folder.path()).manifest(), std::runtime_error);
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        folder.write("AssetManifest.json", text);
        // Built outside EXPECT_THROW: the constructor has to accept a bad manifest, and only
        // manifest() reports it.
        AssetBundle bundle(folder.path());
        EXPECT_THROW(bundle.manifest(), std::runtime_error);
    }
    // Once the file is repaired, the same bundle reads it.
    AssetBundle bundle(folder.path());
    // The folder still holds the last malformed case. The success below therefore shows that a
    // failed read is not remembered.
    EXPECT_THROW(bundle.manifest(), std::runtime_error);
    // The three leading bytes are a UTF-8 byte order mark, which must not upset the JSON parsing.
    folder.write("AssetManifest.json", "\xEF\xBB\xBF{\"assets\": [\"a.png\"]}");
    EXPECT_EQ(bundle.manifest(), std::vector<std::string>{"a.png"});
}

TEST(AssetBundle, FindsTheBuildTreeBundleBeforeTheInstalledOne)
{
    TempFolder folder;
    const fs::path exeDir = folder.path() / "bin";
    fs::create_directories(exeDir);
    EXPECT_EQ(findAssetRoot(exeDir), std::nullopt);

    const fs::path installed = exeDir / ".." / "share" / "kestrune_module_editor" / "kestrune_assets";
    fs::create_directories(installed);
    // Paths compare element by element, so the result has to keep the ".." just as it was joined
    // here.
    EXPECT_EQ(findAssetRoot(exeDir), installed);

    fs::create_directories(exeDir / "kestrune_assets");
    EXPECT_EQ(findAssetRoot(exeDir), exeDir / "kestrune_assets");
}

TEST(MemoryAssetSource, ListsItsKeysAndReadsOnlyThem)
{
    // Given out of order, to show that the manifest comes back sorted.
    MemoryAssetSource assets({{"b.png", "B"}, {"a.png", "A"}});
    EXPECT_EQ(assets.manifest(), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(assets.readBytes("a.png"), "A");
    EXPECT_EQ(assets.readBytes("c.png"), std::nullopt);
}

} // namespace
} // namespace kestrune
