/*
 * Tests how names become ids and short display names, how a taken id gets a number, how an offset
 * becomes a direction word, and which ids the generators accept. The first four tests are tables
 * of input and expected output for functions without shared state. The last runs the town, dungeon
 * and world generators through a common signature on one read-only module, and checks through the
 * changed paths that a refused id leaves no trace.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/compass.hpp"
#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_ids.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

TEST(Slug, TurnsDisplayNamesIntoIds) {
    // The order of the steps shows in the results. Apostrophes vanish without leaving a gap, while
    // other runs of signs and spaces become one underscore, trimmed at both ends. One leading
    // "the" is dropped if something follows it, so "the_the_x" keeps its second. The digit test
    // comes after that: "The 3 Bells" becomes "3_bells" and then "x_3_bells". A name with nothing
    // usable gives "x".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"The Old Mill", "old_mill"},
        {"Bob's Inn", "bobs_inn"},
        {"Bob\u2019s  Inn!", "bobs_inn"},
        {"", "x"},
        {"?!*", "x"},
        {"7 Seas", "x_7_seas"},
        {"  --Dark__Wood--  ", "dark_wood"},
        {"The", "the"},
        {"Theatre", "theatre"},
        {"The 3 Bells", "x_3_bells"},
        {"Caf\u00e9 \u00c9toile", "caf_toile"},
        {"\u00c9COLE", "cole"},
        {"the_the_x", "the_x"},
        {"The  _x", "x"},
        {"THE_", "the"},
        {"o'", "o"},
        {"'", "x"},
        {"a ' b", "a_b"},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(kestrune::slug(name), id) << name;
}

TEST(UniqueIn, AddsTheFirstFreeNumber) {
    // Numbering starts at 2, so "mill" goes past "mill_2" to "mill_3". "inn" is free although
    // "inn_3" is taken. The set is not updated, so a caller that needs several ids must insert
    // each result itself.
    const std::set<std::string> taken = {"mill", "mill_2", "inn_3"};
    EXPECT_EQ(kestrune::uniqueIn("inn", taken), "inn");
    EXPECT_EQ(kestrune::uniqueIn("mill", taken), "mill_3");
    EXPECT_EQ(taken.size(), 3u);
}

TEST(Compass, NamesTheDirectionInQuestWords) {
    struct Case {
        int64_t dx, dy, wrapW, wrapH;
        const char* expected;
    };
    // A negative dy is north. Offsets whose two parts add up to 3 or less are "nearby": (2, 1) is,
    // (2, -2) is not. A much smaller part is ignored, so (-9, 4) is west but (-5, 4) south-west. A
    // wrap size of 0 means no wrapping. Exactly half way round, 32 of 64, counts as east.
    const Case cases[] = {
        {2, 1, 0, 0, "nearby"},   {0, -3, 0, 0, "nearby"}, {4, 0, 0, 0, "east"},
        {2, -2, 0, 0, "north-east"}, {1, -3, 0, 0, "north"}, {-5, 4, 0, 0, "south-west"},
        {-9, 4, 0, 0, "west"},    {0, 9, 0, 0, "south"},
        // Across the edge of a 64-wide world, 60 columns east is 4 west.
        {60, 0, 64, 0, "west"},   {60, 0, 0, 0, "east"},  {-33, 0, 64, 0, "east"},
        {32, 0, 64, 0, "east"},   {0, 30, 0, 32, "nearby"},
        // A cell given laps beyond a 40-wide world (x 130 for x 10) is where
        // it wraps to: 120 columns east is no way, 126 is 6 east.
        {120, 0, 40, 0, "nearby"}, {126, 0, 40, 0, "east"}, {-126, 0, 40, 0, "west"},
        {115, 0, 40, 0, "west"},  {0, -100, 0, 32, "north"},
    };
    for (const auto& c : cases) {
        const kestrune::Position from{10, 10};
        const kestrune::Position to{10 + c.dx, 10 + c.dy};
        EXPECT_EQ(kestrune::compass(from, to, c.wrapW, c.wrapH), c.expected) << c.dx << "," << c.dy;
    }
}

TEST(DisplayNameOf, CutsAtACharacterBoundary) {
    const std::string face = "\U0001F600";  // two UTF-16 code units
    // The limit is 22 UTF-16 code units, not bytes, although the strings are narrow: 20 letters
    // and the face make 22 units and fit, 21 letters and the face make 23 and do not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // The 22nd code unit is the first half of the pair: the pair goes.
        {std::string(21, 'a') + face + "bcd", std::string(21, 'a')},
        // The pair ends on the 22nd code unit: it stays.
        {std::string(20, 'a') + face + "bcd", std::string(20, 'a') + face},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(kestrune::displayNameOf(name), shown) << name;
}

// An id given to a generator names its file, "maps/<id>.json" or
// "dungeons/<id>.json": only a plain id passes, and a refused one changes
// nothing.
TEST(GeneratorIds, OnlyPlainIdsBecomeFilePaths) {
    using kestrune::GenWork;
    const auto files = std::make_shared<const kestrune::GenFiles>(kestrune::testing::genModule());
    // Each entry sets its other parameters to values the generator accepts, so the id alone
    // decides between refusal and success.
    const std::vector<std::pair<const char*, std::function<void(GenWork&, const std::string&)>>> generators = {
        {"town",
         [](GenWork& work, const std::string& id) {
             kestrune::TownParams p;
             p.name = "Marrowdale";
             p.size = "hamlet";
             p.id = id;
             kestrune::generateTown(work, p);
         }},
        {"dungeon",
         [](GenWork& work, const std::string& id) {
             kestrune::DungeonParams p;
             p.name = "Old Mine";
             p.id = id;
             kestrune::generateDungeon(work, p);
         }},
        {"world",
         [](GenWork& work, const std::string& id) {
             kestrune::WorldParams p;
             p.id = id;
             p.width = 32;
             p.height = 32;
             p.towns = 1;
             p.dungeons = 0;
             kestrune::generateWorld(work, p);
         }},
    };
    // The explicit length keeps the zero byte inside the string; without it the text would end at
    // "a". "Town" is refused for its capital letter.
    const std::vector<std::string> refused = {"../../outside/x", "/abs", "", std::string("a\0b", 3), "Town"};
    for (const auto& [name, generate] : generators) {
        for (const std::string& id : refused) {
            // A new GenWork for each id keeps the changes of one attempt out of the next one's
            // changedPaths.
            GenWork work(files, "2025-01-02", kestrune::Json::object(), 7, name);
            EXPECT_THROW(generate(work, id), kestrune::GenArgumentError) << name << " " << id;
            EXPECT_TRUE(work.changedPaths().empty()) << name << " " << id;
        }
        // The counterpart to the refusals: with the same parameters and a plain id the generator
        // does write, so the throws above come from the id.
        GenWork work(files, "2025-01-02", kestrune::Json::object(), 7, name);
        generate(work, "plain_id_2");
        EXPECT_FALSE(work.changedPaths().empty()) << name;
    }
}
