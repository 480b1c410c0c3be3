#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Dungeons: movement, cells and objects.
struct Game::Dungeons {
    // A direction inside a dungeon.
    static void dungeonMove(Game& game, Direction direction);
    // Enters the dungeon at its start, or at the cell given.
    static void enterDungeon(Game& game, const std::string& dungeonId, std::optional<Position> at);
    // The dungeon's commands: ladders, chests, searching, the torch and the
    // gem.
    static void dungeonDescend(Game& game);
    static void dungeonKlimb(Game& game);
    static void dungeonChest(Game& game);
    static void dungeonSearch(Game& game);
    static void ignite(Game& game);
    static void peerGem(Game& game);
    // The dungeon's share of the end of a turn.
    static void dungeonTurn(Game& game);
    // The step events of a room's field cell, after a member stepped onto it.
    static void roomEvents(Game& game, Combat& combat, int64_t x, int64_t y);
    // Puts the party back on the level after a room's fight.
    static void leaveRoom(Game& game, const Combat& fight);
    // The gold a beaten dungeon monster leaves on the floor.
    static void dungeonSpoils(Game& game, const Monster& roamer);
};

} // namespace kestrune
