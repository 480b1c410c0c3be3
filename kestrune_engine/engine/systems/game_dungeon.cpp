#include "kestrune_engine/engine/systems/game_dungeon.hpp"

namespace kestrune {

// Until the dungeon rules are in place a step inside a dungeon is refused.
void Game::Dungeons::dungeonMove(Game& game, Direction /*direction*/) {
    game.fail("Not here!");
}

// Until then the party stays where it is when it would enter a dungeon.
void Game::Dungeons::enterDungeon(Game& /*game*/, const std::string& /*dungeonId*/, std::optional<Position> /*at*/) {}

void Game::Dungeons::dungeonDescend(Game& game) {
    game.fail("Not here!");
}

void Game::Dungeons::dungeonKlimb(Game& game) {
    game.fail("Not here!");
}

void Game::Dungeons::dungeonChest(Game& game) {
    game.fail("Not here!");
}

void Game::Dungeons::dungeonSearch(Game& game) {
    game.fail("Not here!");
}

void Game::Dungeons::ignite(Game& game) {
    game.fail("Not here!");
}

void Game::Dungeons::peerGem(Game& game) {
    game.fail("Not here!");
}

void Game::Dungeons::dungeonTurn(Game& /*game*/) {}

// Until rooms are in place their fields hold no events, the party stays on
// the room's cell after the fight and beaten monsters leave no gold.
void Game::Dungeons::roomEvents(Game& /*game*/, Combat& /*combat*/, int64_t /*x*/, int64_t /*y*/) {}

void Game::Dungeons::leaveRoom(Game& /*game*/, const Combat& /*fight*/) {}

void Game::Dungeons::dungeonSpoils(Game& /*game*/, const Monster& /*roamer*/) {}

} // namespace kestrune
