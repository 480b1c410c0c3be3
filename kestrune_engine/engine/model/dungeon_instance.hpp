#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/dungeon_def.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/model/monster.hpp"
#include "kestrune_engine/engine/model/ordered_map.hpp"

namespace kestrune {

// The runtime state of one dungeon, made on its first entry and kept. Every
// level is size × size cells and wraps at its edges; cells are keyed by the
// text of level, column and row joined by ",".
class DungeonInstance {
public:
    explicit DungeonInstance(const DungeonDef& dungeon) : def(dungeon) {}

    const DungeonDef& def;
    // Cells changed from the level grids, in the order they were changed.
    OrderedMap<std::string, std::string> cells;
    // Level to its roaming monsters.
    std::map<int64_t, std::vector<std::shared_ptr<Monster>>> monsters;
    // Rooms whose fight was won.
    std::set<std::string> cleared;
    // Gold left on the floor after fights.
    OrderedMap<std::string, int64_t> drops;

    // The coordinate modulo the dungeon's size, into 0..size - 1.
    int64_t wrap(int64_t coordinate) const;
    static std::string cellKey(int64_t level, int64_t x, int64_t y);

    // "wall" off the levels; otherwise the changed cell, else the level's
    // own, else "wall".
    std::string_view cellAt(int64_t level, int64_t x, int64_t y) const;
    // Stores a changed cell (the level's own type removes the change);
    // nothing for a level out of range.
    void setCell(int64_t level, int64_t x, int64_t y, std::string_view type);

    // The first room of the dungeon on that level and cell.
    const DungeonRoom* roomAt(int64_t level, int64_t x, int64_t y) const;
    // The level's monsters, made empty on first use.
    std::vector<std::shared_ptr<Monster>>& monstersOn(int64_t level);
    std::shared_ptr<Monster> monsterAt(int64_t level, int64_t x, int64_t y) const;

    // Forgets the monsters and the won rooms (done on every entry).
    void resetTemporary();

    // Cell-type tests.
    static bool opaque(std::string_view type);
    static bool blocks(std::string_view type);
    static bool monsterCanStand(std::string_view type);
    // The picture of the cell's object in a dungeon view, or none.
    static std::optional<std::string_view> objectTexture(std::string_view type);

    // Every changed cell, then "drops" when gold lies on the floor.
    Json toJson() const;

private:
    bool hasLevel(int64_t level) const { return level >= 0 && level < static_cast<int64_t>(def.levels.size()); }
    std::string_view ownCell(int64_t level, int64_t x, int64_t y) const;
};

// The party's place inside a dungeon.
struct DungeonState {
    DungeonInstance* instance = nullptr;
    // 0 is the entry level.
    int64_t level = 0;
    int64_t x = 0;
    int64_t y = 0;
    Direction facing = Direction::north;

    const std::string& id() const { return instance->def.id; }
    // The cell type at the party's cell plus the offsets, on its level.
    std::string_view cell(int64_t dx = 0, int64_t dy = 0) const { return instance->cellAt(level, x + dx, y + dy); }
};

} // namespace kestrune
