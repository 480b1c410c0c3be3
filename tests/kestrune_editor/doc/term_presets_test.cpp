/*
 * Checks the word lists that give a module's built-in terms the flavour of a setting such as
 * pirate or steampunk. A preset is an ordered list of key and text pairs, looked up by its exact
 * setting id. The tests look at the order of the presets, at the keys against the engine's own
 * table of terms, and at picked texts, sizes and positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kestrune_editor/doc/term_presets.hpp"
#include "kestrune_engine/data/terms.hpp"

using namespace kestrune;

namespace {

// A key that the preset leaves out gives a dash instead of an empty string. Expecting "—" below
// therefore means that the preset has no text of its own for that term.
std::string text(const TermPreset& preset, const std::string& key) {
    for (const auto& [k, t] : preset.terms) {
        if (k == key) return t;
    }
    return "—";
}

std::vector<std::string> keys(const TermPreset& preset) {
    std::vector<std::string> all;
    for (const auto& entry : preset.terms) all.push_back(entry.first);
    return all;
}

} // namespace

// The order is compared as well as the ids, so a new preset has to be added to this list at its
// right place. Lookup is case-sensitive, and an unknown setting gives a null pointer.
TEST(TermPresets, EightSettingsInTheButtonsOrder) {
    std::vector<std::string> settings;
    for (const TermPreset& preset : termPresets()) settings.push_back(preset.setting);
    EXPECT_EQ(settings, (std::vector<std::string>{"scifi", "modern", "postapoc", "western", "cyberpunk", "pirate",
                                                  "horror", "steampunk"}));
    EXPECT_EQ(termPreset("fantasy"), nullptr);
    EXPECT_EQ(termPreset("Scifi"), nullptr);
    ASSERT_NE(termPreset("pirate"), nullptr);
}

TEST(TermPresets, EveryKeyIsABuiltInTermAndListedOnce) {
    for (const TermPreset& preset : termPresets()) {
        std::set<std::string> seen;
        for (const auto& [key, word] : preset.terms) {
            EXPECT_TRUE(Terms::byKey().contains(key)) << preset.setting << " " << key;
            // The insert reports false for a key seen before, which is how a repeated key is
            // caught. The set is made anew for each preset, since different presets may share
            // keys.
            EXPECT_TRUE(seen.insert(key).second) << preset.setting << " " << key;
            EXPECT_FALSE(word.empty());
        }
    }
}

TEST(TermPresets, TextsCountsAndOrder) {
    const TermPreset& scifi = *termPreset("scifi");
    EXPECT_EQ(scifi.terms.size(), 47u);
    EXPECT_EQ(scifi.terms.front(), (std::pair<std::string, std::string>{"cmd.B", "Embark"}));
    EXPECT_EQ(scifi.terms.back(), (std::pair<std::string, std::string>{"word.gold", "credits"}));
    const auto order = keys(scifi);
    // A missing key gives the length of the list. If msg.nothingToJimmy were dropped, the left
    // side below would be one more than any possible position, and the check would fail.
    const auto at = [&order](const std::string& key) {
        return std::find(order.begin(), order.end(), key) - order.begin();
    };
    EXPECT_EQ(at("msg.nothingToJimmy") + 1, at("msg.noKeys"));
    EXPECT_EQ(text(scifi, "cmd.H"), "Hunker down");
    EXPECT_EQ(text(scifi, "msg.landFirst"), "—");
    EXPECT_EQ(text(scifi, "msg.magicOrb"), "{name} touches a power core!");

    // The other presets keep the table's order.
    const TermPreset& modern = *termPreset("modern");
    EXPECT_EQ(text(modern, "cmd.H"), "—");
    EXPECT_EQ(text(modern, "msg.starving"), "—");
    // The gold word is the fifteenth entry here but the last one in scifi, so the position of a
    // key depends on the preset.
    EXPECT_EQ(keys(modern)[14], "word.gold");
    const TermPreset& steampunk = *termPreset("steampunk");
    EXPECT_EQ(steampunk.terms.size(), 56u);
    EXPECT_EQ(text(steampunk, "msg.horseBought"), "Boiler stoked, brass polished. Pedal hard!");
    EXPECT_EQ(steampunk.terms.back().first, "msg.magicNegated");
    EXPECT_EQ(text(*termPreset("postapoc"), "msg.upWeGo"), "Engine sputters... airborne!");
    EXPECT_EQ(text(*termPreset("horror"), "word.ale"), "brandy");
    EXPECT_EQ(text(*termPreset("western"), "word.meal"), "—");

    const Json object = termPreset("pirate")->toJson();
    // Equal sizes show that no term was lost on the way into the object, where a repeated key
    // could appear only once.
    EXPECT_EQ(object.size(), termPreset("pirate")->terms.size());
    EXPECT_EQ(object.begin().key(), "cmd.B");
    EXPECT_EQ(object["vehicle.ship"], "Sloop");
}
