/*
 * Works out what a module's art and sound listing shows and carries out its imports, removals and
 * theme or font choices. A reload turns the session's loaded module into rows, and the chips,
 * counts and groups are computed from those rows on demand, so they show a change only after the
 * next reload. Theme and font are not cached: they are read from the session at each call and
 * written back as keys of module.json. Imports and removals go through the session with a busy
 * flag held, and their exceptions end here as message text or as no message.
 */
#include "kestrune_editor/ui/art_page_model.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/builtin_fonts.hpp"
#include "kestrune_engine/gen/gen_record.hpp"

namespace kestrune {

namespace {

constexpr const char* kPictureAction = "\"Show long text or a picture\"";

// The path is taken as UTF-8 by way of u8string, so names with non-ASCII letters open whatever the
// platform's narrow encoding is. Binary mode keeps image and sound bytes free of newline
// translation.
std::string readDiskFile(const std::string& path) {
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file also ends the iterator loop, so only the bad bit tells a read
    // error from a complete read.
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

// Kinds for which several picked files are frames of one item. The import title and the import
// message both word themselves by this.
bool keepsFrames(const std::string& kind) { return kind == "tiles" || kind == "sprites"; }

// The seed of the portrait run that made the picture file: the newest run
// that recorded the file, when it is the portrait maker's.
std::optional<int64_t> portraitSeedOf(const Json* record, const std::string& path) {
    if (record == nullptr) return std::nullopt;
    const GenRecord runs = GenRecord::fromJsonOrEmpty(*record);
    const auto match = runs.find(path);
    if (!match || match->run->tool != "portrait") return std::nullopt;
    return match->run->seed;
}

JsonPath moduleKey(const char* key) { return JsonPath("module.json", {std::string(key)}); }

} // namespace

// Works on a copy so that both slash styles can be treated as one: "C:\art\hero.png" becomes
// "C:/art/hero.png" and gives "hero.png". A path that ends in a slash gives an empty name.
std::string pickedFileName(const std::string& path) {
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

ArtPageModel::ArtPageModel(EditorSession& session, FileReader reader) : session_(session), reader_(std::move(reader)) {
    // Calling an empty std::function throws, so the disk reader fills the gap before any import
    // can run.
    if (!reader_) reader_ = readDiskFile;
    reload();
}

bool ArtPageModel::loaded() const {
    const ModuleLoadResult* result = session_.loadResult();
    return result != nullptr && result->module.has_value();
}

// Rows are cleared before the loaded check, so a module that stops loading leaves an empty list
// and no stale rows. The filter is left as it was. Pointers handed out by groups() point into
// these rows and are invalid after this call.
void ArtPageModel::reload() {
    rows_.clear();
    if (!loaded()) return;
    const ModuleDocument& doc = session_.document();
    const auto theme = session_.theme();
    const Json* record = doc.file("generator.json");
    for (ArtEntry& entry : artCatalog(*session_.loadResult()->module, doc.assets())) {
        Row row;
        row.origin = artOriginOf(entry.kind, entry.name, doc.assets(), session_.builtinFiles(), theme);
        if (entry.kind == "pictures" && row.origin == ArtOrigin::module) {
            row.portraitSeed = portraitSeedOf(record, "pictures/" + entry.name + ".png");
        }
        // The entry is moved last because the origin and the portrait seed above still read its
        // kind and name.
        row.entry = std::move(entry);
        rows_.push_back(std::move(row));
    }
}

std::size_t ArtPageModel::count(ArtOrigin origin) const {
    return static_cast<std::size_t>(
        std::count_if(rows_.begin(), rows_.end(), [origin](const Row& row) { return row.origin == origin; }));
}

std::vector<ArtPageModel::Chip> ArtPageModel::chips() const {
    std::vector<Chip> chips;
    // The chip totals count all rows, not just those the current filter lets through, so they stay
    // the same while the user switches filters.
    chips.push_back(Chip{"All (" + std::to_string(rows_.size()) + ")", std::nullopt, !filter_.has_value()});
    for (const ArtOrigin origin : origins) {
        chips.push_back(
            Chip{originLabel(origin) + " (" + std::to_string(count(origin)) + ")", origin, filter_ == origin});
    }
    return chips;
}

void ArtPageModel::chooseChip(std::optional<ArtOrigin> origin) {
    // With the theme filter set, choosing theme again gives none, while choosing module replaces
    // it. An empty origin always gives none.
    filter_ = origin && filter_ != origin ? origin : std::nullopt;
}

std::vector<ArtPageModel::Group> ArtPageModel::groups() const {
    std::vector<Group> groups;
    for (const Row& row : rows_) {
        if (filter_ && row.origin != *filter_) continue;
        auto group =
            std::find_if(groups.begin(), groups.end(), [&row](const Group& g) { return g.name == row.entry.group; });
        // insert returns an iterator to the new group, which stays usable even when the vector had
        // to reallocate; the old end iterator would not.
        if (group == groups.end()) group = groups.insert(groups.end(), Group{row.entry.group, {}});
        group->rows.push_back(&row);
    }
    return groups;
}

std::vector<ArtPageModel::Choice> ArtPageModel::themeChoices() const {
    std::vector<Choice> choices{{"(default fantasy art)", ""}};
    std::vector<std::string> themes = References::themeIds(session_.builtinFiles());
    std::sort(themes.begin(), themes.end());
    for (const std::string& theme : themes) choices.push_back({theme, theme});
    const auto own = session_.theme();
    // A theme the module names but the built-in files lack is added at the end, so that
    // themeIndex() can still find it and the drop-down shows what module.json holds.
    if (own && std::find(themes.begin(), themes.end(), *own) == themes.end()) choices.push_back({*own, *own});
    return choices;
}

std::size_t ArtPageModel::themeIndex() const {
    const auto own = session_.theme();
    const auto choices = themeChoices();
    for (std::size_t i = 0; own && i < choices.size(); ++i) {
        if (choices[i].value == *own) return i;
    }
    // Index 0 is the entry with the empty value, which stands for no choice of the module's own.
    return 0;
}

void ArtPageModel::chooseTheme(const std::string& value) {
    session_.set(moduleKey("theme"), value.empty() ? Json(nullptr) : Json(value));
}

std::vector<ArtPageModel::Choice> ArtPageModel::fontChoices() const {
    std::vector<Choice> choices{{"(theme font, else Classic)", ""}};
    for (const BuiltinFont& font : BuiltinFonts::all()) choices.push_back({font.name, font.id});
    const auto own = session_.font();
    // Keeps an unrecognised font id selectable under its own value, marked in the label only, so
    // fontIndex() finds it instead of falling back to 0.
    if (own && BuiltinFonts::byId(*own) == nullptr) choices.push_back({*own + " (unknown)", *own});
    return choices;
}

std::size_t ArtPageModel::fontIndex() const {
    const auto own = session_.font();
    const auto choices = fontChoices();
    for (std::size_t i = 0; own && i < choices.size(); ++i) {
        if (choices[i].value == *own) return i;
    }
    return 0;
}

void ArtPageModel::chooseFont(const std::string& value) {
    session_.set(moduleKey("font"), value.empty() ? Json(nullptr) : Json(value));
}

std::string ArtPageModel::previewFont() const { return session_.font().value_or("classic"); }

// Checked in order of precedence: the module's own font file wins over a chosen font, and a chosen
// font over the fallback text. An id that no built-in font has also ends at the fallback text.
std::string ArtPageModel::fontNote() const {
    if (session_.document().assets().contains("fonts/font_8x8.png")) {
        return "the module's own fonts/font_8x8.png is used instead (remove it below to use this font)";
    }
    const auto own = session_.font();
    if (own) {
        if (const BuiltinFont* font = BuiltinFonts::byId(*own)) return font->description;
    }
    return "the theme's font if it has one, else Classic";
}

std::string ArtPageModel::originLabel(ArtOrigin origin) {
    switch (origin) {
    case ArtOrigin::module: return "module file";
    case ArtOrigin::theme: return "theme";
    case ArtOrigin::builtIn: return "built-in";
    case ArtOrigin::missing: return "missing";
    }
    return "missing";
}

std::string ArtPageModel::itemPath(const ArtEntry& entry) { return artFolder(entry.kind) + "/" + entry.name; }

std::string ArtPageModel::usageText(const std::vector<std::string>& usages) {
    if (usages.size() <= 3) return join(usages, ", ");
    // Five usages a to e read "a, b, c +2".
    return join({usages.begin(), usages.begin() + 3}, ", ") + " +" + std::to_string(usages.size() - 3);
}

std::string ArtPageModel::importTitle(const ArtEntry& entry) {
    return std::string("Import ") + (keepsFrames(entry.kind) ? "one image, or several frames" : "a file") + " for " +
           entry.name;
}

std::string ArtPageModel::portraitTooltip(int64_t seed) {
    return "Made by the portrait maker (seed " + std::to_string(seed) + ")";
}

std::string ArtPageModel::importMessage(const std::string& kind, const std::string& name, std::size_t fileCount,
                                        const std::vector<std::string>& warnings) {
    // An item of a kind that keeps one file takes the first file picked; the
    // message says so instead of counting frames that were not written.
    const bool oneFile = !keepsFrames(kind) && fileCount > 1;
    std::string leftOut;
    if (oneFile) {
        // Four files picked for a one-file item give "the other 3 picked files were not used"; two
        // need the singular wording.
        leftOut = fileCount == 2 ? "the other picked file was not used"
                                 : "the other " + std::to_string(fileCount - 1) + " picked files were not used";
        leftOut += ": this item keeps one file.";
    }
    // Three files for a tile give "Imported 3 frames as grass (saved now).", while three for a
    // one-file kind report 1 file and add the left-out note.
    if (warnings.empty()) {
        if (oneFile) return "Imported 1 file as " + name + " (saved now); " + leftOut;
        const std::string what = fileCount == 1 ? "1 file" : std::to_string(fileCount) + " frames";
        return "Imported " + what + " as " + name + " (saved now).";
    }
    std::string message = "Imported with warnings (saved now): " + join(warnings, "; ");
    if (oneFile) message += "; " + leftOut;
    return message;
}

template <class Action>
auto ArtPageModel::whileBusy(Action action) {
    busy_ = true;
    // The destructor clears the flag on a normal return and on an exception alike. It clears
    // without restoring an earlier value, so a nested call would end the busy state of the outer
    // one.
    struct Clear {
        bool& busy;
        ~Clear() { busy = false; }
    } clear{busy_};
    return action();
}

std::optional<std::string> ArtPageModel::importFiles(const std::string& kind, const std::string& name,
                                                     std::vector<std::string> paths) {
    // Sorting fixes the frame order regardless of the order the files were picked in. It compares
    // plain strings, so "walk10.png" comes before "walk2.png".
    std::sort(paths.begin(), paths.end());
    if (paths.empty()) return std::nullopt;
    return whileBusy([&]() -> std::optional<std::string> {
        try {
            std::vector<ImportedFile> files;
            // Every file is read before the session is called, so one unreadable file ends the
            // import with nothing handed over.
            for (const std::string& path : paths) files.push_back(ImportedFile{pickedFileName(path), reader_(path)});
            const auto warnings = session_.importArt(kind, name, files);
            // Set only once the import has succeeded; a failed one leaves the earlier value in
            // place.
            imported_ = std::pair{kind, name};
            return importMessage(kind, name, files.size(), warnings);
        } catch (const std::exception& failure) {
            return "Import failed: " + std::string(failure.what());
        }
    });
}

std::optional<std::string> ArtPageModel::importPictures(const std::vector<std::string>& paths) {
    if (paths.empty()) return std::nullopt;
    return whileBusy([&]() -> std::optional<std::string> {
        std::vector<std::string> imported;
        std::vector<std::string> failures;
        for (const std::string& path : paths) {
            const std::string fileName = pickedFileName(path);
            const std::string id = pictureIdFromFile(fileName);
            // The try sits inside the loop, so a picture that fails is noted and the remaining
            // ones are still imported.
            try {
                session_.importArt("pictures", id, {ImportedFile{fileName, reader_(path)}});
                // Of several pictures, the first that succeeded is the one to bring into view.
                if (imported.empty()) imported_ = std::pair{std::string("pictures"), id};
                imported.push_back(id);
            } catch (const std::exception& failure) {
                failures.push_back(failure.what());
            }
        }
        std::vector<std::string> parts;
        if (!imported.empty()) {
            const bool many = imported.size() > 1;
            parts.push_back(std::string("Imported picture") + (many ? "s" : "") + " " + join(imported, ", ") +
                            " (pick " + (many ? "them" : "it") + " in a " + kPictureAction + " action).");
        }
        if (!failures.empty()) parts.push_back("Not imported: " + join(failures, "; "));
        // With both kinds of result the text holds two sentences, the imported ids first and then
        // the failures; with one kind, join adds no stray space.
        return join(parts, " ");
    });
}

std::optional<std::string> ArtPageModel::remove(const std::string& kind, const std::string& name) {
    return whileBusy([&]() -> std::optional<std::string> {
        try {
            session_.removeArt(kind, name);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        return "Removed the module file(s) of " + name + " (deleted now; Undo does not bring them back).";
    });
}

} // namespace kestrune
