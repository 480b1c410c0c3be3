/*
 * Runs lists of JSON actions on a loaded Game and checks what they leave behind. The tests build a
 * module from actionFiles, start a Game and hand the list to Access::run, then read the result
 * from the party, variables, log, maps, people and vehicles. Shops, scenes and reading windows are
 * checked as queued entries of the Game. State carries over from one run to the next within a
 * test, so later lists build on earlier ones.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

// A town with variables, a second map, a shop, a cut-scene, endings and a
// harbour: water in the west half of the harbour map.
ModuleFiles actionFiles() {
    // Assigning by path replaces a file of townFiles or adds a new one.
    ModuleFiles files = townFiles();
    files["module.json"] =
        R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town","harbour"],
            "party":{"gold":30,"food":30,"members":[{"name":"Kira","class":"fighter"},{"name":"Tam","class":"fighter"}]},
            "endings":{"victory":{"text":["Won."],"cutscene":"finale"}}})";
    // "word" holds a digit as text, so that adding to a string variable can be tested.
    files["variables.json"] = R"([{"id":"count","initial":2},{"id":"flag","type":"bool"},
                                 {"id":"word","type":"string","initial":"7"}])";
    files["shops.json"] = R"([{"id":"smith","name":"Smith","kind":"weapons","stock":{"sword":10}}])";
    files["cutscenes.json"] = R"([{"id":"finale","stage":{"arena":"field"},"steps":[{"wait":0}]}])";
    files["maps/harbour.json"] =
        R"({"id":"harbour","legend":{".":"grass","~":"water"},"rows":["~~...","~~...","~~...","~~...","~~..."]})";
    return files;
}

Json parse(const char* text) {
    return Json::parse(text);
}

} // namespace

TEST(ActionRunner, TheFirstVerbKeyDecidesAndOptionsArePassedOver) {
    Game game(loadModule(actionFiles()), 1);
    // "value" before "set" is the option of "set"; of "message" and "give"
    // only the first is done.
    Access::run(game, parse(R"([{"value":9,"set":"count"},
                                {"message":"Hi {name}.","give":"sword"},
                                {"count":3,"give":"sword","message":"never"},
                                {"who":1,"text":"no verb here"}])"));
    EXPECT_EQ(game.variables["count"], ExprValue(int64_t{9}));
    // All 3 swords come from the third action: the second stopped at its message, and "count" is
    // no verb but the amount for "give".
    EXPECT_EQ(game.party.count("sword"), 3);
    EXPECT_EQ(game.log.lines(), (Lines{"¢", "Hi Kira."}));
}

TEST(ActionRunner, IfRunsOnlyItsBranchAndOnlyTheObjectsInIt) {
    Game game(loadModule(actionFiles()), 1);
    // The party starts with 30 gold, so the first condition holds. In its branch "text" and 7 are
    // no objects and are skipped, while the add between them lifts count from 2 to 7. A false
    // condition without "else" does nothing, and a blank one counts as true.
    Access::run(game, parse(R"([{"if":"gold > 10","message":"not this","then":["text",{"add":"count","value":5},7],
                                 "else":[{"message":"nor this"}]},
                                {"if":"gold > 100","then":[{"message":"no"}],"else":[{"message":"poor"}]},
                                {"if":"gold > 100","then":[{"message":"no"}]},
                                {"if":"  ","then":[{"message":"blank holds"}],"else":"not a list"}])"));
    EXPECT_EQ(game.variables["count"], ExprValue(int64_t{7}));
    EXPECT_EQ(game.log.lines(), (Lines{"¢", "poor", "blank holds"}));
}

TEST(ActionRunner, GoldAndFoodStayWithinRangeAndVariablesKeepTheirTypes) {
    Game game(loadModule(actionFiles()), 1);
    // Gold is cut to 9999 and food, 30 - 50, stops at 0. The text "no" is not empty, so the flag
    // becomes true. "7" is read as a number, raised by 1 and stored as text again. An add without
    // a value leaves count at 2.
    Access::run(game, parse(R"([{"set":"gold","value":12000},{"add":"food","value":-50},
                                {"set":"flag","value":"no"},{"add":"word","value":1},
                                {"set":"unknown","value":3},{"add":"count"}])"));
    EXPECT_EQ(game.party.gold, 9999);
    EXPECT_EQ(game.party.food, 0);
    EXPECT_EQ(game.variables["flag"], ExprValue(true));
    EXPECT_EQ(game.variables["word"], ExprValue(std::string("8")));
    EXPECT_EQ(game.variables["count"], ExprValue(int64_t{2}));
    // Each value is turned into the type of its variable: 0 into false, 2.5 into text, and a list,
    // which has no number, into 0.
    Access::run(game, parse(R"([{"set":"flag","value":0},{"set":"word","value":2.5},{"set":"count","value":[1]}])"));
    EXPECT_EQ(game.variables["flag"], ExprValue(false));
    EXPECT_EQ(game.variables["word"], ExprValue(std::string("2.5")));
    EXPECT_EQ(game.variables["count"], ExprValue(int64_t{0}));
}

TEST(ActionRunner, HugeAmountsSaturateInsteadOfOverflowing) {
    Game game(loadModule(actionFiles()), 1);
    // 9223372036854775807 is INT64_MAX, so a plain addition to the 30 gold or a further 5 swords
    // would overflow. Taking a negative count adds: the first take brings gem to the maximum and
    // the second must stay there.
    Access::run(game, parse(R"([{"add":"gold","value":9223372036854775807},
                                {"give":"sword","count":9223372036854775807},{"give":"sword","count":5},
                                {"take":"gem","count":-9223372036854775807},{"take":"gem","count":-9223372036854775807},
                                {"heal":9223372036854775807}])"));
    EXPECT_EQ(game.party.gold, 9999);
    EXPECT_EQ(game.party.count("sword"), INT64_MAX);
    EXPECT_EQ(game.party.count("gem"), INT64_MAX);
    EXPECT_EQ(game.party.members[0].hp, game.party.members[0].maxHp);
}

TEST(ActionRunner, ItemsCountUpAndAreTakenAway) {
    Game game(loadModule(actionFiles()), 1);
    Access::run(game, parse(R"([{"give":"sword","count":2},{"take":"sword"},{"give":"gem","count":-2},
                                {"give":"potion"},{"take":"potion","count":5}])"));
    EXPECT_EQ(game.party.count("sword"), 1);
    // Nothing checks that an item exists; a negative gift stays.
    EXPECT_EQ(game.party.count("gem"), -2);
    // Taking 5 of 1 potion removes the entry instead of leaving it at -4.
    EXPECT_FALSE(game.party.items.contains("potion"));
}

TEST(ActionRunner, HealingSparesTheDeadAndStaysWithinMaximum) {
    Game game(loadModule(actionFiles()), 1);
    PartyMember& kira = game.party.members[0];
    PartyMember& tam = game.party.members[1];
    kira.maxHp = 10;
    kira.hp = 3;
    tam.status = "D";
    tam.hp = 0;
    Access::run(game, parse(R"([{"heal":5}])"));
    EXPECT_EQ(kira.hp, 8);
    Access::run(game, parse(R"([{"heal":-20}])"));
    // A negative heal stops at 0, here 8 - 20, and leaves the status alone, so the next heal still
    // reaches Kira.
    EXPECT_EQ(kira.hp, 0);
    EXPECT_EQ(kira.status, "G");
    // true stands for a full heal, from 0 to the maximum of 10.
    Access::run(game, parse(R"([{"heal":true}])"));
    EXPECT_EQ(kira.hp, 10);
    Access::run(game, parse(R"([{"heal":"all"}])"));
    EXPECT_EQ(tam.hp, 0);
    EXPECT_EQ(tam.status, "D");
}

TEST(ActionRunner, TilesChangeOnTheNamedOrCurrentMap) {
    Game game(loadModule(actionFiles()), 1);
    Access::run(game, parse(R"([{"set_tile":{"x":1,"y":1,"tile":"water"}},
                                {"set_tile":{"map":"harbour","x":4,"y":0,"tile":"water"}},
                                {"set_tile":{"map":"nowhere","x":0,"y":0,"tile":"water"}},
                                {"set_tile":{"x":9,"y":9,"tile":"water"}}])"));
    EXPECT_EQ(game.current->tileAt(1, 1), "water");
    ASSERT_TRUE(game.maps.contains("harbour"));
    EXPECT_EQ(game.maps.at("harbour").tileAt(4, 0), "water");
    EXPECT_FALSE(game.maps.contains("nowhere"));
    // Only changed cells are written, under the key "x,y". The change at (9,9) left no entry.
    EXPECT_EQ(game.current->toJson().dump(), R"({"1,1":"water"})");
}

TEST(ActionRunner, EndingsShopsPeopleAndScenesAreQueued) {
    Game game(loadModule(actionFiles()), 1);
    // None of these ids exists in the module, and each action is passed over without an error.
    Access::run(game, parse(R"([{"end_game":"win"},{"shop":"nobody"},{"cutscene":"none"}])"));
    EXPECT_EQ(game.ending, std::nullopt);
    EXPECT_EQ(game.queuedShop, std::nullopt);
    EXPECT_TRUE(game.sceneQueue.empty());
    Access::run(game, parse(R"([{"end_game":"victory"},{"end_game":"defeat"},{"shop":"smith"},{"cutscene":"finale"}])"));
    EXPECT_EQ(game.ending, "victory");
    EXPECT_EQ(game.queuedShop, "smith");
    // "finale" is queued twice: first by the victory ending, which names it as its cut-scene, then
    // by the cutscene action.
    EXPECT_EQ(game.sceneQueue, (std::deque<std::string>{"finale", "finale"}));
}

TEST(ActionRunner, PeopleRemovedForEverStayAway) {
    ModuleFiles files = actionFiles();
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."],
        "npcs":[{"id":"ann","name":"Ann","x":1,"y":1},{"id":"bob","name":"Bob","x":3,"y":1}]})";
    Game game(loadModule(files), 1);
    Access::run(game, parse(R"([{"remove_npc":"ann"},{"forever":true,"remove_npc":"bob"}])"));
    EXPECT_TRUE(game.npcs.empty());
    // Leaving the town and coming back brings Ann in again, as she was removed only for the visit;
    // "forever" keeps Bob away.
    game.teleport("harbour", 3, 3);
    game.teleport("town", 2, 2);
    ASSERT_EQ(game.npcs.size(), 1u);
    EXPECT_EQ(game.npcs[0]->def.id, "ann");
}

TEST(ActionRunner, VehiclesTakeTheNearestFreeCellTheyMayStandOn) {
    Game game(loadModule(actionFiles()), 1);
    // On water at once; on grass the ship goes to the nearest water, in ring
    // order (row by row, then column by column).
    Access::run(game, parse(R"([{"vehicle":{"kind":"ship","map":"harbour","x":0,"y":2,"facing":"north"}},
                                {"vehicle":{"kind":"ship","map":"harbour","x":3,"y":2}},
                                {"vehicle":{"kind":"ship","map":"harbour","x":0,"y":2}},
                                {"vehicle":{"kind":"cart","map":"harbour","x":0,"y":0}},
                                {"vehicle":{"kind":"ship","map":"nowhere","x":0,"y":0}}])"));
    // The unknown kind "cart" and the unknown map add nothing, so five actions give three ships.
    ASSERT_EQ(game.vehicles.size(), 3u);
    EXPECT_EQ((std::tuple(game.vehicles[0].x, game.vehicles[0].y, game.vehicles[0].facing)),
              (std::tuple(int64_t{0}, int64_t{2}, Direction::north)));
    // Around (3,2) the first ring covers columns 2 to 4, which are all grass. The second begins in
    // row 0 at column 1, which is water. West is the facing when none is given.
    EXPECT_EQ((std::tuple(game.vehicles[1].x, game.vehicles[1].y, game.vehicles[1].facing)),
              (std::tuple(int64_t{1}, int64_t{0}, Direction::west)));
    // The first ship already holds (0,2). In the ring around it (-1,1) is off the map, so (0,1) is
    // the first free water.
    EXPECT_EQ((std::tuple(game.vehicles[2].x, game.vehicles[2].y)), (std::tuple(int64_t{0}, int64_t{1})));

    // A ship in the middle of a town of grass finds no water within 4 cells.
    Access::run(game, parse(R"([{"vehicle":{"kind":"ship","map":"town","x":2,"y":2}}])"));
    EXPECT_EQ(game.vehicles.size(), 3u);
}

TEST(ActionRunner, AFightWithoutACountDrawsItsSize) {
    Game game(loadModule(with(actionFiles(), "monsters.json", R"([{"id":"rat","name":"Rat","group":[2,5]}])")), 1);
    // A copy taken before the fights. Replaying the expected draws on it must lead to the same
    // state, which shows how many draws the game made.
    Rng expected = game.rng;
    // One rat without a count; an unknown monster draws nothing either.
    Access::run(game, parse(R"([{"combat":"rat"},{"combat":"ghost","count":0}])"));
    EXPECT_EQ(game.rng.state(), expected.state());
    Access::run(game, parse(R"([{"combat":"rat","count":0}])"));
    // A count of 0 asks for a drawn size: one draw within the rat's group of 2 to 5.
    expected.range(2, 5);
    EXPECT_EQ(game.rng.state(), expected.state());
}

TEST(ActionRunner, ReadOpensAWindowOfFilledParagraphs) {
    Game game(loadModule(actionFiles()), 1);
    // The first action has neither text nor a named image and opens no window, so only two are
    // left.
    Access::run(game, parse(R"([{"read":"Sign","image":""},{"read":5,"text":"Dear {name},\n\nhello."},
                                {"read":"Map","image":"old_map"}])"));
    ASSERT_EQ(game.readers.size(), 2u);
    // A blank line splits the text into paragraphs, and {name} becomes the first member's name.
    EXPECT_EQ(game.readers[0].paragraphs, (Lines{"Dear Kira,", "hello."}));
    EXPECT_EQ(game.readers[0].image, std::nullopt);
    EXPECT_TRUE(game.readers[1].paragraphs.empty());
    EXPECT_EQ(game.readers[1].image, "old_map");
}

TEST(ActionRunner, ValuesOfTheWrongTypeAreTypeErrors) {
    Game game(loadModule(actionFiles()), 1);
    // Each action runs in a list of its own, so that one throw can't hide the next. "set" without
    // a value is an error, although "add" without one is accepted.
    for (const char* bad : {R"({"give":5})", R"({"teleport":"town"})", R"({"teleport":{"x":1}})", R"({"set":"count"})",
                            R"({"heal":null})", R"({"set_tile":{"x":1,"y":1}})", R"({"vehicle":{"kind":"ship"}})"}) {
        EXPECT_THROW(Access::run(game, Json::array({Json::parse(bad)})), std::runtime_error) << bad;
    }
}

TEST(ActionRunner, ConditionsAreParsedOnceAndTheirErrorsPassOut) {
    Game game(loadModule(actionFiles()), 1);
    EXPECT_TRUE(ActionRunner::test(std::nullopt, game));
    EXPECT_TRUE(ActionRunner::test(" \t", game));
    EXPECT_TRUE(ActionRunner::test("gold == 30", game));
    // Parsed conditions are kept in the game, so testing the same text again must not add an
    // entry.
    const std::size_t kept = game.conditions().size();
    EXPECT_TRUE(ActionRunner::test("gold == 30", game));
    EXPECT_EQ(game.conditions().size(), kept);
    EXPECT_THROW(ActionRunner::test("gold ==", game), ExprError);
    // The text that failed to parse was not kept.
    EXPECT_EQ(game.conditions().size(), kept);
}
