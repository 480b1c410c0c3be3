#include "kestrune_engine/gen/gen_work.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "kestrune_engine/gen/named_ids.hpp"

namespace kestrune {

namespace {

// Ids grouped by the file they stand in, in the order they came.
class IdsByFile {
public:
    void add(const std::string& path, const std::string& id) {
        const auto file = std::find_if(groups_.begin(), groups_.end(),
                                       [&](const auto& group) { return group.first == path; });
        if (file == groups_.end()) {
            groups_.emplace_back(path, std::vector<std::string>{id});
        } else {
            file->second.push_back(id);
        }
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
    const auto runAt = std::find_if(record.runs.begin(), record.runs.end(),
                                    [&](const GenRun& other) { return other.id == run.id; });
    struct Added {
        const GenRun* run;
        std::string path;
        std::size_t count;
    };
    std::vector<Added> added;
    const auto takenWith = [&](const std::string& path) {
        if (runAt == record.runs.end()) return;
        for (auto later = runAt + 1; later != record.runs.end(); ++later) {
            const auto count = std::count_if(later->items.begin(), later->items.end(), [&](const GenItem& item) {
                return item.list && item.path == path && item.current(start) != nullptr;
            });
            if (count > 0) added.push_back(Added{&*later, path, static_cast<std::size_t>(count)});
        }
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
    for (std::size_t i = 0; i < things.size(); ++i) {
        const NamedThing& thing = things[i];
        if (named[i]) {
            inUse.add(thing.path, thing.id);
        } else if (thing.list) {
            const std::pair<std::string, std::string> list{thing.path, *thing.list};
            const auto group = std::find_if(unnamed.begin(), unnamed.end(),
                                            [&](const auto& entry) { return entry.first == list; });
            (group == unnamed.end() ? unnamed.emplace_back(list, std::unordered_set<std::string>()).second
                                    : group->second)
                .insert(thing.id);
            ++count;
        } else {
            deleteFile(thing.path);
            takenWith(thing.path);
            ++count;
        }
    }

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
