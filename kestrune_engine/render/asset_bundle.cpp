/*
 * Serves built-in assets by key, from a folder with a JSON manifest or from a table in memory, and
 * finds that folder at run time. For the folder, the manifest is a gate as well as a list:
 * readBytes looks a key up in the set built from it before it opens the asset. Whichever of
 * manifest and readBytes comes first parses it under the mutex, and a successful result is kept
 * for the life of the bundle. A manifest failure leaves manifest as an exception but readBytes as
 * none.
 */
#include "kestrune_engine/render/asset_bundle.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

std::filesystem::path pathFromUtf8(std::string_view text)
{
    // Going through char8_t makes the path read the bytes as UTF-8 on every platform; plain char
    // would mean the native narrow encoding, which on Windows may differ.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string pathToUtf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A key may only name a file below the root: relative, "/"-separated, with
// no empty, "." or ".." segment and nothing a file system could read as a
// drive or a different separator.
bool isPlainKey(std::string_view key)
{
    if (key.empty() || key.find('\\') != std::string_view::npos
        || key.find(':') != std::string_view::npos || key.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = key.find('/', start);
        const std::string_view segment =
            key.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A trailing slash fails here too: after "tiles/" start equals the key's size, so the last
        // segment is empty.
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

} // namespace

AssetBundle::AssetBundle(std::filesystem::path root) : root_(std::move(root)) {}

const std::vector<std::string>& AssetBundle::manifest() const
{
    std::lock_guard lock(mutex_);
    if (!read_)
        readManifest();
    // The reference outlives the lock, which holds up because keys_ is not written again once
    // read_ is true.
    return keys_;
}

// The caller must hold mutex_; taking it again here would deadlock.
void AssetBundle::readManifest() const
{
    const std::filesystem::path file = root_ / pathFromUtf8(manifestName);
    const std::string where = pathToUtf8(file);
    const auto bytes = readFile(file);
    if (!bytes)
        throw std::runtime_error("cannot read the asset manifest " + where);
    Json json;
    try {
        json = parseJson(decodeUtf8Lenient(*bytes));
    } catch (const JsonParseError& error) {
        throw std::runtime_error("the asset manifest " + where + " is not valid JSON: " + error.what());
    }
    const auto bad = [&] {
        return std::runtime_error("the asset manifest " + where
                                  + " is not an object with a list of keys under \"assets\"");
    };
    if (!json.is_object() || !json.contains("assets") || !json["assets"].is_array())
        throw bad();
    // Filled aside so that a non-string entry halfway leaves the members untouched; read_ is set
    // last, so a throw lets the next call start over.
    std::vector<std::string> keys;
    for (const Json& key : json["assets"]) {
        if (!key.is_string())
            throw bad();
        keys.push_back(key.get<std::string>());
    }
    keys_ = std::move(keys);
    keySet_ = std::unordered_set<std::string>(keys_.begin(), keys_.end());
    read_ = true;
}

std::optional<std::string> AssetBundle::readBytes(std::string_view key) const
{
    if (!isPlainKey(key))
        return std::nullopt;
    try {
        {
            // The lock covers only the manifest and the lookup, so threads can read asset files in
            // parallel.
            std::lock_guard lock(mutex_);
            if (!read_)
                readManifest();
            if (!keySet_.contains(std::string(key)))
                return std::nullopt;
        }
        return readFile(root_ / pathFromUtf8(key));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

MemoryAssetSource::MemoryAssetSource(std::map<std::string, std::string> files)
{
    for (auto& [key, bytes] : files) {
        keys_.push_back(key);
        // Map keys are const, so the key is copied and only the bytes are moved.
        files_.emplace(key, std::move(bytes));
    }
}

std::optional<std::string> MemoryAssetSource::readBytes(std::string_view key) const
{
    const auto found = files_.find(key);
    if (found == files_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::filesystem::path> findAssetRoot(const std::filesystem::path& exeDir)
{
    const std::filesystem::path places[] = {
        exeDir / "kestrune_assets",
        exeDir / ".." / "share" / "kestrune_module_editor" / "kestrune_assets",
    };
    for (const auto& place : places) {
        std::error_code error;
        // With an error code, a place that cannot be examined counts as absent and the search goes
        // on instead of throwing.
        if (std::filesystem::is_directory(place, error))
            return place;
    }
    return std::nullopt;
}

} // namespace kestrune
