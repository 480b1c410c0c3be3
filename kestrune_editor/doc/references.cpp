/*
 * Answers which ids a reference of a given kind may name. The kind picks the source: the module's
 * own tables, file paths from the module's assets and the built-in files, or the JSON file paths.
 * Path sources are first brought to one shape and then cut down to ids by folder and ending. The
 * collecting steps may yield repeats and empty texts, because every list passes through one last
 * step that sorts and cleans it.
 */
#include "kestrune_editor/doc/references.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

constexpr std::string_view kThemesPrefix = "assets/themes/";
constexpr std::string_view kAssetsPrefix = "assets/";

template <class Table>
void addKeys(std::vector<std::string>& ids, const Table& table) {
    for (const auto& entry : table) ids.push_back(entry.first);
}

// The file name of a path directly inside the folder with the ending, or
// none for a path elsewhere (sub-folders included) or with another ending.
std::optional<std::string_view> nameIn(std::string_view path, std::string_view folder, std::string_view ending) {
    // The size test comes first so that the index behind the folder name is in range. Asking for
    // the "/" there keeps "sprites2/orc.png" out of the folder "sprites".
    if (path.size() <= folder.size() || !path.starts_with(folder) || path[folder.size()] != '/') return std::nullopt;
    std::string_view rest = path.substr(folder.size() + 1);
    if (!rest.ends_with(ending)) return std::nullopt;
    rest.remove_suffix(ending.size());
    if (rest.find('/') != std::string_view::npos) return std::nullopt;
    return rest;
}

std::vector<std::string> artIds(const std::vector<std::string>& paths, std::string_view folder) {
    // Animation frames, "<id>_0.png", "<id>_1.png", name one picture.
    std::vector<std::string> ids;
    for (const auto& path : paths) {
        if (auto name = nameIn(path, folder, ".png")) {
            std::string_view id = *name;
            // Only a last "_" followed by nothing but digits is cut: "orc_12" gives "orc" and
            // "door_1_2" gives "door_1", while "orc_" and "orc_a1" stay whole. A name such as "_0"
            // becomes empty, which tidy drops, along with the repeats that several frames of one
            // picture leave.
            const std::size_t underscore = id.rfind('_');
            if (underscore != std::string_view::npos && underscore + 1 < id.size() &&
                id.find_first_not_of("0123456789", underscore + 1) == std::string_view::npos) {
                id = id.substr(0, underscore);
            }
            ids.emplace_back(id);
        }
    }
    return ids;
}

std::vector<std::string> audioIds(const std::vector<std::string>& paths, std::string_view kind) {
    const std::string prefix = "audio/" + std::string(kind) + "/";
    std::vector<std::string> ids;
    for (const auto& path : paths) {
        if (!path.starts_with(prefix)) continue;
        if (!path.ends_with(".mp3") && !path.ends_with(".ogg") && !path.ends_with(".wav")) continue;
        const auto dot = path.rfind('.');
        if (dot < prefix.size()) continue;
        // Unlike nameIn, this keeps sub-folders in the id: "audio/music/town/day.ogg" gives
        // "town/day". The same sound in two formats gives the same id twice, which tidy merges.
        ids.push_back(path.substr(prefix.size(), dot - prefix.size()));
    }
    return ids;
}

// Sorted by code units, without repeats and without the empty text.
std::vector<std::string> tidy(std::vector<std::string> ids) {
    std::erase(ids, std::string());
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) { return utf16Less(a, b); });
    // std::unique drops only neighbouring repeats, so the sort must come before it.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

} // namespace

References::References() = default;

// The asset and built-in sets are held by pointer, so they must outlive this object; either may be
// null and then adds nothing. The module is shared and the JSON paths are kept here.
References::References(std::shared_ptr<const GameModule> module, const PathSet* assets, const PathSet* builtinFiles,
                       PathSet jsonFiles)
    : module_(std::move(module)), assets_(assets), builtinFiles_(builtinFiles), jsonFiles_(std::move(jsonFiles)) {}

std::vector<std::string> References::usablePaths() const {
    // Asset paths are taken as they are, and built-in paths lose their leading folders to match
    // them. With the theme "frost", "assets/themes/frost/sprites/orc.png" and
    // "assets/sprites/orc.png" both become "sprites/orc.png", so one path can appear more than
    // once.
    std::vector<std::string> paths;
    if (assets_ != nullptr) paths.assign(assets_->begin(), assets_->end());
    if (builtinFiles_ == nullptr) return paths;

    std::optional<std::string> themePrefix;
    // The closing "/" keeps the theme "ice" from also taking the files of "iceland".
    if (module_ && module_->info().theme) themePrefix = std::string(kThemesPrefix) + *module_->info().theme + "/";
    for (const auto& path : *builtinFiles_) {
        if (themePrefix && path.starts_with(*themePrefix)) {
            paths.push_back(path.substr(themePrefix->size()));
        } else if (!path.starts_with(kThemesPrefix) && path.starts_with(kAssetsPrefix)) {
            // Another theme's files are left out.
            paths.push_back(path.substr(kAssetsPrefix.size()));
        }
    }
    return paths;
}

std::vector<std::string> References::ids(RefKind kind, bool add) const {
    std::vector<std::string> ids;
    // A null module leaves the kinds read from its tables empty, while pictures, sounds, files and
    // themes can still be listed from the path sets.
    const GameModule* module = module_.get();
    switch (kind) {
    case RefKind::tile:
        if (module) addKeys(ids, module->tiles());
        break;
    case RefKind::item:
        if (module) addKeys(ids, module->items());
        break;
    case RefKind::spell:
        if (module) addKeys(ids, module->spells());
        break;
    case RefKind::monster:
        if (module) addKeys(ids, module->monsters());
        break;
    case RefKind::klass:
        if (module) addKeys(ids, module->classes());
        break;
    case RefKind::arena:
        if (module) addKeys(ids, module->arenas());
        break;
    case RefKind::variable:
        if (module) {
            addKeys(ids, module->variables());
            // A form's "add" field may also change the party's gold and food.
            if (add) ids.insert(ids.end(), {"gold", "food"});
        }
        break;
    case RefKind::map:
        if (module) addKeys(ids, module->maps());
        break;
    case RefKind::dungeon:
        if (module) addKeys(ids, module->dungeons());
        break;
    case RefKind::place:
        // An id used by both a map and a dungeon is listed once after tidy.
        if (module) {
            addKeys(ids, module->maps());
            addKeys(ids, module->dungeons());
        }
        break;
    case RefKind::shop:
        if (module) addKeys(ids, module->shops());
        break;
    case RefKind::npc:
        if (module) {
            // NPC ids are gathered across all maps without their map, so the same id on two maps
            // shows up as one entry.
            for (const auto& [id, map] : module->maps()) {
                for (const auto& npc : map.npcs) ids.push_back(npc.id);
            }
        }
        break;
    case RefKind::stat:
        if (module) {
            for (const auto& stat : module->rules().stats) ids.push_back(stat.id);
        }
        break;
    case RefKind::cutscene:
        if (module) addKeys(ids, module->cutscenes());
        break;
    case RefKind::sprite:
        ids = artIds(usablePaths(), "sprites");
        break;
    case RefKind::picture:
        ids = artIds(usablePaths(), "pictures");
        break;
    case RefKind::music:
        ids = audioIds(usablePaths(), "music");
        break;
    case RefKind::sound:
        ids = audioIds(usablePaths(), "sfx");
        break;
    case RefKind::mapFile:
    case RefKind::dungeonFile: {
        const std::string_view folder = kind == RefKind::mapFile ? "maps" : "dungeons";
        for (const auto& path : jsonFiles_) {
            // "maps/town.json" gives "town"; "maps/old/town.json" gives nothing.
            if (auto name = nameIn(path, folder, ".json")) ids.emplace_back(*name);
        }
        break;
    }
    case RefKind::theme:
        if (builtinFiles_ != nullptr) ids = themeIds(*builtinFiles_);
        break;
    case RefKind::actor:
        // A cut-scene's actors are listed by its form.
        break;
    }
    return tidy(std::move(ids));
}

std::vector<std::string> References::themeIds(const PathSet& builtinFiles) {
    std::vector<std::string> themes;
    for (const auto& path : builtinFiles) {
        if (!path.starts_with(kThemesPrefix)) continue;
        const std::string_view rest = std::string_view(path).substr(kThemesPrefix.size());
        const auto slash = rest.find('/');
        // At least four segments: "assets", "themes", the theme and a name.
        if (slash == std::string_view::npos) continue;
        const std::string theme(rest.substr(0, slash));
        // Each theme is kept once, in the order it is first met, however many files it has; ids
        // sorts the result afterwards.
        if (std::find(themes.begin(), themes.end(), theme) == themes.end()) themes.push_back(theme);
    }
    return themes;
}

} // namespace kestrune
