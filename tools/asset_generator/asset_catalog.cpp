/*
 * Holds the tables that say which assets exist: pictures with their size and drawing function,
 * fonts, sounds, music tracks and themes. The small helpers at the top build picture entries,
 * binding an id or letter into the drawing function where one function serves many pictures. Each
 * table is built on first use and then shared by reference for the rest of the run. A theme entry
 * holds only ids, which callers turn into drawable entries with entryOf and into colours with
 * lookOf. Adding a picture therefore means adding a table row whose drawing function knows the id.
 */
#include "tools/asset_generator/asset_catalog.hpp"

#include <stdexcept>

#include "tools/asset_generator/screen_art.hpp"
#include "tools/asset_generator/sprite_art.hpp"
#include "tools/asset_generator/tile_art.hpp"

namespace kestrune {

namespace {

// For tiles that have a function of their own. The function takes just the look, so it can be
// stored as it is, with no captured state.
ImageEntry tile(std::string id, Canvas (*draw)(const Look&)) { return {std::move(id), 32, 32, draw}; }

ImageEntry letterTile(char c) {
    // Captures c by value, because the stored function is called long after this helper has
    // returned.
    return {std::string("letter_") + c, 32, 32, [c](const Look& l) { return tiles::letter(l, c); }};
}

// The id is used twice, as the file name and as the argument that picks the drawing, so the two
// cannot drift apart. Like the helpers below, it captures the id by value so that the table entry
// owns its copy.
ImageEntry classSprite(const std::string& id) {
    return {id, 32, 32, [id](const Look& l) { return sprites::classSprite(l, id); }};
}

ImageEntry npcSprite(const std::string& id) {
    return {id, 32, 32, [id](const Look& l) { return sprites::npc(l, id); }};
}

// The look is accepted but not used, because every entry must have the same call shape. A monster
// would come out the same under every theme, so the themes do not list any.
ImageEntry monsterSprite(const std::string& id) {
    return {id, 32, 32, [id](const Look&) { return sprites::monster(id); }};
}

ImageEntry vehicleSprite(const std::string& id) {
    return {id, 32, 32, [id](const Look& l) { return sprites::vehicle(l, id); }};
}

// Ignores the look as well, so the cursor and the effects exist once for all themes.
ImageEntry effectSprite(const std::string& id) {
    return {id, 32, 32, [id](const Look&) { return sprites::effect(id); }};
}

// Dungeon textures are 64x64, unlike the 32x32 tiles and sprites, and do not depend on the look.
ImageEntry texture(const std::string& id) {
    return {id, 64, 64, [id](const Look&) { return dungeonTexture(id); }};
}

}  // namespace

const std::vector<ImageEntry>& tileTable() {
    // A local static is filled once, on the first call, even if several threads arrive together.
    // References into it stay valid afterwards as long as nothing changes the vector, which the
    // const return type rules out for callers.
    static const std::vector<ImageEntry> table = [] {
        // The generators' default tiles (the base template's thirteen are
        // among them), the sealed gate's image and the vehicle objects.
        std::vector<ImageEntry> t = {
            tile("deep_water", tiles::deepWater),   tile("water", tiles::water),
            tile("shallow_water", tiles::shallowWater), tile("grass", tiles::grass),
            tile("scrub", tiles::scrub),            tile("forest", tiles::forest),
            tile("hills", tiles::hills),            tile("mountains", tiles::mountains),
            tile("swamp", tiles::swamp),            tile("desert", tiles::desert),
            tile("road", tiles::road),              tile("bridge", tiles::bridge),
            tile("town", tiles::town),              tile("village", tiles::village),
            tile("castle", tiles::castle),          tile("dungeon_entrance", tiles::dungeonEntrance),
            tile("ruins", tiles::ruins),            tile("floor_stone", tiles::floorStone),
            tile("floor_wood", tiles::floorWood),   tile("floor_brick", tiles::floorBrick),
            tile("wall", tiles::wall),              tile("wall_wood", tiles::wallWood),
            tile("door", tiles::door),              tile("door_open", tiles::doorOpen),
            tile("locked_door", tiles::lockedDoor), tile("window", tiles::window),
            tile("counter", tiles::counter),        tile("column", tiles::column),
            tile("altar", tiles::altar),            tile("rocks", tiles::rocks),
            tile("chest", tiles::chest),            tile("campfire", tiles::campfire),
            tile("fountain", tiles::fountain),      tile("field_poison", tiles::fieldPoison),
            tile("field_fire", tiles::fieldFire),   tile("field_sleep", tiles::fieldSleep),
            tile("lava", tiles::lava),              tile("barrier", tiles::barrier),
            tile("ship", tiles::ship),              tile("horse", tiles::horse),
            tile("balloon", tiles::balloon),
        };
        // Adds letter_a to letter_z after the 41 named tiles, which makes 67 entries. The contact
        // sheet shows them in this order.
        for (char c = 'a'; c <= 'z'; ++c) t.push_back(letterTile(c));
        return t;
    }();
    return table;
}

const std::vector<ImageEntry>& spriteTable() {
    static const std::vector<ImageEntry> table = [] {
        // The party has a drawing function of its own that takes just the look, so it needs no
        // helper.
        std::vector<ImageEntry> t = {{"party", 32, 32, sprites::party}};
        for (const char* id : {"class_fighter", "class_wizard", "class_paladin", "class_cleric", "class_rogue",
                               "class_ranger", "class_bard"})
            t.push_back(classSprite(id));
        for (const char* id : {"npc_villager", "npc_sailor", "npc_noble", "npc_child", "npc_bard", "npc_priest",
                               "npc_beggar", "npc_dwarf", "npc_healer", "npc_merchant", "npc_guard", "npc_ruler"})
            t.push_back(npcSprite(id));
        // the templates' foes, then the plot villains
        for (const char* id :
             {"monster_rat", "monster_wolf", "monster_goblin", "monster_henchman", "monster_raider",
              "monster_scorpion", "monster_pack_rat", "monster_coyote", "monster_bandit", "monster_rattlesnake",
              "monster_cyber_rat", "monster_robo_hound", "monster_ganger", "monster_spider_drone",
              "monster_bilge_rat", "monster_boar", "monster_cutthroat", "monster_crab", "monster_plague_rat",
              "monster_black_wolf", "monster_cultist", "monster_ghoul", "monster_clockwork_rat",
              "monster_mech_hound", "monster_footpad", "monster_clockwork_spider", "monster_skeleton",
              "monster_dark_mage", "monster_dragon", "monster_troll", "monster_ghost", "monster_eye_beast",
              "monster_giant_spider", "monster_rogue", "monster_zombie", "monster_kraken", "monster_sea_serpent",
              "monster_slime"})
            t.push_back(monsterSprite(id));
        // These ids share a table with the people and monsters, so they must differ from all of
        // them. "balloon" is also a tile id, which is allowed because tiles go to another folder.
        for (const char* id : {"ship_north", "ship_east", "ship_south", "ship_west", "pirate_ship", "horse_east",
                               "horse_west", "balloon"})
            t.push_back(vehicleSprite(id));
        for (const char* id : {"cursor", "fx_hit", "fx_miss", "fx_bolt", "fx_magic"}) t.push_back(effectSprite(id));
        return t;
    }();
    return table;
}

const std::vector<ImageEntry>& dungeonTable() {
    static const std::vector<ImageEntry> table = [] {
        std::vector<ImageEntry> t;
        // Several ids, such as wall, door and chest, also name tiles. They are separate pictures
        // with a separate size, kept apart by the dungeon folder.
        for (const char* id : {"wall", "door", "floor", "ceiling", "ladder_up", "ladder_down", "ladder_both", "chest",
                               "fountain", "altar", "orb", "field_energy", "field_fire", "field_poison", "field_sleep"})
            t.push_back(texture(id));
        return t;
    }();
    return table;
}

const std::vector<ImageEntry>& uiTable() {
    // A single sheet, 128 by 48. It takes the look, so each theme can have its own frame under the
    // same id.
    static const std::vector<ImageEntry> table = {{"frame", 128, 48, frameSheet}};
    return table;
}

// The second value is the id that becomes the file name, and the third picks the glyph shapes.
// They need not resemble each other: the classic style is stored as font_8x8.
const std::vector<FontEntry>& fontTable() {
    static const std::vector<FontEntry> table = {
        {"classic", "font_8x8", FontStyle::classic},       {"fantasy", "font_fantasy", FontStyle::fantasy},
        {"scifi", "font_scifi", FontStyle::scifi},         {"wasteland", "font_wasteland", FontStyle::wasteland},
        {"spy", "font_spy", FontStyle::spy},               {"frontier", "font_frontier", FontStyle::frontier},
        {"cyber", "font_cyber", FontStyle::cyber},
    };
    return table;
}

// Only the ids are kept here; the bundle asks engineSoundTones for the tones of each one. A new id
// therefore needs its tones there as well.
const std::vector<std::string>& soundTable() {
    static const std::vector<std::string> table = {
        "attack_hit", "attack_miss", "blocked", "cannon", "chest", "door", "error", "gold",
        "heal", "ladder", "level_up", "monster_death", "player_death", "player_hurt", "portal", "slow",
        "spell", "spell_fail", "splash", "step", "talk", "trap", "unlock"};
    return table;
}

// Used for the built-in music and, through the theme table, for every theme, so a fourth track
// would have to be composed for all voices.
const std::vector<std::string>& musicTable() {
    // The world, town and dungeon generators set these as the "music" of
    // the maps and dungeons they write.
    static const std::vector<std::string> table = {"overworld", "town", "dungeon"};
    return table;
}

const std::vector<ThemeEntry>& themeTable() {
    static const std::vector<ThemeEntry> table = [] {
        // Every theme redraws the base template's thirteen tiles, the party,
        // the townsfolk at the gate and the class sprites its template uses,
        // and plays every music track in its own voice.
        const std::vector<std::string> tiles = {"grass", "road", "forest", "mountains", "water", "town",
                                                "dungeon_entrance", "floor_stone", "floor_wood", "wall", "door",
                                                "door_open", "counter"};
        // Safe to call while another table is being built, because musicTable fills its own static
        // on demand. The entries below take copies of the list.
        const std::vector<std::string>& music = musicTable();
        // Puts the four sprites common to all themes before the theme's classes. Two classes, as
        // for scifi, give six sprites; four classes give eight. A class that repeated one of the
        // common ids would produce the same key twice and stop the bundle.
        auto sprites = [](std::vector<std::string> classes) {
            std::vector<std::string> s = {"party", "npc_guard", "npc_villager", "npc_merchant"};
            s.insert(s.end(), classes.begin(), classes.end());
            return s;
        };
        // Each row reads: theme, tiles, sprites, screen pictures, music. Within this lambda the
        // names tiles and sprites mean the local list and helper, not the drawing namespaces used
        // further up.
        return std::vector<ThemeEntry>{
            {"scifi", tiles, sprites({"class_fighter", "class_wizard"}), {"frame"}, music},
            {"modern", tiles, sprites({"class_paladin", "class_fighter", "class_wizard", "class_cleric"}), {"frame"}, music},
            {"postapoc", tiles, sprites({"class_fighter", "class_rogue", "class_wizard", "class_cleric"}), {"frame"}, music},
            {"western", tiles, sprites({"class_fighter", "class_ranger", "class_cleric", "class_wizard"}), {"frame"}, music},
            {"cyberpunk", tiles, sprites({"class_fighter", "class_wizard", "class_cleric", "class_ranger"}), {"frame"}, music},
            {"pirate", tiles, sprites({"class_fighter", "class_ranger", "class_cleric", "class_wizard"}), {"frame"}, music},
            {"horror", tiles, sprites({"class_ranger", "class_wizard", "class_cleric", "class_bard"}), {"frame"}, music},
            {"steampunk", tiles, sprites({"class_fighter", "class_wizard", "class_cleric", "class_ranger"}), {"frame"}, music},
        };
    }();
    return table;
}

// Searches the theme looks first and falls back to the default look only for the empty name. A
// misspelt theme throws, so it can't quietly be drawn in the built-in colours.
const Look& lookOf(const std::string& theme) {
    for (const Look& l : themeLooks())
        if (l.theme == theme) return l;
    if (theme.empty()) return defaultLook();
    throw std::invalid_argument("no look for theme " + theme);
}

// Returns the first entry whose id matches exactly, or throws, so callers need not test for a
// missing one. The reference points into the table passed in, so that table must outlive it, as
// the static tables above do.
const ImageEntry& entryOf(const std::vector<ImageEntry>& table, const std::string& id) {
    for (const ImageEntry& e : table)
        if (e.id == id) return e;
    throw std::invalid_argument("no asset " + id);
}

}  // namespace kestrune
