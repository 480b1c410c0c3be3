/*
 * Checks how roaming monsters are chosen, spawned, moved, fought and shot at on a wrapping 10 × 10
 * world. Most tests place monsters by hand with roam and call one step, spawnMonster or
 * moveMonsters, through Access, so that nothing else in a turn disturbs the result. Percentages of
 * 0 or 100 make a step certain. Where a random choice remains, a copy of the game's generator
 * makes the same draws beforehand and predicts it. Equal generator states afterwards prove that
 * the game drew exactly as often, on which replaying a seed depends.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// Builds the JSON array of map rows, each a quoted string of width equal cells. Commas go before
// all rows but the first, since JSON allows none at the end.
std::string rows(int width, int height, char cell = '.') {
    std::string out;
    for (int i = 0; i < height; ++i) out += std::string(i > 0 ? "," : "") + "\"" + std::string(width, cell) + "\"";
    return "[" + out + "]";
}

// A wrapping world of grass 10 × 10 (the party at (0, 5)) with a row of
// rock at the bottom, and a town of 5 × 5 without encounters.
ModuleFiles roamFiles(const std::string& world = "", const std::string& constants = "") {
    // The two parameters are spliced into the JSON as bare members without outer braces. world
    // follows the rows of the map and gets its comma only when it is not empty; constants lands
    // inside the constants object of the rules.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"world","x":0,"y":5},"maps":["world","town"],
        "party":{"members":[{"name":"A","class":"fighter"}]}})";
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"}],"foodMovesPerUnit":0,"constants":{)" + constants +
                          "}}";
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"water","flags":["sail"]},
        {"id":"rock","flags":[]},{"id":"holy","flags":["walk","no_encounters"]}])";
    // Each monster stands for one rule. Cow, post and pirate name no terrains, so they join a pool
    // only through a map's own list, and the wolf suits any ground but has to wait for its turn
    // number.
    files["monsters.json"] = R"([
        {"id":"rat","name":"Rat","terrains":["grass"],"hp":1},
        {"id":"wolf","name":"Wolf","terrains":["any"],"minTurn":50},
        {"id":"eel","name":"Eel","flags":["swims"],"terrains":["water"]},
        {"id":"cow","name":"Cow","flags":["peaceful"]},
        {"id":"post","name":"Post","flags":["immobile"]},
        {"id":"pirate","name":"Pirate","flags":["sails"]}])";
    files["maps/world.json"] = R"({"id":"world","kind":"world","legend":{".":"grass","#":"rock","~":"water"},
        "rows":)" + rows(10, 10) + (world.empty() ? "" : ",") + world + "}";
    return files;
}

// Joins the last lines with "|" after each, so that one search can also check that two messages
// follow each other directly. The start index is compared first because the subtraction is
// unsigned and would wrap on a short log.
std::string tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    std::string out;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "|";
    return out;
}

// Adds a monster to the current map without the spawn rules for chance, distance or ground. The
// returned pointer shares the object in the map's list, so tests can follow its moves and compare
// identity. The id must be in monsters.json, as the result of find is dereferenced unchecked.
std::shared_ptr<Monster> roam(Game& game, const char* monsterId, int64_t x, int64_t y) {
    auto monster = std::make_shared<Monster>(*game.module().monsters().find(monsterId), x, y);
    game.current->monsters.push_back(monster);
    return monster;
}

std::vector<std::string> poolIds(const Game& game) {
    std::vector<std::string> ids;
    for (const MonsterDef* monster : Access::encounterPool(game)) ids.push_back(monster->id);
    return ids;
}

} // namespace

TEST(GameMonsters, ThePoolFollowsTheMapsListOrTheTerrains) {
    Game game(loadModule(roamFiles()), 1);
    // The pool goes by turn and terrains alone: the eel is in it although this world has no water.
    // Whether the ground suits a monster is settled when it is placed.
    EXPECT_EQ(poolIds(game), (std::vector<std::string>{"rat", "eel"})) << "the wolf waits for turn 50";
    game.turn = 50;
    EXPECT_EQ(poolIds(game), (std::vector<std::string>{"rat", "wolf", "eel"}));
    // An unknown id, which the validator reports, is left out.
    Game listed(loadModule(roamFiles(R"("encounters":["cow","nobody","cow","post"])"), true), 1);
    // The cow is listed twice and stays in twice, which gives it two chances in three of being
    // picked. The load has to allow errors because of the unknown id.
    EXPECT_EQ(poolIds(listed), (std::vector<std::string>{"cow", "cow", "post"}));
}

TEST(GameMonsters, NoEncountersNoDraws) {
    Game game(loadModule(roamFiles(R"("encounterPct":0)")), 1);
    // A chance of 0 must leave the generator untouched, not merely fail the roll; otherwise the
    // later random results of a game would shift.
    const uint32_t state = game.rng.state();
    for (int i = 0; i < 20; ++i) Access::spawnMonster(game);
    EXPECT_TRUE(game.current->monsters.empty());
    EXPECT_EQ(game.rng.state(), state);
    // Nor while the balloon flies, nor in a full map.
    Game aloft(loadModule(roamFiles(R"("encounterPct":100)")), 1);
    aloft.party.transport = Transport::balloon;
    aloft.party.aloft = true;
    Access::spawnMonster(aloft);
    EXPECT_TRUE(aloft.current->monsters.empty());
    // With monsterMax at 1 the one post fills the map, and even a chance of 100 percent draws
    // nothing.
    Game full(loadModule(roamFiles(R"("encounterPct":100)", R"("monsterMax":1)")), 1);
    roam(full, "post", 5, 5);
    const uint32_t fullState = full.rng.state();
    Access::spawnMonster(full);
    EXPECT_EQ(full.current->monsters.size(), 1u);
    EXPECT_EQ(full.rng.state(), fullState);
}

TEST(GameMonsters, MonstersSpawnOnTheRingAroundTheParty) {
    Game game(loadModule(roamFiles(R"("encounterPct":100)", R"("monsterSpawnDistance":2)")), 1);
    for (int seed = 1; seed <= 30; ++seed) {
        game.current->monsters.clear();
        game.rng = Rng(seed);
        // The copy predicts both draws without advancing the game's generator. At distance 2 a
        // side of the ring has 2 * 2 + 1 = 5 cells, so the first draw gives -2 to 2 along it and
        // the second picks the side. The order of the draws and of the offsets must match
        // spawnMonster.
        Rng probe = game.rng;
        const int64_t along = probe.nextInt(5) - 2;
        const int64_t side = probe.nextInt(4);
        const Position offsets[] = {{along, -2}, {along, 2}, {-2, along}, {2, along}};
        const Position offset = offsets[side];
        Access::spawnMonster(game);
        ASSERT_EQ(game.current->monsters.size(), 1u) << seed;
        const Monster& rat = *game.current->monsters[0];
        EXPECT_EQ(rat.def.id, "rat") << "grass suits the rat only";
        // Only the column can leave the map, as the party stands at (0, 5). An offset of (-1, -2)
        // gives column (-1 + 10) % 10 = 9 and row 3.
        EXPECT_EQ((Position{rat.x, rat.y}), (Position{(offset.x + 10) % 10, 5 + offset.y})) << seed;
        EXPECT_EQ(game.rng.state(), probe.state()) << "a pick of one draws nothing";
    }
}

TEST(GameMonsters, NoMonsterSpawnsOnGroundItCannotUse) {
    // Rock and holy ground all around: every try fails.
    ModuleFiles files = roamFiles(R"("encounterPct":100)", R"("monsterSpawnDistance":1)");
    // Replacing the whole map file also drops the encounterPct passed to roamFiles, so it is given
    // again here. The holy cell above the party can be walked on but bars encounters, and rock
    // cannot be entered.
    files["maps/world.json"] = R"({"id":"world","kind":"world","legend":{".":"grass","#":"rock","h":"holy"},
        "rows":["#h#","#.#","###"],"encounterPct":100})";
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"world","x":1,"y":1},"maps":["world","town"]})";
    Game game(loadModule(files), 1);
    Access::spawnMonster(game);
    EXPECT_TRUE(game.current->monsters.empty());
}

TEST(GameMonsters, AMonsterBesideThePartyAttacksAcrossTheWrap) {
    Game game(loadModule(roamFiles()), 1);
    // Column 9 and the party's column 0 are neighbours on a world 10 wide, so the rat is one cell
    // away and attacks without moving.
    auto rat = roam(game, "rat", 9, 5);
    Access::moveMonsters(game);
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->roamer, rat);
    EXPECT_NE(tail(game, 3).find("Attacked by Rat!"), std::string::npos);
}

TEST(GameMonsters, TheFirstAttackerStopsTheTurnOfTheOthers) {
    Game game(loadModule(roamFiles(R"("encounterPct":0)", R"("monsterMovePct":100)")), 1);
    // Monsters act in list order. The first two both stand beside the party, so the order of these
    // calls decides who attacks. The third would be certain to try a move at 100 percent, so its
    // staying put shows that the loop ended.
    auto first = roam(game, "rat", 1, 5);
    auto second = roam(game, "rat", 0, 4);
    auto far = roam(game, "rat", 3, 5);
    Access::moveMonsters(game);
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->roamer, first);
    EXPECT_EQ((Position{far->x, far->y}), (Position{3, 5})) << "nobody after the attacker moves";
}

TEST(GameMonsters, AMonsterThatCannotBeFoughtIsGoneAndTheNextStillComes) {
    // The pirate has no water arena: its fight fails and it is taken off;
    // the rat after it in the list is still visited, once.
    Game game(loadModule(roamFiles()), 1);
    auto pirate = roam(game, "pirate", 1, 5);
    auto rat = roam(game, "rat", 0, 6);
    // The pirate leaves the list while the list is being walked. Going on by plain index would
    // skip the rat, which moves up into the freed place.
    Access::moveMonsters(game);
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->roamer, rat);
    ASSERT_EQ(game.current->monsters.size(), 1u);
    EXPECT_EQ(game.current->monsters[0], rat);
    EXPECT_NE(tail(game, 4).find("Attacked by Pirate!|Attacked by Rat!|"), std::string::npos);
}

TEST(GameMonsters, MonstersCloseInStepByStep) {
    Game game(loadModule(roamFiles(R"("encounterPct":0)", R"("monsterMovePct":100)")), 1);
    game.x = 5;
    // Diagonal: no attack, a horizontal step.
    auto rat = roam(game, "rat", 6, 4);
    Access::moveMonsters(game);
    EXPECT_FALSE(game.combat);
    EXPECT_EQ((Position{rat->x, rat->y}), (Position{5, 4}));
    // Now beside the party: the attack.
    Access::moveMonsters(game);
    ASSERT_TRUE(game.combat);
    // Ends the fight and empties the map by hand, so the second scene can use the same game with
    // the party still at (5, 5).
    game.combat.reset();
    game.current->monsters.clear();

    // In the party's row with the way blocked: one random side step.
    auto wolf = roam(game, "rat", 8, 5);
    auto post = roam(game, "post", 7, 5);
    // Copied only now, since the moves above may have drawn. The rat wants to go west, where the
    // post stands, and has no row difference to close, so one draw of two sends it to (8, 4) or
    // (8, 6). Neither the certain move nor the immobile post may draw, or the states would differ.
    Rng probe = game.rng;
    const Direction side = probe.nextInt(2) == 0 ? Direction::north : Direction::south;
    Access::moveMonsters(game);
    EXPECT_EQ((Position{wolf->x, wolf->y}), Combat::stepped(Position{8, 5}, side));
    EXPECT_EQ((Position{post->x, post->y}), (Position{7, 5}));
    EXPECT_EQ(game.rng.state(), probe.state());
}

TEST(GameMonsters, FarMonstersVanishAndFliersAreNeverAttacked) {
    Game game(loadModule(roamFiles(R"("encounterPct":0)", R"("monsterMovePct":100,"monsterDespawnDistance":3)")), 1);
    game.x = 5;
    // The post is 4 columns east of the party, and 6 the other way round the wrap, so both ways
    // exceed the limit of 3.
    roam(game, "post", 9, 5);
    auto cow = roam(game, "rat", 5, 4);
    game.party.transport = Transport::balloon;
    game.party.aloft = true;
    Access::moveMonsters(game);
    ASSERT_EQ(game.current->monsters.size(), 1u) << "four columns away is too far";
    EXPECT_FALSE(game.combat) << "a balloon in the air is never attacked";
    EXPECT_NE((Position{cow->x, cow->y}), (Position{5, 4})) << "monsters still move";
}

TEST(GameMonsters, TheCannonHitsTheNearerMonsterInReach) {
    Game game(loadModule(roamFiles(R"("encounterPct":0)", R"("cannonHitPct":100)")), 1);
    game.party.transport = Transport::ship;
    game.party.facing = Direction::north;
    // The targets are 1 and 2 cells east of the ship. With a certain hit the shot ends at the
    // first monster it meets and spares the one behind it.
    auto near = roam(game, "rat", 1, 5);
    auto farther = roam(game, "rat", 2, 5);
    Access::fire(game);
    press(game, Direction::east);
    ASSERT_EQ(game.current->monsters.size(), 1u);
    EXPECT_EQ(game.current->monsters[0], farther);
    EXPECT_NE(tail(game, 4).find("Rat destroyed!"), std::string::npos);
    // Out of reach at 4 cells.
    game.current->monsters.clear();
    roam(game, "rat", 4, 5);
    Access::fire(game);
    press(game, Direction::east);
    EXPECT_EQ(game.current->monsters.size(), 1u);
    EXPECT_NE(tail(game, 4).find("Boom!"), std::string::npos);
}

TEST(GameMonsters, TheSameSeedPlaysTheSameGame) {
    // Spawning, closing in, fights and their ends: two games of one seed and
    // one list of inputs end alike.
    const auto module = loadModule(roamFiles(R"("encounterPct":60)", R"("monsterSpawnDistance":3)"));
    // Plays 120 directions from a fresh game over the shared const module. On the map each
    // direction is held for three inputs, so the party covers ground; in a fight it changes with
    // each input. The result pairs the log with the party, the turn and the monsters left on the
    // map, so a difference that was never printed can show too.
    const auto play = [&module](int64_t seed) {
        Game game(module, seed);
        const Direction ways[] = {Direction::east, Direction::north, Direction::east, Direction::south};
        for (int i = 0; i < 120; ++i) {
            if (game.combat) {
                press(game, ways[i % 4]);
            } else {
                press(game, ways[(i / 3) % 4]);
            }
        }
        std::string state = game.party.toJson().dump() + std::to_string(game.turn);
        for (const auto& monster : game.current->monsters) state += monster->toJson().dump();
        return std::pair(game.log.lines(), state);
    };
    const auto first = play(11);
    std::string log;
    for (const std::string& line : first.first) log += line + "|";
    // These two checks keep the comparison from passing on an uneventful walk: the inputs must
    // really lead into a fight and out of one.
    EXPECT_NE(log.find("Attacked by Rat!"), std::string::npos) << "the walk meets monsters";
    EXPECT_NE(log.find("Fled!"), std::string::npos) << "and leaves their fights";
    EXPECT_EQ(first, play(11));
    EXPECT_NE(first.first, play(12).first);
}
