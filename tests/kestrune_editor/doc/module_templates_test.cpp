/*
 * Checks the builders for new maps and dungeons and the rule for ids. Results are compared as
 * canonical text against literal JSON for small sizes, and by counting rows and ladders for large
 * ones. The tests build everything in memory and need no fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "kestrune_editor/doc/module_templates.hpp"

using namespace kestrune;

namespace {

TEST(ModuleTemplates, MapHasItsKeysInFileOrderAndRowsOfDots) {
    const Json map = ModuleTemplates::map("harbour", "world", 3, 2, "sand");
    EXPECT_EQ(canonicalText(map), canonicalText(Json::parse(R"({
        "id": "harbour", "name": "harbour", "kind": "world", "width": 3, "height": 2,
        "legend": {".": "sand"}, "rows": ["...", "..."],
        "entrances": [], "npcs": [], "objects": [], "events": []})")));
    EXPECT_EQ(ModuleTemplates::map("a", "town", 1, 1, "grass")["rows"], Json::array({"."}));
    const Json wide = ModuleTemplates::map("a", "town", 256, 3, "grass");
    ASSERT_EQ(wide["rows"].size(), 3u);
    for (const auto& row : wide["rows"]) EXPECT_EQ(row.get<std::string>(), std::string(256, '.'));
}

TEST(ModuleTemplates, DungeonOfSizeFourWithTwoLevels) {
    // Size 4 leaves an open 2 by 2 square inside the wall. Only the first level has the ladder, at
    // row 1, column 1, which is also the start; the second has plain floor there.
    const Json dungeon = ModuleTemplates::dungeon("crypt", 4, 2);
    EXPECT_EQ(canonicalText(dungeon), canonicalText(Json::parse(R"({
        "id": "crypt", "name": "crypt", "size": 4,
        "legend": {"#": "wall", ".": "floor", "U": "ladder_up"},
        "levels": [{"rows": ["####", "#U.#", "#..#", "####"]}, {"rows": ["####", "#..#", "#..#", "####"]}],
        "start": {"x": 1, "y": 1}, "rooms": []})")));
}

TEST(ModuleTemplates, DungeonOfSizeThirtyTwoHasOneUpLadder) {
    const Json dungeon = ModuleTemplates::dungeon("deep", 32, 8);
    ASSERT_EQ(dungeon["levels"].size(), 8u);
    int ladders = 0;
    for (const auto& level : dungeon["levels"]) {
        ASSERT_EQ(level["rows"].size(), 32u);
        for (const auto& row : level["rows"]) {
            const std::string text = row.get<std::string>();
            EXPECT_EQ(text.size(), 32u);
            for (const char c : text) ladders += c == 'U' ? 1 : 0;
        }
    }
    EXPECT_EQ(ladders, 1);
    EXPECT_EQ(dungeon["levels"][0]["rows"][1].get<std::string>().substr(0, 3), "#U.");
}

TEST(ModuleTemplates, BuildersShareNothingBetweenResults) {
    Json first = ModuleTemplates::dungeon("a", 4, 1);
    first["legend"]["#"] = "changed";
    EXPECT_EQ(ModuleTemplates::dungeon("a", 4, 1)["legend"]["#"], "wall");
}

TEST(IsValidId, MatchesTheWholeTextOnly) {
    for (const char* id : {"a", "world", "a_1", "town_2b", "z9"}) EXPECT_TRUE(isValidId(id)) << id;
    // The line-end cases matter because some pattern matchers let $ match just before a final
    // newline, which would accept an id followed by one.
    for (const char* id : {"", "1a", "_a", "Town", "tOwn", "a-b", "a b", "a ", " a", "a\n", "a\r\n", "é"}) {
        EXPECT_FALSE(isValidId(id)) << id;
    }
    // The explicit length keeps the zero byte in the string; built from the pointer alone it would
    // be "a", which is valid.
    EXPECT_FALSE(isValidId(std::string("a\0", 2)));
}

} // namespace
