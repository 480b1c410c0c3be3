/*
 * Walks a party through small dungeons drawn as letter grids and checks facing, turns, traps,
 * chests, light, roaming monsters and rooms. cryptFiles and level put the JSON together, load
 * makes a module of it, and teleport places the party, which sets game.dungeon. Inside, direction
 * keys go by the facing: north steps ahead, south steps back, west turns left. In a room's fight
 * they are compass directions for the acting member. Changed cells, drops, cleared rooms and
 * roamers are kept in game.dungeon->instance, which tests read or set by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

const char* kOne = R"([{"name":"A","class":"fighter"}])";
const char* kTwo = R"([{"name":"A","class":"fighter"},{"name":"B","class":"fighter"}])";

// A town with a dungeon "crypt" of size 8 whose levels are given as JSON
// rows lists; every cell kind has a letter.
ModuleFiles cryptFiles(const std::string& members, const std::string& levels, const std::string& dungeonExtra = "",
                       const std::string& rules = "") {
    // The extras are pasted in as text. dungeonExtra follows the levels, so it must start with a
    // comma when it isn't empty, as in ,"encounterPct":0. rules lands alone between the braces of
    // "constants", so it must not start with one.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "dungeons":["crypt"],"party":{"gold":0,"members":)" + members + "}}";
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR","cap":50}],"foodMovesPerUnit":0,"constants":{)" + rules + "}}";
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"water","flags":["sail"]}])";
    files["items.json"] = R"([{"id":"torch","name":"Torch","kind":"special","effect":"light"}])";
    files["monsters.json"] = R"([{"id":"rat","name":"Rat","hp":1,"gold":7},
        {"id":"ghost","name":"Ghost","hp":1,"flags":["peaceful"]},
        {"id":"statue","name":"Statue","hp":1,"flags":["immobile"]}])";
    files["dungeons/crypt.json"] = R"({"id":"crypt","name":"Crypt","size":8,"start":{"x":1,"y":1},
        "legend":{"#":"wall",".":"floor","u":"ladder_up","d":"ladder_down","s":"secret_door","c":"chest",
                  "h":"fountain_heal","p":"trap_pit","w":"trap_wind","o":"orb","r":"room","E":"field_energy",
                  "F":"field_fire"},"levels":)" +
                                   levels + dungeonExtra + "}";
    return files;
}

// Rows past those given are walls.
std::string level(const std::vector<std::string>& rows) {
    // Fills up to eight rows: one given row "........" is followed by seven rows of "#". The width
    // isn't filled, so each given row must bring its own eight letters, and rows past the eighth
    // are dropped.
    std::string out = R"({"rows":[)";
    for (std::size_t i = 0; i < 8; ++i) out += (i ? ",\"" : "\"") + (i < rows.size() ? rows[i] : "########") + "\"";
    return out + "]}";
}

// The start cell may be a wall in these dungeons; every test teleports.
std::shared_ptr<const GameModule> load(const ModuleFiles& files) {
    return loadModule(files, true);
}

std::string walls() {
    return level({"########", "########", "########", "########", "########", "########", "########", "########"});
}

int count(const Game& game, const std::string& line) {
    const Lines lines = game.log.lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Looks through the whole log, so a line from an earlier step satisfies it too. Use count where a
// repeat has to be told from the first time.
bool said(const Game& game, const std::string& line) {
    return count(game, line) > 0;
}

} // namespace

TEST(GameDungeon, EnteringFacesTheFirstOpenSideAndLevelsWrap) {
    const std::string rows = "[" +
                             level({"........", "########", "#.u#####", "########", "#E.E####", "########",
                                    "########", "........"}) +
                             "]";
    const auto module = load(cryptFiles(kOne, rows));
    Game game(module, 1);
    // East and south are walls, west is floor.
    game.teleport("crypt", 2, 2);
    ASSERT_TRUE(game.dungeon);
    EXPECT_EQ(game.dungeon->facing, Direction::west);
    EXPECT_TRUE(game.visited.contains("crypt"));
    // Walls and energy fields all around: east.
    game.teleport("crypt", 2, 4);
    EXPECT_EQ(game.dungeon->facing, Direction::east);

    // On a level of size 8 a step east from x 7 arrives at x 0.
    game.teleport("crypt", 7, 0);
    // West and, round the edge, north are floor as well, so east is tried before both.
    EXPECT_EQ(game.dungeon->facing, Direction::east);
    press(game, Direction::north);
    EXPECT_EQ(game.dungeon->x, 0);
    EXPECT_EQ(game.dungeon->y, 0);
    EXPECT_EQ(game.turn, 1);
    // Retreating keeps the facing; turning passes a turn.
    press(game, Direction::south);
    EXPECT_EQ(game.dungeon->x, 7);
    EXPECT_EQ(game.dungeon->facing, Direction::east);
    press(game, Direction::west);
    EXPECT_EQ(game.dungeon->facing, Direction::north);
    // One turn each for the step, the retreat and the turn to the left. The teleports passed none.
    EXPECT_EQ(game.turn, 3);
    // North of row 0 is row 7 (floor); north of that is a wall row.
    press(game, Direction::north);
    EXPECT_EQ(game.dungeon->y, 7);
    press(game, Direction::north);
    EXPECT_EQ(game.dungeon->y, 7);
    EXPECT_TRUE(said(game, "Blocked!"));
    EXPECT_EQ(game.turn, 4) << "a blocked step passes no turn";
}

// Klimb and descend are first tried on plain floor, where they only ask back and the party stays.
// On the ladder of the top level klimb leads out to the town cell (2, 2), the one left by the
// teleport.
TEST(GameDungeon, AHorseIsParkedAndKlimbOnTheFirstLevelLeaves) {
    const std::string rows = "[" + level({"........", "########", "#.u#####"}) + "," + walls() + "]";
    Game game(load(cryptFiles(kOne, rows)), 1);
    game.party.transport = Transport::horse;
    // Counted first because the town may have vehicles of its own; the parked horse is added at
    // the end of the list.
    const std::size_t parked = game.vehicles.size();
    game.teleport("crypt", 1, 2);
    EXPECT_EQ(game.party.transport, Transport::foot);
    ASSERT_EQ(game.vehicles.size(), parked + 1);
    EXPECT_EQ(game.vehicles.back().transport, Transport::horse);
    EXPECT_EQ(game.vehicles.back().map, "town");
    EXPECT_EQ(game.vehicles.back().x, 2);

    type(game, "k");
    EXPECT_TRUE(said(game, "Klimb what?"));
    EXPECT_TRUE(game.dungeon);
    type(game, "d");
    EXPECT_TRUE(said(game, "Descend what?"));
    press(game, Direction::north); // onto the ladder, east
    type(game, "k");
    EXPECT_FALSE(game.dungeon);
    EXPECT_TRUE(said(game, "Leaving..."));
    EXPECT_EQ(game.current->def.id, "town");
    EXPECT_EQ(game.x, 2);
    EXPECT_EQ(game.y, 2);
}

// Row 0 is for searching, row 1 for walking. Searching opens the door ahead and costs a turn;
// walking into it opens it and enters in the same step. Either way the cell is changed to "door".
TEST(GameDungeon, SecretDoorsAreFoundByWalkingOrSearching) {
    const std::string rows = "[" + level({"#.s.####", "#.s.####", "########"}) + "]";
    Game game(load(cryptFiles(kOne, rows)), 1);
    game.teleport("crypt", 1, 0);
    // The cell to the south is floor too, so a secret door counts as an open side here, and east
    // comes before south.
    ASSERT_EQ(game.dungeon->facing, Direction::east);
    type(game, "s");
    EXPECT_TRUE(said(game, "A secret door!"));
    EXPECT_EQ(game.dungeon->x, 1) << "searching does not move";
    EXPECT_EQ(game.dungeon->instance->cellAt(0, 2, 0), "door");
    EXPECT_EQ(game.turn, 1);
    game.teleport("crypt", 1, 1);
    press(game, Direction::north);
    EXPECT_EQ(game.dungeon->x, 2);
    EXPECT_EQ(game.dungeon->instance->cellAt(0, 2, 1), "door");
    EXPECT_EQ(count(game, "A secret door!"), 2);
    type(game, "s");
    EXPECT_TRUE(said(game, "Nothing here!"));
}

// Every cell is a chest, so no walking is needed. Thirty seeds check the range of a rolled chest
// on the third level; the last game checks a chest with an entry in drops, which pays exactly that
// amount.
TEST(GameDungeon, ChestGoldGrowsWithDepthAndDropsAreExact) {
    const std::string chests = level({"cccccccc", "cccccccc", "cccccccc", "cccccccc", "cccccccc", "cccccccc",
                                      "cccccccc", "cccccccc"});
    const std::string rows = "[" + chests + "," + chests + "," + chests + "]";
    const auto module = load(cryptFiles(kOne, rows, "", R"("dropChestTrapPct":0)"));
    for (int seed = 1; seed <= 30; ++seed) {
        Game game(module, seed);
        game.teleport("crypt", 1, 1);
        // Levels count from 0, and the grid has no ladders, so the level is set by hand.
        game.dungeon->level = 2;
        type(game, "g");
        EXPECT_GE(game.party.gold, 30);
        EXPECT_LE(game.party.gold, 180);
        EXPECT_EQ(game.dungeon->instance->cellAt(2, 1, 1), "floor");
        type(game, "g");
        EXPECT_TRUE(said(game, "Not here!"));
    }
    Game game(module, 1);
    game.teleport("crypt", 3, 3);
    // Opening also removes the entry; left in place it could set the gold of a later chest on that
    // cell.
    game.dungeon->instance->drops.set(DungeonInstance::cellKey(0, 3, 3), 44);
    type(game, "g");
    EXPECT_EQ(game.party.gold, 44);
    EXPECT_TRUE(game.dungeon->instance->drops.empty());
}

// A chest on the ladder cell would replace the ladder, so there the cell and the drops stay as
// they are. On floor the cell becomes a chest and the monster's gold, 7, is stored under
// "level,x,y".
TEST(GameDungeon, ABeatenMonsterLeavesAChestOnlyOnFloor) {
    const std::string rows = "[" + level({"..u.....", "########"}) + "]";
    const auto module = load(cryptFiles(kOne, rows));
    Game game(module, 1);
    game.teleport("crypt", 0, 0);
    const MonsterDef& rat = *module->monsters().find("rat");
    Access::dungeonSpoils(game, Monster(rat, 2, 0));
    EXPECT_EQ(game.dungeon->instance->cellAt(0, 2, 0), "ladder_up");
    EXPECT_TRUE(game.dungeon->instance->drops.empty());
    Access::dungeonSpoils(game, Monster(rat, 4, 0));
    EXPECT_EQ(game.dungeon->instance->cellAt(0, 4, 0), "chest");
    const int64_t* gold = game.dungeon->instance->drops.find("0,4,0");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(*gold, 7);
}

// Each row is one case: the party is put at x 1, faces east and steps onto the feature at x 2.
// "trapAvoidPct":0 makes the traps strike.
TEST(GameDungeon, TrapsFountainsAndOrbs) {
    const std::string rows = "[" + level({"#.w#####", "#.h#####", "#.o#####", "#.p#####", "#.F#####"}) + "]";
    const auto module = load(cryptFiles(kTwo, rows, "", R"("trapAvoidPct":0)"));
    Game game(module, 1);
    // A wind trap with no light says no light message; with light it puts
    // the light out.
    game.teleport("crypt", 1, 0);
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "Strong winds!"));
    EXPECT_FALSE(said(game, "Your light goes out!"));
    game.teleport("crypt", 1, 0);
    // Far more than one turn would burn, so a fall to 0 is the wind's doing.
    game.party.light = 30;
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "Your light goes out!"));
    EXPECT_EQ(game.party.light, 0);

    // Escape at "Who?" passes a turn without drinking; the second member
    // drinks and is healed.
    game.teleport("crypt", 1, 1);
    game.party.members[1].hp = 1;
    // Taken after the teleport. Stepping onto the fountain leaves the count alone; the turn passes
    // once the dialogue ends, even when Escape ends it.
    const int64_t turn = game.turn;
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "A fountain!"));
    EXPECT_EQ(game.turn, turn) << "the dialogue passes the turn";
    type(game, "y");
    escape(game);
    EXPECT_EQ(game.turn, turn + 1);
    EXPECT_EQ(game.party.members[1].hp, 1);
    game.teleport("crypt", 1, 1);
    press(game, Direction::north);
    type(game, "y2");
    EXPECT_TRUE(said(game, "Refreshing!"));
    EXPECT_EQ(game.party.members[1].hp, game.party.members[1].maxHp);

    // The orb is touched by the first living member.
    game.party.members[0].setStatus("D");
    // Enough hit points to outlive the orb, the pit and the fire, since the other member is
    // already dead.
    game.party.members[1].hp = 500;
    game.party.members[1].maxHp = 500;
    game.teleport("crypt", 1, 2);
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "B touches a magic orb!"));
    EXPECT_TRUE(said(game, "STR rises!"));
    // The orb is used up: its cell turns to floor, so it can't be touched twice.
    EXPECT_EQ(game.dungeon->instance->cellAt(0, 2, 2), "floor");
    EXPECT_LT(game.party.members[1].hp, 500);

    // Pit and fire field hurt the living.
    const int64_t before = game.party.members[1].hp;
    game.teleport("crypt", 1, 3);
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "A pit!"));
    game.teleport("crypt", 1, 4);
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "Fire field!"));
    EXPECT_LT(game.party.members[1].hp, before);
}

// Light 2 goes to 1, then to 0 with the message; two more turns at 0 leave it there and don't
// repeat the line.
TEST(GameDungeon, LightBurnsDownAndFadesOnce) {
    Game game(load(cryptFiles(kOne, "[" + level({"........"}) + "]")), 1);
    game.teleport("crypt", 0, 0);
    game.party.light = 2;
    for (int i = 0; i < 4; ++i) Access::endTurn(game);
    EXPECT_EQ(game.party.light, 0);
    EXPECT_EQ(count(game, "The light fades."), 1);

    // A torch never shortens the light and is used up.
    game.party.items.set("torch", 1);
    game.party.light = 150;
    type(game, "i");
    EXPECT_EQ(game.party.light, 149) << "150 kept, then one turn burns";
    EXPECT_FALSE(game.party.items.contains("torch"));
    type(game, "i");
    EXPECT_TRUE(said(game, "No torches!"));
}

// The level wraps, so the rat at (7, 0) is right beside the party at (0, 0).
TEST(GameDungeon, MonstersAttackAcrossTheEdgeUnlessAFightRuns) {
    const std::string rows = "[" + level({"........", "########", "########", "########", "########", "########",
                                          "########", "########"}) + "]";
    const auto module = load(cryptFiles(kOne, rows, R"(,"encounterPct":0,"encounters":["rat"])"));
    Game game(module, 1);
    game.teleport("crypt", 0, 0);
    auto& roamers = game.dungeon->instance->monstersOn(0);
    roamers.push_back(std::make_shared<Monster>(*module->monsters().find("rat"), 7, 0));
    // A bare fight set by hand, with no link to the rat. While it is there, the end of a turn
    // doesn't let the rat attack.
    game.combat.emplace(std::make_shared<ArenaDef>(*module->arenas().find("field")));
    Access::endTurn(game);
    EXPECT_FALSE(said(game, "Attacked by Rat!"));
    game.combat.reset();
    Access::endTurn(game);
    EXPECT_TRUE(said(game, "Attacked by Rat!"));
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->roamer, roamers[0]);

    // With encounterPct 0 a turn draws nothing for spawning.
    game.combat.reset();
    roamers.clear();
    // Equal states before and after mean that no number was drawn, so a dungeon without encounters
    // doesn't shift later rolls.
    const uint32_t state = game.rng.state();
    Access::endTurn(game);
    EXPECT_EQ(game.rng.state(), state);
    EXPECT_TRUE(roamers.empty());
}

// Ghosts are peaceful, so no fight interrupts the 40 turns. They may wander anywhere on the floor
// but must not end a turn in a wall.
TEST(GameDungeon, MonstersSpawnOnlyOnFarFloor) {
    const std::string rows = "[" + level({"........", "........", "........", "........", "........", "........",
                                          "...##...", "..#..#.."}) + "]";
    const auto module = load(cryptFiles(kOne, rows, R"(,"encounterPct":100,"encounters":["ghost"])"));
    Game game(module, 3);
    game.teleport("crypt", 0, 0);
    for (int i = 0; i < 40; ++i) {
        Access::endTurn(game);
        for (const auto& m : game.dungeon->instance->monstersOn(0)) {
            EXPECT_NE(game.dungeon->instance->cellAt(0, m->x, m->y), "wall");
        }
        if (i == 0) {
            // Spawned this turn, before it could move: far from (0, 0),
            // distances wrapping.
            ASSERT_EQ(game.dungeon->instance->monstersOn(0).size(), 1u);
            const Monster& m = *game.dungeon->instance->monstersOn(0)[0];
            // The shorter way round counts: x 7 is 1 step from x 0, not 7. A ghost at (7, 6) has 1
            // + 2 = 3 and is just far enough.
            const int64_t ox = m.x > 4 ? 8 - m.x : m.x;
            const int64_t oy = m.y > 4 ? 8 - m.y : m.y;
            EXPECT_GE(ox + oy, 3);
        }
    }
    EXPECT_EQ(game.dungeon->instance->monstersOn(0).size(), 4u) << "at most monsterMax";
}

TEST(GameDungeon, ARoomIsFoughtAndLeftBesideIt) {
    std::string grid;
    // Eleven rows of eleven cells, with row 7 all water, which cuts the south of the room off from
    // the middle for walkers.
    for (int y = 0; y < 11; ++y) grid += std::string(y ? "," : "") + (y == 7 ? "\"~~~~~~~~~~~\"" : "\"...........\"");
    const std::string room = R"(,"rooms":[{"id":"hall","level":0,"x":3,"y":3,"legend":{".":"grass","~":"water"},"rows":[)" +
                             grid + R"(],"events":[{"trigger":"step","once":true,"x":5,"y":9,"actions":[{"give":"torch"}]},
                                 {"trigger":"step","actions":[{"give":"torch"}]}]}])";
    const std::string rows = "[" + level({"########", "########", "########", "###r####", "###.####", "########",
                                          "########", "########"}) + "]";
    Game game(load(cryptFiles(kOne, rows, room)), 1);
    game.teleport("crypt", 3, 4);
    ASSERT_EQ(game.dungeon->facing, Direction::north);
    press(game, Direction::north);
    ASSERT_TRUE(game.combat);
    // A room without monsters counts as cleared at once, so the party can walk straight out.
    EXPECT_TRUE(game.combat->cleared);
    EXPECT_TRUE(game.combat->foes.empty());
    // (5, 5) lies beyond the water; from the south edge the nearest is (5, 8).
    ASSERT_NE(game.combat->cells.find(0), nullptr);
    EXPECT_EQ(*game.combat->cells.find(0), (Position{5, 8}));
    EXPECT_EQ(game.combat->actor, 0);

    // The once event fires on the first step onto its cell only; the one
    // without an area on every step.
    press(game, Direction::south);
    press(game, Direction::north);
    press(game, Direction::south);
    // From (5, 8) south onto (5, 9) gives 2 torches, one from each event; back north gives 1 and
    // south again 1, since the once event is spent: 4 in all.
    EXPECT_EQ(*game.party.items.find("torch"), 4);
    EXPECT_TRUE(game.onceKeys.contains("crypt/hall#0"));

    // Off the east edge, with a wall east of the room: back where the party
    // came from, facing east.
    game.combat->cells.set(0, Position{10, 9});
    press(game, Direction::east);
    EXPECT_FALSE(game.combat);
    EXPECT_EQ(game.dungeon->x, 3);
    EXPECT_EQ(game.dungeon->y, 4);
    EXPECT_EQ(game.dungeon->facing, Direction::east);
}

// Runs the same walk twice and compares log and generator state, which would also show a draw that
// left no line in the log. (i * 7) % 4 goes 0, 3, 2, 1 and over again, so each direction gets its
// turn.
TEST(GameDungeon, TheSameSeedAndInputsReplay) {
    const std::string rows = "[" + level({"....p...", "..w.....", "....o...", "........", "..F.....", "........",
                                          "........", "........"}) + "]";
    const auto module = load(cryptFiles(kTwo, rows, R"(,"encounterPct":50,"encounters":["rat","ghost"])"));
    const auto play = [&module] {
        auto game = std::make_unique<Game>(module, 9);
        game->teleport("crypt", 0, 0);
        for (int i = 0; i < 30; ++i) {
            press(*game, kDirections[static_cast<std::size_t>((i * 7) % 4)]);
            if (game->combat) game->combat.reset();
            if (game->pendingKind()) escape(*game);
        }
        return std::make_pair(game->log.lines(), game->rng.state());
    };
    EXPECT_EQ(play(), play());
}

TEST(GameDungeon, PeacefulMonstersWanderAndImmobileOnesOnlyAttack) {
    const std::string rows = "[" + level({"........", "........", "........"}) + "]";
    // At 100 the statue's stillness can't be put down to a missed roll.
    const auto module = load(cryptFiles(kOne, rows, R"(,"encounterPct":0)", R"("monsterMovePct":100)"));
    Game game(module, 2);
    game.teleport("crypt", 3, 1);
    auto& roamers = game.dungeon->instance->monstersOn(0);
    // The ghost starts right beside the party at (3, 1), so without its peaceful flag it would be
    // placed to attack.
    roamers.push_back(std::make_shared<Monster>(*module->monsters().find("ghost"), 4, 1));
    roamers.push_back(std::make_shared<Monster>(*module->monsters().find("statue"), 6, 1));
    for (int i = 0; i < 6; ++i) Access::endTurn(game);
    EXPECT_FALSE(said(game, "Attacked by Ghost!"));
    EXPECT_FALSE(game.combat);
    EXPECT_EQ(roamers[1]->x, 6);
    EXPECT_EQ(roamers[1]->y, 1);
    // Beside the party the statue attacks.
    roamers[1]->x = 3;
    roamers[1]->y = 2;
    Access::endTurn(game);
    EXPECT_TRUE(said(game, "Attacked by Statue!"));
    EXPECT_TRUE(game.combat);
}

// The party comes from the south. Starting cells are looked up by the side of entry, with "any" as
// the fallback, so the west list isn't used.
TEST(GameDungeon, RoomStartsAndFoes) {
    const std::string room = R"(,"rooms":[{"id":"hall","level":0,"x":3,"y":3,"legend":{".":"grass"},"rows":)" +
                             arenaRows() + R"(,"party":{"west":[{"x":0,"y":5}],"any":[{"x":2,"y":9}]},
        "monsters":[{"monster":"rat","x":5,"y":2},{"monster":"nobody","x":6,"y":2}]}])";
    const std::string rows = "[" + level({"########", "########", "########", "###r####", "###.####"}) + "]";
    const auto module = load(cryptFiles(kOne, rows, room));
    Game game(module, 1);
    game.teleport("crypt", 3, 4);
    press(game, Direction::north);
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(*game.combat->cells.find(0), (Position{2, 9})) << "no south list: the any list";
    ASSERT_EQ(game.combat->foes.size(), 1u) << "an unknown monster is skipped";
    EXPECT_EQ(game.combat->foes[0]->x, 5);
    EXPECT_FALSE(game.combat->cleared);
    // Points into the module rather than at a copy, so the module has to outlive the fight.
    EXPECT_EQ(game.combat->room, &module->dungeons().find("crypt")->rooms[0]);
    EXPECT_EQ(game.combat->roomFrom, (Position{3, 4}));

    // A cleared room opens with no foes.
    game.combat.reset();
    // Dropping the fight by hand skips the way out, so the party is put back south of the room; it
    // still faces north.
    game.dungeon->y = 4;
    game.dungeon->instance->cleared.insert("hall");
    press(game, Direction::north);
    ASSERT_TRUE(game.combat);
    EXPECT_TRUE(game.combat->foes.empty());
    EXPECT_TRUE(game.combat->cleared);
}

// The step that enters a room opens its fight; the tick after it kills the
// first member: the second acts, wins and walks out.
TEST(GameDungeon, AMemberKilledByTheTickAfterEnteringARoomIsPassedOver) {
    const std::string room = R"(,"rooms":[{"id":"hall","level":0,"x":3,"y":3,"legend":{".":"grass"},"rows":)" +
                             arenaRows() + R"(,"monsters":[{"monster":"rat","x":5,"y":2}]}])";
    const std::string rows = "[" + level({"########", "########", "########", "###r####", "###.####"}) + "]";
    Game game(load(cryptFiles(kTwo, rows, room)), 1);
    game.teleport("crypt", 3, 4);
    // Status P with 1 hit point left: the tick takes the last one and the status turns to D.
    game.party.members[0].setStatus("P");
    game.party.members[0].hp = 1;
    press(game, Direction::north);
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.party.members[0].status, "D");
    ASSERT_EQ(game.combat->actor, 1);

    ASSERT_NE(game.combat->cells.find(1), nullptr);
    const Position cell = *game.combat->cells.find(1);
    // A sleeping foe is always hit.
    Foe& rat = *game.combat->foes[0];
    // Set directly north of the second member, so that A and north strike it. With 1 hp it falls,
    // and as the only foe its death clears the room.
    rat.x = cell.x;
    rat.y = cell.y - 1;
    rat.asleep = true;
    type(game, "A");
    press(game, Direction::north);
    ASSERT_TRUE(game.combat);
    EXPECT_TRUE(game.combat->cleared);
    game.combat->cells.set(1, Position{cell.x, 10});
    // Row 10 is the last, so the step south walks out of the room.
    press(game, Direction::south);
    EXPECT_FALSE(game.combat);
    EXPECT_TRUE(game.dungeon->instance->cleared.contains("hall"));
}
