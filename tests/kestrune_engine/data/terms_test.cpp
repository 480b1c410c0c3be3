/*
 * Checks the table of default wordings and the lookup that reads it. Terms::defs gives the table
 * in page order and Terms::byKey finds a single entry, while a Terms object built from pairs of
 * key and text lays its own wordings over the defaults. Terms::call picks the text for a key and
 * then fills its placeholders from the values passed with the call.
 */
#include <gtest/gtest.h>

#include "kestrune_engine/data/terms.hpp"

using kestrune::Json;
using kestrune::TermDef;
using kestrune::Terms;

namespace {

using Overrides = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST(Terms, TableHoldsEveryTermOnceInPageOrder) {
    const auto defs = Terms::defs();
    // An ASSERT, because front(), defs[26] and back() below would read outside a table that is too
    // short.
    ASSERT_EQ(defs.size(), 81u);
    EXPECT_EQ(defs.front().key, "cmd.A");
    EXPECT_EQ(defs[26].key, "vehicle.ship");
    EXPECT_EQ(defs.back().key, "create.begin");
    // The same size as the list means that no two terms share a key.
    EXPECT_EQ(Terms::byKey().size(), 81u);

    // Groups come in one run each, in the order the Terms page shows them.
    std::vector<std::string_view> groups;
    for (const TermDef& def : defs) {
        // A group that came back after another one would be pushed a second time and fail the
        // comparison.
        if (groups.empty() || groups.back() != def.group) groups.push_back(def.group);
    }
    EXPECT_EQ(groups, (std::vector<std::string_view>{"Commands", "Vehicles", "Places", "Pages", "Travel", "Gear",
                                                     "Magic", "Creation"}));

    const TermDef& enter = Terms::byKey().at("cmd.E");
    EXPECT_EQ(enter.note, "followed by the place kind: \"Enter town!\"");
    EXPECT_EQ(Terms::byKey().at("place.town").note, "\"Enter town!\"");
    EXPECT_EQ(Terms::byKey().at("create.confirm").text, "{name}, you shall be a {sex} {class}.");
}

TEST(Terms, CallPrefersOverrideThenDefaultThenKey) {
    const Terms none;
    const Terms fight(Overrides{{"cmd.A", "Fight-"}, {"custom.word", "Hi"}});
    const Terms blank(Overrides{{"cmd.A", ""}});
    struct Case {
        const Terms* terms;
        const char* key;
        const char* expected;
    };
    // An empty override still counts: blank gives "" for cmd.A and not "Attack-".
    const Case cases[] = {
        {&none, "cmd.A", "Attack-"},   {&fight, "cmd.A", "Fight-"},   {&blank, "cmd.A", ""},
        {&none, "foo.bar", "foo.bar"}, {&fight, "custom.word", "Hi"}, {&fight, "cmd.B", "Board"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.terms->call(c.key), c.expected) << c.key;
}

TEST(Terms, CallReplacesNamedPlaceholdersOnly) {
    const Terms terms(Overrides{{"t", "{name} has {n} {n}s, {b}; {other} {name}"}, {"loop", "{a}"}});
    EXPECT_EQ(Terms().call("msg.magicOrb", {{"name", "Ann"}}), "Ann touches a magic orb!");
    EXPECT_EQ(Terms().call("msg.magicOrb"), "{name} touches a magic orb!");
    EXPECT_EQ(terms.call("t", {{"name", "Ann"}, {"n", 3}, {"b", true}}), "Ann has 3 3s, true; {other} Ann");
    // Each entry works on the result of the one before, but never rescans
    // the value it just put in.
    EXPECT_EQ(terms.call("loop", {{"a", "{a}{b}"}, {"b", "x"}}), "{a}x");
    // "{name} has 2.5 2.5" is 18 characters long.
    EXPECT_EQ(terms.call("t", {{"n", 2.5}}).substr(0, 18), "{name} has 2.5 2.5");
}
