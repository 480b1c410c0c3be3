#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/engine/game.hpp"
#include "kestrune_engine/engine/systems/shop_catalog.hpp"

namespace kestrune {

// The party's own commands: joining and leaving, the marching order,
// readying weapons and wearing armour, and the status sheets.
struct Game::PartyCommands {
    // The action "join": the person of that id joins at the level given
    // (a whole number, "leader", or none for the class's own level).
    static void join(Game& game, const std::string& npcId, const Json* level);
    // Raises a new member to a level, one level's stat gain per step.
    static void raiseTo(Game& game, PartyMember& member, int64_t level);
    // Whether a member joined as that person.
    static bool inParty(const Game& game, std::string_view npcId);
    // The action "leave": never the leader.
    static void leave(Game& game, const std::string& npcId);
    // The N command: two members other than the leader change places.
    static void newOrder(Game& game);
    // Readies a weapon or wears armour for the member.
    static void equip(Game& game, int64_t memberIndex, bool weapon);
    // Paging through the open status sheets.
    static void sheetInput(Game& game, const GameInput& input);
    // The members' sheets and the inventory pages.
    static int64_t sheetPageCount(const Game& game);
    static std::vector<InventoryPage> inventoryPages(const Game& game);
    // A member's value for the expression function "stat".
    static int64_t memberValue(const PartyMember& member, std::string_view key);
};

} // namespace kestrune
