#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Arena fights on the 11 × 11 field: the party's half (setup, the members'
// actions, the end of a fight) lives in game_combat, the foes' half in
// game_foes. Every draw comes in the order the rules give, so the same seed
// and inputs replay the same fight.
struct Game::Fight {
    // Whether a tile lets someone stand on it; the tile is null for an
    // unknown id or a cell without one.
    using TileTest = std::function<bool(const TileDef*)>;

    // --- Setup (game_combat) ---

    // Starts a fight against up to `count` foes of the monster; false, with
    // nothing changed, when a fight already runs, no arena fits the monster,
    // no member finds a cell or the first foe finds none. The shown name and
    // sprite are the monster's unless given.
    static bool beginCombat(Game& game, const MonsterDef& monster, int64_t count,
                            std::optional<std::string> name = std::nullopt,
                            std::optional<std::string> sprite = std::nullopt, std::shared_ptr<Npc> npc = nullptr,
                            std::shared_ptr<Monster> roamer = nullptr);
    // The arena a fight against the monster takes place on: the dungeon's,
    // else the party's tile's, else the roamer's tile's, else the first of
    // the module on which the monster can stand; null when none fits.
    static std::shared_ptr<const ArenaDef> arenaFor(const Game& game, const MonsterDef& monster, const Monster* roamer);
    // The free cell nearest to `near` (row by row among equals) whose tile
    // passes the test, only among the cell keys of `within` when given.
    static std::optional<Position> freeCell(const Game& game, const Combat& combat, Position near,
                                            const TileTest& test, const std::set<int64_t>* within = nullptr);
    // A fight against a roaming monster (of the map, or of the party's
    // dungeon level) and its group. A monster that cannot be fought is taken
    // off; while a fight already runs nothing happens and it stays.
    static void startFight(Game& game, const std::shared_ptr<Monster>& roamer);
    // A fight against one person, as the person's monster or as a made-up
    // one of its looks.
    static void fightNpc(Game& game, const std::shared_ptr<Npc>& npc);
    // Sets a fight whose members and foes stand on the field going: it
    // becomes the game's fight, the first member who can act acts, and when
    // nobody can the foes play their opening rounds and the end is checked.
    // Fights against monsters and people open here, and so do dungeon rooms.
    static void openFight(Game& game, Combat fight);

    // --- Turn order (game_combat) ---

    // The member is on the field and neither dead nor asleep.
    static bool canAct(const Game& game, const Combat& combat, int64_t member);
    // The first member after `after` (-1 for the start) who can act.
    static std::optional<int64_t> nextActor(const Game& game, const Combat& combat, int64_t after);
    // The acting member's name and weapon, then the command prompt.
    static void combatPrompt(Game& game);
    // The acting member attacks along the direction.
    static void combatAttack(Game& game, Direction direction);
    // The acting member steps one cell, or leaves the field over its edge.
    static void combatMove(Game& game, Direction direction);
    // Takes hit points from a foe, which wakes; kills it at 0 or below.
    static void damageFoe(Game& game, Combat& combat, const std::shared_ptr<Foe>& foe, int64_t amount);
    // Ends the acting member's action: the next member acts, the party gets
    // a quick round, or the foes act; then the fight's or the command prompt.
    static void memberDone(Game& game);
    // What `memberDone` does to the fight, without the prompt.
    static void passTurn(Game& game);
    // Passes the turn on when the acting member can no longer act (dead or
    // asleep since its turn came, say by the tick after the command that
    // opened the fight): the fight never waits for a member who cannot come.
    static void passOverUnableActor(Game& game);
    // Ends the running fight when its end is reached; true when it ended.
    static bool combatEnded(Game& game);
    // What happens once a fight is over; the game's fight is already gone.
    static void endCombat(Game& game, const Combat& fight, bool won);
    // Shares the experience pool among the living members, on the field or
    // not; leaves the pool as it is.
    static void shareXp(Game& game, const Combat& combat);
    // What a defeated roaming monster leaves on the current map: its ship,
    // or a chest of gold.
    static void leaveSpoils(Game& game, const Monster& roamer);
    // Hands effect frames to a front end: one event for a list that is not
    // empty.
    static void effect(Game& game, const std::vector<EffectFrame>& frames);
    static EffectFrame fx(Position cell, std::string effect, bool flash = false);

    // --- The foes' turns (game_foes) ---

    // One round of the foes, then sleeping members on the field may wake.
    static void foesTurn(Game& game, Combat& combat);
    // Foe rounds while no member can act; after too many, or when no foe is
    // left to play them, the sleepers on the field wake.
    static void foesUntilSomeoneActs(Game& game, Combat& combat);
    static void foeAct(Game& game, Combat& combat, const std::shared_ptr<Foe>& foe);
    static void foeApproach(Game& game, Combat& combat, Foe& foe, int64_t dx, int64_t dy);
    static void foeMelee(Game& game, Combat& combat, Foe& foe, int64_t member);
    static void foeShoot(Game& game, Combat& combat, Foe& foe, int64_t member, const std::vector<Position>& path);
    // The hit roll of a foe against a member; always draws.
    static bool foeHits(Game& game, const Foe& foe, int64_t member);
    // Damage to a member on the field; a member who dies leaves it.
    static void hurtMember(Game& game, Combat& combat, int64_t member, int64_t damage);
    // Poison ("P") or sleep ("S") on a member in good health.
    static void afflict(Game& game, int64_t member, const std::string& status);
    // The field under a member on the field takes effect.
    static void fieldEffect(Game& game, Combat& combat, int64_t member);
    // The nearest member in a clear straight line, with the cells between.
    static std::optional<std::pair<int64_t, std::vector<Position>>> lineTarget(const Game& game,
                                                                              const Combat& combat, const Foe& foe);
    static bool magicShot(const Foe& foe);
    // The nearest member on the field (lowest index among equals).
    static std::optional<std::pair<int64_t, Position>> nearestMember(const Combat& combat, const Foe& foe);
    static bool foeTeleport(Game& game, Combat& combat, Foe& foe);
    static void foeFlee(Game& game, Combat& combat, const std::shared_ptr<Foe>& foe);
    static bool foeCanEnter(const Game& game, const Combat& combat, const Foe& foe, int64_t x, int64_t y);

    // The members on the field, by ascending index.
    static std::vector<int64_t> fieldMembers(const Combat& combat);
};

} // namespace kestrune
