/*
 * Covers what the monster and shop wizards write and what they refuse. A monster takes its numbers
 * from a strength preset, while a shop takes either a stock from the module's items or a fixed
 * price list, depending on its kind. A shop can also bring its keeper along, and then the result
 * holds a second edit in a map's file. Some cases pass bare answers straight to build or check to
 * see what a missing answer does; others start from the wizard's defaults.
 */
#include <gtest/gtest.h>

#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "tests/kestrune_editor/schema/wizards/creation_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

// The first id that starts with "monster_" is taken, so plain "monster" is passed over although it
// comes first. With no such sprite the answer is left out altogether, not set to an empty text.
TEST(MonsterWizard, StartsWithTheFirstMonsterSprite) {
    FileContext context;
    context.kinds[RefKind::sprite] = {"monster", "monster_bat", "monster_rat", "npc_guard"};
    EXPECT_EQ(monsterWizard().initial(context, Json::object())["sprite"], "monster_bat");
    context.kinds[RefKind::sprite] = {"npc_guard"};
    EXPECT_FALSE(monsterWizard().initial(context, Json::object()).contains("sprite"));
}

TEST(MonsterWizard, WritesTheStrengthsPresetAndOnlyChosenExtras) {
    FileContext context({{"monsters.json", Json::parse(R"({"monsters": [{"id": "rat"}]})")}});
    context.kinds[RefKind::monster] = {"rat"};
    // The values go to build without the wizard's defaults, so a field not listed is truly
    // missing. "Rat" would give the taken id rat and becomes rat_2, while a typed id such as brute
    // wins over the name. Defense is written for the strong and boss presets alone, and an empty
    // terrain list leaves no key. The unknown strength "mighty" still builds, with numbers between
    // those of weak and strong; refusing it is the check's task.
    const struct {
        Json values;
        const char* monster;
    } cases[] = {
        {Json{{"name", "Cave Bat"}, {"strength", "weak"}, {"terrains", Json::array()}},
         R"({"id":"cave_bat","name":"Cave Bat","hp":[6,12],"damage":[1,4],"hit":40,"xp":3,"gold":[0,5],"group":[2,4]})"},
        {Json{{"name", "Rat"}, {"sprite", " monster_rat "}, {"strength", "boss"}, {"terrains", {"any", "grass"}},
              {"flags", {"boss", "undead"}}},
         R"({"id":"rat_2","name":"Rat","sprite":"monster_rat","hp":[80,120],"damage":[8,20],"hit":70,"defense":4,)"
         R"("xp":100,"gold":[50,150],"group":[1,1],"terrains":["any","grass"],"flags":["boss","undead"]})"},
        {Json{{"name", "Ogre"}, {"id", "brute"}, {"strength", "strong"}},
         R"({"id":"brute","name":"Ogre","hp":[30,50],"damage":[4,12],"hit":60,"defense":2,"xp":20,"gold":[10,40],)"
         R"("group":[1,3]})"},
        {Json{{"name", "Wisp"}, {"strength", "mighty"}},
         R"({"id":"wisp","name":"Wisp","hp":[15,25],"damage":[2,8],"hit":50,"xp":8,"gold":[5,20],"group":[1,4]})"},
    };
    for (const auto& c : cases) {
        const WizardResult result = monsterWizard().build(context, c.values);
        EXPECT_EQ(appended(result).dump(), Json::parse(c.monster).dump()) << c.values.dump();
        EXPECT_EQ(result.edits[0].path, JsonPath("monsters.json", {std::string("monsters")}));
        // The file already holds the rat at index 0.
        EXPECT_EQ(result.show, JsonPath("monsters.json", {std::string("monsters"), int64_t{1}}));
        EXPECT_EQ(result.title, "New monster " + appended(result)["id"].get<std::string>());
    }
    EXPECT_EQ(monsterWizard().check(context, Json{{"name", "X"}, {"id", "rat"}}),
              "There already is a monster \"rat\"");
    // A name is enough: the id can be derived from it, and a strength that was never answered is
    // not refused.
    EXPECT_EQ(monsterWizard().check(context, Json{{"name", "X"}}), std::nullopt);
}

namespace {

// Items picked for the edges of stocking. A weapon shop leaves out the dagger (price 0), the axe
// (12.5 is no whole number) and the club (no price). The sword is listed twice: the later price,
// 35, wins, but it keeps its first place before the bow. "junk" is no object and is skipped. The
// one existing shop, inn, puts a new shop at index 1.
FileContext shopModule() {
    FileContext context = smallTown();
    context.put("items.json", Json::parse(R"({"items": [
        {"id": "sword", "kind": "weapon", "price": 30}, {"id": "dagger", "kind": "weapon", "price": 0},
        {"id": "shield", "kind": "armour", "price": 20}, {"id": "axe", "kind": "weapon", "price": 12.5},
        {"id": "club", "kind": "weapon"}, {"id": "bow", "kind": "weapon", "price": 8},
        {"id": "sword", "kind": "weapon", "price": 35}, {"id": "potion", "kind": "consumable", "price": 5},
        {"id": "map", "kind": "special", "price": 50}, {"id": "herb", "kind": "reagent", "price": 2}, "junk"]})"));
    context.put("shops.json", Json::parse(R"({"shops": [{"id": "inn"}]})"));
    context.kinds[RefKind::shop] = {"inn"};
    return context;
}

} // namespace

// Four kinds carry a stock: weapons, armour, reagents and guild. The guild takes consumable and
// special items, here the potion at 5 and the map at 50. The other kinds sell services and get
// "prices" instead, whatever items the module has.
TEST(ShopWizard, StocksItemsOfItsKindAtTheirPriceOrSellsServices) {
    const FileContext context = shopModule();
    const struct {
        const char* kind;
        const char* shop;
    } cases[] = {
        {"weapons", R"({"id":"new_shop","kind":"weapons","name":"New Shop","greeting":"WELCOME!","stock":{"sword":35,"bow":8}})"},
        {"guild", R"({"id":"new_shop","kind":"guild","name":"New Shop","greeting":"WELCOME!","stock":{"potion":5,"map":50}})"},
        {"reagents", R"({"id":"new_shop","kind":"reagents","name":"New Shop","greeting":"WELCOME!","stock":{"herb":2}})"},
        {"healer", R"({"id":"new_shop","kind":"healer","name":"New Shop","greeting":"WELCOME!",)"
                   R"("prices":{"cure":20,"heal":30,"resurrect":300}})"},
        {"food", R"({"id":"new_shop","kind":"food","name":"New Shop","greeting":"WELCOME!","prices":{"per25":25}})"},
        {"inn", R"({"id":"new_shop","kind":"inn","name":"New Shop","greeting":"WELCOME!","prices":{"room":20}})"},
        {"tavern", R"({"id":"new_shop","kind":"tavern","name":"New Shop","greeting":"WELCOME!","prices":{"meal":4,"tip":10}})"},
        {"stable", R"({"id":"new_shop","kind":"stable","name":"New Shop","greeting":"WELCOME!","prices":{"horse":200}})"},
    };
    for (const auto& c : cases) {
        // The kind is the one answer changed, so id, name and greeting show the defaults: "New
        // Shop" gives new_shop.
        const WizardResult result = shopWizard().build(context, answers(shopWizard(), context, Json{{"kind", c.kind}}));
        EXPECT_EQ(appended(result).dump(), Json::parse(c.shop).dump()) << c.kind;
        EXPECT_EQ(result.show, JsonPath("shops.json", {std::string("shops"), int64_t{1}}));
        EXPECT_EQ(result.title, "New shop new_shop");
    }
    // Armour in a module without items: the stock is there, empty.
    FileContext bare;
    // These answers skip the defaults, and their empty greeting is dropped from the shop.
    const WizardResult armour =
        shopWizard().build(bare, Json{{"name", "Tin Plates"}, {"kind", "armour"}, {"greeting", ""}});
    EXPECT_EQ(appended(armour).dump(), R"({"id":"tin_plates","kind":"armour","name":"Tin Plates","stock":{}})");
    // With no shop file in the context the list counts as empty, so the new shop gets index 0.
    EXPECT_EQ(armour.show, JsonPath("shops.json", {std::string("shops"), int64_t{0}}));
}

TEST(ShopWizard, AKeeperIsPlacedOnlyOnAChosenMap) {
    FileContext context = shopModule();
    // A position is suggested although no map is chosen. It is the first town's, two rows below
    // its start at (3,1).
    const Json opened = shopWizard().initial(context, Json::object());
    EXPECT_FALSE(opened.contains("map"));
    EXPECT_EQ(opened["x"], 3);
    EXPECT_EQ(opened["y"], 3);
    // The world has no start, and 20 is half its width of 40.
    EXPECT_EQ(shopWizard().initial(context, Json{{"map", "world"}})["x"], 20);

    // Without a keeper map the keeper's answers are neither checked nor used.
    const Json alone = answers(shopWizard(), context, Json{{"x", 99}, {"keeper", ""}});
    // Column 99 lies on neither map and the keeper has no name, but without a map no keeper is
    // made.
    EXPECT_EQ(shopWizard().check(context, alone), std::nullopt);
    EXPECT_EQ(shopWizard().build(context, alone).edits.size(), 1u);

    // An NPC already called smithy_keeper forces the new keeper's id to smithy_keeper_2. Its id is
    // added to the file alone, not to the context's kinds, so the wizard must find it in the map
    // itself.
    context.put("maps/world.json", Json::parse(R"({"width": 40, "height": 30, "npcs": [{"id": "smithy_keeper"}]})"));
    const Json kept = answers(shopWizard(), context,
                              Json{{"name", "Iron Anvil"}, {"id", "smithy"}, {"map", "world"}, {"x", 5}, {"y", 6}});
    EXPECT_EQ(shopWizard().check(context, kept), std::nullopt);
    const WizardResult result = shopWizard().build(context, kept);
    // The shop comes first and the keeper second, so the shop the keeper names is there by the
    // time the keeper is added.
    ASSERT_EQ(result.edits.size(), 2u);
    EXPECT_EQ(result.edits[0].path, JsonPath("shops.json", {std::string("shops")}));
    EXPECT_TRUE(result.edits[1].append);
    EXPECT_EQ(result.edits[1].path, JsonPath("maps/world.json", {std::string("npcs")}));
    EXPECT_EQ(result.edits[1].value.dump(),
              R"({"id":"smithy_keeper_2","name":"Shopkeeper","pronoun":"they","sprite":"npc_merchant","x":5,"y":6,)"
              R"("movement":"fixed","job":"I RUN IRON ANVIL.","shop":"smithy"})");
    EXPECT_EQ(result.show, JsonPath("shops.json", {std::string("shops"), int64_t{1}})) << "the shop, not its keeper";
    EXPECT_EQ(result.title, "New shop smithy");

    // A missing x is read as -1, which lies outside every map, so it is refused rather than taken
    // for column 0. The case with two faults shows that the shop's id is judged before the
    // keeper's position.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        {Json{{"x", 40}}, "Position (40,6) is outside the map (40x30)"},
        {Json{{"x", nullptr}}, "Position (-1,6) is outside the map (40x30)"},
        {Json{{"id", "inn"}, {"x", 40}}, "There already is a shop \"inn\""},
        {Json{{"kind", ""}}, "Kind is required"},
    };
    for (const auto& c : cases) {
        // The cases change the complete answers from above and not the wizard's defaults, so the
        // rule that null removes an answer is repeated here.
        Json values = kept;
        for (const auto& [key, value] : c.changes.items()) {
            if (value.is_null()) values.erase(key);
            else values[key] = value;
        }
        EXPECT_EQ(shopWizard().check(context, values), c.problem) << c.changes.dump();
    }
}

TEST(ShopWizard, RefusesAnswersTheModuleWouldRefuse) {
    const FileContext context = shopModule();
    // "weapon" is the kind of an item and "weapons" that of a shop: the text must match an option
    // exactly. A kind or name of the wrong type is reported as missing.
    const struct {
        Json changes;
        std::optional<std::string> problem;
    } cases[] = {
        {Json{{"kind", "bakery"}}, "Kind: one of armour, food, guild, healer, inn, reagents, stable, tavern, weapons"},
        {Json{{"kind", "weapon"}}, "Kind: one of armour, food, guild, healer, inn, reagents, stable, tavern, weapons"},
        {Json{{"kind", 2}}, "Kind is required"},
        {Json{{"name", Json::array()}}, "Name is required"},
        // The keeper map is no required answer: of another type it is no
        // keeper at all, and nothing to refuse.
        {Json{{"map", 0}}, std::nullopt},
        {Json{{"kind", "healer"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shopWizard().check(context, answers(shopWizard(), context, c.changes)), c.problem) << c.changes.dump();
    }
}

// Build quietly replaces an unknown strength with a preset, so the check is where the mistake
// shows.
TEST(MonsterWizard, RefusesAStrengthThatIsNoneOfItsOptions) {
    const FileContext context;
    EXPECT_EQ(monsterWizard().check(context, answers(monsterWizard(), context, Json{{"strength", "mighty"}})),
              "Strength: one of weak, average, strong, boss");
    EXPECT_EQ(monsterWizard().check(context, answers(monsterWizard(), context, Json{{"name", 1}})), "Name is required");
}
