#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/gen/content_kit.hpp"
#include "kestrune_engine/gen/file_lookup.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/name_gen.hpp"
#include "kestrune_engine/gen/tile_kit.hpp"

namespace kestrune {

// The module's files as a run finds them, by module path. Runs never change
// them, so several runs (the candidate seeds of one adventure) share one
// snapshot instead of copying the module each. A file that did not parse is
// there as null: its path is taken, and nothing of it can be read.
using GenFiles = std::map<std::string, Json>;

// What a run ends with: whole-file edits (none deletes the file), in the
// order the run first changed them, generator.json included.
struct GenResult {
    std::vector<std::pair<std::string, std::optional<Json>>> files;
    std::string title;
    std::optional<std::string> show;
    std::vector<std::string> notes;
    int64_t seed = 0;
};

// One generation run: a change set over a snapshot of the module's files,
// through which every generator reads and writes. Nothing outside changes
// while it works; `finish` turns it into a GenResult and records the run in
// generator.json. A run lives on one thread and is neither copied nor moved
// (its content kit reads the files through it).
class GenWork {
public:
    // A generated thing: a whole file (no list) or an entity of a file's list.
    struct Item {
        std::string path;
        std::optional<std::string> list;
        std::optional<std::string> id;
    };

    GenWork(std::shared_ptr<const GenFiles> files, std::string date, Json params, int64_t seed, std::string tool);
    GenWork(const GenWork&) = delete;
    GenWork& operator=(const GenWork&) = delete;

    const GenFiles& files() const { return *files_; }
    const std::string& tool() const { return tool_; }
    const std::string& date() const { return date_; }
    int64_t seed() const { return seed_; }
    const Json& params() const { return params_; }
    // The answers recorded with the run; a run may add what it decided (the
    // id of the place it made) before it finishes.
    Json& params() { return params_; }

    // The file as the run has it now: its changed value, nullptr once
    // deleted, else the module's file; nullptr when there is none. Callers
    // change files only through the operations below.
    const Json* read(const std::string& path) const;
    // The same as a lookup, for the kits and the run record.
    FileLookup lookup() const;
    // The present files: the module's in their order, then the new ones in
    // the order they were first changed; deleted files left out.
    std::vector<std::string> presentPaths() const;
    // The module's files that did not parse (null in the files) and that the
    // run has not written since: there all the same, though `read` finds
    // nothing of them.
    std::set<std::string> unreadable() const;

    // The file's writable object in the change set, copied from the module
    // on first use (an empty object when the module's value is not one).
    // GenTypeError for a file the run deleted.
    Json& edit(const std::string& path);
    // Stores a copy as the file's whole value and records the file as
    // generated; brings back a deleted file.
    void putFile(const std::string& path, const Json& value);
    // Inserts, or replaces in place by "id", an object of the file's list
    // and records it as generated.
    void putEntity(const std::string& path, const std::string& listKey, const Json& entity);
    // Removes the list's objects with the id and releases their names and
    // ids.
    void removeEntity(const std::string& path, const std::string& listKey, const std::string& id);
    // Marks the file deleted; a map or dungeon is also unlisted from
    // module.json and its names and ids are released.
    void deleteFile(const std::string& path);
    // Lists the id in module.json under "maps" or "dungeons".
    void addPlace(const std::string& listKey, const std::string& id);

    // New unique ids made from names, marked used.
    std::string npcId(std::string_view name);
    std::string placeId(std::string_view name);
    std::string shopId(std::string_view name);

    // Whether the module's file may be replaced without losing the author's
    // work: new, or generated and unchanged since.
    bool isGenerated(const std::string& path) const;

    // The naming and townsfolk style: params "names", else the theme.
    std::optional<std::string> style() const;
    Rng rng(std::string_view stream) const;

    TileKit& tiles() { return tiles_; }
    NameGen& names() { return names_; }
    const ContentKit& content() const { return content_; }

    InsertionSet<std::string>& npcIds() { return npcIds_; }
    InsertionSet<std::string>& shopIds() { return shopIds_; }
    InsertionSet<std::string>& placeIds() { return placeIds_; }

    std::vector<std::string> changedPaths() const;
    const std::vector<Item>& items() const { return items_; }
    std::vector<std::string>& log() { return log_; }

    // Ends the run: drops entrances to deleted places, appends the added
    // tiles, hashes the generated things and records the run. The record
    // keeps what it holds of a file that did not parse, which the run could
    // not read and so never judged gone.
    GenResult finish(const std::string& title, const std::optional<std::string>& show = std::nullopt);

    // Removes what an earlier run made and the author did not change, but
    // never what lies in `keep` (files this run writes again), tiles or
    // arenas, nor a thing that a file staying in the module still names.
    // What the earlier runs that showed the same file left is judged again
    // with it. A person of a file in `keep` whom a staying file names keeps
    // their id and name, and `finish` brings them into the file the run
    // wrote there. Returns how many files and entities it removed.
    int removeRun(const GenRun& run, const std::set<std::string>& keep = {});

private:
    struct Change {
        std::string path;
        // nullptr marks a deleted file; the object stays put, so references
        // handed out by edit() survive later changes.
        std::unique_ptr<Json> value;
    };

    // A person of a file the run writes again, owed to it by removeRun.
    struct Carried {
        std::string path;
        // As the person stood in the old file.
        Json person;
        // As the person came into the new file; none when they did not.
        std::optional<Json> placed;
    };

    Change* change(const std::string& path);
    const Change* change(const std::string& path) const;
    Change& store(const std::string& path);
    const Json* baseFile(const std::string& path) const;

    void record(const std::string& path, const std::optional<std::string>& list = std::nullopt,
                const std::optional<std::string>& id = std::nullopt);
    void dropItems(const std::string& path, const std::optional<std::string>& list,
                   const std::optional<std::string>& id);
    // Removes the list's objects whose id is one of the ids, in one pass.
    void removeEntities(const std::string& path, const std::string& listKey,
                        const std::unordered_set<std::string>& ids);
    // deleteFile of every path, with module.json's lists cut in one pass.
    void deleteFiles(const std::vector<std::string>& paths);
    void forget(const Json* name);
    void forgetFile(const Json* value);
    // Gives the earlier runs' files that this run changed, and that were
    // unedited when it began, the hash of their end state; the same for the
    // people carried into a new file.
    void carryHashes(GenRecord& record) const;
    // Puts every carried person into the file the run wrote at their path,
    // on the free cell nearest to where they stood, unless the file has a
    // person of their id already.
    void placeCarried();
    // Names in the log the places that an entrance led to when the run
    // began and none leads to now.
    void noteLostWaysIn();

    std::shared_ptr<const GenFiles> files_;
    std::string date_;
    Json params_;
    int64_t seed_;
    std::string tool_;

    std::vector<Change> changes_;
    std::unordered_map<std::string, std::size_t> changeIndex_;
    std::vector<Item> items_;
    std::vector<std::string> log_;
    std::vector<Carried> carried_;

    ContentKit content_;
    TileKit tiles_;
    NameGen names_;
    InsertionSet<std::string> npcIds_;
    InsertionSet<std::string> shopIds_;
    InsertionSet<std::string> placeIds_;
};

// The id of a path "maps/<id>.json" or "dungeons/<id>.json" (ids of a-z, 0-9
// and "_"), with the list key "maps" or "dungeons"; none for other paths.
std::optional<std::pair<std::string, std::string>> placeOfPath(std::string_view path);

} // namespace kestrune
