/*
 * Keeps the roaming monsters of the current map: adds them, moves them, lets them open fights and
 * removes them when shot. The shared state is the list game.current->monsters, and distances are
 * measured from the party at game.x, game.y. encounterPool feeds spawnMonster; moveMonsters gets
 * its distances from offset and leaves the walk of a hostile monster to approach. A cell is tested
 * with monsterCanEnter before stepMonster moves anything. spawnMonster and moveMonsters return
 * early without a current map, while the other members count on one being set.
 */
#include "kestrune_engine/engine/systems/game_monsters.hpp"

#include <algorithm>
#include <array>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"

namespace kestrune {

namespace {

// Spawning gives up after this many cells that do not suit.
constexpr int kSpawnTries = 8;

bool hasFlag(const MonsterDef& monster, std::string_view flag) {
    return std::find(monster.flags.begin(), monster.flags.end(), flag) != monster.flags.end();
}

bool flying(const Party& party) {
    return party.transport == Transport::balloon && party.aloft;
}

} // namespace

std::vector<const MonsterDef*> Game::Monsters::encounterPool(const Game& game) {
    const GameModule& module = *game.module_;
    std::vector<const MonsterDef*> pool;
    const std::vector<std::string>& listed = game.current->def.encounters;
    if (!listed.empty()) {
        // Ids the module does not know are dropped, so a list of nothing but unknown ids gives an
        // empty pool, not the choice by terrain below. Repeats are kept, which gives that monster
        // more entries to be picked from.
        for (const std::string& id : listed) {
            if (const MonsterDef* monster = module.monsters().find(id)) pool.push_back(monster);
        }
    } else {
        for (const auto& [id, monster] : module.monsters()) {
            if (!monster.terrains.empty()) pool.push_back(&monster);
        }
    }
    // With minTurn 100 a monster is left out on turn 99 and kept on turn 100.
    std::erase_if(pool, [&game](const MonsterDef* monster) { return monster->minTurn > game.turn; });
    return pool;
}

void Game::Monsters::spawnMonster(Game& game) {
    if (!game.current) return;
    MapInstance& map = *game.current;
    const int64_t pct = map.def.encounterPct;
    if (pct <= 0 || flying(game.party)) return;
    if (static_cast<int64_t>(map.monsters.size()) >= game.rule("monsterMax")) return;
    const std::vector<const MonsterDef*> pool = encounterPool(game);
    // The pool is tested before the roll, so an empty one uses no random number. A roll that
    // succeeds still brings a monster only if one of the tries finds a fitting cell.
    if (pool.empty() || !game.rng.chance(pct)) return;

    const bool listed = !map.def.encounters.empty();
    const int64_t d = game.rule("monsterSpawnDistance");
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        // A cell on the square ring at distance d: the place along a side,
        // then the side.
        const int64_t along =
            d > 0 ? saturatingDifference(game.rng.nextInt(saturatingSum(saturatingProduct(d, 2), 1)), d)
                  : saturatingProduct(d, -1);
        // With d = 3, nextInt(7) gives 0..6, so along runs from -3 to 3 and the pairs are the top,
        // bottom, left and right sides. A corner lies on two sides, so it is twice as likely as
        // another ring cell. With d = 0 each pair is the party's own cell and every try is
        // refused.
        const std::array<std::pair<int64_t, int64_t>, 4> sides = {
            std::pair{along, saturatingProduct(d, -1)}, std::pair{along, d}, std::pair{saturatingProduct(d, -1), along},
            std::pair{d, along}};
        const auto [ox, oy] = sides[static_cast<std::size_t>(game.rng.nextInt(4))];
        const auto cell = map.normalize(saturatingSum(game.x, ox), saturatingSum(game.y, oy));
        if (!cell || (cell->x == game.x && cell->y == game.y)) continue;
        const auto tileId = map.tileAt(cell->x, cell->y);
        const TileDef* tile = game.tileDef(tileId);
        if (!tile || tile->hasFlag("no_encounters")) continue;
        if (game.npcAt(cell->x, cell->y) || game.vehicleAt(cell->x, cell->y) || game.monsterAt(cell->x, cell->y)) {
            continue;
        }
        std::vector<const MonsterDef*> candidates;
        for (const MonsterDef* monster : pool) {
            // Standing on the tile is required even of listed monsters; the list only spares them
            // the terrain match.
            if (!Monster::canStand(*monster, tile)) continue;
            // Maps that list their monsters need no terrain of them.
            const bool suits = listed || std::any_of(monster->terrains.begin(), monster->terrains.end(),
                                                     [&](const std::string& t) { return t == *tileId || t == "any"; });
            if (suits) candidates.push_back(monster);
        }
        if (candidates.empty()) continue;
        const MonsterDef* chosen = game.rng.pick(candidates);
        map.monsters.push_back(std::make_shared<Monster>(*chosen, cell->x, cell->y));
        return;
    }
}

std::pair<int64_t, int64_t> Game::Monsters::offset(const Game& game, int64_t x, int64_t y) {
    int64_t dx = saturatingDifference(x, game.x);
    int64_t dy = saturatingDifference(y, game.y);
    const MapInstance& map = *game.current;
    if (map.def.wrap) {
        const int64_t w = map.width();
        const int64_t h = map.height();
        // floorMod brings the difference into 0..w-1, and anything past half the width becomes the
        // shorter way back. On a width of 64 with the party at x 2 and the cell at x 60, 58 is
        // more than 32 and turns into -6. Exactly half, 32, stays positive.
        dx = floorMod(dx, w);
        if (dx > w / 2) dx -= w;
        dy = floorMod(dy, h);
        if (dy > h / 2) dy -= h;
    }
    return {dx, dy};
}

void Game::Monsters::moveMonsters(Game& game) {
    if (!game.current || game.current->monsters.empty()) return;
    // Remembered because a fight may put the party on another map; the check after startFight
    // compares against it before this list is used again.
    MapInstance* const map = game.current;
    const int64_t despawn = game.rule("monsterDespawnDistance");
    const int64_t movePct = game.rule("monsterMovePct");
    // Over a copy: monsters taken off by a fight are skipped, and none is
    // visited twice.
    const std::vector<std::shared_ptr<Monster>> turn = map->monsters;
    for (const auto& monster : turn) {
        std::vector<std::shared_ptr<Monster>>& list = map->monsters;
        const auto at = std::find(list.begin(), list.end(), monster);
        if (at == list.end()) continue;
        const auto [dx, dy] = offset(game, monster->x, monster->y);
        if (saturatingAbs(dx) > despawn || saturatingAbs(dy) > despawn) {
            list.erase(at);
            continue;
        }
        const MonsterDef& def = monster->def;
        // A sum of 1 means directly north, south, east or west; a diagonal neighbour at (1, 1)
        // sums to 2 and does not attack. This comes before the immobile test and the movement
        // roll, so an immobile monster still fights a party that stands beside it.
        if (!hasFlag(def, "peaceful") && saturatingSum(saturatingAbs(dx), saturatingAbs(dy)) == 1 &&
            !flying(game.party)) {
            if (game.combat) return;
            game.say("Attacked by " + def.name + "!");
            game.sfx();
            Fight::startFight(game, monster);
            if (game.combat || game.current != map) return;
            continue;
        }
        if (hasFlag(def, "immobile") || movePct < 1 || !game.rng.chance(movePct)) continue;
        if (hasFlag(def, "peaceful")) {
            const Direction d = directionAt(static_cast<int>(game.rng.nextInt(4)));
            if (monsterCanEnter(game, def, saturatingSum(monster->x, kestrune::dx(d)),
                                saturatingSum(monster->y, kestrune::dy(d)))) {
                stepMonster(game, *monster, d);
            }
            continue;
        }
        approach(game, *monster, dx, dy);
    }
}

void Game::Monsters::approach(Game& game, Monster& monster, int64_t dx, int64_t dy) {
    // The offset runs from the party to the monster, so a positive dx means the monster is to the
    // east and must go west, and a positive dy sends it north.
    const std::optional<Direction> across = dx >= 1 ? std::optional(Direction::west)
                                            : dx < 0 ? std::optional(Direction::east)
                                                     : std::nullopt;
    const std::optional<Direction> along = dy >= 1 ? std::optional(Direction::north)
                                           : dy < 0 ? std::optional(Direction::south)
                                                    : std::nullopt;
    std::vector<Direction> preferred;
    // The longer axis is tried first and a tie goes to the horizontal one: at offset (2, -5) the
    // order is south, then west.
    const bool upright = saturatingAbs(dx) < saturatingAbs(dy);
    for (const auto& step : upright ? std::array{along, across} : std::array{across, along}) {
        if (step) preferred.push_back(*step);
    }
    const auto canStep = [&](Direction d) {
        return monsterCanEnter(game, monster.def, saturatingSum(monster.x, kestrune::dx(d)),
                               saturatingSum(monster.y, kestrune::dy(d)));
    };
    for (const Direction d : preferred) {
        if (canStep(d)) {
            stepMonster(game, monster, d);
            return;
        }
    }
    // Blocked on the party's row or column: one random step to the side.
    std::vector<Direction> sides;
    for (const Direction d : kDirections) {
        if (std::find(preferred.begin(), preferred.end(), d) != preferred.end()) continue;
        // The sum is 0 only for directions at right angles to the offset. At (3, 0) west was
        // preferred, east gives 3, and north and south give 0 and become the sides. Off both axes
        // no direction gives 0, so a monster blocked there stays put.
        if (saturatingSum(saturatingProduct(dx, kestrune::dx(d)), saturatingProduct(dy, kestrune::dy(d))) == 0) {
            sides.push_back(d);
        }
    }
    if (sides.empty()) return;
    const Direction side = sides[static_cast<std::size_t>(game.rng.nextInt(static_cast<int64_t>(sides.size())))];
    if (canStep(side)) stepMonster(game, monster, side);
}

void Game::Monsters::stepMonster(Game& game, Monster& monster, Direction direction) {
    // Occupancy is not tested here; callers ask monsterCanEnter first. The normalized cell is
    // stored, so a step over the edge of a wrapping map leaves coordinates that lie on the map.
    const auto cell = game.current->normalize(saturatingSum(monster.x, dx(direction)),
                                              saturatingSum(monster.y, dy(direction)));
    if (!cell) return;
    monster.x = cell->x;
    monster.y = cell->y;
}

bool Game::Monsters::monsterCanEnter(const Game& game, const MonsterDef& monster, int64_t x, int64_t y) {
    const MapInstance& map = *game.current;
    const auto cell = map.normalize(x, y);
    if (!cell || (cell->x == game.x && cell->y == game.y)) return false;
    if (!Monster::canStand(monster, game.tileDef(map.tileAt(cell->x, cell->y)))) return false;
    return !game.npcAt(cell->x, cell->y) && !game.vehicleAt(cell->x, cell->y) && !game.monsterAt(cell->x, cell->y);
}

void Game::Monsters::fireCannon(Game& game, Direction direction) {
    game.sfx();
    // Beyond the map's size a shot only passes cells it has passed already
    // (or lies off the map), so a long reach stops there.
    const int64_t across = dx(direction) != 0 ? game.current->width() : game.current->height();
    // With cannonRange 100 on a map 64 wide, a shot east covers 64 cells. A range below 1 skips
    // the loop, and the shot hits nothing.
    const int64_t reach = std::min(game.rule("cannonRange"), across);
    std::shared_ptr<Monster> target;
    // Nothing blocks the shot; the nearest monster in reach takes it.
    for (int64_t i = 1; i <= reach && !target; ++i) {
        target = game.monsterAt(saturatingSum(game.x, saturatingProduct(dx(direction), i)),
                                saturatingSum(game.y, saturatingProduct(dy(direction), i)));
    }
    if (!target) {
        game.say("Boom!");
        return;
    }
    if (!game.rng.chance(game.rule("cannonHitPct"))) {
        game.say("Missed!");
        return;
    }
    // target holds its own share of the monster, so the name can still be read after the list has
    // dropped it.
    std::erase(game.current->monsters, target);
    game.say(target->def.name + " destroyed!");
    game.sfx();
}

} // namespace kestrune
