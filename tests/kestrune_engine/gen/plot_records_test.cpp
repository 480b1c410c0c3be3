/*
 * Checks the one-line texts that plot steps turn into, the values their factory functions fill in,
 * and the shared empty intent. Other messages quote these texts, so the tests compare them
 * character by character.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/gen/plot_gen.hpp"

namespace kestrune {
namespace {

TEST(BotStepText, EveryKindReadsAsTheMessagesQuoteIt) {
    struct Case {
        BotStep step;
        const char* text;
    };
    // An empty note drops the bracket at the end, yet a talk step without words keeps the space
    // after its colon. An assume step names the item or the variable to get, and not its
    // condition.
    const Case cases[] = {
        {BotStep::talk("hub", "hub_ruler", {"hollow", "quest"}, "the quest"),
         "talk to hub_ruler on hub: hollow, quest [the quest]"},
        {BotStep::talk("hub", "hub_ruler", {}, ""), "talk to hub_ruler on hub: "},
        {BotStep::loot("crypt", "crypt_boss", 4, 1, std::nullopt, "the goal"),
         "loot crypt_boss of crypt at (4,1) [the goal]"},
        {BotStep::use("world", 12, 7, "iron_key"), "use iron_key at (12,7) on world [break the seal]"},
        {BotStep::reach("world", 12, 7, false, "Darkhold is sealed"),
         "(12,7) on world not reachable [Darkhold is sealed]"},
        {BotStep::reach("world", -3, 0, true, ""), "(-3,0) on world reachable"},
        {BotStep::assume("crypt", "has_item(\"silver_harp\")", "the harp", "silver_harp"),
         "your part: get silver_harp [the harp]"},
        {BotStep::assume("crypt", "plot_done", "", std::nullopt, "plot_done"), "your part: set plot_done"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.step.toString(), c.text);

    // The kind is a plain string that can be overwritten. An unknown one falls through to the
    // wording of a reach step.
    BotStep odd = BotStep::reach("world", 1, 2, true, "x");
    odd.kind = "dance";
    EXPECT_EQ(odd.toString(), "(1,2) on world reachable [x]");
}

// A use step has a fixed note and no expectation; a talk step that is given no position keeps x at
// 0 and counts as reachable.
TEST(BotStepText, ConstructorsSetTheirKindsFixedValues) {
    const BotStep use = BotStep::use("world", 1, 2, "key");
    EXPECT_EQ(use.kind, "use");
    EXPECT_EQ(use.note, "break the seal");
    EXPECT_FALSE(use.expect);
    EXPECT_TRUE(use.words.empty());
    const BotStep talk = BotStep::talk("hub", "a", {"w"}, "n", "x > 0", true);
    EXPECT_EQ(talk.expect, "x > 0");
    EXPECT_TRUE(talk.victory);
    EXPECT_TRUE(talk.reachable);
    EXPECT_EQ(talk.x, 0);
}

TEST(PlotIntentEmpty, IsOneSharedIntentWithoutMarks) {
    // Two calls must return the same object, which is why addresses are compared.
    const PlotIntent& none = PlotIntent::empty();
    EXPECT_EQ(&none, &PlotIntent::empty());
    EXPECT_FALSE(none.goalItem || none.goalVar || none.goalSite || none.giver);
    EXPECT_TRUE(none.sideGivers.empty() && none.holds.empty());
    EXPECT_FALSE(none.keepStory);
}

} // namespace
} // namespace kestrune
