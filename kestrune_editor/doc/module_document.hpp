#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_load_result.hpp"
#include "kestrune_engine/data/module_loader.hpp"

namespace kestrune {

// The editable form of one module folder: the parsed JSON of every ".json"
// file by module path, the canonical text each file had when last read or
// written, every other file as an asset path, the files that did not parse,
// and a revision that every change raises.
//
// Pages read it through `file`, `get` and `exists`; only the edit commands
// change it, through `rawSet` and `rawInsert`, so that every change can be
// undone. Values handed out are the stored values themselves: they stay
// valid until the next change and are never changed by the caller.
class ModuleDocument {
public:
    using FileTable = std::vector<std::pair<std::string, Json>>;

    // Reads a folder: ".json" files (any letter case) are parsed, a leading
    // byte-order mark dropped; a file that is not valid JSON is kept as a
    // parse error; every other file is an asset. Opening changes no file.
    static ModuleDocument open(DirectoryFileStore store);

    // A document over copies of the given files, none of them saved yet, so
    // the first `save` writes them all. A path given twice keeps its first
    // place and takes the later value. Fails on a path that is not a module
    // path ("not a module path: <path>").
    static ModuleDocument fromJson(const FileTable& files, DirectoryFileStore store);

    const DirectoryFileStore& store() const { return store_; }
    // Paths of the parsed files: sorted at open, new files at the end.
    const std::vector<std::string>& filePaths() const { return order_; }
    // Canonical text of a file as last read or written; none when unsaved.
    const std::string* savedText(std::string_view path) const;
    const std::set<std::string, std::less<>>& assets() const { return assets_; }
    // Per file that did not parse: "invalid JSON: <message> (offset N)", in
    // the sorted order of their paths.
    const std::vector<std::pair<std::string, std::string>>& parseErrors() const { return parseErrors_; }
    int64_t revision() const { return revision_; }
    // Counts the changes other than to the cells of a grid (the "rows" and
    // "legend" of a map, an arena or a dungeon room, and a dungeon's levels
    // and legend). What is built from the module's entities alone, such as
    // the module tree, need only be built again when this moved, so painting
    // does not rebuild it.
    int64_t entityRevision() const { return entityRevision_; }

    // The parsed content of a file; null when the module has no such file.
    const Json* file(std::string_view path) const;
    // The value at a path; null when there is none.
    const Json* get(const JsonPath& path) const;
    // Whether the path names a stored value (a member holding null exists).
    bool exists(const JsonPath& path) const;
    // The same path with ids in list positions ("npcs", "bob") replaced by
    // the index of the list element whose "id" is that text.
    JsonPath resolve(const JsonPath& path) const;

    // Why the document refuses every change of a file, or none. A file that
    // did not parse is held only on disk, so a change would replace the
    // author's text with the change alone: "<path> could not be read: fix or
    // remove it first". A path that is not a module path could never be
    // saved, and would stop every later save: "not a module path: <path>".
    std::optional<std::string> changeRefusal(std::string_view file) const;
    // The words of that refusal for a file that did not parse, for those who
    // refuse such a file before trying to change it.
    static std::string unreadableRefusal(std::string_view file);

    // For the edit commands only. Stores a copy of the value at the path, or
    // removes what is there. A one-key path in a missing (or null) file
    // creates the file as an object. Raises the revision, also when it fails
    // with "no container for <path>"; a file that `changeRefusal` refuses
    // fails with that reason and changes nothing, the revision included.
    void rawSet(const JsonPath& path, const Json& value, bool remove = false);
    // For the edit commands only. Inserts a copy of the value into the list
    // before the index (0 <= index <= length), raising the revision; fails
    // with the file's `changeRefusal`, or with "no list slot
    // <path>[<index>]", and no change otherwise.
    void rawInsert(const JsonPath& list, int64_t index, const Json& value);

    // The changed files: parsed files whose canonical text differs from their
    // saved text, and removed files that were saved. Kept between changes.
    const std::set<std::string, std::less<>>& dirtyFiles() const;
    bool isDirty() const { return !dirtyFiles().empty(); }

    // Writes every changed file as its canonical text and deletes every
    // removed one, in sorted order of paths; returns those paths. A failure
    // ("cannot write <path>: <reason>") stops the save: the files done before
    // it count as saved. A file that did not parse is never written.
    std::vector<std::string> save();

    // An in-memory source of the canonical text of every parsed file, for the
    // engine's loader; assets and unparsable files are not in it.
    MemoryModuleSource toSource() const;

    // Runs the engine's loader and validator over the parsed files, as over
    // `toSource`. The files that did not parse lead the errors ("<path>:
    // invalid JSON: ..."), in reverse order of their paths; the loader is told
    // they are there but unreadable, so such a file has that one line and
    // never "file not found" besides (where `toSource` alone would give it),
    // nor an unknown map or dungeon where a listed place of it is named.
    // Each file's canonical text and its parsed value are kept from one run to
    // the next: only the files changed since (and then only those whose text
    // differs) are encoded and parsed again. Not for two threads at once.
    ModuleLoadResult validate() const;

    // Writes an art or sound file at once, outside the undo history. Refuses
    // a ".json" path with "not an asset: <path>".
    void writeAsset(std::string_view path, std::string_view bytes);
    // Deletes an asset file; nothing for a path that is not an asset.
    void deleteAsset(std::string_view path);

private:
    explicit ModuleDocument(DirectoryFileStore store);

    Json* locate(const JsonPath& path);
    bool unparsed(std::string_view file) const;
    void requireChangeable(std::string_view file) const;
    void markChanged(const std::string& path);
    void putFile(const std::string& path, Json value);
    void dropFile(const std::string& path);

    DirectoryFileStore store_;
    std::map<std::string, Json, std::less<>> content_;
    std::vector<std::string> order_;
    std::map<std::string, std::string, std::less<>> savedText_;
    std::set<std::string, std::less<>> assets_;
    std::vector<std::pair<std::string, std::string>> parseErrors_;
    int64_t revision_ = 0;
    int64_t entityRevision_ = 0;

    // The changed-file set is asked for on every rebuild of the window, so it
    // is kept, and only the files changed or saved since it was last computed
    // are encoded again.
    mutable std::set<std::string, std::less<>> dirtyCache_;
    mutable std::set<std::string, std::less<>> touched_;

    // What the last validation read of each file: its canonical text and the
    // value parsed from it, and the files changed since.
    struct Validated {
        std::string text;
        ModuleLoader::ParsedFile parsed;
    };
    void refreshValidated() const;
    mutable std::map<std::string, Validated, std::less<>> validated_;
    mutable std::set<std::string, std::less<>> unvalidated_;
};

// Whether the path lies in the cells of a grid: a map's, an arena's or a
// dungeon room's "rows" or "legend", or a dungeon's "levels" or "legend".
bool holdsGridCells(const JsonPath& path);

} // namespace kestrune
