/*
 * Keeps the record of generation runs: turns it to and from JSON, numbers new runs, and tells
 * which run an item belongs to and whether the thing has changed since. An item is addressed by
 * path, list and id, and carries a hash that `edited` compares with the hash of the present value.
 * `add` takes items away from older runs before it appends the new one, and lookups go from the
 * newest run back. Pruning drops items whose thing is gone, then the runs left empty. Pointers
 * from `find` and `runFor` lead into `runs` and must not be kept across a change to it.
 */
#include "kestrune_engine/gen/gen_record.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"

namespace kestrune {

namespace {

// A missing member goes through `textOf` as a null value, so a run without an "id" gets the text
// "null" and is not refused.
std::string textMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    return textOf(it == object.end() ? Json() : *it);
}

std::optional<std::string> optionalText(const Json& object, const char* key) {
    const std::string* text = stringMember(object, key);
    if (!text) return std::nullopt;
    return *text;
}

// An absent or null seed reads as 0, and a real loses its fraction toward zero: -2.7 gives -2.
int64_t truncatedSeed(const Json& object) {
    const Json* seed = memberOf(object, "seed");
    if (!seed) return 0;
    if (!seed->is_number()) throw GenTypeError("\"seed\" is not a number");
    if (isWholeNumber(*seed)) return wholeNumber(*seed);
    const double d = seed->get<double>();
    // NaN fails both range comparisons below, so it must be caught before the cast, which is
    // undefined for it.
    if (std::isnan(d)) return 0;
    // Reals beyond the int64 range are held at its ends.
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    // The bound is 2^63, which a double holds exactly; the largest int64 has no exact double,
    // hence >= against the next value up.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(std::trunc(d));
}

// The number of a "run_<digits>" id as its digits without leading zeros; none
// for an id of another form. Kept as text so that no number is too large.
std::optional<std::string> runNumber(const std::string& id) {
    // "run_007" gives "7" and "run_000" gives "0"; "run_" alone and "run_7b" give none.
    static constexpr std::string_view kPrefix = "run_";
    if (id.size() <= kPrefix.size() || id.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    const std::string digits = id.substr(kPrefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : digits.substr(first);
}

// Valid only for digits without leading zeros, as `runNumber` returns them: then the longer text
// is the larger number, so "9" comes before "10", which plain text order would reverse.
bool numberLess(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// Adds one from the last digit, carrying over nines: "199" becomes "200", and "99" turns to "00"
// and gets a 1 in front, "100".
std::string plusOne(std::string digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// One text per (path, list, id): each part is written with its length, and
// an absent list or id as "-", so that no two items share a key.
std::string itemKey(const GenItem& item) {
    std::string key;
    const auto part = [&key](const std::optional<std::string>& text) {
        if (!text) {
            key += "-";
            return;
        }
        // Path "a.json", list "npcs" and no id give "6:a.json4:npcs-".
        key += std::to_string(text->size());
        key += ':';
        key += *text;
    };
    part(item.path);
    part(item.list);
    part(item.id);
    return key;
}

} // namespace

GenItem GenItem::fromJson(const Json& value) {
    GenItem item;
    item.path = textMember(value, "path");
    item.list = optionalText(value, "list");
    item.id = optionalText(value, "id");
    item.hash = textMember(value, "hash");
    return item;
}

Json GenItem::toJson() const {
    Json out = Json::object();
    out["path"] = path;
    if (list) out["list"] = *list;
    if (id) out["id"] = *id;
    out["hash"] = hash;
    return out;
}

// Without a list the whole file is the thing; with a list it is the first entity there whose id
// matches, and a list without an id finds nothing. The result points into the document that the
// lookup returned.
const Json* GenItem::current(const FileLookup& files) const {
    if (isAsset()) return nullptr;
    const Json* file = files(path);
    if (!file || file->is_null()) return nullptr;
    if (!list) return file;
    if (!file->is_object()) return nullptr;
    const auto entities = file->find(*list);
    if (entities == file->end() || !entities->is_array() || !id) return nullptr;
    for (const auto& entity : *entities) {
        if (hasStringId(entity, *id)) return &entity;
    }
    return nullptr;
}

// Gives the answer of `GenItem::current` but scans each list once: the first question about a path
// and list builds an index by id, and later ones only look it up. The index holds pointers into
// the documents, so these must not change while the finder is in use.
const Json* ThingFinder::current(const GenItem& item) const {
    if (!item.list) return item.current(files_);
    if (item.isAsset() || !item.id) return nullptr;
    auto& byList = lists_[item.path];
    auto found = byList.find(*item.list);
    if (found == byList.end()) {
        std::unordered_map<std::string, const Json*> ids;
        const Json* file = files_(item.path);
        const Json* entities = file && file->is_object() ? memberOf(*file, *item.list) : nullptr;
        if (entities && entities->is_array()) {
            for (const Json& entity : *entities) {
                if (!entity.is_object()) continue;
                const auto id = entity.find("id");
                // `try_emplace` keeps the first of two entities with the same id, the one the
                // plain scan in `GenItem::current` would return.
                if (id != entity.end() && id->is_string()) ids.try_emplace(id->get<std::string>(), &entity);
            }
        }
        // Stored even when the file or list is missing, so that a miss is not looked up again.
        found = byList.emplace(*item.list, std::move(ids)).first;
    }
    const auto entity = found->second.find(*item.id);
    return entity == found->second.end() ? nullptr : entity->second;
}

bool GenItem::same(const std::string& otherPath, const std::optional<std::string>& otherList,
                   const std::optional<std::string>& otherId) const {
    return path == otherPath && list == otherList && id == otherId;
}

// An item with a list is never an asset, whatever its path. Without one the ending decides, by
// exact case: "a.png" is an asset, "a.json" is not.
bool GenItem::isAsset() const {
    static constexpr std::string_view kJson = ".json";
    const bool json = path.size() >= kJson.size() && path.compare(path.size() - kJson.size(), kJson.size(), kJson) == 0;
    return !list && !json;
}

// Throws GenTypeError when a typed field has the wrong kind, while elements of "items" that are no
// objects are skipped.
GenRun GenRun::fromJson(const Json& value) {
    GenRun run;
    run.id = textMember(value, "id");
    run.tool = textMember(value, "tool");
    run.seed = truncatedSeed(value);
    if (const Json* date = memberOf(value, "date")) run.date = textOf(*date);
    run.main = optionalText(value, "main");
    if (const Json* params = objectMember(value, "params")) run.params = *params;
    if (const Json* items = listMember(value, "items")) {
        for (const auto& element : *items) {
            if (element.is_object()) run.items.push_back(GenItem::fromJson(element));
        }
    }
    return run;
}

Json GenRun::toJson() const {
    Json out = Json::object();
    out["id"] = id;
    out["tool"] = tool;
    out["seed"] = seed;
    if (!date.empty()) out["date"] = date;
    if (main) out["main"] = *main;
    out["params"] = params.is_object() ? params : Json::object();
    Json list = Json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    out["items"] = std::move(list);
    return out;
}

// The strict reader: one run with a field of the wrong kind throws and no record is returned,
// unlike `fromJsonOrEmpty`.
GenRecord GenRecord::fromJson(const Json& value) {
    GenRecord record;
    if (!value.is_object()) return record;
    if (const Json* runs = listMember(value, "runs")) {
        for (const auto& element : *runs) {
            if (element.is_object()) record.runs.push_back(GenRun::fromJson(element));
        }
    }
    return record;
}

GenRecord GenRecord::fromJsonOrEmpty(const Json& value) noexcept {
    // The editor reads the record run by run: one run with a field of the
    // wrong kind is passed over, and the other runs keep their marks.
    GenRecord record;
    try {
        if (!value.is_object()) return record;
        // The kind is tested here and not by `listMember`, whose throw would serve no purpose: a
        // "runs" that is no list simply means an empty record.
        const Json* runs = value.contains("runs") && value["runs"].is_array() ? &value["runs"] : nullptr;
        if (runs == nullptr) return record;
        for (const auto& element : *runs) {
            if (!element.is_object()) continue;
            try {
                record.runs.push_back(GenRun::fromJson(element));
            } catch (const std::exception&) {
                // a broken run marks nothing
            }
        }
    } catch (...) {
        // Nothing may leave a noexcept function, or the program ends; a failure outside the
        // reading of a single run gives up the whole record.
        return GenRecord();
    }
    return record;
}

Json GenRecord::toJson() const {
    Json list = Json::array();
    for (const auto& run : runs) list.push_back(run.toJson());
    Json out = Json::object();
    out["version"] = 1;
    out["runs"] = std::move(list);
    return out;
}

void GenRecord::dropEmptyRuns() {
    std::erase_if(runs, [](const GenRun& run) { return run.items.empty(); });
}

// Makes the new run the sole holder of its items: any older run that recorded the same path, list
// and id loses that entry.
void GenRecord::add(GenRun run) {
    std::unordered_set<std::string> taken;
    for (const auto& item : run.items) taken.insert(itemKey(item));
    for (auto& older : runs) {
        std::erase_if(older.items, [&](const GenItem& item) { return taken.contains(itemKey(item)); });
    }
    // Done before the new run is appended, so a new run without items is still added; a later call
    // that drops empty runs removes it.
    dropEmptyRuns();
    runs.push_back(std::move(run));
}

// Runs "run_2" and "run_010" give "run_11"; ids of another form are ignored. Only runs still
// present count, so the number of a removed last run is given out again.
std::string GenRecord::nextRunId() const {
    std::optional<std::string> largest;
    for (const auto& run : runs) {
        const auto number = runNumber(run.id);
        if (number && (!largest || numberLess(*largest, *number))) largest = number;
    }
    return "run_" + (largest ? plusOne(*largest) : std::string("1"));
}

// Newest run first, so where a loaded record lists an item twice the later run wins.
std::optional<GenMatch> GenRecord::find(const std::string& path, const std::optional<std::string>& list,
                                        const std::optional<std::string>& id) const {
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        for (const auto& item : run->items) {
            if (item.same(path, list, id)) return GenMatch{&*run, &item};
        }
    }
    return std::nullopt;
}

bool GenRecord::edited(const GenItem& item, const FileLookup& files) {
    const Json* present = item.current(files);
    // A thing that is gone does not count as edited, and neither does an asset, for which
    // `current` finds nothing.
    if (!present) return false;
    return jsonHash(*present) != item.hash;
}

bool GenRecord::edited(const GenItem& item, const ThingFinder& finder) {
    const Json* present = finder.current(item);
    if (!present) return false;
    return jsonHash(*present) != item.hash;
}

std::string toolLabel(const std::string& tool) {
    // The names the author chose the generators by, less the menu's "…".
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"adventure", "Generate adventure"}, {"finish", "Finish my adventure"}, {"world", "Generate world"},
        {"town", "Generate town"},           {"dungeon", "Generate dungeon"},   {"folk", "Generate townsfolk"},
        {"portrait", "Make a portrait"},
    };
    for (const auto& [id, label] : kLabels) {
        if (id == tool) return std::string(label);
    }
    // An unknown tool is shown by its own id.
    return tool;
}

const GenRun* GenRecord::runFor(const std::string& path) const {
    // A later run may show the file without having made it (townsfolk added
    // to a town show the town): the run that made the file is the one that
    // records it whole, and regenerating must take that run's things away.
    const auto madeIt = [&path](const GenRun& run) {
        return std::any_of(run.items.begin(), run.items.end(),
                           [&path](const GenItem& item) { return !item.list && item.path == path; });
    };
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // A run without a main path never equals `path`, so it is passed over.
        if (run->main == path && madeIt(*run)) return &*run;
    }
    return nullptr;
}

void GenRecord::prune(const FileLookup& files, const std::set<std::string>& unreadable) {
    // One finder serves the whole pass, so each list is indexed once and not scanned again for
    // each item.
    prune(ThingFinder(files), unreadable);
}

void GenRecord::prune(const ThingFinder& finder, const std::set<std::string>& unreadable) {
    for (auto& run : runs) {
        std::erase_if(run.items, [&](const GenItem& item) {
            // Assets stay because the finder cannot see them; `pruneAssets` handles those. Items
            // of an unreadable file stay too, since a failed lookup there does not show that the
            // thing is gone.
            return !item.isAsset() && !unreadable.contains(item.path) && !finder.current(item);
        });
    }
    dropEmptyRuns();
}

// The counterpart for assets, judged by the given set of paths alone; items in JSON files are left
// as they are.
void GenRecord::pruneAssets(const std::set<std::string>& assetPaths) {
    for (auto& run : runs) {
        std::erase_if(run.items, [&](const GenItem& item) { return item.isAsset() && !assetPaths.contains(item.path); });
    }
    dropEmptyRuns();
}

} // namespace kestrune
