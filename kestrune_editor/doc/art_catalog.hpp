#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrune {

class GameModule;

// Art kinds are texts, each also the name of its folder: the images "tiles",
// "sprites", "dungeon", "pictures", "ui" and "fonts", and the sounds "music"
// and "sfx" (whose folders lie under "audio/").
struct ArtKind {
    // True for "music" and "sfx".
    static bool isAudio(std::string_view kind);
};

// Where the game finds an item, in the order it looks.
enum class ArtOrigin { module, theme, builtIn, missing };

// One art or sound item the module uses or offers.
struct ArtEntry {
    std::string kind;
    // The item's id; never empty.
    std::string name;
    // The heading the item is listed under.
    std::string group;
    // What uses the item, in the order met; never empty.
    std::vector<std::string> usages;
};

// A file picked for import: its name (without folders) and its bytes.
struct ImportedFile {
    std::string name;
    std::string bytes;
};

// A picked file that cannot be imported as it is (not a PNG, a picture too
// large, a sound of an unknown format). Nothing was written or deleted.
class ArtFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using ArtPathSet = std::set<std::string, std::less<>>;

// "audio/<kind>" for sounds, the kind itself for images.
std::string artFolder(std::string_view kind);

// The sorted paths among the module's asset paths that are the item's own
// files: exactly the files the game reads for it, and the older files they
// hide, so that a removal leaves nothing of the item behind.
// - sounds: <folder>/<name>.mp3, .ogg and .wav;
// - pictures: pictures/<name>.png alone;
// - other images: <folder>/<name>.png and the animation frames
//   <folder>/<name>_0.png, <name>_1.png, ... up to the first missing number.
// A file such as sprites/guard_2.png is therefore a frame of "guard" only
// while guard_0 and guard_1 exist, which is when the game itself draws it as
// guard's third frame; otherwise it belongs to the item "guard_2" alone.
std::vector<std::string> moduleFilesOf(std::string_view kind, std::string_view name, const ArtPathSet& assets);

// The extensions the file picker offers: mp3, ogg and wav for sounds, png
// otherwise.
std::vector<std::string> importExtensions(std::string_view kind);

// The module paths the picked files are written to, one per file kept:
// - sounds: <folder>/<name>.<the first file's extension in lower case>;
// - tiles and sprites with several files: the frames <name>_0.png, ...;
// - otherwise <folder>/<name>.png from the first file.
std::vector<std::string> importTargets(std::string_view kind, std::string_view name,
                                       const std::vector<std::string>& fileNames);

// Whether a path may hold a file of the kind: a normalised module path
// inside the kind's folder. Art names come from module JSON (a monster's
// "sprite", a tile's "image") and may hold "/" or "..", so every path made
// from one is checked before anything is written or deleted.
bool isArtPathOf(std::string_view kind, std::string_view path);

// The size problem of an image of the kind, or none when the size suits it.
std::optional<std::string> checkImageSize(std::string_view kind, uint32_t width, uint32_t height);

// Width and height from a PNG file's header; none when the bytes are shorter
// than 24 or do not begin with the PNG signature.
std::optional<std::pair<uint32_t, uint32_t>> pngSize(std::string_view bytes);

// A picture id made from a file name or path: the last segment without its
// extension, lower-cased, every run of other characters than a-z and 0-9 as
// one "_", no "_" at either end; "picture" when nothing is left.
std::string pictureIdFromFile(std::string_view fileName);

// Where the game finds the item: the module's own files, then the theme's
// and then the engine's built-in assets (`builtinFiles` begin "assets/").
ArtOrigin artOriginOf(std::string_view kind, std::string_view name, const ArtPathSet& assets,
                      const ArtPathSet& builtinFiles, const std::optional<std::string>& theme);

// Every art and sound item the module uses or can use, in the order first
// met; an item used in several places is listed once, under the group it
// was first met in, with every usage.
std::vector<ArtEntry> artCatalog(const GameModule& module, const ArtPathSet& assets);

// What an import writes and deletes, worked out before anything is touched.
struct ArtImportPlan {
    // The paths written, in order, from the files at the same positions.
    std::vector<std::string> targets;
    // The item's files that the targets replace, deleted after the writes.
    std::vector<std::string> stale;
    // Size problems that do not stop the import ("<file>: <problem>"), and
    // files that are kept because they belong to another item.
    std::vector<std::string> warnings;
};

// Checks the picked files and works out an import of one item. `otherItems`
// are the names of the other items of the same kind: a file that is one of
// them (<folder>/<other>.png) is never deleted as a stale frame. Throws
// ArtFormatError for a file that cannot be imported and std::runtime_error
// for a name whose files would lie outside the kind's folder.
ArtImportPlan planArtImport(std::string_view kind, std::string_view name, const std::vector<ImportedFile>& files,
                            const ArtPathSet& assets, const ArtPathSet& otherItems = {});

// The files a removal of the item deletes: its own files, except those that
// are other items of the kind. Throws std::runtime_error for a name whose
// files would lie outside the kind's folder.
std::vector<std::string> artRemovalFiles(std::string_view kind, std::string_view name, const ArtPathSet& assets,
                                         const ArtPathSet& otherItems = {});

} // namespace kestrune
