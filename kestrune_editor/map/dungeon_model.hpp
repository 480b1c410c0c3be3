#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// Pure functions over the JSON object of one dungeon file. None changes its
// argument: each returns the argument itself when nothing changes, else a
// deep copy holding the change, which the caller writes back key by key
// with `changedKeys` inside one undo group.
//
// A level's cells hold cell kinds; a room's cells hold tile ids.

// One dungeon cell kind and the legend character it prefers while free.
struct DungeonCellKind {
    const char* kind;
    char16_t preferred;
};

// The 23 cell kinds in the order of the editor's palette.
const std::vector<DungeonCellKind>& dungeonCellKinds();
// The preferred legend character of a kind; none for a kind outside the 23.
std::optional<char16_t> preferredCellChar(const std::string& kind);

// The entry sides of the party, in the order the editor offers them.
const std::vector<std::string>& partySides();

// --- Readers.

// "size" when it is a whole number, else 8.
int64_t dungeonSize(const Json& dungeon);
// The length of "levels"; 0 when it is not a list.
int64_t levelCount(const Json& dungeon);
// A level as a size × size grid: the dungeon legend with the level's own
// legend laid over it, and the level's rows. A level that is missing or not
// an object reads as a level without rows. Fails with the grid limit's
// message for a size beyond kMaxGridSide; so does every edit below that
// builds a level.
GridEdit levelGrid(const Json& dungeon, int64_t level);
// The index of the first room object on that level and cell; -1 when none.
int64_t roomIndexAt(const Json& dungeon, int64_t level, Cell cell);
// The monsters and events of a room covering a cell: monsters first, each
// list from its last entry.
std::vector<std::pair<std::string, int64_t>> roomEntitiesAt(const Json& room, Cell cell);
// The stored index of the first start object of the side on the cell; -1
// when none.
int64_t partyStartAt(const Json& room, const std::string& side, Cell cell);
// The level's warnings, one at most a cell, in row order.
std::vector<std::pair<Cell, std::string>> levelWarnings(const Json& dungeon, int64_t level);
// "<id>_room_<n>" with the smallest n from 1 no room uses.
std::string freshRoomId(const Json& dungeon);
// The eight default starts of a side, as {"x", "y"} objects.
Json defaultPartyStarts(const std::string& side);
// A new 11 × 11 room: a wall border with a gap in the middle of each side.
Json newRoom(const std::string& id, int64_t level, Cell cell, const std::string& floorTile,
             const std::string& wallTile);

// --- Edits. Each takes a dungeon and returns a dungeon.

// Paints cells of one existing level with a kind. Painting "room" where no
// room stands adds a room; any other kind over a room's cell removes that
// room. Fails with `no free legend character left for "<kind>"` when the
// kind needs a character and none is free: characters are never taken back
// from the legend here, since other levels may use them.
Json paintLevel(const Json& dungeon, int64_t level, const std::vector<Cell>& cells, const std::string& kind,
                const std::string& floorTile, const std::string& wallTile);
// Every level cut or extended to size × size (new cells wall), rooms outside
// dropped, the arrival clamped in.
Json resizeDungeon(const Json& dungeon, int64_t size);
// The index a room of "rooms" has after `resizeDungeon` to the size; none
// when the resize drops it.
std::optional<int64_t> roomIndexAfterResize(const Json& dungeon, int64_t size, int64_t index);
// A new last level: a copy of the level given (its room cells as floor), or
// an empty one (a wall border round floor) when none or no such level.
Json addLevel(const Json& dungeon, std::optional<int64_t> copyOf);
// The dungeon without the level and its rooms; later rooms move up a level.
Json removeLevel(const Json& dungeon, int64_t level);
// The two levels exchanged, their rooms with them.
Json swapLevels(const Json& dungeon, int64_t a, int64_t b);
// The dungeon without the room at that index of its "rooms" list. When the
// room stands on its level (whole-number "level", "x" and "y", an existing
// level, and that cell still shows a room cell) the cell is repainted as
// floor too. An index outside the list gives the dungeon itself.
Json deleteRoom(const Json& dungeon, int64_t index);

// The top-level writes that turn `before` into `after`: every key of after
// whose value differs (deep comparison, key order and 1 == 1.0 aside), with
// after's value, in after's key order; then every key of before that after
// lacks, with null (which removes the key). Empty when they are equal.
std::vector<std::pair<std::string, Json>> changedKeys(const Json& before, const Json& after);

} // namespace kestrune
