/*
 * Pins the built-in plot text: which pack a setting name leads to, how long the pack's lists are,
 * and how a slot key turns into lines of text. The packs are read through plotPackFor, and a slot
 * is looked up in the pack's own lines first, then among commonPlotLines. The expected sizes, keys
 * and sentences are spelled out here, so an edit to the fantasy data has to be matched in these
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/gen/folk_pack.hpp"
#include "kestrune_engine/gen/plot_packs.hpp"

namespace kestrune {
namespace {

TEST(PlotPacks, AnyStyleButTheOtherSettingsGetsTheFantasyPack) {
    const PlotPack& fantasy = plotPackFor("fantasy");
    // Addresses are compared, not contents, so a fallback that returned an equal copy of the pack
    // would still fail.
    EXPECT_EQ(&plotPackFor(""), &fantasy);
    EXPECT_EQ(&plotPackFor("medieval"), &fantasy);
    EXPECT_EQ(&plotPackFor(std::nullopt), &fantasy);
    EXPECT_EQ(fantasy.villains.front().name, "the Hollow Crown");
}

TEST(PlotPacks, FantasyListsAndSlotsInTheirOrder) {
    const PlotPack& p = plotPackFor("fantasy");
    EXPECT_EQ(p.villains.size(), 6u);
    EXPECT_EQ(p.crimes.size(), 3u);
    EXPECT_EQ(p.relics.size(), 5u);
    EXPECT_EQ(p.captiveRoles.size(), 4u);
    EXPECT_EQ(p.seals.size(), 4u);
    EXPECT_EQ(p.shards.size(), 6u);
    EXPECT_EQ(p.fetchItems.size(), 6u);
    EXPECT_EQ(p.bountyItems.size(), 4u);
    EXPECT_EQ(p.passwords.size(), 10u);
    EXPECT_EQ(p.sealWords, (std::vector<std::string>{"seal", "gate", "ward"}));
    EXPECT_EQ(p.sideWord, "worry");

    const std::vector<std::string> keys = {
        "intro.land", "intro.defeat", "intro.recover", "intro.rescue", "intro.seal", "intro.seal_none",
        "intro.arrival", "victory.1", "victory.defeat", "victory.recover", "victory.rescue", "victory.2",
        "victory.3", "defeat.1", "defeat.2", "ruler.look", "ruler.job", "ruler.quest.defeat", "ruler.quest.recover",
        "ruler.quest.rescue", "ruler.seal", "ruler.seal_none", "ruler.won.defeat", "ruler.won.recover",
        "ruler.won.rescue", "ruler.wait", "sage.look", "sage.job", "sage.job_none", "key.use", "shard.use",
        "sage.seal", "sage.forge", "sage.have", "sage.hoard", "sage.fetch", "sage.word", "keeper.look", "keeper.job",
        "keeper.ask", "keeper.trade", "keeper.done", "warden.look", "warden.job", "warden.ask", "warden.give",
        "warden.done", "hermit.look", "hermit.job", "hermit.tell", "side.fetch.ask", "side.bounty.ask", "side.yes",
        "seal.look", "seal.open", "find.shard", "find.item", "find.trophy", "find.relic", "find.captive",
        "captive.look", "captive.job"
    };
    // Comparing the keys as a sequence makes a reordered, missing, extra or repeated slot fail,
    // which a lookup key by key would not show.
    std::vector<std::string> own;
    for (const auto& entry : p.lines) own.push_back(entry.first);
    EXPECT_EQ(own, keys);
    EXPECT_EQ(commonPlotLines().size(), 20u);
}

TEST(PlotPacks, OwnSlotsReplaceTheCommonOnesWhole) {
    const PlotPack& p = plotPackFor("fantasy");
    // Exact equality shows that an own slot hides the common one entirely; lines merged from both
    // would make the list longer.
    EXPECT_EQ(p.slot("side.yes"), (std::vector<std::string>{"Thank you! I will wait here.", "Bless you. Be careful."}));
    EXPECT_EQ(p.slot("find.item"), std::vector<std::string>{"You find the {item}."});
    // "side.no", "intro.task", "victory.task" and "key.name" are absent from the pack's own keys
    // listed above, so these lines come from the common set.
    EXPECT_EQ(p.slot("side.no"),
              (std::vector<std::string>{"Then I will keep hoping.", "I understand. It is a dangerous place."}));
    EXPECT_EQ(p.slot("intro.task"),
              std::vector<std::string>{"A shadow has fallen over {region}, and nobody has been able to lift it."});
    EXPECT_EQ(p.slot("victory.task"), std::vector<std::string>{"you did what had to be done"});
    // An unknown key yields an empty list instead of an error, so a caller must check before
    // taking front().
    EXPECT_TRUE(p.slot("no.such.slot").empty());
    EXPECT_EQ(p.slot("find.captive").front(),
              "{captive} is chained behind the altar. You break the chains. "
              "\"Thank you! I know the way home from here.\"");

    // The assertion stops the test before front() could be called on an empty list.
    ASSERT_EQ(p.slot("key.name").size(), 1u);
    EXPECT_EQ(fillText(p.slot("key.name").front(), {{"stem", "Iron"}}, false), "Iron Key");
}

} // namespace
} // namespace kestrune
