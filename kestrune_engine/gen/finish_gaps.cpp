/*
 * Presents a module's files as one view and reports what the game still lacks. A Module holds the
 * paths of present files, a lookup for their values and a sorted list of files that did not parse.
 * findGaps asks this view for maps, dungeons and entrances, records gaps area by area, and holds
 * back those that an unparsed file might disprove; at the end it sorts them by kind.
 * finishCellRefusal uses the same view to look for a start, exit or entrance whose cell is
 * refused. The view reads through the lookup, so the files behind it must stay alive while it is
 * in use.
 */
#include <algorithm>
#include <unordered_set>

#include "kestrune_engine/engine/core/text_trim.hpp"
#include "kestrune_engine/gen/finish_module.hpp"
#include "kestrune_engine/gen/gen_json.hpp"

namespace kestrune {

namespace finish {

namespace {

const Json* objectOrNull(const Json* value) { return value && value->is_object() ? value : nullptr; }

bool isWorld(const Json* map) { return map && textMember(*map, "kind") == "world"; }

bool hasMember(const Json& object, std::string_view key) { return memberOf(object, key) != nullptr; }

// Whether an "end_game" key stands anywhere in the value. Walked with a
// stack of its own, so that no depth of nesting can exhaust the call stack.
bool holdsEndGame(const Json& root) {
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json* value = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            if (value->contains("end_game")) return true;
            for (const auto& member : value->items()) pending.push_back(&member.value());
        } else if (value->is_array()) {
            for (const Json& element : *value) pending.push_back(&element);
        }
    }
    return false;
}

// A kind missing from the table gets the table's size as its rank and so sorts last.
std::size_t kindRank(const std::string& kind) {
    const auto it = std::find(kFinishKinds.begin(), kFinishKinds.end(), kind);
    return static_cast<std::size_t>(it - kFinishKinds.begin());
}

std::string mapPath(const std::string& id) { return "maps/" + id + ".json"; }
std::string dungeonPath(const std::string& id) { return "dungeons/" + id + ".json"; }

} // namespace

std::optional<std::string> textMember(const Json& object, std::string_view key) {
    const Json* value = memberOf(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

const Json* listOf(const Json& object, std::string_view key) {
    const Json* value = memberOf(object, key);
    return value && value->is_array() ? value : nullptr;
}

std::optional<std::string> targetOf(const Json& entrance) { return textMember(entrance, "target"); }

// A null value here marks a file that did not parse, while the lookup reports the same file as
// absent; the path therefore goes to one list or the other.
Module::Module(const GenFiles& files) : read_(lookupIn(files)) {
    for (const auto& [path, value] : files) {
        if (!value.is_null()) {
            paths_.push_back(path);
        } else {
            addUnreadable(path);
        }
    }
}

Module::Module(const GenWork& work) : paths_(work.presentPaths()), read_(work.lookup()) {
    for (std::string path : work.unreadable()) addUnreadable(std::move(path));
}

// The lookup has the last word: a path without a value is dropped, and a path called unreadable
// that does have one is not listed as such. No path ends up in both lists.
Module::Module(std::vector<std::string> paths, FileLookup files, std::vector<std::string> unreadable)
    : read_(std::move(files)) {
    for (std::string& path : paths) {
        if (read_(path)) paths_.push_back(std::move(path));
    }
    for (std::string& path : unreadable) {
        if (!read_(path)) addUnreadable(std::move(path));
    }
}

// Keeps the list sorted and free of duplicates; isUnreadable's binary search gives wrong answers
// without that order.
void Module::addUnreadable(std::string path) {
    const auto at = std::lower_bound(unreadable_.begin(), unreadable_.end(), path);
    if (at == unreadable_.end() || *at != path) unreadable_.insert(at, std::move(path));
}

bool Module::isUnreadable(const std::string& path) const {
    return std::binary_search(unreadable_.begin(), unreadable_.end(), path);
}

bool Module::anyUnreadableIn(std::string_view folder) const {
    return std::any_of(unreadable_.begin(), unreadable_.end(), [folder](const std::string& path) {
        const auto place = placeOfPath(path);
        return place && place->first == folder;
    });
}

// An unparsed file counts as a place, so that an entrance leading to it is not reported as leading
// nowhere.
bool Module::hasPlace(const std::string& id) const {
    return map(id) || dungeon(id) || isUnreadable(mapPath(id)) || isUnreadable(dungeonPath(id));
}

const Json* Module::value(const std::string& path) const { return read_(path); }

const Json* Module::file(const std::string& path) const { return objectOrNull(read_(path)); }

const Json* Module::map(const std::string& id) const { return file(mapPath(id)); }

const Json* Module::dungeon(const std::string& id) const { return file(dungeonPath(id)); }

// The static empty object lets callers look up members without a null check when module.json is
// absent or not an object.
const Json& Module::module() const {
    static const Json empty = Json::object();
    const Json* found = file("module.json");
    return found ? *found : empty;
}

// Leaves out files that are not objects. findGaps dereferences map(id) and dungeon(id) for these
// ids without a check, so this filter must stay.
std::vector<std::string> Module::idsIn(std::string_view folder) const {
    std::vector<std::string> ids;
    for (const std::string& path : paths_) {
        const auto place = placeOfPath(path);
        if (place && place->first == folder && file(path)) ids.push_back(place->second);
    }
    return ids;
}

// Path order is not id order: "maps/a-b.json" comes before "maps/a.json" because '-' is less than
// '.', yet the id "a" comes before "a-b".
std::vector<std::string> Module::mapIds() const {
    std::vector<std::string> ids = idsIn("maps");
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> Module::dungeonIds() const {
    std::vector<std::string> ids = idsIn("dungeons");
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<const Json*> Module::entrances(const std::string& mapId) const {
    std::vector<const Json*> out;
    const Json* found = map(mapId);
    const Json* list = found ? listOf(*found, "entrances") : nullptr;
    if (!list) return out;
    for (const Json& entrance : *list) {
        if (entrance.is_object()) out.push_back(&entrance);
    }
    return out;
}

// Tries the start map first, then the world map with the lowest id, then the first unparsed map. A
// start in a town therefore does not stop the search.
std::optional<std::string> Module::worldId() const {
    if (const Json* start = memberOf(module(), "start"); start && start->is_object()) {
        if (const auto id = textMember(*start, "map"); id && (isWorld(map(*id)) || isUnreadable(mapPath(*id)))) {
            return id;
        }
    }
    for (const std::string& id : mapIds()) {
        if (isWorld(map(id))) return id;
    }
    // An unparsed map may be the world, so its id is returned rather than none; findGaps then
    // reports no missing world.
    for (const std::string& path : unreadable_) {
        if (const auto place = placeOfPath(path); place && place->first == "maps") return place->second;
    }
    return std::nullopt;
}

bool Module::hasEnding() const {
    for (const std::string& path : paths_) {
        // The run record quotes what runs made; it is no content of the game.
        if (path == "generator.json") continue;
        const Json* found = value(path);
        if (found && holdsEndGame(*found)) return true;
    }
    return false;
}

// A map goes before a dungeon of the same id, and one without a name passes the question on; the
// id itself is the last answer.
std::string placeName(const Module& view, const std::string& id) {
    for (const Json* place : {view.map(id), view.dungeon(id)}) {
        if (!place) continue;
        if (const Json* name = memberOf(*place, "name")) return textOf(*name);
    }
    return id;
}

bool silent(const Json& person) {
    if (const Json* topics = listOf(person, "topics"); topics && !topics->empty()) return false;
    if (const auto job = textMember(person, "job"); job && !trimText(*job).empty()) return false;
    // A recruit has something to say too: its offer to join, which the
    // format keeps under "joinClass".
    for (const char* key : {"shop", "join", "joinClass", "monster", "actions"}) {
        // For these keys mere presence is enough, even with an empty list, unlike the topics
        // above.
        if (hasMember(person, key)) return false;
    }
    return true;
}

std::vector<FinishGap> findGaps(const Module& view) {
    std::vector<FinishGap> gaps;
    const std::vector<std::string> mapIds = view.mapIds();
    const std::vector<std::string> dungeonIds = view.dungeonIds();
    const std::optional<std::string> worldId = view.worldId();

    if (!worldId) gaps.push_back({"world", "There is no world map.", std::nullopt, std::nullopt});

    for (const std::string& id : mapIds) {
        for (const Json* entrance : view.entrances(id)) {
            const auto target = targetOf(*entrance);
            if (!target || view.hasPlace(*target)) continue;
            const Json* x = memberOf(*entrance, "x");
            const Json* y = memberOf(*entrance, "y");
            gaps.push_back({"targets",
                            "The entrance at (" + textOf(x ? *x : Json()) + "," + textOf(y ? *y : Json()) + ") of " +
                                placeName(view, id) + " leads to \"" + *target + "\", which does not exist.",
                            mapPath(id), *target});
        }
    }

    // Nothing can be told of the entrances of a world map that did not parse.
    // Nor has a place no entrance while a map that did not parse may hold
    // one, nor can a site that did not parse be told a town or a dungeon.
    if (worldId && view.map(*worldId)) {
        // Gathers targets from all maps, not just the world, so a cellar entered from a house
        // counts as having an entrance; so does a map that leads to itself.
        std::unordered_set<std::string> entered;
        for (const std::string& id : mapIds) {
            for (const Json* entrance : view.entrances(id)) {
                if (const auto target = targetOf(*entrance)) entered.insert(*target);
            }
        }
        const bool everyMapRead = !view.anyUnreadableIn("maps");
        for (const std::vector<std::string>* ids : {&mapIds, &dungeonIds}) {
            for (const std::string& id : *ids) {
                if (!everyMapRead || id == *worldId || entered.contains(id) || isWorld(view.map(id))) continue;
                gaps.push_back({"place", placeName(view, id) + " has no entrance on any map.",
                                view.map(id) ? mapPath(id) : dungeonPath(id), id});
            }
        }

        int64_t towns = 0;
        int64_t dungeons = 0;
        bool unknownSite = false;
        for (const Json* entrance : view.entrances(*worldId)) {
            const auto target = targetOf(*entrance);
            if (!target) continue;
            // One unparsed target makes both counts uncertain, so it holds back the whole gap and
            // not just one number.
            unknownSite = unknownSite || view.isUnreadable(mapPath(*target)) || view.isUnreadable(dungeonPath(*target));
            // Any map with a kind counts here, another world map too.
            if (const Json* map = view.map(*target); map && hasMember(*map, "kind")) ++towns;
            // Entrances are counted, not distinct places, and a target that names both a map with
            // a kind and a dungeon adds to both.
            if (view.dungeon(*target)) ++dungeons;
        }
        if (!unknownSite && (towns < 2 || dungeons < 2)) {
            gaps.push_back({"sites",
                            "The world map has " + std::to_string(towns) + " town(s) and " +
                                std::to_string(dungeons) + " dungeon(s).",
                            mapPath(*worldId), std::nullopt});
        }
    }

    for (const std::string& id : dungeonIds) {
        // A missing list, a member that is not a list and an empty list all count as no levels.
        const Json* levels = listOf(*view.dungeon(id), "levels");
        if (levels && !levels->empty()) continue;
        gaps.push_back({"levels", placeName(view, id) + " has no levels.", dungeonPath(id), id});
    }

    for (const std::string& id : mapIds) {
        const Json& map = *view.map(id);
        if (isWorld(&map)) continue;
        std::vector<const Json*> people;
        if (const Json* npcs = listOf(map, "npcs")) {
            for (const Json& npc : *npcs) {
                if (npc.is_object()) people.push_back(&npc);
            }
        }
        const std::string name = placeName(view, id);
        if (people.empty()) gaps.push_back({"people", name + " has no people.", mapPath(id), id});
        for (const Json* person : people) {
            if (!silent(*person)) continue;
            // The message shows the name and falls back to the id, but the gap's last field
            // carries the id itself, or the text of a null without one.
            const Json* shown = memberOf(*person, "name");
            if (!shown) shown = memberOf(*person, "id");
            const Json* personId = memberOf(*person, "id");
            gaps.push_back({"talk", textOf(shown ? *shown : Json()) + " in " + name + " has nothing to say.",
                            mapPath(id), textOf(personId ? *personId : Json())});
        }
    }

    // An ending may stand in any file of the game's content.
    const bool allRead = std::all_of(view.unreadable().begin(), view.unreadable().end(),
                                     [](const std::string& path) { return path == "generator.json"; });
    // An unparsed generator.json does not hold this gap back, because hasEnding passes that file
    // over too; any other unparsed file might hold the ending.
    if (allRead && !view.hasEnding()) {
        gaps.push_back({"story", "Nothing ends the game with a victory (no end_game action).", std::nullopt,
                        std::nullopt});
    }

    // Stability matters: the loop above yields people and talk gaps map by map, and sorting by
    // rank groups them while each kind keeps its order by map id.
    std::stable_sort(gaps.begin(), gaps.end(),
                     [](const FinishGap& a, const FinishGap& b) { return kindRank(a.kind) < kindRank(b.kind); });
    return gaps;
}

} // namespace finish

std::vector<FinishGap> findGaps(const GenFiles& files) { return finish::findGaps(finish::Module(files)); }

std::vector<FinishGap> findGaps(std::vector<std::string> paths, FileLookup files,
                                std::vector<std::string> unreadable) {
    return finish::findGaps(finish::Module(std::move(paths), std::move(files), std::move(unreadable)));
}

// Returns the first refusal found: the module's start, then each map in id order with its start,
// exit and entrances. The names match those that Filler::startCell and entranceCell pass to
// requiredCell, so the same cell is described alike.
std::optional<std::string> finishCellRefusal(std::vector<std::string> paths, FileLookup files) {
    const finish::Module view(std::move(paths), std::move(files));
    if (const Json* start = memberOf(view.module(), "start"); start && start->is_object()) {
        if (auto refusal = cellRefusal(*start, "\"start\"", "module.json")) return refusal;
    }
    for (const std::string& id : view.mapIds()) {
        const std::string path = "maps/" + id + ".json";
        const Json& map = *view.map(id);
        for (const char* key : {"start", "exit"}) {
            const Json* cell = memberOf(map, key);
            // An absent or non-object cell is passed over, just as Filler::startCell ignores such
            // a start.
            if (!cell || !cell->is_object()) continue;
            const std::string what = std::string("\"").append(key).append("\"");
            if (auto refusal = cellRefusal(*cell, what, path)) return refusal;
        }
        for (const Json* entrance : view.entrances(id)) {
            if (auto refusal = cellRefusal(*entrance, entranceNamed(*entrance), path)) return refusal;
        }
    }
    return std::nullopt;
}

} // namespace kestrune
