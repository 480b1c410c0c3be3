/*
 * Checks how the editor names, measures, lists, imports and removes a module's art. Most tests
 * pass plain sets of paths and small generated PNG texts to free functions and compare the
 * returned values, so no art file is read or written. The listing tests first load a module from
 * JSON and then gather every picture and sound it mentions. One naming rule runs through the
 * lookup, import and removal tests: numbered files can be frames of a sprite or tile, but never of
 * a picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_editor/doc/art_catalog.hpp"
#include "kestrune_engine/data/game_module.hpp"
#include "tests/kestrune_editor/doc/loaded_module.hpp"
#include "tests/kestrune_engine/render/test_png.hpp"

using namespace kestrune;
using kestrune::testing::loadModule;

namespace {

// The colour is arbitrary, since these tests look only at the size in the header and at whether
// the bytes are a PNG.
std::string png(int width, int height) { return kestrune::testing::solidPng(width, height, Rgba{9, 9, 9, 255}); }

// The extra text is spliced in just before the closing brace, so it must start with a comma, as in
// , "dungeons": ["deep"]. Left empty, it gives a module with one map and one party member.
Json moduleJson(const std::string& extra = "") {
    return Json::parse(R"({"id": "m", "title": "M", "start": {"map": "town", "x": 0, "y": 0}, "maps": ["town"],
        "party": {"gold": 0, "members": [{"name": "A", "class": "fighter"}]})" +
                       extra + "}");
}

// The usages of an entry, or none when the catalogue does not list it.
const ArtEntry* find(const std::vector<ArtEntry>& catalog, const std::string& kind, const std::string& name) {
    // Both kind and name must match, because the same name may occur under several kinds. The
    // result points into the caller's vector and is valid only while that vector lives unchanged.
    for (const ArtEntry& entry : catalog) {
        if (entry.kind == kind && entry.name == name) return &entry;
    }
    // Null is itself an expected result: the listing test uses it to show that a name was left
    // out.
    return nullptr;
}

} // namespace

// An id is the last path part without its final extension, in lower case, with each run of other
// characters turned into one underscore and underscores trimmed from the ends. "My Portrait
// (2).PNG" becomes my_portrait_2. When nothing is left, the id is "picture".
TEST(ArtCatalog, PictureIdsFromFileNames) {
    // Both slash styles separate folders. In the last case the leading non-ASCII letter becomes an
    // underscore that is trimmed away, while the two UTF-8 bytes of the other one collapse into a
    // single underscore, giving n_code_name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Art\\My Portrait (2).PNG", "my_portrait_2"},
        {"castle.tar.png", "castle_tar"},
        {"___.png", "picture"},
        {"", "picture"},
        {"/home/u/pics/Old-King", "old_king"},
        {"a..b.png", "a_b"},
        {"Ünïcode name.png", "n_code_name"},
    };
    for (const auto& [file, id] : cases) EXPECT_EQ(pictureIdFromFile(file), id) << file;
}

// A PNG starts with an 8-byte signature, then the 4-byte length and 4-byte type of its first
// chunk, then width and height as 4 bytes each. The size is thus complete after 24 bytes.
TEST(ArtCatalog, PngSizeReadsOnlyAWholeHeader) {
    EXPECT_EQ(pngSize(png(16, 9)), std::make_pair(16u, 9u));
    // Exactly the 24 bytes needed, with no pixel data behind them.
    const std::string header = png(3, 4).substr(0, 24);
    EXPECT_EQ(pngSize(header), std::make_pair(3u, 4u));
    // One byte less cuts into the height, so there is no size rather than a partial one.
    EXPECT_EQ(pngSize(header.substr(0, 23)), std::nullopt);
    EXPECT_EQ(pngSize(""), std::nullopt);
    std::string wrong = header;
    // Byte 1 is the P of the signature: the size bytes are still intact, but the data no longer
    // counts as a PNG.
    wrong[1] = 'Q';
    EXPECT_EQ(pngSize(wrong), std::nullopt);
    // Sizes are unsigned 32-bit numbers, the largest included.
    std::string huge = header;
    // Bytes 16 to 19 are the width and 20 to 23 the height. All ones give 2^32 - 1 for both, which
    // a signed reading would turn into -1.
    for (int i = 16; i < 24; ++i) huge[i] = '\xFF';
    EXPECT_EQ(pngSize(huge), std::make_pair(4294967295u, 4294967295u));
}

// A missing problem means the size is accepted. Otherwise the whole message is compared, so a
// change of wording in the checker has to be made here too.
TEST(ArtCatalog, SizeRulesByKind) {
    struct Case {
        std::string kind;
        uint32_t w, h;
        std::optional<std::string> problem;
    };
    // Tiles and sprites have one right size, dungeon textures two square ones, and pictures only
    // an upper limit, which is inclusive: 256×128 passes while 257 wide or 129 high fails. The
    // 64×32 texture shows that both sides must agree, not just be allowed singly. Music has no
    // image size, so any numbers pass.
    const std::vector<Case> cases = {
        {"tiles", 32, 32, std::nullopt},
        {"tiles", 16, 16, "should be 32×32 (is 16×16); it is scaled to fit"},
        {"sprites", 32, 33, "should be 32×32 (is 32×33); it is scaled to fit"},
        {"dungeon", 64, 64, std::nullopt},
        {"dungeon", 32, 32, std::nullopt},
        {"dungeon", 64, 32, "should be 32×32 or 64×64 (is 64×32)"},
        {"dungeon", 48, 48, "should be 32×32 or 64×64 (is 48×48)"},
        {"ui", 128, 48, std::nullopt},
        {"ui", 48, 128, "frame sheet should be 128×48: 8×3 cells of 16 px (is 48×128)"},
        {"fonts", 128, 64, "font sheet should be 128×128: 16×16 glyphs of 8×8 (is 128×64)"},
        {"pictures", 256, 128, std::nullopt},
        {"pictures", 1, 1, std::nullopt},
        {"pictures", 257, 128, "a picture must be at most 256×128 (is 257×128)"},
        {"pictures", 256, 129, "a picture must be at most 256×128 (is 256×129)"},
        {"music", 1, 1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(checkImageSize(c.kind, c.w, c.h), c.problem) << c.kind << c.w << c.h;
}

TEST(ArtCatalog, FoldersExtensionsAndTargets) {
    // Only the two audio kinds sit below a parent folder; tiles use their kind as the folder name.
    EXPECT_EQ(artFolder("music"), "audio/music");
    EXPECT_EQ(artFolder("sfx"), "audio/sfx");
    EXPECT_EQ(artFolder("tiles"), "tiles");
    EXPECT_TRUE(ArtKind::isAudio("sfx"));
    EXPECT_FALSE(ArtKind::isAudio("fonts"));
    EXPECT_EQ(importExtensions("music"), (std::vector<std::string>{"mp3", "ogg", "wav"}));
    EXPECT_EQ(importExtensions("pictures"), std::vector<std::string>{"png"});

    // Music takes a single file, so the second one is ignored. The target keeps the type of the
    // chosen file, with its extension in lower case.
    EXPECT_EQ(importTargets("music", "town", {"Theme.OGG", "b.wav"}), std::vector<std::string>{"audio/music/town.ogg"});
    // Several sprite files become frames numbered from 0 in the order given. Names without an
    // extension still get .png, because that is the kind's only type.
    EXPECT_EQ(importTargets("sprites", "hero", {"a", "b", "c"}),
              (std::vector<std::string>{"sprites/hero_0.png", "sprites/hero_1.png", "sprites/hero_2.png"}));
    // A single file gets the plain name without a frame number.
    EXPECT_EQ(importTargets("tiles", "grass", {"a"}), std::vector<std::string>{"tiles/grass.png"});
    // A frame sheet and a picture have no frames, so only the first of two files has a target.
    EXPECT_EQ(importTargets("ui", "frame", {"a", "b"}), std::vector<std::string>{"ui/frame.png"});
    EXPECT_EQ(importTargets("pictures", "sign", {"a", "b"}), std::vector<std::string>{"pictures/sign.png"});
    EXPECT_TRUE(importTargets("tiles", "grass", {}).empty());

    // Subfolders below the kind's folder are allowed.
    EXPECT_TRUE(isArtPathOf("sprites", "sprites/npc/guard.png"));
    EXPECT_TRUE(isArtPathOf("music", "audio/music/town.ogg"));
    // Each path breaks one rule: climbing out with dots, another kind's folder, a file with no
    // name before .png, no file at all, an empty path part, a backslash, and a leading slash.
    for (const std::string bad : {"sprites/../../evil.png", "tiles/grass.png", "sprites/.png", "sprites/",
                                  "sprites//a.png", "sprites/a\\b.png", "/sprites/a.png"}) {
        EXPECT_FALSE(isArtPathOf("sprites", bad)) << bad;
    }
}

TEST(ArtCatalog, AnItemsModuleFilesAreTheFilesTheGameReadsForIt) {
    // The set mixes real files with near misses: a gap before ship_3, a word or a leading zero
    // instead of a frame number, different letter case, and a sound type that is not imported.
    const ArtPathSet assets = {"sprites/ship.png",       "sprites/ship_0.png",     "sprites/ship_1.png",
                               "sprites/ship_3.png",     "sprites/ship_north.png", "sprites/Ship.png",
                               "sprites/bat_1.png",      "pictures/sign.png",      "pictures/sign_0.png",
                               "audio/music/town.mp3",   "audio/music/town.wav",   "audio/music/town.flac",
                               "audio/music/town_2.ogg", "sprites/ship_01.png"};
    // The plain file comes first, then frames counted up from 0 until one is missing. Since ship_2
    // is absent, ship_3 is not reached.
    EXPECT_EQ(moduleFilesOf("sprites", "ship", assets),
              (std::vector<std::string>{"sprites/ship.png", "sprites/ship_0.png", "sprites/ship_1.png"}));
    // A frame without frame 0 before it is not drawn for the item.
    EXPECT_TRUE(moduleFilesOf("sprites", "bat", assets).empty());
    // Asked for by its full name, the same file is an item of its own with a plain file.
    EXPECT_EQ(moduleFilesOf("sprites", "bat_1", assets), std::vector<std::string>{"sprites/bat_1.png"});
    EXPECT_EQ(moduleFilesOf("pictures", "sign", assets), std::vector<std::string>{"pictures/sign.png"});
    // A sound can exist in several types at once and all of them belong to it, but town_2 is
    // another sound.
    EXPECT_EQ(moduleFilesOf("music", "town", assets),
              (std::vector<std::string>{"audio/music/town.mp3", "audio/music/town.wav"}));
    EXPECT_TRUE(moduleFilesOf("sprites", "", assets).empty());
}

TEST(ArtCatalog, OriginsFollowTheGamesSearchOrder) {
    // Built-in paths carry the assets/ prefix and theme files lie one level deeper under the
    // theme's name, while the module's own paths have no prefix.
    const ArtPathSet builtin = {"assets/tiles/grass.png", "assets/themes/scifi/tiles/grass.png",
                                "assets/themes/scifi/sprites/robot_0.png", "assets/audio/sfx/step.wav",
                                "assets/tiles/water_1.png"};
    const ArtPathSet own = {"tiles/lava.png", "tiles/grass.png"};
    const std::optional<std::string> scifi = "scifi";
    // Grass exists in all three places here, so this shows the module winning. The next lines take
    // the module's file and then the theme away, and the origin falls back one step each time.
    EXPECT_EQ(artOriginOf("tiles", "grass", own, builtin, scifi), ArtOrigin::module);
    EXPECT_EQ(artOriginOf("tiles", "grass", {}, builtin, scifi), ArtOrigin::theme);
    EXPECT_EQ(artOriginOf("tiles", "grass", {}, builtin, std::nullopt), ArtOrigin::builtIn);
    // A theme that has no file for the item falls through to the plain built-in one.
    EXPECT_EQ(artOriginOf("tiles", "grass", {}, builtin, std::string("horror")), ArtOrigin::builtIn);
    // Frame 0 alone is enough for a sprite to be found, even without robot.png.
    EXPECT_EQ(artOriginOf("sprites", "robot", {}, builtin, scifi), ArtOrigin::theme);
    EXPECT_EQ(artOriginOf("sfx", "step", {}, builtin, scifi), ArtOrigin::builtIn);
    // water_1 has neither a plain file nor frame 0 before it, so it does not count as water.
    EXPECT_EQ(artOriginOf("tiles", "water", {}, builtin, scifi), ArtOrigin::missing);
    EXPECT_EQ(artOriginOf("tiles", "lava", own, {}, std::nullopt), ArtOrigin::module);
}

TEST(ArtCatalog, APicturesOnlyFileIsItsIdDotPng) {
    // The portrait maker proposes portrait, portrait_2, portrait_3: each is
    // a picture of its own, never a frame of "portrait".
    const ArtPathSet own = {"pictures/portrait_2.png", "pictures/portrait_0.png", "pictures/portrait_1.png"};
    const ArtPathSet builtin = {"assets/pictures/title_0.png", "assets/themes/scifi/pictures/title_0.png"};
    // For a sprite, these three paths would be frames 0 to 2. For a picture they yield nothing.
    EXPECT_TRUE(moduleFilesOf("pictures", "portrait", own).empty());
    EXPECT_EQ(artOriginOf("pictures", "portrait", own, builtin, std::string("scifi")), ArtOrigin::missing);
    EXPECT_EQ(artOriginOf("pictures", "portrait_2", own, builtin, std::nullopt), ArtOrigin::module);
    // The same rule holds in the built-in and theme folders: title_0 does not stand in for title.
    EXPECT_EQ(artOriginOf("pictures", "title", {}, builtin, std::string("scifi")), ArtOrigin::missing);
    // Saving portrait_2 leaves the picture portrait alone, and removing
    // portrait deletes no numbered picture.
    ArtPathSet withPortrait = own;
    withPortrait.insert("pictures/portrait.png");
    // The plan is given the files already present, to work out which of them the import would
    // leave stale. The plain portrait is among them and must not be taken for an older form of
    // portrait_2.
    const ArtImportPlan plan =
        planArtImport("pictures", "portrait_2", {{"portrait_2.png", png(120, 64)}}, withPortrait);
    EXPECT_EQ(plan.targets, std::vector<std::string>{"pictures/portrait_2.png"});
    EXPECT_TRUE(plan.stale.empty());
    EXPECT_TRUE(planArtImport("pictures", "portrait", {{"p.png", png(120, 64)}}, withPortrait).stale.empty());
    EXPECT_EQ(artRemovalFiles("pictures", "portrait", withPortrait),
              std::vector<std::string>{"pictures/portrait.png"});
}

TEST(ArtCatalog, ListsEveryItemOnceInTheOrderFirstMet) {
    // The module reuses names on purpose: two tiles share the image green, and the sprite hero
    // serves both a class and a person. The empty cue, the empty tile image and the ending without
    // music must add no entry.
    const auto module = loadModule({
        {"module.json", moduleJson(R"(, "dungeons": ["deep"], "music": {"town": "tune", "quiet": ""},
            "endings": {"won": {"text": ["Yay"], "music": "fanfare"}, "lost": {"text": ["No"]}})")},
        {"classes.json", Json::parse(R"({"classes": [{"id": "fighter", "name": "F", "sprite": "hero"}]})")},
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "grass", "image": "green"}, {"id": "moss", "image": "green"},
            {"id": "void", "image": ""}]})")},
        {"monsters.json", Json::parse(R"({"monsters": [{"id": "rat", "name": "Rat", "sprite": "rat"}]})")},
        {"items.json", Json::parse(R"({"items": [{"id": "note", "name": "N", "kind": "other",
            "use": [{"read": "x", "image": "sign"}, {"read": "y", "image": "atlas"}]}]})")},
        {"maps/town.json", Json::parse(R"({"id": "town", "legend": {".": "grass"}, "rows": ["."],
            "npcs": [{"id": "ann", "name": "Ann", "x": 0, "y": 0, "sprite": "hero"}]})")},
        {"dungeons/deep.json", Json::parse(R"({"id": "deep", "textures": "crypt", "levels": []})")},
    });
    // Of the extra picture files, atlas is already used by an item and extra by nothing. The other
    // three have names that are no picture ids: capitals, a hyphen, a subfolder.
    const auto catalog = artCatalog(*module, {"pictures/atlas.png", "pictures/extra.png", "pictures/Logo.png",
                                              "pictures/bad-name.png", "pictures/sub/x.png"});

    ASSERT_FALSE(catalog.empty());
    EXPECT_EQ(catalog[0].kind, "tiles");
    EXPECT_EQ(catalog[0].name, "green");
    // One image used twice is one entry that collects both usages, in the order met.
    EXPECT_EQ(catalog[0].usages, (std::vector<std::string>{"tile grass", "tile moss"}));
    EXPECT_EQ(catalog[1].name, "party");
    EXPECT_EQ(catalog[1].group, "Party & vehicles");
    const ArtEntry* hero = find(catalog, "sprites", "hero");
    ASSERT_NE(hero, nullptr);
    // The group comes from the first use, so the later use by a person adds a usage but leaves the
    // group as it is.
    EXPECT_EQ(hero->group, "Classes");
    EXPECT_EQ(hero->usages, (std::vector<std::string>{"class fighter", "npc ann (town)"}));
    EXPECT_EQ(find(catalog, "sprites", "rat")->usages, std::vector<std::string>{"monster rat"});
    EXPECT_EQ(find(catalog, "sprites", "balloon")->usages, std::vector<std::string>{"vehicle"});
    EXPECT_EQ(find(catalog, "sprites", "fx_magic")->group, "Effects");
    EXPECT_EQ(find(catalog, "dungeon", "wall")->usages, std::vector<std::string>{"dungeon view"});
    // The dungeon's texture set puts its name before each texture name, and a texture that may be
    // absent is marked optional.
    EXPECT_EQ(find(catalog, "dungeon", "crypt_field_sleep")->usages,
              std::vector<std::string>{"dungeon deep (optional)"});
    EXPECT_NE(find(catalog, "dungeon", "crypt_wall"), nullptr);
    EXPECT_EQ(find(catalog, "pictures", "atlas")->usages, std::vector<std::string>{"read action"});
    EXPECT_EQ(find(catalog, "pictures", "extra")->usages, std::vector<std::string>{"not used yet"});
    // A file with capitals is neither listed as it stands nor under a lower-case name.
    EXPECT_EQ(find(catalog, "pictures", "Logo"), nullptr);
    EXPECT_EQ(find(catalog, "pictures", "logo"), nullptr);
    EXPECT_EQ(find(catalog, "pictures", "bad-name"), nullptr);
    EXPECT_EQ(find(catalog, "ui", "frame")->usages, std::vector<std::string>{"screen frame sheet"});
    EXPECT_EQ(find(catalog, "fonts", "font_8x8")->group, "Screen");
    EXPECT_EQ(find(catalog, "music", "tune")->usages, std::vector<std::string>{"cue town"});
    EXPECT_EQ(find(catalog, "music", "fanfare")->usages, std::vector<std::string>{"ending won"});
    EXPECT_EQ(find(catalog, "music", ""), nullptr);
    EXPECT_EQ(find(catalog, "sfx", "unlock")->usages, std::vector<std::string>{"engine"});
    EXPECT_EQ(find(catalog, "tiles", ""), nullptr);

    // Pictures shown by actions come sorted, before the files not used yet.
    std::vector<std::string> pictures;
    for (const ArtEntry& entry : catalog) {
        if (entry.kind == "pictures") pictures.push_back(entry.name);
    }
    // The item names sign before atlas, so this order shows the sorting. The picture in the
    // subfolder is absent as well.
    EXPECT_EQ(pictures, (std::vector<std::string>{"atlas", "sign", "extra"}));
    // 1 tile image, 1 party, 1 class, 8 vehicles, 1 monster, 5 effects, 15
    // + 15 textures, 3 pictures, ui, font, 2 music, 23 sounds.
    EXPECT_EQ(catalog.size(), 1u + 1 + 1 + 8 + 1 + 5 + 30 + 3 + 2 + 2 + 23);
}

// Even the plain wall set, which the module above lists as "dungeon view", disappears when there
// is no dungeon.
TEST(ArtCatalog, AModuleWithoutDungeonsListsNoTextures) {
    const auto module = loadModule({{"module.json", moduleJson()}});
    for (const ArtEntry& entry : artCatalog(*module, {})) EXPECT_NE(entry.group, "Dungeon textures");
}

TEST(ArtCatalog, ImportPlansAreWorkedOutBeforeAnythingIsTouched) {
    const ArtPathSet assets = {"tiles/grass_0.png",   "tiles/grass_1.png",   "audio/music/town.mp3",
                               "sprites/guard_0.png", "sprites/guard_1.png", "sprites/guard_2.png"};
    // Going from frames to one plain file makes both old frames stale, since they would otherwise
    // still count as files of grass.
    const auto single = planArtImport("tiles", "grass", {{"g.png", png(32, 32)}}, assets);
    EXPECT_EQ(single.targets, std::vector<std::string>{"tiles/grass.png"});
    EXPECT_EQ(single.stale, (std::vector<std::string>{"tiles/grass_0.png", "tiles/grass_1.png"}));
    EXPECT_TRUE(single.warnings.empty());

    // The new sound has another type, so it does not overwrite the old one. The mp3 has to be
    // removed, or town would have two files.
    const auto sound = planArtImport("music", "town", {{"t.Wav", "RIFF"}}, assets);
    EXPECT_EQ(sound.targets, std::vector<std::string>{"audio/music/town.wav"});
    EXPECT_EQ(sound.stale, std::vector<std::string>{"audio/music/town.mp3"});

    // Without a catalogue guard_2 counts as guard's third frame.
    const auto frames = planArtImport("sprites", "guard", {{"a.png", png(32, 32)}, {"b.png", png(32, 32)}}, assets);
    // Frames 0 and 1 are overwritten as targets and are not stale. A leftover frame 2 would
    // continue the new pair as a third frame.
    EXPECT_EQ(frames.stale, std::vector<std::string>{"sprites/guard_2.png"});
    // The last argument names the items known to the catalogue. As guard_2 is one of them, its
    // file stays and the plan carries a warning instead.
    const auto kept =
        planArtImport("sprites", "guard", {{"a.png", png(32, 32)}, {"b.png", png(32, 32)}}, assets, {"guard_2"});
    EXPECT_TRUE(kept.stale.empty());
    EXPECT_EQ(kept.warnings.size(), 1u);
    // Removal spares another item's file in the same way.
    EXPECT_EQ(artRemovalFiles("sprites", "guard", assets, {"guard_2"}),
              (std::vector<std::string>{"sprites/guard_0.png", "sprites/guard_1.png"}));

    // A name that would lead out of the kind's folder throws instead of giving a plan, and removal
    // refuses it too.
    EXPECT_THROW(planArtImport("sprites", "../../evil", {{"a.png", png(32, 32)}}, assets), std::runtime_error);
    EXPECT_THROW(artRemovalFiles("sprites", "../../evil", assets), std::runtime_error);
    // A file of the wrong type has its own exception type, so a caller can tell it from a bad
    // name.
    EXPECT_THROW(planArtImport("tiles", "grass", {{"a.gif", "GIF89a"}}, assets), ArtFormatError);
}
