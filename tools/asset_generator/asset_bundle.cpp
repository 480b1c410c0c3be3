/*
 * Turns the catalogue tables into a list of files in memory, writes that list with its manifest to
 * disk, and composes two pictures for checking the art by eye. drawBundle walks every table, draws
 * or synthesises each entry and pairs the bytes with a key; writeBundle stores the result.
 * Built-in art uses the default look, and the themes draw the same table entries again with their
 * own look and under their own folder. The two preview pictures use the same tables but are not
 * part of the bundle.
 */
#include "tools/asset_generator/asset_bundle.hpp"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/asset_generator/asset_catalog.hpp"
#include "tools/asset_generator/music_art.hpp"
#include "tools/asset_generator/sound_art.hpp"

namespace kestrune {

namespace {

// Draws one entry and holds it to the size its table states. An entry listed as 32x32 whose
// function returns 64x64 stops the whole run instead of reaching the bundle.
std::vector<std::uint8_t> imageBytes(const ImageEntry& e, const Look& look) {
    Canvas c = e.draw(look);
    if (c.width() != e.width || c.height() != e.height)
        throw std::logic_error("asset " + e.id + " drawn at the wrong size");
    return encodePng(c);
}

}  // namespace

std::vector<BundleFile> drawBundle() {
    std::vector<BundleFile> files;
    const std::string base = kAssetKeyPrefix;
    auto addKind = [&](const std::string& folder, const std::vector<ImageEntry>& table, const Look& look) {
        for (const ImageEntry& e : table) files.push_back({folder + e.id + ".png", imageBytes(e, look)});
    };
    addKind(base + "tiles/", tileTable(), defaultLook());
    addKind(base + "sprites/", spriteTable(), defaultLook());
    addKind(base + "dungeon/", dungeonTable(), defaultLook());
    addKind(base + "ui/", uiTable(), defaultLook());
    for (const FontEntry& f : fontTable())
        files.push_back({base + "fonts/" + f.id + ".png", encodePng(drawFontSheet(f.style))});
    for (const std::string& id : soundTable())
        files.push_back({base + "audio/sfx/" + id + ".wav", synthesise(engineSoundTones(id))});
    // Passes the loop's length on, unlike the effects above, so that the file lasts exactly as
    // long as the loop and repeats in time.
    auto addMusic = [&](const std::string& folder, const std::string& theme, const std::string& id) {
        MusicLoop loop = musicLoop(id, theme);
        files.push_back({folder + id + ".wav", synthesise(loop.tones, loop.lengthMs)});
    };
    for (const std::string& id : musicTable()) addMusic(base + "audio/music/", "", id);
    for (const ThemeEntry& t : themeTable()) {
        // Throws for a theme without a look, so a theme added to the table but not to the looks
        // ends the run here.
        const Look& look = lookOf(t.theme);
        const std::string root = base + "themes/" + t.theme + "/";
        // A theme lists only ids; the drawing function and the size come from the general table.
        // An id missing there makes entryOf throw.
        for (const std::string& id : t.tiles)
            files.push_back({root + "tiles/" + id + ".png", imageBytes(entryOf(tileTable(), id), look)});
        for (const std::string& id : t.sprites)
            files.push_back({root + "sprites/" + id + ".png", imageBytes(entryOf(spriteTable(), id), look)});
        for (const std::string& id : t.ui)
            files.push_back({root + "ui/" + id + ".png", imageBytes(entryOf(uiTable(), id), look)});
        for (const std::string& id : t.music) addMusic(root + "audio/music/", t.theme, id);
    }
    // Gives the same order whatever order the tables are in, and places equal keys side by side
    // for the check below.
    std::sort(files.begin(), files.end(), [](const BundleFile& a, const BundleFile& b) { return a.key < b.key; });
    // After sorting, a duplicate can only be a direct neighbour. Two files with one key would
    // overwrite each other on disk, so this counts as an error.
    for (std::size_t i = 1; i < files.size(); ++i)
        if (files[i].key == files[i - 1].key) throw std::logic_error("asset key twice: " + files[i].key);
    return files;
}

std::string manifestText(const std::vector<BundleFile>& files) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const BundleFile& f : files) keys.push_back(f.key);
    // The library reads a list of pairs that start with a string as an object, so this becomes
    // {"assets": [...]} and not a nested array.
    nlohmann::ordered_json manifest = {{"assets", keys}};
    return manifest.dump(2, ' ', false) + "\n";
}

namespace {

void writeFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
    // ends.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Also catches a file that could not be opened, since writing to a failed stream leaves it
    // failed.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writeBundle(const std::filesystem::path& root) {
    // Drawing comes before the removal: if an entry throws, the bundle of the last run is still in
    // place.
    std::vector<BundleFile> files = drawBundle();
    std::filesystem::remove_all(root / "packages" / "kestrune_engine");
    for (const BundleFile& f : files) writeFile(root / f.key, f.bytes.data(), f.bytes.size());
    std::string manifest = manifestText(files);
    // Written after all the files it names, so a failed write above never leaves a new manifest
    // that lists files not yet written.
    writeFile(root / kManifestName, manifest.data(), manifest.size());
}

Canvas sampleMap(bool half) {
    // A coast, a forest and a range on the world, a road to a walled town
    // with a sign, a house with a door, floors and a counter.
    static const char* rows[16] = {
        "~~~~~~~~~~wwww..,,,,..tttt^^^^^^",
        "~~~~~~~~wwww-....,,...ttttt^^^^^",
        "~~~~~~www--......nn..tttttt^^^^.",
        "~~~~~ww--...........ttttttt.^^^.",
        "~~~www-.....=========tttt......4",
        "~~ww--......=..ttt.....tt..nn..=",
        "~ww-.....1..=..ttt.........nn..=",
        "~w-.........=..........%%%.....=",
        "ww..........b.........%%%%..::.=",
        "w-..........=..........%%..:::::",
        "w-...###########.......#######::",
        "w-...#_________#.......#ffffff#:",
        "w-...#__a______#.......#f_c_cf#:",
        "w-...#___$_____+=======+ffffff#:",
        "ww...#_________#.......#hSHOPh#.",
        "~w...###########.......#######..",
    };
    static const std::pair<char, const char*> legend[] = {
        {'~', "deep_water"}, {'w', "water"},  {'-', "shallow_water"}, {'.', "grass"}, {',', "scrub"},
        {'t', "forest"},     {'n', "hills"},  {'^', "mountains"},     {'%', "swamp"}, {':', "desert"},
        {'=', "road"},       {'b', "bridge"}, {'1', "town"},          {'4', "dungeon_entrance"},
        {'_', "floor_stone"}, {'f', "floor_wood"}, {'#', "wall"},     {'h', "wall_wood"}, {'+', "door"},
        {'a', "altar"},      {'$', "chest"},  {'c', "counter"},
    };
    // Capitals become sign letters, so 'S' gives letter_s, while lower-case characters go through
    // the legend, where 'h' is a wooden wall. A capital in the legend would never be reached.
    auto tileFor = [](char ch) -> std::string {
        if (ch >= 'A' && ch <= 'Z') return std::string("letter_") + static_cast<char>(ch - 'A' + 'a');
        for (auto& [k, id] : legend)
            if (k == ch) return id;
        throw std::logic_error("sample map has no tile for a character");
    };
    Canvas map(32 * 32, 16 * 32);
    // Reads 32 characters from each of the 16 rows. A shorter row would hand its terminating zero
    // to tileFor, which throws. Column 12 of row 4 is '=', so a road tile is drawn at pixel (384,
    // 128).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            map.draw(entryOf(tileTable(), tileFor(rows[y][x])).draw(defaultLook()), x * 32, y * 32);
    return half ? map.scaled(512, 256) : map;
}

Canvas contactSheet(const std::string& theme) {
    // Looked up first, so an unknown theme throws before anything is drawn; the empty name gives
    // the default look.
    const Look& look = lookOf(theme);
    std::vector<Canvas> pictures;
    if (theme.empty()) {
        for (const ImageEntry& e : tileTable()) pictures.push_back(e.draw(look));
        for (const ImageEntry& e : spriteTable()) pictures.push_back(e.draw(look));
    } else {
        for (const ThemeEntry& t : themeTable())
            if (t.theme == theme) {
                for (const std::string& id : t.sprites) pictures.push_back(entryOf(spriteTable(), id).draw(look));
                for (const std::string& id : t.tiles) pictures.push_back(entryOf(tileTable(), id).draw(look));
            }
    }
    const int columns = 12, cell = 68;
    // Rounds up so that a part-filled row gets its space: 21 pictures need (21 + 11) / 12 = 2
    // rows, a sheet of 816x136 pixels.
    int rowsNeeded = static_cast<int>((pictures.size() + columns - 1) / columns);
    Canvas sheet(columns * cell, rowsNeeded * cell, rgb(0x8A9A78));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Canvas big = pictures[i].scaled(64, 64);
        // A 64-pixel picture in a 68-pixel cell, shifted by 2, leaves 4 pixels between neighbours.
        // Picture 13 lands in column 1, row 1, at (70, 70).
        sheet.draw(big, static_cast<int>(i % columns) * cell + 2, static_cast<int>(i / columns) * cell + 2);
    }
    return sheet;
}

}  // namespace kestrune
