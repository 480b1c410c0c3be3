/*
 * Checks how class, tile, item, spell, monster, variable and shop records are read from JSON. A
 * ReadFixture supplies the root node and collects errors and warnings while fromJson fills the
 * record. Reading goes on after a problem, so the tests compare the messages as well as the values
 * left behind: a value outside its range or known set is often kept, while one of the wrong type
 * gives way to a default. Message order is part of the expectations and follows the order in which
 * fields are read, not the order of the JSON keys.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/class_def.hpp"
#include "kestrune_engine/data/item_def.hpp"
#include "kestrune_engine/data/monster_def.hpp"
#include "kestrune_engine/data/shop_def.hpp"
#include "kestrune_engine/data/spell_def.hpp"
#include "kestrune_engine/data/tile_def.hpp"
#include "kestrune_engine/data/tile_names.hpp"
#include "kestrune_engine/data/variable_def.hpp"
#include "tests/kestrune_engine/data/read_fixture.hpp"

using namespace kestrune;
using kestrune::testing::Lines;
using kestrune::testing::ReadFixture;

TEST(ClassDef, ReadsDefaultsAndDerivesSpriteFromId) {
    ReadFixture f(R"({"id":"mage","name":"Mage","mp":{"mult":1.5},"stats":{"int":12,"str":2.0},"startLevel":0})");
    const ClassDef c = ClassDef::fromJson(f.root());
    EXPECT_EQ(c.sprite, "class_mage");
    EXPECT_EQ(c.mpStat, "int");
    EXPECT_DOUBLE_EQ(c.mpMult, 1.5);
    // A stat written as 2.0 does not count as an integer here: the error is recorded and the entry
    // stays in place with 0.
    EXPECT_EQ(c.stats, (std::vector<std::pair<std::string, int64_t>>{{"int", 12}, {"str", 0}}));
    // A value below the minimum is reported but not clamped, so code using the record can still
    // see 0.
    EXPECT_EQ(c.startLevel, 0);
    EXPECT_FALSE(c.startWeapon.has_value());
    EXPECT_EQ(f.errors(), (Lines{"f.json: stats.str: expected an integer", "f.json: startLevel: must be >= 1 (got 0)"}));

    // Without an id the derived sprite is just the prefix. The unknown key colour only warns,
    // whereas the missing id and the non-numeric mult are errors.
    ReadFixture noId(R"({"name":"X","mp":{"mult":"lots"},"colour":1})");
    const ClassDef anonymous = ClassDef::fromJson(noId.root());
    EXPECT_EQ(anonymous.sprite, "class_");
    EXPECT_EQ(noId.errors(), (Lines{"f.json: id: missing string", "f.json: mp.mult: expected a number"}));
    EXPECT_EQ(noId.warnings(), (Lines{"f.json: colour: unknown key (allowed: id, name, sprite, stats, mp, weapons, "
                                      "armour, startWeapon, startArmour, startLevel)"}));
}

TEST(ClassDef, SpriteDefaultTakesTheIdAsWritten) {
    struct Row {
        const char* json;
        const char* sprite;
    };
    // The default is class_ plus the raw id as text, so even the wrongly typed 7 and true show up
    // in it, while null acts like a missing id. A sprite that is given wins even when it is empty.
    const Row rows[] = {
        {R"({"id":"mage","name":"M"})", "class_mage"},
        {R"({"id":"","name":"M"})", "class_"},
        {R"({"name":"M"})", "class_"},
        {R"({"id":null,"name":"M"})", "class_"},
        {R"({"id":7,"name":"M"})", "class_7"},
        {R"({"id":true,"name":"M"})", "class_true"},
        {R"({"id":"mage","name":"M","sprite":"hero"})", "hero"},
        {R"({"id":"mage","name":"M","sprite":""})", ""},
    };
    for (const Row& row : rows) {
        ReadFixture f(row.json);
        EXPECT_EQ(ClassDef::fromJson(f.root()).sprite, row.sprite) << row.json;
    }
}

// The second argument picks the list: true for weapons, false for armour. A star admits any id,
// even one that names no item, and a class without the list can use nothing of that sort.
TEST(ClassDef, CanUseLooksInTheRightList) {
    ReadFixture f(R"({"id":"a","name":"A","weapons":["*"],"armour":["cloth"]})");
    const ClassDef c = ClassDef::fromJson(f.root());
    EXPECT_TRUE(c.canUse("no_such_item", true));
    EXPECT_TRUE(c.canUse("cloth", false));
    EXPECT_FALSE(c.canUse("plate", false));
    ReadFixture none(R"({"id":"b","name":"B","armour":["*"]})");
    const ClassDef b = ClassDef::fromJson(none.root());
    EXPECT_FALSE(b.canUse("sword", true));
    EXPECT_TRUE(b.canUse("sword", false));
}

TEST(TileDef, FlagSetsSpecialsAndDamage) {
    // A single string is accepted in place of a list of flags. With no name or image given, both
    // fall back to the id.
    ReadFixture single(R"({"id":"grass","flags":"walk"})");
    const TileDef grass = TileDef::fromJson(single.root());
    EXPECT_EQ(grass.flags, (std::vector<std::string>{"walk"}));
    EXPECT_TRUE(grass.walk());
    EXPECT_FALSE(grass.fly());
    EXPECT_EQ(grass.name, "grass");
    EXPECT_EQ(grass.image, "grass");
    EXPECT_TRUE(single.errors().empty());

    ReadFixture bad(R"({"id":"x","flags":["walk","glow","walk","glow","sail"],"special":"trapdoor",
                        "damage":"acid","slow":101,"name":"Odd"})");
    const TileDef x = TileDef::fromJson(bad.root());
    // Repeats are dropped and first-use order is kept. The unknown glow stays in the list but is
    // reported once, although it was written twice. The unknown special and damage and the slow of
    // 101 are kept in the same way.
    EXPECT_EQ(x.flags, (std::vector<std::string>{"walk", "glow", "sail"}));
    EXPECT_EQ(x.special, "trapdoor");
    EXPECT_EQ(x.damage, "acid");
    EXPECT_EQ(x.slow, 101);
    EXPECT_EQ(x.name, "Odd");
    EXPECT_EQ(x.image, "x");
    EXPECT_EQ(bad.errors(),
              (Lines{"f.json: flags: unknown flag \"glow\"",
                     "f.json: special: unknown special \"trapdoor\" (known: door, locked_door, ladder_up, "
                     "ladder_down, entrance, counter, sign, portal)",
                     "f.json: damage: unknown damage \"acid\"", "f.json: slow: must be <= 100 (got 101)"}));
}

TEST(ItemDef, ShortNameUseActionsAndKindChoice) {
    ReadFixture f(R"({"id":"potion","name":"Potion","kind":"potion","use":[{"heal":5},3,{"say":"ah"}]})");
    const ItemDef item = ItemDef::fromJson(f.root());
    EXPECT_EQ(item.shortName, "Potion");
    EXPECT_EQ(item.kind, "potion");
    EXPECT_EQ(item.range, 1);
    // The entry 3 is dropped, so use[1] in the record is the action at index 2 in the JSON, while
    // the error message counts by the JSON index.
    ASSERT_EQ(item.use.size(), 2u);
    EXPECT_EQ(*item.use[1], Json::parse(R"({"say":"ah"})"));
    EXPECT_EQ(f.errors(), (Lines{"f.json: kind: must be one of weapon/armour/reagent/consumable/special",
                                 "f.json: use[1]: action must be an object"}));

    ReadFixture missing(R"({"use":{"heal":1}})");
    ItemDef::fromJson(missing.root());
    // A missing kind gives two messages: it reads as an empty string, which then fails the check
    // against the allowed kinds. The rest shows that name is read before id, and use after both.
    EXPECT_EQ(missing.errors(),
              (Lines{"f.json: kind: missing string", "f.json: kind: must be one of weapon/armour/reagent/consumable/special",
                     "f.json: name: missing string", "f.json: id: missing string", "f.json: use: expected a list"}));
}

TEST(SpellDef, Letters) {
    struct Case {
        const char* json;
        const char* letter;
        Lines errors;
    };
    // Letters are upper-cased beyond ASCII, and length is counted in characters: ä takes two bytes
    // in UTF-8 yet passes as one letter. The overlong ab is still stored as AB, and a missing or
    // wrongly typed letter becomes empty and so fails the length check too.
    const std::vector<Case> cases = {
        {R"({"letter":"h"})", "H", {}},
        {R"({"letter":"ä"})", "Ä", {}},
        {R"({"letter":"ab"})", "AB", {"f.json: letter: must be a single letter"}},
        {R"({})", "", {"f.json: letter: missing string", "f.json: letter: must be a single letter"}},
        {R"({"letter":7})", "", {"f.json: letter: expected a string", "f.json: letter: must be a single letter"}},
    };
    for (const auto& c : cases) {
        ReadFixture f(c.json);
        const SpellDef s = SpellDef::fromJson(f.root());
        EXPECT_EQ(s.letter, c.letter) << c.json;
        Lines letterErrors;
        for (const auto& e : f.errors()) {
            // The rows give nothing but the letter, so messages about other fields are left out of
            // the comparison.
            if (e.starts_with("f.json: letter")) letterErrors.push_back(e);
        }
        EXPECT_EQ(letterErrors, c.errors) << c.json;
    }
}

TEST(SpellDef, ReadsInTableOrderWithDestination) {
    ReadFixture f(R"({"id":"gate","name":"Gate","letter":"g","mp":-1,"effect":"warp","target":"all",
                      "where":["world","moon","moon"],"to":{"map":"town"}})");
    const SpellDef s = SpellDef::fromJson(f.root());
    // The second moon is dropped, but the unknown place itself is kept and reported once.
    EXPECT_EQ(s.where, (std::vector<std::string>{"world", "moon"}));
    // A destination object lacking x and y still yields a destination; the gaps are reported under
    // to.x and to.y.
    ASSERT_TRUE(s.to.has_value());
    EXPECT_EQ(s.to->map, "town");
    EXPECT_EQ(f.errors(), (Lines{"f.json: target: must be one of none/direction/player/area",
                                 "f.json: effect: unknown effect \"warp\"", "f.json: where: unknown place \"moon\"",
                                 "f.json: mp: must be >= 0 (got -1)", "f.json: to.x: missing integer",
                                 "f.json: to.y: missing integer"}));

    ReadFixture plain(R"({"id":"h","name":"Heal","letter":"h","mp":2,"effect":"heal","to":"town"})");
    const SpellDef heal = SpellDef::fromJson(plain.root());
    // A destination that is not an object counts as absent and causes no error.
    EXPECT_FALSE(heal.to.has_value());
    EXPECT_EQ(heal.target, "none");
    EXPECT_TRUE(plain.errors().empty());
}

TEST(MonsterDef, RangesAndFallback) {
    struct Case {
        const char* hp;
        IntRange expected;
        Lines errors;
    };
    // A lone integer n becomes the range n to n, so 7 gives 7 to 7. A reversed pair is reported
    // but not swapped. A wrong shape, or a bound written as 1.0, gives the default 10 to 10.
    const std::vector<Case> cases = {
        {"7", {7, 7}, {}},
        {"[9, 3]", {9, 3}, {"f.json: hp: range min > max"}},
        {"[1, 2, 3]", {10, 10}, {"f.json: hp: expected [min, max] or an integer"}},
        {"[1.0, 2]", {10, 10}, {"f.json: hp: expected [min, max] or an integer"}},
    };
    for (const auto& c : cases) {
        ReadFixture f(std::string(R"({"id":"rat","name":"Rat","hp":)") + c.hp + "}");
        EXPECT_EQ(MonsterDef::fromJson(f.root()).hp, c.expected) << c.hp;
        EXPECT_EQ(f.errors(), c.errors) << c.hp;
    }

    ReadFixture plain(R"({"id":"guard","name":"Guard","sprite":"npc_guard"})");
    const MonsterDef read = MonsterDef::fromJson(plain.root());
    // fallback() must equal a record read from the same three fields alone, so a default changed
    // in one place has to change in the other.
    EXPECT_EQ(MonsterDef::fallback("guard", "Guard", "npc_guard"), read);
    EXPECT_EQ(read.damage, (IntRange{1, 4}));
    ReadFixture noSprite(R"({"id":"bat","name":"Bat","flags":["flies","glows"]})");
    const MonsterDef bat = MonsterDef::fromJson(noSprite.root());
    EXPECT_EQ(bat.sprite, "monster_bat");
    EXPECT_EQ(noSprite.errors(), (Lines{"f.json: flags: unknown flag \"glows\""}));
}

TEST(VariableDef, InitialValueFollowsType) {
    struct Case {
        const char* json;
        Json initial;
        Lines errors;
    };
    // A missing or mismatched initial becomes the zero value of its type: 0, false or an empty
    // string. An unknown type is reported and then handled like int, so for float 1.5 is refused
    // and replaced by 0 while 3 is accepted.
    const std::vector<Case> cases = {
        {R"({"id":"v"})", 0, {}},
        {R"({"id":"v","initial":5})", 5, {}},
        {R"({"id":"v","initial":2.0})", 0, {"f.json: initial: does not match type int"}},
        {R"({"id":"v","type":"bool","initial":true})", true, {}},
        {R"({"id":"v","type":"bool","initial":1})", false, {"f.json: initial: does not match type bool"}},
        {R"({"id":"v","type":"string","initial":"x"})", "x", {}},
        {R"({"id":"v","type":"string"})", "", {}},
        {R"({"id":"v","type":"float","initial":1.5})",
         0,
         {"f.json: type: must be int/bool/string", "f.json: initial: does not match type float"}},
        {R"({"id":"v","type":"float","initial":3})", 3, {"f.json: type: must be int/bool/string"}},
    };
    for (const auto& c : cases) {
        ReadFixture f(c.json);
        const VariableDef v = VariableDef::fromJson(f.root());
        // Comparing type() as well makes sure that the stored value has the declared JSON type,
        // whatever jsonEquals treats as equal.
        EXPECT_TRUE(jsonEquals(v.initial, c.initial) && v.initial.type() == c.initial.type()) << c.json;
        EXPECT_EQ(f.errors(), c.errors) << c.json;
    }
}

TEST(ShopDef, ReadsKindFirstAndKeepsPriceOrder) {
    ReadFixture f(R"({"name":"Forge","kind":"smithy","stock":{"sword":10,"axe":"x"},"prices":{"room":5}})");
    const ShopDef s = ShopDef::fromJson(f.root());
    // Pairs keep the JSON order, sword before axe, instead of being sorted by key. A price that is
    // not a number is reported and stored as 0, so the item remains in stock.
    EXPECT_EQ(s.stock, (std::vector<std::pair<std::string, int64_t>>{{"sword", 10}, {"axe", 0}}));
    EXPECT_EQ(s.prices, (std::vector<std::pair<std::string, int64_t>>{{"room", 5}}));
    EXPECT_EQ(s.greeting, "");
    EXPECT_EQ(f.errors(),
              (Lines{"f.json: kind: must be one of weapons/armour/food/reagents/healer/inn/tavern/guild/stable",
                     "f.json: id: missing string", "f.json: stock.axe: expected an integer"}));
}

TEST(TileDef, LookNameUsesOwnNameOnlyWhenItSaysMore) {
    struct Case {
        const char* json;
        std::string expected;
    };
    // A name that is missing, empty or equal to the id says nothing new, so the description made
    // from the id is used instead.
    const std::vector<Case> cases = {
        {R"({"id":"old_stone_wall"})", TileNames::describe("old_stone_wall")},
        {R"({"id":"old_stone_wall","name":"old_stone_wall"})", TileNames::describe("old_stone_wall")},
        {R"({"id":"old_stone_wall","name":""})", TileNames::describe("old_stone_wall")},
        {R"({"id":"old_stone_wall","name":"Crumbling wall"})", "Crumbling wall"},
    };
    // Fixes the described text itself; the first three rows only compare lookName() with
    // describe() and would pass if both were wrong.
    EXPECT_EQ(TileNames::describe("old_stone_wall"), "old stone wall");
    for (const auto& c : cases) {
        ReadFixture f(c.json);
        EXPECT_EQ(TileDef::fromJson(f.root()).lookName(), c.expected) << c.json;
    }
}
