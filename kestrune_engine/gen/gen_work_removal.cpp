#include "kestrune_engine/gen/gen_work.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/named_ids.hpp"
#include "kestrune_engine/gen/standing_cells.hpp"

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
// items, however many files ask. A later run is one after the run that made
// the file, other than the runs being taken away.
class LaterAdditions {
public:
    struct Count {
        const GenRun* run;
        std::size_t at;
        std::size_t count;
    };

    // `first` is where the earliest run being taken away stands in the
    // record: npos when the record does not hold it.
    LaterAdditions(const GenRecord& record, std::size_t first, const std::vector<std::uint8_t>& judged,
                   const ThingFinder& start) {
        if (first == std::string::npos) return;
        for (std::size_t at = first + 1; at < record.runs.size(); ++at) {
            if (judged[at]) continue;
            const GenRun& later = record.runs[at];
            for (const GenItem& item : later.items) {
                if (!item.list || item.current(start) == nullptr) continue;
                std::vector<Count>& counts = byPath_[item.path];
                if (counts.empty() || counts.back().run != &later) counts.push_back(Count{&later, at, 0});
                ++counts.back().count;
            }
        }
    }

    // What came after the run at `owner` of the record; nothing for a file
    // no later run added to.
    template <class Take>
    void after(const std::string& path, std::size_t owner, const Take& take) const {
        const auto found = byPath_.find(path);
        if (found == byPath_.end()) return;
        for (const Count& count : found->second) {
            if (count.at > owner) take(count);
        }
    }

private:
    std::unordered_map<std::string, std::vector<Count>> byPath_;
};

// Where a thing a removal judges comes from: where its run stands in the
// record (npos for a run the record does not hold), whether the run is an
// earlier one of the same file, whose things were kept before, and whether
// the thing is a person of a file the run writes again.
struct Owner {
    std::size_t at;
    bool earlier;
    bool person;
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

    // The run, then the earlier runs that showed the same file: what they
    // kept because a staying file named it is judged again, so that it goes
    // once nothing names it.
    const Json* recorded = start.files()("generator.json");
    const GenRecord record = GenRecord::fromJsonOrEmpty(recorded ? *recorded : Json());
    const auto runAt = std::find_if(record.runs.begin(), record.runs.end(),
                                    [&](const GenRun& other) { return other.id == run.id; });
    const std::size_t at = runAt == record.runs.end() ? std::string::npos
                                                       : static_cast<std::size_t>(runAt - record.runs.begin());
    std::vector<std::uint8_t> judgedRuns(record.runs.size(), 0);
    std::size_t first = at;
    if (at != std::string::npos) {
        judgedRuns[at] = 1;
        for (std::size_t earlier = 0; run.main && earlier < at; ++earlier) {
            if (record.runs[earlier].main != run.main) continue;
            judgedRuns[earlier] = 1;
            first = std::min(first, earlier);
        }
    }
    // Every item judged, the run's first, with where its run stands.
    const auto eachItem = [&](const auto& visit) {
        for (const GenItem& item : run.items) visit(item, Owner{at, false, false});
        for (std::size_t earlier = first; at != std::string::npos && earlier < at; ++earlier) {
            if (!judgedRuns[earlier]) continue;
            for (const GenItem& item : record.runs[earlier].items) visit(item, Owner{earlier, true, false});
        }
    };

    // What later runs added into a file that goes now, whole or written
    // again, goes with it: how many of their things, by run and file.
    const LaterAdditions later(record, first, judgedRuns, start);
    struct Added {
        const GenRun* run;
        std::string path;
        std::size_t count;
    };
    std::vector<Added> added;
    const auto takenWith = [&](const std::string& path, std::size_t owner) {
        later.after(path, owner, [&](const LaterAdditions::Count& count) {
            added.push_back(Added{count.run, path, count.count});
        });
    };

    int count = 0;
    std::vector<std::string> edited;
    // What goes unless a file that stays names it: the runs' maps and
    // dungeons, and their entities outside them (an entity of such a file
    // goes, or stays, with the file); and the people of the places the run
    // makes again.
    std::vector<NamedThing> things;
    std::vector<Owner> owners;
    things.reserve(run.items.size());
    owners.reserve(run.items.size());
    std::set<std::string> places;
    StayingFiles replaced;
    IdsByFile earlierGone;
    eachItem([&](const GenItem& item, const Owner& owner) {
        if (item.list) return;
        if (keep.contains(item.path)) {
            const Json* value = item.current(start);
            takenWith(item.path, owner.at);
            if (value == nullptr || !value->is_object()) return;
            forget(memberOf(*value, "name"));
            replaced.emplace_back(item.path, value);
            if (!placeOfPath(item.path)) return;
            std::set<std::string> people;
            if (const Json* npcs = listMember(*value, "npcs")) {
                for (const Json& npc : *npcs) {
                    const Json* id = memberOf(npc, "id");
                    if (id == nullptr || !id->is_string() || !people.insert(id->get<std::string>()).second) continue;
                    things.push_back(NamedThing{item.path, std::string("npcs"), id->get<std::string>()});
                    owners.push_back(Owner{owner.at, owner.earlier, true});
                }
            }
        } else if (goes(item)) {
            if (const auto place = placeOfPath(item.path)) {
                things.push_back(NamedThing{item.path, std::nullopt, place->second});
                owners.push_back(owner);
                places.insert(item.path);
            } else {
                deleteFile(item.path);
                takenWith(item.path, owner.at);
                ++count;
            }
        } else if (item.current(start) != nullptr) {
            edited.push_back(item.path);
        }
    });
    eachItem([&](const GenItem& item, const Owner& owner) {
        if (!item.list || !goes(item) || places.contains(item.path) || read(item.path) == nullptr) return;
        things.push_back(NamedThing{item.path, item.list, item.id.value_or("")});
        owners.push_back(owner);
    });

    // What stays is judged without the files in keep, which this run writes
    // again; the run's own places are walked as things of their own.
    StayingFiles staying;
    if (!things.empty()) {
        for (const std::string& path : presentPaths()) {
            if (path != "generator.json" && !keep.contains(path)) staying.emplace_back(path, read(path));
        }
    }
    const std::vector<bool> named = stillNamed(things, staying, replaced);
    IdsByFile inUse;
    // The entities that go, by file and list, each list cut in one pass.
    std::vector<std::pair<std::pair<std::string, std::string>, std::unordered_set<std::string>>> unnamed;
    std::map<std::pair<std::string, std::string>, std::size_t> unnamedAt;
    // The places that go, unlisted from module.json together.
    std::vector<std::string> gone;
    // The people of the files written again, by file, that are owed to them.
    std::unordered_map<std::string, std::unordered_set<std::string>> owed;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const NamedThing& thing = things[i];
        const Owner& entry = owners[i];
        if (entry.person) {
            if (named[i]) {
                owed[thing.path].insert(thing.id);
                inUse.add(thing.path, thing.id);
            }
        } else if (named[i]) {
            inUse.add(thing.path, thing.id);
        } else if (thing.list) {
            const auto [group, added] = unnamedAt.try_emplace({thing.path, *thing.list}, unnamed.size());
            if (added) unnamed.emplace_back(group->first, std::unordered_set<std::string>());
            unnamed[group->second].second.insert(thing.id);
            if (entry.earlier) earlierGone.add(thing.path, thing.id);
            ++count;
        } else {
            gone.push_back(thing.path);
            takenWith(thing.path, entry.at);
            if (entry.earlier) earlierGone.add(thing.path, thing.id);
            ++count;
        }
    }

    // The people of a file written again go with it and free their ids and
    // names, but for those owed to it: the new file gets them at the end of
    // the run, and no later run's count of what went names them.
    for (const auto& [path, value] : replaced) {
        const Json* npcs = listMember(*value, "npcs");
        if (npcs == nullptr) continue;
        const auto owing = owed.find(path);
        for (const Json& npc : *npcs) {
            if (!npc.is_object()) continue;
            const Json* id = memberOf(npc, "id");
            const bool text = id != nullptr && id->is_string();
            if (text && owing != owed.end() && owing->second.contains(id->get_ref<const std::string&>())) {
                carried_.push_back(Carried{path, npc, std::nullopt});
                const auto match = record.find(path, std::string("npcs"), id->get<std::string>());
                for (Added& entry : added) {
                    if (match && entry.run == match->run && entry.path == path && entry.count > 0) --entry.count;
                }
                continue;
            }
            if (text) npcIds_.erase(id->get<std::string>());
            forget(memberOf(npc, "name"));
        }
    }
    std::erase_if(added, [](const Added& entry) { return entry.count == 0; });

    deleteFiles(gone);
    for (const auto& [list, ids] : unnamed) removeEntities(list.first, list.second, ids);

    if (!edited.empty()) log_.push_back("Kept what you edited: " + joined(edited) + " (check its entrance and exit).");
    if (!inUse.empty()) log_.push_back("Kept what the files that stay still use: " + inUse.text() + ".");
    if (!earlierGone.empty()) {
        log_.push_back("Took away what earlier runs had kept, which nothing uses now: " + earlierGone.text() + ".");
    }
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

void GenWork::placeCarried() {
    // The people of each file together, in the order they were owed, so
    // that each takes a cell the ones before left free.
    std::vector<std::string> paths;
    for (const Carried& carried : carried_) {
        if (std::find(paths.begin(), paths.end(), carried.path) == paths.end()) paths.push_back(carried.path);
    }
    for (const std::string& path : paths) {
        const Json* file = read(path);
        if (file == nullptr || !file->is_object()) continue;
        std::unordered_set<std::string> present;
        if (const Json* npcs = memberOf(*file, "npcs"); npcs != nullptr && npcs->is_array()) {
            for (const Json& npc : *npcs) {
                const Json* id = memberOf(npc, "id");
                if (id != nullptr && id->is_string()) present.insert(id->get<std::string>());
            }
        }
        std::optional<StandingCells> cells;
        for (Carried& carried : carried_) {
            if (carried.path != path) continue;
            const std::string id = carried.person.at("id").get<std::string>();
            if (!present.insert(id).second) continue;
            Json person = carried.person;
            if (const auto stood = cellAt(person)) {
                if (!cells) cells = standingCellsOf(*this, *read(path));
                // With no free cell left the person stands where they stood.
                if (const auto free = nearestFreeCell(*cells, *stood)) {
                    person["x"] = free->x;
                    person["y"] = free->y;
                    cells->used.push_back(*free);
                }
            }
            Json& npcs = edit(path)["npcs"];
            if (!npcs.is_array()) npcs = Json::array();
            npcs.push_back(person);
            carried.placed = std::move(person);
        }
    }
}

} // namespace kestrune
