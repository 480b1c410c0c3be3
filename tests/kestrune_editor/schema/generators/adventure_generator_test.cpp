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

// A seed whose first world the bot cannot win on the fantasy template: the
// runner goes on to the next seed.
constexpr int64_t kSkippedSeed = 150462;

Json skippingAnswers(const FileContext& context) {
    Json values = defaultAnswers(context, kSkippedSeed);
    values["shape"] = "continent";
    values["wrap"] = true;
    return values;
}

// The town and dungeon files of the module.
std::set<std::string> placeFiles(const Files& files) {
    std::set<std::string> places;
    for (const auto& [path, value] : files) {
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
        context.kinds[RefKind::monster] = {"rat"};
        ASSERT_EQ(adventureGenerator().check(context, values), std::nullopt);
        const WizardResult result = adventureGenerator().runAsync(context, values)();
        EXPECT_EQ(result.show, JsonPath("maps/world.json"));
        EXPECT_NE(result.notes.find(" Checked: a bot played the main quest and the side quests to the victory ("),
                  std::string::npos)
            << result.notes;
        EXPECT_EQ(loadErrors(applied(module, result)), std::vector<std::string>{});
    }
}

TEST(AdventureGenerator, TheUndoLabelAndTheMessageNameTheWinningSeed) {
    const FileContext context(templateModule(ModuleTemplate::fantasy));
    const WizardResult result = adventureGenerator().runAsync(context, skippingAnswers(context))();
    const std::string won = std::to_string(kSkippedSeed + 1);
    EXPECT_EQ(result.title, "Generate adventure (seed " + won + ")");
    EXPECT_TRUE(result.notes.starts_with("Generate adventure: seed " + won + ". Goal: ")) << result.notes;
    EXPECT_NE(result.notes.find("Seeds skipped: " + std::to_string(kSkippedSeed) + " ("), std::string::npos)
        << result.notes;
}

TEST(AdventureGenerator, BuildMakesTheGivenSeedAloneWithoutTheBot) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext context(module);
    const Json values = skippingAnswers(context);
    const WizardResult result = adventureGenerator().build(context, values);
    EXPECT_EQ(result.title, "Generate adventure (seed " + std::to_string(kSkippedSeed) + ")");
    EXPECT_EQ(result.show, JsonPath("maps/world.json"));
    EXPECT_EQ(result.notes.find("Checked: "), std::string::npos) << result.notes;
    EXPECT_EQ(result.notes.find("Seeds skipped: "), std::string::npos) << result.notes;
    // The seed the bot turns away still makes a module that loads.
    EXPECT_EQ(loadErrors(applied(module, result)), std::vector<std::string>{});
    const Json record = fileOf(applied(module, result), "generator.json");
    EXPECT_EQ(record["runs"].back()["tool"], "adventure");
    EXPECT_EQ(record["runs"].back()["seed"], kSkippedSeed);
    EXPECT_FALSE(record["runs"].back()["params"].contains("seed"));
}

TEST(AdventureGenerator, EveryAttemptFirstForgetsTheWorldsOldRun) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext first(module);
    Json firstAnswers = defaultAnswers(first, 2024);
    firstAnswers["towns"] = 6;
    firstAnswers["dungeons"] = 6;
    const Files once = applied(module, adventureGenerator().runAsync(first, firstAnswers)());
    ASSERT_EQ(placeFiles(once).size(), 12u);

    // Over this module the bot turns the second run's first seed away, so the
    // winner is a later attempt, which must also start without the first
    // run's places.
    const FileContext second(once);
    Json again = skippingAnswers(second);
    again.erase("replace");
    again["seed"] = 81;
    ASSERT_EQ(adventureGenerator().extraCheck(second, again), "The module has no monsters yet")
        << "a generated world unedited since needs no tick";
    const WizardResult result = adventureGenerator().runAsync(second, again)();
    ASSERT_EQ(result.title, "Generate adventure (seed 82)") << "pick a seed the bot turns away over this module";
    const Files twice = applied(once, result);

    // Of the first run only its tiles and arenas stay: they may be in use.
    const Json runs = fileOf(twice, "generator.json")["runs"];
    ASSERT_EQ(runs.size(), 2u);
    for (const Json& item : runs[0]["items"]) {
        EXPECT_TRUE(item["path"] == "tiles.json" || item["path"] == "arenas.json") << item.dump();
    }
    std::set<std::string> made;
    for (const Json& item : runs[1]["items"]) made.insert(item["path"].get<std::string>());
    for (const std::string& place : placeFiles(twice)) EXPECT_TRUE(made.contains(place)) << place;
    EXPECT_EQ(loadErrors(twice), std::vector<std::string>{});
}
