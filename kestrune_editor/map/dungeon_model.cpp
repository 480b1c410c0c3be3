/*
 * Turns a dungeon's JSON into grids of cell kinds, answers questions about them, and produces
 * edited copies. An edit of cells goes from levelGrid through GridEdit and back into text rows,
 * while legend characters the grid had to claim are added to the legend that the levels share.
 * Rooms refer to their level and cell by number only, so edits that paint, shrink, remove or swap
 * levels must also bring the "rooms" list into line. Badly typed input is mostly read as absent
 * rather than rejected; exceptions are kept for grids that are too large and legends that are
 * full. Nothing is remembered between calls apart from constant tables.
 */
#include "kestrune_editor/map/dungeon_model.hpp"

#include <algorithm>
#include <stdexcept>

#include "kestrune_engine/data/grid_limits.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

constexpr const char* kRoom = "room";
constexpr const char* kFloor = "floor";
constexpr const char* kWall = "wall";
// The room literals further down are drawn for this side: rows of 11 characters, the middle at 5
// and the inner squares from 1 to 9. A change here has to be made there too.
constexpr int64_t kRoomSide = 11;


// Null for a missing key and for a value that is not an object, so lookups can start from
// unchecked input. The pointer leads into the object itself and holds only while that object lives
// and is not changed. A key stored with JSON null still gives a pointer.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The entries of a value whose key and value are both texts; empty for a
// value that is not an object.
Json legendOf(const Json* value) {
    Json legend = Json::object();
    if (value == nullptr || !value->is_object()) return legend;
    for (const auto& [key, entry] : value->items()) {
        // Entries left out here also disappear from the dungeon when an edit stores this result as
        // its new "legend".
        if (entry.is_string()) legend[key] = entry;
    }
    return legend;
}

// A grid keeps a legend character as one UTF-16 unit, while JSON needs a text as its key; this
// makes the key from the unit.
std::string charText(char16_t c) { return fromUtf16(std::u16string(1, c)); }

Json cellJson(int64_t x, int64_t y) {
    Json out = Json::object();
    out["x"] = x;
    out["y"] = y;
    return out;
}

[[noreturn]] void noFreeCharacter(const std::string& kind) {
    throw std::runtime_error("no free legend character left for \"" + kind + "\"");
}

// Makes sure the grid's legend has a character for the kind: the first one
// it holds, else the kind's preferred character while free, else a free
// one. Never takes a character back from the legend: a character this level
// does not use may still be used by another level.
void claimKind(GridEdit& grid, const std::string& kind) {
    for (const auto& entry : grid.legend) {
        if (entry.second == kind) return;
    }
    const auto preferred = preferredCellChar(kind);
    const auto taken = [&grid](char16_t c) {
        return std::any_of(grid.legend.begin(), grid.legend.end(), [c](const auto& e) { return e.first == c; });
    };
    if (preferred && !taken(*preferred)) {
        grid.legend.emplace_back(*preferred, kind);
        return;
    }
    // The search runs on a copy, so the grid's legend is untouched if it fails. A longer legend is
    // the sign that a new character was found; without growth the returned character cannot be
    // used, and the call throws.
    GridEdit probe = grid;
    const std::size_t before = probe.legend.size();
    const char16_t c = probe.charFor(kind);
    if (probe.legend.size() <= before) noFreeCharacter(kind);
    grid.legend.emplace_back(c, kind);
}

// The character of a kind in a dungeon legend object, entered when it has
// none (as `claimKind` picks it).
char16_t claimKind(Json& legend, const std::string& kind) {
    GridEdit probe;
    for (const auto& [key, value] : legend.items()) {
        const std::u16string unit = toUtf16(key);
        // Only keys of exactly one UTF-16 unit can stand for a cell, so longer keys stay in the
        // JSON legend but take no part in the search.
        if (unit.size() == 1 && value.is_string()) probe.legend.emplace_back(unit.front(), value.get<std::string>());
    }
    for (const auto& [key, value] : probe.legend) {
        if (value == kind) return key;
    }
    const auto preferred = preferredCellChar(kind);
    // This asks the JSON legend rather than the probe, so a key whose value is not a text still
    // counts as taken.
    if (preferred && !legend.contains(charText(*preferred))) {
        legend[charText(*preferred)] = kind;
        return *preferred;
    }
    const std::size_t before = probe.legend.size();
    const char16_t c = probe.charFor(kind);
    if (probe.legend.size() <= before) noFreeCharacter(kind);
    legend[charText(c)] = kind;
    return c;
}

bool legendHas(const GridEdit::Legend& legend, char16_t c) {
    return std::any_of(legend.begin(), legend.end(), [c](const auto& entry) { return entry.first == c; });
}

// The one rule for which rooms a resize removes, shared by resizeDungeon and roomIndexAfterResize
// so that their results match. With size 8 a room at x 7 stays and one at x 8 goes. A room object
// without a whole-number "x" or "y" goes too, while an entry that is not an object stays.
bool roomDroppedBy(const Json& room, int64_t size) {
    if (!room.is_object()) return false;
    const auto x = wholeNumberAt(room, "x");
    const auto y = wholeNumberAt(room, "y");
    return !x || !y || *x >= size || *y >= size;
}

// Null means that the index is outside the list or that there is no list. An entry that is present
// but not an object is still returned, which lets paintLevel tell a malformed level, which it
// replaces, from a missing one, which it refuses.
const Json* levelAt(const Json& dungeon, int64_t level) {
    const Json* levels = member(dungeon, "levels");
    if (levels == nullptr || !levels->is_array() || level < 0 || static_cast<uint64_t>(level) >= levels->size()) {
        return nullptr;
    }
    return &(*levels)[static_cast<std::size_t>(level)];
}

} // namespace

const std::vector<DungeonCellKind>& dungeonCellKinds() {
    // Upper and lower case count as different here, as in O and o or P and p. A new kind needs a
    // character not yet in the table; otherwise whichever of the two kinds is claimed first takes
    // it.
    static const std::vector<DungeonCellKind> kinds = {
        {"wall", u'#'},           {"floor", u'.'},          {"door", u'+'},           {"secret_door", u's'},
        {"ladder_up", u'U'},      {"ladder_down", u'D'},    {"ladder_both", u'B'},    {"room", u'R'},
        {"chest", u'$'},          {"altar", u'A'},          {"orb", u'O'},            {"fountain_plain", u'o'},
        {"fountain_heal", u'f'},  {"fountain_cure", u'c'},  {"fountain_poison", u'p'}, {"fountain_acid", u'a'},
        {"trap_pit", u'T'},       {"trap_rocks", u'r'},     {"trap_wind", u'w'},      {"field_poison", u'P'},
        {"field_fire", u'F'},     {"field_energy", u'E'},   {"field_sleep", u'Z'},
    };
    return kinds;
}

std::optional<char16_t> preferredCellChar(const std::string& kind) {
    for (const DungeonCellKind& entry : dungeonCellKinds()) {
        if (kind == entry.kind) return entry.preferred;
    }
    return std::nullopt;
}

const std::vector<std::string>& partySides() {
    static const std::vector<std::string> sides = {"north", "east", "south", "west", "any"};
    return sides;
}

// Zero and negative sizes come back as written; levelGrid and addLevel raise them to 0 before they
// build anything.
int64_t dungeonSize(const Json& dungeon) { return wholeNumberAt(dungeon, "size").value_or(8); }

int64_t levelCount(const Json& dungeon) {
    const Json* levels = member(dungeon, "levels");
    return levels != nullptr && levels->is_array() ? static_cast<int64_t>(levels->size()) : 0;
}

GridEdit levelGrid(const Json& dungeon, int64_t level) {
    Json source = Json::object();
    Json legend = legendOf(member(dungeon, "legend"));
    const Json* entry = levelAt(dungeon, level);
    if (entry != nullptr && entry->is_object()) {
        const Json own = legendOf(member(*entry, "legend"));
        // The level's entry wins: if the dungeon has "." as floor and the level has "." as door,
        // this level reads "." as door. The merged legend no longer shows which side an entry came
        // from.
        for (const auto& [key, kind] : own.items()) legend[key] = kind;
        if (const Json* rows = member(*entry, "rows")) source["rows"] = *rows;
    }
    source["legend"] = std::move(legend);
    const int64_t size = std::max<int64_t>(dungeonSize(dungeon), 0);
    return GridEdit::fromJson(source, size, size);
}

int64_t roomIndexAt(const Json& dungeon, int64_t level, Cell cell) {
    const Json* rooms = member(dungeon, "rooms");
    if (rooms == nullptr || !rooms->is_array()) return -1;
    for (std::size_t i = 0; i < rooms->size(); ++i) {
        const Json& room = (*rooms)[i];
        // A missing number is an empty optional, which equals no coordinate, so an incomplete room
        // never matches. The index counts all entries of the list, so it can be used directly to
        // erase.
        if (wholeNumberAt(room, "level") == level && wholeNumberAt(room, "x") == cell.x && wholeNumberAt(room, "y") == cell.y) {
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

std::vector<std::pair<std::string, int64_t>> roomEntitiesAt(const Json& room, Cell cell) {
    if (!room.is_object()) return {};
    return entitiesAt(room, cell.x, cell.y, {"monsters", "events"});
}

int64_t partyStartAt(const Json& room, const std::string& side, Cell cell) {
    const Json* party = member(room, "party");
    if (party == nullptr || !party->is_object()) return -1;
    const Json* starts = member(*party, side.c_str());
    if (starts == nullptr || !starts->is_array()) return -1;
    for (std::size_t i = 0; i < starts->size(); ++i) {
        const Json& start = (*starts)[i];
        if (wholeNumberAt(start, "x") == cell.x && wholeNumberAt(start, "y") == cell.y) return static_cast<int64_t>(i);
    }
    return -1;
}

std::vector<std::pair<Cell, std::string>> levelWarnings(const Json& dungeon, int64_t level) {
    std::vector<std::pair<Cell, std::string>> out;
    const GridEdit grid = levelGrid(dungeon, level);
    const int64_t count = levelCount(dungeon);
    std::optional<GridEdit> above;
    std::optional<GridEdit> below;
    if (level >= 1) above = levelGrid(dungeon, level - 1);
    if (level + 1 < count) below = levelGrid(dungeon, level + 1);
    for (int64_t y = 0; y < grid.height(); ++y) {
        for (int64_t x = 0; x < grid.width(); ++x) {
            // A cell without a known kind becomes an empty text, which matches none of the tests
            // below.
            const std::string kind = grid.idAt(x, y).value_or("");
            std::optional<std::string> message;
            if (kind == "ladder_down" || kind == "ladder_both") {
                if (!below) {
                    // Only a plain ladder down is reported on the last level; a ladder_both there
                    // still has its way up.
                    if (kind == "ladder_down") message = "ladder down on the last level";
                } else if (below->idAt(x, y) == kWall) {
                    // Levels count from 0 in the code but from 1 in the messages. The level below
                    // index 0 is index 1, shown as level 2, hence the + 2; the level above index 1
                    // is shown as level 1, hence the plain number further down.
                    message = "ladder down lands in a wall on level " + std::to_string(level + 2);
                }
            }
            // This test runs after the one for the way down and overwrites its message, so a
            // ladder_both with walls at both ends reports only the upper one.
            if ((kind == "ladder_up" || kind == "ladder_both") && above && above->idAt(x, y) == kWall) {
                message = "ladder up lands in a wall on level " + std::to_string(level);
            }
            if (kind == kRoom && roomIndexAt(dungeon, level, {x, y}) < 0) message = "room cell without a room";
            if (message) out.emplace_back(Cell{x, y}, std::move(*message));
        }
    }
    return out;
}

std::string freshRoomId(const Json& dungeon) {
    const Json* id = member(dungeon, "id");
    const std::string base = (id != nullptr && id->is_string() ? id->get<std::string>() : std::string("dungeon")) +
                             "_room_";
    const Json* rooms = member(dungeon, "rooms");
    // The loop ends because the list is finite: at the latest, n is one more than the number of
    // rooms. Gaps are filled, so with _room_1 and _room_3 in use the result ends in _room_2.
    for (int64_t n = 1;; ++n) {
        const std::string candidate = base + std::to_string(n);
        bool used = false;
        if (rooms != nullptr && rooms->is_array()) {
            for (const Json& room : *rooms) {
                const Json* roomId = member(room, "id");
                if (roomId != nullptr && roomId->is_string() && roomId->get<std::string>() == candidate) {
                    used = true;
                    break;
                }
            }
        }
        if (!used) return candidate;
    }
}

Json defaultPartyStarts(const std::string& side) {
    // The first number runs along the wall, the second goes inward from it. For "north" this gives
    // (5,1), (4,1), (6,1), (3,1), (7,1), (4,2), (6,2) and (5,2). On each side the squares stay
    // within 1 to 9, clear of the border that newRoom draws. The order matters, as it becomes the
    // order of the starts in the list.
    static constexpr std::pair<int64_t, int64_t> offsets[] = {{0, 0},  {-1, 0}, {1, 0}, {-2, 0},
                                                              {2, 0},  {-1, 1}, {1, 1}, {0, 1}};
    Json out = Json::array();
    for (const auto& [a, b] : offsets) {
        if (side == "north") {
            out.push_back(cellJson(5 + a, 1 + b));
        } else if (side == "south") {
            out.push_back(cellJson(5 + a, 9 - b));
        } else if (side == "west") {
            out.push_back(cellJson(1 + b, 5 + a));
        } else {
            out.push_back(cellJson(9 - b, 5 + a));
        }
    }
    return out;
}

Json newRoom(const std::string& id, int64_t level, Cell cell, const std::string& floorTile,
             const std::string& wallTile) {
    Json room = Json::object();
    room["id"] = id;
    room["level"] = level;
    room["x"] = cell.x;
    room["y"] = cell.y;
    // These characters stand for tile ids and belong to this room alone; they are unrelated to the
    // dungeon legend, where the same characters may name cell kinds.
    Json legend = Json::object();
    legend["."] = floorTile;
    legend["#"] = wallTile;
    room["legend"] = std::move(legend);
    Json rows = Json::array();
    for (int64_t y = 0; y < kRoomSide; ++y) {
        // The gap at x 5 in the first and last rows and the fully open row y 5 give the four
        // openings, each in line with the first default start of its side.
        if (y == 0 || y == kRoomSide - 1) {
            rows.push_back("#####.#####");
        } else if (y == 5) {
            rows.push_back("...........");
        } else {
            rows.push_back("#.........#");
        }
    }
    room["rows"] = std::move(rows);
    room["monsters"] = Json::array();
    Json party = Json::object();
    // No list is made for "any"; partyStartAt then finds nothing for that side.
    for (const char* side : {"north", "east", "south", "west"}) party[side] = defaultPartyStarts(side);
    room["party"] = std::move(party);
    room["events"] = Json::array();
    return room;
}

Json paintLevel(const Json& dungeon, int64_t level, const std::vector<Cell>& cells, const std::string& kind,
                const std::string& floorTile, const std::string& wallTile) {
    // A level that is not there is never painted: writing it would make a
    // level out of nothing.
    if (levelAt(dungeon, level) == nullptr) return dungeon;
    GridEdit grid = levelGrid(dungeon, level);
    // Kept to tell the characters claimed below from those that the merged legend already held.
    const GridEdit::Legend before = grid.legend;
    std::vector<Cell> painted;
    for (const Cell& cell : cells) {
        if (!grid.contains(cell.x, cell.y)) continue;
        // Cells that already show the kind are left out, so the room step below sees only cells
        // that change. If none is left, the dungeon is returned without claiming a legend
        // character.
        if (grid.idAt(cell.x, cell.y) == kind) continue;
        painted.push_back(cell);
    }
    if (painted.empty()) return dungeon;
    // Claimed before painting, so the legend already holds a character for the kind when the cells
    // are written.
    claimKind(grid, kind);
    grid.paint(painted, kind);

    Json result = dungeon;
    Json legend = legendOf(member(dungeon, "legend"));
    for (const auto& [c, id] : grid.legend) {
        // Only newly claimed characters go into the shared legend. Copying the whole merged legend
        // would spread this level's own meanings to the other levels.
        if (!legendHas(before, c)) legend[charText(c)] = id;
    }
    result["legend"] = std::move(legend);
    Json& target = result["levels"][static_cast<std::size_t>(level)];
    // A level entry of another type is replaced, since a key cannot be set on it. In an existing
    // object only "rows" is changed, so its own legend remains and the rows stay readable.
    if (!target.is_object()) target = Json::object();
    target["rows"] = grid.rowsJson();

    if (!result.contains("rooms") || !result["rooms"].is_array()) result["rooms"] = Json::array();
    for (const Cell& cell : painted) {
        // Looked up again for each cell, because adding and erasing rooms shifts the indices. It
        // also means that a cell listed twice gets only one new room.
        const int64_t at = roomIndexAt(result, level, cell);
        if (kind == kRoom) {
            if (at < 0) result["rooms"].push_back(newRoom(freshRoomId(result), level, cell, floorTile, wallTile));
        } else if (at >= 0) {
            result["rooms"].erase(static_cast<std::size_t>(at));
        }
    }
    return result;
}

Json resizeDungeon(const Json& dungeon, int64_t size) {
    // Besides refusing an empty dungeon, this keeps the later clamp valid, as its upper bound size
    // - 1 must not be below 0.
    if (size < 1) return dungeon;
    Json result = dungeon;
    Json legend = legendOf(member(dungeon, "legend"));
    const int64_t count = levelCount(dungeon);
    for (int64_t i = 0; i < count; ++i) {
        GridEdit grid = levelGrid(dungeon, i);
        // New cells appear only when the grid grows, so a wall character is claimed only then.
        // Shrinking therefore cannot fail for want of a free character.
        if (size > grid.width()) claimKind(grid, kWall);
        const GridEdit resized = grid.resized(size, size, kWall);
        for (const auto& [c, id] : resized.legend) {
            if (!legend.contains(charText(c))) legend[charText(c)] = id;
        }
        Json& target = result["levels"][static_cast<std::size_t>(i)];
        if (!target.is_object()) target = Json::object();
        target["rows"] = resized.rowsJson();
    }
    result["legend"] = std::move(legend);
    result["size"] = size;
    if (result.contains("rooms") && result["rooms"].is_array()) {
        // The remaining rooms keep their order, which roomIndexAfterResize relies on when it
        // counts them.
        Json kept = Json::array();
        for (const Json& room : result["rooms"]) {
            if (!roomDroppedBy(room, size)) kept.push_back(room);
        }
        result["rooms"] = std::move(kept);
    }
    if (result.contains("start") && result["start"].is_object()) {
        Json& start = result["start"];
        for (const char* axis : {"x", "y"}) {
            // An axis without a whole number is left as it is. With size 5, a start at 7 moves to
            // 4 and one at -2 moves to 0.
            const auto value = wholeNumberAt(start, axis);
            if (!value) continue;
            // A start the new size still holds keeps what the author wrote
            // (3.0 stays 3.0); one beyond it moves onto the last cell.
            const int64_t held = std::clamp<int64_t>(*value, 0, size - 1);
            if (held != *value) start[axis] = held;
        }
    }
    return result;
}

// Needs the dungeon as it was before the resize. The new index is the number of earlier rooms that
// stay: for rooms at x 1, 9 and 2, all with y 0, and size 8, index 2 becomes 1 and index 1 gives
// none.
std::optional<int64_t> roomIndexAfterResize(const Json& dungeon, int64_t size, int64_t index) {
    const Json* rooms = member(dungeon, "rooms");
    if (rooms == nullptr || !rooms->is_array() || index < 0 || static_cast<uint64_t>(index) >= rooms->size()) {
        return std::nullopt;
    }
    if (roomDroppedBy((*rooms)[static_cast<std::size_t>(index)], size)) return std::nullopt;
    int64_t kept = 0;
    for (int64_t i = 0; i < index; ++i) {
        if (!roomDroppedBy((*rooms)[static_cast<std::size_t>(i)], size)) ++kept;
    }
    return kept;
}

Json addLevel(const Json& dungeon, std::optional<int64_t> copyOf) {
    const int64_t size = std::max<int64_t>(dungeonSize(dungeon), 0);
    // Checked before a row is made: a broken "size" of 100000 would take
    // minutes and gigabytes.
    if (const auto problem = gridSizeProblem(size, size)) throw std::runtime_error(*problem);
    if (copyOf && levelAt(dungeon, *copyOf) != nullptr) {
        const GridEdit source = levelGrid(dungeon, *copyOf);
        std::vector<Cell> roomCells;
        for (int64_t y = 0; y < source.height(); ++y) {
            for (int64_t x = 0; x < source.width(); ++x) {
                if (source.idAt(x, y) == kRoom) roomCells.push_back({x, y});
            }
        }
        // The copy is built from rows and legend alone; other keys of the source level are not
        // carried over.
        Json level = Json::object();
        level["rows"] = source.rowsJson();
        const Json& from = *levelAt(dungeon, *copyOf);
        // The copied rows may use characters that only the level's own legend explains, so that
        // legend has to come along.
        if (const Json* own = member(from, "legend")) level["legend"] = *own;
        Json grown = dungeon;
        if (!grown.contains("levels") || !grown["levels"].is_array()) grown["levels"] = Json::array();
        grown["levels"].push_back(std::move(level));
        // The copy has to be in the list first, because paintLevel refuses a level that is not
        // there. The empty tile ids are never used, since painting floor creates no room.
        const Json painted = paintLevel(grown, levelCount(grown) - 1, roomCells, kFloor, "", "");
        // The copy claims no rooms: the rooms stay those of the dungeon.
        Json result = dungeon;
        // Only these two keys are taken over, as paintLevel may also have put an empty "rooms"
        // list where the dungeon had none.
        if (painted.contains("legend")) result["legend"] = painted["legend"];
        result["levels"] = painted["levels"];
        return result;
    }
    Json legend = legendOf(member(dungeon, "legend"));
    // Each claim enters its character in the legend at once, so the floor cannot be given the one
    // the wall just took.
    const std::string wall = charText(claimKind(legend, kWall));
    const std::string floor = charText(claimKind(legend, kFloor));
    Json rows = Json::array();
    for (int64_t y = 0; y < size; ++y) {
        std::string row;
        for (int64_t x = 0; x < size; ++x) {
            // Sizes 1 and 2 give nothing but wall; size 3 is the first with a floor cell, at
            // (1,1). Size 0 gives an empty list of rows.
            const bool border = y == 0 || y == size - 1 || x == 0 || x == size - 1;
            row += border ? wall : floor;
        }
        rows.push_back(std::move(row));
    }
    Json result = dungeon;
    if (!result.contains("levels") || !result["levels"].is_array()) result["levels"] = Json::array();
    Json level = Json::object();
    level["rows"] = std::move(rows);
    result["levels"].push_back(std::move(level));
    result["legend"] = std::move(legend);
    return result;
}

Json removeLevel(const Json& dungeon, int64_t level) {
    const int64_t count = levelCount(dungeon);
    // The only level is never removed, so this edit cannot leave a dungeon without levels.
    if (count <= 1 || level < 0 || level >= count) return dungeon;
    Json result = dungeon;
    result["levels"].erase(static_cast<std::size_t>(level));
    if (result.contains("rooms") && result["rooms"].is_array()) {
        Json kept = Json::array();
        // Taken by value because its level number may change before it is moved into the new list.
        for (Json room : result["rooms"]) {
            const auto on = wholeNumberAt(room, "level");
            if (on && *on == level) continue;
            // Levels after the removed one slide down by one index. When level 1 goes, its rooms
            // go, a room on level 2 moves to 1, and one on level 0 stays. A room without a
            // whole-number level is kept unchanged.
            if (on && *on > level) room["level"] = *on - 1;
            kept.push_back(std::move(room));
        }
        result["rooms"] = std::move(kept);
    }
    return result;
}

Json swapLevels(const Json& dungeon, int64_t a, int64_t b) {
    const int64_t count = levelCount(dungeon);
    if (a < 0 || b < 0 || a >= count || b >= count || a == b) return dungeon;
    Json result = dungeon;
    // The whole level entries change places, so a level's own legend travels with the rows that
    // need it.
    std::swap(result["levels"][static_cast<std::size_t>(a)], result["levels"][static_cast<std::size_t>(b)]);
    if (result.contains("rooms") && result["rooms"].is_array()) {
        for (Json& room : result["rooms"]) {
            // Read once before either write, so a room just moved from a to b is not taken for one
            // of b's and moved back.
            const auto on = wholeNumberAt(room, "level");
            if (on == a) {
                room["level"] = b;
            } else if (on == b) {
                room["level"] = a;
            }
        }
    }
    return result;
}

Json deleteRoom(const Json& dungeon, int64_t index) {
    const Json* rooms = member(dungeon, "rooms");
    if (rooms == nullptr || !rooms->is_array() || index < 0 || static_cast<uint64_t>(index) >= rooms->size()) {
        return dungeon;
    }
    Json result = dungeon;
    const Json& room = (*rooms)[static_cast<std::size_t>(index)];
    const auto level = wholeNumberAt(room, "level");
    const auto x = wholeNumberAt(room, "x");
    const auto y = wholeNumberAt(room, "y");
    // The level is checked before a grid is built for it. If any part of the test fails, the cells
    // stay as they are and only the list entry is removed.
    if (level && x && y && *level >= 0 && *level < levelCount(dungeon) &&
        levelGrid(dungeon, *level).idAt(*x, *y) == kRoom) {
        // Only the rows and legend of this result count; its "rooms" list is replaced below by one
        // made from the original.
        result = paintLevel(dungeon, *level, {{*x, *y}}, kFloor, "", "");
    }
    // The room at the given index goes, also when another room stands on
    // the same cell before it in the list (painting alone takes the first of
    // them and has been undone here in favour of the index).
    Json list = *rooms;
    list.erase(static_cast<std::size_t>(index));
    result["rooms"] = std::move(list);
    return result;
}

std::vector<std::pair<std::string, Json>> changedKeys(const Json& before, const Json& after) {
    std::vector<std::pair<std::string, Json>> changes;
    // Stands in for a side that is not an object. It must outlive both references below, which may
    // point to it.
    const Json empty = Json::object();
    const Json& old = before.is_object() ? before : empty;
    const Json& now = after.is_object() ? after : empty;
    for (const auto& [key, value] : now.items()) {
        const auto found = old.find(key);
        // A null under a key that before lacks is no change, since writing null would only remove
        // what is not there. From {"size": 8, "name": "a"} to {"size": 8.0, "start": null} the one
        // change is "name" with null.
        const bool same = found != old.end() ? jsonEquals(*found, value) : value.is_null();
        if (!same) changes.emplace_back(key, value);
    }
    for (const auto& [key, value] : old.items()) {
        if (!now.contains(key)) changes.emplace_back(key, Json());
    }
    return changes;
}

} // namespace kestrune
