/*
 * Turns a module document into the tree of nodes the editor shows, and finds the node that belongs
 * to a given JSON path. buildModuleTree walks the known files in a fixed order, notes each one as
 * placed, and gathers what remains under a last group. Nodes that stand for a value carry a path,
 * while groups carry only addTo, the place their new entries go; the path search relies on that
 * difference. Nodes also keep pointers to entity specs and hidden-key sets, which must outlive the
 * tree.
 */
#include "kestrune_editor/doc/module_tree.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/entity_specs.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

using Kind = FieldKind;

// Bounded below only: a value beyond the edge of the map or dungeon is not ruled out by this
// field.
FieldSpec coordinate(const char* key) { return FieldSpec{.key = key, .kind = Kind::integer, .min = 0}; }

// Built on the first call and shared afterwards, as are the two lists below. Designated
// initializers must follow the declaration order of FieldSpec, so a new attribute has to go in its
// proper place within the braces or the code won't compile.
const std::vector<FieldSpec>& mapFields() {
    static const std::vector<FieldSpec> fields = {
        FieldSpec{.key = "id", .kind = Kind::text, .help = "must match the file name", .required = true},
        FieldSpec{.key = "name", .kind = Kind::text, .nameKind = "place"},
        FieldSpec{.key = "displayName", .kind = Kind::text,
                  .help = "shown under the map, max 22 chars (default: name)", .nameKind = "place"},
        FieldSpec{.key = "kind", .kind = Kind::choice, .options = {"town", "world"}},
        FieldSpec{.key = "wrap", .kind = Kind::boolean, .help = "default: on for world maps"},
        FieldSpec{.key = "lit", .kind = Kind::boolean},
        FieldSpec{.key = "lineOfSight", .kind = Kind::boolean, .label = "Line of sight",
                  .help = "opaque tiles hide what is behind them (default: on for world maps)"},
        FieldSpec{.key = "music", .kind = Kind::ref, .ref = RefKind::music},
        FieldSpec{.key = "start", .kind = Kind::object, .label = "Arrival position",
                  .fields = {coordinate("x"), coordinate("y")}},
        FieldSpec{.key = "exit", .kind = Kind::object, .label = "Leaving the edge goes to",
                  .fields = {FieldSpec{.key = "map", .kind = Kind::ref, .ref = RefKind::map, .required = true},
                             coordinate("x"), coordinate("y")}},
        FieldSpec{.key = "encounterPct", .kind = Kind::integer, .label = "Encounter %", .min = 0, .max = 100},
        FieldSpec{.key = "encounters", .kind = Kind::refList, .help = "monsters for random encounters",
                  .ref = RefKind::monster},
    };
    return fields;
}

const std::vector<FieldSpec>& dungeonFields() {
    static const std::vector<FieldSpec> fields = {
        FieldSpec{.key = "id", .kind = Kind::text, .help = "must match the file name", .required = true},
        FieldSpec{.key = "name", .kind = Kind::text, .nameKind = "site"},
        FieldSpec{.key = "music", .kind = Kind::ref, .ref = RefKind::music},
        FieldSpec{.key = "encounterPct", .kind = Kind::integer, .label = "Encounter %", .min = 0, .max = 100},
        FieldSpec{.key = "encounters", .kind = Kind::refList, .ref = RefKind::monster},
        FieldSpec{.key = "arena", .kind = Kind::ref, .help = "corridor fights", .ref = RefKind::arena},
        FieldSpec{.key = "textures", .kind = Kind::text,
                  .help = "texture-set prefix: <prefix>_wall etc. win over wall"},
        FieldSpec{.key = "start", .kind = Kind::object, .label = "Arrival on level 1",
                  .fields = {coordinate("x"), coordinate("y")}},
    };
    return fields;
}

// The stored level counts from 0, whereas the tree label made by levelLabel counts from 1.
const std::vector<FieldSpec>& roomFields() {
    static const std::vector<FieldSpec> fields = {
        FieldSpec{.key = "id", .kind = Kind::text, .help = "unique in the dungeon", .required = true},
        FieldSpec{.key = "level", .kind = Kind::integer, .help = "0 = first level (set by the level editor)",
                  .min = 0},
        coordinate("x"),
        coordinate("y"),
    };
    return fields;
}

// Keys that another editor owns: the form's raw JSON section leaves them out.
const std::set<std::string> kModuleHidden = {"terms"};
// Nodes hold the address of these sets, so they need static storage and must not become locals.
const std::set<std::string> kMapHidden = {"legend", "rows",    "width",  "height",
                                          "npcs",   "objects", "events", "entrances"};
const std::set<std::string> kDungeonHidden = {"legend", "levels", "size", "rooms"};
const std::set<std::string> kRoomHidden = {"legend", "rows", "monsters", "party", "events"};

// A value as a label shows it: a text without quotes, a missing value as
// "null", anything else as its JSON text.
std::string plain(const Json* value) {
    if (value == nullptr) return "null";
    if (value->is_string()) return value->get<std::string>();
    return compactText(*value);
}

// Tells an absent key (null pointer) from a key holding JSON null (pointer to a null value);
// memberOr treats both alike, but plain does not need to. The result points into `object` and
// lasts only as long as that value is left unchanged.
const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The member's text as a label shows it, or the fallback when it is absent
// or null.
std::string memberOr(const Json& object, const char* key, const char* fallback) {
    const Json* value = member(object, key);
    if (value == nullptr || value->is_null()) return fallback;
    return plain(value);
}

// A missing coordinate stays visible instead of being dropped: an object with x 2 and no y gives "
// (2,null)". The leading space lets callers append the result directly to a name.
std::string position(const Json& object) {
    std::string text = " (";
    text.append(plain(member(object, "x"))).append(",").append(plain(member(object, "y"))).append(")");
    return text;
}

// UTF-16 order differs from plain byte order for some names: a character above U+FFFF starts with
// a surrogate (D800 to DBFF) and so sorts before U+FF01, while its UTF-8 bytes would sort after
// it.
void sortByCodeUnits(std::vector<std::string>& files) {
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) { return utf16Less(a, b); });
}

// The parsed files of a folder whose names end in ".json" exactly: a map
// file "maps/Town.JSON" is not a map.
std::vector<std::string> filesIn(const ModuleDocument& document, std::string_view folder) {
    std::vector<std::string> files;
    for (const auto& path : document.filePaths()) {
        if (path.starts_with(folder) && path.ends_with(".json")) files.push_back(path);
    }
    sortByCodeUnits(files);
    return files;
}

// The group is made even when the list is missing or is not an array, so there is still a node
// whose addTo says where a first entry goes. It gets no path of its own.
TreeNode groupNode(const ModuleDocument& document, const EntitySpec& spec, const JsonPath& listPath,
                   std::string label) {
    TreeNode group;
    group.label = std::move(label);
    group.spec = &spec;
    group.addTo = listPath;
    const Json* list = document.get(listPath);
    if (list != nullptr && list->is_array()) {
        group.children.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto index = static_cast<int64_t>(i);
            TreeNode child;
            // Label and path both use the array index, so removing or reordering entries makes
            // later nodes stale until the tree is rebuilt.
            child.label = entityLabel(spec, (*list)[i], index);
            child.path = listPath.child(index);
            child.fields = spec.fields();
            child.hiddenKeys = &spec.hiddenKeys();
            child.title = spec.title() + ": " + child.label;
            group.children.push_back(std::move(child));
        }
    }
    return group;
}

// The map's own node edits the top-level keys, and one child group per map entity spec covers the
// lists, each addressed by the file plus the spec's list key.
TreeNode mapNode(const ModuleDocument& document, const std::string& file) {
    TreeNode node;
    node.label = fileId(file);
    node.path = JsonPath(file);
    node.fields = mapFields();
    node.hiddenKeys = &kMapHidden;
    node.title = "Map " + file;
    for (const EntitySpec* spec : mapEntitySpecs()) {
        node.children.push_back(groupNode(document, *spec, JsonPath(file, {spec->listKey()}), spec->title()));
    }
    return node;
}

// Shows a zero-based level as people count it: 0 gives "1", 2 gives "3". A missing or non-integral
// level is labelled as the first one.
std::string levelLabel(const Json* level) {
    // Read as the game and the dungeon page read a room's level (2.0 is 2).
    const std::optional<int64_t> read = level != nullptr ? integralValue(*level) : std::nullopt;
    if (!read) return "1";
    const int64_t value = *read;
    // Adding 1 to the largest int64_t would be signed overflow, which is undefined, so that one
    // sum is written out as text.
    if (value == std::numeric_limits<int64_t>::max()) return "9223372036854775808";
    return std::to_string(value + 1);
}

// A room at index 4 with id "hall", level 1, x 2 and y 3 is labelled "hall L2 (2,3)". Without a
// text id the name becomes "#4", and a room that is not an object gets no level or position at
// all.
TreeNode roomNode(const ModuleDocument& document, const std::string& file, int64_t index, const Json& room) {
    std::string name;
    std::string place;
    const Json* id = room.is_object() ? member(room, "id") : nullptr;
    if (id != nullptr && id->is_string()) {
        name = id->get<std::string>();
    } else {
        name = "#" + std::to_string(index);
    }
    if (room.is_object()) place = " L" + levelLabel(member(room, "level")) + position(room);

    TreeNode node;
    node.label = name + place;
    node.path = JsonPath(file, {"rooms", index});
    node.fields = roomFields();
    node.hiddenKeys = &kRoomHidden;
    node.title = "Room " + name;
    // Both groups derive their list path from node.path, so it has to be set before this point.
    node.children.push_back(groupNode(document, roomMonsterSpec(), node.path->child("monsters"), "Monsters"));
    node.children.push_back(groupNode(document, eventSpec(), node.path->child("events"), "Events"));
    return node;
}

TreeNode dungeonNode(const ModuleDocument& document, const std::string& file) {
    TreeNode node;
    node.label = fileId(file);
    node.path = JsonPath(file);
    node.fields = dungeonFields();
    node.hiddenKeys = &kDungeonHidden;
    node.title = "Dungeon " + file;

    // Rooms are nested by hand instead of through groupNode because each room needs child groups
    // of its own, which roomNode adds.
    TreeNode rooms;
    rooms.label = "Rooms";
    rooms.addTo = JsonPath(file, {"rooms"});
    const Json* list = document.get(*rooms.addTo);
    if (list != nullptr && list->is_array()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            rooms.children.push_back(roomNode(document, file, static_cast<int64_t>(i), (*list)[i]));
        }
    }
    node.children.push_back(std::move(rooms));
    return node;
}

// Here addTo holds a folder-like prefix with no keys rather than a list inside a file. It need not
// be a real folder: "other/" merely marks the group of leftover files.
TreeNode fileGroup(std::string label, const char* pseudoPath) {
    TreeNode group;
    group.label = std::move(label);
    group.addTo = JsonPath(pseudoPath);
    return group;
}

// True when `outer` is `inner` itself or one of its ancestors in the same file: keys (rooms, 2)
// hold (rooms, 2, events, 0) but not (rooms, 3). The size test must come first, since std::equal
// is given no end for the inner keys and would read past them.
bool holds(const JsonPath& outer, const JsonPath& inner) {
    if (outer.file() != inner.file() || outer.keys().size() > inner.keys().size()) return false;
    return std::equal(outer.keys().begin(), outer.keys().end(), inner.keys().begin());
}

// `best` is only ever set to a node with a path, which is why its path can be read unchecked. The
// comparison is strict, so among equally deep matches the first in tree order wins.
void findDeepest(const TreeNode& node, const JsonPath& path, const TreeNode*& best) {
    if (node.path && holds(*node.path, path) &&
        (best == nullptr || node.path->keys().size() > best->path->keys().size())) {
        best = &node;
    }
    // Children are searched even when this node does not match, because groups have no path and
    // would otherwise hide everything below them.
    for (const auto& child : node.children) findDeepest(child, path, best);
}

} // namespace

// The "page:" and "group:" prefixes keep the kinds apart: a group whose addTo names the same place
// as another node's path still gets a different key. A group without addTo falls back to its
// label, which then has to be unique.
std::string TreeNode::key() const {
    if (page) return std::string("page:").append(*page);
    if (path) return path->toString();
    std::string key = "group:";
    key.append(addTo ? addTo->toString() : label);
    return key;
}

// Lists each node before its own children and leaves out the node it is called on. The pointers
// refer to elements of the children vectors and dangle once those vectors are changed.
std::vector<const TreeNode*> TreeNode::descendants() const {
    std::vector<const TreeNode*> all;
    for (const auto& child : children) {
        all.push_back(&child);
        const auto below = child.descendants();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

// Every file given a place of its own must be entered in `placed` before the leftovers are
// gathered, or it would appear a second time under "Other files".
std::vector<TreeNode> buildModuleTree(const ModuleDocument& document) {
    std::vector<TreeNode> tree;
    std::set<std::string, std::less<>> placed;

    if (document.file("module.json") != nullptr) {
        placed.insert("module.json");
        TreeNode settings;
        settings.label = "Module settings";
        settings.path = JsonPath("module.json");
        settings.fields = moduleFields();
        settings.hiddenKeys = &kModuleHidden;
        settings.title = "Module settings (module.json)";
        tree.push_back(std::move(settings));

        // Terms and art are pages rather than JSON values, so they have no path, and they appear
        // only when module.json exists.
        TreeNode terms;
        terms.label = "Terms";
        terms.page = "terms";
        terms.title = "Terms: the engine's words";
        tree.push_back(std::move(terms));

        TreeNode art;
        art.label = "Art & sound";
        art.page = "art";
        art.title = "Art & sound";
        tree.push_back(std::move(art));
    }

    if (document.file("rules.json") != nullptr) {
        placed.insert("rules.json");
        TreeNode rules;
        rules.label = "Rules";
        rules.path = JsonPath("rules.json");
        rules.fields = rulesFields();
        rules.title = "Rules (rules.json)";
        tree.push_back(std::move(rules));
    }

    // These groups are added whether or not their file is present. Specs may share a file, as
    // inserting a name twice into the set changes nothing.
    for (const EntitySpec* spec : fileEntitySpecs()) {
        placed.insert(spec->file());
        tree.push_back(groupNode(document, *spec, JsonPath(spec->file(), {spec->listKey()}), spec->title()));
    }

    TreeNode maps = fileGroup("Maps", "maps/");
    for (const auto& file : filesIn(document, "maps/")) {
        maps.children.push_back(mapNode(document, file));
        placed.insert(file);
    }
    tree.push_back(std::move(maps));

    TreeNode dungeons = fileGroup("Dungeons", "dungeons/");
    for (const auto& file : filesIn(document, "dungeons/")) {
        dungeons.children.push_back(dungeonNode(document, file));
        placed.insert(file);
    }
    tree.push_back(std::move(dungeons));

    // The record of generation runs is never shown as a file.
    placed.insert("generator.json");

    // Includes files in the map and dungeon folders that filesIn passed over, such as
    // "maps/Town.JSON".
    std::vector<std::string> rest;
    for (const auto& file : document.filePaths()) {
        if (!placed.contains(file)) rest.push_back(file);
    }
    sortByCodeUnits(rest);
    TreeNode other = fileGroup("Other files", "other/");
    for (const auto& file : rest) {
        TreeNode node;
        node.label = file;
        node.title = file;
        node.path = JsonPath(file);
        other.children.push_back(std::move(node));
    }
    if (!other.children.empty()) tree.push_back(std::move(other));
    return tree;
}

// A path (rooms, 2, id) in a dungeon file finds the node of room 2, which beats the dungeon node
// with its zero keys. The path (rooms) alone finds the dungeon node, as the Rooms group has no
// path. Returns null if nothing holds the path; otherwise the pointer is into `nodes`.
const TreeNode* nodeForPath(const std::vector<TreeNode>& nodes, const JsonPath& path) {
    const TreeNode* best = nullptr;
    for (const auto& node : nodes) findDeepest(node, path, best);
    return best;
}

// A non-empty text id wins over everything else. Otherwise the kind picks a telling member, so an
// event without a trigger at x 3, y 4 reads "event (3,4)", and a kind not listed here reads "#2
// (3,4)" at index 2.
std::string entityLabel(const EntitySpec& spec, const Json& value, int64_t index) {
    std::string number = "#";
    number.append(std::to_string(index));
    if (!value.is_object()) return number;
    if (const Json* id = member(value, "id"); id != nullptr && id->is_string() && !id->get_ref<const std::string&>().empty()) {
        return id->get<std::string>();
    }
    // Only x decides whether a position is shown; a missing y then appears as "null".
    const std::string suffix = value.contains("x") ? position(value) : std::string();
    const std::string& kind = spec.kind();
    if (kind == "object") return memberOr(value, "type", "object") + suffix;
    if (kind == "event") return memberOr(value, "trigger", "event") + suffix;
    if (kind == "entrance") return "→ " + memberOr(value, "target", "?") + suffix;
    if (kind == "room monster") return memberOr(value, "monster", "monster") + suffix;
    return number + suffix;
}

// Drops the folder and the last five UTF-16 units, the length of ".json", so "maps/town.json"
// gives "town". The ending itself is not checked, so callers must pass a path that has it; a name
// shorter than five units gives an empty text.
std::string fileId(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::u16string name = toUtf16(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return fromUtf16(std::u16string_view(name).substr(0, name.size() < 5 ? 0 : name.size() - 5));
}

} // namespace kestrune
