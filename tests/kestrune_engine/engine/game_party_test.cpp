/*
 * Covers the make-up of the party: people joining and leaving, the marching order, readied gear
 * and the status sheets. partyFiles builds one module with three members, a few classes and items,
 * and people on two maps; run feeds script actions to the game, while type, press, enter and
 * escape play the keyboard. Members are held by index, counted from 0, but the player types them
 * from 1. Several checks turn on that index, because the fight and the open sheet refer to members
 * by it too.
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

const std::string kThree =
    R"([{"name":"Kira","class":"fighter"},{"name":"Tam","class":"mage"},{"name":"Lu","class":"fighter"}])";

// Fighters use swords and coats, mages only staves; Mira (a mage) and Bo
// (no class, "He") stand in town, Ada on another map.
ModuleFiles partyFiles(const std::string& members = kThree, const std::string& extraRules = "") {
    // extraRules is spliced in after the stats array, before the closing brace, so it has to begin
    // with a comma, as in ,"partyMax":5. members is the text of a whole JSON array.
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town","farm"],
        "party":{"members":)" + members + "}}";
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"},{"id":"int","name":"INT"}])" + extraRules + "}";
    files["classes.json"] = R"([{"id":"fighter","name":"Fighter","weapons":["sword","club"],"armour":["*"]},
        {"id":"mage","name":"Mage","weapons":["staff"],"stats":{"int":12},"mp":{"stat":"int","mult":1}},
        {"id":"sage","name":"Sage","startLevel":6,"weapons":["staff"]}])";
    files["items.json"] = R"([{"id":"sword","name":"Sword","kind":"weapon"},{"id":"staff","name":"Staff","kind":"weapon"},
        {"id":"club","name":"Club","kind":"weapon"},{"id":"coat","name":"Coat","kind":"armour"}])";
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass"},"rows":[".....",".....",".....",".....","....."],
        "npcs":[{"id":"mira","name":"Mira","pronoun":" She ","x":0,"y":0,"joinClass":"mage"},
                {"id":"bo","name":"Bo","pronoun":"He","x":4,"y":4},
                {"id":"old","name":"Old","pronoun":"they","x":4,"y":0,"joinClass":"sage"}]})";
    files["maps/farm.json"] = R"({"id":"farm","legend":{".":"grass"},"rows":["..."],
        "npcs":[{"id":"ada","name":"Ada","pronoun":"she","x":1,"y":0}]})";
    return files;
}

void run(Game& game, const std::string& actions) {
    Access::run(game, Json::parse(actions));
}

// n is capped at the number of lines; without that a short log would put the start before begin().
Lines tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    return Lines(lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
}

} // namespace

TEST(GameParty, JoiningAtTheLeadersLevel) {
    const auto module = loadModule(partyFiles());
    Game game(module, 1);
    // Raised by hand so that "leader" asks for something other than level 1.
    game.party.members[0].level = 5;
    const std::size_t sounds = game.events.size();
    run(game, R"([{"join":"mira","level":"leader"}])");
    ASSERT_EQ(game.party.members.size(), 4u);
    const PartyMember& mira = game.party.members.back();
    EXPECT_EQ(mira.name, "Mira");
    EXPECT_EQ(mira.classId, "mage");
    EXPECT_EQ(mira.sex, "female");
    EXPECT_EQ(mira.npc, "mira");
    EXPECT_EQ(mira.level, 5);
    // The table is indexed from 0, so level 5 reads entry 4.
    EXPECT_EQ(mira.xp, module->rules().xp[4]);
    EXPECT_EQ(mira.maxHp, 500);
    EXPECT_EQ(mira.hp, 500);
    // Four levels of stat gains, each 1..3, on top of the class's 12.
    EXPECT_GE(mira.stat("int"), 16);
    EXPECT_LE(mira.stat("int"), 24);
    // Compared with the maximum worked out from Mira as she now stands, because the random gains
    // in int decide it.
    EXPECT_EQ(mira.mp, mira.maxMp(*module));
    EXPECT_EQ(tail(game, 1), Lines{"Mira joins you!"});
    EXPECT_EQ(game.events.size(), sounds + 1);
    // Taken off the map.
    const auto person = std::find_if(game.npcs.begin(), game.npcs.end(), [](const auto& n) { return n->def.id == "mira"; });
    ASSERT_NE(person, game.npcs.end());
    // The person stays in the list and is merely marked absent, which lets a later leave put the
    // same person back.
    EXPECT_FALSE((*person)->present);

    // Once only; an unknown person does nothing.
    run(game, R"([{"join":"mira"},{"join":"nobody"}])");
    EXPECT_EQ(game.party.members.size(), 4u);
}

TEST(GameParty, JoiningLevelsClassesAndAFullParty) {
    // Three members and a limit of 5 leave two places: Old and Ada take them, so Bo is the one
    // refused.
    Game game(loadModule(partyFiles(kThree, R"(,"partyMax":5)")), 1);
    // A class that starts above the level asked for keeps its own level.
    run(game, R"([{"join":"old","level":2}])");
    EXPECT_EQ(game.party.members.back().level, 6);
    EXPECT_EQ(game.party.members.back().sex, "other");
    // No join class: the module's first class. A person of another map is
    // found there.
    run(game, R"([{"join":"ada","level":"high"}])");
    EXPECT_EQ(game.party.members.back().classId, "fighter");
    // "high" is neither a number nor "leader", so the level falls back to 1.
    EXPECT_EQ(game.party.members.back().level, 1);
    run(game, R"([{"join":"bo"}])");
    EXPECT_EQ(game.party.members.size(), 5u);
    EXPECT_EQ(tail(game, 1), Lines{"Your party is full!"});

    // Without any class the member is a fighter.
    ModuleFiles bare = partyFiles(R"([{"name":"Kira","class":"x"}])");
    bare["classes.json"] = "[]";
    // The second argument lets the module load although class "x" is defined nowhere.
    Game lone(loadModule(bare, true), 1);
    run(lone, R"([{"join":"bo"}])");
    EXPECT_EQ(lone.party.members.back().classId, "fighter");
    EXPECT_EQ(lone.party.members.back().sex, "male");
}

TEST(GameParty, LeavingReturnsGearAndKeepsTheFightInOrder) {
    const auto module = loadModule(partyFiles());
    Game game(module, 1);
    run(game, R"([{"join":"bo"},{"join":"ada"}])");
    // Bound to slot 3 of the vector, so use it before the leave below: afterwards that slot holds
    // Ada.
    PartyMember& bo = game.party.members[3];
    bo.weapon = "club";
    bo.armour = "coat";
    game.combat.emplace(std::make_shared<ArenaDef>(*module->arenas().find("field")));
    // The column equals the old index, so the expected cells show who moved to which key.
    for (int64_t i = 0; i < 5; ++i) game.combat->cells.set(i, Position{i, 9});
    game.combat->actor = 4;
    game.sheet = 0;

    run(game, R"([{"leave":"bo"}])");
    ASSERT_EQ(game.party.members.size(), 4u);
    EXPECT_EQ(game.party.members[3].name, "Ada");
    EXPECT_EQ(game.party.count("club"), 1);
    EXPECT_EQ(game.party.count("coat"), 1);
    EXPECT_EQ(game.combat->actor, 3);  // Ada acts on under her new index
    std::vector<std::pair<int64_t, Position>> cells(game.combat->cells.begin(), game.combat->cells.end());
    // Bo's entry {3, 9} is gone and Ada's key drops from 4 to 3, while her position {4, 9} stays:
    // the numbers shift, not the people on the field.
    EXPECT_EQ(cells, (std::vector<std::pair<int64_t, Position>>{
                         {0, {0, 9}}, {1, {1, 9}}, {2, {2, 9}}, {3, {4, 9}}}));
    // An open sheet is closed, since its number may now mean another page.
    EXPECT_EQ(game.sheet, std::nullopt);
    EXPECT_EQ(tail(game, 1), Lines{"Bo leaves you."});
    const auto person = std::find_if(game.npcs.begin(), game.npcs.end(), [](const auto& n) { return n->def.id == "bo"; });
    EXPECT_TRUE((*person)->present);

    // Nobody of that id, and never the leader.
    game.party.members[0].npc = "lead";
    run(game, R"([{"leave":"lead"},{"leave":"bo"}])");
    EXPECT_EQ(game.party.members.size(), 4u);
}

TEST(GameParty, NewOrderExchangesTwoMembersButNeverTheLeader) {
    Game two(loadModule(partyFiles(R"([{"name":"Kira","class":"fighter"},{"name":"Tam","class":"mage"}])")), 1);
    // With two members the leader is fixed and one other remains, so the command ends before
    // asking for a number.
    type(two, "n");
    EXPECT_EQ(two.log.lines(), (Lines{"¢New order", "Nobody to swap!", "", "¢"}));

    Game game(loadModule(partyFiles()), 1);
    type(game, "n");
    EXPECT_EQ(tail(game, 1), Lines{"Exchange #"});
    type(game, "2");
    type(game, "3");
    EXPECT_EQ(game.log.lines(), (Lines{"¢New order", "Exchange #2", "with #3", "", "¢"}));
    EXPECT_EQ(game.party.members[1].name, "Lu");
    EXPECT_EQ(game.party.members[2].name, "Tam");

    type(game, "n1");
    EXPECT_EQ(tail(game, 4), (Lines{"Exchange #1", "Not the leader!", "", "¢"}));
    // The first number is accepted, then Escape at the second question drops the command with the
    // order untouched.
    type(game, "n2");
    escape(game);
    EXPECT_EQ(game.pendingKind(), std::nullopt);
    EXPECT_EQ(game.party.members[1].name, "Lu");
}

TEST(GameParty, ReadyingAndWearing) {
    Game game(loadModule(partyFiles()), 1);
    // Letters follow the order of items.json within a kind, held or not: A Sword, B Staff, C Club.
    // Coat is the first armour and so gets A on its own list.
    game.giveItem("sword", 1);
    game.giveItem("club", 1);
    game.giveItem("staff", 1);
    game.giveItem("coat", 1);
    type(game, "r1");
    EXPECT_EQ(tail(game, 1), Lines{"Weapon:"});
    EXPECT_EQ(game.log.lines()[0], "¢Ready for-1");
    type(game, "a");
    EXPECT_EQ(tail(game, 4), (Lines{"Weapon:A", "Sword readied.", "", "¢"}));
    // Changing hands puts the old one back.
    type(game, "r1c");
    EXPECT_EQ(game.party.members[0].weapon, "club");
    EXPECT_EQ(game.party.count("sword"), 1);
    EXPECT_EQ(game.party.count("club"), 0);
    // Refusals: the class, an item the party lacks, a letter of nothing.
    type(game, "r2a");
    EXPECT_EQ(tail(game, 3), (Lines{"Not for a Mage!", "", "¢"}));
    // Tam's class may not use a club either, yet the answer is about stock: possession is checked
    // before class.
    type(game, "r2c");
    EXPECT_EQ(tail(game, 3), (Lines{"None left!", "", "¢"}));
    type(game, "r2z");
    EXPECT_EQ(tail(game, 3), (Lines{"None left!", "", "¢"}));
    type(game, "r2b");
    EXPECT_EQ(game.party.members[1].weapon, "staff");
    // Enter puts away, and says nothing with an empty hand.
    type(game, "r1");
    enter(game);
    EXPECT_EQ(tail(game, 4), (Lines{"Weapon:", "Weapon put away.", "", "¢"}));
    EXPECT_EQ(game.party.members[0].weapon, std::nullopt);
    type(game, "r1");
    enter(game);
    EXPECT_EQ(tail(game, 3), (Lines{"Weapon:", "", "¢"}));

    type(game, "w3a");
    EXPECT_EQ(tail(game, 4), (Lines{"Armor:A", "Coat worn.", "", "¢"}));
    type(game, "w3");
    enter(game);
    EXPECT_EQ(tail(game, 4), (Lines{"Armor:", "Armor removed.", "", "¢"}));
    EXPECT_EQ(game.party.count("coat"), 1);
}

TEST(GameParty, TheStatusSheetsPageRound) {
    Game game(loadModule(partyFiles()), 1);
    // Three members and nothing carried: three sheets and one inventory page.
    type(game, "z3");
    // Pages run 0 to 2 for the members and 3 for the inventory, so stepping wraps modulo 4: 3 + 1
    // gives 0 and 0 - 1 gives 3.
    EXPECT_EQ(game.sheet, 2);
    press(game, Direction::east);
    EXPECT_EQ(game.sheet, 3);
    press(game, Direction::south);
    EXPECT_EQ(game.sheet, 0);
    press(game, Direction::west);
    EXPECT_EQ(game.sheet, 3);
    type(game, "2");
    EXPECT_EQ(game.sheet, 1);
    // 0 jumps to the first inventory page, whose number equals the count of members.
    type(game, "0");
    EXPECT_EQ(game.sheet, 3);
    // There is no fourth member: the key closes the sheets instead of being ignored.
    type(game, "4");
    EXPECT_EQ(game.sheet, std::nullopt);
    EXPECT_EQ(tail(game, 1), Lines{"¢"});

    game.giveItem("sword", 1);
    game.giveItem("coat", 1);
    game.party.mixtures.set("heal", 1);
    type(game, "z1");
    press(game, Direction::north);
    EXPECT_EQ(game.sheet, 5);  // weapons, armour and mixtures after three sheets
    enter(game);
    EXPECT_EQ(game.sheet, std::nullopt);
}
