/*
 * Carries out spells that act on places rather than on party members: a bolt along a line,
 * clearing a damaging tile, opening a door, a short jump and travel to another map. Each spell
 * reads the cells it needs, changes the fight, the dungeon level or the current map, and reports
 * through the game's messages or a returned flag. Clearing looks at the fight first, then the
 * dungeon, then the map, because a fight can run while the others are still set. Map changes go in
 * as temporary tiles, and a replacement tile is picked from the neighbours of the cleared cell.
 */
#include <algorithm>
#include <utility>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_magic.hpp"

namespace kestrune {

namespace {

// A bolt crosses at most this many cells.
constexpr int64_t kBoltReach = 10;
// Blink tries no farther than this, so that no power makes it search for
// ever.
constexpr int64_t kBlinkReach = 10000;

} // namespace

// Traces the path cell by cell first, then plays all frames in one go, and only then works out
// damage, so the foe is struck after the bolt has been shown arriving. A caster without a cell in
// the fight simply misses.
void Game::Magic::boltSpell(Game& game, Combat& combat, const SpellDef& spell, int64_t caster, Direction direction) {
    const Position* start = combat.cells.find(caster);
    if (!start) {
        game.say("Missed!");
        return;
    }
    const Position from = *start;
    std::vector<Position> path;
    std::shared_ptr<Foe> hit;
    for (int64_t distance = 1; distance <= kBoltReach; ++distance) {
        const Position cell = Combat::stepped(from, direction, distance);
        if (!Combat::onField(cell.x, cell.y)) break;
        path.push_back(cell);
        // The foe is looked for before the opaque test, so one standing on an opaque tile can
        // still be hit. The opaque cell itself is already in the path and therefore shows the
        // miss.
        if ((hit = combat.foeAt(cell.x, cell.y))) break;
        const TileDef* tile = game.tileDef(combat.tileAt(cell.x, cell.y));
        if (tile && tile->hasFlag("opaque")) break;
    }
    std::vector<EffectFrame> frames;
    // The foe's own cell is left out because it gets the hit frame instead. With a foe at distance
    // 3 the path holds 3 cells, the first 2 show magic and the third shows the hit.
    const std::size_t before = hit ? path.size() - 1 : path.size();
    for (std::size_t i = 0; i < before; ++i) frames.push_back(Fight::fx(path[i], "fx_magic"));
    if (!hit) {
        // The path is empty when the very first cell lies off the field; without this test back()
        // would be called on an empty vector.
        if (!path.empty()) frames.push_back(Fight::fx(path.back(), "fx_miss", true));
        Fight::effect(game, frames);
        game.say("Missed!");
        return;
    }
    // The foe is revealed as soon as the bolt reaches it, even if a killing spell then fails.
    hit->hidden = false;
    frames.push_back(Fight::fx(Position{hit->x, hit->y}, "fx_hit", true));
    Fight::effect(game, frames);
    int64_t amount = 0;
    if (spell.effect == "kill") {
        // The boss test comes first, so no random number is drawn against a boss.
        if (hit->has("boss") || !game.rng.chance(game.rule("killSpellPct"))) {
            game.say("Failed!");
            return;
        }
        // Dealing exactly the hit points left sends a killing spell through the same damage call
        // as an ordinary bolt.
        amount = hit->hp;
    } else {
        amount = spellDamage(game, spell);
    }
    Fight::damageFoe(game, combat, hit, amount);
}

// A tile counts as a field when it defines a damage value at all, whatever the amount. An id
// without a tile definition is no field.
bool Game::Magic::isField(const Game& game, std::optional<std::string_view> tileId) {
    const TileDef* tile = game.tileDef(tileId);
    return tile && tile->damage.has_value();
}

// Chooses what a cleared cell should look like: the commonest neighbour that can be walked on,
// does no damage and has no special role. With neighbours grass, sand, sand and a door, sand wins
// by 2 to 1. The reader hides whether the cells come from a fight or a map.
std::string Game::Magic::plainTile(const Game& game, const TileReader& read, int64_t x, int64_t y) {
    // Counted in the order first met, so that a tie goes to the first.
    std::vector<std::pair<std::string, int64_t>> counts;
    for (const Direction d : kDirections) {
        const std::optional<std::string_view> id = read(x + dx(d), y + dy(d));
        const TileDef* tile = game.tileDef(id);
        if (!tile || !tile->walk() || tile->damage || tile->special) continue;
        const auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == *id; });
        if (found != counts.end()) {
            ++found->second;
        } else {
            counts.emplace_back(std::string(*id), 1);
        }
    }
    // With no usable neighbour, the module's first walkable harmless tile is taken, then its first
    // tile of whatever sort, and an empty id only when the module has no tiles.
    if (counts.empty()) {
        const auto& tiles = game.module_->tiles();
        for (const auto& [id, tile] : tiles) {
            if (tile.walk() && !tile.damage) return id;
        }
        return tiles.empty() ? std::string() : tiles[0].first;
    }
    // max_element returns the first of equal maxima, which is what makes the order of the counts
    // matter.
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return best->first;
}

// Clears the field one step away and returns false, changing nothing, when there is none there.
bool Game::Magic::dispel(Game& game, Direction direction) {
    if (game.combat) {
        Combat& combat = *game.combat;
        const Position* from = combat.cells.find(combat.actor);
        if (!from) return false;
        const Position cell = Combat::stepped(*from, direction);
        if (!Combat::onField(cell.x, cell.y) || !isField(game, combat.tileAt(cell.x, cell.y))) return false;
        const int64_t key = Combat::cellKey(cell.x, cell.y);
        combat.tiles.erase(key);
        // Removing the cell's entry may uncover another field beneath it, so the cell is read
        // again and covered with a plain tile only if it still does damage.
        if (isField(game, combat.tileAt(cell.x, cell.y))) {
            const TileReader read = [&combat](int64_t x, int64_t y) { return combat.tileAt(x, y); };
            combat.tiles.set(key, plainTile(game, read, cell.x, cell.y));
        }
        return true;
    }
    if (game.dungeon) {
        const DungeonState& state = *game.dungeon;
        // Dungeon coordinates wrap, so a step over one edge looks at the opposite side. Fields are
        // recognised here by the start of their id, not by a damage value.
        const int64_t tx = state.instance->wrap(state.x + dx(direction));
        const int64_t ty = state.instance->wrap(state.y + dy(direction));
        if (state.instance->cellAt(state.level, tx, ty).substr(0, 6) != "field_") return false;
        state.instance->setCell(state.level, tx, ty, "floor");
        return true;
    }
    if (!game.current) return false;
    MapInstance& map = *game.current;
    const int64_t tx = saturatingSum(game.x, dx(direction));
    const int64_t ty = saturatingSum(game.y, dy(direction));
    if (!isField(game, map.tileAt(tx, ty))) return false;
    const TileReader read = [&map](int64_t x, int64_t y) { return map.tileAt(x, y); };
    map.setTemp(tx, ty, plainTile(game, read, tx, ty));
    return true;
}

void Game::Magic::openSpell(Game& game, Direction direction) {
    if (game.dungeon || !game.current) {
        game.say("No effect!");
        return;
    }
    MapInstance& map = *game.current;
    const int64_t tx = saturatingSum(game.x, dx(direction));
    const int64_t ty = saturatingSum(game.y, dy(direction));
    const std::optional<std::string_view> tileId = map.tileAt(tx, ty);
    const TileDef* tile = game.tileDef(tileId);
    // An unlocked door gets no entry in the map's open doors, unlike the plain door below, so no
    // countdown is started for it.
    if (tile && tile->special == "locked_door" && tile->opensTo) {
        map.setTemp(tx, ty, *tile->opensTo);
        game.say("Unlocked!");
        game.sfx();
        return;
    }
    if (tile && tile->special == "door" && tile->opensTo && !game.npcAt(tx, ty)) {
        // The id is copied before the tile changes because tileId is only a view. The door entry
        // needs it to know which tile to put back.
        const std::string closed(*tileId);
        // The entry is keyed by the normalized cell, so the same door has one key however its
        // coordinates were reached. With a rule of 5 turns the entry starts at 6 and has 5 left
        // after the cast.
        const std::optional<Position> cell = map.normalize(tx, ty);
        map.setTemp(tx, ty, *tile->opensTo);
        // The turn of the cast counts it down once at once.
        if (cell) map.doors.set(map.cellKey(*cell), OpenDoor{closed, saturatingSum(game.rule("doorOpenTurns"), 1)});
        game.say("Opened!");
        game.sfx();
        return;
    }
    game.say("No effect!");
}

// Tries the farthest cell first and works back to distance 2, so a power of 4 tries 4, 3 and 2.
// Cells in between are not looked at, which lets the party pass over obstacles. A power of 1
// leaves nothing to try and fails, while zero or less means 6.
void Game::Magic::blink(Game& game, const SpellDef& spell, Direction direction) {
    if (game.current && !game.dungeon) {
        const MapInstance& map = *game.current;
        const int64_t reach = std::min(spell.power > 0 ? spell.power : 6, kBlinkReach);
        for (int64_t n = reach; n >= 2; --n) {
            const std::optional<Position> cell =
                map.normalize(saturatingSum(game.x, dx(direction) * n), saturatingSum(game.y, dy(direction) * n));
            if (!cell) continue;
            // The landing cell must suit the party's present transport, not just walking.
            if (!canEnter(game.tileDefAt(map, cell->x, cell->y), game.party.transport)) continue;
            if (game.npcAt(cell->x, cell->y) || game.monsterAt(cell->x, cell->y) || game.vehicleAt(cell->x, cell->y)) {
                continue;
            }
            game.x = cell->x;
            game.y = cell->y;
            game.sfx();
            return;
        }
    }
    game.say("Failed!");
}

// On success the spell ends the turn itself and returns true; on failure it returns false with the
// turn still open. A balloon in the air cannot pass, and any other transport must be able to enter
// the target cell. A party on foot is not checked against that cell.
bool Game::Magic::gate(Game& game, const SpellDef& spell) {
    const MapDef* map = spell.to ? game.module_->maps().find(spell.to->map) : nullptr;
    bool can = map != nullptr && !(game.party.transport == Transport::balloon && game.party.aloft);
    if (can && game.party.transport != Transport::foot) {
        can = canEnter(game.tileDef(map->grid.idAt(spell.to->at.x, spell.to->at.y)), game.party.transport);
    }
    if (!can) {
        game.say("Failed!");
        return false;
    }
    // Arriving on a world map leaves nothing to return to. Going from a world map to another kind
    // of map keeps just the place being left, and it must be pushed before goTo moves the party.
    // Between two maps that are not worlds the stack stays as it is.
    if (map->kind == "world") {
        game.returnStack.clear();
    } else if (game.current && game.current->def.kind == "world") {
        game.returnStack.clear();
        game.pushReturn();
    }
    game.say("The world turns around you!");
    game.sfx();
    game.goTo(map->id, spell.to->at.x, spell.to->at.y);
    game.endTurn();
    return true;
}

} // namespace kestrune
