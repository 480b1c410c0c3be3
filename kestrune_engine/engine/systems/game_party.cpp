/*
 * Changes who is in the party, in what order and with what gear, and pages through the open status
 * sheets. Members are addressed by their index in game.party.members, with the leader at 0; fights
 * and sheet pages use the same numbers, so leave has to put those right after removing someone.
 * join builds a member and has raiseTo set its level before adding it. newOrder and equip put up a
 * prompt and do their work later, in callbacks that refer to the game.
 */
#include "kestrune_engine/engine/systems/game_party.hpp"

#include <algorithm>
#include <utility>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/core/text_trim.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

namespace {

// The person of that id: the last one among the people of the current map,
// else the first of all maps in the module's order.
const NpcDef* personOf(const Game& game, std::string_view npcId) {
    // Searching from the back lets the last live entry win when an id is repeated. The result
    // points into game.npcs or the module's maps and is null when nobody has the id, in which case
    // join does nothing.
    for (auto it = game.npcs.rbegin(); it != game.npcs.rend(); ++it) {
        if ((*it)->def.id == npcId) return &(*it)->def;
    }
    for (const auto& [mapId, map] : game.module().maps()) {
        for (const NpcDef& person : map.npcs) {
            if (person.id == npcId) return &person;
        }
    }
    return nullptr;
}

std::string sexOf(std::string_view pronoun) {
    const std::string word = toLowerCase(trimText(pronoun));
    if (word == "she") return "female";
    if (word == "he") return "male";
    return "other";
}

} // namespace

bool Game::PartyCommands::inParty(const Game& game, std::string_view npcId) {
    const auto& members = game.party.members;
    return std::any_of(members.begin(), members.end(), [npcId](const PartyMember& m) { return m.npc == npcId; });
}

void Game::PartyCommands::join(Game& game, const std::string& npcId, const Json* level) {
    if (inParty(game, npcId)) return;
    const NpcDef* person = personOf(game, npcId);
    if (!person) return;
    const GameModule& module = *game.module_;
    std::vector<PartyMember>& members = game.party.members;
    if (static_cast<int64_t>(members.size()) >= module.rules().partyMax) {
        game.say("Your party is full!");
        return;
    }
    std::string classId = "fighter";
    if (person->joinClass) {
        classId = *person->joinClass;
    } else if (!module.classes().empty()) {
        classId = module.classes()[0].first;
    }
    PartyMember member = PartyMember::create(module, classId, person->name, sexOf(person->pronoun), person->id);
    // 0 stands for no wish: raiseTo lifts it to 1, so a member created at level 1 or higher stays
    // as created. A string other than "leader" and a number that is not whole end up here too.
    int64_t target = 0;
    if (level && level->is_string() && level->get<std::string>() == "leader") {
        target = members.empty() ? 1 : members.front().level;
    } else if (level && isWholeNumber(*level)) {
        target = wholeNumber(*level);
    }
    raiseTo(game, member, target);
    // Copied first, because the member's own name cannot be relied on after the move.
    const std::string name = member.name;
    members.push_back(std::move(member));
    game.say(name + " joins you!");
    game.sfx();
    game.updatePresence();
}

void Game::PartyCommands::raiseTo(Game& game, PartyMember& member, int64_t level) {
    const Rules& rules = game.module_->rules();
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs a low bound that is
    // not above the high one. With maxLevel 8 a request for 20 becomes 8.
    const int64_t target = std::clamp<int64_t>(level, 1, std::max<int64_t>(rules.maxLevel, 1));
    if (member.level >= target) return;
    while (member.level < target) {
        ++member.level;
        StatusRules::gainLevelStats(game, member);
    }
    if (!rules.xp.empty()) {
        const int64_t last = static_cast<int64_t>(rules.xp.size()) - 1;
        // Entry 0 belongs to level 1, so level 3 takes xp[2]; a level beyond the table takes its
        // last entry.
        member.xp = rules.xp[static_cast<std::size_t>(std::clamp<int64_t>(member.level - 1, 0, last))];
    }
    member.maxHp = member.hp = saturatingProduct(member.level, rules.hpPerLevel);
    member.mp = member.maxMp(*game.module_);
}

void Game::PartyCommands::leave(Game& game, const std::string& npcId) {
    std::vector<PartyMember>& members = game.party.members;
    const auto found = std::find_if(members.begin(), members.end(), [&npcId](const PartyMember& m) { return m.npc == npcId; });
    if (found == members.end() || found == members.begin()) return;
    const auto index = static_cast<int64_t>(found - members.begin());
    const PartyMember leaver = std::move(*found);
    members.erase(found);
    if (leaver.weapon) game.giveItem(*leaver.weapon, 1);
    if (leaver.armour) game.giveItem(*leaver.armour, 1);
    if (game.combat) {
        Combat& fight = *game.combat;
        OrderedMap<int64_t, Position> cells;
        for (const auto& [member, cell] : fight.cells) {
            if (member == index) continue;
            // Those behind the leaver move up one index: when member 2 leaves, the cell of member
            // 3 is stored under 2, and those of 0 and 1 stay. The acting index shifts likewise. As
            // the leader cannot leave, index is at least 1, so that shift does not take actor
            // below 0.
            cells.set(member > index ? member - 1 : member, cell);
        }
        fight.cells = std::move(cells);
        if (fight.actor >= index) --fight.actor;
    }
    // Page numbers count the members first, so an open page could now mean a different one.
    game.sheet.reset();
    game.say(leaver.name + " leaves you.");
    game.updatePresence();
}

void Game::PartyCommands::newOrder(Game& game) {
    if (game.party.members.size() < 3) {
        game.fail("Nobody to swap!");
        return;
    }
    game.log.prompt("Exchange #");
    game.askPlayer([&game](int64_t first) {
        game.log.append(std::to_string(first + 1));
        if (first == 0) {
            game.fail("Not the leader!");
            return;
        }
        game.log.prompt("with #");
        game.askPlayer([&game, first](int64_t second) {
            game.log.append(std::to_string(second + 1));
            if (second == 0) {
                game.fail("Not the leader!");
                return;
            }
            std::vector<PartyMember>& members = game.party.members;
            // Answers count from 0, while the log shows them from 1. Giving the same number twice
            // swaps a member with itself and changes nothing.
            std::swap(members[static_cast<std::size_t>(first)], members[static_cast<std::size_t>(second)]);
            game.done();
        });
    });
}

void Game::PartyCommands::equip(Game& game, int64_t memberIndex, bool weapon) {
    if (game.log.keepOpen()) game.log.append(std::to_string(memberIndex + 1));
    game.log.prompt(weapon ? std::string("Weapon:") : game.term("prompt.armour"));
    game.askKey(
        [&game, memberIndex, weapon](const std::string& key) {
            // Looked up when the key arrives, not when the prompt is put up: a reference taken
            // earlier could dangle if the member list had changed meanwhile.
            PartyMember& member = game.party.members.at(static_cast<std::size_t>(memberIndex));
            std::optional<std::string>& slot = weapon ? member.weapon : member.armour;
            if (key.empty()) {
                if (slot) {
                    game.giveItem(*slot, 1);
                    slot.reset();
                    game.say(weapon ? std::string("Weapon put away.") : game.term("msg.armourRemoved"));
                }
                game.done();
                return;
            }
            const GameModule& module = *game.module_;
            const std::optional<std::string> item = Inventory::byLetter(module, weapon ? "weapon" : "armour", key);
            if (!item || game.party.count(*item) < 1) {
                game.fail("None left!");
                return;
            }
            const ClassDef* cls = module.classes().find(member.classId);
            if (cls && !cls->canUse(*item, weapon)) {
                game.fail("Not for a " + cls->name + "!");
                return;
            }
            // The refusals come before this point, so a failed try leaves stock and slot alone.
            // Readying a sword in place of an axe takes one sword from the stock and returns one
            // axe.
            game.takeItem(*item, 1);
            if (slot) game.giveItem(*slot, 1);
            slot = *item;
            const ItemDef* def = module.items().find(*item);
            game.say((def ? def->name : *item) + (weapon ? " readied." : " worn."));
            game.done();
        },
        nullptr);
}

void Game::PartyCommands::sheetInput(Game& game, const GameInput& input) {
    const int64_t pages = sheetPageCount(game);
    const auto members = static_cast<int64_t>(game.party.members.size());
    if (const auto* step = dynamic_cast<const DirectionInput*>(&input)) {
        const Direction d = step->direction();
        const int64_t by = d == Direction::east || d == Direction::south ? 1 : -1;
        // game.sheet must be set on entry. Paging wraps at both ends: with 4 members and 2
        // inventory pages there are 6 pages, and a step back from page 0 gives -1, which floorMod
        // makes 5.
        game.sheet = floorMod(saturatingSum(*game.sheet, by), pages);
        return;
    }
    if (const auto* key = dynamic_cast<const CharInput*>(&input)) {
        const std::string& c = key->character();
        if (c == "0") {
            // With 4 members their sheets are pages 0 to 3, so page 4 is the first of the
            // inventory.
            game.sheet = members;
            return;
        }
        if (c.size() == 1 && c[0] >= '1' && c[0] <= '9' && c[0] - '0' <= members) {
            game.sheet = c[0] - '1';
            return;
        }
    }
    // Any other input, a digit above the party size included, closes the sheets.
    game.sheet.reset();
    game.done();
}

int64_t Game::PartyCommands::sheetPageCount(const Game& game) {
    return static_cast<int64_t>(game.party.members.size() + inventoryPages(game).size());
}

std::vector<InventoryPage> Game::PartyCommands::inventoryPages(const Game& game) {
    return Inventory::visiblePages(*game.module_, game.party.items, game.party.mixtures);
}

int64_t Game::PartyCommands::memberValue(const PartyMember& member, std::string_view key) {
    if (key == "hp") return member.hp;
    if (key == "maxhp") return member.maxHp;
    if (key == "mp") return member.mp;
    if (key == "level") return member.level;
    if (key == "xp") return member.xp;
    // Keys are matched exactly, and whatever is not named above is looked up as a stat.
    return member.stat(key);
}

} // namespace kestrune
