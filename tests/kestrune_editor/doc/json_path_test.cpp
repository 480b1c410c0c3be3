/*
 * Pins down JsonPath as a value made of a file name and a chain of text or number keys: how it
 * prints, compares, hashes, parses from text and is recovered from a validator message. Most tests
 * walk a table, so a new rule usually needs one more row. The last two tests check that deepCopy
 * shares nothing and that a path without keys has no last key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/doc/json_value.hpp"

using kestrune::Json;
using kestrune::JsonKey;
using kestrune::JsonPath;

TEST(JsonPath, PrintsKeysInTheValidatorsNotation) {
    struct Case {
        std::vector<JsonKey> keys;
        std::string text;
    };
    // A number key prints in brackets with no dot before it, and a text key gets a dot unless it
    // comes first. So {3, "id"} gives [3].id, and an empty chain prints the file name alone,
    // without the colon.
    const std::vector<Case> cases = {
        {{}, "module.json"},
        {{"terms", "gold"}, "module.json: terms.gold"},
        {{"npcs", 2, "topics", 0, "text"}, "module.json: npcs[2].topics[0].text"},
        {{3, "id"}, "module.json: [3].id"},
        {{"title"}, "module.json: title"},
        {{"grid", 1, 2}, "module.json: grid[1][2]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonPath("module.json", c.keys).toString(), c.text);
    }
    EXPECT_EQ(JsonPath("module.json").pathString(), "");
}

TEST(JsonPath, EqualityTellsTextKeysFromNumberKeysAndMatchesCase) {
    const JsonPath a("a.json", {"x", 0});
    EXPECT_EQ(a, JsonPath("a.json", {"x", 0}));
    EXPECT_EQ(a.hashCode(), JsonPath("a.json", {"x", 0}).hashCode());
    EXPECT_NE(a, JsonPath("a.json", {"x", "0"}));
    // Unequal paths may share a hash in general; this pins only that the key's type goes into the
    // hash, so that 0 and "0" part here.
    EXPECT_NE(a.hashCode(), JsonPath("a.json", {"x", "0"}).hashCode());
    EXPECT_NE(a, JsonPath("A.json", {"x", 0}));
    EXPECT_NE(a, JsonPath("a.json", {"x"}));
}

TEST(JsonPath, ChildAndParentMakeNewPaths) {
    const JsonPath base("a.json", {"npcs"});
    const JsonPath child = base.child(2).child("name");
    EXPECT_EQ(base.keys().size(), 1u);
    EXPECT_EQ(child.toString(), "a.json: npcs[2].name");
    EXPECT_EQ(child.parent(), base.child(2));
    EXPECT_EQ(child.last(), JsonKey("name"));
    EXPECT_TRUE(base.parent().isRoot());
}

TEST(JsonPath, ParseReadsKeysFromPathText) {
    struct Case {
        std::string text;
        std::vector<JsonKey> keys;
    };
    // Only a closed bracket holding plain digits that fit the number type gives a number key. So
    // 2x, -1, the unclosed 12 and the twenty-digit value stay text, while empty names and empty
    // brackets add no key.
    const std::vector<Case> cases = {
        {"npcs[2].topics[0].text", {"npcs", 2, "topics", 0, "text"}},
        {"npcs[bob]", {"npcs", "bob"}},
        {"a..b", {"a", "b"}},
        {"", {}},
        {"npcs[2x]", {"npcs", "2x"}},
        {"[7]", {7}},
        {"a.[1]", {"a", 1}},
        {"list[-1]", {"list", "-1"}},
        {"a[", {"a"}},
        {"a[]b", {"a", "b"}},
        {"m[12", {"m", "12"}},
        {"a[99999999999999999999]", {"a", "99999999999999999999"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonPath::parse("f.json", c.text), JsonPath("f.json", c.keys)) << c.text;
    }
}

TEST(JsonPath, FromMessageFindsThePlaceAProblemNames) {
    const std::set<std::string, std::less<>> known = {"module.json", "items.json", "maps/town.json", "rules.json"};
    struct Case {
        std::string message;
        std::optional<JsonPath> path;
    };
    // The part before the first colon and blank must be a known file, or there is no path at all.
    // The next part counts as keys only if it reads as a path and a further colon follows: "start
    // map x is unknown" has blanks, so that message yields the bare file.
    const std::vector<Case> cases = {
        {"maps/town.json: npcs[bob]: duplicate npc id", JsonPath("maps/town.json", {"npcs", "bob"})},
        {"items.json: items[3].price: expected a number", JsonPath("items.json", {"items", 3, "price"})},
        {"rules.json: invalid JSON: Unexpected character (offset 12)", JsonPath("rules.json")},
        {"module.json: title: expected a string", JsonPath("module.json", {"title"})},
        {"module.json: start map x is unknown: check maps", JsonPath("module.json")},
        {"items.json: file not found", JsonPath("items.json")},
        {"module.json has no title", std::nullopt},
        {"maps/x.json: missing file", std::nullopt},
        {"maps: town.json: x: y", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonPath::fromMessage(c.message, known), c.path) << c.message;
    }
}

TEST(DeepCopy, SharesNothingWithTheOriginal) {
    Json original = {{"list", {1, 2}}, {"name", "x"}};
    Json copy = kestrune::deepCopy(original);
    copy["list"].push_back(3);
    EXPECT_EQ(original["list"].size(), 2u);
    EXPECT_TRUE(kestrune::jsonEquals(kestrune::deepCopy(original), original));
}

TEST(JsonPathRoot, HasNoLastKey) {
    EXPECT_THROW(kestrune::JsonPath("module.json").last(), std::out_of_range);
}
