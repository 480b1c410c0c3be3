/*
 * Works out which art and sound files belong to a module's items, where they are found, and which
 * files an import or a removal would touch. It only computes paths and plans from the sets handed
 * to it and writes nothing itself. An item is a kind and a name, and its paths start from the
 * folder given by artFolder. The catalogue, the origin lookup, the import plan and the removal
 * list each build on that pair. moduleFilesOf is the common rule for an item's own files, so
 * import and removal agree with the origin shown.
 */
#include "kestrune_editor/doc/art_catalog.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/game_module.hpp"

namespace kestrune {

namespace {

// Shared by lookup, import check and file picker, so a format added here is accepted by all of
// them at once.
constexpr std::array<std::string_view, 3> kSoundExtensions = {"mp3", "ogg", "wav"};

constexpr std::array<std::string_view, 8> kVehicleSprites = {"ship_north",  "ship_east",  "ship_south", "ship_west",
                                                             "pirate_ship", "horse_east", "horse_west", "balloon"};
constexpr std::array<std::string_view, 5> kEffectSprites = {"cursor", "fx_hit", "fx_miss", "fx_bolt", "fx_magic"};
constexpr std::array<std::string_view, 15> kDungeonTextures = {
    "wall",     "door",  "floor", "ceiling",      "ladder_up",  "ladder_down",  "ladder_both", "chest",
    "fountain", "altar", "orb",   "field_energy", "field_fire", "field_poison", "field_sleep"};
// Names such as "chest" and "door" are also dungeon textures; the catalogue keys by kind as well
// as name, so they stay separate entries.
constexpr std::array<std::string_view, 23> kEngineSounds = {
    "attack_hit", "attack_miss", "blocked",  "cannon",        "chest",        "door",        "error",  "gold",
    "heal",       "ladder",      "level_up", "monster_death", "player_death", "player_hurt", "portal", "slow",
    "spell",      "spell_fail",  "splash",   "step",          "talk",         "trap",        "unlock"};

std::string cat(std::string_view a, std::string_view b) {
    std::string text(a);
    text += b;
    return text;
}

std::string sizeText(uint32_t width, uint32_t height) { return std::to_string(width) + "×" + std::to_string(height); }

// The text after the last ".", or none when there is no ".".
std::optional<std::string> extensionOf(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return std::string(fileName.substr(dot + 1));
}

// The path every file of the item is named after (the file of one image, a
// sound with the .mp3 ending), used to check the item's name as a whole.
std::string basePath(std::string_view kind, std::string_view name) {
    return artFolder(kind) + "/" + std::string(name) + (ArtKind::isAudio(kind) ? ".mp3" : ".png");
}

// Refuses a name before any path made from it is used. For "sprites" and "../ui/frame" the path
// "sprites/../ui/frame.png" starts with the right folder but is not in normalised form, so it
// throws. The empty name is tested on its own because "sprites/.png" is longer than the folder and
// would pass the length test in isArtPathOf.
void checkName(std::string_view kind, std::string_view name) {
    if (name.empty() || !isArtPathOf(kind, basePath(kind, name))) {
        throw std::runtime_error("the art name \"" + std::string(name) + "\" does not name a file in " +
                                 artFolder(kind) + "/");
    }
}

// Whether the built-in files hold the item below a base folder.
bool holds(const ArtPathSet& builtinFiles, std::string_view base, std::string_view kind, std::string_view name) {
    const std::string stem = std::string(base) + "/" + artFolder(kind) + "/" + std::string(name);
    if (ArtKind::isAudio(kind)) {
        return std::any_of(kSoundExtensions.begin(), kSoundExtensions.end(),
                           [&](std::string_view ext) { return builtinFiles.contains(stem + "." + std::string(ext)); });
    }
    // Frame 0 alone is enough for an animation to exist, since moduleFilesOf also counts frames
    // from 0 and stops at the first gap.
    if (builtinFiles.contains(stem + ".png")) return true;
    // A picture has no frames: its only file is <id>.png.
    return kind != "pictures" && builtinFiles.contains(stem + "_0.png");
}

// The id of a picture file "pictures/<id>.png" whose id is made of a-z, 0-9
// and "_" only.
std::optional<std::string> unusedPictureId(std::string_view path) {
    constexpr std::string_view prefix = "pictures/";
    constexpr std::string_view suffix = ".png";
    if (!path.starts_with(prefix) || !path.ends_with(suffix)) return std::nullopt;
    // The subtraction cannot wrap: the prefix holds no "." and so cannot overlap the suffix, which
    // makes any matching path at least 13 characters long. "pictures/.png" gives an empty id.
    const std::string_view id = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (id.empty()) return std::nullopt;
    for (const char c : id) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return std::nullopt;
    }
    return std::string(id);
}

// Entries of the catalogue by kind and name, in the order first added.
class CatalogBuilder {
public:
    // The first call for a kind and name fixes the entry's place and group; later calls only
    // append their usage. If a class uses the sprite "party", it stays under "Party & vehicles"
    // and gains a second usage. Empty names are dropped, which keeps the promise that an entry's
    // name is never empty.
    void add(std::string_view kind, std::string_view name, std::string_view group, std::string usage) {
        if (name.empty()) return;
        const auto key = std::make_pair(std::string(kind), std::string(name));
        auto found = index_.find(key);
        if (found == index_.end()) {
            found = index_.emplace(key, entries_.size()).first;
            entries_.push_back(ArtEntry{key.first, key.second, std::string(group), {}});
        }
        entries_[found->second].usages.push_back(std::move(usage));
    }

    bool has(std::string_view kind, std::string_view name) const {
        return index_.contains(std::make_pair(std::string(kind), std::string(name)));
    }

    // Must be the last call on a builder: index_ keeps its positions while the entries they point
    // at have been moved out.
    std::vector<ArtEntry> take() { return std::move(entries_); }

private:
    std::vector<ArtEntry> entries_;
    // Holds positions rather than pointers, because entries_ may reallocate as it grows.
    std::map<std::pair<std::string, std::string>, std::size_t> index_;
};

// The other item of the kind whose one file the path is (a frame file
// "<folder>/<other>.png" of an image kind), if any.
std::optional<std::string> otherItemOf(std::string_view kind, std::string_view path, const ArtPathSet& otherItems) {
    const std::string folder = artFolder(kind) + "/";
    if (ArtKind::isAudio(kind) || !path.starts_with(folder) || !path.ends_with(".png")) return std::nullopt;
    // The 4 is the length of ".png". With kind "sprites", "sprites/guard_2.png" gives "guard_2",
    // which counts only if it is in the given set.
    std::string id(path.substr(folder.size(), path.size() - folder.size() - 4));
    if (!otherItems.contains(id)) return std::nullopt;
    return id;
}

std::vector<std::string> sorted(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

bool ArtKind::isAudio(std::string_view kind) { return kind == "music" || kind == "sfx"; }

std::string artFolder(std::string_view kind) {
    return ArtKind::isAudio(kind) ? cat("audio/", kind) : std::string(kind);
}

std::vector<std::string> moduleFilesOf(std::string_view kind, std::string_view name, const ArtPathSet& assets) {
    std::vector<std::string> files;
    // Without this, an empty name would match files such as "sprites/_0.png".
    if (name.empty()) return files;
    const std::string stem = artFolder(kind) + "/" + std::string(name);
    if (ArtKind::isAudio(kind)) {
        for (std::string_view ext : kSoundExtensions) {
            std::string path = stem + "." + std::string(ext);
            if (assets.contains(path)) files.push_back(std::move(path));
        }
    } else {
        if (assets.contains(stem + ".png")) files.push_back(stem + ".png");
        if (kind != "pictures") {
            // Ends at the first missing number, so with guard_0, guard_1 and guard_3 present only
            // the first two are taken. The set is finite, so a gap is always reached.
            for (int frame = 0;; ++frame) {
                std::string path = stem + "_" + std::to_string(frame) + ".png";
                if (!assets.contains(path)) break;
                files.push_back(std::move(path));
            }
        }
    }
    // The order is that of text, not of frame numbers: guard_10.png comes before guard_2.png, so a
    // position in the result is not a frame index.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> importExtensions(std::string_view kind) {
    if (ArtKind::isAudio(kind)) return {kSoundExtensions.begin(), kSoundExtensions.end()};
    return {"png"};
}

std::vector<std::string> importTargets(std::string_view kind, std::string_view name,
                                       const std::vector<std::string>& fileNames) {
    if (fileNames.empty()) return {};
    const std::string stem = artFolder(kind) + "/" + std::string(name);
    if (ArtKind::isAudio(kind)) {
        // "Boss.OGG" is stored with the ending ".ogg". A name without an extension would give a
        // path ending in "."; planArtImport rejects such a file before it gets here.
        return {stem + "." + toLowerCase(extensionOf(fileNames.front()).value_or(""))};
    }
    // Two files for the tile "grass" become grass_0.png and grass_1.png, while a single file
    // becomes plain grass.png. Numbering follows the order of the picked files.
    if ((kind == "tiles" || kind == "sprites") && fileNames.size() > 1) {
        std::vector<std::string> frames;
        for (std::size_t i = 0; i < fileNames.size(); ++i) frames.push_back(stem + "_" + std::to_string(i) + ".png");
        return frames;
    }
    return {stem + ".png"};
}

bool isArtPathOf(std::string_view kind, std::string_view path) {
    // The slash is part of the prefix, so "spritesheet/a.png" does not pass as a file of
    // "sprites".
    const std::string folder = artFolder(kind) + "/";
    return path.starts_with(folder) && path.size() > folder.size() && DirectoryFileStore::isStorablePath(path);
}

// Only describes the problem; the caller decides what it means. planArtImport stops the import for
// pictures and merely warns for the other kinds. A kind not named here accepts every size.
std::optional<std::string> checkImageSize(std::string_view kind, uint32_t width, uint32_t height) {
    const std::string size = sizeText(width, height);
    if (kind == "tiles" || kind == "sprites") {
        if (width != 32 || height != 32) return "should be 32×32 (is " + size + "); it is scaled to fit";
    } else if (kind == "dungeon") {
        // Both conditions matter: 32×64 fails for not being square, and 48×48 is square but
        // neither of the two sizes.
        if (width != height || (width != 32 && width != 64)) return "should be 32×32 or 64×64 (is " + size + ")";
    } else if (kind == "ui") {
        if (width != 128 || height != 48) return "frame sheet should be 128×48: 8×3 cells of 16 px (is " + size + ")";
    } else if (kind == "fonts") {
        if (width != 128 || height != 128) {
            return "font sheet should be 128×128: 16×16 glyphs of 8×8 (is " + size + ")";
        }
    } else if (kind == "pictures") {
        // These are upper limits, not an exact size: 256×128 passes and 257×128 does not.
        if (width > 256 || height > 128) return "a picture must be at most 256×128 (is " + size + ")";
    }
    return std::nullopt;
}

std::optional<std::pair<uint32_t, uint32_t>> pngSize(std::string_view bytes) {
    constexpr std::array<unsigned char, 8> signature = {137, 80, 78, 71, 13, 10, 26, 10};
    // Width and height are the last fields read: 8 signature bytes, 4 of chunk length and 4 of
    // chunk type come first, then 4 bytes each, which makes 24. This check keeps the reads below
    // in bounds.
    if (bytes.size() < 24) return std::nullopt;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) != signature[i]) return std::nullopt;
    }
    const auto big32 = [&bytes](std::size_t at) {
        uint32_t value = 0;
        // PNG stores numbers high byte first, so the bytes 0, 0, 1, 0 give 256. The cast is needed
        // because char may be signed, and a byte of 128 or more would then fill the upper bits
        // with ones.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return std::make_pair(big32(16), big32(20));
}

std::string pictureIdFromFile(std::string_view fileName) {
    std::string name(fileName);
    std::replace(name.begin(), name.end(), '\\', '/');
    // Folders are cut before the extension, because in "v1.2/map" the last "." belongs to the
    // folder.
    if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    name = toLowerCase(name);
    std::string id;
    bool gap = false;
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            // A "_" is written only when a kept character follows the gap. "Old Map (2).PNG"
            // becomes "old_map_2": the space and " (" each give one "_", and the closing bracket
            // gives none.
            if (gap && !id.empty()) id += '_';
            gap = false;
            id += c;
        } else {
            gap = true;
        }
    }
    // A run at the start or the end leaves no "_": it is written only
    // between two kept characters.
    return id.empty() ? "picture" : id;
}

ArtOrigin artOriginOf(std::string_view kind, std::string_view name, const ArtPathSet& assets,
                      const ArtPathSet& builtinFiles, const std::optional<std::string>& theme) {
    // The order of these tests is the order of precedence, so a module file hides a theme or
    // built-in one of the same name.
    if (!moduleFilesOf(kind, name, assets).empty()) return ArtOrigin::module;
    if (theme && holds(builtinFiles, "assets/themes/" + *theme, kind, name)) return ArtOrigin::theme;
    if (holds(builtinFiles, "assets", kind, name)) return ArtOrigin::builtIn;
    return ArtOrigin::missing;
}

std::vector<ArtEntry> artCatalog(const GameModule& module, const ArtPathSet& assets) {
    // The order of the calls below decides both the listing and the group of an item that several
    // places use, so moving a block can move items to another heading.
    CatalogBuilder c;
    for (const auto& [id, tile] : module.tiles()) c.add("tiles", tile.image, "Tiles", "tile " + id);
    c.add("sprites", "party", "Party & vehicles", "party on the map");
    for (const auto& [id, klass] : module.classes()) c.add("sprites", klass.sprite, "Classes", "class " + id);
    for (std::string_view sprite : kVehicleSprites) c.add("sprites", sprite, "Party & vehicles", "vehicle");
    for (const auto& [id, monster] : module.monsters()) c.add("sprites", monster.sprite, "Monsters", "monster " + id);
    for (const auto& [mapId, map] : module.maps()) {
        for (const auto& npc : map.npcs) c.add("sprites", npc.sprite, "NPCs", "npc " + npc.id + " (" + mapId + ")");
    }
    for (std::string_view sprite : kEffectSprites) c.add("sprites", sprite, "Effects", "combat / cursor");
    // A module without dungeons lists no dungeon textures.
    if (module.dungeons().size() > 0) {
        for (std::string_view texture : kDungeonTextures) c.add("dungeon", texture, "Dungeon textures", "dungeon view");
        for (const auto& [id, dungeon] : module.dungeons()) {
            // A dungeon's own texture set is a name prefix: "cave" offers "cave_wall", "cave_door"
            // and so on, beside the plain names listed above.
            if (!dungeon.textures || dungeon.textures->empty()) continue;
            for (std::string_view texture : kDungeonTextures) {
                c.add("dungeon", *dungeon.textures + "_" + std::string(texture), "Dungeon textures",
                      "dungeon " + id + " (optional)");
            }
        }
    }
    // Sorted so that the listing does not depend on the order in which the module gives its ids.
    for (const auto& id : sorted(module.pictureIds())) c.add("pictures", id, "Pictures", "read action");
    for (const auto& id : sorted(module.portraitIds()))
        c.add("pictures", id, "Pictures", "cut-scene portrait (120×64)");
    for (const std::string& path : assets) {
        // Has to follow the two loops above, since a picture counts as unused only if neither of
        // them has added it.
        const auto id = unusedPictureId(path);
        if (id && !c.has("pictures", *id)) c.add("pictures", *id, "Pictures", "not used yet");
    }
    c.add("ui", "frame", "Screen", "screen frame sheet");
    c.add("fonts", "font_8x8", "Screen", "bitmap font");
    for (const auto& [slot, track] : module.info().music) c.add("music", track, "Music", "cue " + slot);
    for (const auto& [name, ending] : module.info().endings) {
        if (ending.music) c.add("music", *ending.music, "Music", "ending " + name);
    }
    for (std::string_view sound : kEngineSounds) c.add("sfx", sound, "Sounds", "engine");
    return c.take();
}

ArtImportPlan planArtImport(std::string_view kind, std::string_view name, const std::vector<ImportedFile>& files,
                            const ArtPathSet& assets, const ArtPathSet& otherItems) {
    ArtImportPlan plan;
    if (files.empty()) return plan;
    // Checked before the files are looked at, so a bad name is reported even when the files are
    // bad too.
    checkName(kind, name);

    if (ArtKind::isAudio(kind)) {
        // Only the first file is stored, under its own format's extension:
        // a file the game cannot play would be written under a name no
        // lookup finds.
        const ImportedFile& first = files.front();
        const std::string ext = toLowerCase(extensionOf(first.name).value_or(""));
        if (std::find(kSoundExtensions.begin(), kSoundExtensions.end(), ext) == kSoundExtensions.end()) {
            throw ArtFormatError(first.name + " is not an MP3, OGG or WAV file");
        }
    } else {
        // Every file is checked, also for kinds where importTargets keeps only the first, so one
        // file that is not a PNG stops the whole import.
        for (const ImportedFile& file : files) {
            const auto size = pngSize(file.bytes);
            if (!size) throw ArtFormatError(file.name + " is not a PNG file");
            if (const auto problem = checkImageSize(kind, size->first, size->second)) {
                if (kind == "pictures") throw ArtFormatError(file.name + ": " + *problem);
                plan.warnings.push_back(file.name + ": " + *problem);
            }
        }
    }

    std::vector<std::string> names;
    for (const ImportedFile& file : files) names.push_back(file.name);
    plan.targets = importTargets(kind, name, names);
    for (const std::string& target : plan.targets) {
        // checkName tried only the one base path; this covers the real targets, with their frame
        // numbers and actual sound extension.
        if (!isArtPathOf(kind, target)) {
            throw std::runtime_error("the art name \"" + std::string(name) + "\" does not name a file in " +
                                     artFolder(kind) + "/");
        }
    }

    // The item's files once the targets are written: a new frame 0 can make
    // older higher frames part of the animation again, so they are looked
    // for with the targets in place.
    ArtPathSet after = assets;
    // Say guard.png and guard_2.png exist and two files are imported. The targets are guard_0.png
    // and guard_1.png, and with them in place guard_2.png becomes the third frame. Both older
    // files are then stale, unless guard_2 is an item of its own, which is kept with a warning.
    // For sounds, importing an .ogg makes an existing .mp3 of the same name stale.
    after.insert(plan.targets.begin(), plan.targets.end());
    for (const std::string& path : moduleFilesOf(kind, name, after)) {
        if (std::find(plan.targets.begin(), plan.targets.end(), path) != plan.targets.end()) continue;
        if (const auto other = otherItemOf(kind, path, otherItems)) {
            plan.warnings.push_back(path + " is kept: it is the item " + *other +
                                    ", which the game also shows as a frame of " + std::string(name));
            continue;
        }
        plan.stale.push_back(path);
    }
    return plan;
}

std::vector<std::string> artRemovalFiles(std::string_view kind, std::string_view name, const ArtPathSet& assets,
                                         const ArtPathSet& otherItems) {
    checkName(kind, name);
    std::vector<std::string> files;
    for (const std::string& path : moduleFilesOf(kind, name, assets)) {
        // A frame that is also another item is left out without a warning, unlike in
        // planArtImport, so the game may still find it after the removal.
        if (isArtPathOf(kind, path) && !otherItemOf(kind, path, otherItems)) files.push_back(path);
    }
    return files;
}

} // namespace kestrune
