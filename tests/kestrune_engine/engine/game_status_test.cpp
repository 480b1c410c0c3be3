/*
 * Checks how experience, levels, hit points, magic points and status letters of party members
 * change, and what happens once the whole party is down. Every test loads a module from
 * partyFiles, often with extra rules given as raw JSON, sets members by hand, then acts through
 * Access and reads back fields and log lines. Chance is pinned by constants or by a copy of the
 * generator, so the expected values are exact. Member numbers in actions count from 1, while the
 * members vector and Access::hurt count from 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kestrune_engine/engine/game.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"
#include "tests/kestrune_engine/engine/game_test_access.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Lines = std::vector<std::string>;

constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

// Three members: A and B fighters, C a mage with 10 magic points at most. A
// world map "isle" to wake on and a ship on the town's water.
ModuleFiles partyFiles(const std::string& rules = "", const std::string& strCap = "50") {
    // The fixture's town is the base, and the assignments below add or replace entries by path.
    // Whatever is not assigned here keeps the fixture's content, so a change to townFiles reaches
    // these tests too.
    ModuleFiles files = townFiles();
    // The 95 gold does not divide evenly by ten, which lets the penalty test below tell how a
    // fraction is rounded.
    files["module.json"] =
        R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town","isle"],
            "party":{"gold":95,"members":[{"name":"A","class":"fighter"},{"name":"B","class":"fighter"},
                                          {"name":"C","class":"mage"}]}})";
    // The mage's magic points are int times 1, so int 10 gives a maximum of 10. A level that
    // raises int raises that maximum as well.
    files["classes.json"] = R"([{"id":"fighter","name":"Fighter"},
        {"id":"mage","name":"Mage","stats":{"int":10},"mp":{"stat":"int","mult":1}}])";
    // The rules text is spliced in after the stats list as bare members of the object. Callers
    // pass it without braces or a leading comma, since the comma is added here when the text is
    // not empty. strCap is pasted in as it stands and must be a JSON number.
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR","cap":)" + strCap + R"(},{"id":"int","name":"INT"}])" +
                          (rules.empty() ? "" : ",") + rules + "}";
    // The start (3, 1) differs from the death cell (1, 0) used below, so a test can tell which of
    // the two the party woke on.
    files["maps/isle.json"] = R"({"id":"isle","name":"The Isle","kind":"world","legend":{".":"grass"},
        "rows":["....","...."],"start":{"x":3,"y":1}})";
    return files;
}

// Joins the last n log lines, with a bar after each one, including the last, so expected strings
// must end in a bar too. The size is compared before subtracting because the unsigned difference
// would wrap around on a log shorter than n; such a log is returned whole.
std::string tail(const Game& game, std::size_t n) {
    const Lines lines = game.log.lines();
    std::string out;
    for (std::size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "|";
    return out;
}

Json actions(const char* text) {
    return Json::parse(text);
}

} // namespace

// The expected values pin the experience steps: level 2 asks for 100 at most, as the next test
// shows, and level 3 for 200, since B at level 2 with 150 lacks 50. A's 450 is enough for level 4
// but not for level 5, so one action carries A up three levels.
TEST(GameStatus, LevelUpRisesAsFarAsTheExperienceReaches) {
    // A stat gain of exactly 1 per level draws nothing.
    Game game(loadModule(partyFiles(R"("constants":{"levelStatGainMin":1,"levelStatGainMax":1})", "3")), 1);
    auto& m = game.party.members;
    m[0].xp = 450;
    m[1].level = 2;
    m[1].xp = 150;
    // Level 8 is the top, so even 9999 experience brings a message instead of another level.
    m[2].level = 8;
    m[2].xp = 9999;
    // Low hit points show that rising refills them: A goes from 3 to the new maximum of 400, which
    // is 100 per level.
    m[0].hp = 3;
    m[0].mp = 0;
    // The state is kept so the test can prove that no number was drawn. A stray draw would shift
    // every later random result of a game with the same seed.
    const uint32_t state = game.rng.state();
    const std::size_t events = game.events.size();

    Access::run(game, actions(R"([{"level_up":true}])"));
    EXPECT_EQ(tail(game, 3), "A is now level 4!|B needs 50 more experience.|C is at the highest level.|");
    EXPECT_EQ(m[0].level, 4);
    EXPECT_EQ(m[0].hp, 400);
    EXPECT_EQ(m[0].maxHp, 400);
    // Strength starts at 1, so three gains would make 4; the cap of 3 passed to partyFiles stops
    // it there.
    EXPECT_EQ(m[0].stat("str"), 3) << "three gains of 1, held at the cap";
    EXPECT_EQ(m[1].level, 2);
    EXPECT_EQ(game.rng.state(), state);
    EXPECT_EQ(game.events.size(), events + 1) << "one sound for the members who rose";

    // Nobody rising makes no sound; a dead member is passed over.
    m[0].setStatus("D");
    Access::run(game, actions(R"([{"level_up":true}])"));
    EXPECT_EQ(tail(game, 2), "B needs 50 more experience.|C is at the highest level.|");
    EXPECT_EQ(game.events.size(), events + 1);
}

// The default gain for a stat is 1 plus nextInt(3), drawn separately for str and int.
TEST(GameStatus, LevelStatGainsAreDrawnPerStatAndKeepMagicPoints) {
    Game game(loadModule(partyFiles()), 7);
    auto& mage = game.party.members[2];
    mage.xp = 100;
    mage.mp = 4;
    // The probe is a copy, so drawing from it leaves the game's generator alone. It must be taken
    // before the action and draw in the order the stats stand in rules.json, str first and then
    // int.
    Rng probe = game.rng;
    const int64_t str = 1 + 1 + probe.nextInt(3);
    const int64_t intel = 10 + 1 + probe.nextInt(3);
    Access::run(game, actions(R"([{"level_up":true}])"));
    EXPECT_EQ(mage.level, 2);
    EXPECT_EQ(mage.stat("str"), str);
    EXPECT_EQ(mage.stat("int"), intel);
    EXPECT_EQ(mage.mp, 4) << "magic points are not refilled";
    // Equal states prove that exactly these two draws were made. A and B have too little
    // experience to rise and must not draw at all.
    EXPECT_EQ(game.rng.state(), probe.state());
}

// Experience is held between 0 and 9999, however large the amount in the action. The limits of a
// 64-bit number are used so that a sum or cast done before clamping would show up as a wrong
// total.
TEST(GameStatus, ExperienceSaturatesAndGoesToTheMembersNamed) {
    Game game(loadModule(partyFiles()), 1);
    auto& m = game.party.members;
    m[1].setStatus("D");
    Access::run(game, actions(R"([{"xp":9223372036854775807}])"));
    EXPECT_EQ(m[0].xp, 9999);
    EXPECT_EQ(m[1].xp, 0) << "the dead get nothing without a member number";
    Access::run(game, actions(R"([{"xp":-9223372036854775807}])"));
    EXPECT_EQ(m[0].xp, 0);
    // Number 2 is B, at index 1. Numbers 9 and the huge negative one match nobody and must be
    // ignored, neither wrapped to a valid index nor treated as a missing number, which would pay
    // the living.
    Access::run(game, actions(R"([{"xp":30,"who":2},{"xp":5,"who":9},{"xp":5,"who":-9223372036854775807}])"));
    EXPECT_EQ(m[1].xp, 30) << "a member number reaches the dead too";
    EXPECT_EQ(m[0].xp, 0);
    EXPECT_EQ(m[2].xp, 0);
}

// Damage is signed, and a negative amount heals.
TEST(GameStatus, HurtClampsSaturatesAndKills) {
    Game game(loadModule(partyFiles()), 1);
    auto& a = game.party.members[0];
    // The smallest 64-bit number has no positive counterpart, so simply negating it to get the
    // healing would overflow. The result must still stop at 100.
    Access::hurt(game, 0, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(a.hp, 100) << "a negative damage heals up to the maximum only";
    const std::size_t events = game.events.size();
    // Damage far beyond the hit points left must end at exactly 0, with the status, the message
    // and one event following from the same call.
    Access::hurt(game, 0, kHuge);
    EXPECT_EQ(a.hp, 0);
    EXPECT_EQ(a.status, "D");
    EXPECT_EQ(tail(game, 1), "A has died!|");
    EXPECT_EQ(game.events.size(), events + 1);
    Access::hurt(game, 0, -50);
    EXPECT_EQ(a.hp, 0) << "the dead are left as they are";
}

// One turn is enough for each effect here: 1 hit point does not outlast the poison, and a wake
// chance of 100 makes B's waking certain. B has to survive, because a party of dead members would
// be restored at once and hide the results.
TEST(GameStatus, TheTickPoisonsWakesAndRegenerates) {
    Game game(loadModule(partyFiles(R"("constants":{"sleepWakePct":100,"mpRegenTurns":1},"foodMovesPerUnit":0)")), 1);
    auto& m = game.party.members;
    m[0].setStatus("P");
    m[0].hp = 1;
    m[1].setStatus("S");
    m[2].mp = 3;
    // C is poisoned and also due for magic points in the same turn. The poison must be settled
    // first, or the 3 would become 4 for a member who is dead by the end of the turn.
    m[2].setStatus("P");
    m[2].hp = 1;
    Access::endTurn(game);
    EXPECT_EQ(m[0].status, "D");
    EXPECT_EQ(m[1].status, "G");
    EXPECT_EQ(m[2].status, "D");
    EXPECT_EQ(m[2].mp, 3) << "who dies of poison regains nothing";
    EXPECT_EQ(tail(game, 3), "A has died!|B wakes up!|C has died!|");

    // Every turn regenerates at 1; the maximum holds.
    Game regen(loadModule(partyFiles(R"("constants":{"mpRegenTurns":1},"foodMovesPerUnit":0)")), 1);
    // The first turn takes 9 to the maximum of 10, and the second must add nothing.
    regen.party.members[2].mp = 9;
    Access::endTurn(regen);
    Access::endTurn(regen);
    EXPECT_EQ(regen.party.members[2].mp, 10);
    // 0 switches regeneration off; the default regenerates every fourth turn.
    Game off(loadModule(partyFiles(R"("constants":{"mpRegenTurns":0},"foodMovesPerUnit":0)")), 1);
    off.party.members[2].mp = 0;
    for (int i = 0; i < 8; ++i) Access::endTurn(off);
    EXPECT_EQ(off.party.members[2].mp, 0);
    Game every4(loadModule(partyFiles(R"("foodMovesPerUnit":0)")), 1);
    every4.party.members[2].mp = 0;
    // Eight turns at one point per four turns give 2.
    for (int i = 0; i < 8; ++i) Access::endTurn(every4);
    EXPECT_EQ(every4.party.members[2].mp, 2);
}

// The module gives the party no food, so the first turn with foodMovesPerUnit at 1 already starves
// it. The living go from 100 to 98, while the dead member stays at 0 instead of falling to -2.
TEST(GameStatus, StarvingHurtsTheLiving) {
    Game game(loadModule(partyFiles(R"("foodMovesPerUnit":1)")), 1);
    game.party.members[1].setStatus("D");
    game.party.members[1].hp = 0;
    Access::endTurn(game);
    EXPECT_EQ(tail(game, 1), "Starving!!!|");
    EXPECT_EQ(game.party.members[0].hp, 98);
    EXPECT_EQ(game.party.members[1].hp, 0);
    EXPECT_EQ(game.party.members[2].hp, 98);
}

// Curing turns poison and sleep into G but does not raise the dead. The three status letters are
// joined in member order, so PGD reads as A poisoned, B well and C dead.
TEST(GameStatus, CureNamesOneMemberOrAll) {
    Game game(loadModule(partyFiles()), 1);
    auto& m = game.party.members;
    const auto set = [&m](const char* a, const char* b, const char* c) {
        m[0].setStatus(a);
        m[1].setStatus(b);
        m[2].setStatus(c);
    };
    const auto statuses = [&m] { return m[0].status + m[1].status + m[2].status; };
    set("P", "S", "D");
    Access::run(game, actions(R"([{"cure":2}])"));
    EXPECT_EQ(statuses(), "PGD");
    // With three members, 4 is just past the end and 0 just before the start. Neither may reach
    // anyone, and 0 must not be taken to mean the whole party.
    Access::run(game, actions(R"([{"cure":4},{"cure":0}])"));
    EXPECT_EQ(statuses(), "PGD");
    set("S", "P", "D");
    Access::run(game, actions(R"([{"cure":"all"}])"));
    EXPECT_EQ(statuses(), "GGD");
}

// Ten percent of 95 is 9.5, and the loss is rounded down to 9, which leaves 86.
TEST(GameStatus, AFallenPartyWakesWithThePenaltyAndLeavesItsShip) {
    Game game(loadModule(partyFiles(R"("death":{"map":"isle","x":1,"y":0,"goldPenaltyPct":10})")), 1);
    game.party.transport = Transport::ship;
    game.party.facing = Direction::east;
    // A place to return to is pushed so the test can see it dropped. If it were kept, the party on
    // the isle would still hold a way back into the town it was carried out of.
    game.returnStack.push_back(MapPlace{"town", 0, 0});
    game.party.members[2].mp = 0;
    for (auto& member : game.party.members) {
        member.hp = 0;
        member.setStatus("D");
    }
    Access::endTurn(game);
    EXPECT_EQ(game.party.gold, 86);
    EXPECT_EQ(game.current->def.id, "isle");
    EXPECT_EQ((Position{game.x, game.y}), (Position{1, 0}));
    EXPECT_EQ(game.party.transport, Transport::foot);
    // The ship stays behind as a vehicle on the map where the party fell, with the facing it had.
    // It therefore has to be recorded before the party's map, transport and facing are changed.
    ASSERT_EQ(game.vehicles.size(), 1u);
    EXPECT_EQ(game.vehicles[0].map, "town");
    EXPECT_EQ(game.vehicles[0].transport, Transport::ship);
    EXPECT_EQ(game.vehicles[0].facing, Direction::east);
    EXPECT_TRUE(game.returnStack.empty());
    for (const auto& member : game.party.members) {
        EXPECT_EQ(member.status, "G");
        EXPECT_EQ(member.hp, member.maxHp);
    }
    // Waking refills magic points from 0 to 10, unlike a level gained, which leaves them as they
    // are.
    EXPECT_EQ(game.party.members[2].mp, 10);
    EXPECT_FALSE(game.gameOver);
    // Only the two lines in this order matter; other lines may come before or after them in the
    // last eight.
    EXPECT_NE(tail(game, 8).find("The party has fallen.|You awaken in The Isle.|"), std::string::npos);
}

TEST(GameStatus, TheRespawnCellBelongsToTheDeathMap) {
    // An unknown death map falls back to the start map and its start cell;
    // the death cell is not used there.
    Game game(loadModule(partyFiles(R"("death":{"map":"nowhere","x":1,"y":0})"), true), 1);
    // The party is moved off its start first, so ending at (2, 2) proves it was placed there and
    // not just left standing.
    game.x = 4;
    for (auto& member : game.party.members) member.setStatus("D");
    Access::endTurn(game);
    EXPECT_EQ(game.current->def.id, "town");
    EXPECT_EQ((Position{game.x, game.y}), (Position{2, 2}));
    // A death map without a cell wakes the party on the map's own start.
    Game isle(loadModule(partyFiles(R"("death":{"map":"isle"})")), 1);
    for (auto& member : isle.party.members) member.setStatus("D");
    Access::endTurn(isle);
    EXPECT_EQ((Position{isle.x, isle.y}), (Position{3, 1}));
}

// In this mode nobody is revived. The party is still dead on the second turn, so the gameOver flag
// is what keeps the messages from being written again.
TEST(GameStatus, GameOverEndsInDefeatOnce) {
    Game game(loadModule(partyFiles(R"("death":{"mode":"game_over"})")), 1);
    for (auto& member : game.party.members) member.setStatus("D");
    Access::endTurn(game);
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(game.ending, "defeat");
    EXPECT_EQ(tail(game, 2), "The party has fallen.|Game over.|");
    const std::size_t lines = game.log.lineCount();
    Access::endTurn(game);
    EXPECT_EQ(game.log.lineCount(), lines) << "a game that is over does not fall again";

    Game won(loadModule(partyFiles(R"("death":{"mode":"game_over"})")), 1);
    // An ending that is already set is kept: defeat is filled in only where no ending was recorded
    // before the fall.
    won.ending = "victory";
    for (auto& member : won.party.members) member.setStatus("D");
    Access::endTurn(won);
    EXPECT_EQ(won.ending, "victory");
}
