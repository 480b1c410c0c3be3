/*
 * Compares the ids in the engine's tile and font tables with the keys of the drawn bundle, so that
 * a table entry without its picture fails a test. Keys and bytes both come through
 * kestrune::AssetBundle, so its reading of the manifest is exercised as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kestrune_engine/data/builtin_fonts.hpp"
#include "kestrune_engine/gen/default_tiles.hpp"
#include "kestrune_engine/render/asset_bundle.hpp"

// The engine names built-in art by id in its own tables; the drawn bundle,
// read through the engine's own reader, must hold every one of them.
namespace {

const std::string kAssets = "packages/kestrune_engine/assets/";

// The set holds copies, so the keys outlive the local bundle.
std::set<std::string> bundleKeys() {
    const kestrune::AssetBundle bundle(KESTRUNE_ASSET_ROOT);
    return {bundle.manifest().begin(), bundle.manifest().end()};
}

} // namespace

TEST(BundleNames, HoldsTheImageOfEveryTileGeneratorsCanAdd) {
    const auto keys = bundleKeys();
    for (const auto& [id, def] : kestrune::defaultTileDefs()) {
        // Without an "image" entry, the tile's id names its file.
        const std::string image = def.contains("image") ? def["image"].get<std::string>() : id;
        EXPECT_TRUE(keys.count(kAssets + "tiles/" + image + ".png")) << id << " -> " << image;
    }
}

TEST(BundleNames, HoldsASheetForEveryBuiltInFont) {
    const auto keys = bundleKeys();
    for (const auto& font : kestrune::BuiltinFonts::all()) {
        // The font's path already starts below the package folder, so kAssets would not fit here.
        EXPECT_TRUE(keys.count("packages/kestrune_engine/" + font.asset())) << font.id;
    }
}

TEST(BundleNames, ReadsThroughTheEngineReader) {
    const kestrune::AssetBundle bundle(KESTRUNE_ASSET_ROOT);
    const auto bytes = bundle.readBytes(kAssets + "fonts/font_8x8.png");
    ASSERT_TRUE(bytes);
    // Skips the signature's first byte, 0x89, which is not text.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    // A key that climbs out of the assets folder must give nothing.
    EXPECT_FALSE(bundle.readBytes(kAssets + "../AssetManifest.json"));
}
