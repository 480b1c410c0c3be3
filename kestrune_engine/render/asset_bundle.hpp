#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestrune {

// The application's built-in assets as the art store reads them: a list of
// asset keys ("/"-separated relative paths such as
// "packages/kestrune_engine/assets/tiles/grass.png") and the bytes of each.
// Implementations are safe to read from several threads at once.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    // Every asset key. Throws when the list cannot be read.
    virtual const std::vector<std::string>& manifest() const = 0;

    // The bytes of a listed asset; none for a key that is not listed or
    // cannot be read.
    virtual std::optional<std::string> readBytes(std::string_view key) const = 0;
};

// The asset bundle installed beside the program: a folder (the asset root)
// holding "AssetManifest.json", {"assets": [keys...]}, and every asset at its
// key below the root.
class AssetBundle final : public AssetSource {
public:
    static constexpr std::string_view manifestName = "AssetManifest.json";

    explicit AssetBundle(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // Read from the manifest file once, on first use. Throws std::runtime_error
    // when the file is missing or not a manifest; a later call tries again.
    const std::vector<std::string>& manifest() const override;

    // Refuses, with none, any key that is not a plain relative path inside the
    // root (no "..", ".", empty segments, backslashes or drive letters) and
    // any key the manifest does not list.
    std::optional<std::string> readBytes(std::string_view key) const override;

private:
    void readManifest() const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    mutable bool read_ = false;
    mutable std::vector<std::string> keys_;
    mutable std::unordered_set<std::string> keySet_;
};

// An asset bundle held in memory: the keys of the table, in its order, are the
// manifest.
class MemoryAssetSource final : public AssetSource {
public:
    explicit MemoryAssetSource(std::map<std::string, std::string> files);

    const std::vector<std::string>& manifest() const override { return keys_; }
    std::optional<std::string> readBytes(std::string_view key) const override;

private:
    std::map<std::string, std::string, std::less<>> files_;
    std::vector<std::string> keys_;
};

// Where the asset bundle is at run time, given the folder of the running
// executable: the first folder that exists of <exeDir>/kestrune_assets (the
// build tree) and <exeDir>/../share/kestrune_module_editor/kestrune_assets
// (an installation). None when neither exists.
std::optional<std::filesystem::path> findAssetRoot(const std::filesystem::path& exeDir);

} // namespace kestrune
