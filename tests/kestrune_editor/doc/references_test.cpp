/*
 * Checks the index that lists which ids a module may refer to, one sorted list without repeats for
 * each kind of reference. Ids of records come from the loaded module, ids of pictures and sounds
 * from the paths of the module's own and the built-in files, and ids of map and dungeon files from
 * the JSON paths. The sets of asset paths are passed by address and read at each query, so they
 * must outlive the index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_editor/doc/references.hpp"
#include "tests/kestrune_editor/doc/loaded_module.hpp"

using namespace kestrune;
using kestrune::testing::loadModule;
using Ids = std::vector<std::string>;
using PathSet = References::PathSet;

namespace {

// The kinds the empty index is asked for; a new kind has to be added here to be covered.
const RefKind kAllKinds[] = {
    RefKind::tile,   RefKind::item,    RefKind::spell,  RefKind::monster,  RefKind::klass,       RefKind::arena,
    RefKind::variable, RefKind::map,   RefKind::place,  RefKind::dungeon,  RefKind::shop,        RefKind::npc,
    RefKind::sprite, RefKind::music,   RefKind::sound,  RefKind::stat,     RefKind::mapFile,     RefKind::dungeonFile,
    RefKind::theme,  RefKind::picture, RefKind::cutscene, RefKind::actor,
};

// The records stand out of order, some have an empty id and "guard" is on both maps, so the tests
// can see sorting, skipping and merging. The theme is a parameter because it decides which
// built-in theme files count.
std::shared_ptr<const GameModule> sampleModule(const char* theme = "scifi") {
    return loadModule({
        {"module.json", Json{{"id", "m"}, {"title", "M"}, {"theme", theme},
                             {"maps", {"town", "castle"}}, {"dungeons", {"crypt"}}}},
        {"rules.json", Json::parse(R"({"stats": [{"id": "str"}, {"id": "dex"}]})")},
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "water"}, {"id": ""}, {"id": "grass"}]})")},
        {"items.json", Json::parse(R"({"items": [{"id": "sword"}]})")},
        {"spells.json", Json::parse(R"({"spells": [{"id": "heal"}]})")},
        {"monsters.json", Json::parse(R"({"monsters": [{"id": "rat"}]})")},
        {"classes.json", Json::parse(R"({"classes": [{"id": "mage"}, {"id": "fighter"}]})")},
        {"arenas.json", Json::parse(R"({"arenas": [{"id": "field"}]})")},
        {"variables.json", Json::parse(R"({"variables": [{"id": "quest"}, {"id": "alarm"}]})")},
        {"shops.json", Json::parse(R"({"shops": [{"id": "smithy"}]})")},
        {"cutscenes.json", Json::parse(R"({"cutscenes": [{"id": "intro"}]})")},
        {"maps/town.json", Json::parse(R"({"id": "town", "npcs": [{"id": "guard"}, {"id": "mayor"}, {"id": ""}]})")},
        {"maps/castle.json", Json::parse(R"({"id": "castle", "npcs": [{"id": "guard"}, {"id": "king"}]})")},
        {"dungeons/crypt.json", Json::parse(R"({"id": "crypt"})")},
    });
}

} // namespace

TEST(References, TheEmptyIndexListsNothing) {
    const References empty;
    EXPECT_EQ(empty.module(), nullptr);
    for (RefKind kind : kAllKinds) {
        EXPECT_TRUE(empty.ids(kind).empty());
        // Even with the flag that adds built-in variables, an index without a module gives
        // nothing.
        EXPECT_TRUE(empty.ids(kind, true).empty());
    }
}

TEST(References, ModuleKindsComeFromTheLoadedRecordsSortedAndUnique) {
    // A named set and not a temporary, because the index keeps using its address.
    const PathSet none;
    const References refs(sampleModule(), &none, &none, {});
    struct Case {
        RefKind kind;
        Ids ids;
    };
    const Case cases[] = {
        {RefKind::tile, {"grass", "water"}},
        {RefKind::item, {"sword"}},
        {RefKind::spell, {"heal"}},
        {RefKind::monster, {"rat"}},
        {RefKind::klass, {"fighter", "mage"}},
        {RefKind::arena, {"field"}},
        {RefKind::variable, {"alarm", "quest"}},
        {RefKind::map, {"castle", "town"}},
        {RefKind::dungeon, {"crypt"}},
        {RefKind::place, {"castle", "crypt", "town"}},
        {RefKind::shop, {"smithy"}},
        // The guard of both maps once; the NPC without an id not at all.
        {RefKind::npc, {"guard", "king", "mayor"}},
        {RefKind::stat, {"dex", "str"}},
        {RefKind::cutscene, {"intro"}},
        {RefKind::actor, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(refs.ids(c.kind), c.ids) << static_cast<int>(c.kind);
    // The flag adds the names "food" and "gold" to the module's own variables and sorts them in
    // among them.
    EXPECT_EQ(refs.ids(RefKind::variable, true), (Ids{"alarm", "food", "gold", "quest"}));
}

TEST(References, ArtAndSoundIdsComeFromModuleThemeAndBuiltInFiles) {
    // Holds near misses beside good paths: extensions in capitals, a .flac file, a sprite in the
    // subfolder npc, and a sprites folder that is not at the top. None of these may give an id.
    const PathSet assets = {
        "sprites/hero.png",        "sprites/npc/guard.png",    "sprites/Big.PNG",       "pictures/old_king_2.png",
        "pictures/Hero.PNG",       "pictures/map_0.png",       "pictures/map_1.png",    "audio/sfx/steps/grass.wav",
        "audio/sfx/door.ogg",      "audio/sfx/loud.WAV",       "audio/music/town/day.ogg", "audio/music/theme.flac",
        "tiles/sprites/odd.png",
    };
    // Built-in files lie under assets/, with general ones beside those of single themes. "hero" is
    // also in the module's files and must be listed once.
    const PathSet builtin = {
        "assets/sprites/hero.png",          "assets/sprites/knight_1.png",      "assets/audio/music/title.mp3",
        "assets/themes/scifi/sprites/robot.png", "assets/themes/horror/sprites/ghost.png",
        "assets/themes/horror/audio/sfx/scream.wav",
    };
    const References refs(sampleModule("scifi"), &assets, &builtin, {});
    // The frame number is cut from a sprite's name, so knight_1.png gives "knight". "robot" comes
    // from the scifi theme, and the horror theme's "ghost" stays out.
    EXPECT_EQ(refs.ids(RefKind::sprite), (Ids{"hero", "knight", "robot"}));
    // Pictures have no frames: each file is a picture of its own.
    EXPECT_EQ(refs.ids(RefKind::picture), (Ids{"map_0", "map_1", "old_king_2"}));
    // Sounds and music keep their subfolder in the id: audio/sfx/steps/grass.wav gives
    // "steps/grass".
    EXPECT_EQ(refs.ids(RefKind::sound), (Ids{"door", "steps/grass"}));
    EXPECT_EQ(refs.ids(RefKind::music), (Ids{"title", "town/day"}));

    // The same files with a module of another theme: "robot" goes, while "ghost" and "scream" come
    // in.
    const References horror(sampleModule("horror"), &assets, &builtin, {});
    EXPECT_EQ(horror.ids(RefKind::sprite), (Ids{"ghost", "hero", "knight"}));
    EXPECT_EQ(horror.ids(RefKind::sound), (Ids{"door", "scream", "steps/grass"}));
}

TEST(References, AssetsAreReadLiveAndFileIdsFromTheCopiedJsonPaths) {
    PathSet assets;
    const PathSet builtin;
    // Only a .json file directly in maps/ or dungeons/ gives a file id. The extension in capitals,
    // the deeper folder and the similar folder name "mapsx" are there to be passed over.
    PathSet jsonFiles = {"maps/town.json", "maps/Town.JSON", "maps/sub/deep.json", "dungeons/crypt.json",
                         "mapsx/a.json", "module.json"};
    const References refs(sampleModule(), &assets, &builtin, jsonFiles);
    EXPECT_TRUE(refs.ids(RefKind::picture).empty());
    // Added after the index was built and still found by the next query, so new files need no new
    // index.
    assets.insert("pictures/portrait.png");
    EXPECT_EQ(refs.ids(RefKind::picture), (Ids{"portrait"}));
    EXPECT_EQ(refs.ids(RefKind::mapFile), (Ids{"town"}));
    EXPECT_EQ(refs.ids(RefKind::dungeonFile), (Ids{"crypt"}));
}

TEST(References, ThemesAreTheFoldersUnderTheBuiltInThemes) {
    // A theme needs a folder of its own, so loose.png gives none, and the two files under scifi
    // give one id.
    const PathSet builtin = {"assets/themes/scifi/sprites/robot.png", "assets/themes/horror/a.png",
                             "assets/themes/loose.png", "assets/tiles/grass.png", "assets/themes/scifi/b.png"};
    // Works from the paths alone, without an index; the query by kind below must give the same
    // list.
    EXPECT_EQ(References::themeIds(builtin), (Ids{"horror", "scifi"}));
    const PathSet none;
    const References refs(sampleModule(), &none, &builtin, {});
    EXPECT_EQ(refs.ids(RefKind::theme), (Ids{"horror", "scifi"}));
}
