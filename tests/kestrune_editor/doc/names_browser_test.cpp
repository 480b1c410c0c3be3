/*
 * Exercises a browser of generated names whose seeds come from a source passed in, so its lists
 * can be compared with direct sampleNames calls for the same style, category and seed. Changing
 * the style or the category keeps the seed, and more() takes the next one from the source.
 */
#include <gtest/gtest.h>

#include <deque>

#include "kestrune_editor/doc/names_browser.hpp"
#include "kestrune_engine/gen/quick_names.hpp"

using kestrune::Json;
using kestrune::NamesBrowser;

namespace {

// The lambda owns its copy of the queue and is mutable so that a call can take the front value
// off. Give one value per expected draw, since front() of an empty deque is undefined.
NamesBrowser::SeedSource seeds(std::deque<int64_t> values) {
    return [values]() mutable {
        const int64_t next = values.front();
        values.pop_front();
        return next;
    };
}

} // namespace

TEST(NamesBrowser, StartsWithTheModulesStyleOrFantasy) {
    const Json pirate = {{"theme", "pirate"}};
    EXPECT_EQ(NamesBrowser::startingStyle(&pirate), "pirate");
    // The theme must match a known style exactly: another case, an unknown name, a number and a
    // module that is no object fall back.
    const Json others[] = {Json::object(), Json{{"theme", "Pirate"}}, Json{{"theme", "space"}},
                           Json{{"theme", 3}}, Json::array({"pirate"})};
    for (const Json& module : others) EXPECT_EQ(NamesBrowser::startingStyle(&module), "fantasy") << module.dump();
    EXPECT_EQ(NamesBrowser::startingStyle(nullptr), "fantasy");

    NamesBrowser browser("horror", seeds({4711}));
    EXPECT_EQ(browser.style(), "horror");
    EXPECT_EQ(browser.category(), "people");
    EXPECT_EQ(browser.seedLabel(), "Seed 4711");
    EXPECT_FALSE(browser.copiedLine().has_value());
    EXPECT_EQ(NamesBrowser::styles().size(), 9u);
    EXPECT_EQ(NamesBrowser::categories(),
              (std::vector<std::string>{"people", "towns", "regions", "sites", "taverns", "shops"}));
}

TEST(NamesBrowser, TheSeedStaysAcrossStylesAndCategoriesUntilMore) {
    NamesBrowser browser("fantasy", seeds({12, 99}));
    const auto people = browser.names();
    EXPECT_EQ(people, kestrune::sampleNames("fantasy", "people", 12));
    browser.setCategory("towns");
    EXPECT_EQ(browser.names(), kestrune::sampleNames("fantasy", "towns", 12));
    browser.setCategory("people");
    EXPECT_EQ(browser.names(), people);
    browser.setStyle("western");
    EXPECT_EQ(browser.names(), kestrune::sampleNames("western", "people", 12));

    // Takes the second value of the queue, 99.
    browser.more();
    EXPECT_EQ(browser.seedLabel(), "Seed 99");
    EXPECT_EQ(browser.style(), "western");
    EXPECT_EQ(browser.category(), "people");
    EXPECT_EQ(browser.names(), kestrune::sampleNames("western", "people", 99));

    // A second copy replaces the first in the line.
    browser.copy("Ashford");
    browser.copy("Brookmere");
    EXPECT_EQ(browser.copiedLine(), std::optional<std::string>("Copied \"Brookmere\"."));
}
