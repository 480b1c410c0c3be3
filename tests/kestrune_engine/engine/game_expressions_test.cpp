/*
 * Checks what a Game answers when an expression asks it for a name or calls a function. The tests
 * set turn, items, status or place on a game built from richModule, then ask variable for plain
 * names and call for functions and compare the ExprValue that comes back. What can't be answered
 * gives the empty value none, not an error. The last test sends whole conditions through
 * game.conditions().test, with the game itself answering the names in them.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/core/expr.hpp"
#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const ExprValue none{};
// num and str fix the kind of a value, so that a plain int or a char pointer isn't left to pick
// among the kinds an ExprValue can hold.
ExprValue num(int64_t n) {
    return n;
}
ExprValue str(const char* s) {
    return std::string(s);
}

// Two members (the second joined as the person "iva"), items, variables, two
// moons and a dungeon to stand in.
std::shared_ptr<const GameModule> richModule() {
    ModuleFiles files = townFiles();
    // x and y differ, so a mix-up would show. A torch count of 0 tells having an item from having
    // it listed.
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":3},"maps":["town"],
        "dungeons":["cellar"],
        "party":{"gold":120,"food":30,"items":{"sword":2,"torch":0},
                 "members":[{"name":"Ann","class":"fighter"},{"name":"Iva","class":"mage","sex":"female"}]}})";
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"},{"id":"int","name":"INT"}],"hpPerLevel":25,
        "moons":[{"name":"Lun","phases":8,"turnsPerPhase":10},{"name":"Sol","phases":4,"turnsPerPhase":3}]})";
    // At 25 hit points a level and level 2, Ann has 25 × 2 = 50; Iva's magic points are her int
    // times 1, so 16.
    files["classes.json"] = R"([{"id":"fighter","name":"Fighter","stats":{"str":14},"startLevel":2},
        {"id":"mage","name":"Mage","stats":{"int":16},"mp":{"stat":"int","mult":1}}])";
    files["items.json"] = R"([{"id":"sword","name":"Sword","kind":"weapon"},{"id":"torch","name":"Torch","kind":"special"}])";
    files["variables.json"] = R"([{"id":"quest","initial":3},{"id":"met","type":"bool"}])";
    files["dungeons/cellar.json"] = R"({"id":"cellar","name":"Cellar","size":4,"start":{"x":1,"y":1},
        "legend":{"#":"wall",".":"floor"},"levels":[{"rows":["####","#..#","#..#","####"]}]})";
    return loadModule(files);
}

} // namespace

// Module variables such as quest answer to their plain names just like gold or turn. met has no
// initial value and starts as false.
TEST(GameVariables, AnswerThePartyThePlaceAndTheModuleVariables) {
    Game game(richModule(), 1);
    game.turn = 17;
    struct Row {
        const char* name;
        ExprValue value;
    };
    const Row rows[] = {
        {"gold", num(120)},
        {"food", num(30)},   {"party_size", num(2)}, {"turn", num(17)},  {"level", num(2)},
        {"map", str("town")}, {"x", num(2)},         {"y", num(3)},      {"quest", num(3)},
        {"met", false},      {"nobody", none},
    };
    for (const Row& row : rows) EXPECT_EQ(game.variable(row.name), row.value) << row.name;
}

TEST(GameVariables, InsideADungeonThePlaceIsTheDungeons) {
    const auto module = richModule();
    Game game(module, 1);
    // DungeonState holds a pointer, so the instance must be the one stored in the game's map;
    // emplace returns an iterator to it.
    DungeonInstance& cellar =
        game.dungeonInstances.emplace("cellar", *module->dungeons().find("cellar")).first->second;
    game.dungeon = DungeonState{&cellar, 0, 1, 2, Direction::east};
    EXPECT_EQ(game.variable("map"), str("cellar"));
    EXPECT_EQ(game.variable("x"), num(1));
    EXPECT_EQ(game.variable("y"), num(2));
    EXPECT_TRUE(game.moonPhases().empty());
    // No moons are reported in a dungeon, so even the first one has no answer.
    EXPECT_EQ(game.call("moon", {num(0)}), none);
}

// Members count from 1 and moons from 0, so class_of(0) finds nobody while moon(0) is the first
// moon. An unknown stat of a real member is 0, but a stat of an unknown member is none.
TEST(GameCalls, AnswerEveryFunctionOfTheVocabulary) {
    Game game(richModule(), 1);
    game.party.members[1].npc = "iva";
    game.party.members[1].status = "P";
    game.turn = 25;
    struct Row {
        const char* name;
        std::vector<ExprValue> args;
        ExprValue value;
    };
    const Row rows[] = {
        {"var", {str("quest")}, num(3)},
        {"var", {str("gold")}, none},  // only the variable store
        {"var", {}, none},
        {"visited", {str("town")}, true},
        {"visited", {str("cellar")}, false},
        {"has_item", {str("sword")}, true},
        {"has_item", {str("torch")}, false},
        {"count_item", {str("sword")}, num(2)},
        {"count_item", {str("shield")}, num(0)},
        {"class_of", {num(2)}, str("mage")},
        {"class_of", {str("1")}, str("fighter")},
        {"class_of", {num(3)}, none},
        {"class_of", {num(0)}, none},
        {"in_party", {str("iva")}, true},
        {"in_party", {str("ann")}, false},
        {"stat", {num(1), str("hp")}, num(50)},
        {"stat", {num(1), str("maxhp")}, num(50)},
        {"stat", {num(2), str("mp")}, num(16)},
        {"stat", {num(1), str("level")}, num(2)},
        {"stat", {num(1), str("xp")}, num(100)},
        {"stat", {num(1), str("str")}, num(14)},
        {"stat", {num(1), str("luck")}, num(0)},
        {"stat", {num(1)}, none},
        {"stat", {num(5), str("hp")}, none},
        {"status", {num(2)}, str("P")},
        {"status", {num(9)}, none},
        {"moon", {num(0)}, num(2)},  // (25 ÷ 10) mod 8
        {"moon", {num(1)}, num(0)},  // (25 ÷ 3) mod 4 = 0, in eighths
        {"moon", {num(2)}, none},
        {"moon", {num(-1)}, none},
        {"wibble", {num(1)}, none},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(game.call(row.name, row.args), row.value) << row.name << "(" << row.args.size() << " args)";
    }
}

// Ids are compared as text, so 7 finds "7" and true finds "true". Member and moon numbers go the
// other way: true is 1, " 2 " and "0x2" are 2, and "two" is no number and finds nobody. A missing
// number acts like 0, which is no member but is the first moon.
TEST(GameCalls, ArgumentsAreReadByTheirTextFormOrAsNumbers) {
    Game game(richModule(), 1);
    game.turn = 25;
    // Ids spelled like the text forms of other values.
    game.party.items.set("7", 3);
    game.party.items.set("true", 1);
    game.party.items.set("null", 2);
    game.visited.insert("null");
    game.visited.insert("-4");
    game.party.members[1].npc = "false";
    struct Row {
        const char* name;
        std::vector<ExprValue> args;
        ExprValue value;
    };
    const Row rows[] = {
        {"count_item", {num(7)}, num(3)},
        {"has_item", {true}, true},
        {"has_item", {false}, false},
        {"count_item", {}, num(2)},       // a missing argument reads "null"
        {"count_item", {none}, num(2)},
        {"visited", {}, true},
        {"visited", {num(-4)}, true},
        {"visited", {str("TOWN")}, false},  // ids match exactly
        {"in_party", {false}, true},
        {"in_party", {}, false},
        {"var", {str(" quest")}, none},
        // Member numbers and moon entries are read as numbers.
        {"class_of", {true}, str("fighter")},
        {"class_of", {str(" 2 ")}, str("mage")},
        {"class_of", {str("0x2")}, str("mage")},
        {"class_of", {str("two")}, none},
        {"class_of", {}, none},
        {"status", {str("+1")}, str("G")},
        {"status", {}, none},
        {"moon", {false}, num(2)},
        {"moon", {}, num(2)},
        {"moon", {str("1")}, num(0)},
        // The second argument of stat is read as text, letter case counting.
        {"stat", {true, str("level")}, num(2)},
        {"stat", {num(1), str("HP")}, num(0)},
        {"stat", {num(1), none}, num(0)},
        {"stat", {num(1), num(5)}, num(0)},
        {"stat", {}, none},
        {"stat", {num(0), str("hp")}, none},
        // Names of the vocabulary match exactly.
        {"Var", {str("quest")}, none},
        {"RAND", {num(6)}, none},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(game.call(row.name, row.args), row.value) << row.name << "(" << row.args.size() << " args)";
    }
}

TEST(GameCalls, RandDrawsOnlyAboveOne) {
    Game game(richModule(), 5);
    const uint32_t before = game.rng.state();
    // None of these gives a range of more than one value: they answer 0 and leave the generator
    // alone, so later rolls stay as they were.
    for (const std::vector<ExprValue>& args :
         {std::vector<ExprValue>{num(1)}, {num(0)}, {num(-40)}, {}, {str("x")}}) {
        EXPECT_EQ(game.call("rand", args), num(0));
    }
    EXPECT_EQ(game.rng.state(), before);

    // A second generator with the same seed repeats the game's draws in order. Creating the game
    // already draws the wind, so that draw has to come first here or the rolls would not match.
    Rng expected(5);
    expected.nextInt(4);  // the wind
    const int64_t roll = expected.nextInt(6);
    EXPECT_EQ(game.call("rand", {num(6)}), num(roll));
    EXPECT_EQ(game.rng.state(), expected.state());
    // Held at 2^30.
    const int64_t big = expected.nextInt(1073741824);
    EXPECT_EQ(game.call("rand", {num(int64_t{1} << 40)}), num(big));
}

// Moons are reported in eighths whatever their own number of phases. Sol has 4, so it moves by 8 ÷
// 4 = 2 at a time and takes the values 0, 2, 4 and 6, while Lun with 8 phases keeps its phase
// number.
TEST(GameCalls, MoonPhasesAreScaledToEighths) {
    Game game(richModule(), 1);
    game.turn = 31;
    EXPECT_EQ(game.moonPhases(), (std::vector<int64_t>{3, 4}));  // 3; (10 mod 4) × 8 ÷ 4
    game.turn = 9;
    EXPECT_EQ(game.moonPhases(), (std::vector<int64_t>{0, 6}));  // 0; (3 mod 4) × 8 ÷ 4
}

// var("quest") and quest read the same variable, so the sum is 3 + 3 = 6. An unknown name has no
// value and makes the condition false instead of failing.
TEST(GameCalls, ConditionsOfModuleDataEvaluateAgainstTheGame) {
    Game game(richModule(), 1);
    struct Row {
        const char* condition;
        bool holds;
    };
    const Row rows[] = {
        {R"(gold >= 100 && has_item("sword"))", true},
        {R"(count_item("sword") == 2 && !visited("cellar"))", true},
        {R"(stat(2, "int") > 15 && class_of(2) == "mage")", true},
        {R"(var("quest") + quest == 6)", true},
        {R"(unknown_thing)", false},
    };
    for (const Row& row : rows) EXPECT_EQ(game.conditions().test(row.condition, game), row.holds) << row.condition;
}
