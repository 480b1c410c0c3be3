#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// The party's own commands and the status sheets.
struct Game::PartyCommands {
    // Paging through the open status sheets.
    static void sheetInput(Game& game, const GameInput& input);
    // The N command.
    static void newOrder(Game& game);
    // Readies a weapon or wears armour for the member.
    static void equip(Game& game, int64_t memberIndex, bool weapon);
    // The actions "join" (at the level given, or none) and "leave".
    static void join(Game& game, const std::string& npcId, const Json* level);
    static void leave(Game& game, const std::string& npcId);
};

} // namespace kestrune
