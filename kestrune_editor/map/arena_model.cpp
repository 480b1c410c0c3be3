/*
 * Reads an arena's JSON for the arena page: its grid, its start cells by kind, the warnings about
 * them and the places that use the arena. startOf decides what counts as a start, and arenaStarts
 * and arenaStartPositions both filter with it, so their results match index for index. The
 * warnings and the blocked starts are built from those lists together with arenaGrid. Nothing is
 * cached and the JSON is never changed, so results describe the arena as it was at the call.
 */
#include "kestrune_editor/map/arena_model.hpp"

namespace kestrune {

namespace {

std::optional<Cell> startOf(const Json& element) {
    const auto x = wholeNumberAt(element, "x");
    const auto y = wholeNumberAt(element, "y");
    if (!x || !y) return std::nullopt;
    return Cell{*x, *y};
}

// Null covers an arena that is no object, a missing kind and a value that is no list, so callers
// treat all three as having no starts.
const Json* listOf(const Json& arena, const std::string& kind) {
    if (!arena.is_object()) return nullptr;
    auto it = arena.find(kind);
    return it != arena.end() && it->is_array() ? &*it : nullptr;
}

bool inside(Cell cell) { return cell.x >= 0 && cell.y >= 0 && cell.x < kArenaSize && cell.y < kArenaSize; }

std::string cellText(Cell cell) {
    std::string out = "(";
    out += std::to_string(cell.x);
    out += ", ";
    out += std::to_string(cell.y);
    out += ")";
    return out;
}

} // namespace

int64_t arenaStartLimit(const std::string& kind) { return kind == "party" ? 8 : 16; }

GridEdit arenaGrid(const Json& arena) {
    // Static because the grid is read through a reference; an arena that is no object is read as
    // an empty one.
    static const Json empty = Json::object();
    return GridEdit::fromJson(arena.is_object() ? arena : empty, kArenaSize, kArenaSize);
}

std::vector<Cell> arenaStarts(const Json& arena, const std::string& kind) {
    std::vector<Cell> out;
    if (const Json* list = listOf(arena, kind)) {
        for (const Json& element : *list) {
            if (auto cell = startOf(element)) out.push_back(*cell);
        }
    }
    return out;
}

std::vector<int64_t> arenaStartPositions(const Json& arena, const std::string& kind) {
    std::vector<int64_t> out;
    if (const Json* list = listOf(arena, kind)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (startOf((*list)[i])) out.push_back(static_cast<int64_t>(i));
        }
    }
    return out;
}

std::optional<int64_t> arenaStartNumber(const Json& arena, const std::string& kind, int64_t storedIndex) {
    // With the stored list [start, 7, start] the positions are 0 and 2, so stored index 2 is start
    // number 1 and stored index 1 gives none.
    const std::vector<int64_t> positions = arenaStartPositions(arena, kind);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] == storedIndex) return static_cast<int64_t>(i);
    }
    return std::nullopt;
}

int64_t arenaStartAt(const Json& arena, const std::string& kind, int64_t x, int64_t y) {
    const Json* list = listOf(arena, kind);
    if (list == nullptr) return -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& element = (*list)[i];
        // An unreadable "x" or "y" gives an empty optional, which never equals a number, so such
        // elements cannot match.
        if (wholeNumberAt(element, "x") == x && wholeNumberAt(element, "y") == y) return static_cast<int64_t>(i);
    }
    return -1;
}

// The first five starts fill the front row from the middle outwards and the last three stand
// behind them. For the party, i = 4 gives (7, 9) and i = 5 gives (5, 10); monsters use rows 1 and
// 0 instead.
Json defaultArenaStarts(const std::string& kind) {
    static const int64_t columns[8] = {5, 4, 6, 3, 7, 5, 4, 6};
    const bool party = kind == "party";
    Json out = Json::array();
    for (int i = 0; i < 8; ++i) {
        const bool front = i < 5;
        const int64_t y = party ? (front ? 9 : 10) : (front ? 1 : 0);
        Json start = Json::object();
        start["x"] = columns[i];
        start["y"] = y;
        out.push_back(std::move(start));
    }
    return out;
}

std::vector<std::string> arenaWarnings(const Json& arena, int64_t partyMax, const TileWalkable& walkable) {
    std::vector<std::string> out;
    const std::vector<Cell> party = arenaStarts(arena, "party");
    const std::vector<Cell> monsters = arenaStarts(arena, "monsters");
    // Counts every readable start, even one that is repeated or outside the arena; those get their
    // own warning below.
    if (static_cast<int64_t>(party.size()) < partyMax) {
        out.push_back("needs " + std::to_string(partyMax) + " party starts (has " + std::to_string(party.size()) + ")");
    }
    if (monsters.empty()) out.push_back("no monster starts: foes start at (5, 1)");
    const GridEdit grid = arenaGrid(arena);
    // Gives each start at most one warning: outside first, then repeated, then not walkable. The
    // outside test must come before the grid is asked for the cell. Labels count from 1 among the
    // readable starts, so they can differ from stored positions.
    auto check = [&](const std::vector<Cell>& starts, const std::string& name, bool testWalking) {
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const Cell cell = starts[i];
            const std::string label = name + " start " + std::to_string(i + 1) + " " + cellText(cell);
            if (!inside(cell)) {
                out.push_back(label + " is outside the arena");
                continue;
            }
            bool repeated = false;
            for (std::size_t j = 0; j < i && !repeated; ++j) repeated = starts[j] == cell;
            if (repeated) {
                out.push_back(label + " repeats an earlier start");
                continue;
            }
            if (!testWalking) continue;
            const std::optional<std::string> tile = grid.idAt(cell.x, cell.y);
            if (walkable && !walkable(tile)) out.push_back(label + " is on " + tile.value_or("?") + ", which is not walkable");
        }
    };
    check(party, "party", true);
    check(monsters, "monster", false);
    return out;
}

std::set<int64_t> blockedPartyStarts(const Json& arena, const TileWalkable& walkable) {
    std::set<int64_t> out;
    // An empty std::function throws when called, so without a walkable test no start is reported
    // as blocked.
    if (!walkable) return out;
    const GridEdit grid = arenaGrid(arena);
    const std::vector<Cell> party = arenaStarts(arena, "party");
    for (std::size_t i = 0; i < party.size(); ++i) {
        if (inside(party[i]) && !walkable(grid.idAt(party[i].x, party[i].y))) out.insert(static_cast<int64_t>(i));
    }
    return out;
}

std::vector<std::string> arenaUses(const ParsedFiles& files, const std::string& arenaId) {
    std::vector<std::string> out;
    // Shared by tiles and dungeons: true only for an object whose "arena" is a string equal to the
    // id.
    auto names = [&](const Json& value) {
        if (!value.is_object()) return false;
        auto it = value.find("arena");
        return it != value.end() && it->is_string() && it->get<std::string>() == arenaId;
    };
    for (const auto& [path, json] : files) {
        if (path != "tiles.json" || json == nullptr || !json->is_object()) continue;
        auto tiles = json->find("tiles");
        if (tiles == json->end() || !tiles->is_array()) continue;
        for (const Json& tile : *tiles) {
            if (!names(tile)) continue;
            auto id = tile.find("id");
            // An id that is not a string is shown as compact JSON, and a missing one as null, so
            // the use is still listed.
            out.push_back("tile " + (id != tile.end() && id->is_string() ? id->get<std::string>() : compactText(id != tile.end() ? *id : Json())));
        }
        break;
    }
    for (const auto& [path, json] : files) {
        // The prefix has 9 characters and the ending 5, so the length test keeps size() - 14 from
        // wrapping below zero. "dungeons/crypt.json" has 19 characters, which leaves the 5 of
        // "crypt".
        if (json == nullptr || !path.starts_with("dungeons/") || path.size() < 14 || !path.ends_with(".json")) continue;
        if (names(*json)) out.push_back("dungeon " + path.substr(9, path.size() - 14));
    }
    return out;
}

} // namespace kestrune
