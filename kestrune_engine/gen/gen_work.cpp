/*
 * Keeps the state of one generation run as a layer of changes over a set of base files that stays
 * as it was. Reads look in the changes first and then in the base; the first edit of a file copies
 * it into the changes. Things the run makes are also listed as items, and the sets of taken ids
 * and names are kept in step as things come and go. finish closes the run: it cleans up entrances,
 * adds new tiles, hashes the items as they stand at the end, updates generator.json and returns
 * the changed files.
 */
#include "kestrune_engine/gen/gen_work.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_rng.hpp"
#include "kestrune_engine/gen/named_ids.hpp"

namespace kestrune {

namespace {

// substr cuts the count down to the text's length, so a text shorter than the start compares
// unequal instead of throwing.
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::vector<std::string> namesOf(const InsertionSet<std::string>& names) { return names.values(); }

} // namespace

// Splits a path into list key and id: "maps/old_mill.json" gives "maps" and "old_mill". A
// subfolder, a capital or a hyphen in the rest gives nullopt, since only a-z, 0-9 and the
// underscore pass.
std::optional<std::pair<std::string, std::string>> placeOfPath(std::string_view path) {
    std::string_view list;
    if (startsWith(path, "maps/")) {
        list = "maps";
    } else if (startsWith(path, "dungeons/")) {
        list = "dungeons";
    } else {
        return std::nullopt;
    }
    std::string_view rest = path.substr(list.size() + 1);
    // The ending takes 5 characters, so a rest of 5 or fewer has no id before it: "maps/.json" is
    // refused here.
    if (rest.size() <= 5 || rest.substr(rest.size() - 5) != ".json") return std::nullopt;
    rest.remove_suffix(5);
    for (char c : rest) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return std::nullopt;
    }
    return std::pair(std::string(list), std::string(rest));
}

// Members are initialised in the order the class declares them, not the order written here. files_
// must come before content_, and content_, params_ and seed_ before names_, because the later
// initialisers already ask the earlier members. A null file set becomes an empty one, and params
// that are not an object become an empty object.
GenWork::GenWork(std::shared_ptr<const GenFiles> files, std::string date, Json params, int64_t seed,
                 std::string tool)
    : files_(files ? std::move(files) : std::make_shared<const GenFiles>()),
      date_(std::move(date)),
      params_(params.is_object() ? std::move(params) : Json::object()),
      seed_(seed),
      tool_(std::move(tool)),
      content_(lookup()),
      tiles_(content_.tileKit()),
      names_(namePackFor(style().value_or("")), genRng(seed_, "names"), namesOf(content_.usedNames())),
      npcIds_(content_.npcIds()),
      shopIds_(content_.shopIds()),
      placeIds_(content_.placeIds()) {
    // A map or dungeon file that module.json does not list still holds its id.
    for (const auto& [path, value] : *files_) {
        // Only the path counts here, so a file that did not parse holds its id as well.
        if (const auto place = placeOfPath(path)) placeIds_.insert(place->second);
    }
}

// A file is in one of three states: nullptr here means the run has not touched it, a change with a
// value holds its new content, and a change without a value marks it deleted.
GenWork::Change* GenWork::change(const std::string& path) {
    const auto it = changeIndex_.find(path);
    return it == changeIndex_.end() ? nullptr : &changes_[it->second];
}

const GenWork::Change* GenWork::change(const std::string& path) const {
    const auto it = changeIndex_.find(path);
    return it == changeIndex_.end() ? nullptr : &changes_[it->second];
}

// A new entry starts without a value and so reads as deleted until the caller fills it. The index
// takes the size before the push, which is the position the entry is about to get.
GenWork::Change& GenWork::store(const std::string& path) {
    if (Change* existing = change(path)) return *existing;
    changeIndex_.emplace(path, changes_.size());
    changes_.push_back(Change{path, nullptr});
    return changes_.back();
}

// A null value stands for a file that is there but did not parse; readers get nullptr for it, as
// for a missing file.
const Json* GenWork::baseFile(const std::string& path) const {
    const auto it = files_->find(path);
    if (it == files_->end() || it->second.is_null()) return nullptr;
    return &it->second;
}

const Json* GenWork::read(const std::string& path) const {
    // A deletion must answer here rather than fall through, or the base content of the deleted
    // file would show again.
    if (const Change* changed = change(path)) return changed->value ? changed->value.get() : nullptr;
    return baseFile(path);
}

// The lookup holds a pointer to this object and reads its state at each call, so it sees later
// edits and must not outlive the object.
FileLookup GenWork::lookup() const {
    return [this](const std::string& path) { return read(path); };
}

// Base files come first, in the order of the file set, then the files new in this run, in the
// order they were first touched. Deleted and unparsed files are left out.
std::vector<std::string> GenWork::presentPaths() const {
    std::vector<std::string> out;
    for (const auto& [path, value] : *files_) {
        if (read(path)) out.push_back(path);
    }
    for (const Change& changed : changes_) {
        // A changed base file was already taken by the loop above; without this test it would be
        // listed twice.
        if (!files_->contains(changed.path) && changed.value) out.push_back(changed.path);
    }
    return out;
}

// A file the run has since replaced or deleted is no longer counted, because its state is then
// known from the change.
std::set<std::string> GenWork::unreadable() const {
    std::set<std::string> out;
    for (const auto& [path, value] : *files_) {
        if (value.is_null() && !change(path)) out.insert(path);
    }
    return out;
}

// Deleted files are included, as a deletion is a change too.
std::vector<std::string> GenWork::changedPaths() const {
    std::vector<std::string> out;
    out.reserve(changes_.size());
    for (const Change& changed : changes_) out.push_back(changed.path);
    return out;
}

// Gives the run's own copy of a file to write to, made on the first call and reused afterwards. A
// base that is missing or not an object starts as an empty object, apart from the bare list
// handled below. Editing a file the run deleted throws; putFile is the way to give such a path
// content again.
Json& GenWork::edit(const std::string& path) {
    if (Change* changed = change(path)) {
        if (!changed->value) throw GenTypeError("the run deleted " + path);
        return *changed->value;
    }
    // Fetched before store adds the change. It points into the base files, which store leaves
    // alone, so it is still valid below.
    const Json* base = baseFile(path);
    Change& added = store(path);
    if (base && base->is_array() && path.find('/') == std::string::npos && path.ends_with(".json")) {
        // A list file may hold its list bare; it is kept under the file's
        // own key, which the loader reads alike, so no entry of the
        // author's is lost when the run adds to it.
        Json keyed = Json::object();
        // Cutting the 5 characters of ".json" leaves the key: a bare list in "shops.json" becomes
        // an object with that list under "shops".
        keyed[path.substr(0, path.size() - 5)] = *base;
        added.value = std::make_unique<Json>(std::move(keyed));
    } else {
        added.value = std::make_unique<Json>(base && base->is_object() ? *base : Json::object());
    }
    return *added.value;
}

// Replaces the whole content, even of a file deleted earlier in the run, and records the file as
// one item without a list.
void GenWork::putFile(const std::string& path, const Json& value) {
    Change& target = store(path);
    if (target.value) {
        *target.value = value;
    } else {
        target.value = std::make_unique<Json>(value);
    }
    record(path);
}

// Puts the entity in the place of the first element with an equal id, keeping its position, or
// appends it. Ids are compared as JSON values, not as text. An entity without an id is appended
// each time and recorded under the id "null".
void GenWork::putEntity(const std::string& path, const std::string& listKey, const Json& entity) {
    Json& file = edit(path);
    Json& list = file[listKey];
    // Indexing with a missing key leaves a null member, which becomes an empty list here; so does
    // a value of another kind.
    if (!list.is_array()) list = Json::array();
    const Json* id = memberOf(entity, "id");
    const std::string idText = id ? textOf(*id) : std::string("null");
    bool replaced = false;
    if (id) {
        for (Json& element : list) {
            if (element.is_object() && element.contains("id") && element["id"] == *id) {
                element = entity;
                replaced = true;
                break;
            }
        }
    }
    if (!replaced) list.push_back(entity);
    record(path, listKey, idText);
}

// Keeps at most one item for the same path, list and id, moving a repeated one to the end. No hash
// is taken yet: finish does that, so edits made after recording are still covered.
void GenWork::record(const std::string& path, const std::optional<std::string>& list,
                     const std::optional<std::string>& id) {
    dropItems(path, list, id);
    if (list) {
        const bool whole = std::any_of(items_.begin(), items_.end(),
                                       [&](const Item& item) { return item.path == path && !item.list; });
        // The whole file's item already covers its entities: after putFile on a map, putEntity on
        // its "npcs" adds no item of its own.
        if (whole) return;
    }
    items_.push_back(Item{path, list, id});
}

void GenWork::dropItems(const std::string& path, const std::optional<std::string>& list,
                        const std::optional<std::string>& id) {
    std::erase_if(items_, [&](const Item& item) { return item.path == path && item.list == list && item.id == id; });
}

void GenWork::removeEntity(const std::string& path, const std::string& listKey, const std::string& id) {
    removeEntities(path, listKey, {id});
}

// Takes the entities out of the list and frees what they held: their names, their recorded items
// and, for people and shops, their ids, which npcId and shopId may then give out again. Elements
// without a text id stay.
void GenWork::removeEntities(const std::string& path, const std::string& listKey,
                             const std::unordered_set<std::string>& ids) {
    Json& file = edit(path);
    const auto named = [&ids](const Json& element) {
        if (!element.is_object()) return false;
        const auto id = element.find("id");
        return id != element.end() && id->is_string() && ids.contains(id->get_ref<const std::string&>());
    };
    // Tested first because indexing would add a member for a key the file does not have.
    if (listMember(file, listKey)) {
        // One pass however many go: the list is rebuilt without them.
        Json& list = file[listKey];
        Json kept = Json::array();
        for (Json& element : list) {
            if (!named(element)) {
                kept.push_back(std::move(element));
                continue;
            }
            if (const Json* name = memberOf(element, "name"); name && name->is_string()) {
                // Taken names are kept in lower case, so the name has to be lowered to match.
                names_.taken.erase(toLowerCase(name->get_ref<const std::string&>()));
            }
        }
        list = std::move(kept);
    }
    std::erase_if(items_, [&](const Item& item) {
        return item.path == path && item.list == listKey && item.id && ids.contains(*item.id);
    });
    for (const std::string& id : ids) {
        // Shops are told by their file but people by their list key, since maps and dungeons carry
        // "npcs" lists as well.
        if (path == "shops.json") shopIds_.erase(id);
        if (listKey == "npcs") npcIds_.erase(id);
    }
}

void GenWork::deleteFile(const std::string& path) { deleteFiles({path}); }

// Marks the files deleted, drops their items and, for places, cuts them from module.json and frees
// their ids and names. Deleting a place together with module.json throws, because the list can
// then no longer be edited.
void GenWork::deleteFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    // How often each place goes, by list key and id: each deletion unlists
    // the id's first entry, so a place listed twice and deleted once stays
    // listed once.
    std::map<std::string, std::unordered_map<std::string, std::size_t>> unlisted;
    for (const std::string& path : paths) {
        // The entry stays without a value: that is the mark by which read hides the file and
        // finish reports it as deleted.
        store(path).value.reset();
        if (const auto place = placeOfPath(path)) ++unlisted[place->first][place->second];
    }
    const std::unordered_set<std::string_view> deleted(paths.begin(), paths.end());
    std::erase_if(items_, [&](const Item& item) { return deleted.contains(item.path); });
    // Without a place among the paths, module.json is not touched and does not turn up among the
    // changed files.
    if (unlisted.empty()) return;

    // Each list of module.json is cut in one pass however many places go.
    Json& module = edit("module.json");
    for (auto& [listKey, ids] : unlisted) {
        if (!listMember(module, listKey)) continue;
        Json& list = module[listKey];
        Json kept = Json::array();
        for (Json& entry : list) {
            if (entry.is_string()) {
                const auto id = ids.find(entry.get_ref<const std::string&>());
                // With "inn" listed twice and deleted once, the count is 1 at the first entry,
                // which is cut, and 0 at the second, which is kept.
                if (id != ids.end() && id->second > 0) {
                    --id->second;
                    continue;
                }
            }
            kept.push_back(std::move(entry));
        }
        list = std::move(kept);
    }
    for (const std::string& path : paths) {
        if (const auto place = placeOfPath(path)) {
            placeIds_.erase(place->second);
            // The change has already lost its value, so the names and people to free are read from
            // the base file. A place made in this run has no base, and nothing is freed for it
            // here.
            forgetFile(baseFile(path));
        }
    }
}

void GenWork::forget(const Json* name) {
    if (name && name->is_string()) names_.taken.erase(toLowerCase(name->get_ref<const std::string&>()));
}

// Frees the place's own name and, for its people, their text ids and names. A person without a
// text id still gives back the name.
void GenWork::forgetFile(const Json* value) {
    if (!value || !value->is_object()) return;
    forget(memberOf(*value, "name"));
    if (const Json* npcs = listMember(*value, "npcs")) {
        for (const Json& npc : *npcs) {
            if (!npc.is_object()) continue;
            if (const Json* id = memberOf(npc, "id"); id && id->is_string()) npcIds_.erase(id->get<std::string>());
            forget(memberOf(npc, "name"));
        }
    }
}

// Lists the place in module.json unless it is there already, and reserves its id. No item is
// recorded for module.json, so the list is not counted as something this run made.
void GenWork::addPlace(const std::string& listKey, const std::string& id) {
    Json& module = edit("module.json");
    Json& list = module[listKey];
    if (!list.is_array()) list = Json::array();
    const bool listed = std::any_of(list.begin(), list.end(), [&](const Json& entry) {
        return entry.is_string() && entry.get_ref<const std::string&>() == id;
    });
    if (!listed) list.push_back(id);
    placeIds_.insert(id);
}

// The id is reserved before it is returned, so a second person of the same name finds it taken.
std::string GenWork::npcId(std::string_view name) {
    std::string id = uniqueIn(slug(name), npcIds_);
    npcIds_.insert(id);
    return id;
}

// One set serves maps and dungeons alike, so a new dungeon is also checked against the ids of the
// maps.
std::string GenWork::placeId(std::string_view name) {
    std::string id = uniqueIn(slug(name), placeIds_);
    placeIds_.insert(id);
    return id;
}

std::string GenWork::shopId(std::string_view name) {
    std::string id = uniqueIn(slug(name), shopIds_);
    shopIds_.insert(id);
    return id;
}

// Judges the file as it was before the run, so the run's own changes do not matter. A path without
// a readable base file counts as generated; otherwise the file must be recorded whole and be
// unedited since. A file of which only single entities are recorded gives false.
bool GenWork::isGenerated(const std::string& path) const {
    if (!baseFile(path)) return true;
    const Json* recordFile = baseFile("generator.json");
    const GenRecord record = GenRecord::fromJson(recordFile ? *recordFile : Json());
    const auto match = record.find(path);
    if (!match) return false;
    return !GenRecord::edited(*match->item, lookupIn(*files_));
}

// A text "names" in the params wins over the theme of the content. The constructor calls this
// while it sets up names_.
std::optional<std::string> GenWork::style() const {
    if (const std::string* names = stringMember(params_, "names")) return *names;
    return content_.theme();
}

Rng GenWork::rng(std::string_view stream) const { return genRng(seed_, stream); }

// Works on the older runs only, so finish calls it before adding the new one. Say a map was
// recorded with hash A and still has it in the base, and this run adds an entrance, giving hash B:
// the record moves to B. Had the author edited the map before, A stays and the map still counts as
// edited.
void GenWork::carryHashes(GenRecord& record) const {
    // A later run changing a generated file (an entrance on a world map, new
    // townsfolk in a town) is no hand edit: the file stays as generated when
    // nobody had edited it before this run. Files this run records whole are
    // taken from the older runs anyway.
    std::unordered_set<std::string_view> ownFiles;
    for (const Item& item : items_) {
        if (!item.list) ownFiles.insert(item.path);
    }
    const FileLookup found = lookupIn(*files_);
    // A carried person recorded on their own stays as generated when they
    // were so before: only the run moved them.
    const auto carried = [this](const GenItem& item) -> const Carried* {
        for (const Carried& person : carried_) {
            // Only people who have been placed qualify, as the new hash is taken from their placed
            // form.
            if (person.placed && person.path == item.path && item.list == "npcs" &&
                hasStringId(person.person, item.id.value_or(""))) {
                return &person;
            }
        }
        return nullptr;
    };
    for (GenRun& earlier : record.runs) {
        for (GenItem& item : earlier.items) {
            if (item.list && !carried_.empty()) {
                const Carried* person = carried(item);
                // The old hash must fit the person as they were before being moved; a person
                // edited by hand keeps the old hash and so stays marked as edited.
                if (person && item.hash == jsonHash(person->person)) item.hash = jsonHash(*person->placed);
                continue;
            }
            if (item.list || item.isAsset() || ownFiles.contains(item.path)) continue;
            const Change* changed = change(item.path);
            if (changed == nullptr || !changed->value) continue;
            // Checked against the base files: in the run's own state the changed file would look
            // edited because of the run itself.
            if (item.current(found) == nullptr || GenRecord::edited(item, found)) continue;
            item.hash = jsonHash(*changed->value);
        }
    }
}

// Compares the entrances of the base maps with those at the end of the run. It has to run after
// finish has removed the entrances to deleted places, and it changes nothing but the log.
void GenWork::noteLostWaysIn() {
    // Only a changed map can have lost an entrance.
    if (std::none_of(changes_.begin(), changes_.end(),
                     [](const Change& changed) { return startsWith(changed.path, "maps/"); })) {
        return;
    }
    // Only a note: values of the wrong kind, which the validator reports,
    // are passed over rather than failing the run.
    const auto targetsOn = [](const Json* map, const auto& take) {
        const Json* entrances = map != nullptr ? memberOf(*map, "entrances") : nullptr;
        if (entrances == nullptr || !entrances->is_array()) return;
        for (const Json& entrance : *entrances) {
            const Json* target = memberOf(entrance, "target");
            if (target != nullptr && target->is_string()) take(target->get_ref<const std::string&>());
        }
    };
    std::set<std::string> leadIn;
    for (const std::string& path : presentPaths()) {
        if (startsWith(path, "maps/")) targetsOn(read(path), [&](const std::string& id) { leadIn.insert(id); });
    }
    // Places that an entrance led to before the run, that are still there
    // and that no entrance leads to now, in the order they were found.
    std::vector<std::string> lost;
    std::set<std::string> seen;
    for (const auto& [path, value] : *files_) {
        if (!startsWith(path, "maps/")) continue;
        targetsOn(&value, [&](const std::string& id) {
            // Skips places still led to, and those already handled through another entrance, so a
            // place with three lost entrances is named once.
            if (leadIn.contains(id) || !seen.insert(id).second) return;
            for (const std::string& file : {"maps/" + id + ".json", "dungeons/" + id + ".json"}) {
                // Reads the run's state, so a deleted place is not reported. The map is tried
                // before the dungeon and the first one found ends the search.
                if (read(file) != nullptr) {
                    lost.push_back(file);
                    break;
                }
            }
        });
    }
    if (lost.empty()) return;
    std::string paths;
    for (const std::string& path : lost) paths += (paths.empty() ? "" : ", ") + path;
    log_.push_back("No entrance leads to " + paths + " any more: \"Finish my adventure…\" can put " +
                   (lost.size() == 1 ? "it" : "them") + " on the world map.");
}

// The order of steps matters: people are placed, entrances cut and tiles added first, because the
// hashes taken afterwards must cover the final content. generator.json is written last.
GenResult GenWork::finish(const std::string& title, const std::optional<std::string>& show) {
    placeCarried();

    // Entrances that lead into deleted places would lead nowhere.
    std::vector<std::string> deleted;
    for (const Change& changed : changes_) {
        if (changed.value) continue;
        if (startsWith(changed.path, "maps/") || startsWith(changed.path, "dungeons/")) {
            const std::size_t slash = changed.path.find('/');
            // For "maps/inn.json" the slash is at 4 and the end at 13 - 5 = 8, so 3 characters
            // from position 5 give "inn". A path too short for a name gives an empty text. Unlike
            // placeOfPath, this also takes names with capitals or other characters.
            const std::size_t end = changed.path.size() >= 5 ? changed.path.size() - 5 : 0;
            deleted.push_back(end > slash ? changed.path.substr(slash + 1, end - slash - 1) : std::string());
        }
    }
    if (!deleted.empty()) {
        // The paths are gathered before any map is cut, because edit may append to changes_, which
        // must not happen while it is being looped over.
        std::vector<std::string> maps;
        for (const auto& [path, value] : *files_) {
            if (startsWith(path, "maps/")) maps.push_back(path);
        }
        for (const Change& changed : changes_) {
            if (startsWith(changed.path, "maps/") && !files_->contains(changed.path)) maps.push_back(changed.path);
        }
        // One pass over each map's entrances for all the deleted places.
        const std::unordered_set<std::string_view> gone(deleted.begin(), deleted.end());
        const auto leadsNowhere = [&gone](const Json& entrance) {
            if (!entrance.is_object()) return false;
            const auto target = entrance.find("target");
            return target != entrance.end() && target->is_string() &&
                   gone.contains(target->get_ref<const std::string&>());
        };
        for (const std::string& path : maps) {
            const Json* map = read(path);
            if (!map || !map->is_object()) continue;
            const auto entrances = map->find("entrances");
            if (entrances == map->end() || !entrances->is_array()) continue;
            // Leaves early so that a map with nothing to cut is not copied into the changes.
            if (std::none_of(entrances->begin(), entrances->end(), leadsNowhere)) continue;
            Json& list = edit(path)["entrances"];
            Json kept = Json::array();
            for (Json& entrance : list) {
                if (!leadsNowhere(entrance)) kept.push_back(std::move(entrance));
            }
            list = std::move(kept);
        }
    }

    noteLostWaysIn();

    const auto& added = tiles_.added();
    if (!added.empty()) {
        std::string ids;
        for (const auto& [id, definition] : added) {
            // This also records the tile as an item, so it must happen before the items are hashed
            // below.
            putEntity("tiles.json", "tiles", definition);
            ids += (ids.empty() ? "" : ", ") + id;
        }
        log_.push_back("Added " + std::to_string(added.size()) + " tile(s): " + ids);
    }

    const Json* recordFile = read("generator.json");
    GenRecord record = GenRecord::fromJson(recordFile ? *recordFile : Json());
    // Nothing changes from here on, so the things are looked up by index.
    const ThingFinder endState(lookup());
    GenRun run;
    // Taken before pruning: with run_1 and run_4 recorded the new run is run_5, even if run_4 is
    // about to be dropped.
    run.id = record.nextRunId();
    run.tool = tool_;
    run.seed = seed_;
    run.params = params_;
    run.date = date_;
    run.main = show;
    for (const Item& item : items_) {
        GenItem generated{item.path, item.list, item.id, ""};
        const Json* value = endState.current(generated);
        // An item whose thing cannot be found at the end is kept, with the hash of a null value.
        generated.hash = jsonHash(value ? *value : Json());
        run.items.push_back(std::move(generated));
    }
    // Pruning goes by the end state, so older items for things this run deleted go too.
    // carryHashes then sees only what is left, and add comes last, taking this run's things away
    // from the older runs.
    record.prune(endState, unreadable());
    carryHashes(record);
    record.add(std::move(run));
    // The record itself is no generated item.
    Change& recordChange = store("generator.json");
    recordChange.value = std::make_unique<Json>(record.toJson());

    GenResult result;
    result.files.reserve(changes_.size());
    for (const Change& changed : changes_) {
        // A file without a value tells the receiver to delete it. The values are copied, and the
        // files come in the order they were first touched.
        result.files.emplace_back(changed.path, changed.value ? std::optional<Json>(*changed.value) : std::nullopt);
    }
    result.title = title;
    result.show = show;
    result.notes = log_;
    result.seed = seed_;
    return result;
}

} // namespace kestrune
