/*
 * Pins down where plot building puts events, plinths and foes in the 11 by 11 rooms of a dungeon,
 * and what ids, names and words it makes for the things it adds. The tests build a small module in
 * memory, wrap it in a bench and call the builder through its test access, then read the changed
 * JSON files back. Rooms are drawn as an open hall or a one-column shaft, whose few candidate
 * cells make results predictable. Where chance decides, a test copies the builder's random
 * generator beforehand and compares outcomes or states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/rng_gen.hpp"
#include "tests/kestrune_engine/gen/plot_builder_test_access.hpp"
#include "tests/kestrune_engine/gen/plot_fixture.hpp"

namespace kestrune {
namespace {

using A = PlotBuilderTestAccess;
using testing::genModule;
using testing::plotBench;
using testing::room;

using Rows = std::vector<std::string>;
using Words = std::vector<std::string>;

// The keys come in the object's own iteration order, so comparing them with a Words list checks
// the order of the keys as well as their presence.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Walls all round, floor inside, a doorway in the middle of the south wall.
const Rows kHall = {"###########", "#.........#", "#.........#", "#.........#", "#.........#", "#.........#",
                    "#.........#", "#.........#", "#.........#", "#.........#", "#####.#####"};

// Floor only in the column above the south doorway, from row `top` down.
Rows shaft(int top) {
    // Eleven wall rows, then column 5 is opened: shaft(7) has floor from (5,7) to (5,10). Free
    // cells are looked for in rows 2 to 7, so `top` sets how many there are: 8 gives none, 7 gives
    // one, 6 gives two.
    Rows rows(11, "###########");
    for (int y = top; y <= 10; ++y) rows[static_cast<std::size_t>(y)][5] = '.';
    return rows;
}

GenFiles withDungeon(const Json& rooms) {
    GenFiles module = genModule();
    // The list entry and the file belong together under one id. The assignment replaces the former
    // list, which leaves crypt as the one listed dungeon.
    module["module.json"]["dungeons"] = Json::array({"crypt"});
    module["dungeons/crypt.json"] = Json{{"id", "crypt"}, {"name", "The Crypt"}, {"rooms", rooms}};
    return module;
}

// An event with nothing but a position, which is enough to make its cell count as taken.
Json at(int64_t x, int64_t y) { return Json{{"x", x}, {"y", y}}; }

TEST(PlotPlaces, FloorIsWhatAPersonMayStandOn) {
    GenFiles module = genModule();
    // Both extra tiles carry the walk flag and must still be refused as floor: the sign has a
    // special, while trap_spike has nothing but its id to set it apart.
    module["tiles.json"]["tiles"].push_back(Json::parse(R"({"id":"sign","flags":["walk"],"special":"sign"})"));
    module["tiles.json"]["tiles"].push_back(Json::parse(R"({"id":"trap_spike","flags":["walk"]})"));
    auto bench = plotBench(module);
    struct Case {
        Json legend;
        std::set<char16_t> floor;
    };
    // With an empty legend '.' is floor. The second legend does not name '.', and then it is not
    // floor. The third shows that two characters for the same tile both count.
    const Case cases[] = {
        {Json::object(), {u'.'}},
        {Json{{"g", "grass"}, {"s", "sign"}, {"t", "trap_spike"}, {"#", "wall"}}, {u'g'}},
        {Json{{".", "grass"}, {",", "grass"}, {"#", "wall"}, {"s", "sign"}}, {u'.', u','}},
    };
    for (const Case& c : cases) {
        Json r = room("r", kHall, c.legend);
        EXPECT_EQ(A::floorChars(bench.b(), r), c.floor) << c.legend.dump();
    }
}

TEST(PlotPlaces, FreeCellsLieOnReachedFloorWithFreeFloorSouthOfThem) {
    auto bench = plotBench();
    Rows closed = kHall;
    // Row 10 holds the hall's one doorway. Walled up, it leaves the inside open but out of reach,
    // so no cell qualifies.
    closed[10] = "###########";
    EXPECT_EQ(A::freeCell(bench.b(), room("r", closed)), std::nullopt) << "no doorway";

    // Row 7 reached only from the west edge: nothing south of it to step from.
    Rows ledge(11, "###########");
    ledge[7] = "......#####";
    EXPECT_EQ(A::freeCell(bench.b(), room("r", ledge)), std::nullopt);

    // Read before the call, because a draw changes the state. A needless draw for a single
    // candidate would shift later random choices made from the same seed.
    const uint32_t before = A::rng(bench.b()).state();
    EXPECT_EQ(A::freeCell(bench.b(), room("r", shaft(7))), (Position{5, 7}));
    EXPECT_EQ(A::rng(bench.b()).state(), before) << "one candidate draws nothing";

    // shaft(6) offers (5,6) and (5,7). The event on (5,8) takes away the free floor south of
    // (5,7), while (5,6) still has (5,7) free below it.
    Json busy = room("r", shaft(6));
    busy["events"] = Json::array({at(5, 8)});
    EXPECT_EQ(A::freeCell(bench.b(), busy), (Position{5, 6}));
    busy["events"] = Json::array({at(5, 6), at(5, 7)});
    EXPECT_EQ(A::freeCell(bench.b(), busy), std::nullopt);

    // The hall: rows 2 to 7, columns 2 to 8.
    for (int i = 0; i < 20; ++i) {
        const auto cell = A::freeCell(bench.b(), room("r", kHall));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->x >= 2 && cell->x <= 8 && cell->y >= 2 && cell->y <= 7);
    }
}

TEST(PlotPlaces, HiddenThingsGoToAShuffledOrdinaryRoomFirst) {
    const Json rooms = Json::array({room("a_boss", shaft(7)), room("b", kHall), room("c", shaft(7))});
    auto bench = plotBench(withDungeon(rooms));
    // A copy, so that trying the shuffle here leaves the builder's own state alone. The order
    // holds positions among the two ordinary rooms, 0 for b and 1 for c; a_boss is left out
    // although it comes first in the file.
    Rng expected = A::rng(bench.b());
    std::vector<int> order = {0, 1};
    RngGen::shuffle(expected, order);
    const auto chosen = A::find(bench.b(), "crypt", Json::array({Json{{"give", "gem"}}}));
    // In b the cell is one more random pick, so the room alone is checked. The shaft of c has a
    // single candidate, which fixes the cell too.
    if (order[0] == 0) {
        EXPECT_EQ(chosen.room, "b");
    } else {
        EXPECT_EQ(chosen.room, "c");
        EXPECT_EQ(chosen.cell, (Position{5, 7}));
    }
    // Here the index counts through the full room list, where a_boss sits at 0, b at 1 and c at 2.
    const Json& placed = bench.file("dungeons/crypt.json")["rooms"][chosen.room == "b" ? 1 : 2]["events"];
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(keysOf(placed[0]), (Words{"trigger", "x", "y", "once", "actions"}));
    EXPECT_EQ(placed[0]["trigger"], "step");
    EXPECT_EQ(placed[0]["once"], true);

    // Only the boss room has a cell; one shuffle draw for the two others.
    auto boss = plotBench(withDungeon(Json::array({room("x", kHall), room("y", kHall), room("z_boss", shaft(7))})));
    // A reference into the builder's own file: doorways walled up through it are seen by the
    // roomCell calls that follow.
    Json& crypt = A::dungeon(boss.b(), "crypt");
    crypt["rooms"][0]["rows"][10] = "###########";
    crypt["rooms"][1]["rows"][10] = "###########";
    // Shuffling two rooms costs one nextInt(2). The single cell of the boss room must add no
    // further draw, or the two states would differ.
    Rng once = A::rng(boss.b());
    once.nextInt(2);
    EXPECT_EQ(A::roomCell(boss.b(), "crypt").room, "z_boss");
    EXPECT_EQ(A::rng(boss.b()).state(), once.state());

    crypt["rooms"][2]["rows"][10] = "###########";
    // Caught by hand because the message text is part of the check; FAIL ends the test if the call
    // returns.
    try {
        A::roomCell(boss.b(), "crypt");
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "no free cell in the rooms of crypt");
    }
}

// Both calls land on (4,1) of the boss room, the middle one of three, and share its event. Later
// actions go in front of earlier ones, so the gem given first ends up last in the list.
TEST(PlotPlaces, EveryPlinthOfADungeonSharesOneEvent) {
    auto bench =
        plotBench(withDungeon(Json::array({room("hall", kHall), room("crypt_boss", kHall), room("end", kHall)})));
    const Json first = Json::array({Json{{"give", "gem"}}});
    const Json second = Json::array({Json{{"message", "Here."}}, Json{{"give", "key"}}});
    EXPECT_EQ(A::plinth(bench.b(), "crypt", first), (Position{4, 1}));
    EXPECT_EQ(A::plinth(bench.b(), "crypt", second), (Position{4, 1}));
    const Json& events = bench.file("dungeons/crypt.json")["rooms"][1]["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["actions"], Json::parse(R"([{"message":"Here."},{"give":"key"},{"give":"gem"}])"));
}

TEST(PlotPlaces, ThePlinthCellPrefersTheCellBeforeTheBackWall) {
    auto bench = plotBench();
    // An event there already takes the plinth, floor or not.
    Json walled = room("r", shaft(7));
    walled["events"] = Json::array({at(4, 1)});
    EXPECT_EQ(A::plinthCell(bench.b(), walled), (Position{4, 1}));
    // Otherwise a free cell, when (4,1) and (4,2) are not both floor.
    EXPECT_EQ(A::plinthCell(bench.b(), room("r", shaft(7))), (Position{5, 7}));
    // The floor starts at row 8, below the last row a free cell may lie in, so neither the
    // plinth's own cell nor the fallback exists. The message has to name the room.
    Rows shallow = shaft(8);
    try {
        A::plinthCell(bench.b(), room("deep", shallow));
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "no free cell in room deep");
    }
}

// A room whose id ends in _boss wins even from the middle of the list; without one the last room
// is taken. The bare string "stray" stands for an entry that is not an object and must not upset
// the search.
TEST(PlotPlaces, TheBossRoomIsNamedSoOrTheLast) {
    auto named = plotBench(withDungeon(Json::array({room("a", kHall), room("b_boss", kHall), room("c", kHall)})));
    EXPECT_EQ(A::bossRoom(named.b(), "crypt")["id"], "b_boss");
    auto last = plotBench(withDungeon(Json::array({room("a", kHall), "stray", room("c", kHall)})));
    EXPECT_EQ(A::bossRoom(last.b(), "crypt")["id"], "c");
    auto empty = plotBench(withDungeon(Json::array()));
    EXPECT_THROW(A::bossRoom(empty.b(), "crypt"), GenStateError);
}

// In the empty hall the villain gets (5,2). With a monster there and an event on (4,2) he moves to
// (6,2). The shaft is wall all along row 2, and its floor further down is no substitute.
TEST(PlotPlaces, TheVillainStandsOnTheFirstFreeFoeCell) {
    auto bench = plotBench();
    Json r = room("r", kHall);
    EXPECT_EQ(A::foeCell(bench.b(), r), (Position{5, 2}));
    r["monsters"] = Json::array({Json{{"monster", "rat"}, {"x", 5}, {"y", 2}}});
    r["events"] = Json::array({at(4, 2)});
    EXPECT_EQ(A::foeCell(bench.b(), r), (Position{6, 2}));
    EXPECT_EQ(A::foeCell(bench.b(), room("r", shaft(6))), std::nullopt);
}

TEST(PlotPlaces, TheVillainIsStrongerThanTheModulesStrongestMonster) {
    struct Case {
        const char* monsters;
        Json hp;
        Json damage;
    };
    // Without a hostile monster the defaults 60 to 75 and 4 to 8 apply, and the peaceful ghost's
    // 900 hp do not count. The upper hp is five quarters of the lower, rounded down: 75 gives 93.
    // The imp row shows that the default damage is no lower bound, since it yields 3 to 6.
    const Case cases[] = {
        {R"([])", {60, 75}, {4, 8}},
        {R"([{"id":"ghost","flags":["peaceful"],"hp":[900,900]}])", {60, 75}, {4, 8}},
        {R"([{"id":"giant","hp":[200,300],"damage":[10,12]}])", {400, 500}, {8, 17}},
        {R"([{"id":"imp","hp":[20,30],"damage":[2,3]}])", {75, 93}, {3, 6}},
    };
    for (const Case& c : cases) {
        GenFiles module = genModule();
        module["monsters.json"]["monsters"] = Json::parse(c.monsters);
        auto bench = plotBench(module);
        A::villainMonster(bench.b(), "hollow_crown", "Hollow Crown", "monster_skeleton", 3);
        const Json& villain = bench.file("monsters.json")["monsters"].back();
        EXPECT_EQ(villain["hp"], c.hp) << c.monsters;
        EXPECT_EQ(villain["damage"], c.damage) << c.monsters;
        EXPECT_EQ(keysOf(villain),
                  (Words{"id", "name", "sprite", "hp", "xp", "damage", "hit", "defense", "flags", "group", "gold"}));
        // These values are the same for the four monster lists, so they do not depend on the
        // module's strongest monster.
        EXPECT_EQ(villain["xp"], 150);
        EXPECT_EQ(villain["defense"], 5);
        EXPECT_EQ(villain["gold"], Json::array({150, 300}));
        EXPECT_EQ(villain["flags"], Json::array({"boss"}));
    }
}

TEST(PlotPlaces, NewItemsAndVariables) {
    auto bench = plotBench();
    // Short names have at most ten characters. A fitting name stays whole, as "Moon Shard" with
    // exactly ten; "Crystal" stands for its long name; a long single word is cut. "An" is not used
    // for "An Ox of Ur", which loses its eleventh character instead.
    const std::pair<const char*, const char*> shortNames[] = {{"Crystal of the Deep Vaults", "Crystal"},
                                                              {"Ironbarkwoodstaff", "Ironbarkwo"},
                                                              {"An Ox of Ur", "An Ox of U"},
                                                              {"Moon Shard", "Moon Shard"}};
    for (const auto& [name, shortName] : shortNames) {
        const std::string id = A::newItem(bench.b(), name, "A thing.");
        EXPECT_EQ(bench.file("items.json")["items"].back()["short"], shortName) << id;
    }
    // The id comes from the name in lower case, with _2 added when it is taken. An id passed as
    // the last argument is used as it stands.
    EXPECT_EQ(A::newItem(bench.b(), "Sword", "Sharp."), "sword_2");
    EXPECT_EQ(A::newItem(bench.b(), "Silver locket", "Lost.", "locket_ann"), "locket_ann");
    const Json& item = bench.file("items.json")["items"].back();
    EXPECT_EQ(keysOf(item), (Words{"id", "name", "kind", "short", "use"}));
    EXPECT_EQ(item["use"], Json::parse(R"([{"message":"Lost."}])"));
    EXPECT_EQ(A::itemName(bench.b(), "locket_ann"), "Silver locket");

    // Variables get the prefix plot_ and the same kind of suffix, even when the second one has
    // another type. The initial value follows the type: false for bool, 0 for int.
    EXPECT_EQ(A::newVar(bench.b(), "freed", "bool", "Freed."), "plot_freed");
    EXPECT_EQ(A::newVar(bench.b(), "freed", "int", "Freed again."), "plot_freed_2");
    const Json& vars = bench.file("variables.json")["variables"];
    EXPECT_EQ(keysOf(vars[0]), (Words{"id", "type", "initial", "description"}));
    EXPECT_EQ(vars[0]["initial"], false);
    EXPECT_EQ(vars[1]["initial"], 0);
    EXPECT_EQ(A::varType(bench.b(), "plot_freed"), "bool");

    try {
        A::itemName(bench.b(), "ghost");
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "no item \"ghost\"");
    }
    try {
        A::varType(bench.b(), "ghost");
        FAIL() << "no error";
    } catch (const GenStateError& e) {
        EXPECT_STREQ(e.what(), "no variable \"ghost\"");
    }
}

TEST(PlotPlaces, WordsForTexts) {
    // The results fit the longest word in lower case, with the hyphen as a break: "stone" has five
    // letters against four in "moon" and "avar". On a tie the first word wins, and a lone short
    // word is still used.
    EXPECT_EQ(A::wordFor("The Moon-Stone of Avar"), "stone");
    EXPECT_EQ(A::wordFor("Gold Ring"), "gold");
    EXPECT_EQ(A::wordFor("Ox"), "ox");
    // A leading "the" is passed over in favour of the next word, unless it is the whole text.
    EXPECT_EQ(A::upFirstWord("the Hollow Crown"), "the HOLLOW Crown");
    EXPECT_EQ(A::upFirstWord("silver harp"), "SILVER harp");
    EXPECT_EQ(A::upFirstWord("The"), "THE");
    EXPECT_EQ(A::list({}), "");
    EXPECT_EQ(A::list({"x"}), "x");
    EXPECT_EQ(A::list({"x", "y"}), "x and y");
    EXPECT_EQ(A::list({"x", "y", "z"}), "x, y and z");
    EXPECT_EQ(A::cap("silver locket"), "Silver locket");
    EXPECT_EQ(A::cap(""), "");

    GenFiles module = genModule();
    module["maps/world.json"]["wrap"] = true;
    // On a width of 40, going from x = 0 to x = 30 takes 30 steps east but 40 - 30 = 10 west, so
    // the wrapping map turns the answer round.
    module["maps/world.json"]["width"] = 40;
    auto bench = plotBench(module);
    EXPECT_EQ(A::dir(bench.b(), {0, 0}, {30, 0}), "west") << "the short way round a wrapping world";
}

} // namespace
} // namespace kestrune
