/*
 * Turns a node of a dungeon level into a combat room and supplies the arena for fights in the
 * corridors. dungeonRoom() picks a fixed 11 by 11 layout from the dungeon's kind, maps its
 * characters to tiles, then places monsters, chest events and, in a boss room, the hoard. The
 * layouts and kinds are constant tables; what changes is the run, which gains the tiles that are
 * used and, once, the corridor arena.
 */
#include "kestrune_engine/gen/dungeon_rooms.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"

namespace kestrune {

namespace {

// The first entry is also the fallback of dungeonKindFor(), so "cave" has to stay first. The
// numbers are layouts counted from 1. The three letters are the fields drawn for the corridors,
// and the first of them also sets the field tile inside the rooms.
constexpr DungeonKind kKinds[] = {
    {"cave", "rocks", "water", "rocks", {1, 2, 3}, "PPF"},
    {"mine", "rocks", "lava", "rocks", {1, 3, 4}, "PFP"},
    {"lair", "rocks", "swamp", "rocks", {1, 2, 5}, "PPZ"},
    {"crypt", "column", "water", "altar", {6, 4, 3}, "PPZ"},
    {"temple", "column", "water", "altar", {6, 2, 5}, "FZP"},
    {"ruin", "column", "rocks", "rocks", {3, 4, 6}, "PFZ"},
    {"tower", "column", "lava", "altar", {6, 5, 3}, "FEZ"},
    {"fort", "column", "lava", "rocks", {3, 6, 4}, "FFZ"},
    {"lab", "column", "swamp", "altar", {5, 6, 4}, "PEF"},
    {"bunker", "column", "rocks", "rocks", {3, 4, 5}, "EPF"},
    {"sewer", "column", "water", "rocks", {2, 1, 3}, "PPZ"},
    {"wreck", "rocks", "water", "rocks", {2, 1, 4}, "PZF"},
};

using Rows = std::array<const char*, 11>;

// Indexed by row, then column. '.' is floor, '#' wall and 'c' a chest; 'o', '~', 'y' and 'F' take
// their tiles from the kind. Each row must have 11 characters, because readers index it without a
// check.
constexpr Rows kLayouts[] = {
    {"###...#####", "##.....o###", "#.........#", "#..o......#", "#.......~~#", ".......~~..", "#........~#",
     "#.o.......#", "##.......##", "###.....###", "####...####"},
    {"#####.#####", "#.........#", "#..~~~~~..#", "#.~~~~~~~.#", "#.~~...~~.#", "...~...~...", "#.~~...~~.#",
     "#.~~~~~~~.#", "#..~~~~~..#", "#.........#", "#####.#####"},
    {"#####.#####", "#.........#", "#.o.....o.#", "#.........#", "#.........#", "...........", "#.........#",
     "#.........#", "#.o.....o.#", "#.........#", "#####.#####"},
    {"#####.#####", "#y.......y#", "#.oo...oo.#", "#.o.....o.#", "#....c....#", "...........", "#.........#",
     "#.o.....o.#", "#.oo...oo.#", "#y.......y#", "#####.#####"},
    {"#####.#####", "#F...F...F#", "#.........#", "#..o...o..#", "#.........#", ".....c.....", "#.........#",
     "#..o...o..#", "#.........#", "#F...F...F#", "#####.#####"},
    {"#####.#####", "#.........#", "#.o.o.o.o.#", "#.........#", "#.o.....o.#", "...........", "#.o.....o.#",
     "#.........#", "#.o.o.o.o.#", "#.........#", "#####.#####"},
};

constexpr Rows kBossRoom = {"####a######", "###...#####", "#o.......o#", "#.........#", "#~.......~#", "...........",
                            "#~.......~#", "#.........#", "#o.......o#", "#.........#", "#####.#####"};

constexpr int64_t kRoomSize = 11;

struct EntrySide {
    const char* side;
    std::array<Position, 8> cells;
};

// Each side lists the cell at its middle first and then spreads outwards. "any" repeats the cells
// of "south".
constexpr EntrySide kEntryCells[] = {
    {"north", {{{5, 1}, {4, 1}, {6, 1}, {3, 1}, {7, 1}, {4, 2}, {6, 2}, {5, 2}}}},
    {"south", {{{5, 9}, {4, 9}, {6, 9}, {3, 9}, {7, 9}, {4, 8}, {6, 8}, {5, 8}}}},
    {"west", {{{1, 5}, {1, 4}, {1, 6}, {1, 3}, {1, 7}, {2, 4}, {2, 6}, {2, 5}}}},
    {"east", {{{9, 5}, {9, 4}, {9, 6}, {9, 3}, {9, 7}, {8, 4}, {8, 6}, {8, 5}}}},
    {"any", {{{5, 9}, {4, 9}, {6, 9}, {3, 9}, {7, 9}, {4, 8}, {6, 8}, {5, 8}}}},
};

// The hoard lies under the altar of the boss room, so no monster stands there.
constexpr Position kHoardCell{4, 1};
// A floor cell of kBossRoom in the rows where monsters stand, so it must be taken out of the list
// for the escort.
constexpr Position kBossCell{5, 2};

// The tile of the layout character "F": the kind's first field letter.
std::string fieldTile(std::string_view fields) {
    // 'E' has no tile of its own here and falls through to poison, so the fields in a "bunker"
    // room, whose letters are "EPF", are poison.
    const char first = fields.empty() ? 'P' : fields.front();
    if (first == 'F') return "field_fire";
    if (first == 'Z') return "field_sleep";
    return "field_poison";
}

Json cellJson(Position cell) {
    return Json{{"x", cell.x}, {"y", cell.y}};
}

Json entryCells() {
    Json party = Json::object();
    for (const EntrySide& entry : kEntryCells) {
        Json cells = Json::array();
        for (const Position cell : entry.cells) cells.push_back(cellJson(cell));
        party[entry.side] = std::move(cells);
    }
    return party;
}

// The row comes first, so y picks the string and x the character. Both have to lie in 0 to 10.
char layoutAt(const Rows& rows, int64_t x, int64_t y) {
    return rows[static_cast<std::size_t>(y)][x];
}

} // namespace

const DungeonKind& dungeonKindFor(std::string_view kind) {
    for (const DungeonKind& entry : kKinds) {
        if (kind == entry.kind) return entry;
    }
    return kKinds[0];
}

// Layouts count from 1 as in the kind table; anything outside 1 to 6 throws instead of reading
// past the array.
const std::array<const char*, 11>& roomLayout(int layout) {
    if (layout < 1 || layout > 6) throw GenArgumentError("no room layout " + std::to_string(layout));
    return kLayouts[layout - 1];
}

const std::array<const char*, 11>& bossRoomRows() {
    return kBossRoom;
}

// A boss room has a fixed layout and spends no draw on it. The other draws follow in a set order:
// cell shuffle, monster count, one draw per monster, then the chest's gold.
Json dungeonRoom(GenWork& work, const DungeonParams& params, const std::string& dungeonId, int64_t level,
                 Position node, int64_t index, const DungeonKind& kind, Rng& rng, int64_t depth, bool boss) {
    const Rows& rows = boss ? kBossRoom : roomLayout(rng.pick(std::vector<int>(kind.layouts.begin(), kind.layouts.end())));

    // Every room makes the same tiles available, whatever its layout uses,
    // so the tiles a dungeon adds do not depend on its draws.
    const std::string featureTile = fieldTile(kind.fields);
    const std::pair<char, std::string> legendTable[] = {
        {'.', "floor_stone"}, {'#', "wall"},  {'o', kind.decor}, {'~', kind.liquid},
        {'y', kind.feature},  {'a', "altar"}, {'c', "chest"},    {'F', featureTile},
    };
    TileKit& tiles = work.tiles();
    for (const auto& [c, tile] : legendTable) tiles.use(tile);
    Json legend = Json::object();
    for (const auto& [c, tile] : legendTable) {
        // The legend lists only characters that occur in this layout, although all eight tiles
        // were made available above.
        const bool used = std::any_of(rows.begin(), rows.end(),
                                      [c = c](const char* row) { return std::string_view(row).find(c) != std::string_view::npos; });
        if (used) legend[std::string(1, c)] = tile;
    }

    // Monsters stand on plain floor in rows 1 to 4, the upper part of the room, and so never on a
    // chest or in a liquid.
    std::vector<Position> cells;
    for (int64_t y = 1; y <= 4; ++y) {
        for (int64_t x = 1; x <= 9; ++x) {
            if (layoutAt(rows, x, y) != '.') continue;
            if (boss && Position{x, y} == kHoardCell) continue;
            cells.push_back({x, y});
        }
    }
    RngGen::shuffle(rng, cells);

    // The depth can reach 6, one beyond the strongest tier, and is held to 5 for the monsters; the
    // gold and experience below use it unheld.
    const std::vector<std::string> pool = work.content().monstersFor(kDungeonDanger.hold(depth));
    Json monsters = Json::array();
    if (boss) {
        if (const auto strongest = work.content().strongest()) {
            monsters.push_back(Json{{"monster", *strongest}, {"x", kBossCell.x}, {"y", kBossCell.y}});
        }
        // Keeps the escort off the boss's cell. The hoard cell was already left out before the
        // shuffle.
        std::erase(cells, kBossCell);
    }
    // Two or three monsters, and two more from depth 4 on, so at most five; a boss always has an
    // escort of two or four. Too few cells or an empty pool cut this short.
    int64_t count = boss ? 2 : 2 + rng.nextInt(2);
    if (depth >= 4) count += 2;
    for (int64_t i = 0; i < count && i < static_cast<int64_t>(cells.size()); ++i) {
        if (pool.empty()) break;
        const std::string& monster = pool[static_cast<std::size_t>(rng.nextInt(static_cast<int64_t>(pool.size())))];
        const Position cell = cells[static_cast<std::size_t>(i)];
        monsters.push_back(Json{{"monster", monster}, {"x", cell.x}, {"y", cell.y}});
    }

    Json events = Json::array();
    for (int64_t y = 0; y < kRoomSize; ++y) {
        for (int64_t x = 0; x < kRoomSize; ++x) {
            if (layoutAt(rows, x, y) != 'c') continue;
            Json actions = Json::array();
            actions.push_back(Json{{"message", "You open the chest."}});
            // Between 20 and just under 40 gold per depth: at depth 3, from 60 to 119.
            actions.push_back(Json{{"add", "gold"}, {"value", 20 * depth + rng.nextInt(20 * depth)}});
            actions.push_back(Json{{"sound", "chest"}});
            events.push_back(Json{{"trigger", "step"}, {"x", x}, {"y", y}, {"once", true}, {"actions", std::move(actions)}});
        }
    }
    if (boss) {
        Json actions = Json::array();
        actions.push_back(Json{{"message", "Behind the altar lies the hoard of " + params.name + "."}});
        // A fixed reward without a draw: at depth 6 it is 900 gold and 240 experience.
        actions.push_back(Json{{"add", "gold"}, {"value", 150 * depth}});
        actions.push_back(Json{{"xp", 40 * depth}});
        actions.push_back(Json{{"sound", "level_up"}});
        events.push_back(Json{{"trigger", "step"},
                              {"x", kHoardCell.x},
                              {"y", kHoardCell.y},
                              {"once", true},
                              {"actions", std::move(actions)}});
    }

    Json room = Json::object();
    room["id"] = dungeonId + (boss ? std::string("_boss") : "_room" + std::to_string(index + 1));
    room["level"] = level;
    room["x"] = node.x;
    room["y"] = node.y;
    room["legend"] = std::move(legend);
    Json rowList = Json::array();
    for (const char* row : rows) rowList.push_back(row);
    room["rows"] = std::move(rowList);
    room["monsters"] = std::move(monsters);
    room["party"] = entryCells();
    // "monsters" is written even when empty, "events" only when there are any.
    if (!events.empty()) room["events"] = std::move(events);
    return room;
}

// Adds the arena on the first call and returns early once the list has it, so several dungeons
// share one and an arena already in the file under this id is left as it is.
std::string corridorArena(GenWork& work) {
    static const std::string kId = "arena_corridor";
    // An arenas file may hold its list bare or under "arenas"; the loader
    // reads both.
    const Json* file = work.read("arenas.json");
    const Json* list = nullptr;
    if (file && file->is_array()) {
        list = file;
    } else if (file && file->is_object()) {
        list = listMember(*file, "arenas");
    }
    if (list) {
        for (const Json& arena : *list) {
            if (hasStringId(arena, kId)) return kId;
        }
    }

    // One cell per party member, held to the 14 that two rows of seven can take.
    const int64_t n = std::clamp<int64_t>(work.content().partyMax(), 1, 14);
    work.tiles().use("floor_stone");
    work.tiles().use("wall");
    Json arena = Json::object();
    arena["id"] = kId;
    arena["legend"] = Json{{".", "floor_stone"}, {"#", "wall"}};
    Json rows = Json::array();
    for (int i = 0; i < 11; ++i) rows.push_back("##.......##");
    arena["rows"] = std::move(rows);
    Json party = Json::array();
    // Fills columns 2 to 8, the floor between the walls, from the bottom up: member 0 stands at
    // (2, 9), member 6 at (8, 9) and member 7 at (2, 8).
    for (int64_t i = 0; i < n; ++i) party.push_back(cellJson({2 + i % 7, 9 - i / 7}));
    arena["party"] = std::move(party);
    Json monsters = Json::array();
    // The mirror image at the top, always 14 cells in rows 1 and 2, whatever the size of the
    // party.
    for (int64_t i = 0; i < 14; ++i) monsters.push_back(cellJson({2 + i % 7, 1 + i / 7}));
    arena["monsters"] = std::move(monsters);

    if (file && file->is_array()) {
        // Adding under "arenas" would replace the author's bare list with an
        // empty object; the file takes the keyed form, keeping every arena.
        Json arenas = *file;
        // The copy above has to come first, because the file's value is about to be replaced by an
        // object.
        Json& keyed = work.edit("arenas.json");
        if (!keyed.is_object()) keyed = Json::object();
        keyed["arenas"] = std::move(arenas);
    }
    work.putEntity("arenas.json", "arenas", arena);
    return kId;
}

} // namespace kestrune
