/*
 * Checks a bundle already on disk against a hand-kept list of the asset ids that other parts of
 * the system refer to. requiredIds builds that list as rows, keyOf turns a row and an id into the
 * key of a file, and the two tests look each key up, first in the manifest and then by reading the
 * file. Nothing is drawn here, so the generator must have written the asset root beforehand. The
 * ids are spelled out instead of taken from the generator's tables, so an entry dropped from a
 * table makes a test fail.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/render/asset_bundle.hpp"

// Every id of built-in art, fonts and sounds that some part of the system
// names, grouped by who names it. The drawn bundle must hold each one, so
// that a module made by a template, a generator, a plot or a wizard finds
// its art without shipping any.
namespace {

// Has to equal the prefix the generator puts before every key, including the final slash, because
// keyOf appends the folder directly.
const std::string kAssets = "packages/kestrune_engine/assets/";

// One group of ids that share a kind and a theme. An id may appear in several rows; each row is
// checked by itself, so a failure names every user of the missing file.
struct Required {
    std::string where;  // who names the ids
    // For sounds this is "sfx" or "music", without the "audio/" folder, which keyOf adds. Any
    // other value is used as the folder name itself and gets ".png".
    std::string kind;   // art kind: its folder, and ".wav" for the sound kinds
    std::vector<std::string> ids;
    // The default lets the rows for the built-in art leave this field out; an empty theme means
    // the files directly below the assets folder.
    std::string theme = "";  // below the theme's folder when set
};

// Gives the 26 ids letter_a to letter_z. They are lower case because the ids become file names and
// the match is exact.
std::vector<std::string> signLetters() {
    std::vector<std::string> ids;
    for (char c = 'a'; c <= 'z'; ++c) ids.push_back(std::string("letter_") + c);
    return ids;
}

// These ids are asked for once in the built-in look and once more for each theme, so adding one
// here requires the tile in the general table and in every theme's list.
const std::vector<std::string> kBaseTiles = {"grass", "road", "forest", "mountains", "water", "town",
                                             "dungeon_entrance", "floor_stone", "floor_wood", "wall", "door",
                                             "door_open", "counter"};
// Theme names double as folder names below "themes/", so the spelling must be the one used by the
// generator.
const std::vector<std::string> kThemes = {"scifi",     "modern", "postapoc", "western",
                                          "cyberpunk", "pirate", "horror",   "steampunk"};
// Shared by the built-in music row and the theme rows: three tracks in nine voices make 27 files.
const std::vector<std::string> kTracks = {"overworld", "town", "dungeon"};

// Builds the complete list afresh on each call: the fixed rows first, then four rows for each
// theme.
std::vector<Required> requiredIds() {
    // Each row reads: who names the ids, the kind, the ids. The same id under two kinds means two
    // files, such as "chest", which is a tile, a dungeon texture and a sound.
    std::vector<Required> rows = {
        // new-module templates
        {"base template: tiles (image = id)", "tiles", kBaseTiles},
        {"base template: classes", "sprites", {"class_fighter", "class_wizard"}},
        {"base template: monsters", "sprites", {"monster_rat", "monster_wolf", "monster_goblin"}},
        {"modern template", "sprites", {"class_paladin", "class_fighter", "class_wizard", "class_cleric",
                                        "monster_henchman"}},
        {"post-apocalyptic template", "sprites", {"class_fighter", "class_rogue", "class_wizard", "class_cleric",
                                                  "monster_raider", "monster_scorpion"}},
        {"western template", "sprites", {"class_fighter", "class_ranger", "class_cleric", "class_wizard",
                                         "monster_pack_rat", "monster_coyote", "monster_bandit",
                                         "monster_rattlesnake"}},
        {"cyberpunk template", "sprites", {"class_fighter", "class_wizard", "class_cleric", "class_ranger",
                                           "monster_cyber_rat", "monster_robo_hound", "monster_ganger",
                                           "monster_spider_drone"}},
        {"pirate template", "sprites", {"class_fighter", "class_ranger", "class_cleric", "class_wizard",
                                        "monster_bilge_rat", "monster_boar", "monster_cutthroat", "monster_crab"}},
        {"horror template", "sprites", {"class_ranger", "class_wizard", "class_cleric", "class_bard",
                                        "monster_plague_rat", "monster_black_wolf", "monster_cultist",
                                        "monster_ghoul"}},
        {"steampunk template", "sprites", {"class_fighter", "class_wizard", "class_cleric", "class_ranger",
                                           "monster_clockwork_rat", "monster_mech_hound", "monster_footpad",
                                           "monster_clockwork_spider"}},
        {"templates: module fonts", "fonts", {"font_fantasy", "font_scifi", "font_spy", "font_wasteland",
                                              "font_frontier", "font_cyber"}},
        {"templates: healing consumables", "sfx", {"heal"}},
        // generators
        {"tile kit: default tiles (the sealed gate shows barrier)", "tiles",
         {"deep_water", "water", "shallow_water", "grass", "scrub", "forest", "hills", "mountains", "swamp",
          "desert", "road", "bridge", "town", "village", "castle", "dungeon_entrance", "ruins", "floor_stone",
          "floor_wood", "floor_brick", "wall", "wall_wood", "door", "door_open", "locked_door", "window",
          "counter", "column", "altar", "rocks", "chest", "campfire", "fountain", "field_poison", "field_fire",
          "field_sleep", "lava", "barrier"}},
        {"tile kit: sign letters", "tiles", signLetters()},
        {"world generator: terrain and sites", "tiles",
         {"deep_water", "water", "grass", "mountains", "hills", "forest", "scrub", "desert", "swamp", "road",
          "bridge", "castle", "town", "village", "dungeon_entrance"}},
        {"town generator: ground, buildings and fittings", "tiles",
         {"grass", "desert", "road", "wall", "forest", "scrub", "wall_wood", "floor_wood", "floor_brick",
          "floor_stone", "door", "window", "counter", "altar", "campfire", "fountain"}},
        {"dungeon generator: rooms and corridor arena", "tiles",
         {"floor_stone", "wall", "rocks", "water", "lava", "swamp", "column", "altar", "chest", "field_poison",
          "field_fire"}},
        {"townsfolk packs: roles and gate guards", "sprites",
         {"npc_villager", "npc_sailor", "npc_noble", "npc_child", "npc_bard", "npc_priest", "npc_beggar",
          "npc_dwarf", "npc_healer", "npc_merchant", "npc_guard"}},
        {"town generator: shop keepers", "sprites", {"npc_merchant", "npc_villager", "npc_healer"}},
        {"world, town and dungeon generators: map music", "music", kTracks},
        {"generated events: chests, level-ups and opened gates", "sfx", {"chest", "level_up", "unlock"}},
        // plots
        {"plot people: ruler, sage, captive, quest giver, keeper, warden, hermit", "sprites",
         {"npc_ruler", "npc_priest", "npc_villager", "npc_merchant", "npc_guard", "npc_beggar"}},
        {"plot villains: fantasy", "sprites",
         {"monster_skeleton", "monster_dark_mage", "monster_dragon", "monster_troll", "monster_ghost"}},
        {"plot villains: sci-fi", "sprites",
         {"monster_eye_beast", "monster_giant_spider", "monster_dark_mage", "monster_dragon", "monster_skeleton",
          "monster_ghost"}},
        {"plot villains: modern", "sprites",
         {"monster_dark_mage", "monster_rogue", "monster_skeleton", "monster_troll", "monster_dragon"}},
        {"plot villains: post-apocalyptic", "sprites",
         {"monster_dark_mage", "monster_ghost", "monster_troll", "monster_zombie", "monster_dragon",
          "monster_giant_spider"}},
        {"plot villains: western", "sprites",
         {"monster_dark_mage", "monster_rogue", "monster_ghost", "monster_troll", "monster_skeleton"}},
        {"plot villains: cyberpunk", "sprites",
         {"monster_skeleton", "monster_ghost", "monster_giant_spider", "monster_dark_mage", "monster_troll",
          "monster_slime"}},
        {"plot villains: pirate", "sprites",
         {"monster_dark_mage", "monster_zombie", "monster_skeleton", "monster_ghost", "monster_kraken",
          "monster_sea_serpent"}},
        {"plot villains: horror", "sprites",
         {"monster_dark_mage", "monster_ghost", "monster_wolf", "monster_dragon", "monster_skeleton",
          "monster_zombie"}},
        {"plot villains: steampunk", "sprites",
         {"monster_troll", "monster_skeleton", "monster_dark_mage", "monster_dragon", "monster_ghost"}},
        // wizards and editor defaults
        {"NPC and shop wizards: sprites by role", "sprites",
         {"npc_merchant", "monster_rogue", "npc_guard", "npc_villager"}},
        {"NPC records: default sprite", "sprites", {"npc_villager"}},
        // the engine and the art catalogue
        {"party on the map and vehicles", "sprites",
         {"party", "ship_north", "ship_east", "ship_south", "ship_west", "pirate_ship", "horse_east", "horse_west",
          "balloon"}},
        {"map objects drawn as tiles", "tiles", {"chest", "ship", "horse", "balloon"}},
        {"combat effects and cursor", "sprites", {"cursor", "fx_hit", "fx_miss", "fx_bolt", "fx_magic"}},
        {"dungeon view textures", "dungeon",
         {"wall", "door", "floor", "ceiling", "ladder_up", "ladder_down", "ladder_both", "chest", "fountain",
          "altar", "orb", "field_energy", "field_fire", "field_poison", "field_sleep"}},
        {"screen frame sheet", "ui", {"frame"}},
        {"built-in fonts", "fonts",
         {"font_8x8", "font_fantasy", "font_scifi", "font_wasteland", "font_spy", "font_frontier", "font_cyber"}},
        {"engine sounds", "sfx",
         {"attack_hit", "attack_miss", "blocked", "cannon", "chest", "door", "error", "gold", "heal", "ladder",
          "level_up", "monster_death", "player_death", "player_hurt", "portal", "slow", "spell", "spell_fail",
          "splash", "step", "talk", "trap", "unlock"}},
    };
    // Each setting's theme: its frame, its redrawn base tiles and its music.
    for (const std::string& theme : kThemes) {
        // The fourth value sets the theme, which moves the key into that theme's folder. Without
        // it the row would only check the built-in frame again.
        rows.push_back({"theme " + theme + ": frame", "ui", {"frame"}, theme});
        rows.push_back({"theme " + theme + ": base tiles", "tiles", kBaseTiles, theme});
        // Of a theme's sprites only the party is asked for by this list.
        rows.push_back({"theme " + theme + ": party", "sprites", {"party"}, theme});
        // The track ids stay the same in every theme; only the folder differs, for example
        // themes/pirate/audio/music/town.wav.
        rows.push_back({"theme " + theme + ": music", "music", kTracks, theme});
    }
    return rows;
}

// Follows the folder layout that the generator writes, so a change to the folders must be made in
// both places. With kind "sfx", no theme and id "heal" the key is
// packages/kestrune_engine/assets/audio/sfx/heal.wav; with kind "ui", theme "horror" and id
// "frame" it is packages/kestrune_engine/assets/themes/horror/ui/frame.png.
std::string keyOf(const Required& row, const std::string& id) {
    // The two sound kinds differ from the picture kinds twice: they sit below "audio/" and end in
    // ".wav".
    const bool sound = row.kind == "music" || row.kind == "sfx";
    std::string root = kAssets + (row.theme.empty() ? "" : "themes/" + row.theme + "/");
    return root + (sound ? "audio/" + row.kind : row.kind) + "/" + id + (sound ? ".wav" : ".png");
}

TEST(RequiredIds, BundleHoldsEveryNamedId) {
    const kestrune::AssetBundle bundle(KESTRUNE_ASSET_ROOT);
    // Copied into a set because the same manifest is searched once for every id of every row.
    const std::set<std::string> keys(bundle.manifest().begin(), bundle.manifest().end());
    for (const Required& row : requiredIds()) {
        // A row without ids would pass the loop below without checking anything, so it is treated
        // as an error.
        ASSERT_FALSE(row.ids.empty()) << row.where;
        // EXPECT instead of ASSERT lets the loop go on, so one run reports all the missing ids
        // together with who needs them.
        for (const std::string& id : row.ids) EXPECT_TRUE(keys.count(keyOf(row, id))) << row.where << ": " << id;
    }
}

// A key in the manifest does not prove that its file exists, so this test opens each one and looks
// at its first bytes.
TEST(RequiredIds, NamedFilesAreReadable) {
    const kestrune::AssetBundle bundle(KESTRUNE_ASSET_ROOT);
    for (const Required& row : requiredIds())
        for (const std::string& id : row.ids) {
            const auto bytes = bundle.readBytes(keyOf(row, id));
            // Must stop the test here, because the next check dereferences bytes.
            ASSERT_TRUE(bytes) << row.where << ": " << id;
            const bool sound = row.kind == "music" || row.kind == "sfx";
            // A WAV file starts with "RIFF" at offset 0. A PNG starts with a non-ASCII byte
            // followed by "PNG", so three characters are compared from offset 1.
            EXPECT_EQ(bytes->substr(sound ? 0 : 1, sound ? 4 : 3), sound ? "RIFF" : "PNG") << keyOf(row, id);
        }
}

}  // namespace
