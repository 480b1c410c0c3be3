/*
 * Runs the adventure generator on template modules and loads what comes out. The callable from
 * runAsync has a bot play each attempt and moves on to another seed when the bot turns one away,
 * while build makes exactly the seed it is given. Either way the result is a list of edits, which
 * applied() merges into the files before loadErrors() reads them. Several tests need a run whose
 * first seed failed, and firstSkippedRun searches for one so that no such seed has to be written
 * down here.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

const std::string kDate = "2025-05-06";

// The form's answers as the welcome page opens it, at a chosen seed.
Json defaultAnswers(const FileContext& context, int64_t seed) {
    Json values = adventureGenerator().initial(context, Json{{"replace", true}});
    values["seed"] = seed;
    return values;
}

// Small wrapping archipelagos, whose seeds the bot often turns away.
Json crampedAnswers(const FileContext& context, int64_t seed) {
    Json values = defaultAnswers(context, seed);
    values["shape"] = "archipelago";
    values["wrap"] = true;
    values["width"] = 32;
    values["height"] = 32;
    values["towns"] = 2;
    values["dungeons"] = 2;
    values["maxLevels"] = 1;
    return values;
}

// The seed a run's result recorded.
int64_t recordedSeed(const WizardResult& result) {
    // The newest run is the last in the list, which matters when the module already holds an
    // earlier one. Without an edit of generator.json the answer is 0, which is not among the seeds
    // tried below.
    for (const WizardEdit& edit : result.edits) {
        if (edit.path.file() == "generator.json") return edit.value["runs"].back()["seed"].get<int64_t>();
    }
    return 0;
}

// The first run from seed 1 on whose first seed the bot turned away, so that
// a later attempt won, with the seed asked for.
struct Skipped {
    int64_t asked = 0;
    WizardResult result;
};

// Only the keys of `without` count: they are erased from the answers and their values ignored.
// Each seed tried is a complete run, and after 300 without a skip the result is empty, which the
// callers assert against.
std::optional<Skipped> firstSkippedRun(const FileContext& context, const Json& without = Json::object()) {
    for (int64_t seed = 1; seed <= 300; ++seed) {
        Json values = crampedAnswers(context, seed);
        for (const auto& [key, value] : without.items()) values.erase(key);
        WizardResult result = adventureGenerator().runAsync(context, values)();
        // The record holds the seed that won, so a difference from the seed asked for means that
        // the first attempt was turned away.
        if (recordedSeed(result) != seed) return Skipped{seed, std::move(result)};
    }
    return std::nullopt;
}

// The town and dungeon files of the module.
std::set<std::string> placeFiles(const Files& files) {
    std::set<std::string> places;
    for (const auto& [path, value] : files) {
        // The world map lies under maps/ too but is not a place.
        if ((path.starts_with("maps/") || path.starts_with("dungeons/")) && path != "maps/world.json") {
            places.insert(path);
        }
    }
    return places;
}

} // namespace

TEST(AdventureGenerator, EveryTemplatesAdventureOfTheDefaultAnswersAppliesAndLoads) {
    for (const ModuleTemplate t : allModuleTemplates()) {
        SCOPED_TRACE(moduleTemplateName(t));
        const Files module = templateModule(t);
        FileContext context(module);
        const Json values = defaultAnswers(context, 2024);
        EXPECT_EQ(adventureGenerator().check(context, values), "The module has no monsters yet")
            << "the reference index knows no monster before a validation ran";
        // One known monster id is enough to pass the check.
        context.kinds[RefKind::monster] = {"rat"};
        ASSERT_EQ(adventureGenerator().check(context, values), std::nullopt);
        const WizardResult result = adventureGenerator().runAsync(context, values)();
        EXPECT_EQ(result.show, JsonPath("maps/world.json"));
        // The text ends at the bracket so that what stands inside it is not pinned.
        EXPECT_NE(result.notes.find(" Checked: a bot played the main quest and the side quests to the victory ("),
                  std::string::npos)
            << result.notes;
        EXPECT_EQ(loadErrors(applied(module, result)), std::vector<std::string>{});
    }
}

TEST(AdventureGenerator, TheUndoLabelAndTheMessageNameTheWinningSeed) {
    const FileContext context(templateModule(ModuleTemplate::fantasy));
    // In a skipped run the winning seed differs from the one asked for, so a title that named the
    // wrong one would fail here.
    const auto skipped = firstSkippedRun(context);
    ASSERT_TRUE(skipped) << "no seed turned away";
    const WizardResult& result = skipped->result;
    const std::string won = std::to_string(recordedSeed(result));
    EXPECT_EQ(result.title, "Generate adventure (seed " + won + ")");
    EXPECT_TRUE(result.notes.starts_with("Generate adventure: seed " + won + ". Goal: ")) << result.notes;
    // The seed asked for comes first among the skipped ones.
    EXPECT_NE(result.notes.find("Seeds skipped: " + std::to_string(skipped->asked) + " ("), std::string::npos)
        << result.notes;
}

TEST(AdventureGenerator, BuildMakesTheGivenSeedAloneWithoutTheBot) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext context(module);
    const auto skipped = firstSkippedRun(context);
    ASSERT_TRUE(skipped) << "no seed turned away";
    // These are the answers that made runAsync move on, so a build that retried would show another
    // seed in its title.
    const WizardResult result = adventureGenerator().build(context, crampedAnswers(context, skipped->asked));
    EXPECT_EQ(result.title, "Generate adventure (seed " + std::to_string(skipped->asked) + ")");
    EXPECT_EQ(result.show, JsonPath("maps/world.json"));
    EXPECT_EQ(result.notes.find("Checked: "), std::string::npos) << result.notes;
    EXPECT_EQ(result.notes.find("Seeds skipped: "), std::string::npos) << result.notes;
    // The seed the bot turns away still makes a module that loads.
    EXPECT_EQ(loadErrors(applied(module, result)), std::vector<std::string>{});
    const Json record = fileOf(applied(module, result), "generator.json");
    EXPECT_EQ(record["runs"].back()["tool"], "adventure");
    EXPECT_EQ(record["runs"].back()["seed"], skipped->asked);
    // The seed is kept beside the parameters of a run, not among them.
    EXPECT_FALSE(record["runs"].back()["params"].contains("seed"));
}

TEST(AdventureGenerator, EveryAttemptFirstForgetsTheWorldsOldRun) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext first(module);
    Json firstAnswers = defaultAnswers(first, 2024);
    firstAnswers["towns"] = 6;
    firstAnswers["dungeons"] = 6;
    const Files once = applied(module, adventureGenerator().runAsync(first, firstAnswers)());
    // Six towns and six dungeons, one file each.
    ASSERT_EQ(placeFiles(once).size(), 12u);

    // The second run wins on a later attempt, which must also start without
    // the first run's places. Its world, unedited since, needs no tick.
    const FileContext second(once);
    Json unticked = crampedAnswers(second, 1);
    unticked.erase("replace");
    // The complaint is about monsters, so the missing tick is not what stands in the way.
    EXPECT_EQ(adventureGenerator().extraCheck(second, unticked), "The module has no monsters yet");
    // The null only carries the key to erase; every run in this search goes without the tick.
    const auto skipped = firstSkippedRun(second, Json{{"replace", nullptr}});
    ASSERT_TRUE(skipped) << "no seed turned away";
    const Files twice = applied(once, skipped->result);

    // Of the first run only its tiles and arenas stay: they may be in use.
    const Json runs = fileOf(twice, "generator.json")["runs"];
    // Both runs are read by index below, so the test must stop here if one is missing.
    ASSERT_EQ(runs.size(), 2u);
    for (const Json& item : runs[0]["items"]) {
        EXPECT_TRUE(item["path"] == "tiles.json" || item["path"] == "arenas.json") << item.dump();
    }
    std::set<std::string> made;
    for (const Json& item : runs[1]["items"]) made.insert(item["path"].get<std::string>());
    // A place left over from the first run would be in the module but not among the second run's
    // items.
    for (const std::string& place : placeFiles(twice)) EXPECT_TRUE(made.contains(place)) << place;
    EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
}
