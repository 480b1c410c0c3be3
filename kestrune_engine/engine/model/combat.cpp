/*
 * Answers what stands or lies on an arena cell and does the step and distance arithmetic of a
 * fight, beside the constructors of a fight and its foes. Tile lookups put the temporary layer
 * over the arena's grid, while foes and members are found by scanning their lists. Nothing here
 * stops two of them from sharing a cell; a lookup then gives the first.
 */
#include "kestrune_engine/engine/model/combat.hpp"

#include <algorithm>

#include "kestrune_engine/engine/core/int_math.hpp"

namespace kestrune {

Foe::Foe(MonsterDef monster, std::string shownName, std::string shownSprite, int64_t column, int64_t row,
         int64_t hitPoints)
    : def(std::move(monster)),
      name(std::move(shownName)),
      sprite(std::move(shownSprite)),
      x(column),
      y(row),
      hp(hitPoints),
      maxHp(hitPoints) {
    // The flags are read from def, since the parameter was moved from above.
    hidden = has("hides");
}

bool Foe::has(std::string_view flag) const {
    return std::find(def.flags.begin(), def.flags.end(), flag) != def.flags.end();
}

Combat::Combat(std::shared_ptr<const ArenaDef> field, std::shared_ptr<Npc> person,
               std::shared_ptr<Monster> roamingMonster, const DungeonRoom* dungeonRoom,
               std::optional<Position> cameFrom)
    : arena(std::move(field)),
      roamer(std::move(roamingMonster)),
      npc(std::move(person)),
      room(dungeonRoom),
      roomFrom(cameFrom) {}

// Saturating steps keep extreme coordinates from overflowing; (2, 3) to (5, 1) gives 3 + 2 = 5.
int64_t Combat::distance(Position a, Position b) {
    return saturatingSum(saturatingAbs(saturatingDifference(a.x, b.x)), saturatingAbs(saturatingDifference(a.y, b.y)));
}

// The result is not clipped: one step in +x from (10, 4) gives (11, 4), where tileAt finds none.
Position Combat::stepped(Position cell, Direction direction, int64_t steps) {
    return Position{saturatingSum(cell.x, saturatingProduct(dx(direction), steps)),
                    saturatingSum(cell.y, saturatingProduct(dy(direction), steps))};
}

std::optional<std::string_view> Combat::tileAt(int64_t x, int64_t y) const {
    // Off the field a key would alias a cell of another row.
    if (!onField(x, y)) return std::nullopt;
    // The view points into the stored string, so do not keep it across a change to tiles.
    if (const std::string* tile = tiles.find(cellKey(x, y))) return std::string_view(*tile);
    return arena->grid.idAt(x, y);
}

// Hit points and the hidden flag are not looked at, so a hidden foe is found too.
std::shared_ptr<Foe> Combat::foeAt(int64_t x, int64_t y) const {
    for (const auto& foe : foes) {
        if (foe->x == x && foe->y == y) return foe;
    }
    return nullptr;
}

std::optional<int64_t> Combat::memberAt(int64_t x, int64_t y) const {
    for (const auto& [member, cell] : cells) {
        if (cell.x == x && cell.y == y) return member;
    }
    return std::nullopt;
}

} // namespace kestrune
