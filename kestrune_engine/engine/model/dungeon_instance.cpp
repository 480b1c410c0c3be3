/*
 * Keeps a dungeon's cells as differences from its level grids, with the roaming monsters beside
 * them. The cell, room and monster lookups wrap their coordinates first, so a caller may step over
 * an edge. cellAt reads the changes before the level's own grid, and setCell drops a change that
 * matches the grid again, so toJson writes only real differences. The static tests work on the
 * cell-type text alone.
 */
#include "kestrune_engine/engine/model/dungeon_instance.hpp"

#include "kestrune_engine/engine/core/int_math.hpp"

namespace kestrune {

namespace {

bool startsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

} // namespace

// With a size of 8, -1 becomes 7 and 8 becomes 0.
int64_t DungeonInstance::wrap(int64_t coordinate) const {
    return floorMod(coordinate, def.size);
}

std::string DungeonInstance::cellKey(int64_t level, int64_t x, int64_t y) {
    return std::to_string(level) + "," + std::to_string(x) + "," + std::to_string(y);
}

// The level indexes the list unchecked, so callers must pass hasLevel first; both do, and both
// hand in wrapped coordinates.
std::string_view DungeonInstance::ownCell(int64_t level, int64_t x, int64_t y) const {
    const auto own = def.levels[static_cast<std::size_t>(level)].idAt(x, y);
    return own ? *own : std::string_view("wall");
}

std::string_view DungeonInstance::cellAt(int64_t level, int64_t x, int64_t y) const {
    if (!hasLevel(level)) return "wall";
    const int64_t wx = wrap(x);
    const int64_t wy = wrap(y);
    // Most cells are unchanged: skip building the key then.
    if (!cells.empty()) {
        // This view points into the stored change and goes stale once the cell is set again or
        // changes are erased.
        if (const std::string* changed = cells.find(cellKey(level, wx, wy))) return *changed;
    }
    return ownCell(level, wx, wy);
}

void DungeonInstance::setCell(int64_t level, int64_t x, int64_t y, std::string_view type) {
    if (!hasLevel(level)) return;
    const int64_t wx = wrap(x);
    const int64_t wy = wrap(y);
    std::string key = cellKey(level, wx, wy);
    // Compared with the grid, not with the present cell: a "wall" turned into "door" and back
    // leaves no entry behind.
    if (ownCell(level, wx, wy) == type) {
        cells.erase(key);
    } else {
        cells.set(std::move(key), std::string(type));
    }
}

const DungeonRoom* DungeonInstance::roomAt(int64_t level, int64_t x, int64_t y) const {
    const int64_t wx = wrap(x);
    const int64_t wy = wrap(y);
    for (const DungeonRoom& room : def.rooms) {
        // Only the argument is wrapped, so a room is found only if its own position lies in
        // 0..size - 1.
        if (room.level == level && room.at.x == wx && room.at.y == wy) return &room;
    }
    return nullptr;
}

// Indexing inserts an empty list for a new level; monsterAt is const and uses find instead, so
// asking there adds nothing.
std::vector<std::shared_ptr<Monster>>& DungeonInstance::monstersOn(int64_t level) {
    return monsters[level];
}

std::shared_ptr<Monster> DungeonInstance::monsterAt(int64_t level, int64_t x, int64_t y) const {
    const auto it = monsters.find(level);
    if (it == monsters.end()) return nullptr;
    const int64_t wx = wrap(x);
    const int64_t wy = wrap(y);
    for (const auto& monster : it->second) {
        // Monsters must hold wrapped coordinates to be found here.
        if (monster->x == wx && monster->y == wy) return monster;
    }
    return nullptr;
}

// Changed cells and gold on the floor survive this; a monster still held elsewhere by shared
// pointer lives on.
void DungeonInstance::resetTemporary() {
    monsters.clear();
    cleared.clear();
}

bool DungeonInstance::opaque(std::string_view type) {
    return type == "wall" || type == "door" || type == "secret_door";
}

// Shares only "wall" with opaque: doors are opaque without blocking, and "field_energy" blocks
// without being opaque.
bool DungeonInstance::blocks(std::string_view type) {
    return type == "wall" || type == "field_energy";
}

bool DungeonInstance::monsterCanStand(std::string_view type) {
    // Tested first because opaque would refuse it; "secret_door" stays refused.
    if (type == "door") return true;
    if (opaque(type) || blocks(type) || type == "room" || startsWith(type, "field_")) return false;
    return true;
}

std::optional<std::string_view> DungeonInstance::objectTexture(std::string_view type) {
    if (startsWith(type, "fountain_")) return "fountain";
    static constexpr std::string_view own[] = {"chest",       "orb",         "altar",        "ladder_up",
                                               "ladder_down", "ladder_both", "field_poison", "field_fire",
                                               "field_energy", "field_sleep"};
    for (const std::string_view t : own) {
        // Returns the static name rather than the argument, so the result outlives the caller's
        // text.
        if (t == type) return t;
    }
    return std::nullopt;
}

Json DungeonInstance::toJson() const {
    Json out = Json::object();
    for (const auto& [key, type] : cells) out[key] = type;
    // The key "drops" cannot clash with a cell, whose key has commas.
    if (!drops.empty()) {
        Json gold = Json::object();
        for (const auto& [key, amount] : drops) gold[key] = amount;
        out["drops"] = std::move(gold);
    }
    return out;
}

} // namespace kestrune
