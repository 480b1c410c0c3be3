#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/asset_generator/canvas.hpp"

namespace kestrune {

// Every asset key starts with this, below the asset root.
inline constexpr const char* kAssetKeyPrefix = "packages/kestrune_engine/assets/";
inline constexpr const char* kManifestName = "AssetManifest.json";

struct BundleFile {
    std::string key;  // "/"-separated path below the asset root
    std::vector<std::uint8_t> bytes;
};

// Draws the whole bundle: every table entry as a file, sorted by key (byte
// order).
std::vector<BundleFile> drawBundle();

// The manifest text for the given files: {"assets": [keys]} with two-space
// indentation and a final newline.
std::string manifestText(const std::vector<BundleFile>& files);

// Writes the bundle below an asset root: the files and the manifest. The
// engine's folder below the root is emptied first, so that no file of an
// earlier run outlives its key.
void writeBundle(const std::filesystem::path& root);

// A 32x16-cell map of the main terrain tiles (1024x512) for checking by eye
// that they tell apart; scale 1 or a halving.
Canvas sampleMap(bool half);
// The tiles and sprites of one look side by side on a neutral ground, 2x.
Canvas contactSheet(const std::string& theme);

}  // namespace kestrune
