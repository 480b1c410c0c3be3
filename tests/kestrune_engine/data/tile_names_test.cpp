/*
 * Pins the word tables of TileNames and the two functions that turn tiles into readable text.
 * describe makes words from a tile id and gives an empty string where there is nothing to say,
 * while withArticle puts "a" or "an" before a name or leaves it bare.
 */
#include <gtest/gtest.h>

#include <set>

#include "kestrune_engine/data/tile_names.hpp"

using kestrune::TileNames;

TEST(TileNames, TablesHaveTheirSizesWithoutRepeats) {
    std::set<std::string_view> ids;
    // The set drops repeats, so 90 ids here against 90 rows in the table means that no id occurs
    // twice.
    for (const auto& [id, text] : TileNames::looks()) ids.insert(id);
    EXPECT_EQ(TileNames::looks().size(), 90u);
    EXPECT_EQ(ids.size(), 90u);
    const std::set<std::string_view> mass(TileNames::massNouns().begin(), TileNames::massNouns().end());
    EXPECT_EQ(TileNames::massNouns().size(), 126u);
    EXPECT_EQ(mass.size(), 126u);
    EXPECT_EQ(TileNames::massExceptions().size(), 4u);
    EXPECT_EQ(TileNames::singularS().size(), 8u);
}

TEST(TileNames, DescribeTurnsIdsIntoWords) {
    // An ending such as _ew, _ns or _x is cut once, and only if something stands before it:
    // wall_x_ew loses _ew and gives "wall x", while _ew alone gives "ew". A single letter after
    // letter_ is put in upper case, é included, but "qq" is not.
    const std::pair<const char*, const char*> cases[] = {
        {"secret_door", "wall"},
        {"black", ""},
        {"road_ew", "road"},
        {"treasure_x", "an X marked in the sand"},
        {"trestle", "trestle bridge"},
        {"letter_q", "letter Q"},
        {"letter_\xC3\xA9", "letter \xC3\x89"},
        {"letter_qq", "letter qq"},
        {"floor_stone", ""},
        {"stone_floor", ""},
        {"bridge_ns", "bridge"},
        {"_x", "x"},
        {"_ew", "ew"},
        {"wall_x_ew", "wall x"},
        {"wall_x", "wall"},
        {"old_stone_wall", "old stone wall"},
        {"_lone_", "lone"},
        {"", ""},
    };
    for (const auto& [id, words] : cases) EXPECT_EQ(TileNames::describe(id), words) << id;
}

TEST(TileNames, WithArticleFollowsEnglish) {
    struct Case {
        const char* name;
        // When true, a name that begins with a capital is left as it is; when false, "Castle Door"
        // becomes "a Castle Door".
        bool properNouns;
        const char* expected;
    };
    // The sound decides between "a" and "an", as in "an hourglass" and "a unicorn". Whether there
    // is an article at all hangs on the main word: the last one in "tall grass", the part after
    // the hyphen in "wall-ice", the one before "of" in "pile of gold".
    const Case cases[] = {
        {"tree", true, "a tree"},
        {"oak", true, "an oak"},
        {"hourglass", true, "an hourglass"},
        {"heir", true, "an heir"},
        {"unicorn", true, "a unicorn"},
        {"eulogy tablet", true, "a eulogy tablet"},
        {"u-boat", true, "a u-boat"},
        {"onesie", true, "a onesie"},
        {"grass", true, "grass"},
        {"tall grass", true, "tall grass"},
        {"standing stone", true, "a standing stone"},
        {"Standing Stone", false, "a Standing Stone"},
        {"pipes", true, "pipes"},
        {"cactus", true, "a cactus"},
        {"iris", true, "an iris"},
        {"moss", true, "moss"},
        {"brass lens", true, "a brass lens"},
        {"ox", true, "an ox"},
        {"gas", true, "gas"},
        {"pile of gold", true, "a pile of gold"},
        {"pile of stones", true, "a pile of stones"},
        {"bags of gold", true, "bags of gold"},
        {"salt and pepper", true, "salt and pepper"},
        {"ant (giant)", true, "an ant (giant)"},
        {"ice-wall", true, "an ice-wall"},
        {"wall-ice", true, "wall-ice"},
        {"the gate", true, "the gate"},
        {"two rocks", true, "two rocks"},
        {"an apple", true, "an apple"},
        {"seven", true, "seven"},
        {"Nothing", false, "Nothing"},
        {"anvil", true, "an anvil"},
        {"atom", true, "an atom"},
        {"tenement", true, "a tenement"},
        {"one_eyed cat", true, "a one_eyed cat"},
        {"Castle Door", true, "Castle Door"},
        {"Castle Door", false, "a Castle Door"},
        {"\xC3\x89lan gate", true, "\xC3\x89lan gate"},
        {"  tree \t", true, "a tree"},
        {"   ", true, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TileNames::withArticle(c.name, c.properNouns), c.expected) << c.name;
}
