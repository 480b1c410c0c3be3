/*
 * Plays the party's movement on a small wrapping world: steps, entrances and exits, vehicles,
 * wind, food and map events. Most tests start from one set of module files, replace the few
 * entries they need and then place the party by setting its coordinates. Direction keys go through
 * the normal input path, while commands such as boarding or entering are called directly through
 * the access struct, so their key is not echoed unless the test adds it to the log. The results
 * are read from the position, the turn counter and the last log lines.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// A wrapping 6×4 world of grass with a lake and three towns: "inn" entered
// from (1, 1), "cellar" inside it (no exit) and "fort" with an exit.
ModuleFiles worldFiles() {
    ModuleFiles files = townFiles();
    // Three members make the food sums easy to tell apart, and the start cell (1, 2) lies just
    // west of the lake and just south of the entrances.
    files["module.json"] =
        R"({"id":"t","title":"T","start":{"map":"world","x":1,"y":2},"maps":["world","inn","cellar","fort"],
            "party":{"food":2,"members":[{"name":"A","class":"fighter"},{"name":"B","class":"fighter"},
                                         {"name":"C","class":"fighter"}]}})";
    // Water lacks the walk flag and so stops a party on foot. Mud has slow at 100, which makes the
    // delay certain instead of a matter of chance.
    files["tiles.json"] =
        R"([{"id":"grass","name":"Grassland","flags":["walk"]},{"id":"water","flags":["sail"]},
            {"id":"mud","flags":["walk"],"slow":100},{"id":"sky","flags":["fly"]}])";
    // Two entrances share the cell (1, 1) on purpose, so a test can tell which one is used. The
    // inn entry also names its arrival cell, (1, 0).
    files["maps/world.json"] = R"({"id":"world","kind":"world","legend":{".":"grass","~":"water"},
        "rows":["......","......","..~~..","..~~.."],
        "entrances":[{"x":1,"y":1,"target":"fort"},{"x":1,"y":1,"target":"inn","tx":1,"ty":0}]})";
    files["maps/inn.json"] = R"({"id":"inn","name":"The Inn","legend":{".":"grass","m":"mud"},"rows":["...","m..","..."],
        "entrances":[{"x":2,"y":2,"target":"cellar"}]})";
    // The cellar's entrance leads back to its own cell (0, 0), so the party can enter again and
    // again without being moved in between.
    files["maps/cellar.json"] = R"({"id":"cellar","legend":{".":"grass"},"rows":["..",".."],
        "entrances":[{"x":0,"y":0,"target":"cellar","tx":0,"ty":0}]})";
    files["maps/fort.json"] = R"({"id":"fort","legend":{".":"grass"},"rows":["..",".."],
        "exit":{"map":"world","x":5,"y":3}})";
    return files;
}

std::string lastLines(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    std::string out;
    // Without the size check the unsigned subtraction would wrap when the log has fewer than n
    // lines. Each line is closed by a bar, so a blank line shows up as two bars in a row.
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "|";
    return out;
}

} // namespace

TEST(GameWorld, StepsMoveWrapAndEndTheTurn) {
    Game game(loadModule(worldFiles()), 1);
    // From x = 1 the first step reaches 0 and the second wraps to 5 on the map of width 6.
    press(game, Direction::west);
    press(game, Direction::west);
    EXPECT_EQ((std::pair(game.x, game.y)), (std::pair(int64_t{5}, int64_t{2})));
    EXPECT_EQ(game.turn, 2);
    EXPECT_EQ(game.lastPos, (Position{5, 2}));
    EXPECT_EQ(game.log.lines(), (Lines{"¢West", "", "¢West", "", "¢"}));
    EXPECT_EQ(game.events.size(), 2u);

    // Water stops a party on foot without a turn.
    game.x = 0;
    // From x = 0 the first step reaches 1 and is the third turn. The second would enter the lake
    // at (2, 2), so the position and the turn count stay as they are.
    press(game, Direction::east);
    EXPECT_EQ(game.x, 1);
    press(game, Direction::east);
    EXPECT_EQ(game.x, 1);
    EXPECT_EQ(game.turn, 3);
    EXPECT_EQ(lastLines(game, 4), "¢East|Blocked!||¢|");
}

TEST(GameWorld, SlowGroundCostsATurnWithoutMoving) {
    Game game(loadModule(worldFiles()), 1);
    game.teleport("inn", 0, 0);
    // The cell south of (0, 0) in the inn is its one mud cell. The turn is spent although the
    // party stays where it is.
    press(game, Direction::south);
    EXPECT_EQ(game.y, 0);
    EXPECT_EQ(game.turn, 1);
    EXPECT_EQ(lastLines(game, 4), "¢South|Slow progress!||¢|");
}

TEST(GameWorld, EdgesLeadBackThroughTheReturnStack) {
    Game game(loadModule(worldFiles()), 1);
    // After a teleport from the world the stack is empty: the edge blocks.
    game.teleport("cellar", 0, 0);
    press(game, Direction::north);
    EXPECT_EQ(game.current->def.id, "cellar");
    EXPECT_EQ(game.turn, 0);
    EXPECT_EQ(lastLines(game, 4), "¢North|Blocked!||¢|");

    // World -> inn -> cellar, then out over two edges.
    game.teleport("world", 1, 1);
    // This is the game's own enter command, not the helper of the same name that sends a confirm
    // input.
    Access::enter(game);
    EXPECT_EQ(game.current->def.id, "inn");
    EXPECT_EQ((std::pair(game.x, game.y)), (std::pair(int64_t{1}, int64_t{0})));
    // Moves the party onto the inn's entrance cell. Entering from there puts inn (2, 2) on the
    // stack above world (1, 1), and the edges then take them off in reverse order.
    game.x = 2;
    game.y = 2;
    Access::enter(game);
    EXPECT_EQ(game.current->def.id, "cellar");
    ASSERT_EQ(game.returnStack.size(), 2u);
    EXPECT_EQ(game.returnTo(), (MapPlace{"inn", 2, 2}));
    game.x = 0;
    press(game, Direction::west);
    EXPECT_EQ(game.current->def.id, "inn");
    EXPECT_EQ((std::pair(game.x, game.y)), (std::pair(int64_t{2}, int64_t{2})));
    // The inn is three rows high, so a step south from y = 2 crosses its edge and uses the last
    // entry, world (1, 1).
    press(game, Direction::south);
    EXPECT_EQ(game.current->def.id, "world");
    EXPECT_EQ((std::pair(game.x, game.y)), (std::pair(int64_t{1}, int64_t{1})));
    EXPECT_TRUE(game.returnStack.empty());
    EXPECT_EQ(lastLines(game, 4), "¢South|Leaving...||¢|");

    // An exit wins over the stack and the world clears it.
    game.teleport("fort", 0, 0);
    // Without the fort's exit this entry would send the party to the inn. Arriving at (5, 3) on
    // the world shows that the exit was used instead.
    game.returnStack.push_back(MapPlace{"inn", 0, 0});
    press(game, Direction::north);
    EXPECT_EQ(game.current->def.id, "world");
    EXPECT_EQ((std::pair(game.x, game.y)), (std::pair(int64_t{5}, int64_t{3})));
    EXPECT_TRUE(game.returnStack.empty());
}

TEST(GameWorld, TheReturnStackKeepsItsNewestEight) {
    Game game(loadModule(worldFiles()), 1);
    game.teleport("cellar", 0, 0);
    // The party arrives on the entrance cell every time, so nine calls make nine entries, of which
    // eight may remain.
    for (int i = 0; i < 9; ++i) Access::enter(game);
    ASSERT_EQ(game.returnStack.size(), 8u);
    EXPECT_EQ(game.current->def.id, "cellar");
}

TEST(GameWorld, EnteringEchoesThePlaceAndTakesNoTurn) {
    Game game(loadModule(worldFiles()), 1);
    game.x = 1;
    game.y = 1;
    // Stands in for the echo of the key and leaves the line open, so that the command completes it
    // to "Enter town!".
    game.log.append("Enter", true);
    Access::enter(game);
    // The later of two entrances on one cell is used.
    EXPECT_EQ(game.current->def.id, "inn");
    EXPECT_EQ(game.turn, 0);
    // The log's wrapping drops the spaces that centre the name.
    EXPECT_EQ(lastLines(game, 5), "¢Enter town!||The Inn||¢|");
    // Both results fit a width of 40: (40 - 7) / 2 rounds down to 16 spaces, and a text of 40
    // characters gets none.
    EXPECT_EQ(Access::center("The Inn"), std::string(16, ' ') + "The Inn");
    EXPECT_EQ(Access::center(std::string(40, 'x')), std::string(40, 'x'));

    // The party is now inside the inn at (0, 0), away from its one entrance at (2, 2).
    game.x = 0;
    Access::enter(game);
    EXPECT_EQ(lastLines(game, 3), "Enter what?||¢|");
}

TEST(GameWorld, VehiclesAreBoardedLeftAndFlown) {
    ModuleFiles files = worldFiles();
    files["maps/world.json"] = R"({"id":"world","kind":"world","legend":{".":"grass","~":"water","s":"sky"},
        "rows":["....s.","......","..~~..","..~~.."],
        "objects":[{"type":"ship","x":2,"y":2},{"type":"balloon","x":3,"y":0}]})";
    // Grass can be both walked and flown over, so a balloon may land there, while sky can just be
    // flown over. Mud stays in the list because the inn's legend still names it.
    files["tiles.json"] = R"([{"id":"grass","flags":["walk","fly"]},{"id":"water","flags":["sail"]},{"id":"sky","flags":["fly"]},
                             {"id":"mud","flags":["walk"]}])";
    Game game(loadModule(files), 1);
    Access::board(game);
    EXPECT_EQ(lastLines(game, 3), "Board what?||¢|");
    // A step onto the ship is a boarding step; B boards it.
    press(game, Direction::east);
    EXPECT_EQ(game.x, 2);
    Access::board(game);
    EXPECT_EQ(game.party.transport, Transport::ship);
    // Boarding takes the ship out of the list of vehicles, which leaves the balloon as its one
    // entry.
    EXPECT_TRUE(game.vehicles.size() == 1 && game.vehicles[0].transport == Transport::balloon);
    EXPECT_EQ(lastLines(game, 3), "Ship!||¢|");
    // Facing west, the ship turns east first (a turn passes), then sails.
    const int64_t turn = game.turn;
    // The first key changes the facing alone and the second moves the ship from x = 2 to 3. Both
    // cost a turn, hence the two turns checked below.
    press(game, Direction::east);
    EXPECT_EQ(game.x, 2);
    EXPECT_EQ(game.party.facing, Direction::east);
    press(game, Direction::east);
    EXPECT_EQ(game.x, 3);
    EXPECT_EQ(game.turn, turn + 2);
    Access::exitVehicle(game);
    EXPECT_EQ(game.party.transport, Transport::foot);
    ASSERT_EQ(game.vehicles.size(), 2u);
    // The ship is added back at the end of the list, behind the balloon, with the cell and facing
    // it had when the party left it.
    EXPECT_EQ((std::tuple(game.vehicles[1].x, game.vehicles[1].y, game.vehicles[1].facing)),
              (std::tuple(int64_t{3}, int64_t{2}, Direction::east)));
    Access::exitVehicle(game);
    EXPECT_EQ(lastLines(game, 3), "X-it what?||¢|");

    // The balloon rises, drifts only, and lands on walkable ground.
    game.x = 3;
    game.y = 0;
    Access::board(game);
    press(game, Direction::north);
    EXPECT_EQ(lastLines(game, 4), "¢North|Klimb first!||¢|");
    Access::klimb(game);
    EXPECT_TRUE(game.party.aloft);
    press(game, Direction::east);
    EXPECT_EQ(lastLines(game, 4), "¢East|Drift only!||¢|");
    Access::exitVehicle(game);
    EXPECT_EQ(lastLines(game, 3), "Land first!||¢|");
    game.x = 4;
    // The cell (4, 0) is sky, which has no walk flag, so the landing is refused and the balloon
    // stays aloft.
    Access::descend(game);
    EXPECT_EQ(lastLines(game, 3), "Not here!||¢|");
    game.x = 3;
    Access::descend(game);
    EXPECT_FALSE(game.party.aloft);
    EXPECT_EQ(lastLines(game, 3), "Landed.||¢|");
    Access::descend(game);
    EXPECT_EQ(lastLines(game, 3), "Descend what?||¢|");
}

TEST(GameWorld, ABalloonDriftsWithTheWindOnlyWhenTheWindCanTurn) {
    ModuleFiles files = worldFiles();
    // Grass and water can both be flown over here, so no cell of the world can stop the drift.
    files["tiles.json"] = R"([{"id":"grass","flags":["walk","fly"]},{"id":"water","flags":["fly"]},{"id":"mud"}])";
    for (const int pct : {0, 100}) {
        files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"}],"wind":{"changePct":)" + std::to_string(pct) + "}}";
        Game game(loadModule(files), 5);
        game.party.transport = Transport::balloon;
        game.party.aloft = true;
        // Copies the generator as it stands after the game's start, so the mirror has to repeat
        // only the draws of the one turn that follows.
        Rng expected = game.rng;
        Access::endTurn(game);
        // At 100 percent the turn draws once, for the new direction, and nothing for the chance
        // itself. At 0 percent it draws nothing at all, which the state comparison confirms.
        const Direction wind = pct > 0 ? directionAt(static_cast<int>(expected.nextInt(4))) : game.wind;
        EXPECT_EQ(game.wind, wind);
        EXPECT_EQ(game.rng.state(), expected.state());
        // The wind is named after the side it blows from, so the balloon moves the opposite way: a
        // north wind takes it from (1, 2) to (1, 3).
        const Direction downwind = turned(wind, 2);
        const Position expectedCell = pct > 0 ? Position{floorMod(1 + dx(downwind), 6), floorMod(2 + dy(downwind), 4)}
                                               : Position{1, 2};
        EXPECT_EQ((Position{game.x, game.y}), expectedCell) << pct;
    }
}

TEST(GameWorld, TheMembersEatEveryTenthTurn) {
    Game game(loadModule(worldFiles()), 1);
    game.party.food = 10;
    // Nine turns leave the food alone. The tenth takes one unit for each of the three members, 10
    // - 3 = 7.
    for (int i = 0; i < 9; ++i) Access::endTurn(game);
    EXPECT_EQ(game.party.food, 10);
    Access::endTurn(game);
    EXPECT_EQ(game.party.food, 7);
    game.party.members[2].status = "D";
    // One unit is less than the living members need, so the store has to stop at 0 and not go
    // negative.
    game.party.food = 1;
    for (int i = 0; i < 10; ++i) Access::endTurn(game);
    EXPECT_EQ(game.party.food, 0);
    EXPECT_EQ(game.foodCounter, 0);
}

TEST(GameWorld, EventsFireInTheirAreaOnceAndStopWhenThePartyLeaves) {
    ModuleFiles files = worldFiles();
    files["variables.json"] = R"([{"id":"n"}])";
    // The first event covers two cells through its width. The gift has no position and so applies
    // anywhere on the map. Two events share (5, 0), where the teleport comes first and the larger
    // addition must not follow.
    files["maps/world.json"] = R"({"id":"world","kind":"world","legend":{".":"grass"},
        "rows":["......","......","......","......"],
        "events":[{"trigger":"step","x":2,"y":3,"w":2,"h":1,"actions":[{"add":"n","value":1}]},
                  {"id":"gift","trigger":"step","once":true,"actions":[{"give":"sword"}]},
                  {"trigger":"step","x":5,"y":0,"actions":[{"teleport":{"map":"fort","x":0,"y":0}}]},
                  {"trigger":"step","x":5,"y":0,"actions":[{"add":"n","value":100}]},
                  {"trigger":"enter","actions":[{"message":"Welcome back."}]}]})";
    Game game(loadModule(files), 1);
    // Cells (2, 3) and (3, 3) only.
    for (const auto& [cx, cy, d] : {std::tuple(1, 3, Direction::east), std::tuple(2, 2, Direction::south),
                                    std::tuple(3, 2, Direction::south), std::tuple(4, 2, Direction::south),
                                    std::tuple(1, 2, Direction::north)}) {
        // The party is put next to the cell under test and then steps onto it, because the events
        // fire on the step and not on the assignment.
        game.x = cx;
        game.y = cy;
        press(game, d);
    }
    // The first three steps end on (2, 3), (2, 3) and (3, 3) and add 1 each. The last two end on
    // (4, 3) and (1, 1), outside the area.
    EXPECT_EQ(game.variables["n"], ExprValue(int64_t{3}));
    EXPECT_EQ(game.party.count("sword"), 1);
    // The key joins the map's id and the event's id, so it remains meaningful when the party is on
    // another map.
    EXPECT_TRUE(game.onceKeys.contains("world#@gift"));
    // The teleport stops the scan; the once-key survives the map change.
    game.x = 4;
    game.y = 0;
    press(game, Direction::east);
    EXPECT_EQ(game.current->def.id, "fort");
    // Still 3 and not 103: the second event on the cell was skipped because the first had moved
    // the party to another map.
    EXPECT_EQ(game.variables["n"], ExprValue(int64_t{3}));
    game.teleport("world", 0, 0);
    EXPECT_EQ(lastLines(game, 1), "Welcome back.|");
    press(game, Direction::south);
    EXPECT_EQ(game.party.count("sword"), 1);
}

TEST(GameWorld, EventsSetOffByEventsStopAtDepthFour) {
    ModuleFiles files = worldFiles();
    files["variables.json"] = R"([{"id":"n"}])";
    // Each arrival on a map sets off its "enter" event, which moves on.
    for (const std::string& id : {std::string("inn"), std::string("cellar"), std::string("fort")}) {
        // The three maps form a ring, inn to cellar to fort and back to inn, which would go on
        // forever without a limit on the depth.
        const std::string next = id == "inn" ? "cellar" : id == "cellar" ? "fort" : "inn";
        files["maps/" + id + ".json"] = R"({"id":")" + id + R"(","legend":{".":"grass"},"rows":["..",".."],
            "events":[{"trigger":"enter","actions":[{"add":"n","value":1},{"teleport":{"map":")" + next +
                                        R"(","x":0,"y":0}}]}]})";
    }
    Game game(loadModule(files), 1);
    game.teleport("inn", 0, 0);
    // inn, cellar, fort and inn again run; the fifth arrival runs nothing.
    EXPECT_EQ(game.variables["n"], ExprValue(int64_t{4}));
    EXPECT_EQ(game.current->def.id, "cellar");
    // The depth has to be back at zero, or later events would run into the limit too early.
    EXPECT_EQ(game.eventDepth, 0);
}

TEST(GameWorld, TheSameSeedAndInputsReplayTheSameWorld) {
    ModuleFiles files = worldFiles();
    // Chances strictly between 0 and 100 for the wind and the slow ground make the run depend on
    // the generator.
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"}],"wind":{"changePct":40}})";
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"],"slow":30},{"id":"water","flags":["sail"]},{"id":"mud"}])";
    const auto module = loadModule(files);
    const auto play = [&](int64_t seed) {
        Game game(module, seed);
        // The formula gives the indexes 0, 3, 2, 1, 0, 0, 3 and so on; the i / 5 part shifts the
        // cycle every five steps, so the party does not just walk in a small circle.
        for (int i = 0; i < 200; ++i) press(game, directionAt((i * 7 + i / 5) % 4));
        return std::tuple(game.log.lines(), game.rng.state(), game.x, game.y, game.wind, game.turn);
    };
    EXPECT_EQ(play(9), play(9));
    EXPECT_NE(std::get<1>(play(9)), std::get<1>(play(10)));
}

TEST(GameWorld, LaddersRunTheirEventsAndShipsFireBroadsides) {
    ModuleFiles files = worldFiles();
    files["maps/world.json"] = R"({"id":"world","kind":"world","legend":{".":"grass","~":"water"},
        "rows":["......","......","..~~..","..~~.."],
        "events":[{"trigger":"klimb","x":1,"y":2,"actions":[{"message":"Up the tower."}]}]})";
    Game game(loadModule(files), 1);
    // The party starts on the event's cell (1, 2), so climbing on foot runs the event and spends
    // one turn.
    Access::klimb(game);
    EXPECT_EQ(game.turn, 1);
    EXPECT_EQ(lastLines(game, 3), "Up the tower.||¢|");
    EXPECT_EQ(game.events.size(), 1u);
    Access::descend(game);
    EXPECT_EQ(lastLines(game, 3), "Descend what?||¢|");
    // Fire is refused on foot and asks for no direction; the turn count is still 1 further down.
    Access::fire(game);
    EXPECT_EQ(lastLines(game, 3), "Not here!||¢|");

    // Sets the transport directly, without a ship on the map, because firing is what is tested
    // here and not boarding.
    game.party.transport = Transport::ship;
    game.log.append("Fire-", true);
    Access::fire(game);
    press(game, Direction::east);
    EXPECT_EQ(lastLines(game, 4), "¢Fire-East|Broadsides only!||¢|");
    EXPECT_EQ(game.turn, 1);
    Access::fire(game);
    // East was refused without costing a turn, whereas north counts as a broadside for the party's
    // facing, fires and brings the count to 2.
    press(game, Direction::north);
    EXPECT_EQ(lastLines(game, 3), "Boom!||¢|");
    EXPECT_EQ(game.turn, 2);
}
