/*
 * Applies changes to the game's state: variables, supplies, items, hit points, tiles, NPCs,
 * vehicles, fights and endings. Gold and food live in the party instead of the variable store, and
 * setVariable keeps them in range for addTo as well. Cutscenes, shops and reading windows are not
 * shown here but queued or noted for later. Ids of monsters, maps, shops and cutscenes that the
 * module lacks are ignored without a message.
 */
#include <algorithm>
#include <array>

#include "kestrune_engine/engine/core/expr.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

namespace {

// Gold and food never leave this range.
constexpr int64_t kMostCarried = 9999;

// Vehicles are placed at most this far from the asked-for cell.
constexpr int64_t kVehicleSearch = 4;

} // namespace

// Gold and food are clamped on the way in: 12000 is stored as 9999 and -5 as 0. Other ids go to
// the variable store unchanged.
void Game::setVariable(std::string_view id, const ExprValue& value) {
    if (id == "gold" || id == "food") {
        const int64_t amount = std::clamp<int64_t>(Expr::asInt(value), 0, kMostCarried);
        (id == "gold" ? party.gold : party.food) = amount;
        return;
    }
    variables.set(id, value);
}

// For gold and food the sum saturates first and is then clamped by setVariable, so 9990 gold plus
// 50 ends at 9999.
void Game::addTo(std::string_view id, int64_t n) {
    if (id == "gold" || id == "food") {
        setVariable(id, saturatingSum(id == "gold" ? party.gold : party.food, n));
        return;
    }
    variables.add(id, n);
}

void Game::giveItem(std::string_view itemId, int64_t count) {
    party.items.set(std::string(itemId), saturatingSum(party.count(itemId), count));
}

void Game::takeItem(std::string_view itemId, int64_t count) {
    // Taking more than is held is allowed: with 2 held and 5 taken, left is -3 and the entry is
    // erased. The counts stored here are therefore 1 or more.
    const int64_t left = saturatingDifference(party.count(itemId), count);
    if (left < 1) {
        party.items.erase(itemId);
    } else {
        party.items.set(std::string(itemId), left);
    }
}

// A whole number is added to the hit points of each living member and kept between 0 and the
// maximum; any other value fills them up. With 10 of 30 points, 25 gives 30 and -15 gives 0. The
// inner max keeps the upper bound at 0 or more, since std::clamp needs its bounds in order.
void Game::heal(const Json& value) {
    const bool amount = isWholeNumber(value);
    for (PartyMember& member : party.members) {
        if (!member.alive()) continue;
        // A negative amount lowers hit points but never kills.
        member.hp = amount ? std::clamp<int64_t>(saturatingSum(member.hp, wholeNumber(value)), 0,
                                                 std::max<int64_t>(member.maxHp, 0))
                           : member.maxHp;
    }
}

void Game::gainXp(int64_t amount, std::optional<int64_t> memberNumber) {
    std::optional<int64_t> index;
    // Member numbers count from 1 and indexes from 0, so number 1 becomes index 0. Without a
    // number, index stays empty.
    if (memberNumber) index = saturatingDifference(*memberNumber, 1);
    StatusRules::gainXp(*this, amount, index);
}

void Game::startCombat(std::string_view monsterId, int64_t count) {
    const MonsterDef* monster = module_->monsters().find(monsterId);
    if (!monster) return;
    // A count below 1 asks for a random group size from the monster's own range.
    if (count < 1) count = rng.range(monster->group.min, monster->group.max);
    Fight::beginCombat(*this, *monster, count);
}

// Without a map id the tile goes to the place the party is in, which may be the field of a dungeon
// room's fight. With an id it goes to that map, even during such a fight.
void Game::setTile(std::optional<std::string_view> mapId, int64_t column, int64_t row, std::string_view tileId) {
    if (!mapId && combat && combat->room) {
        // A dungeon room's fight: the tile lies on its 11 × 11 field.
        if (column >= 0 && column < 11 && row >= 0 && row < 11 && module_->tiles().contains(tileId)) {
            combat->tiles.set(column + row * 11, std::string(tileId));
        }
        return;
    }
    if (!mapId && !current) return;
    const std::string_view id = mapId ? *mapId : std::string_view(current->def.id);
    if (!module_->maps().contains(id)) return;
    instance(id).setTile(column, row, tileId);
}

// The first ending stands, as later calls return while ending is set. It is set even if the module
// lists no such ending or gives it no cutscene.
void Game::endGame(std::string_view name) {
    if ((name != "victory" && name != "defeat") || ending) return;
    ending = std::string(name);
    for (const auto& [endingName, spec] : module_->info().endings) {
        if (endingName == name) {
            if (spec.cutscene) sceneQueue.push_back(*spec.cutscene);
            break;
        }
    }
}

void Game::openShop(std::string_view shopId) {
    // Just one shop can wait: a later call replaces the id noted before.
    if (module_->shops().contains(shopId)) queuedShop = std::string(shopId);
}

// Erases each NPC with this id from the present list. With forever set, the id is remembered even
// if no such NPC was in the list.
void Game::removeNpc(std::string_view npcId, bool forever) {
    std::erase_if(npcs, [npcId](const std::shared_ptr<Npc>& npc) { return npc->def.id == npcId; });
    if (forever) removedNpcs.insert(std::string(npcId));
}

// Puts the vehicle on the nearest cell it can stand on, and adds none if no cell within the search
// distance is free. A missing or unknown facing becomes west.
void Game::placeVehicle(std::string_view kind, std::string_view mapId, int64_t column, int64_t row,
                        std::optional<std::string_view> facing) {
    const std::optional<Transport> transport = Vehicle::kindFromName(kind);
    if (!transport || !module_->maps().contains(mapId)) return;
    const MapInstance& map = instance(mapId);
    const Direction faces = (facing ? directionFromName(*facing) : std::nullopt).value_or(Direction::west);
    // The bounds come first, so the tile is looked up only for cells on the map. The terrain is
    // judged for this kind of transport.
    const auto isFree = [&](int64_t cx, int64_t cy) {
        if (cx < 0 || cy < 0 || cx >= map.width() || cy >= map.height()) return false;
        for (const Vehicle& v : vehicles) {
            if (v.map == mapId && v.x == cx && v.y == cy) return false;
        }
        return canEnter(tileDefAt(map, cx, cy), *transport);
    };
    // Rings of growing distance; within a ring row by row, then column by
    // column.
    for (int64_t d = 0; d <= kVehicleSearch; ++d) {
        for (int64_t dy = -d; dy <= d; ++dy) {
            for (int64_t dx = -d; dx <= d; ++dx) {
                // Keeps only the rim of the square, since the inner cells were tried at smaller
                // distances: d = 0 tries the cell itself, d = 1 the 8 around it, d = 2 the next
                // 16.
                if (std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) != d) continue;
                const int64_t cx = saturatingSum(column, dx);
                const int64_t cy = saturatingSum(row, dy);
                if (isFree(cx, cy)) {
                    vehicles.push_back(Vehicle{*transport, std::string(mapId), cx, cy, faces});
                    return;
                }
            }
        }
    }
}

void Game::playCutscene(std::string_view cutsceneId) {
    if (module_->cutscenes().contains(cutsceneId)) sceneQueue.emplace_back(cutsceneId);
}

void Game::read(std::string_view /*title*/, std::vector<std::string> paragraphs, std::optional<std::string> image) {
    // The title is not shown in a window of this engine.
    if (paragraphs.empty() && !image) return;
    // Filled in when the window is queued, so later changes to variables or the party do not reach
    // this text.
    for (std::string& paragraph : paragraphs) paragraph = fillName(paragraph);
    Reader& window = readers.emplace_back();
    window.paragraphs = std::move(paragraphs);
    window.image = std::move(image);
}

} // namespace kestrune
