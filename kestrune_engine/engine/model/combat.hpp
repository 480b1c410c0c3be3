#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/arena_def.hpp"
#include "kestrune_engine/data/dungeon_def.hpp"
#include "kestrune_engine/data/monster_def.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/engine/core/direction.hpp"
#include "kestrune_engine/engine/model/monster.hpp"
#include "kestrune_engine/engine/model/npc.hpp"
#include "kestrune_engine/engine/model/ordered_map.hpp"

namespace kestrune {

// One monster in a fight. A person who fights without a monster of its own
// brings a made-up definition, so a foe keeps its own copy.
struct Foe {
    MonsterDef def;
    // Shown name and sprite.
    std::string name;
    std::string sprite;
    // Arena cell.
    int64_t x = 0;
    int64_t y = 0;
    int64_t hp = 0;
    int64_t maxHp = 0;
    bool hidden = false;
    bool asleep = false;

    // Full hit points; hidden when the monster hides.
    Foe(MonsterDef monster, std::string shownName, std::string shownSprite, int64_t column, int64_t row,
        int64_t hitPoints);

    bool has(std::string_view flag) const;
};

// One arena fight on the 11 × 11 field; arena cells are keyed x + y × 11.
struct Combat {
    static constexpr int64_t kSize = 11;

    // A module arena, or one made from a dungeon room for its fight.
    std::shared_ptr<const ArenaDef> arena;
    // The roaming monster that started the fight, or the person fought.
    std::shared_ptr<Monster> roamer;
    std::shared_ptr<Npc> npc;
    std::vector<std::shared_ptr<Foe>> foes;
    // Member index to cell, in the order the members were placed; a member
    // who fled or fell has no entry.
    OrderedMap<int64_t, Position> cells;
    // Temporary arena tiles (fields).
    OrderedMap<int64_t, std::string> tiles;
    // The member whose turn it is; -1 while the foes act.
    int64_t actor = -1;
    int64_t rounds = 0;
    int64_t xpPool = 0;
    int64_t protect = 0;
    int64_t quick = 0;
    bool negated = false;
    bool cleared = false;
    // A fight in a dungeon room: the room and the dungeon cell the party came
    // from, and the side it last fled by.
    const DungeonRoom* room = nullptr;
    std::optional<Position> roomFrom;
    std::optional<Direction> fled;

    explicit Combat(std::shared_ptr<const ArenaDef> field, std::shared_ptr<Npc> person = nullptr,
                    std::shared_ptr<Monster> roamingMonster = nullptr, const DungeonRoom* dungeonRoom = nullptr,
                    std::optional<Position> cameFrom = std::nullopt);

    static bool onField(int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < kSize && y < kSize; }
    static int64_t cellKey(int64_t x, int64_t y) { return x + y * kSize; }
    // The Manhattan distance of two cells.
    static int64_t distance(Position a, Position b);
    // The cell that many steps away in the direction.
    static Position stepped(Position cell, Direction direction, int64_t steps = 1);

    // The temporary tile, else the arena's own; none off the field.
    std::optional<std::string_view> tileAt(int64_t x, int64_t y) const;
    // The first foe on the cell.
    std::shared_ptr<Foe> foeAt(int64_t x, int64_t y) const;
    // The first member, in the order of `cells`, standing on the cell.
    std::optional<int64_t> memberAt(int64_t x, int64_t y) const;
    bool occupied(int64_t x, int64_t y) const { return foeAt(x, y) != nullptr || memberAt(x, y).has_value(); }
};

} // namespace kestrune
