/*
 * Forwards test calls to the rule groups nested in Game, such as Fight, Monsters and StatusRules.
 * The group headers are included here, so tests that include the access header do not need them.
 * Arguments mostly pass through unchanged; a few functions first convert an index, build a list or
 * fill in empty options.
 */
#include "tests/kestrune_engine/engine/game_test_access.hpp"

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/systems/game_combat.hpp"
#include "kestrune_engine/engine/systems/game_cutscene.hpp"
#include "kestrune_engine/engine/systems/game_dungeon.hpp"
#include "kestrune_engine/engine/systems/game_help.hpp"
#include "kestrune_engine/engine/systems/game_magic.hpp"
#include "kestrune_engine/engine/systems/game_monsters.hpp"
#include "kestrune_engine/engine/systems/game_shop.hpp"
#include "kestrune_engine/engine/systems/game_status.hpp"

namespace kestrune {

void GameTestAccess::run(Game& g, const Json& actions) {
    // The list holds pointers to the elements of the JSON value instead of copies, so that value
    // must stay alive and unchanged while the actions run.
    ActionList list;
    for (const Json& action : actions) list.push_back(&action);
    ActionRunner::run(list, g);
}

void GameTestAccess::dungeonSpoils(Game& g, const Monster& roamer) {
    Game::Dungeons::dungeonSpoils(g, roamer);
}

bool GameTestAccess::spellEffect(Game& g, const SpellDef& spell, int64_t caster) {
    // Both optional arguments are left empty, so the effect runs without any choice made
    // beforehand.
    return Game::Magic::spellEffect(g, spell, caster, std::nullopt, std::nullopt);
}

bool GameTestAccess::payFor(Game& g, int64_t count, int64_t unitPrice) {
    return Game::Shopping::payFor(g, count, unitPrice);
}

std::vector<std::vector<std::string>> GameTestAccess::helpPages(const Game& g) {
    return Game::Instructions::helpPages(g);
}

std::vector<std::string> GameTestAccess::hanging(std::string_view text, int64_t indent) {
    return Game::Instructions::hanging(text, indent);
}

void GameTestAccess::checkDefeat(Game& g) {
    Game::StatusRules::checkDefeat(g);
}

void GameTestAccess::startScenes(Game& g) {
    Game::Scenes::startQueuedScene(g);
}

void GameTestAccess::advanceScene(Game& g) {
    Game::Scenes::advanceScene(g);
}

void GameTestAccess::combatAttack(Game& g, Direction d) {
    Game::Fight::combatAttack(g, d);
}

void GameTestAccess::startFight(Game& g, const std::shared_ptr<Monster>& roamer) {
    Game::Fight::startFight(g, roamer);
}

void GameTestAccess::fightNpc(Game& g, const std::shared_ptr<Npc>& npc) {
    Game::Fight::fightNpc(g, npc);
}

void GameTestAccess::openFight(Game& g, Combat fight) {
    // The fight is taken by value and moved on, which lets a test build one by hand and give it
    // up.
    Game::Fight::openFight(g, std::move(fight));
}

void GameTestAccess::foesTurn(Game& g) {
    // Dereferences the current fight without a check, so a fight must be open before this is
    // called.
    Game::Fight::foesTurn(g, *g.combat);
}

bool GameTestAccess::foeHits(Game& g, const Foe& foe, int64_t member) {
    return Game::Fight::foeHits(g, foe, member);
}

void GameTestAccess::hurt(Game& g, int64_t member, int64_t amount) {
    // Turns the index into the member itself. at() throws std::out_of_range for a bad index, and
    // -1 fails the same way because the cast makes it a huge unsigned number.
    Game::StatusRules::hurt(g, g.party.members.at(static_cast<std::size_t>(member)), amount);
}

void GameTestAccess::moveMonsters(Game& g) {
    Game::Monsters::moveMonsters(g);
}

void GameTestAccess::spawnMonster(Game& g) {
    Game::Monsters::spawnMonster(g);
}

std::vector<const MonsterDef*> GameTestAccess::encounterPool(const Game& g) {
    return Game::Monsters::encounterPool(g);
}

} // namespace kestrune
