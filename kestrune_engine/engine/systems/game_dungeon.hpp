#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Dungeons: first-person movement over wrapping square levels, what each
// cell kind does, ladders, chests and light (game_dungeon), and the living
// side of a dungeon: its roaming monsters, its end-of-turn step and the rooms
// fought as arenas (game_dungeon_rooms). Every draw comes in the order the
// rules give, so the same seed and inputs replay the same game.
struct Game::Dungeons {
    // --- Movement, cells and objects (game_dungeon) ---

    // A direction inside a dungeon: advance, retreat or turn.
    static void dungeonMove(Game& game, Direction direction);
    // Enters the dungeon at its start, or at the cell given; no line, no
    // turn.
    static void enterDungeon(Game& game, const std::string& dungeonId, std::optional<Position> at);
    // The runtime state of a dungeon of the module, made on first use.
    static DungeonInstance& dungeonInstance(Game& game, const std::string& dungeonId);
    // The first of east, south, west and north whose neighbour on the level
    // does not block; east when all do.
    static Direction openFacing(const DungeonState& state);
    // One step in an absolute direction.
    static void dungeonStep(Game& game, Direction direction);
    // What stepping onto a cell of the kind does.
    static void cellEffect(Game& game, std::string_view kind);
    // The drinking dialogue of a fountain; it passes the turn.
    static void fountain(Game& game, const std::string& kind);
    // The dungeon's commands: ladders, chests, searching, the torch and the
    // gem.
    static void dungeonDescend(Game& game);
    static void dungeonKlimb(Game& game);
    static void dungeonChest(Game& game);
    static void dungeonSearch(Game& game);
    static void ignite(Game& game);
    static void peerGem(Game& game);
    // Opens the overhead view until the next input.
    static void peer(Game& game);
    // Takes the party out to the map cell it entered from.
    static void leaveDungeon(Game& game);
    // The gold a beaten dungeon monster leaves on the floor.
    static void dungeonSpoils(Game& game, const Monster& roamer);
    // The dungeon part of the effects "ascend", "descend" and "xit"; always
    // false, so the cast passes its turn.
    static bool dungeonSpell(Game& game, std::string_view effect);
    // Every living member takes 1..most damage, one draw each.
    static void hurtAll(Game& game, int64_t most);

    // --- Monsters and rooms (game_dungeon_rooms) ---

    // The dungeon's share of the end of a turn.
    static void dungeonTurn(Game& game);
    // The wrapped offset from the party to a cell of its level, each part
    // within -(size - 1) / 2 .. size / 2.
    static std::pair<int64_t, int64_t> dOffset(const DungeonState& state, int64_t x, int64_t y);
    static void dSpawn(Game& game);
    static void dApproach(Game& game, Monster& monster, int64_t dx, int64_t dy);
    static bool dMonsterCanEnter(const Game& game, int64_t x, int64_t y);
    // Opens the room's fight; false when it could not begin.
    static bool enterRoom(Game& game, const DungeonRoom& room, Direction step, Position from);
    // The walkable field cells reachable from the side's edge, or from every
    // edge without a side.
    static std::set<int64_t> roomReach(const Game& game, const Combat& combat, std::optional<std::string_view> side);
    // The step events of a room's field cell, after a member stepped onto it.
    static void roomEvents(Game& game, Combat& combat, int64_t x, int64_t y);
    // Puts the party back on the level after a room's fight.
    static void leaveRoom(Game& game, const Combat& fight);
};

} // namespace kestrune
