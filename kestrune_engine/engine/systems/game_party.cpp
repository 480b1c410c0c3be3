#include "kestrune_engine/engine/systems/game_party.hpp"

namespace kestrune {

// Until the sheets have pages, any input closes an open sheet.
void Game::PartyCommands::sheetInput(Game& game, const GameInput& /*input*/) {
    game.sheet.reset();
    game.done();
}

// Until the party's own rules are in place, the order stays, nobody changes
// gear, joins or leaves.
void Game::PartyCommands::newOrder(Game& game) {
    game.fail("Not here!");
}

void Game::PartyCommands::equip(Game& game, int64_t /*memberIndex*/, bool /*weapon*/) {
    game.fail("Not here!");
}

void Game::PartyCommands::join(Game& /*game*/, const std::string& /*npcId*/, const Json* /*level*/) {}

void Game::PartyCommands::leave(Game& /*game*/, const std::string& /*npcId*/) {}

} // namespace kestrune
