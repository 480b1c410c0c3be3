#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/art_catalog.hpp"

namespace kestrune {

class EditorSession;

// What the art and sound page shows and does, without widgets: the
// catalogue of the module's art and sound items with their origins, the
// origin filter, the theme and font choices, and the import and removal
// actions with the messages they end with. Theme and font are edits of
// module.json through the session; imports and removals change the module
// folder at once.
class ArtPageModel {
public:
    // One item as the page lists it.
    struct Row {
        ArtEntry entry;
        ArtOrigin origin = ArtOrigin::missing;
        // The seed of the portrait run that made the picture, for a picture
        // of the module's own made by the portrait maker.
        std::optional<int64_t> portraitSeed;
    };
    struct Group {
        std::string name;
        std::vector<const Row*> rows;
    };
    // A filter chip: "All (n)" or an origin with its count.
    struct Chip {
        std::string label;
        std::optional<ArtOrigin> origin;
        bool selected = false;
    };
    // An item of the theme or font drop-down; the empty value means none.
    struct Choice {
        std::string label;
        std::string value;
    };
    // Reads a picked file's bytes; throws when it cannot.
    using FileReader = std::function<std::string(const std::string& path)>;

    static constexpr const char* notLoadedText = "The module must load (fix errors in module.json) to list its art.";
    static constexpr const char* previewText = "The quick brown fox 0123 Gold:42";
    static constexpr std::array<ArtOrigin, 4> origins = {ArtOrigin::module, ArtOrigin::theme, ArtOrigin::builtIn,
                                                         ArtOrigin::missing};

    // The session must outlive the model. Without a reader, files are read
    // from the disk.
    explicit ArtPageModel(EditorSession& session, FileReader reader = nullptr);

    // Whether the latest validation run loaded a module: only then is there
    // a catalogue.
    bool loaded() const;
    // Reads the catalogue and origins afresh from the session.
    void reload();

    const std::vector<Row>& rows() const { return rows_; }
    std::size_t count(ArtOrigin origin) const;
    std::vector<Chip> chips() const;
    // "All" clears the filter; an origin chip sets it, or clears it when it
    // was already the filter.
    void chooseChip(std::optional<ArtOrigin> origin);
    const std::optional<ArtOrigin>& filter() const { return filter_; }
    // The rows the filter lets through, by group in the order of their first
    // row.
    std::vector<Group> groups() const;

    std::vector<Choice> themeChoices() const;
    std::size_t themeIndex() const;
    void chooseTheme(const std::string& value);
    std::vector<Choice> fontChoices() const;
    std::size_t fontIndex() const;
    void chooseFont(const std::string& value);
    // The built-in font the preview draws: the module's, or "classic".
    std::string previewFont() const;
    std::string fontNote() const;

    bool busy() const { return busy_; }

    static std::string originLabel(ArtOrigin origin);
    // "<folder>/<name>"
    static std::string itemPath(const ArtEntry& entry);
    // Every usage up to three; else the first three and " +<the rest>".
    static std::string usageText(const std::vector<std::string>& usages);
    static std::string importTitle(const ArtEntry& entry);
    static std::string portraitTooltip(int64_t seed);
    // The message after an import of `fileCount` files for an item.
    static std::string importMessage(const std::string& kind, const std::string& name, std::size_t fileCount,
                                     const std::vector<std::string>& warnings);

    // Imports the picked files (sorted by path) for an item; the message to
    // show, none when no file was picked.
    std::optional<std::string> importFiles(const std::string& kind, const std::string& name,
                                           std::vector<std::string> paths);
    // Imports each picked file as the picture named after it, in the order
    // given; none when no file was picked.
    std::optional<std::string> importPictures(const std::vector<std::string>& paths);
    // Removes the module's files of an item; none when the removal failed.
    std::optional<std::string> remove(const std::string& kind, const std::string& name);

    // The item the latest import brought in (kind and name), for the page to
    // bring into view once; taking it clears it.
    std::optional<std::pair<std::string, std::string>> takeImported() { return std::exchange(imported_, {}); }

private:
    // Runs an action with `busy` set.
    template <class Action>
    auto whileBusy(Action action);

    EditorSession& session_;
    FileReader reader_;
    std::vector<Row> rows_;
    std::optional<ArtOrigin> filter_;
    bool busy_ = false;
    std::optional<std::pair<std::string, std::string>> imported_;
};

// The file name in a picked path: the text after the last "/", every "\"
// read as "/".
std::string pickedFileName(const std::string& path);

} // namespace kestrune
