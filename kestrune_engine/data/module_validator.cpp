/*
 * Holds the driver and the shared checks of the module validator. `run` fixes the order of the
 * passes, and the helpers test ids, positions, legends and duplicates, writing what they find to
 * the report. A reference key is first turned into a record kind, then into a table, and `known`
 * looks the id up there. The module and the report are held by reference, so both must outlive the
 * validator, and the module must not change during a run because the NPC sets are built once and
 * kept.
 */
#include "kestrune_engine/data/module_validator.hpp"

#include <algorithm>
#include <stdexcept>

#include "kestrune_engine/data/reference_keys.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

// White space as the trimming of ids and texts counts it; all of it lies in
// the Basic Multilingual Plane, so one UTF-16 code unit is one character.
bool isWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
           c == 0xFEFF;
}

// The byte length of the leading white space of a UTF-8 text.
std::size_t leadingWhiteSpace(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte alone tells how many bytes the character takes. U+00A0 is stored as C2 A0,
        // so C2 gives 2 and both bytes are converted together.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::u16string unit = toUtf16(text.substr(at, length));
        // A character outside the Basic Multilingual Plane becomes two UTF-16 units and so ends
        // the run here.
        if (unit.size() != 1 || !isWhiteSpace(unit.front())) break;
        at += length;
    }
    return at;
}

} // namespace

ModuleValidator::ModuleValidator(const GameModule& module, ValidationReport& report,
                                 std::set<std::string, std::less<>> unreadable)
    : module_(module), report_(report), unreadable_(std::move(unreadable)) {}

void ModuleValidator::run() {
    // The passes run in this order so that the report reads file by file,
    // the module's settings first and the cut-scenes last.
    module();
    rules();
    classes();
    tiles();
    items();
    spells();
    monsters();
    arenas();
    variables();
    for (const auto& [id, def] : module_.maps()) map(id, def);
    for (const auto& [id, def] : module_.dungeons()) dungeon(id, def);
    shops();
    cutscenes();
}

// The result is a view into the argument and is valid only as long as that text. A text of nothing
// but white space gives an empty view.
std::string_view ModuleValidator::trimmed(std::string_view text) {
    text.remove_prefix(leadingWhiteSpace(text));
    // Walk back over whole characters: a continuation byte belongs to the
    // character whose lead byte comes before it.
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        // The last character is cut only if all its bytes are white space. For "a" followed by
        // U+3000 (E3 80 80), end is 4 and start steps back to 1; the three bytes match, end
        // becomes 1, and the next turn stops at "a".
        if (leadingWhiteSpace(text.substr(start, end - start)) != end - start) break;
        end = start;
    }
    return text.substr(0, end);
}

void ModuleValidator::err(std::string_view file, std::string_view path, std::string_view message) {
    report_.error(file, path, message);
}

void ModuleValidator::warn(std::string_view file, std::string_view path, std::string_view message) {
    report_.warn(file, path, message);
}

// A dungeon id is not known as a map here; a reference that may name either has to go through
// `isPlace`. The method is not const because the NPC lookup may build its set.
bool ModuleValidator::known(Table table, std::string_view id) {
    switch (table) {
    case Table::map: return isMap(id);
    case Table::item: return module_.items().contains(id);
    case Table::classDef: return module_.classes().contains(id);
    case Table::arena: return module_.arenas().contains(id);
    case Table::tile: return module_.tiles().contains(id);
    case Table::monster: return module_.monsters().contains(id);
    case Table::shop: return module_.shops().contains(id);
    case Table::cutscene: return module_.cutscenes().contains(id);
    case Table::npc: return npcIds().contains(std::string(id));
    case Table::stat: return isStat(id);
    }
    return false;
}

// True means that nothing was reported, not that a record exists, since an absent id gives true as
// well.
bool ModuleValidator::ref(std::string_view file, std::string_view path, const std::optional<std::string>& id,
                          Table table) {
    if (!id || known(table, *id)) return true;
    unknown(file, path, table, *id);
    return false;
}

// The parent "npcs[2]" and the key "shop" give the path "npcs[2].shop". The key is resolved before
// the id is looked at, so a key without a table throws even when the id is absent.
bool ModuleValidator::refAt(std::string_view file, std::string_view parent, std::string_view key,
                            const std::optional<std::string>& id) {
    const std::string path = parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key);
    return ref(file, path, id, tableFor(key));
}

void ModuleValidator::unknown(std::string_view file, std::string_view path, Table table, std::string_view text) {
    std::string message = "unknown ";
    message.append(kindWord(table)).append(" \"").append(text).append("\"");
    err(file, path, message);
}

// A key outside the reference keys throws instead of adding a line to the report.
ModuleValidator::Table ModuleValidator::tableFor(std::string_view key) {
    const ReferenceKey* row = referenceKey(key);
    if (row == nullptr) throw std::logic_error("no table of records for the key " + std::string(key));
    return tableOf(row->kind, key);
}

ModuleValidator::Table ModuleValidator::keyedTableFor(std::string_view file, std::string_view key) {
    const std::optional<RecordKind> kind = keyedKindOf(file, key);
    if (!kind) throw std::logic_error("no table of records for the key " + std::string(key));
    return tableOf(*kind, key);
}

// Kinds that have no table fall through to the throw. A new `Table` value needs a case here and in
// `known`, and a word in `kindWord`.
ModuleValidator::Table ModuleValidator::tableOf(RecordKind kind, std::string_view key) {
    switch (kind) {
    case RecordKind::map: return Table::map;
    case RecordKind::item: return Table::item;
    case RecordKind::classDef: return Table::classDef;
    case RecordKind::arena: return Table::arena;
    case RecordKind::tile: return Table::tile;
    case RecordKind::monster: return Table::monster;
    case RecordKind::shop: return Table::shop;
    case RecordKind::cutscene: return Table::cutscene;
    case RecordKind::npc: return Table::npc;
    case RecordKind::stat: return Table::stat;
    default: break;
    }
    throw std::logic_error("no table of records for the key " + std::string(key));
}

// The table's number is the index into the words, so both must keep the same order: `classDef` is
// 2 and reads "class".
std::string_view ModuleValidator::kindWord(Table table) {
    static constexpr std::string_view words[] = {"map",     "item", "class",    "arena", "tile",
                                                 "monster", "shop", "cutscene", "npc",   "stat"};
    return words[static_cast<int>(table)];
}

// Width and height are exclusive bounds. On a 10x8 grid (9,7) passes, while (10,7) is reported as
// "position (10,7) outside 10x8".
bool ModuleValidator::pos(std::string_view file, std::string_view path, const Position& at, int64_t width,
                          int64_t height) {
    if (at.x >= 0 && at.x < width && at.y >= 0 && at.y < height) return true;
    err(file, path,
        "position (" + std::to_string(at.x) + "," + std::to_string(at.y) + ") outside " + std::to_string(width) + "x" +
            std::to_string(height));
    return false;
}

void ModuleValidator::grid(std::string_view file, std::string_view path, const Grid& grid) {
    const std::string prefix = path.empty() ? std::string("legend.") : std::string(path) + ".legend.";
    for (const auto& [key, tile] : grid.legend()) {
        if (!module_.tiles().contains(tile)) err(file, prefix + key, "unknown tile \"" + tile + "\"");
    }
}

// Absent ids are skipped but keep their index, so paths match the list passed in. For "a", none,
// "a" the report names [2] as the duplicate. Trimming serves the emptiness test only; "a" and "a "
// count as different ids.
void ModuleValidator::uniqueIds(std::string_view file, std::string_view path,
                                const std::vector<std::optional<std::string>>& ids) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!ids[i]) continue;
        const std::string at = std::string(path) + "[" + std::to_string(i) + "].id";
        if (trimmed(*ids[i]).empty()) {
            err(file, at, "id must not be empty");
        } else if (!seen.insert(*ids[i]).second) {
            err(file, at, "duplicate id \"" + *ids[i] + "\"");
        }
    }
}

// Anything but an array gives an empty list. The result points into the value, which must
// therefore outlive it.
ActionList ModuleValidator::list(const Json& value) {
    ActionList objects;
    if (!value.is_array()) return objects;
    for (const Json& element : value) {
        if (element.is_object()) objects.push_back(&element);
    }
    return objects;
}

bool ModuleValidator::isPlace(std::string_view id) const { return isMap(id) || isDungeon(id); }

// The unreadable set holds file paths, not ids, so the id "cave" is looked up there as
// "maps/cave.json".
bool ModuleValidator::isMap(std::string_view id) const {
    // The loader reads only the places module.json lists.
    return module_.maps().contains(id) || unreadable_.contains("maps/" + std::string(id) + ".json");
}

bool ModuleValidator::isDungeon(std::string_view id) const {
    return module_.dungeons().contains(id) || unreadable_.contains("dungeons/" + std::string(id) + ".json");
}

bool ModuleValidator::isStat(std::string_view id) const {
    const auto& stats = module_.rules().stats;
    return std::any_of(stats.begin(), stats.end(), [&](const StatDef& stat) { return stat.id == id; });
}

bool ModuleValidator::isVariable(std::string_view id) const { return module_.variables().contains(id); }

// Gathers the NPC ids of all parsed maps into one set, where an id used on several maps appears
// once.
const std::set<std::string>& ModuleValidator::npcIds() {
    if (!npcIds_) {
        // Creating the set before filling it marks it as built, so a module without NPCs is not
        // walked again.
        npcIds_.emplace();
        for (const auto& [id, map] : module_.maps()) {
            for (const NpcDef& npc : map.npcs) npcIds_->insert(npc.id);
        }
    }
    return *npcIds_;
}

// An id belongs here as soon as one NPC bearing it has a `joinClass`, whichever map that NPC
// stands on.
const std::set<std::string>& ModuleValidator::joinable() {
    if (!joinable_) {
        joinable_.emplace();
        for (const auto& [id, map] : module_.maps()) {
            for (const NpcDef& npc : map.npcs) {
                if (npc.joinClass) joinable_->insert(npc.id);
            }
        }
    }
    return *joinable_;
}

} // namespace kestrune
