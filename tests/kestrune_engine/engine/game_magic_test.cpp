/*
 * Checks casting in towns, in a dungeon and in fights, and the mixing of the doses that casting
 * uses up. magicFiles builds one small module for the tests; dose puts ready mixtures in the
 * party, and fight sets up a battle without a script. Input mostly goes in as keys, in the order
 * c, caster, spell letter and target, where the caster is left out with a single member or in a
 * fight. Results are read from the message log and the game's fields. Fights put the actor back to
 * member 0 before a further cast, since a cast uses up the turn.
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

// Outside a fight, one member means that the caster is not asked for, so cf is enough; with two it
// needs a digit, as in c1f.
const char* kOne = R"([{"name":"A","class":"fighter"}])";
const char* kTwo = R"([{"name":"A","class":"fighter"},{"name":"B","class":"fighter"}])";

// Two towns, a world map and a dungeon; reagents ash and moss with a sword
// between them, and one spell per effect tested. The town's row 2 holds,
// from the left: grass, road, grass, fire and grass; rows 1 and 3 are grass
// with road at x 4.
ModuleFiles magicFiles(const std::string& members, const std::string& rules = "") {
    ModuleFiles files = townFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},
        "maps":["town","inn","world"],"dungeons":["crypt"],"party":{"gold":0,"members":)" + members + "}}";
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"}],"foodMovesPerUnit":0,"constants":{)" + rules + "}}";
    files["tiles.json"] = R"([{"id":"grass","flags":["walk"]},{"id":"water","flags":["sail"]},
        {"id":"road","flags":["walk"]},{"id":"fire","flags":["walk"],"damage":"fire"},
        {"id":"pillar","flags":["opaque"]},
        {"id":"door","special":"door","opensTo":"open"},{"id":"bars","special":"locked_door","opensTo":"open"},
        {"id":"open","flags":["walk"]}])";
    files["items.json"] = R"([{"id":"ash","name":"Ash","kind":"reagent"},{"id":"sword","name":"Sword","kind":"weapon"},
        {"id":"moss","name":"Moss","kind":"reagent"}])";
    files["monsters.json"] = R"([{"id":"rat","name":"Rat","hp":30},{"id":"lich","name":"Lich","hp":30,"flags":["boss","undead"]},
        {"id":"ghoul","name":"Ghoul","hp":30,"flags":["undead"]}])";
    // Costs are 0 apart from Fix, so the other spells can be cast again and again without filling
    // up MP. Fix lists ash twice, yet a dose takes one ash and one moss, as the mixing tests show.
    files["spells.json"] = R"([
        {"id":"fix","name":"Fix","letter":"f","mp":5,"reagents":["ash","moss","ash"],"target":"player","effect":"heal","power":5},
        {"id":"glow","name":"Glow","letter":"g","mp":0,"target":"none","effect":"light"},
        {"id":"far","name":"Far","letter":"w","mp":0,"target":"none","effect":"heal","where":["world"]},
        {"id":"bolt","name":"Bolt","letter":"b","mp":0,"target":"direction","effect":"damage"},
        {"id":"death","name":"Death","letter":"k","mp":0,"target":"direction","effect":"kill"},
        {"id":"doze","name":"Doze","letter":"s","mp":0,"target":"none","effect":"sleep_all"},
        {"id":"clear","name":"Clear","letter":"d","mp":0,"target":"direction","effect":"dispel"},
        {"id":"jump","name":"Jump","letter":"j","mp":0,"target":"direction","effect":"blink"},
        {"id":"home","name":"Home","letter":"h","mp":0,"target":"none","effect":"gate","to":{"map":"inn","x":1,"y":1}},
        {"id":"out","name":"Out","letter":"o","mp":0,"target":"none","effect":"gate","to":{"map":"world","x":0,"y":0}},
        {"id":"storm","name":"Storm","letter":"a","mp":0,"target":"none","effect":"damage_all","power":100},
        {"id":"turn","name":"Turn","letter":"r","mp":0,"target":"none","effect":"repel_undead"},
        {"id":"life","name":"Life","letter":"l","mp":0,"target":"player","effect":"resurrect","power":3},
        {"id":"ward","name":"Ward","letter":"p","mp":0,"target":"none","effect":"protect"},
        {"id":"rush","name":"Rush","letter":"q","mp":0,"target":"none","effect":"quick","power":3},
        {"id":"null","name":"Null","letter":"n","mp":0,"target":"none","effect":"negate"},
        {"id":"knock","name":"Knock","letter":"e","mp":0,"target":"direction","effect":"open"}])";
    // Columns count from 0 and rows downward. The party starts at (2, 2) with the door north of it
    // at (2, 1), the fire east at (3, 2) and, past the road, the bars at (0, 2). Row 4 is all
    // grass, a clear run of five cells for the blink.
    files["maps/town.json"] = R"({"id":"town","legend":{".":"grass","=":"road","*":"fire","+":"door","#":"bars"},
        "rows":["....=","..+.=","#=.*.","....=","....."]})";
    files["maps/inn.json"] = R"({"id":"inn","legend":{".":"grass"},"rows":["...","...","..."]})";
    files["maps/world.json"] = R"({"id":"world","kind":"world","legend":{".":"grass"},"rows":["...","...","..."]})";
    // The party starts at (1, 1), with the fire field one cell east at (2, 1) and wall to the
    // north, so a spell that goes the wrong way finds nothing to dispel.
    files["dungeons/crypt.json"] = R"({"id":"crypt","name":"Crypt","size":4,"start":{"x":1,"y":1},"encounterPct":0,
        "legend":{"#":"wall",".":"floor","F":"field_fire"},"levels":[{"rows":["####","#.F#","####","####"]}]})";
    return files;
}

// Looks through the whole log for a full line. A message from an earlier step of the same test
// also counts, so the order of the checks matters.
bool said(const Game& game, const std::string& line) {
    const Lines lines = game.log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void dose(Game& game, const std::string& spell, int64_t count = 5) {
    game.party.mixtures.set(spell, count);
}

// A fight on the module's arena with the member at (5, 5) and foes at the
// cells given.
void fight(Game& game, const std::vector<std::pair<std::string, Position>>& foes) {
    Combat combat(std::make_shared<ArenaDef>(*game.module().arenas().find("field")));
    combat.cells.set(0, Position{5, 5});
    for (const auto& [id, at] : foes) {
        // The id also serves as the foe's name, so messages say ghoul and not Ghoul. Every foe
        // gets 30 hit points.
        combat.foes.push_back(std::make_shared<Foe>(*game.module().monsters().find(id), id, id, at.x, at.y, 30));
    }
    combat.actor = 0;
    game.combat.emplace(std::move(combat));
}

} // namespace

TEST(GameMagic, RefusalsCostNothing) {
    const auto module = loadModule(magicFiles(kOne));
    Game game(module, 1);
    dose(game, "far");
    // One member: no "Player:" question.
    type(game, "cw");
    EXPECT_FALSE(said(game, "Player:"));
    EXPECT_TRUE(said(game, "Far"));
    EXPECT_TRUE(said(game, "Not here!")) << "a world spell in a town";
    type(game, "cz");
    EXPECT_TRUE(said(game, "No such spell!"));
    type(game, "c");
    enter(game);
    EXPECT_TRUE(said(game, "None!"));
    type(game, "cf");
    EXPECT_TRUE(said(game, "None mixed!"));
    dose(game, "fix");
    game.party.members[0].mp = 4;
    type(game, "cf");
    EXPECT_TRUE(said(game, "Not enough MP!"));
    // A sleeper is refused right after c, before a spell is asked for.
    game.party.members[0].setStatus("S");
    type(game, "c");
    EXPECT_TRUE(said(game, "Not able!"));
    EXPECT_EQ(game.turn, 0);
    EXPECT_EQ(*game.party.mixtures.find("fix"), 5);
}

TEST(GameMagic, HealingAndLight) {
    const auto module = loadModule(magicFiles(kTwo));
    Game game(module, 1);
    dose(game, "fix", 2);
    PartyMember& b = game.party.members[1];
    b.maxHp = 30;
    b.hp = 28;
    game.party.members[0].mp = 20;
    // Member 1 casts f on member 2. The power of 5 would take 28 to 33, but healing stops at
    // maxHp, 30; the cost is 20 - 5 = 15 MP left.
    type(game, "c1f2");
    EXPECT_TRUE(said(game, "Healed!"));
    EXPECT_EQ(b.hp, 30);
    EXPECT_EQ(game.party.members[0].mp, 15);
    EXPECT_EQ(game.turn, 1);
    // A dead target makes the healing fail, yet dose and MP are paid as for a success: doses go
    // from 1 to none, which removes the entry, and MP from 15 to 10.
    b.setStatus("D");
    type(game, "c1f2");
    EXPECT_TRUE(said(game, "Failed!"));
    EXPECT_FALSE(game.party.mixtures.contains("fix")) << "the last dose is spent anyway";
    EXPECT_EQ(game.party.members[0].mp, 10);

    // Light: power 0 gives twice torchTurns; more light left is kept.
    game.teleport("crypt", 1, 1);
    dose(game, "glow");
    type(game, "c1g");
    EXPECT_EQ(game.party.light, 199) << "200, then one turn burns";
    game.party.light = 250;
    type(game, "c1g");
    EXPECT_EQ(game.party.light, 249);
}

TEST(GameMagic, BoltsKillAndSleepInAFight) {
    const auto module = loadModule(magicFiles(kOne, R"("sleepSpellPct":100)"));
    Game game(module, 1);
    dose(game, "bolt");
    dose(game, "death", 50);
    dose(game, "doze");
    // No foe east: the bolt runs to the field's edge and misses.
    fight(game, {{"rat", Position{5, 1}}, {"lich", Position{5, 3}}, {"ghoul", Position{2, 5}}});
    type(game, "cb");
    press(game, Direction::east);
    EXPECT_TRUE(said(game, "Missed!"));
    ASSERT_TRUE(game.combat);
    // Kill never kills a boss.
    for (int i = 0; i < 20; ++i) {
        // The turn may have passed on after the last cast; without this, member 0 might not be the
        // one to act. The check at the end of the loop keeps this line from using a fight that is
        // over.
        game.combat->actor = 0;
        type(game, "ck");
        press(game, Direction::north);
        if (!game.combat) break;
    }
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->foes.size(), 3u);
    EXPECT_TRUE(said(game, "Failed!"));
    // sleep_all at 100%: the rat falls asleep, the undead and the boss do
    // not.
    for (const auto& foe : game.combat->foes) foe->asleep = false;
    game.combat->actor = 0;
    type(game, "cs");
    EXPECT_TRUE(said(game, "1 foe sleeps!"));
    ASSERT_TRUE(game.combat);
    EXPECT_TRUE(game.combat->foes[0]->asleep);
}

TEST(GameMagic, SleepAtCertaintyDrawsNothingAndAtZeroDoesNothing) {
    for (const auto& [pct, line] : {std::pair{100, "2 foes sleep!"}, std::pair{0, "No effect!"}}) {
        const auto module = loadModule(magicFiles(kOne, "\"sleepSpellPct\":" + std::to_string(pct)));
        Game game(module, 1);
        dose(game, "doze");
        fight(game, {{"rat", Position{5, 1}}, {"rat", Position{6, 1}}});
        const uint32_t state = game.rng.state();
        // The effect is called directly, so no foe takes a turn and the generator can change only
        // through the spell's own rolls. At 100 percent there must be none; at 0 only the message
        // is checked.
        Access::spellEffect(game, *game.module().spells().find("doze"), 0);
        EXPECT_TRUE(said(game, line));
        if (pct == 100) {
            EXPECT_TRUE(game.combat->foes[0]->asleep && game.combat->foes[1]->asleep);
            EXPECT_EQ(game.rng.state(), state) ;
        }
    }
}

TEST(GameMagic, DirectionsInADungeonCountFromTheFacing) {
    Game game(loadModule(magicFiles(kOne)), 1);
    game.teleport("crypt", 1, 1);
    ASSERT_EQ(game.dungeon->facing, Direction::east);
    dose(game, "clear");
    type(game, "cd");
    // North means straight ahead here. Facing east from (1, 1) that is the fire at (2, 1); taken
    // as map north it would be the wall at (1, 0).
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "Dispelled!"));
    EXPECT_EQ(game.dungeon->instance->cellAt(0, 2, 1), "floor");
}

TEST(GameMagic, DispelLaysTheCommonPlainTileAndBlinkLandsFar) {
    Game game(loadModule(magicFiles(kOne)), 1);
    // The fire at (3, 2) has grass north and south, grass west and road
    // east: grass wins.
    dose(game, "clear");
    type(game, "cd");
    press(game, Direction::east);
    EXPECT_TRUE(said(game, "Dispelled!"));
    EXPECT_EQ(game.current->tileAt(3, 2), "grass");
    EXPECT_TRUE(game.current->temp.contains(game.current->cellKey(Position{3, 2})));

    // Blink with power 6 near the edge of a bounded map lands on the
    // farthest enterable cell.
    dose(game, "jump");
    // From x 0 a jump of 6 would end at 6, but the town is five wide, so the last column, 4, is
    // the farthest cell. From there no cell lies east, and the second jump fails without moving.
    game.x = 0;
    game.y = 4;
    type(game, "cj");
    press(game, Direction::east);
    EXPECT_EQ(game.x, 4);
    type(game, "cj");
    press(game, Direction::east);
    EXPECT_TRUE(said(game, "Failed!"));
    EXPECT_EQ(game.x, 4);
}

TEST(GameMagic, GateClearsOrPushesTheReturn) {
    Game game(loadModule(magicFiles(kOne)), 1);
    dose(game, "home");
    dose(game, "out");
    // Town to town pushes nothing.
    game.returnStack.push_back(MapPlace{"world", 1, 1});
    type(game, "ch");
    EXPECT_TRUE(said(game, "The world turns around you!"));
    EXPECT_EQ(game.current->def.id, "inn");
    EXPECT_EQ(game.returnStack.size(), 1u);
    EXPECT_EQ(game.turn, 1);
    // To a world map: the stack is cleared.
    type(game, "co");
    EXPECT_EQ(game.current->def.id, "world");
    EXPECT_TRUE(game.returnStack.empty());
    EXPECT_EQ(game.turn, 2);
    // From the world to a town: the world position is pushed.
    game.x = 2;
    type(game, "ch");
    ASSERT_EQ(game.returnStack.size(), 1u);
    EXPECT_EQ(game.returnStack[0], (MapPlace{"world", 2, 0}));
}

TEST(GameMixing, RightAndWrongMixtures) {
    const auto module = loadModule(magicFiles(kOne));
    Game game(module, 1);
    // The limit is the smallest of 3 ash, 7 moss and 99 - 95 = 4 free places, so 3 doses: 95 + 3 =
    // 98, and 7 - 3 = 4 moss stay. The letters count reagents alone, which is why moss is B
    // although the sword comes before it in the items.
    game.party.items.set("ash", 3);
    game.party.items.set("moss", 7);
    game.party.mixtures.set("fix", 95);
    // Moss (B) then ash (A): a right mixture; at most 3; 9 mixes 3.
    type(game, "mfba");
    enter(game);
    EXPECT_TRUE(said(game, "How many?"));
    type(game, "9");
    enter(game);
    EXPECT_TRUE(said(game, "Success!"));
    EXPECT_EQ(*game.party.mixtures.find("fix"), 98);
    EXPECT_FALSE(game.party.items.contains("ash"));
    EXPECT_EQ(*game.party.items.find("moss"), 4);
    EXPECT_EQ(game.turn, 0);

    // Ash twice says "None left!"; ash alone fails and costs one ash.
    game.party.items.set("ash", 3);
    game.party.mixtures.set("fix", 1);
    // A reagent can be put in once per mixture, even with 3 in the pack. C is past the two
    // reagents and is refused, and the entry goes on after both messages.
    type(game, "mfaa");
    EXPECT_TRUE(said(game, "None left!"));
    type(game, "c");
    EXPECT_TRUE(said(game, "Not a reagent!"));
    enter(game);
    EXPECT_TRUE(said(game, "Failed!"));
    EXPECT_EQ(*game.party.items.find("ash"), 2);
    EXPECT_EQ(*game.party.mixtures.find("fix"), 1);
}

TEST(GameMixing, TheMostDosesAndEscape) {
    const auto module = loadModule(magicFiles(kOne));
    Game game(module, 1);
    // Here the room is the tightest limit: 99 - 97 = 2, below the 3 ash. Five presses therefore
    // still give 2 doses and leave 3 - 2 = 1 ash.
    game.party.items.set("ash", 3);
    game.party.items.set("moss", 7);
    game.party.mixtures.set("fix", 97);
    // 97 mixed: at most 2; the up arrow stops there.
    type(game, "mfab");
    enter(game);
    for (int i = 0; i < 5; ++i) press(game, Direction::north);
    enter(game);
    EXPECT_EQ(*game.party.mixtures.find("fix"), 99);
    EXPECT_EQ(*game.party.items.find("ash"), 1);
    // 99 mixed: no room.
    type(game, "mfab");
    enter(game);
    EXPECT_TRUE(said(game, "No room!"));
    // Escape at "How many?" and typing 0 take nothing.
    game.party.mixtures.set("fix", 1);
    type(game, "mfab");
    enter(game);
    escape(game);
    EXPECT_TRUE(said(game, "Not mixed."));
    type(game, "mfab");
    enter(game);
    type(game, "0");
    enter(game);
    EXPECT_EQ(*game.party.items.find("ash"), 1);
    EXPECT_EQ(*game.party.mixtures.find("fix"), 1);
    EXPECT_FALSE(game.pendingKind());
}

TEST(GameMagic, FightSpells) {
    const auto module = loadModule(magicFiles(kTwo, R"("repelUndeadPct":100)"));
    Game game(module, 1);
    for (const char* id : {"storm", "turn", "life", "ward", "rush", "null"}) dose(game, id);
    fight(game, {{"rat", Position{5, 1}}, {"lich", Position{5, 3}}, {"ghoul", Position{2, 5}}});
    // Storm has a power of 100, so with 200 the rat outlives it and the fight goes on for the
    // spells that follow. The lich with 30 does not.
    game.combat->foes[0]->hp = 200;
    // The undead that is no boss flees.
    type(game, "cr");
    EXPECT_TRUE(said(game, "ghoul flees!"));
    ASSERT_TRUE(game.combat);
    EXPECT_EQ(game.combat->foes.size(), 2u);
    // Every foe is hit, one draw each, and an effect event is emitted.
    game.combat->actor = 0;
    const std::size_t events = game.events.size();
    type(game, "ca");
    EXPECT_NE(std::find(game.events.begin() + static_cast<std::ptrdiff_t>(events), game.events.end(),
                        GameEvent::effect),
              game.events.end());
    EXPECT_TRUE(said(game, "lich killed!"));
    ASSERT_TRUE(game.combat);
    ASSERT_EQ(game.combat->foes.size(), 1u);
    EXPECT_LT(game.combat->foes[0]->hp, 200);

    // Protection, quickness and negation add up for the fight.
    for (const char* keys : {"cp", "cp", "cq", "cn"}) {
        game.combat->actor = 0;
        type(game, keys);
    }
    // Ward sets no power of its own and was cast twice, so each cast is worth 2.
    EXPECT_EQ(game.combat->protect, 4);
    EXPECT_TRUE(game.combat->negated);
    EXPECT_TRUE(said(game, "Quickness!"));

    // A dead member rises with the spell's power in hit points, beside the
    // caster.
    game.party.members[1].maxHp = 30;
    game.party.members[1].setStatus("D");
    game.combat->actor = 0;
    // Puts the caster back on a known cell, from which the distance of the risen member is
    // measured. Key 1 in cells is B, whom the setup gave no cell.
    game.combat->cells.set(0, Position{5, 5});
    type(game, "cl2");
    EXPECT_TRUE(said(game, "B lives!"));
    EXPECT_EQ(game.party.members[1].hp, 3);
    ASSERT_TRUE(game.combat);
    const Position* cell = game.combat->cells.find(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Combat::distance(*cell, Position{5, 5}), 1);
}

TEST(GameMagic, OpenUnlocksAndOpensDoors) {
    Game game(loadModule(magicFiles(kOne)), 1);
    dose(game, "knock");
    type(game, "ce");
    press(game, Direction::north);
    EXPECT_TRUE(said(game, "Opened!"));
    EXPECT_EQ(game.current->tileAt(2, 1), "open");
    const OpenDoor* door = game.current->doors.find(game.current->cellKey(Position{2, 1}));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->turns, 4) << "as long as a door opened by hand";
    type(game, "ce");
    press(game, Direction::south);
    EXPECT_TRUE(said(game, "No effect!"));
    // From (1, 2) the bars are next to the west. One cast both unlocks and opens them, since the
    // tile is at once the one named by opensTo.
    game.x = 1;
    type(game, "ce");
    press(game, Direction::west);
    EXPECT_TRUE(said(game, "Unlocked!"));
    EXPECT_EQ(game.current->tileAt(0, 2), "open");
}
