#include "kestrune_engine/gen/gen_work.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "kestrune_engine/gen/named_ids.hpp"

namespace kestrune {

namespace {

// Ids grouped by the file they stand in, in the order they came.
class IdsByFile {
public:
    void add(const std::string& path, const std::string& id) {
        const auto [file, added] = byPath_.try_emplace(path, groups_.size());
        if (added) groups_.emplace_back(path, std::vector<std::string>());
        groups_[file->second].second.push_back(id);
    }

    bool empty() const { return groups_.empty(); }

    // "a, b (file); c (other file)"
    std::string text() const {
        std::string out;
        for (const auto& [path, ids] : groups_) {
            std::string joined;
            for (const std::string& id : ids) joined += (joined.empty() ? "" : ", ") + id;
            out += (out.empty() ? "" : "; ") + joined + " (" + path + ")";
        }
        return out;
    }

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> groups_;
    std::unordered_map<std::string, std::size_t> byPath_;
};

// What later runs added to each file as entities that are still there, by
// file and then by run in the record's order: counted in one walk over their
// items, however many files ask.
class LaterAdditions {
public:
    LaterAdditions(const GenRecord& record, const std::string& runId, const ThingFinder& start) {
        const auto runAt = std::find_if(record.runs.begin(), record.runs.end(),
                                        [&](const GenRun& other) { return other.id == runId; });
        if (runAt == record.runs.end()) return;
        for (auto later = runAt + 1; later != record.runs.end(); ++later) {
            for (const GenItem& item : later->items) {
                if (!item.list || item.current(start) == nullptr) continue;
                std::vector<Count>& counts = byPath_[item.path];
                if (counts.empty() || counts.back().run != &*later) counts.push_back(Count{&*later, 0});
                ++counts.back().count;
            }
        }
    }

    struct Count {
        const GenRun* run;
        std::size_t count;
    };

    // Nothing for a file no later run added to.
    const std::vector<Count>& of(const std::string& path) const {
        static const std::vector<Count> none;
        const auto found = byPath_.find(path);
        return found == byPath_.end() ? none : found->second;
    }

private:
    std::unordered_map<std::string, std::vector<Count>> byPath_;
};

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
    return out;
}

} // namespace

int GenWork::removeRun(const GenRun& run, const std::set<std::string>& keep) {
    // The start state: later steps judge every item as the files stood now.
    std::unordered_map<std::string, std::optional<Json>> startChanges;
    for (const Change& changed : changes_) {
        startChanges.emplace(changed.path, changed.value ? std::optional<Json>(*changed.value) : std::nullopt);
    }
    const ThingFinder start([this, &startChanges](const std::string& path) -> const Json* {
        if (const auto it = startChanges.find(path); it != startChanges.end()) {
            return it->second ? &*it->second : nullptr;
        }
        return baseFile(path);
    });
    const auto goes = [&](const GenItem& item) {
        return !keep.contains(item.path) && !GenRecord::edited(item, start) && item.current(start) != nullptr &&
               item.path != "tiles.json" && item.path != "arenas.json";
    };

    // What later runs added into a file that goes now, whole or written
    // again, goes with it: how many of their things, by run and file.
    const Json* recorded = start.files()("generator.json");
    const GenRecord record = GenRecord::fromJsonOrEmpty(recorded ? *recorded : Json());
    const LaterAdditions later(record, run.id, start);
    struct Added {
        const GenRun* run;
        std::string path;
        std::size_t count;
    };
    std::vector<Added> added;
    const auto takenWith = [&](const std::string& path) {
        for (const LaterAdditions::Count& count : later.of(path)) added.push_back(Added{count.run, path, count.count});
    };

    int count = 0;
    std::vector<std::string> edited;
    // What goes unless a file that stays names it: the run's maps and
    // dungeons, and its entities outside them (an entity of such a file
    // goes, or stays, with the file).
    std::vector<NamedThing> things;
    std::set<std::string> places;
    for (const GenItem& item : run.items) {
        if (item.list) continue;
        if (keep.contains(item.path)) {
            forgetFile(item.current(start));
            takenWith(item.path);
        } else if (goes(item)) {
            if (const auto place = placeOfPath(item.path)) {
                things.push_back(NamedThing{item.path, std::nullopt, place->second});
                places.insert(item.path);
            } else {
                deleteFile(item.path);
                takenWith(item.path);
                ++count;
            }
        } else if (item.current(start) != nullptr) {
            edited.push_back(item.path);
        }
    }
    for (const GenItem& item : run.items) {
        if (!item.list || !goes(item) || places.contains(item.path) || read(item.path) == nullptr) continue;
        things.push_back(NamedThing{item.path, item.list, item.id.value_or("")});
    }

    // What stays is judged without the files in keep, which this run writes
    // again; the run's own places are walked as things of their own.
    StayingFiles staying;
    if (!things.empty()) {
        for (const std::string& path : presentPaths()) {
            if (path != "generator.json" && !keep.contains(path)) staying.emplace_back(path, read(path));
        }
    }
    const std::vector<bool> named = stillNamed(things, staying);
    IdsByFile inUse;
    // The entities that go, by file and list, each list cut in one pass.
    std::vector<std::pair<std::pair<std::string, std::string>, std::unordered_set<std::string>>> unnamed;
    std::map<std::pair<std::string, std::string>, std::size_t> unnamedAt;
    // The places that go, unlisted from module.json together.
    std::vector<std::string> gone;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const NamedThing& thing = things[i];
        if (named[i]) {
            inUse.add(thing.path, thing.id);
        } else if (thing.list) {
            const auto [group, added] = unnamedAt.try_emplace({thing.path, *thing.list}, unnamed.size());
            if (added) unnamed.emplace_back(group->first, std::unordered_set<std::string>());
            unnamed[group->second].second.insert(thing.id);
            ++count;
        } else {
            gone.push_back(thing.path);
            takenWith(thing.path);
            ++count;
        }
    }

    deleteFiles(gone);
    for (const auto& [list, ids] : unnamed) removeEntities(list.first, list.second, ids);

    if (!edited.empty()) log_.push_back("Kept what you edited: " + joined(edited) + " (check its entrance and exit).");
    if (!inUse.empty()) log_.push_back("Kept what the files that stay still use: " + inUse.text() + ".");
    if (!added.empty()) {
        std::string runs;
        for (const Added& entry : added) {
            runs += (runs.empty() ? "" : "; ") + std::to_string(entry.count) + " by " + toolLabel(entry.run->tool) +
                    " (" + entry.path + ")";
        }
        log_.push_back("Took away with the old files what later runs had added to them: " + runs + ".");
    }
    return count;
}

} // namespace kestrune
