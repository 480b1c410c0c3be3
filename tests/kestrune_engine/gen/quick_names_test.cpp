/*
 * Compares the names from quickNameWithSeed and sampleNames with those of a generator that
 * nameGenFor builds directly from the same theme and seed. The generator's label is "quick:" plus
 * the requested kind for a single name and "browse:" plus the category for a list, so an expected
 * value is one of the first draws of a new generator. The cases cover the fallback theme, the
 * exclusion of a current name, the choice made from an object's kind, and lists that repeat for a
 * seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/gen/name_gen.hpp"
#include "kestrune_engine/gen/quick_names.hpp"

using kestrune::Json;

namespace {

// The size test must come first: the sizes are unsigned, so subtracting a longer ending from a
// shorter text would wrap round to a huge position.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST(QuickName, AnUnknownThemeGivesFantasyNames) {
    for (int64_t seed : {1, 77, 999999}) {
        const std::string fantasy = kestrune::quickNameWithSeed(seed, "fantasy", "person");
        // "Western" with a capital counts as unknown, so themes are matched by exact letter case;
        // the lower-case "western" below has names of its own.
        for (const char* theme : {"", "Western", "space"}) {
            EXPECT_EQ(kestrune::quickNameWithSeed(seed, theme, "person"), fantasy) << theme;
        }
        EXPECT_EQ(fantasy, kestrune::nameGenFor("fantasy", seed, "quick:person").person());
        EXPECT_EQ(kestrune::quickNameWithSeed(seed, "western", "town"),
                  kestrune::nameGenFor("western", seed, "quick:town").town());
    }
    // Without a seed the name cannot be foretold, so only its not being empty is checked.
    EXPECT_FALSE(kestrune::quickName("", "person").empty());
}

TEST(QuickName, NeverTheCurrentNameInAnyLetterCase) {
    for (int64_t seed = 1; seed <= 40; ++seed) {
        const std::string fresh = kestrune::quickNameWithSeed(seed, "pirate", "town");
        const std::string current = kestrune::toUpperCase(fresh);
        // The same seed would draw the same name again, so the current name must force another
        // draw; it is passed in capitals to show that letter case does not hide the match.
        const std::string again = kestrune::quickNameWithSeed(seed, "pirate", "town", current);
        EXPECT_NE(kestrune::toLowerCase(again), kestrune::toLowerCase(fresh)) << seed;
    }
}

TEST(QuickName, TheObjectsKindPicksRegionOrTownSiteKindAndShopKind) {
    const Json world = {{"kind", "world"}};
    const Json town = {{"kind", "town"}};
    const Json tower = {{"kind", "tower"}};
    const Json volcano = {{"kind", "volcano"}};
    const Json inn = {{"kind", "inn"}};
    const Json smithy = {{"kind", "smithy"}};
    const Json tavern = {{"kind", "tavern"}};
    for (int64_t seed : {3, 4, 5}) {
        const auto quick = [&](const char* kind, const Json* object) {
            return kestrune::quickNameWithSeed(seed, "fantasy", kind, {}, object);
        };
        // Each call builds a new generator, so the draws of one expectation never shift those of
        // the next.
        const auto fresh = [&](const char* kind) { return kestrune::nameGenFor("fantasy", seed, kind); };
        EXPECT_EQ(quick("place", &world), fresh("quick:place").region());
        EXPECT_EQ(quick("place", &town), fresh("quick:place").town());
        EXPECT_EQ(quick("place", nullptr), fresh("quick:place").town());
        EXPECT_EQ(quick("region", &town), fresh("quick:region").region());
        EXPECT_EQ(quick("site", &tower), fresh("quick:site").site("tower"));
        // A volcano is no site kind the generator is asked for, so the name is drawn with no kind
        // given.
        EXPECT_EQ(quick("site", &volcano), fresh("quick:site").site());
        EXPECT_EQ(quick("shop", &inn), fresh("quick:shop").shop("inn"));
        // A smithy falls back to the tavern, just as a missing object does on the next line.
        EXPECT_EQ(quick("shop", &smithy), quick("shop", &tavern));
        EXPECT_EQ(quick("shop", nullptr), fresh("quick:shop").shop("tavern"));
        // An unknown kind of name draws a person, yet the label still holds the kind as it was
        // asked for.
        EXPECT_EQ(quick("nickname", &town), fresh("quick:nickname").person());
    }
    // A tower's name holds one of the fantasy tower nouns.
    const std::string name = kestrune::quickNameWithSeed(8, "fantasy", "site", {}, &tower);
    bool noun = false;
    for (const char* word : {"Tower", "Spire", "Sanctum", "Observatory"}) {
        noun = noun || name.find(word) != std::string::npos;
    }
    EXPECT_TRUE(noun) << name;
}

TEST(SampleNames, TwentyFourDifferentNamesTheSameForTheSameSeed) {
    for (const char* category : {"people", "towns", "regions", "sites", "taverns", "shops"}) {
        const auto names = kestrune::sampleNames("horror", category, 4242);
        ASSERT_EQ(names.size(), 24u) << category;
        EXPECT_EQ(names, kestrune::sampleNames("horror", category, 4242)) << category;
        EXPECT_NE(names, kestrune::sampleNames("horror", category, 4243)) << category;
        std::set<std::string> lower;
        // Lower-casing first makes two names that differ only in letter case count as one, which
        // would leave the set below 24.
        for (const auto& name : names) lower.insert(kestrune::toLowerCase(name));
        EXPECT_EQ(lower.size(), 24u) << category;
    }
    // The shop category walks the nine shop kinds in order: names 0, 9 and
    // 18 are weapon shops.
    const auto shops = kestrune::sampleNames("fantasy", "shops", 17);
    for (std::size_t i : {0u, 9u, 18u}) {
        const std::string& name = shops[i];
        EXPECT_TRUE(endsWith(name, "'s Smithy") || endsWith(name, " Blade") || endsWith(name, "'s Forge") ||
                    name.rfind("The Iron ", 0) == 0)
            << name;
    }
    // Towns take the terrains in turn, beginning with the coast.
    auto names = kestrune::nameGenFor("fantasy", 17, "browse:towns");
    const auto towns = kestrune::sampleNames("fantasy", "towns", 17);
    // The three expectations draw from one generator whose state moves on with each call, so they
    // must stay in this order.
    EXPECT_EQ(towns[0], names.town("coast"));
    EXPECT_EQ(towns[1], names.town("forest"));
    EXPECT_EQ(towns[2], names.town("mountains"));
}
