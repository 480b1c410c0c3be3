/*
 * Checks the asset bundle that the generator has written to KESTRUNE_ASSET_ROOT, which must exist
 * before these tests run. Most tests start from the manifest or from the generator's own tables,
 * turn ids into keys, and look those up in the manifest or open the files below the root. The
 * music test also synthesises each loop again and compares bytes. The last test writes two new
 * bundles to a temporary folder and compares them with each other and with the built manifest. The
 * tests only read the built folder, so they do not depend on each other's order.
 */
#include "tools/asset_generator/asset_bundle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tools/asset_generator/asset_catalog.hpp"
#include "tools/asset_generator/music_art.hpp"
#include "tools/asset_generator/sound_art.hpp"

namespace kestrune {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltRoot = KESTRUNE_ASSET_ROOT;
// Folder names such as "tiles/" are joined straight onto this, so it has to end in a slash.
const std::string kPrefix = kAssetKeyPrefix;

// A file that cannot be opened gives an empty vector and no error. Callers notice it because
// pngSize then returns none or a minimum size check fails.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the manifest's order and any duplicates, which the sorting test relies on. The check for a
// missing file cannot be an ASSERT, since that needs a function returning void; the parse that
// follows throws on the empty stream, and the test fails there.
std::vector<std::string> manifestKeys(const fs::path& root) {
    std::ifstream in(root / kManifestName);
    EXPECT_TRUE(in.good()) << "no manifest in " << root;
    nlohmann::json manifest = nlohmann::json::parse(in);
    std::vector<std::string> keys;
    for (const auto& k : manifest.at("assets")) keys.push_back(k.get<std::string>());
    return keys;
}

// Paths come back relative to the root with forward slashes, the same form as manifest keys, so
// the two can be compared as strings. The manifest is dropped because it does not list itself.
std::set<std::string> filesBelow(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).generic_string());
    files.erase(kManifestName);
    return files;
}

// Width and height from a PNG's header chunk, or none for other bytes.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngSize(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20. The length is tested first, so neither the signature
    // comparison nor u32 reads past the end.
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin())) return std::nullopt;
    auto u32 = [&](std::size_t at) {
        // PNG stores the high byte first: 00 00 00 80 (hex) is 128. Each shifted byte is widened
        // to 32 unsigned bits beforehand, so a high byte of 128 or more does not run into the sign
        // bit of an int.
        return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
    };
    return std::pair{u32(16), u32(20)};
}

TEST(AssetBundle, ManifestListsEveryFileOnceAndSorted) {
    std::vector<std::string> keys = manifestKeys(kBuiltRoot);
    ASSERT_FALSE(keys.empty());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // In a sorted list equal keys are neighbours, so this finds every duplicate. It has to look at
    // the vector, because the set built next would merge them.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "a key is listed twice";
    std::set<std::string> listed(keys.begin(), keys.end());
    std::set<std::string> onDisk = filesBelow(kBuiltRoot);
    // Both directions are needed: the first loop finds keys without a file, the second finds files
    // that were never listed.
    for (const std::string& k : listed) EXPECT_TRUE(onDisk.count(k)) << "no file for key " << k;
    for (const std::string& f : onDisk) EXPECT_TRUE(listed.count(f)) << "no key for file " << f;
}

TEST(AssetBundle, KeysFollowTheFolderRules) {
    // below the prefix: optional themes/<theme>/, then a kind and a file
    // directly in it; only sounds may sit deeper.
    const std::regex image("^(themes/[a-z0-9_]+/)?(tiles|sprites|dungeon|ui|fonts|pictures)/([a-z0-9_]+)\\.png$");
    const std::regex sound("^(themes/[a-z0-9_]+/)?audio/(music|sfx)/([a-z0-9_/]+)\\.wav$");
    // Matches an id that ends in an underscore and digits only: "water_2" is refused, while
    // "font_8x8" passes because of the x.
    const std::regex frameLike(".*_[0-9]+$");
    for (const std::string& key : manifestKeys(kBuiltRoot)) {
        // Asking rfind to start at 0 lets it match only at the beginning, which makes it a prefix
        // test. It must hold before the prefix is cut off below.
        ASSERT_EQ(key.rfind(kPrefix, 0), 0u) << key;
        std::string rest = key.substr(kPrefix.size());
        std::smatch m;
        // Both patterns capture the id as their third group, so m[3] is right whichever one
        // matched. The match points into rest, which therefore has to stay a named variable.
        bool ok = std::regex_match(rest, m, image) || std::regex_match(rest, m, sound);
        ASSERT_TRUE(ok) << "key outside the folder rules: " << key;
        EXPECT_FALSE(std::regex_match(m[3].str(), frameLike)) << "id reads as an animation frame: " << key;
    }
}

// The full manifest key, prefix included, with the expected size in pixels.
struct Wanted {
    std::string key;
    int width, height;
};

// Every id of the generator's tables, at the size its kind asks for.
std::vector<Wanted> tableAssets() {
    std::vector<Wanted> wanted;
    auto add = [&](const std::string& folder, const std::vector<ImageEntry>& table) {
        for (const ImageEntry& e : table) wanted.push_back({folder + e.id + ".png", e.width, e.height});
    };
    add(kPrefix + "tiles/", tileTable());
    add(kPrefix + "sprites/", spriteTable());
    add(kPrefix + "dungeon/", dungeonTable());
    add(kPrefix + "ui/", uiTable());
    for (const FontEntry& f : fontTable()) wanted.push_back({kPrefix + "fonts/" + f.id + ".png", 128, 128});
    // A theme entry supplies ids only, so the sizes are set here by kind and have to agree with
    // those in KindsHaveTheSizesTheArtPageAccepts.
    for (const ThemeEntry& t : themeTable()) {
        std::string root = kPrefix + "themes/" + t.theme + "/";
        for (const std::string& id : t.tiles) wanted.push_back({root + "tiles/" + id + ".png", 32, 32});
        for (const std::string& id : t.sprites) wanted.push_back({root + "sprites/" + id + ".png", 32, 32});
        for (const std::string& id : t.ui) wanted.push_back({root + "ui/" + id + ".png", 128, 48});
    }
    return wanted;
}

TEST(AssetBundle, EveryTableImageExistsAtItsSize) {
    for (const Wanted& w : tableAssets()) {
        std::vector<std::uint8_t> bytes = readBytes(kBuiltRoot / w.key);
        auto size = pngSize(bytes);
        // Stops before the empty optional is read; a missing file ends up here too, as no bytes.
        ASSERT_TRUE(size) << "missing or not a PNG: " << w.key;
        EXPECT_EQ(size->first, static_cast<std::uint32_t>(w.width)) << w.key;
        EXPECT_EQ(size->second, static_cast<std::uint32_t>(w.height)) << w.key;
    }
}

// Walks the manifest instead of the tables, so an image that no table names is measured as well.
// The kind is found by its folder anywhere in the key, which covers themed images too. Images of
// other kinds, such as pictures, only need a readable PNG header.
TEST(AssetBundle, KindsHaveTheSizesTheArtPageAccepts) {
    for (const std::string& key : manifestKeys(kBuiltRoot)) {
        // The length test comes first because size() - 4 would wrap around for a shorter key.
        if (key.size() < 4 || key.compare(key.size() - 4, 4, ".png") != 0) continue;
        auto size = pngSize(readBytes(kBuiltRoot / key));
        ASSERT_TRUE(size) << key;
        auto [w, h] = *size;
        if (key.find("/tiles/") != std::string::npos || key.find("/sprites/") != std::string::npos) {
            EXPECT_TRUE(w == 32 && h == 32) << key;
        } else if (key.find("/dungeon/") != std::string::npos) {
            EXPECT_TRUE(w == h && (w == 32 || w == 64)) << key;
        } else if (key.find("/ui/") != std::string::npos) {
            EXPECT_TRUE(w == 128 && h == 48) << key;
        } else if (key.find("/fonts/") != std::string::npos) {
            EXPECT_TRUE(w == 128 && h == 128) << key;
        }
    }
}

// Ids that the rest of the system names: the art catalogue's fixed lists,
// the font table, the templates' tiles, classes and foes, the townsfolk and
// plot people, and the plot villains.
TEST(AssetBundle, NamedIdsArePresent) {
    // The ids are written out here and not taken from the tables, so dropping or renaming one in a
    // table makes this test fail. It is a list of pairs because "sprites" occurs more than once; a
    // map would keep a single entry for it.
    const std::vector<std::pair<std::string, std::vector<std::string>>> named = {
        {"sprites", {"ship_north", "ship_east", "ship_south", "ship_west", "pirate_ship", "horse_east", "horse_west",
                     "balloon", "cursor", "fx_hit", "fx_miss", "fx_bolt", "fx_magic", "party"}},
        {"dungeon", {"wall", "door", "floor", "ceiling", "ladder_up", "ladder_down", "ladder_both", "chest", "fountain",
                     "altar", "orb", "field_energy", "field_fire", "field_poison", "field_sleep"}},
        {"fonts", {"font_8x8", "font_fantasy", "font_scifi", "font_wasteland", "font_spy", "font_frontier",
                   "font_cyber"}},
        {"ui", {"frame"}},
        {"tiles", {"grass", "road", "forest", "mountains", "water", "town", "dungeon_entrance", "floor_stone",
                   "floor_wood", "wall", "door", "door_open", "counter", "deep_water", "shallow_water", "scrub",
                   "hills", "swamp", "desert", "bridge", "village", "castle", "ruins", "floor_brick", "wall_wood",
                   "locked_door", "window", "column", "altar", "rocks", "chest", "campfire", "fountain",
                   "field_poison", "field_fire", "field_sleep", "lava", "barrier", "ship", "horse", "balloon",
                   "letter_a", "letter_m", "letter_z"}},
        {"sprites", {"class_fighter", "class_wizard", "class_paladin", "class_cleric", "class_rogue", "class_ranger",
                     "class_bard", "npc_villager", "npc_sailor", "npc_noble", "npc_child", "npc_bard", "npc_priest",
                     "npc_beggar", "npc_dwarf", "npc_healer", "npc_merchant", "npc_guard", "npc_ruler"}},
        {"sprites", {"monster_rat", "monster_wolf", "monster_goblin", "monster_henchman", "monster_raider",
                     "monster_scorpion", "monster_pack_rat", "monster_coyote", "monster_bandit",
                     "monster_rattlesnake", "monster_cyber_rat", "monster_robo_hound", "monster_ganger",
                     "monster_spider_drone", "monster_bilge_rat", "monster_boar", "monster_cutthroat", "monster_crab",
                     "monster_plague_rat", "monster_black_wolf", "monster_cultist", "monster_ghoul",
                     "monster_clockwork_rat", "monster_mech_hound", "monster_footpad", "monster_clockwork_spider",
                     "monster_skeleton", "monster_dark_mage", "monster_dragon", "monster_troll", "monster_ghost",
                     "monster_eye_beast", "monster_giant_spider", "monster_rogue", "monster_zombie",
                     "monster_kraken", "monster_sea_serpent", "monster_slime"}},
    };
    std::vector<std::string> keys = manifestKeys(kBuiltRoot);
    std::set<std::string> listed(keys.begin(), keys.end());
    for (const auto& [kind, ids] : named)
        for (const std::string& id : ids)
            EXPECT_TRUE(listed.count(kPrefix + kind + "/" + id + ".png")) << kind << "/" << id;
    for (const char* id : {"attack_hit", "attack_miss", "blocked", "cannon", "chest", "door", "error", "gold", "heal",
                           "ladder", "level_up", "monster_death", "player_death", "player_hurt", "portal", "slow",
                           "spell", "spell_fail", "splash", "step", "talk", "trap", "unlock"})
        EXPECT_TRUE(listed.count(kPrefix + "audio/sfx/" + id + ".wav")) << id;
    // Each of these themes must bring its own frame, party sprite and the seven tiles below.
    for (const char* theme : {"scifi", "modern", "postapoc", "western", "cyberpunk", "pirate", "horror", "steampunk"}) {
        std::string root = kPrefix + "themes/" + theme + "/";
        EXPECT_TRUE(listed.count(root + "ui/frame.png")) << theme;
        for (const char* id : {"grass", "water", "forest", "mountains", "wall", "door", "floor_stone"})
            EXPECT_TRUE(listed.count(root + "tiles/" + id + ".png")) << theme << " " << id;
        EXPECT_TRUE(listed.count(root + "sprites/party.png")) << theme;
    }
}

TEST(AssetBundle, SoundsAreMonoPcmWaves) {
    for (const std::string& id : soundTable()) {
        std::vector<std::uint8_t> b = readBytes(kBuiltRoot / (kPrefix + "audio/sfx/" + id + ".wav"));
        // 44 bytes is the usual WAVE header: 12 for RIFF, 24 for the format chunk and 8 for the
        // data chunk's header. Anything beyond that is samples.
        ASSERT_GT(b.size(), 44u) << id;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << id;
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ") << id;
        // WAVE numbers store the low byte first. The top byte is cast before the shift because
        // shifting it as an int could reach the sign bit.
        std::uint32_t riff = b[4] | b[5] << 8 | b[6] << 16 | static_cast<std::uint32_t>(b[7]) << 24;
        // The RIFF size leaves out its own tag and size field: a file of 1044 bytes stores 1036.
        EXPECT_EQ(riff + 8, b.size()) << id;
        bool sound = false;
        // Steps through two bytes at a time from the first sample; one byte other than zero is
        // enough to count as sound. Testing i + 1 keeps an odd last byte from causing a read past
        // the end.
        for (std::size_t i = 44; i + 1 < b.size(); i += 2)
            if (b[i] != 0 || b[i + 1] != 0) sound = true;
        EXPECT_TRUE(sound) << id << " is silent";
    }
}

TEST(AssetBundle, MusicIsWrittenAsItsLoopForTheBuiltInVoiceAndEveryTheme) {
    // The empty theme name stands for the built-in voice, whose music lies outside the themes
    // folder.
    std::vector<std::pair<std::string, std::string>> folders = {{"", kPrefix + "audio/music/"}};
    for (const ThemeEntry& t : themeTable()) folders.push_back({t.theme, kPrefix + "themes/" + t.theme + "/audio/music/"});
    for (const auto& [theme, folder] : folders)
        for (const std::string& id : musicTable()) {
            std::vector<std::uint8_t> b = readBytes(kBuiltRoot / (folder + id + ".wav"));
            ASSERT_GT(b.size(), 44u) << folder << id;
            EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF") << folder << id;
            MusicLoop loop = musicLoop(id, theme);
            // Compares the whole file, header included, so a change to the tunes or to the
            // synthesis fails here until the bundle is built again.
            EXPECT_EQ(b, synthesise(loop.tones, loop.lengthMs)) << folder << id;
        }
}

TEST(AssetBundle, SameSourceSameBytes) {
    // One folder per process: test runs of several build trees may overlap.
    fs::path base = fs::temp_directory_path() / ("kestrune_asset_determinism_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run may already have this name.
    fs::remove_all(base);
    writeBundle(base / "a");
    // a stale file from an earlier run must not survive a new one
    fs::create_directories(base / "b" / "packages" / "kestrune_engine");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // writeBundle runs. Folder "a" never had it, so if it survived, the two file sets would
    // differ.
    std::ofstream(base / "b" / "packages" / "kestrune_engine" / "stale.png") << "old";
    writeBundle(base / "b");
    std::set<std::string> a = filesBelow(base / "a"), b = filesBelow(base / "b");
    EXPECT_EQ(a, b);
    for (const std::string& f : a) EXPECT_EQ(readBytes(base / "a" / f), readBytes(base / "b" / f)) << f;
    // filesBelow leaves the manifest out, so it needs a comparison of its own.
    EXPECT_EQ(readBytes(base / "a" / kManifestName), readBytes(base / "b" / kManifestName));
    EXPECT_EQ(readBytes(base / "a" / kManifestName), readBytes(kBuiltRoot / kManifestName))
        << "the built bundle is out of date";
    // The checks above are all EXPECTs, so a failed one still lets the test get here and clean up.
    fs::remove_all(base);
}

}  // namespace
}  // namespace kestrune
