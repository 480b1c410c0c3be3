/*
 * Checks how ContentKit turns a module's JSON files into what generators draw on: monsters ranked
 * by strength, shop stock by price, and the ids and names already in use. Each test builds a map
 * from path to JSON and gives the kit a lookup into it, so the map must outlive the kit and later
 * changes to it can show through. Missing files read as empty or as a default. A value of the
 * wrong kind throws GenTypeError from the method that reads it, except an item's price, which only
 * keeps the item out of stock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kestrune_engine/gen/content_kit.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"

using kestrune::ContentKit;
using kestrune::Json;
using Ids = std::vector<std::string>;

namespace {

using Files = std::map<std::string, Json>;

// Monsters m0 .. m(n-1) with strength rising by index (hp n, damage 1, hit 100).
Json risingMonsters(int count, const char* extraFlag = nullptr) {
    // Written strongest first, so a kit that kept the file's order would fail. The strength of
    // monster i is (i + 1) * 1 * 100%, so m0 has 1 and m6 has 7.
    Json monsters = Json::array();
    for (int i = count - 1; i >= 0; --i) {
        Json m = {{"id", "m" + std::to_string(i)}, {"hp", {i + 1, i + 1}}, {"damage", {1, 1}}, {"hit", 100}};
        if (extraFlag) m["flags"] = {extraFlag};
        monsters.push_back(m);
    }
    return Json{{"monsters", monsters}};
}

// Keeps the order of the input, so comparing the ids also checks the sorting.
Ids idsOf(const std::vector<const Json*>& objects) {
    Ids ids;
    for (const Json* o : objects) ids.push_back(o->at("id").get<std::string>());
    return ids;
}

Ids valuesOf(const kestrune::InsertionSet<std::string>& set) {
    return set.values();
}

} // namespace

TEST(ContentKit, StrengthMultipliesMeanHpMeanDamageAndHitChance) {
    struct Case {
        const char* monster;
        double expected;
    };
    // The second case is 25 * 5 * 0.8 = 100. An empty monster gets 15 from defaults, and so does
    // one whose hp is not a pair or whose damage is a plain number. In the last case a mean hp of
    // 4 gives 6, so default damage and hit chance together make 1.5, which puts the default mean
    // hp at 10. A hit of 0 is kept as 0, while null counts as not given.
    const Case cases[] = {
        {R"({})", 15},
        {R"({"hp":[20,30],"damage":[4,6],"hit":80})", 100},
        {R"({"hp":[12]})", 15},
        {R"({"hp":[1,2,3],"damage":7})", 15},
        {R"({"hit":0})", 0},
        {R"({"hp":[3.5,4.5],"hit":null})", 6},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ContentKit::strength(Json::parse(c.monster)), c.expected) << c.monster;
    // A pair of the wrong length falls back to the default, but a wrong kind of value inside a
    // pair, or a hit given as text, throws.
    for (const char* bad : {R"({"hit":"80"})", R"({"hp":["a",1]})", R"({"damage":[1,null]})"}) {
        EXPECT_THROW(ContentKit::strength(Json::parse(bad)), kestrune::GenTypeError) << bad;
    }
}

TEST(ContentKit, LandMonstersLeaveOutWaterAndPeacefulOnesWeakestFirst) {
    const Files files = {{"monsters.json", Json::parse(R"({"monsters":[
        {"id":"bear","hp":[20,20]},
        {"id":"rat"},
        {"id":"shark","flags":["swims"]},
        {"id":"ship","flags":["sails"]},
        {"id":"cow","flags":["peaceful"]},
        {"id":"bat"},
        "stray",
        {"id":"gnat","hp":[1,1]}]})")}};
    const ContentKit kit(kestrune::lookupIn(files));
    // The strengths are gnat 1.5, rat and bat 15, bear 30. Rat stays before bat because equal
    // strengths keep the file's order, and the entry that is no object is passed over.
    EXPECT_EQ(idsOf(kit.landMonsters()), (Ids{"gnat", "rat", "bat", "bear"}));
}

// With seven monsters, tier t fits the range from (t - 1) * 7 / 5 rounded down to t * 7 / 5
// rounded up. For tier 3 that is 2.8 to 4.2, so indexes 2 to 4, which shares m2 and m4 with the
// tiers beside it.
TEST(ContentKit, TiersCutTheNonBossMonstersIntoOverlappingFifths) {
    Files files = {{"monsters.json", risingMonsters(7)}};
    files["monsters.json"]["monsters"].push_back(Json::parse(R"({"id":"king","hp":[99,99],"flags":["boss"]})"));
    const ContentKit kit(kestrune::lookupIn(files));
    EXPECT_EQ(kit.monsterTier(1), (Ids{"m0", "m1"}));
    EXPECT_EQ(kit.monsterTier(2), (Ids{"m1", "m2"}));
    EXPECT_EQ(kit.monsterTier(3), (Ids{"m2", "m3", "m4"}));
    EXPECT_EQ(kit.monsterTier(4), (Ids{"m4", "m5"}));
    EXPECT_EQ(kit.monsterTier(5), (Ids{"m5", "m6"}));
    // Tiers outside 1 to 5 are held to the nearest end.
    EXPECT_EQ(kit.monsterTier(0), kit.monsterTier(1));
    EXPECT_EQ(kit.monsterTier(9), kit.monsterTier(5));
    // Danger 3 joins tiers 2 and 3 and lists m2 once.
    EXPECT_EQ(kit.monstersFor(3), (Ids{"m1", "m2", "m3", "m4"}));
    EXPECT_EQ(kit.monstersFor(1), kit.monsterTier(1));
    // The extremes guard the arithmetic on the danger: one less than INT64_MIN does not fit in 64
    // bits, so the value has to be limited before anything is taken from it.
    EXPECT_EQ(kit.monstersFor(INT64_MIN), kit.monsterTier(1));
    EXPECT_EQ(kit.monstersFor(INT64_MAX), kit.monsterTier(5));
    // The boss is in none of the tiers but still counts as the strongest.
    EXPECT_EQ(kit.strongest(), "king");

    const Files one = {{"monsters.json", risingMonsters(1)}};
    const ContentKit single(kestrune::lookupIn(one));
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(single.monsterTier(t), (Ids{"m0"}));
}

TEST(ContentKit, ModulesWithoutOrdinaryMonsters) {
    const Files none = {{"module.json", Json::object()}};
    const ContentKit empty(kestrune::lookupIn(none));
    EXPECT_TRUE(empty.landMonsters().empty());
    EXPECT_TRUE(empty.monsterTier(3).empty());
    EXPECT_TRUE(empty.monstersFor(3).empty());
    EXPECT_FALSE(empty.strongest().has_value());

    const Files bosses = {{"monsters.json", risingMonsters(3, "boss")}};
    const ContentKit allBoss(kestrune::lookupIn(bosses));
    EXPECT_TRUE(allBoss.monsterTier(2).empty());
    // Flagging every monster as a boss empties the tiers but not this answer, and the module
    // without bosses below gives its strongest ordinary monster.
    EXPECT_EQ(allBoss.strongest(), "m2");

    const Files noBoss = {{"monsters.json", risingMonsters(3)}};
    EXPECT_EQ(ContentKit(kestrune::lookupIn(noBoss)).strongest(), "m2");
}

TEST(ContentKit, ShopsStockTheCheapestPricedItemsOfAKind) {
    Json items = Json::array();
    for (int i = 10; i >= 1; --i) items.push_back({{"id", "w" + std::to_string(i)}, {"kind", "weapon"}, {"price", i * 10}});
    for (const char* odd : {R"({"id":"free","kind":"weapon","price":0})", R"({"id":"real","kind":"weapon","price":5.0})",
                            R"({"id":"none","kind":"weapon"})", R"({"id":"tie","kind":"weapon","price":10})",
                            R"({"id":"shield","kind":"armour","price":1})"}) {
        items.push_back(Json::parse(odd));
    }
    const Files files = {{"items.json", Json{{"items", items}}}};
    const ContentKit kit(kestrune::lookupIn(files));
    const Ids weapons = idsOf(kit.itemsOf("weapon"));
    // Ten priced weapons and "tie" make eleven. A price of 0, a real price of 5.0 and a missing
    // price each keep an item out, and the shield is of another kind.
    ASSERT_EQ(weapons.size(), 11u);
    // w1 and tie both cost 10; w1 comes first because it stands earlier in the file.
    EXPECT_EQ(Ids(weapons.begin(), weapons.begin() + 3), (Ids{"w1", "tie", "w2"}));

    // The first ten entries are w10 down to w1, without the odd ones added after them.
    const Files ten = {{"items.json", Json{{"items", Json(items.begin(), items.begin() + 10)}}}};
    const ContentKit tenKit(kestrune::lookupIn(ten));
    // The number stocked out of ten items for tiers 1 to 5; tiers above 5 count as 5.
    const std::size_t expected[] = {5, 7, 8, 9, 10};
    for (int tier = 1; tier <= 5; ++tier) {
        EXPECT_EQ(tenKit.stockFor("weapons", "weapon", tier).size(), expected[tier - 1]) << tier;
    }
    EXPECT_EQ(tenKit.stockFor("weapons", "weapon", 99).size(), 10u);
    const auto stock = tenKit.stockFor("weapons", "weapon", 1);
    EXPECT_EQ(stock.front(), (std::pair<std::string, int64_t>{"w1", 10}));
    // Tier 1 takes the five cheapest, w1 to w5, at 10 to 50.
    EXPECT_EQ(stock.back(), (std::pair<std::string, int64_t>{"w5", 50}));
    EXPECT_TRUE(tenKit.stockFor("reagents", "reagent", 3).empty());
    EXPECT_EQ(kit.stockFor("armour", "armour", 1), (std::vector<std::pair<std::string, int64_t>>{{"shield", 1}}));
}

TEST(ContentKit, ReadsIdsAndNamesFromModuleMapsAndLists) {
    Files files = {
        {"module.json", Json::parse(R"({"theme":"pirate","maps":["port","lost",7],"dungeons":["cave"]})")},
        {"rules.json", Json::parse(R"({"partyMax":4})")},
        {"maps/port.json", Json::parse(R"({"name":"Port Royal","npcs":[{"id":"bob","name":"Bob"},
                                          {"id":5,"name":"Five"},{"id":"bob","name":"Bob"},{"name":3}]})")},
        {"maps/7.json", Json::parse(R"({"name":"Seven"})")},
        {"dungeons/cave.json", Json::parse(R"({"name":"Dark Cave"})")},
        {"shops.json", Json::parse(R"({"shops":[{"id":"inn","name":"Inn"},{"id":9,"name":"Port Royal"}]})")},
        {"variables.json", Json::parse(R"({"variables":[{"id":"gold_found"},{"id":"gold_found"},{}]})")},
        {"arenas.json", Json::parse(R"({"arenas":[{"id":"deck"},{"id":"beach"}]})")},
        {"tiles.json", Json::parse(R"({"tiles":[{"id":"sand","arena":"beach"}]})")},
    };
    const ContentKit kit(kestrune::lookupIn(files));
    EXPECT_EQ(kit.theme(), "pirate");
    EXPECT_EQ(kit.partyMax(), 4);
    // A number in the list becomes text, so 7 leads to maps/7.json. "lost" has no file but keeps
    // its place.
    EXPECT_EQ(kit.mapIds(), (Ids{"port", "lost", "7"}));
    EXPECT_EQ(valuesOf(kit.placeIds()), (Ids{"port", "lost", "7", "cave"}));
    // The kinds of id are treated differently: an NPC with a number for an id is left out, a
    // shop's 9 becomes "9", and a variable without an id reads as "null".
    EXPECT_EQ(valuesOf(kit.npcIds()), (Ids{"bob"}));
    EXPECT_EQ(valuesOf(kit.shopIds()), (Ids{"inn", "9"}));
    EXPECT_EQ(valuesOf(kit.variableIds()), (Ids{"gold_found", "null"}));
    EXPECT_EQ(kit.arenaIds(), (Ids{"deck", "beach"}));
    // Names run through maps with their NPCs, then dungeons, then shops. "Five" counts although
    // its id does not, the name 3 is passed over, and the shop called Port Royal adds nothing new.
    EXPECT_EQ(valuesOf(kit.usedNames()), (Ids{"Port Royal", "Bob", "Five", "Seven", "Dark Cave", "Inn"}));
    const kestrune::TileKit tiles = kit.tileKit();
    EXPECT_TRUE(tiles.has("sand"));
    EXPECT_EQ(tiles.arenaIds(), (Ids{"deck", "beach"}));

    // Files changed after the kit was made are seen; module.json is not.
    files["maps/new.json"] = Json::parse(R"({"name":"New"})");
    files["module.json"]["maps"].push_back("new");
    files["shops.json"]["shops"].push_back(Json::parse(R"({"id":"smith"})"));
    EXPECT_EQ(kit.mapIds(), (Ids{"port", "lost", "7"}));
    // The map is found by its path, although the kit's own list of maps does not name it.
    ASSERT_NE(kit.mapFile("new"), nullptr);
    EXPECT_EQ(kit.shopIds().size(), 3u);
    files["maps/port.json"] = Json::array();
    // A file that holds an array where an object is expected reads as no map at all.
    EXPECT_EQ(kit.mapFile("port"), nullptr);
}

TEST(ContentKit, MissingFilesReadAsEmptyAndWrongKindsFail) {
    const Files none;
    const ContentKit empty(kestrune::lookupIn(none));
    EXPECT_EQ(empty.partyMax(), 8);
    EXPECT_FALSE(empty.theme().has_value());
    EXPECT_TRUE(empty.mapIds().empty());
    EXPECT_TRUE(empty.list("tiles.json", "tiles").empty());
    EXPECT_TRUE(empty.module().is_object());

    struct Case {
        const char* path;
        const char* text;
        std::function<void(const ContentKit&)> call;
    };
    const std::vector<Case> cases = {
        {"module.json", R"({"theme":3})", [](const ContentKit& k) { k.theme(); }},
        {"module.json", R"({"maps":"port"})", [](const ContentKit& k) { k.mapIds(); }},
        {"rules.json", R"({"partyMax":4.0})", [](const ContentKit& k) { k.partyMax(); }},
        {"monsters.json", R"({"monsters":{}})", [](const ContentKit& k) { k.landMonsters(); }},
        {"monsters.json", R"({"monsters":[{"flags":"boss"}]})", [](const ContentKit& k) { k.landMonsters(); }},
        {"tiles.json", R"({"tiles":5})", [](const ContentKit& k) { k.tiles(); }},
    };
    // The kit is made outside EXPECT_THROW, so the error has to come from the method that reads
    // the value and not from building the kit.
    for (const auto& c : cases) {
        const Files files = {{c.path, Json::parse(c.text)}};
        const ContentKit kit(kestrune::lookupIn(files));
        EXPECT_THROW(c.call(kit), kestrune::GenTypeError) << c.text;
    }
    // A price of the wrong kind is no error: the item is simply not stocked.
    const Files odd = {{"items.json", Json::parse(R"({"items":[{"id":"x","kind":"food","price":"3"}]})")}};
    EXPECT_TRUE(ContentKit(kestrune::lookupIn(odd)).itemsOf("food").empty());
}
