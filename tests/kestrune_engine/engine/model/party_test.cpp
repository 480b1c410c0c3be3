/*
 * Checks how party members and whole parties are made from a module, and how a party is written as
 * JSON. A member takes level, stats, equipment and magic from its class, with the module's rules
 * setting stat caps, hit points per level and the experience table. A party takes its gold, food,
 * items and members from the module's party entry, or gets a single default member when none are
 * listed. Missing or out-of-range data leads to fallback values, not to a failure.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/engine/model/party.hpp"
#include "tests/kestrune_engine/engine/game_module_fixture.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

ModuleFiles mageFiles() {
    ModuleFiles files = townFiles();
    // The numbers are picked so each rule shows: only dex has a cap, the mage's 99 exceeds it,
    // luck is given by no class, and 7 × 1.5 is not whole.
    files["rules.json"] = R"({"stats":[{"id":"str","name":"STR"},{"id":"dex","name":"DEX","cap":20},
        {"id":"int","name":"INT"},{"id":"luck","name":"LCK"}],
        "maxLevel":3,"xp":[0,100,200],"hpPerLevel":30})";
    files["classes.json"] = R"([{"id":"fighter","name":"Fighter"},
        {"id":"mage","name":"Mage","stats":{"str":5,"dex":99,"int":7},"mp":{"stat":"int","mult":1.5},
         "startLevel":3,"startWeapon":"sword","startArmour":"robe","weapons":["sword"],"armour":["robe"]}])";
    files["items.json"] = R"([{"id":"sword","name":"Sword","kind":"weapon"},{"id":"robe","name":"Robe","kind":"armour"}])";
    return files;
}

} // namespace

// Level 3 at 30 hit points per level gives 90, and the third entry of the experience table gives
// 200. A stat the rules define but the class omits is 1, while a stat the rules do not define
// reads as 0.
TEST(PartyMember, StartsFromTheClassWithStatsInsideTheirCaps) {
    const auto module = loadModule(mageFiles());
    const PartyMember m = PartyMember::create(*module, "mage", "Iva", "female", "iva");
    EXPECT_EQ(m.stat("str"), 5);
    EXPECT_EQ(m.stat("dex"), 20);  // the stat's cap
    EXPECT_EQ(m.stat("luck"), 1);  // not given by the class
    EXPECT_EQ(m.stat("cha"), 0);   // no such stat
    EXPECT_EQ(m.level, 3);
    EXPECT_EQ(m.hp, 90);
    EXPECT_EQ(m.maxHp, 90);
    EXPECT_EQ(m.xp, 200);
    EXPECT_EQ(m.mp, 10);  // 7 × 1.5 rounded down
    EXPECT_EQ(m.weapon, "sword");
    EXPECT_EQ(m.armour, "robe");
    EXPECT_EQ(m.status, "G");
    EXPECT_EQ(m.npc, "iva");
}

// An unknown class id is no error: the member gets level 1, one level's hit points, 1 in the stat
// checked and no mp. Weapon and armour stay unset rather than becoming empty strings.
TEST(PartyMember, UnknownClassStartsAtLevelOneWithoutEquipmentOrMagic) {
    const auto module = loadModule(mageFiles());
    const PartyMember m = PartyMember::create(*module, "bard", "Bo", "male");
    EXPECT_EQ(m.level, 1);
    EXPECT_EQ(m.hp, 30);
    EXPECT_EQ(m.xp, 0);
    EXPECT_EQ(m.mp, 0);
    EXPECT_EQ(m.maxMp(*module), 0);
    EXPECT_FALSE(m.weapon);
    EXPECT_FALSE(m.armour);
    EXPECT_EQ(m.stat("str"), 1);
}

// Level 9 would index past a table of three entries, so the lookup has to stop at the last one,
// 200.
TEST(PartyMember, LevelAboveTheExperienceTableTakesItsLastEntry) {
    ModuleFiles files = mageFiles();
    files["classes.json"] = R"([{"id":"hero","name":"Hero","startLevel":9}])";
    // The loader may report the level; the member is made all the same.
    const auto module = loadModule(files, true);
    EXPECT_EQ(PartyMember::create(*module, "hero", "H", "male").xp, 200);
}

TEST(Party, WithoutMembersOneWandererLeads) {
    struct Case {
        const char* classes;
        const char* creation;
        const char* expected;
    };
    // The cases go down the order of choice: the first class allowed by "creation" wins even
    // though knight is defined earlier, then the first class defined, then the fixed id "fighter"
    // when the module defines none.
    for (const Case& c : {Case{R"([{"id":"knight","name":"K"},{"id":"mage","name":"M"}])", R"({"classes":["mage"]})",
                               "mage"},
                          Case{R"([{"id":"knight","name":"K"},{"id":"mage","name":"M"}])", "{}", "knight"},
                          Case{"[]", "{}", "fighter"}}) {
        ModuleFiles files = townFiles();
        files["classes.json"] = c.classes;
        files["module.json"] = std::string(R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},)") +
                               R"("maps":["town"],"creation":)" + c.creation + "}";
        // The module pointer is a temporary that is gone after this statement, so the party must
        // not rely on it for anything read below.
        const Party party = Party::start(*loadModule(files, true));
        ASSERT_EQ(party.members.size(), 1u) << c.expected;
        EXPECT_EQ(party.members[0].name, "Wanderer");
        EXPECT_EQ(party.members[0].sex, "male");
        EXPECT_EQ(party.members[0].classId, c.expected);
        EXPECT_EQ(party.members[0].level, 1);
    }
}

TEST(Party, StartsWithTheModulesGoldFoodItemsAndMembersInOrder) {
    ModuleFiles files = mageFiles();
    files["module.json"] = R"({"id":"t","title":"T","start":{"map":"town","x":2,"y":2},"maps":["town"],
        "party":{"gold":25,"food":40,"items":{"sword":2,"robe":1},
                 "members":[{"name":"Ann","class":"fighter"},{"name":"Iva","class":"mage","sex":"female"}]}})";
    const Party party = Party::start(*loadModule(files));
    EXPECT_EQ(party.gold, 25);
    EXPECT_EQ(party.food, 40);
    EXPECT_EQ(party.count("sword"), 2);
    EXPECT_EQ(party.count("shield"), 0);
    ASSERT_EQ(party.members.size(), 2u);
    EXPECT_EQ(party.members[1].name, "Iva");
    EXPECT_EQ(party.aliveCount(), 2);
    EXPECT_EQ(party.transport, Transport::foot);
    EXPECT_EQ(party.facing, Direction::west);

    // The dump is compared as text, so the order of the keys counts as well as the values. An
    // unset weapon, armour or npc is written as null, not left out. Ann's class gives no stats,
    // hence the row of ones, and her missing sex becomes "male".
    EXPECT_EQ(party.toJson().dump(),
              R"({"gold":25,"food":40,"items":{"sword":2,"robe":1},"transport":"foot","facing":"west",)"
              R"("aloft":false,"mixtures":{},"light":0,"members":[)"
              R"({"name":"Ann","class":"fighter","sex":"male","hp":30,"maxHp":30,"level":1,"status":"G",)"
              R"("stats":{"str":1,"dex":1,"int":1,"luck":1},"mp":0,"xp":0,"weapon":null,"armour":null,"npc":null},)"
              R"({"name":"Iva","class":"mage","sex":"female","hp":90,"maxHp":90,"level":3,"status":"G",)"
              R"("stats":{"str":5,"dex":20,"int":7,"luck":1},"mp":10,"xp":200,"weapon":"sword","armour":"robe",)"
              R"("npc":null}]})");
}
