/*
 * Drives fights through a real Game built from small in-memory module files. Each test patches
 * those files, opens a fight by an event action, a roaming monster, a person or a hand-built
 * Combat, then plays turns and checks the combat state, the map and the last log lines. Tests
 * reach into the live fight to place foes and members in line, so that one attack has a known
 * result. Where chance matters, a copy of the game's generator is taken before the step and
 * replayed, which pins both the outcome and the number of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// The party, monsters and rows arguments are pasted in as raw JSON, so they must be complete
// arrays. Only the id is quoted here.
std::string arena(const std::string& id, const std::string& party, const std::string& monsters,
                  const std::string& rows = arenaRows()) {
    return R"({"id":")" + id + R"(","legend":{".":"grass","~":"water"},"rows":)" + rows + R"(,"party":)" + party +
           R"(,"monsters":)" + monsters + "}";
}

// Water on rows 0 to 5, grass below.
std::string shoreRows() {
    std::string rows;
    // Builds eleven rows of eleven characters, with the comma put in front of each row but the
    // first so that the array has no trailing one.
    for (int i = 0; i < 11; ++i) {
        rows += std::string(i > 0 ? "," : "") + (i < 6 ? "\"~~~~~~~~~~~\"" : "\"...........\"");
    }
    return "[" + rows + "]";
}

// A town of grass, a fighter class with strength and dexterity, weapons and
// armour, a few monsters and one open arena: the party starts on row 9, the
// foes on row 1.
ModuleFiles fightFiles(const std::string& members, const std::string& rules = "") {
    // Starts from the shared town and overwrites what a fight depends on. Callers change the
    // returned files further before loading them.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":1,"members":)" + members + "}}";
    // The rules text is pasted in as further members of this object, so it comes without outer
    // braces. The comma is added only when there is such text, otherwise the JSON would end in a
    // stray one.
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"},{"id":"dex","name":"DEX"}],"foodMovesPerUnit":0)" +
                          std::string(rules.empty() ? "" : ",") + rules + "}";
    files["classes.json"] = R"([{"id":"fighter","name":"Fighter","stats":{"str":1,"dex":1}},
        {"id":"archer","name":"Archer","stats":{"str":1,"dex":20}}])";
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"water","flags":["sail"]},
        {"id":"pillar","flags":["opaque"]},{"id":"field_fire","flags":["walk"],"damage":"fire"}])";
    // The bow reaches the whole length of the field and always hits, so tests use it to kill a foe
    // with 1 hp without a roll. The dagger has no range, so its targets are put on the next cell.
    files["items.json"] = R"([{"id":"bow","name":"Long bow","short":"Bow","kind":"weapon","range":10,"damage":1,
                               "alwaysHits":true},
        {"id":"spear","name":"Spear","kind":"weapon","range":3,"damage":1},
        {"id":"dagger","name":"Dagger","kind":"weapon","damage":1,"consumed":true},
        {"id":"plate","name":"Plate","kind":"armour","defense":10}])";
    // The statue has 1000 hp and never moves, which lets a test strike it many times with the
    // fight still going. The ogre is the opposite: one blow of 1000 ends a member.
    files["monsters.json"] = R"([
        {"id":"rat","name":"Rat","hp":1,"xp":10,"gold":5},
        {"id":"ship","name":"Pirates","flags":["sails"],"hp":1},
        {"id":"statue","name":"Statue","flags":["immobile"],"hp":1000,"defense":5},
        {"id":"crab","name":"Crab","flags":["swims"]},
        {"id":"ogre","name":"Ogre","hp":50,"hit":100,"damage":1000}])";
    files["arenas.json"] = "[" + arena("field", arenaStarts(9), arenaStarts(1)) + "]";
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass","~":"water"},
        "rows":[".....",".....",".....","~~~~~","~~~~~"]})";
    return files;
}

const char* kThree =
    R"([{"name":"A","class":"fighter"},{"name":"B","class":"fighter"},{"name":"C","class":"fighter"}])";
const char* kOne = R"([{"name":"A","class":"fighter"}])";

// Joins the last n lines, each closed by a bar, so an empty line shows up as two bars in a row:
// "Missed!", "", "B" gives "Missed!||B|". With n lines or fewer the loop starts at 0, since the
// unsigned subtraction would wrap.
std::string tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    std::string out;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "|";
    return out;
}

void run(Game& game, const char* actions) {
    Access::run(game, Json::parse(actions));
}

// Gives (-1, -1) for a member who has no cell, which matches no place on the field. A fight must
// be running.
Position cellOf(const Game& game, int64_t member) {
    const Position* cell = game.combat->cells.find(member);
    return cell ? *cell : Position{-1, -1};
}

// Returns the same pointer the map holds, so a test can compare it with the fight's roamer. The id
// must exist in the module, because the result of the lookup is dereferenced unchecked.
std::shared_ptr<Monster> roam(Game& game, const char* monsterId, int64_t x, int64_t y) {
    auto monster = std::make_shared<Monster>(*game.module().monsters().find(monsterId), x, y);
    game.current->monsters.push_back(monster);
    return monster;
}

} // namespace

TEST(GameCombat, MembersAndFoesTakeTheNearestFreeCells) {
    // No start cells at all: members from (5, 9), one foe at (5, 1).
    ModuleFiles files = fightFiles(R"([{"name":"A","class":"fighter"},{"name":"B","class":"fighter"},
        {"name":"C","class":"fighter"},{"name":"D","class":"fighter"}])");
    // The validator asks for eight party cells; the game copes without.
    files["arenas.json"] = "[" + arena("bare", "[]", "[]") + "]";
    Game game(loadModule(files, true), 1);
    game.party.members[2].setStatus("D");
    run(game, R"([{"combat":"rat","count":3}])");
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->cells.size(), 3u);
    // With one anchor cell the members fill in around it: the first on (5, 9), the next to the
    // north, the next to the west. The dead third member uses up no cell, so the fourth gets the
    // western one.
    EXPECT_EQ(cellOf(game, 0), (Position{5, 9}));
    EXPECT_EQ(cellOf(game, 1), (Position{5, 8}));
    EXPECT_FALSE(game.combat->cells.contains(2)) << "the dead stay off the field";
    EXPECT_EQ(cellOf(game, 3), (Position{4, 9}));
    ASSERT_EQ(game.combat->foes.size(), 1u);
    EXPECT_EQ((Position{game.combat->foes[0]->x, game.combat->foes[0]->y}), (Position{5, 1}));
    EXPECT_EQ(game.combat->actor, 0);
    Access::done(game);
    // The turn prompt is three lines: the member's name, the weapon in hand and the open input
    // line.
    EXPECT_EQ(tail(game, 3), "A|W:Hands|¢|");

    // More foes than start cells are cut to their number; members beyond the
    // start cells stand around the last one.
    files["arenas.json"] = "[" + arena("two", R"([{"x":1,"y":9}])", R"([{"x":1,"y":1},{"x":2,"y":1}])") + "]";
    Game cut(loadModule(files, true), 1);
    cut.party.members[0].weapon = "bow";
    run(cut, R"([{"combat":"rat","count":5}])");
    ASSERT_TRUE(cut.combat);
    // Five rats were asked for, but the arena has two monster cells.
    EXPECT_EQ(cut.combat->foes.size(), 2u);
    EXPECT_EQ(cellOf(cut, 0), (Position{1, 9}));
    // The three members without a start cell go north, west and east of (1, 9), in that order.
    EXPECT_EQ(cellOf(cut, 1), (Position{1, 8}));
    EXPECT_EQ(cellOf(cut, 2), (Position{0, 9}));
    EXPECT_EQ(cellOf(cut, 3), (Position{2, 9}));
    Access::done(cut);
    // The prompt shows the item's short name, "Bow", and not "Long bow".
    EXPECT_EQ(tail(cut, 3), "A|W:Bow|¢|");
}

TEST(GameCombat, TheArenaMustHoldGroundTheMonsterCanStandOn) {
    ModuleFiles files = fightFiles(kOne);
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"],"arena":"field"},{"id":"water","flags":["sail"]}])";
    files["monsters.json"] = R"([{"id":"rat","name":"Rat"},{"id":"eel","name":"Eel","flags":["sails"]},
        {"id":"crab","name":"Crab","flags":["swims"]}])";
    files["arenas.json"] = "[" + arena("field", arenaStarts(9), arenaStarts(1)) + "," +
                           arena("pond", arenaStarts(9), arenaStarts(1), shoreRows()) + "]";
    Game game(loadModule(files), 1);

    // The party's tile names the field; a sailing monster cannot stand on it
    // and fights on the first arena of the module that has water.
    run(game, R"([{"combat":"rat"}])");
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->arena->id, "field");
    // The fight has to be dropped by hand first, as a combat action does nothing while another
    // fight is on.
    game.combat.reset();
    run(game, R"([{"combat":"eel"}])");
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->arena->id, "pond");
    game.combat.reset();

    // A swimmer where nothing is deep enough: with no arena the roamer is
    // taken off.
    auto crab = roam(game, "crab", 2, 1);
    Access::startFight(game, crab);
    EXPECT_FALSE(game.combat);
    EXPECT_TRUE(game.current->monsters.empty());
}

TEST(GameCombat, WinningSharesExperienceAndLeavesTheSpoils) {
    Game game(loadModule(fightFiles(kThree)), 1);
    game.party.members[0].weapon = "bow";
    auto rat = roam(game, "rat", 2, 1);
    // Taken before the fight opens, so the later comparison covers the placing of the foes as well
    // as the shot.
    const uint32_t state = game.rng.state();
    Access::startFight(game, rat);
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->roamer, rat);
    // The bow reaches the rat eight cells north and always hits: nothing is
    // drawn before the spoils.
    game.combat->foes[0]->x = 1;
    Access::combatAttack(game, Direction::north);
    EXPECT_FALSE(game.combat);
    EXPECT_EQ(game.rng.state(), state);
    EXPECT_EQ(tail(game, 3), "Rat killed!||¢|");
    // The rat's 10 points split three ways give 3 each, and the 1 left over goes to the first
    // member, who ends with 4.
    EXPECT_EQ(game.party.members[0].xp, 4);
    EXPECT_EQ(game.party.members[1].xp, 3);
    EXPECT_EQ(game.party.members[2].xp, 3);
    EXPECT_TRUE(game.current->monsters.empty());
    ASSERT_EQ(game.current->droppedChests.size(), 1u);
    // A chest is stored as its cell number and its gold. The cell number is y times the map width
    // plus x: the rat stood on (2, 1) of a map five wide, so 1 * 5 + 2 = 7, and it carried 5 gold.
    EXPECT_EQ(game.current->droppedChests[0], (std::pair<int64_t, int64_t>{1 * 5 + 2, 5}));

    // The dead get no share; members who fled get theirs. A second rat on
    // the same cell leaves its chest on the party's cell.
    game.party.members[1].setStatus("D");
    auto second = roam(game, "rat", 2, 1);
    Access::startFight(game, second);
    ASSERT_TRUE(game.combat);
    game.combat->foes[0]->x = 1;
    // Taking the cell away puts the third member in the state of one who fled: alive, but no
    // longer on the field.
    game.combat->cells.erase(2);
    Access::combatAttack(game, Direction::north);
    EXPECT_FALSE(game.combat);
    // Two living members share 10, so each gains 5: the first goes from 4 to 9 and the third from
    // 3 to 8, while the dead second member stays at 3.
    EXPECT_EQ(game.party.members[0].xp, 9);
    EXPECT_EQ(game.party.members[1].xp, 3);
    EXPECT_EQ(game.party.members[2].xp, 8);
    ASSERT_EQ(game.current->droppedChests.size(), 2u);
    // The rat's own cell already holds the first chest, so this one lies on (2, 2), where the
    // party stands: 2 * 5 + 2 = 12.
    EXPECT_EQ(game.current->droppedChests[1].first, 2 * 5 + 2);
}

TEST(GameCombat, ABeatenShipIsLeftBehindOncePerCell) {
    ModuleFiles files = fightFiles(kOne);
    files["arenas.json"] = "[" + arena("sea", arenaStarts(9), arenaStarts(1), shoreRows()) + "]";
    Game game(loadModule(files), 1);
    game.party.members[0].weapon = "bow";
    // The same fight is won twice on the same map cell. The first win leaves a ship, the second
    // finds it there and must not add another.
    for (int i = 0; i < 2; ++i) {
        auto pirates = roam(game, "ship", 1, 3);
        Access::startFight(game, pirates);
        ASSERT_TRUE(game.combat);
        game.combat->foes[0]->x = 1;
        // Copied just before the winning shot. The bow needs no roll, so the first draw after this
        // point is the facing of the ship.
        Rng probe = game.rng;
        Access::combatAttack(game, Direction::north);
        ASSERT_FALSE(game.combat);
        ASSERT_EQ(game.vehicles.size(), 1u);
        EXPECT_EQ(game.vehicles[0].transport, Transport::ship);
        EXPECT_EQ((Position{game.vehicles[0].x, game.vehicles[0].y}), (Position{1, 3}));
        if (i == 0) {
            EXPECT_EQ(game.vehicles[0].facing, directionAt(static_cast<int>(probe.nextInt(4))));
        }
        // Holds for both passes: in the first the probe has made the one draw for the facing, in
        // the second it has made none.
        EXPECT_EQ(game.rng.state(), probe.state()) << "the second ship draws nothing";
        EXPECT_TRUE(game.current->droppedChests.empty());
    }
}

TEST(GameCombat, ReachOpaqueTilesAndSpentWeapons) {
    // A base of 200 lifts the hit chance above any roll below 100 even against the statue's
    // armour, so a miss in this test can come only from what stands in the way.
    Game game(loadModule(fightFiles(kThree, R"("constants":{"hitBase":200})")), 1);
    run(game, R"([{"combat":"statue"}])");
    ASSERT_TRUE(game.combat);
    // This reference and the one to the statue point into the running fight. They stay valid
    // because the statue survives every blow here.
    Combat& fight = *game.combat;
    auto& statue = *fight.foes[0];
    auto& a = game.party.members[0];

    // A pillar on the first cell stops the spear.
    a.weapon = "spear";
    statue.x = 1;
    statue.y = 6;
    // An entry in tiles replaces the arena's own tile on that cell for this fight. The statue
    // three cells away is just within the spear's range, so without the pillar the attack would
    // land.
    fight.tiles.set(Combat::cellKey(1, 8), "pillar");
    Access::combatAttack(game, Direction::north);
    EXPECT_EQ(tail(game, 5), "Missed!||B|W:Hands|¢|");
    // A miss costs the turn just as a hit does.
    EXPECT_EQ(fight.actor, 1);

    // A member in the way neither blocks nor is hit.
    fight.tiles.clear();
    // The turn moved on after the last attack, so it is handed back to the first member before
    // each new one.
    fight.actor = 0;
    fight.cells.set(1, Position{1, 8});
    Access::combatAttack(game, Direction::north);
    EXPECT_EQ(statue.hp, 999);

    // A consumed weapon with none left still strikes and is gone after.
    fight.actor = 0;
    a.weapon = "dagger";
    statue.y = 8;
    // The second member was standing on (1, 8), the cell the statue has just been put on, and has
    // to make room.
    fight.cells.set(1, Position{2, 9});
    Access::combatAttack(game, Direction::north);
    EXPECT_EQ(statue.hp, 998);
    // The dagger in hand is itself the last one, so the hand is empty after the blow.
    EXPECT_FALSE(a.weapon);
    fight.actor = 0;
    a.weapon = "dagger";
    game.giveItem("dagger", 2);
    Access::combatAttack(game, Direction::north);
    // With spares in the party's stock the hand stays armed and one spare is used up: 2 become 1.
    EXPECT_EQ(a.weapon, "dagger");
    EXPECT_EQ(game.party.count("dagger"), 1);

    // A sleeping foe is always hit, without a roll, and wakes.
    fight.actor = 0;
    statue.asleep = true;
    const uint32_t state = game.rng.state();
    Access::combatAttack(game, Direction::north);
    // Three blows of 1 since 999 bring the statue to 996: two with a dagger before this one, and
    // this one.
    EXPECT_EQ(statue.hp, 996);
    EXPECT_FALSE(statue.asleep);
    EXPECT_EQ(game.rng.state(), state);
}

TEST(GameCombat, TheHitChanceCountsDexterityAndArmour) {
    // An archer of dexterity 20 against defense 5: 20/2 + 50 - 15 = 45.
    Game game(loadModule(fightFiles(R"([{"name":"A","class":"archer"}])")), 1);
    run(game, R"([{"combat":"statue"}])");
    ASSERT_TRUE(game.combat);
    auto& statue = *game.combat->foes[0];
    // Three cells north of the archer on (1, 9), the full range of the spear, and out of the
    // statue's own reach.
    statue.x = 1;
    statue.y = 6;
    game.party.members[0].weapon = "spear";
    int hits = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        // Each attack gets a fresh seed, so whatever the foes' round drew after the last one
        // cannot shift the roll. The hit roll must be the first draw of the attack. As the archer
        // is alone, the turn comes back to it each time.
        game.rng = Rng(seed);
        Rng probe = game.rng;
        const bool expected = probe.nextInt(100) < 45;
        const int64_t before = statue.hp;
        Access::combatAttack(game, Direction::north);
        ASSERT_EQ(statue.hp < before, expected) << "seed " << seed;
        hits += expected ? 1 : 0;
    }
    // Makes sure the seeds produced both hits and misses; otherwise a rule that always gave one
    // answer could pass.
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 60);
}

TEST(GameCombat, ArmourAndProtectionLowerTheFoesHitChance) {
    ModuleFiles files = fightFiles(kOne);
    files["monsters.json"] = R"([{"id":"orc","name":"Orc"},{"id":"imp","name":"Imp","flags":["magic"]}])";
    Game game(loadModule(files), 1);
    game.party.members[0].armour = "plate";
    run(game, R"([{"combat":"orc"}])");
    ASSERT_TRUE(game.combat);
    // A copy, so that the second foe can be given other flags and both can be rolled without
    // touching the fight.
    const Foe orc = *game.combat->foes[0];
    Foe imp = orc;
    imp.def.flags = {"magic"};
    // Plate of defense 10 against hit 50: 20 percent; magic ignores armour;
    // protection adds to the armour.
    for (const auto& [foe, protect, chance] :
         std::vector<std::tuple<const Foe*, int64_t, int64_t>>{{&orc, 0, 20}, {&imp, 0, 50}, {&orc, 2, 14}}) {
        // Each point of defense takes 3 from the chance: 50 - 3 * 10 = 20. With protection 2 it is
        // 50 - 3 * 12 = 14, and the magic foe keeps its full 50.
        game.combat->protect = protect;
        for (int seed = 1; seed <= 40; ++seed) {
            game.rng = Rng(seed);
            Rng probe = game.rng;
            ASSERT_EQ(Access::foeHits(game, *foe, 0), probe.nextInt(100) < chance) << seed << " " << chance;
            // Equal states show that the check makes exactly one draw, whichever way it goes.
            ASSERT_EQ(game.rng.state(), probe.state());
        }
    }
}

TEST(GameCombat, MovingBlockingBurningAndFleeing) {
    Game game(loadModule(fightFiles(R"([{"name":"A","class":"fighter"},{"name":"B","class":"fighter"}])")), 1);
    auto rat = roam(game, "rat", 2, 1);
    Access::startFight(game, rat);
    ASSERT_TRUE(game.combat);
    Combat& fight = *game.combat;
    // The rat is held in place so that it does not come near and disturb the steps and log lines
    // that follow.
    fight.foes[0]->def.flags = {"immobile"};

    // Water blocks and keeps the action.
    fight.tiles.set(Combat::cellKey(1, 8), "water");
    press(game, Direction::north);
    // The prompt is written again for the same member, since a blocked step costs no turn.
    EXPECT_EQ(tail(game, 6), "¢North|Blocked!||A|W:Hands|¢|");
    EXPECT_EQ(fight.actor, 0);
    // A fire field burns the member who steps on it.
    fight.tiles.set(Combat::cellKey(1, 8), "field_fire");
    Rng probe = game.rng;
    // Replays the draw the step will make: the fire takes 1 to 8 hp, from the 100 the member
    // starts with.
    const int64_t burn = probe.range(1, 8);
    press(game, Direction::north);
    EXPECT_EQ(cellOf(game, 0), (Position{1, 8}));
    EXPECT_EQ(game.party.members[0].hp, 100 - burn);
    EXPECT_EQ(fight.actor, 1);

    // Walking off the edge flees; the last one out ends the fight, lost.
    game.combat->cells.set(1, Position{0, 9});
    press(game, Direction::west);
    EXPECT_EQ(tail(game, 6), "¢West|Fled!||A|W:Hands|¢|");
    // Column 10 is the last of the eleven, so one step east leaves the field.
    game.combat->cells.set(0, Position{10, 8});
    press(game, Direction::east);
    EXPECT_FALSE(game.combat);
    EXPECT_TRUE(game.current->monsters.empty()) << "the roamer is taken off, won or not";
    // The rat carries gold, but a fight that was fled leaves no chest.
    EXPECT_TRUE(game.current->droppedChests.empty());
    EXPECT_EQ(tail(game, 4), "¢East|Fled!||¢|");
}

TEST(GameCombat, APersonFoughtIsEngagedAndDefeatedWhenBeaten) {
    ModuleFiles files = fightFiles(kOne);
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."],
        "npcs":[{"id":"bob","name":"Bob","sprite":"npc_guard","x":2,"y":1}]})";
    Game game(loadModule(files), 1);
    game.party.members[0].weapon = "bow";
    // The person comes from the map file and is given no monster to fight as.
    ASSERT_EQ(game.npcs.size(), 1u);
    auto bob = game.npcs[0];
    Access::fightNpc(game, bob);
    ASSERT_TRUE(game.combat);
    const Foe& foe = *game.combat->foes[0];
    EXPECT_EQ(foe.name, "Bob");
    EXPECT_EQ(foe.sprite, "npc_guard");
    EXPECT_EQ(foe.hp, 10) << "a person without a monster fights as a made-up one";
    // Brought down to 1 hp because the bow does only 1 damage, and one shot has to end the fight.
    game.combat->foes[0]->hp = 1;
    game.combat->foes[0]->x = 1;
    Access::combatAttack(game, Direction::north);
    EXPECT_FALSE(game.combat);
    // Beating a person marks them and takes them off the map, instead of removing them from the
    // list the way a roaming monster is.
    EXPECT_TRUE(bob->engaged);
    EXPECT_TRUE(bob->defeated);
    EXPECT_FALSE(bob->present);
}

TEST(GameCombat, QuicknessGivesThePartyExtraRounds) {
    Game game(loadModule(fightFiles(kOne)), 1);
    run(game, R"([{"combat":"statue"}])");
    ASSERT_TRUE(game.combat);
    game.combat->quick = 6;
    std::vector<int64_t> rounds;
    for (int i = 0; i < 7; ++i) {
        // Steps go east and west in turn so that the member never reaches an edge.
        press(game, i % 2 == 0 ? Direction::east : Direction::west);
        rounds.push_back(game.combat->rounds);
    }
    // With a single member each step ends a party round. While the quickness lasts, every second
    // one moves the counter on: 0, 1, 1, 2, 2, 3. After six steps it is used up, and the seventh
    // counts at once, giving 4.
    EXPECT_EQ(rounds, (std::vector<int64_t>{0, 1, 1, 2, 2, 3, 4}));
}

TEST(GameCombat, SleepersLetTheFoesOpenAndWakeAfterTheIdleRounds) {
    ModuleFiles files = fightFiles(kThree, R"("constants":{"sleepWakePct":0})");
    files["monsters.json"] = R"([{"id":"cow","name":"Cow","flags":["peaceful","immobile","ranged"]}])";
    Game game(loadModule(files), 1);
    // The party has to be asleep before the fight opens, or the first member would simply be
    // asked.
    for (auto& member : game.party.members) member.setStatus("S");
    const uint32_t state = game.rng.state();
    run(game, R"([{"combat":"cow"}])");
    ASSERT_TRUE(game.combat);
    // With no chance of waking, the opening runs foe rounds until the limit of 50 is reached; then
    // all are woken and the first member gets the turn. Without that limit the loop would never
    // end, as this foe cannot hurt anybody.
    EXPECT_EQ(game.combat->rounds, 50);
    EXPECT_EQ(game.combat->actor, 0);
    for (const auto& member : game.party.members) EXPECT_EQ(member.status, "G");
    EXPECT_EQ(game.rng.state(), state) << "a peaceful, immobile foe draws nothing, and never shoots";
    EXPECT_EQ(tail(game, 1), "¢|") << "they wake without a word";
}

TEST(GameCombat, AFightLostInTheOpeningRoundsIsOverAtOnce) {
    ModuleFiles files = fightFiles(kOne);
    // The ogre starts on the cell next to the member, so it can strike in its first round with no
    // need to walk.
    files["arenas.json"] = "[" + arena("close", R"([{"x":5,"y":9}])", R"([{"x":5,"y":8}])") + "]";
    Game game(loadModule(files, true), 1);
    game.party.members[0].setStatus("S");
    run(game, R"([{"combat":"ogre"}])");
    // The whole fight is played out within the action that opened it, so callers must expect to
    // find no fight afterwards.
    EXPECT_FALSE(game.combat);
    EXPECT_EQ(game.party.members[0].status, "G") << "woken by the death rule";
    const std::string log = tail(game, 6);
    EXPECT_NE(log.find("A hit!|A has died!|The party has fallen.|"), std::string::npos) << log;
}

TEST(GameCombat, ACombatActionWhileAFightRunsChangesNothing) {
    Game game(loadModule(fightFiles(kOne)), 1);
    run(game, R"([{"combat":"statue"}])");
    ASSERT_TRUE(game.combat);
    // Copies the pointers and not the foes, so the later comparison fails if the statue is
    // replaced by another foe, even an equal one.
    const auto foes = game.combat->foes;
    run(game, R"([{"combat":"rat"}])");
    EXPECT_EQ(game.combat->foes, foes);
}

TEST(GameCombat, AMonsterBesideTheFightWaitsInsteadOfVanishing) {
    Game game(loadModule(fightFiles(kOne)), 1);
    run(game, R"([{"combat":"statue"}])");
    ASSERT_TRUE(game.combat);
    auto rat = roam(game, "rat", 2, 1);
    const uint32_t state = game.rng.state();
    Access::startFight(game, rat);
    EXPECT_EQ(game.current->monsters.size(), 1u);
    // The fight came from an action and has no roamer. Had the rat been entered here, winning
    // against the statue would take it off the map.
    EXPECT_FALSE(game.combat->roamer);
    EXPECT_EQ(game.rng.state(), state);
    // The map's monsters do not attack while the fight runs.
    Access::moveMonsters(game);
    EXPECT_EQ(game.current->monsters.size(), 1u);
    EXPECT_EQ(tail(game, 1).find("Attacked"), std::string::npos);
}

TEST(GameCombat, AClearedRoomNeverWaitsForAnActorThatCannotCome) {
    // Nobody wakes by chance here: only the rule for an empty room wakes them.
    Game game(loadModule(fightFiles(kThree, R"("constants":{"sleepWakePct":0})")), 1);
    const auto field = std::make_shared<const ArenaDef>(*game.module().arenas().find("field"));
    // The fights below are given this room by address, so it has to outlive them.
    DungeonRoom room;
    room.id = "hall";

    // The party enters a cleared room asleep: the sleepers wake and act.
    Combat asleep(field, nullptr, nullptr, &room);
    // The room starts without foes. With nobody awake and nobody to fight, the turn search would
    // have no one to stop at.
    asleep.cleared = true;
    for (int64_t i = 0; i < 3; ++i) {
        asleep.cells.set(i, Position{i + 1, 9});
        game.party.members[static_cast<std::size_t>(i)].setStatus("S");
    }
    // The fight is moved into the game, so from here on it is reached through game.combat only.
    Access::openFight(game, std::move(asleep));
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->actor, 0);
    for (const auto& member : game.party.members) EXPECT_EQ(member.status, "G");

    // The last awake member walks off a cleared room: the sleeper left on
    // the field wakes and acts; the fight goes on until it leaves too.
    game.combat.reset();
    Combat walking(field, nullptr, nullptr, &room);
    walking.cleared = true;
    // The first member stands on the western edge, so a single step leaves the room; the second
    // sleeps in the middle of the row.
    walking.cells.set(0, Position{0, 9});
    walking.cells.set(1, Position{5, 9});
    game.party.members[1].setStatus("S");
    Access::openFight(game, std::move(walking));
    ASSERT_EQ(game.combat->actor, 0);
    press(game, Direction::west);
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->actor, 1);
    EXPECT_EQ(game.party.members[1].status, "G");
    EXPECT_EQ(tail(game, 5), "¢West||B|W:Hands|¢|") << "no flight out of a cleared room";
    // Row 10 is the last one, so the next step south leaves the room.
    game.combat->cells.set(1, Position{5, 10});
    press(game, Direction::south);
    EXPECT_FALSE(game.combat);
}

TEST(GameCombat, HugeModuleNumbersSaturate) {
    ModuleFiles files = fightFiles(kThree, R"("constants":{"hitBase":200})");
    files["monsters.json"] = R"([{"id":"giant","name":"Giant","hp":9223372036854775807,"xp":9223372036854775807}])";
    files["items.json"] = R"([{"id":"bow","name":"Bow","kind":"weapon","range":10,"damage":1,"alwaysHits":true},
        {"id":"maul","name":"Maul","kind":"weapon","range":10,"damage":9223372036854775807}])";
    files["classes.json"] = R"([{"id":"fighter","name":"Fighter","stats":{"str":50,"dex":1}}])";
    Game game(loadModule(files), 1);
    run(game, R"([{"combat":"giant","count":2}])");
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->foes[0]->hp, std::numeric_limits<int64_t>::max());

    // The heaviest blow on a foe far below 0 kills it instead of wrapping.
    auto& a = game.party.members[0];
    a.weapon = "maul";
    // Subtracting the maul's damage from this value leaves the 64-bit range. Wrapped around,
    // -9223372036854775807 - 9223372036854775807 would come out as 2, and the foe would be left
    // alive.
    game.combat->foes[0]->hp = std::numeric_limits<int64_t>::min() + 1;
    Access::combatAttack(game, Direction::north);
    ASSERT_TRUE(game.combat);
    // The dead giant is gone from the list, so index 0 now means the second one.
    EXPECT_EQ(game.combat->foes.size(), 1u);
    EXPECT_EQ(game.combat->xpPool, std::numeric_limits<int64_t>::max());

    // A second foe's experience holds the pool at its top; the shares are
    // held at 9999.
    a.weapon = "bow";
    // The turn had passed on after the first kill, and the second giant has to be brought into the
    // first member's column for the bow.
    game.combat->actor = 0;
    game.combat->foes[0]->hp = 1;
    game.combat->foes[0]->x = 1;
    Access::combatAttack(game, Direction::north);
    EXPECT_FALSE(game.combat);
    // A third of the full pool is still far above 9999, so all three members end at the cap.
    for (const auto& member : game.party.members) EXPECT_EQ(member.xp, 9999);
}

TEST(GameCombat, ARoomIsClearedWhenItsFoesFallAndLeftOnFoot) {
    Game game(loadModule(fightFiles(kThree)), 1);
    const auto field = std::make_shared<const ArenaDef>(*game.module().arenas().find("field"));
    DungeonRoom room;
    room.id = "hall";
    Combat fight(field, nullptr, nullptr, &room);
    for (int64_t i = 0; i < 3; ++i) fight.cells.set(i, Position{i + 1, 9});
    // Built by hand because openFight takes a finished Combat; no action or roamer sets up foes
    // here. The rat stands in the column of the first member, ready for the bow.
    fight.foes.push_back(std::make_shared<Foe>(*game.module().monsters().find("rat"), "Rat", "monster_rat", 1, 1, 1));
    Access::openFight(game, std::move(fight));
    game.party.members[0].weapon = "bow";
    Access::combatAttack(game, Direction::north);

    // The experience is shared at once; the fight goes on on an empty field.
    ASSERT_TRUE(game.combat);
    EXPECT_TRUE(game.combat->cleared);
    // The pool is emptied when it is shared. Anything left in it could be paid out a second time
    // when the party leaves.
    EXPECT_EQ(game.combat->xpPool, 0);
    EXPECT_EQ(game.party.members[0].xp, 4);
    EXPECT_EQ(game.combat->actor, 1);
    EXPECT_EQ(tail(game, 5), "Rat killed!||B|W:Hands|¢|");

    // Everybody walks out; nobody flees a room won, and nothing more is shared.
    for (int64_t i = 0; i < 3; ++i) {
        // Each member is given the turn and a place on the last row, so one step south takes them
        // out. The fight must last until the third has gone, as the loop goes on using it.
        game.combat->actor = i;
        game.combat->cells.set(i, Position{i + 1, 10});
        press(game, Direction::south);
    }
    EXPECT_FALSE(game.combat);
    EXPECT_EQ(game.party.members[0].xp, 4);
    EXPECT_EQ(tail(game, 4).find("Fled!"), std::string::npos);
}

// The first member dies of poison in the tick after the command that opened
// the fight: the turn passes to the next member, who fights it to its end.
TEST(GameCombat, AMemberKilledByTheOpeningTickIsPassedOver) {
    // Nobody wakes by chance here.
    ModuleFiles files = fightFiles(R"([{"name":"A","class":"fighter"},{"name":"B","class":"fighter"}])",
                                   R"("constants":{"sleepWakePct":0})");
    // The event lies on the cell east of the party's start, so one step opens the fight.
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."],
        "events":[{"trigger":"step","x":3,"y":2,"actions":[{"combat":"rat"}]}]})";
    const auto module = loadModule(files);
    // Pairs a name for the failure messages with the input that opens the fight, so that both ways
    // in go through the same checks.
    struct Route {
        const char* name;
        void (*open)(Game&);
    };
    const Route routes[] = {
        {"attack on a roaming monster",
         [](Game& g) {
             // Placed directly north of the party, where the attack command looks for it.
             roam(g, "rat", 2, 1);
             type(g, "A");
             press(g, Direction::north);
         }},
        {"an event's combat action", [](Game& g) { press(g, Direction::east); }},
    };
    for (const Route& route : routes) {
        Game game(module, 1);
        // Poisoned with 1 hp left: the tick that follows the opening command kills this member,
        // after the fight has begun.
        game.party.members[0].setStatus("P");
        game.party.members[0].hp = 1;
        game.party.members[1].weapon = "bow";
        route.open(game);
        ASSERT_TRUE(game.combat) << route.name;
        EXPECT_EQ(game.party.members[0].status, "D") << route.name;
        EXPECT_EQ(game.combat->actor, 1) << route.name;
        EXPECT_EQ(tail(game, 3), "B|W:Bow|¢|") << route.name;

        // The rat is moved into the second member's column so that the bow reaches it.
        game.combat->foes[0]->x = cellOf(game, 1).x;
        type(game, "A");
        press(game, Direction::north);
        EXPECT_FALSE(game.combat) << route.name;
        EXPECT_TRUE(game.current->monsters.empty()) << route.name;
        // The dead first member has no share, so the survivor gets all 10.
        EXPECT_EQ(game.party.members[1].xp, 10) << route.name;
    }

    // Nobody else can act: the foes play their rounds and the fight is lost.
    Game lost(module, 1);
    lost.party.members[0].setStatus("P");
    lost.party.members[0].hp = 1;
    // The only other member sleeps and cannot wake by chance, which leaves nobody to take the turn
    // from the dead one.
    lost.party.members[1].setStatus("S");
    roam(lost, "ogre", 2, 1);
    type(lost, "A");
    press(lost, Direction::north);
    EXPECT_FALSE(lost.combat);
    const Lines log = lost.log.lines();
    // Looks through the whole log, as the defeat may be followed by further lines.
    EXPECT_NE(std::find(log.begin(), log.end(), "The party has fallen."), log.end());
}

// An input refused because the acting member cannot act passes the turn on.
TEST(GameCombat, ARefusedMemberPassesTheTurnOn) {
    const auto module = loadModule(fightFiles(kThree));
    // Three commands that ask something of the acting member, each sent the way a player would
    // type it.
    const std::pair<const char*, void (*)(Game&)> inputs[] = {
        {"attack", [](Game& g) {
             type(g, "A");
             press(g, Direction::north);
         }},
        {"move", [](Game& g) { press(g, Direction::north); }},
        {"cast", [](Game& g) { type(g, "C"); }},
    };
    for (const auto& [name, input] : inputs) {
        for (const char* status : {"D", "S"}) {
            // A fresh game for each pair of input and status, since the turn passes on in each
            // case.
            Game game(module, 1);
            run(game, R"([{"combat":"statue"}])");
            ASSERT_TRUE(game.combat);
            ASSERT_EQ(game.combat->actor, 0);
            // Set after the prompt was written, so the game is already waiting for this member
            // when they can no longer act. The refusal has to move the turn on, or the fight would
            // wait for them for good.
            game.party.members[0].setStatus(status);
            input(game);
            ASSERT_TRUE(game.combat) << name << " " << status;
            EXPECT_EQ(game.combat->actor, 1) << name << " " << status;
            EXPECT_EQ(tail(game, 3), "B|W:Hands|¢|") << name << " " << status;
        }
    }
}
