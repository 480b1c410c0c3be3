#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// An arena is always 11 columns by 11 rows.
inline constexpr int64_t kArenaSize = 11;

// Whether a party member may stand on a tile; none is a cell whose
// character the legend lacks.
using TileWalkable = std::function<bool(const std::optional<std::string>& tileId)>;

// The most starts the arena page lets the user add of a kind ("party" or
// "monsters"), whatever the module's party size.
int64_t arenaStartLimit(const std::string& kind);

// The arena's grid, read at 11 × 11.
GridEdit arenaGrid(const Json& arena);

// The starts of one kind in list order: the elements that are objects with
// "x" and "y" read by `wholeNumberAt`; other elements are skipped and take
// no number.
std::vector<Cell> arenaStarts(const Json& arena, const std::string& kind);

// The stored list positions of the starts that `arenaStarts` lists, in the
// same order: the stored position of start i is element i. The page selects,
// deletes and reorders by stored position and draws by start number.
std::vector<int64_t> arenaStartPositions(const Json& arena, const std::string& kind);

// The number (from 0) among the starts of the element at a stored position;
// none when that element is no start.
std::optional<int64_t> arenaStartNumber(const Json& arena, const std::string& kind, int64_t storedIndex);

// The stored position of the first element that is an object standing on
// (x, y); -1 when there is none or the kind's value is not a list.
int64_t arenaStartAt(const Json& arena, const std::string& kind, int64_t x, int64_t y);

// The 8 default start cells of a kind as new {"x", "y"} objects.
Json defaultArenaStarts(const std::string& kind);

// The arena's checks, in order.
std::vector<std::string> arenaWarnings(const Json& arena, int64_t partyMax, const TileWalkable& walkable);

// The start numbers (positions within `arenaStarts` of the party) of the
// party starts inside the grid on a tile that is not walkable.
std::set<int64_t> blockedPartyStarts(const Json& arena, const TileWalkable& walkable);

// What uses the arena: tiles ("tile " + id), then dungeon files ("dungeon "
// + the path without "dungeons/" and ".json").
// `files` are the document's parsed files by module path, in its order.
using ParsedFiles = std::vector<std::pair<std::string, const Json*>>;
std::vector<std::string> arenaUses(const ParsedFiles& files, const std::string& arenaId);

} // namespace kestrune
