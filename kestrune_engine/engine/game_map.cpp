/*
 * Carries out what the party does with the map around it: opening and unlocking doors, looking,
 * searching, emptying chests and using items. A completed action changes the map or party, then
 * calls endTurn and done, while a refused one ends in fail. Chests and item use wait for an
 * answer, and the chest callbacks hold on to the map they were asked on. Opened doors are
 * temporary tiles with an entry in the map's door list, which tickDoors counts down until it
 * closes them.
 */
#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/tile_names.hpp"
#include "kestrune_engine/data/utf.hpp"
#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

namespace {

// chestContents writes party.gold itself, so this must match the limit that setVariable keeps.
constexpr int64_t kMostGold = 9999;

// A typed or stored item name as matching compares it: upper case, without
// white space and "_".
std::u16string matchForm(std::string_view text) {
    std::u16string out;
    // "iron key" and "Iron_Key" both become "IRONKEY".
    for (const char16_t c : toUtf16(toUpperCase(text))) {
        if (c != u'_' && !isTrimmedSpace(c)) out += c;
    }
    return out;
}

} // namespace

// Visits the unopened chests whose condition holds, in the order of the map's objects, until visit
// returns false. The index is the position in that list, and openedChests stores the same number,
// so reordering the objects would mix up which chests are open.
void Game::chests(const std::function<bool(int64_t index, const MapObject& chest)>& visit) {
    if (!current) return;
    const std::vector<MapObject>& objects = current->def.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MapObject& object = objects[i];
        const auto index = static_cast<int64_t>(i);
        if (object.type != "chest" || current->openedChests.contains(index)) continue;
        // Tested as the walk reaches the chest: a condition that draws draws
        // once per walk, and not at all after the walk has stopped.
        if (!ActionRunner::test(object.condition, *this)) continue;
        if (!visit(index, object)) return;
    }
}

// The visitor just keeps the walk going; the effect lies in testing the condition of each unopened
// chest, with the draws that may cost.
void Game::refreshChests() {
    chests([](int64_t, const MapObject&) { return true; });
}

// Counts each open door down by one and closes those whose time is up. A door with 3 turns goes to
// 2, then 1, and closes on the third call.
void Game::tickDoors() {
    if (!current || current->doors.empty()) return;
    const int64_t width = current->width();
    // Closing changes the list, so it is walked over a copy of its keys.
    std::vector<int64_t> keys;
    keys.reserve(current->doors.size());
    for (const auto& [key, door] : current->doors) keys.push_back(key);
    for (const int64_t key : keys) {
        OpenDoor* door = current->doors.find(key);
        if (!door) continue;
        // Keys number the cells row by row: on a map 32 wide, key 70 is column 6 of row 2.
        const int64_t cx = key % width;
        const int64_t cy = key / width;
        const bool occupied = (cx == x && cy == y) || npcAt(cx, cy) != nullptr;
        // A door never closes on the party or an NPC. Its count is held at 1 meanwhile, so it
        // closes on the first call that finds the cell empty.
        if (door->turns > 1 || occupied) {
            door->turns = std::max<int64_t>(door->turns - 1, 1);
            continue;
        }
        // Copied first, because erasing the entry destroys the string it holds.
        const std::string closed = door->closed;
        current->doors.erase(key);
        // If the map's own tile is the closed door, dropping the temporary tile is enough.
        // Otherwise the closed door was itself temporary, as when jimmy left a door over a locked
        // one, and clearing would bring the locked one back.
        const auto base = current->baseTileAt(cx, cy);
        if (base && *base == closed) {
            current->clearTemp(cx, cy);
        } else {
            current->setTemp(cx, cy, closed);
        }
    }
}

// Needs a current map. A locked door is refused with its own message; a plain door opens only if
// it has a tile to open to and no NPC stands there.
void Game::open(Direction direction) {
    const int64_t tx = saturatingSum(x, dx(direction));
    const int64_t ty = saturatingSum(y, dy(direction));
    const auto tileId = current->tileAt(tx, ty);
    const TileDef* tile = tileDef(tileId);
    if (tile && tile->special == "locked_door") {
        fail("Locked!");
        return;
    }
    if (tile && tile->special == "door" && tile->opensTo && !npcAt(tx, ty)) {
        // Kept so that the door is recorded on the map it was opened on, whatever current points
        // to after endTurn. The closed tile's id is likewise copied before setTemp replaces the
        // tile.
        MapInstance* const openedOn = current;
        const std::string closed(*tileId);
        const auto cell = openedOn->normalize(tx, ty);
        openedOn->setTemp(tx, ty, *tile->opensTo);
        sfx();
        endTurn();
        // Recorded after the turn, so that it counts down from the next one.
        openedOn->doors.set(openedOn->cellKey(*cell), OpenDoor{closed, rule("doorOpenTurns")});
        done();
        return;
    }
    fail("Nothing to open!");
}

// Unlocks a locked door at the price of one item with the "unlock" effect. The new tile gets no
// entry in the door list, so tickDoors does not lock it again. The key is looked for only once
// there is something to unlock, and no key is lost on a refusal.
void Game::jimmy(Direction direction) {
    const int64_t tx = saturatingSum(x, dx(direction));
    const int64_t ty = saturatingSum(y, dy(direction));
    const TileDef* tile = tileDefAt(*current, tx, ty);
    if (tile && tile->special == "door") {
        fail("Not locked!");
        return;
    }
    if (tile && tile->special == "locked_door" && tile->opensTo) {
        const std::optional<std::string> key = ownedWithEffect("unlock");
        if (!key) {
            fail(term("msg.noKeys"));
            return;
        }
        takeItem(*key, 1);
        current->setTemp(tx, ty, *tile->opensTo);
        say("Unlocked!");
        sfx();
        endTurn();
        done();
        return;
    }
    fail(term("msg.nothingToJimmy"));
}

// An event for the cell takes the place of the description. Without one, the NPC is described
// before the monster and the monster before the tile. Either way the look ends the turn; only a
// target off the map does not get that far.
void Game::look(Direction direction) {
    const auto target = current->normalize(saturatingSum(x, dx(direction)), saturatingSum(y, dy(direction)));
    if (!target) {
        fail("Nothing to see!");
        return;
    }
    if (!runEvents("look", *target)) {
        std::string text;
        if (const auto npc = npcAt(target->x, target->y)) {
            text = npc->def.look.empty() ? npc->def.name : fillName(npc->def.look);
        } else if (const auto monster = monsterAt(target->x, target->y)) {
            text = monster->def.terrains.empty() ? monster->def.name : TileNames::withArticle(monster->def.name, false);
        } else if (const TileDef* tile = tileDefAt(*current, target->x, target->y)) {
            text = TileNames::withArticle(tile->lookName());
        }
        say(text.empty() ? std::string("You see nothing out of the ordinary.") : "You see " + text + ".");
    }
    endTurn();
    done();
}

void Game::search() {
    if (!runEvents("search")) say("Nothing here!");
    endTurn();
    done();
}

// Looks for a placed chest under the party first and falls back to one dropped there. Nothing is
// opened until a member has been chosen.
void Game::getChest() {
    std::optional<int64_t> found;
    chests([&](int64_t index, const MapObject& chest) {
        if (chest.at.x != x || chest.at.y != y) return true;
        found = index;
        // Stopping here leaves the conditions of later chests untested, so they draw nothing.
        return false;
    });
    if (!found) {
        getDroppedChest();
        return;
    }
    MapInstance* const map = current;
    const int64_t index = *found;
    askPlayer([this, map, index](int64_t member) {
        // Fetched again by index when the answer comes, from the map remembered at the question.
        const MapObject& chest = map->def.objects[static_cast<std::size_t>(index)];
        // Marked as opened before the trap and the contents, so that chests passes over it from
        // now on. The trap draws its random numbers before the gold does; swapping them would
        // change the results for the same generator state.
        map->openedChests.insert(index);
        sfx();
        if (chest.trap) springTrap(*chest.trap, member);
        const int64_t gold = rng.range(chest.gold.min, chest.gold.max);
        chestContents(gold, chest.items);
        endTurn();
        done();
    });
}

// Dropped chests are stored by cell and hold just an amount of gold.
void Game::getDroppedChest() {
    const int64_t key = current->cellKey(Position{x, y});
    const int64_t* stored = current->droppedChests.find(key);
    if (!stored) {
        fail("Not here!");
        return;
    }
    MapInstance* const map = current;
    askPlayer([this, map, key](int64_t member) {
        // Looked up again because the answer comes later; if the entry is gone, the chest counts
        // as holding 0 gold. The amount is copied out before the erase, which removes what left
        // points to.
        const int64_t* left = map->droppedChests.find(key);
        const int64_t gold = left ? *left : 0;
        map->droppedChests.erase(key);
        sfx();
        // Unlike a placed chest, whose trap is fixed in the map, this one draws both whether it
        // has a trap and which kind.
        if (rng.chance(rule("dropChestTrapPct"))) springTrap(randomTrap(), member);
        chestContents(gold, {});
        endTurn();
        done();
    });
}

// Lists the contents, then hands them over. A count is shown only above 1, and an item the module
// does not know is listed by its id. With no gold and no item count above 0, the chest is reported
// empty and nothing is given.
void Game::chestContents(int64_t gold, const std::vector<std::pair<std::string, int64_t>>& items) {
    std::vector<std::string> lines;
    if (gold > 0) lines.push_back(std::to_string(gold) + " " + term("word.gold"));
    for (const auto& [id, count] : items) {
        if (count <= 0) continue;
        const ItemDef* item = module_->items().find(id);
        lines.push_back((count > 1 ? std::to_string(count) + " " : std::string()) + (item ? item->name : id));
    }
    if (lines.empty()) {
        say(term("msg.chestEmpty"));
        return;
    }
    say(term("msg.chestHolds"));
    for (const std::string& line : lines) say(line);
    // Gold beyond the limit is lost: 9950 plus 100 makes 10050, so the message appears and the
    // party has 9999.
    const int64_t total = saturatingSum(party.gold, gold);
    if (total > kMostGold) say("You cannot carry it all!");
    party.gold = std::clamp<int64_t>(total, 0, kMostGold);
    for (const auto& [id, count] : items) giveItem(id, count);
}

// The trap is announced even when it is then evaded. The member index matters for acid and poison
// only; a bomb hits all living members, and sleep reaches the whole party. The kinds must be
// spelled as in randomTrap.
void Game::springTrap(std::string_view kind, int64_t memberIndex) {
    std::string name(kind);
    if (!name.empty()) name = toUpperCase(name.substr(0, 1)) + name.substr(1);
    say(name + " trap!");
    if (rng.chance(rule("chestTrapAvoidPct"))) {
        say("Evaded!");
        return;
    }
    sfx();
    const int64_t damage = rule("trapDamage");
    if (kind == "acid") {
        const int64_t amount = rng.range(1, damage);
        if (memberIndex >= 0 && memberIndex < static_cast<int64_t>(party.members.size())) {
            StatusRules::hurt(*this, party.members[static_cast<std::size_t>(memberIndex)], amount);
        }
    } else if (kind == "bomb") {
        for (std::size_t i = 0; i < party.members.size(); ++i) {
            // Rolled separately for each member: with a trap damage of 8, nextInt gives 0 to 7 and
            // the member loses 1 to 8, the same range as for acid.
            if (party.members[i].alive()) StatusRules::hurt(*this, party.members[i], rng.nextInt(damage) + 1);
        }
    } else if (kind == "poison") {
        if (memberIndex >= 0 && memberIndex < static_cast<int64_t>(party.members.size())) {
            PartyMember& member = party.members[static_cast<std::size_t>(memberIndex)];
            // Only status "G" is replaced, so poison does not overwrite another condition; sleep
            // keeps to the same rule.
            if (member.status == "G") member.status = "P";
        }
    } else if (kind == "sleep") {
        for (PartyMember& member : party.members) {
            if (member.status == "G") member.status = "S";
        }
    }
}

std::string Game::randomTrap() {
    static constexpr std::string_view kinds[] = {"acid", "poison", "bomb", "sleep"};
    // The 4 must match the number of kinds, or the index could run past the array or miss some of
    // them.
    return std::string(kinds[rng.nextInt(4)]);
}

// Asks for an item by name and uses it once the text is in. An empty answer ends the command
// without endTurn.
void Game::use() {
    say("Which item:");
    log.prompt("?");
    askText([this](const std::string& answer) {
        if (answer.empty()) {
            done();
            return;
        }
        const std::optional<std::string> item = matchItem(answer);
        if (!item) {
            fail("Not a usable item!");
            return;
        }
        if (party.count(*item) < 1) {
            fail("None owned!");
            return;
        }
        // A "use_item" event goes before the item's own actions, which run only if no event
        // answered. This method does not itself take the item from the party.
        if (!runEvents("use_item", std::nullopt, *item)) {
            const ItemDef* def = module_->items().find(*item);
            if (def && !def->use.empty()) {
                ActionRunner::run(def->use, *this);
            } else {
                say("No effect!");
            }
        }
        endTurn();
        done();
    });
}

// Finds the item that best fits the typed text. A full match with name or id scores 2, the start
// of a name 1, and owning the item adds 2. An owned item matched by its start thus scores 3 and
// beats an unowned full match with 2.
std::optional<std::string> Game::matchItem(std::string_view text) const {
    const std::u16string typed = matchForm(text);
    // Text made up of spaces and "_" alone ends here, before it can equal a name that also strips
    // to nothing.
    if (typed.empty()) return std::nullopt;
    std::optional<std::string> best;
    int bestScore = 0;
    for (const auto& [id, item] : module_->items()) {
        const std::u16string name = matchForm(item.name);
        int score = 0;
        if (typed == name || typed == matchForm(id)) {
            // A shortened name needs at least four characters after stripping: "torc" finds
            // "Torch", "tor" does not. Ids must be typed in full.
            score = 2;
        } else if (typed.size() >= 4 && name.starts_with(typed)) {
            score = 1;
        }
        if (score == 0) continue;
        if (party.count(id) >= 1) score += 2;
        // Strictly greater, so on equal scores the item that comes first in the module stays.
        if (score > bestScore) {
            bestScore = score;
            best = id;
        }
    }
    return best;
}

} // namespace kestrune
