/*
 * Reads rules texts through one helper and checks the resulting values together with the errors
 * and warnings. The tests move from a full text to an empty one, then to many faults at once, and
 * last to a table of single keys that each add to the smallest text without errors. Together they
 * fix three outcomes for a key: a missing one takes its default, a number out of range is reported
 * but kept, and a value of the wrong type is reported and replaced. The last test stands apart and
 * checks the table of tuning constants itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "kestrune_engine/data/rules.hpp"

using kestrune::Json;
using kestrune::JsonNode;
using kestrune::Position;
using kestrune::Rules;
using kestrune::ValidationReport;

namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int64_t>;

// Keeps the rules beside the report of reading them, so a test can check both after the parsed
// text is gone.
struct Read {
    Rules rules;
    ValidationReport report;
};

// The parsed value lives only until the return, so the tests read the rules after it has been
// destroyed; Rules must own whatever they look at. The report has to be in place before the read,
// because the node writes to it through a pointer.
Read readRules(const std::string& text) {
    Read r;
    const Json value = kestrune::parseJson(text);
    r.rules = Rules::fromJson(JsonNode(&value, "rules.json", "", &r.report));
    return r;
}

// The default xp list, with one entry for each of the default 8 levels. It is expected both when
// xp is missing and when the written list is refused.
const Ints kXp{0, 100, 200, 400, 800, 1600, 3200, 6400};

} // namespace

TEST(Rules, ReadsEveryField) {
    // The second stat and the second moon leave out their optional keys to show defaults beside
    // written values. The xp list has three entries because maxLevel is 3, and a foodMovesPerUnit
    // of 0 is within range.
    const Read r = readRules(R"({
        "stats": [{"id": "str", "name": "STR", "cap": 99}, {"id": "dex", "name": "DEX"}],
        "maxLevel": 3, "xp": [0, 10, 20], "hpPerLevel": 50, "partyMax": 4, "foodMovesPerUnit": 0,
        "moons": [{"name": "Luna", "phases": 4, "turnsPerPhase": 3}, {"name": "Sol"}],
        "wind": {"changePct": 10, "gusts": true},
        "death": {"mode": "resurrect", "map": "temple", "x": 2, "y": 5, "goldPenaltyPct": 50, "note": 1},
        "constants": {"hitBase": 60, "fleeChancePct": 33.5}, "peerNeedsItem": true
    })");
    EXPECT_TRUE(r.report.errors.empty()) << r.report.toString();
    // The keys "gusts" and "note" are not read, yet they bring no warning: unknown keys are not
    // reported inside wind and death.
    EXPECT_TRUE(r.report.warnings.empty()) << r.report.toString();
    const Rules& rules = r.rules;
    ASSERT_EQ(rules.stats.size(), 2u);
    EXPECT_EQ(rules.stats[0].id, "str");
    EXPECT_EQ(rules.stats[0].name, "STR");
    EXPECT_EQ(rules.stats[0].cap, 99);
    // A stat without a cap gets 50.
    EXPECT_EQ(rules.stats[1].cap, 50);
    EXPECT_TRUE(rules.peerNeedsItem);
    EXPECT_EQ(rules.maxLevel, 3);
    EXPECT_EQ(rules.xp, (Ints{0, 10, 20}));
    EXPECT_EQ(rules.hpPerLevel, 50);
    EXPECT_EQ(rules.partyMax, 4);
    EXPECT_EQ(rules.foodMovesPerUnit, 0);
    ASSERT_EQ(rules.moons.size(), 2u);
    EXPECT_EQ(rules.moons[0].phases, 4);
    EXPECT_EQ(rules.moons[0].turnsPerPhase, 3);
    EXPECT_EQ(rules.moons[1].phases, 8);
    EXPECT_EQ(rules.moons[1].turnsPerPhase, 10);
    EXPECT_EQ(rules.windChangePct, 10);
    EXPECT_EQ(rules.death.mode, "resurrect");
    EXPECT_EQ(rules.death.map, "temple");
    EXPECT_EQ(rules.death.at, (Position{2, 5}));
    EXPECT_EQ(rules.death.goldPenaltyPct, 50);
    // The second argument of k is a fallback: a written hitBase gives 60 and not 50, while
    // torchTurns is not in the file and gives the 100 passed in.
    EXPECT_EQ(rules.k("hitBase", 50), 60);
    EXPECT_EQ(rules.k("fleeChancePct", 50), 33.5);
    EXPECT_EQ(rules.k("torchTurns", 100), 100);
}

TEST(Rules, EmptyFileTakesEveryDefaultAndMissesStats) {
    // A list or null at the top reads like an empty object, with no message about its type. The
    // stats list is the one key that must be there.
    for (const char* text : {"{}", "[]", "null"}) {
        const Read r = readRules(text);
        EXPECT_EQ(r.report.errors, (Strings{"rules.json: stats: missing list"})) << text;
        EXPECT_TRUE(r.report.warnings.empty());
        const Rules& rules = r.rules;
        EXPECT_TRUE(rules.stats.empty());
        EXPECT_FALSE(rules.peerNeedsItem);
        EXPECT_EQ(rules.maxLevel, 8);
        EXPECT_EQ(rules.xp, kXp);
        EXPECT_EQ(rules.hpPerLevel, 100);
        EXPECT_EQ(rules.partyMax, 8);
        EXPECT_EQ(rules.foodMovesPerUnit, 10);
        EXPECT_TRUE(rules.moons.empty());
        EXPECT_EQ(rules.windChangePct, 0);
        EXPECT_EQ(rules.death.mode, "resurrect");
        EXPECT_EQ(rules.death.map, std::nullopt);
        EXPECT_EQ(rules.death.at, std::nullopt);
        EXPECT_EQ(rules.death.goldPenaltyPct, 0);
        EXPECT_TRUE(rules.constants.empty());
    }
}

TEST(Rules, ProblemsComeInReadingOrder) {
    // The keys are shuffled on purpose against the expected list, so the messages can match only
    // if they follow the reader's order. That order checks death.mode ahead of everything and the
    // other death keys much later, and the type of xp before the range of maxLevel.
    const Read r = readRules(R"({"peerNeedsItem": 1, "constants": {"a": "b"},
        "death": {"goldPenaltyPct": 101, "map": 3, "mode": "die"}, "wind": {"changePct": -1},
        "moons": [{"phases": 9}], "foodMovesPerUnit": -1, "partyMax": 0, "hpPerLevel": 0,
        "stats": [{"cap": 0}], "maxLevel": 0, "xp": "x"})");
    EXPECT_EQ(r.report.errors, (Strings{
                                   "rules.json: death.mode: must be one of resurrect/game_over",
                                   "rules.json: xp: expected a list of integers",
                                   "rules.json: maxLevel: must be >= 1 (got 0)",
                                   "rules.json: stats[0].id: missing string",
                                   "rules.json: stats[0].name: missing string",
                                   "rules.json: stats[0].cap: must be >= 1 (got 0)",
                                   "rules.json: hpPerLevel: must be >= 1 (got 0)",
                                   "rules.json: partyMax: must be >= 1 (got 0)",
                                   "rules.json: foodMovesPerUnit: must be >= 0 (got -1)",
                                   "rules.json: moons[0].name: missing string",
                                   "rules.json: moons[0].phases: must be <= 8 (got 9)",
                                   "rules.json: wind.changePct: must be >= 0 (got -1)",
                                   "rules.json: death.map: expected a string",
                                   "rules.json: death.goldPenaltyPct: must be <= 100 (got 101)",
                                   "rules.json: constants.a: expected a number",
                                   "rules.json: peerNeedsItem: expected true/false",
                               }));
    // Refused values are not clamped or replaced by defaults: the unlisted mode and both zeros
    // come through as written.
    EXPECT_EQ(r.rules.death.mode, "die");
    EXPECT_EQ(r.rules.maxLevel, 0);
    EXPECT_EQ(r.rules.partyMax, 0);
}

TEST(Rules, SingleKeysReportAndKeepWhatWasWritten) {
    // An empty list satisfies the need for stats, so the messages in a case come from its extra
    // keys alone.
    const std::string stats = R"("stats": [])";
    struct Case {
        std::string extra;
        Strings errors;
        Strings warnings;
        std::function<void(const Rules&)> check;
    };
    // The xp list needs at least maxLevel entries. Three entries fail against the default 8, pass
    // against 3 and fail against 4, which may be written 4.0. Inside the list 100.0 is not taken
    // as an integer: the whole list is dropped for the default, whose 8 entries then pass the
    // length check. An empty list is a valid list and is kept, so with maxLevel 1 it fails on
    // length only.
    const std::vector<Case> cases = {
        {R"("xp": [0, 1, 2])",
         {"rules.json: xp: needs at least maxLevel (8) entries"},
         {},
         [](const Rules& r) { EXPECT_EQ(r.xp, (Ints{0, 1, 2})); }},
        {R"("xp": [0, 1, 2], "maxLevel": 3)", {}, {}, [](const Rules& r) { EXPECT_EQ(r.maxLevel, 3); }},
        {R"("xp": [0, 1, 2], "maxLevel": 4.0)",
         {"rules.json: xp: needs at least maxLevel (4) entries"},
         {},
         [](const Rules& r) { EXPECT_EQ(r.maxLevel, 4); }},
        {R"("xp": [0, 100.0])",
         {"rules.json: xp: expected a list of integers"},
         {},
         [](const Rules& r) { EXPECT_EQ(r.xp, kXp); }},
        {R"("xp": [], "maxLevel": 1)",
         {"rules.json: xp: needs at least maxLevel (1) entries"},
         {},
         [](const Rules& r) { EXPECT_TRUE(r.xp.empty()); }},
        {R"("partyMax": 12)",
         {"rules.json: partyMax: must be <= 8 (got 12)"},
         {},
         [](const Rules& r) { EXPECT_EQ(r.partyMax, 12); }},
        {R"("wind": {"changePct": 101})",
         {"rules.json: wind.changePct: must be <= 100 (got 101)"},
         {},
         [](const Rules& r) { EXPECT_EQ(r.windChangePct, 101); }},
        {R"("moons": [{"name": "M", "turnsPerPhase": 0, "phases": 0}])",
         {"rules.json: moons[0].phases: must be >= 1 (got 0)",
          "rules.json: moons[0].turnsPerPhase: must be >= 1 (got 0)"},
         {},
         [](const Rules&) {}},
        {R"("death": {"mode": "game_over", "x": 1})",
         {"rules.json: death.y: missing integer"},
         {},
         [](const Rules& r) {
             EXPECT_EQ(r.death.mode, "game_over");
             // With x written and y missing, the place is still set, with 0 for y. The two cases
             // after this one show that y alone, or beside a null x, leaves the place unset and
             // reports nothing.
             EXPECT_EQ(r.death.at, (Position{1, 0}));
         }},
        {R"("death": {"y": 1})", {}, {}, [](const Rules& r) { EXPECT_EQ(r.death.at, std::nullopt); }},
        {R"("death": {"x": null, "y": 1})", {}, {}, [](const Rules& r) { EXPECT_EQ(r.death.at, std::nullopt); }},
        {R"("constants": {"hitBase": 150.5, "bad": "x", "whole": 3, "none": null})",
         {"rules.json: constants.bad: expected a number", "rules.json: constants.none: expected a number"},
         {},
         [](const Rules& r) {
             // Constants keep the order of the file, and those that are not numbers stay in the
             // list as 0.0.
             EXPECT_EQ(r.constants,
                       (std::vector<std::pair<std::string, double>>{
                           {"hitBase", 150.5}, {"bad", 0.0}, {"whole", 3.0}, {"none", 0.0}}));
             EXPECT_EQ(r.k("hitBase", 50), 150.5);
             // As "bad" is in the list, k gives its stored 0 and not the fallback 5; only a name
             // that is absent, as on the next line, gets the fallback.
             EXPECT_EQ(r.k("bad", 5), 0);
             EXPECT_EQ(r.k("missing", 7), 7);
         }},
        {R"("_comment": 1, "wind": {"extra": 1}, "death": {"extra": 1}, "moon": [])",
         {},
         {"rules.json: moon: unknown key (allowed: stats, maxLevel, xp, hpPerLevel, partyMax, foodMovesPerUnit, "
          "moons, wind, death, constants, peerNeedsItem)"},
         [](const Rules&) {}},
    };
    for (const Case& c : cases) {
        // The comma is always added, so a case must hold at least one key for the text to be valid
        // JSON.
        const Read r = readRules("{" + stats + "," + c.extra + "}");
        EXPECT_EQ(r.report.errors, c.errors) << c.extra;
        EXPECT_EQ(r.report.warnings, c.warnings) << c.extra;
        // The check runs even when the messages differ, since EXPECT does not end the test.
        c.check(r.rules);
    }
}

// A set drops repeated names, so its size equals the table's only if no name occurs twice. The
// fixed count makes adding or removing a constant fail here until the number is changed too.
TEST(Rules, TuningConstantTableNamesEachConstantOnce) {
    std::set<std::string_view> names;
    for (const auto& c : kestrune::kTuningConstants) {
        EXPECT_FALSE(c.meaning.empty()) << c.name;
        names.insert(c.name);
    }
    EXPECT_EQ(names.size(), kestrune::kTuningConstants.size());
    EXPECT_EQ(kestrune::kTuningConstants.size(), 50u);
}
