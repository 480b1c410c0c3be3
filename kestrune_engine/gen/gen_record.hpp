#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/file_lookup.hpp"

namespace kestrune {

struct GenItem;

// Finds generated things in files that do not change while it is used:
// each list is indexed by id the first time one of its entities is asked
// for, so that the many things of one long list are found in one pass over
// it instead of one pass each.
class ThingFinder {
public:
    explicit ThingFinder(FileLookup files) : files_(std::move(files)) {}

    const FileLookup& files() const { return files_; }
    // As GenItem::current.
    const Json* current(const GenItem& item) const;

private:
    FileLookup files_;
    // Path, then list key: the first entity of each id.
    mutable std::unordered_map<std::string, std::unordered_map<std::string, std::unordered_map<std::string, const Json*>>>
        lists_;
};

// One generated thing of a run: a whole JSON file (no list), an entity of a
// file's list (list and id set), or an asset such as a picture (no list, a
// path not ending in ".json"), whose hash covers the file's bytes.
struct GenItem {
    std::string path;
    std::optional<std::string> list;
    std::optional<std::string> id;
    // jsonHash of the thing as generated, or bytesHash of an asset's bytes.
    std::string hash;

    // Throws GenTypeError for a "list" or "id" that is present but not text.
    static GenItem fromJson(const Json& value);
    Json toJson() const;

    // The thing's present value in the files; nullptr for an asset, a missing
    // file or a missing entity. An entity is the first object of the file's
    // list whose "id" is the text id.
    const Json* current(const FileLookup& files) const;
    const Json* current(const ThingFinder& finder) const { return finder.current(*this); }

    bool same(const std::string& otherPath, const std::optional<std::string>& otherList,
              const std::optional<std::string>& otherId) const;
    bool same(const GenItem& other) const { return same(other.path, other.list, other.id); }

    // No list and a path that does not end in ".json" (compared exactly).
    bool isAsset() const;
};

// One recorded generation run.
struct GenRun {
    std::string id;  // "run_" and a decimal number
    std::string tool;
    std::string date;  // year-month-day, empty when the run has no date
    std::optional<std::string> main;  // the file shown when the run ended
    int64_t seed = 0;
    Json params = Json::object();
    std::vector<GenItem> items;

    // Throws GenTypeError for a present value of the wrong kind.
    static GenRun fromJson(const Json& value);
    Json toJson() const;
};

// A run and one of its items, found in a record. The pointers stay valid
// until the record is changed.
struct GenMatch {
    const GenRun* run = nullptr;
    const GenItem* item = nullptr;
};

// What a run's tool is called where the author reads of it: the name of the
// generator that made it as its menu gives it ("Generate townsfolk" for
// "folk", "Finish my adventure" for "finish"), else the tool id.
std::string toolLabel(const std::string& tool);

// The record of generation runs kept in generator.json, oldest run first.
// One thing is recorded by exactly its newest run.
class GenRecord {
public:
    std::vector<GenRun> runs;

    // A value that is not an object gives an empty record; elements of
    // "runs" that are not objects are skipped. Throws GenTypeError for a
    // present value of the wrong kind.
    static GenRecord fromJson(const Json& value);
    // The same reading for the editor, whose marks must never stop it: a run
    // that fails to read is passed over, and the other runs are kept.
    static GenRecord fromJsonOrEmpty(const Json& value) noexcept;

    // {"version": 1, "runs": [...]}
    Json toJson() const;

    // Appends the run after taking its things away from the older runs and
    // dropping the runs left empty. The new run is kept even without items.
    void add(GenRun run);

    // One more than the largest number of the ids "run_<digits>"; run_1 for
    // an empty record. Ids of another form are ignored.
    std::string nextRunId() const;

    // The newest item with exactly this path, list and id.
    std::optional<GenMatch> find(const std::string& path, const std::optional<std::string>& list = std::nullopt,
                                 const std::optional<std::string>& id = std::nullopt) const;

    // Whether the thing changed since it was generated. A thing that is gone,
    // and an asset, never count as edited.
    static bool edited(const GenItem& item, const FileLookup& files);
    static bool edited(const GenItem& item, const ThingFinder& finder);

    // The newest run that made the file and showed it: its main file is the
    // path and it records the file whole. nullptr when there is none. Valid
    // until the record is changed.
    const GenRun* runFor(const std::string& path) const;

    // Drops the JSON items whose thing no longer exists, then the empty runs.
    // A file among `unreadable` is there but did not parse: what it holds
    // cannot be told gone, so it counts as there and unchanged and its items
    // stay.
    void prune(const FileLookup& files, const std::set<std::string>& unreadable = {});
    void prune(const ThingFinder& finder, const std::set<std::string>& unreadable = {});

    // Drops the asset items whose file is not among the asset paths, then the
    // empty runs.
    void pruneAssets(const std::set<std::string>& assetPaths);

private:
    void dropEmptyRuns();
};

} // namespace kestrune
