/*
 * Checks how the people of a map appear, wander, attack and follow, mostly by ending turns
 * directly through Access and reading their positions. peopleFiles puts the given people on an
 * open 9 × 9 town, so only the edges, the party and their own rules limit a move. The state kept
 * between turns matters as much as the cell: whether an attacker is already engaged, and how long
 * the party has stood still. The number and order of endTurn calls is therefore part of each
 * expectation.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// A 9 × 9 town of grass with the party at (4, 4) and the people given.
ModuleFiles peopleFiles(const std::string& npcs, const std::string& constants = "{}") {
    // npcs is a whole JSON array and constants a whole object with its braces; both are inserted
    // as they are.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":4,"y":4},"maps":["town"]})";
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"}],"constants":)" + constants + "}";
    std::string rows;
    for (int i = 0; i < 9; ++i) rows += std::string(i ? "," : "") + "\".........\"";
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[)" + rows + R"(],"npcs":)" + npcs + "}";
    return files;
}

// Counts only log lines that are exactly the attack message of that name, so a repeated attack
// shows up as a higher number.
long attacks(const Game& game, const std::string& name) {
    const Lines lines = game.log.lines();
    return std::count(lines.begin(), lines.end(), name + " attacks!");
}

} // namespace

TEST(GameNpcs, PeopleComeAndGoWithTheirCondition) {
    Game game(loadModule(peopleFiles(R"([{"id":"pia","name":"Pia","x":4,"y":3,"if":"gold < 5"}])")), 1);
    ASSERT_NE(game.npcAt(4, 3), nullptr);
    // Pia stands on the cell to the north and blocks the step, so the party stays in row 4 until
    // her condition fails.
    press(game, Direction::north);
    EXPECT_EQ(game.y, 4);
    game.party.gold = 10;
    type(game, "s");
    EXPECT_EQ(game.npcAt(4, 3), nullptr);
    press(game, Direction::north);
    EXPECT_EQ(game.y, 3);
    game.party.gold = 0;
    type(game, "s");
    // The party now stands on (4, 3) itself. Pia comes back to that cell all the same, so a
    // returning person can share it with the party.
    const auto back = game.npcAt(4, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->def.id, "pia");
}

TEST(GameNpcs, WanderersKeepNearHomeAndDrawOnlyWhenTheyMayMove) {
    {
        Game game(loadModule(peopleFiles(R"([{"id":"wil","name":"Wil","x":1,"y":1,"movement":"wander"}])")), 3);
        for (int turn = 0; turn < 300; ++turn) {
            Access::endTurn(game);
            const Npc& wil = *game.npcs[0];
            // Home is (1, 1) and the reach is 4 each way, so column and row stay at 5 or less. The
            // party at (4, 4) is within that reach, which gives the check below something to
            // catch.
            ASSERT_LE(std::abs(wil.x - 1), 4);
            ASSERT_LE(std::abs(wil.y - 1), 4);
            ASSERT_FALSE(wil.x == game.x && wil.y == game.y);
        }
    }
    Game still(loadModule(peopleFiles(R"([{"id":"wil","name":"Wil","x":1,"y":1,"movement":"wander"}])",
                                      R"({"npcWanderPct":0})")),
               3);
    // At 0 percent a wanderer must not even roll, so the generator has to come through 20 turns
    // unchanged.
    const uint32_t state = still.rng.state();
    for (int turn = 0; turn < 20; ++turn) Access::endTurn(still);
    EXPECT_EQ(still.rng.state(), state);
    EXPECT_EQ((std::pair(still.npcs[0]->x, still.npcs[0]->y)), (std::pair(int64_t{1}, int64_t{1})));
}

TEST(GameNpcs, AHostilePersonClosesInAndAttacksOnceForEachApproach) {
    Game game(loadModule(peopleFiles(R"([{"id":"orc","name":"Orc","x":4,"y":1,"movement":"hostile"}])")), 1);
    Access::endTurn(game);
    EXPECT_EQ(game.npcs[0]->y, 2);
    EXPECT_EQ(attacks(game, "Orc"), 0);
    // Two cells away: a step and the attack in the same turn.
    Access::endTurn(game);
    EXPECT_EQ(game.npcs[0]->y, 3);
    EXPECT_EQ(attacks(game, "Orc"), 1);
    EXPECT_TRUE(game.npcs[0]->engaged);
    EXPECT_EQ(game.events.size(), 1u);
    // The orc is still beside the party and still engaged, so this turn must not add a second
    // attack.
    Access::endTurn(game);
    EXPECT_EQ(attacks(game, "Orc"), 1);
    // The attack opened a fight; once it is over and the party gets away,
    // the orc attacks again when it has left the party's side.
    EXPECT_TRUE(game.combat.has_value());
    game.combat.reset();
    game.x = 8;
    game.y = 8;
    Access::endTurn(game);
    EXPECT_FALSE(game.npcs[0]->engaged);
    // From (4, 3) to (8, 8) is 9 steps. The turn above takes one, and seven more bring the orc
    // beside the party, where it attacks in the same turn. The eighth is spare and must not add a
    // third attack.
    for (int turn = 0; turn < 8; ++turn) Access::endTurn(game);
    EXPECT_EQ(attacks(game, "Orc"), 2);
}

TEST(GameNpcs, AFollowerBacksOffFromAPartyThatWaits) {
    Game game(loadModule(peopleFiles(R"([{"id":"dog","name":"Dog","x":4,"y":3,"movement":"follow"}])")), 1);
    // Counts steps as columns plus rows, read afresh on each call, so 1 means directly beside the
    // party.
    const auto distance = [&game] {
        const Npc& dog = *game.npcs[0];
        return std::abs(dog.x - game.x) + std::abs(dog.y - game.y);
    };
    Access::endTurn(game);  // the first turn records where the party stands
    Access::endTurn(game);  // the first still turn
    EXPECT_EQ(distance(), 1);
    Access::endTurn(game);  // the second: it steps away, three turns long
    EXPECT_EQ(distance(), 2);
    Access::endTurn(game);
    Access::endTurn(game);
    EXPECT_EQ(distance(), 4);
    Access::endTurn(game);  // and follows again
    EXPECT_EQ(distance(), 3);
}

TEST(GameNpcs, FollowersNeitherCrossTheSeamNorSeekFarAway) {
    ModuleFiles files = peopleFiles(R"([{"id":"dog","name":"Dog","x":0,"y":0,"movement":"follow"}])");
    // The module lists only the strip and the long map, so the town with its own dog is not
    // played.
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"strip","x":9,"y":0},"maps":["strip","long"]})";
    files["maps/strip.json"] = R"({"id":"strip","kind":"world","legend":{".":"grass"},"rows":[".........."],
        "npcs":[{"id":"dog","name":"Dog","x":0,"y":0,"movement":"follow"}]})";
    files["maps/long.json"] = R"({"id":"long","legend":{".":"grass"},"rows":[")" + std::string(40, '.') + R"("],
        "npcs":[{"id":"cat","name":"Cat","x":0,"y":0,"movement":"follow"}]})";
    Game game(loadModule(files), 1);
    Access::endTurn(game);
    // Over the seam the party would be one cell away, but the dog takes the long way east, from 0
    // to 1.
    EXPECT_EQ(game.npcs[0]->x, 1);

    // The teleport changes the map, so npcs[0] is now the cat. It ignores a party 30 cells away
    // and starts to follow at 24, so the limit lies between the two.
    game.teleport("long", 30, 0);
    Access::endTurn(game);
    EXPECT_EQ(game.npcs[0]->x, 0);
    game.x = 24;
    Access::endTurn(game);
    EXPECT_EQ(game.npcs[0]->x, 1);
}
