/*
 * Drives the foes' half of a combat round and checks where a foe ends up, whom it hurts, what is
 * logged and which random draws it takes. A test loads the module from foeFiles, opens a fight by
 * script, puts members and foes on chosen cells and calls foesTurn. The main chances are 100,
 * which makes the decision under test certain. Where a draw remains, a copy of the game's Rng
 * replays the expected draws and foretells the result. Several tests hold more than one fight in a
 * Game, so a Combat reference lasts only until game.combat is reset.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// Two fighters against foes of every kind. Shots, flights and blinks happen
// whenever their turn comes, so that the tests see the decision order. The
// snake's field has no tile, which the validator reports; the game copes.
ModuleFiles foeFiles(const std::string& constants = "") {
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":1,"food":3,"members":[{"name":"A","class":"fighter"},{"name":"B","class":"fighter"}]}})";
    // The constants argument is raw JSON members without braces, such as "foePoisonPct":50. The
    // comma goes in only when there is something to add, since a trailing comma would make the
    // JSON invalid.
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"}],"foodMovesPerUnit":0,
        "constants":{"foeRangedPct":100,"fleeChancePct":100,"teleportPct":100)" +
                          std::string(constants.empty() ? "" : ",") + constants + "}}";
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"pillar","flags":["opaque"]},
        {"id":"field_fire","flags":["walk"],"damage":"fire"}])";
    files["monsters.json"] = R"([
        {"id":"cow","name":"Cow","flags":["peaceful","immobile","ranged"]},
        {"id":"sheep","name":"Sheep","flags":["peaceful","ranged"],"hit":100},
        {"id":"rat","name":"Rat"},
        {"id":"boss","name":"Boss","flags":["boss"]},
        {"id":"archer","name":"Archer","flags":["ranged"],"hit":100,"damage":1},
        {"id":"mage","name":"Mage","flags":["magic","ranged"],"hit":100,"damage":1},
        {"id":"gunner","name":"Gunner","flags":["ranged"],"rangedEffect":"fire","hit":100,"damage":1},
        {"id":"blinker","name":"Blinker","flags":["teleports"]},
        {"id":"thief","name":"Thief","flags":["steals_gold","steals_food"],"hit":100,"damage":1},
        {"id":"ogre","name":"Ogre","hit":100,"damage":1000},
        {"id":"drake","name":"Drake","flags":["ranged"],"rangedEffect":"fire_field","hit":100},
        {"id":"snake","name":"Snake","flags":["ranged"],"rangedEffect":"poison_field","hit":100},
        {"id":"troll","name":"Troll","flags":["regenerates","immobile"]},
        {"id":"spider","name":"Spider","flags":["poison"],"hit":100,"damage":1000}])";
    return files;
}

// Joins the last n log lines, each followed by a bar, so one string compares both text and order.
// With fewer than n lines it starts at 0; subtracting first would wrap around, because the sizes
// are unsigned.
std::string tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    std::string out;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "|";
    return out;
}

// A fight against `count` of the monster with the members on the cells
// given (a member without one is off the field) and the foes on theirs.
Combat& fight(Game& game, const std::string& monster, std::vector<Position> members, std::vector<Position> foes) {
    Access::run(game, Json::parse(R"([{"combat":")" + monster + R"(","count":)" + std::to_string(foes.size()) + "}]"));
    Combat& combat = *game.combat;
    // Without this, a member left out of the list could keep a cell from the start of the fight
    // and draw the foes to it. Keys are member indices, so cell 0 is A.
    combat.cells.clear();
    for (std::size_t i = 0; i < members.size(); ++i) combat.cells.set(static_cast<int64_t>(i), members[i]);
    for (std::size_t i = 0; i < foes.size(); ++i) {
        combat.foes[i]->x = foes[i].x;
        combat.foes[i]->y = foes[i].y;
    }
    return combat;
}

Position at(const Foe& foe) {
    return Position{foe.x, foe.y};
}

std::vector<GameEvent> newEvents(const Game& game, std::size_t from) {
    return std::vector<GameEvent>(game.events.begin() + static_cast<std::ptrdiff_t>(from), game.events.end());
}

} // namespace

TEST(GameFoes, PeacefulFoesNeverShoot) {
    Game game(loadModule(foeFiles(), true), 1);
    Combat& cows = fight(game, "cow", {{5, 9}}, {{5, 5}});
    const uint32_t state = game.rng.state();
    Access::foesTurn(game);
    EXPECT_EQ(at(*cows.foes[0]), (Position{5, 5}));
    EXPECT_EQ(game.rng.state(), state);
    EXPECT_EQ(cows.rounds, 1);
    game.combat.reset();

    Combat& sheep = fight(game, "sheep", {{5, 9}}, {{5, 5}});
    // A sheep's turn is foretold by one draw of 0 to 3 for the direction of its step. Equal states
    // afterwards show that this was the only draw, so no roll to hit followed.
    Rng probe = game.rng;
    const Direction way = directionAt(static_cast<int>(probe.nextInt(4)));
    Access::foesTurn(game);
    EXPECT_EQ(at(*sheep.foes[0]), Combat::stepped(Position{5, 5}, way));
    EXPECT_EQ(game.rng.state(), probe.state());
    EXPECT_EQ(game.party.members[0].hp, 100);
}

TEST(GameFoes, BadlyHurtFoesFleeUnlessTheyAreBosses) {
    Game game(loadModule(foeFiles(), true), 1);
    // Off the edge when that is the way away: it escapes and gives nothing.
    Combat& rats = fight(game, "rat", {{5, 9}}, {{5, 0}});
    // The member is nine cells south, so away means north, and from y 0 that step leaves the
    // field. The foe is taken off the list without being killed, hence no experience in the pool.
    rats.foes[0]->hp = 2;
    Access::foesTurn(game);
    EXPECT_TRUE(rats.foes.empty());
    EXPECT_EQ(rats.xpPool, 0);
    EXPECT_EQ(tail(game, 1), "Rat flees!|");
    game.combat.reset();

    // North and east lead away equally; north is blocked, so east.
    Combat& two = fight(game, "rat", {{4, 6}}, {{5, 5}, {5, 4}});
    two.foes[0]->hp = 2;
    Access::foesTurn(game);
    EXPECT_EQ(at(*two.foes[0]), (Position{6, 5}));
    game.combat.reset();

    // A boss with 1 hit point left comes on instead.
    Combat& boss = fight(game, "boss", {{5, 9}}, {{5, 5}});
    boss.foes[0]->hp = 1;
    Access::foesTurn(game);
    ASSERT_EQ(boss.foes.size(), 1u);
    EXPECT_EQ(at(*boss.foes[0]), (Position{5, 6}));
}

TEST(GameFoes, RangedFoesShootAlongAClearLineAndStrikeUpClose) {
    Game game(loadModule(foeFiles(), true), 1);
    Combat& archers = fight(game, "archer", {{5, 9}}, {{5, 3}});
    std::size_t from = game.events.size();
    Access::foesTurn(game);
    EXPECT_EQ(game.party.members[0].hp, 99);
    EXPECT_EQ(newEvents(game, from), (std::vector{GameEvent::sound, GameEvent::effect, GameEvent::sound}))
        << "a shot sounds, shows and hurts";

    // Beside the member it strikes: no shot sound.
    archers.foes[0]->y = 8;
    from = game.events.size();
    Access::foesTurn(game);
    EXPECT_EQ(game.party.members[0].hp, 98);
    EXPECT_EQ(newEvents(game, from), (std::vector{GameEvent::effect, GameEvent::sound}));

    // A pillar in the line: it walks up instead.
    archers.foes[0]->y = 3;
    archers.tiles.set(Combat::cellKey(5, 6), "pillar");
    Access::foesTurn(game);
    EXPECT_EQ(game.party.members[0].hp, 98);
    EXPECT_EQ(at(*archers.foes[0]), (Position{5, 4}));
    game.combat.reset();

    // Another foe in the line blocks it too.
    Combat& pair = fight(game, "archer", {{5, 9}}, {{5, 2}, {5, 5}});
    // Replacing the flags takes away ranged as well, so this archer neither moves nor shoots and
    // stays in the line at (5, 5). When the first one steps to (5, 3), its own shot was blocked.
    pair.foes[1]->def.flags = {"immobile"};
    Access::foesTurn(game);
    EXPECT_EQ(at(*pair.foes[0]), (Position{5, 3}));
}

TEST(GameFoes, NegatedMagicStopsMagicShotsAndBlinks) {
    Game game(loadModule(foeFiles(), true), 1);
    Combat& mages = fight(game, "mage", {{5, 9}}, {{5, 3}});
    mages.negated = true;
    Access::foesTurn(game);
    EXPECT_EQ(at(*mages.foes[0]), (Position{5, 4}));
    EXPECT_EQ(game.party.members[0].hp, 100);
    game.combat.reset();

    Combat& gunners = fight(game, "gunner", {{5, 9}}, {{5, 3}});
    gunners.negated = true;
    Access::foesTurn(game);
    EXPECT_EQ(game.party.members[0].hp, 99) << "fire is no magic";
    game.combat.reset();

    Combat& blinkers = fight(game, "blinker", {{5, 9}}, {{5, 3}});
    blinkers.negated = true;
    Access::foesTurn(game);
    EXPECT_EQ(at(*blinkers.foes[0]), (Position{5, 4}));
    // The same foe is used again with negation lifted. A lone sound event shows that the blink
    // takes up its turn: a hit from the new cell would add an effect and a second sound.
    blinkers.negated = false;
    const std::size_t from = game.events.size();
    Access::foesTurn(game);
    EXPECT_EQ(Combat::distance(at(*blinkers.foes[0]), Position{5, 9}), 1) << "it blinks beside a member";
    EXPECT_EQ(newEvents(game, from), (std::vector{GameEvent::sound}));
}

TEST(GameFoes, ThievesTakeNoMoreThanThePartyHas) {
    Game game(loadModule(foeFiles(), true), 1);
    fight(game, "thief", {{5, 9}}, {{5, 8}});
    Rng probe = game.rng;
    // The expected order is the roll to hit first, then 1 to 3 units of food. The probe takes
    // nothing in between: the damage is fixed at 1 and the party owns a single gold.
    probe.nextInt(100);
    const int64_t food = probe.range(1, 3);
    Access::foesTurn(game);
    EXPECT_EQ(game.party.gold, 0);
    EXPECT_EQ(game.party.food, 3 - food);
    EXPECT_EQ(tail(game, 3), "A hit!|Thief steals 1 gold!|Thief steals food!|");
    game.party.food = 0;
    Access::foesTurn(game);
    EXPECT_EQ(tail(game, 1), "A hit!|") << "nothing to steal, nothing said";
}

TEST(GameFoes, AMemberKilledLeavesTheFieldAndTheNextFoeTurnsToTheNext) {
    Game game(loadModule(foeFiles(), true), 1);
    // The second ogre at (4, 9) stands beside both members, one cell from A and one from B. The
    // first kills A within the same turn, so the second must look at the field afresh and strike
    // B, which empties the cells.
    Combat& ogres = fight(game, "ogre", {{5, 9}, {3, 9}}, {{5, 8}, {4, 9}});
    Access::foesTurn(game);
    EXPECT_EQ(tail(game, 4), "A hit!|A has died!|B hit!|B has died!|");
    EXPECT_TRUE(ogres.cells.empty());
}

TEST(GameFoes, PoisonIsRolledEvenWhenTheBlowKills) {
    Game game(loadModule(foeFiles(R"("foePoisonPct":50)"), true), 1);
    fight(game, "spider", {{5, 9}}, {{5, 8}});
    Rng probe = game.rng;
    // One draw decides the hit and one the poison; the damage is fixed and takes none. The chance
    // is 50 here because a certain one need not draw at all, which would hide a skipped roll.
    probe.nextInt(100);
    probe.chance(50);
    Access::foesTurn(game);
    EXPECT_EQ(game.party.members[0].status, "D");
    EXPECT_EQ(game.rng.state(), probe.state());

    Game alive(loadModule(foeFiles(R"("foePoisonPct":100)"), true), 1);
    Combat& spiders = fight(alive, "spider", {{5, 9}}, {{5, 8}});
    spiders.foes[0]->def.damage = {1, 1};
    Access::foesTurn(alive);
    EXPECT_EQ(alive.party.members[0].status, "P");
    EXPECT_EQ(tail(alive, 2), "A hit!|A is poisoned!|");
}

TEST(GameFoes, FieldShotsLeaveTheirFieldUnderTheMember) {
    Game game(loadModule(foeFiles(), true), 1);
    Combat& drakes = fight(game, "drake", {{5, 9}}, {{5, 3}});
    Rng probe = game.rng;
    // The shot rolls to hit, then the fire burns for 1 to 8. Drakes have no damage entry, so the
    // hit points lost below are the burn alone.
    probe.nextInt(100);
    const int64_t burn = probe.range(1, 8);
    Access::foesTurn(game);
    ASSERT_NE(drakes.tiles.find(Combat::cellKey(5, 9)), nullptr);
    EXPECT_EQ(*drakes.tiles.find(Combat::cellKey(5, 9)), "field_fire");
    EXPECT_EQ(game.party.members[0].hp, 100 - burn);
    game.combat.reset();

    // Without a tile of its field the ground under the member works: grass
    // does nothing.
    Combat& snakes = fight(game, "snake", {{5, 9}}, {{5, 3}});
    Access::foesTurn(game);
    EXPECT_TRUE(snakes.tiles.empty());
    EXPECT_EQ(game.party.members[0].status, "G");
}

TEST(GameFoes, ApproachTakesASideStepAtRandomWhenTheWayIsBlocked) {
    Game game(loadModule(foeFiles(), true), 1);
    Combat& rats = fight(game, "rat", {{5, 9}}, {{5, 3}});
    rats.tiles.set(Combat::cellKey(5, 4), "pillar");
    // The member is straight south and the pillar blocks that step, leaving west and east, which
    // are equally good. One draw of 0 or 1 settles it: 1 gives x 4 and 0 gives x 6.
    Rng probe = game.rng;
    const bool swapped = probe.nextInt(2) == 1;
    Access::foesTurn(game);
    EXPECT_EQ(at(*rats.foes[0]), (Position{swapped ? 4 : 6, 3}));
    EXPECT_EQ(game.rng.state(), probe.state());
}

TEST(GameFoes, SleepRegenerationAndWaking) {
    Game game(loadModule(foeFiles(R"("sleepWakePct":100)"), true), 1);
    Combat& trolls = fight(game, "troll", {{5, 9}, {4, 9}}, {{5, 5}});
    Foe& troll = *trolls.foes[0];
    // Regeneration gives 2 a turn and works on a sleeper too: 5 becomes 7. From 9 it would reach
    // 11 but stops at 10. The waking chance of 100 covers both foes and members.
    troll.hp = 5;
    troll.asleep = true;
    game.party.members[1].setStatus("S");
    Access::foesTurn(game);
    EXPECT_EQ(troll.hp, 7);
    EXPECT_FALSE(troll.asleep);
    EXPECT_EQ(game.party.members[1].status, "G");
    EXPECT_EQ(tail(game, 1), "B wakes up!|");
    troll.hp = 9;
    Access::foesTurn(game);
    EXPECT_EQ(troll.hp, 10) << "never above the maximum";
}
