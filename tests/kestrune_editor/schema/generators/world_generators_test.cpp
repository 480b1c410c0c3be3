/*
 * Runs the world generator on module templates and checks the outcome: a set of answers is checked
 * for refusal, built into a list of file edits, and in two of the tests those edits are applied to
 * a module that must then load without errors. The other tests compare runs with each other, so
 * equal answers must give equal files, also when the job works on its own copy of them. Where the
 * date has to be fixed, buildWorld is called directly, because the wizard's own build takes none.
 */
#include <map>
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

// Starts from the form's initial answers for this context, so pass the same context that the build
// will use. Size and counts are fixed here; the seed is the one answer a caller chooses.
Json smallWorld(const FileContext& context, int64_t seed) {
    Json values = worldGenerator().initial(context, Json{{"replace", true}});
    values["width"] = 40;
    values["height"] = 40;
    values["towns"] = 3;
    values["dungeons"] = 2;
    values["maxLevels"] = 2;
    values["seed"] = seed;
    return values;
}

// The world map is skipped because it is the map that holds the places, not one of them. The set
// is sorted, so dungeon paths come before map paths.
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

TEST(WorldGenerator, EveryTemplatesWorldOfTheDefaultAnswersLoads) {
    for (const ModuleTemplate t : allModuleTemplates()) {
        const FileContext context(templateModule(t));
        // The template's world was drawn by hand: the welcome page ticks
        // "Replace it".
        Json values = worldGenerator().initial(context, Json::object());
        // This must come before "replace" is set below: the same answers are first refused, then
        // accepted once ticked.
        EXPECT_EQ(worldGenerator().check(context, values),
                  "maps/world.json was made by hand. Tick \"Replace it\" or choose another id.");
        values["replace"] = true;
        values["seed"] = 1234;
        ASSERT_EQ(worldGenerator().check(context, values), std::nullopt);
        const WizardResult result = worldGenerator().build(context, values);
        EXPECT_EQ(result.show, JsonPath("maps/world.json"));
        EXPECT_EQ(result.title, "Generate world (seed 1234)");
        EXPECT_TRUE(result.notes.starts_with("Generate world: seed 1234.")) << result.notes;
        EXPECT_EQ(loadErrors(applied(templateModule(t), result)), std::vector<std::string>{}) << moduleTemplateName(t);
    }
}

TEST(WorldGenerator, TheSameAnswersSeedAndDateGiveTheSameFiles) {
    const FileContext context(templateModule(ModuleTemplate::pirate));
    const Json values = smallWorld(context, 77);
    const auto texts = [&](const Json& answers) {
        std::vector<std::string> out;
        for (const WizardEdit& edit : buildWorld(baseFiles(context), answers, "2025-03-04").edits) {
            // A removal is written as the word "deleted", so only its path counts in the
            // comparison, not whatever value the edit carries.
            out.push_back(edit.path.file() + "\n" + (edit.remove ? "deleted" : canonicalText(edit.value)));
        }
        return out;
    };
    const auto first = texts(values);
    EXPECT_EQ(first, texts(values));
    ASSERT_FALSE(first.empty());
    // The record of the run is expected as the last edit, which is why back() is searched for the
    // seed and the date.
    EXPECT_TRUE(first.back().starts_with("generator.json\n")) << first.back();
    EXPECT_NE(first.back().find("\"seed\": 77"), std::string::npos);
    EXPECT_NE(first.back().find("\"date\": \"2025-03-04\""), std::string::npos);
    Json other = values;
    other["seed"] = 78;
    EXPECT_NE(first, texts(other));
}

TEST(WorldGenerator, RegeneratingRemovesTheOldPlacesButKeepsAndNamesTheEditedOne) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    FileContext first(module);
    const Files once = applied(module, worldGenerator().build(first, smallWorld(first, 5)));
    const std::set<std::string> oldPlaces = placeFiles(once);
    ASSERT_GE(oldPlaces.size(), 4u);

    // The author renames one generated town; everything else stays as made.
    std::string edited;
    // There is no break, so the last map path in sorted order is the one that gets edited.
    for (const std::string& path : oldPlaces) {
        if (path.starts_with("maps/")) edited = path;
    }
    ASSERT_FALSE(edited.empty());
    Files byHand = once;
    for (auto& [path, value] : byHand) {
        if (path == edited) value["name"] = "Hand-named Town";
    }
    const FileContext second(byHand);
    Json again = smallWorld(second, 6);
    // smallWorld ticks "replace"; the key is taken out again so that the check has to pass without
    // it.
    again.erase("replace");
    EXPECT_EQ(worldGenerator().check(second, again), std::nullopt) << "a generated, unedited world needs no tick";

    const WizardResult result = worldGenerator().build(second, again);
    std::set<std::string> touched;
    for (const WizardEdit& edit : result.edits) touched.insert(edit.path.file());
    EXPECT_FALSE(touched.contains(edited)) << "the edited town stays as the author left it";
    // An old path may turn up as a removal or as a new file of the same name; both count as
    // touched.
    for (const std::string& path : oldPlaces) {
        if (path != edited && !touched.contains(path)) ADD_FAILURE() << path << " was neither removed nor written again";
    }
    EXPECT_NE(result.notes.find("Kept what you edited: " + edited + " (check its entrance and exit)."),
              std::string::npos)
        << result.notes;
    EXPECT_EQ(loadErrors(applied(byHand, result)), std::vector<std::string>{});
}

TEST(WorldGenerator, ARunOnItsOwnCopyOffTheCallingThreadMatchesOneOnIt) {
    // How a play-tested generator runs: the files are copied on the calling
    // thread, the job works on the copy elsewhere while the module changes.
    FileContext context(templateModule(ModuleTemplate::horror));
    const Json values = smallWorld(context, 31);
    Wizard offThread = worldGenerator();
    offThread.runAsync = [](const WizardContext& from, const Json& answers) -> Wizard::Job {
        // The files are copied before the job is returned, and the job captures copies only, so
        // later changes to the context can't reach it.
        auto files = baseFiles(from);
        return [files, answers] { return buildWorld(files, answers, "2025-06-07"); };
    };
    // Built before the loop below changes the context, so it describes the untouched module.
    const WizardResult here = buildWorld(baseFiles(context), values, "2025-06-07");

    auto running = offThread.run(context, values);
    for (int i = 0; i < 50; ++i) {
        Json world = *context.get(JsonPath("maps/world.json"));
        world["name"] = "Renamed " + std::to_string(i);
        context.put("maps/world.json", std::move(world));
        context.put("extra_" + std::to_string(i) + ".json", Json::object());
    }
    const WizardResult there = running.get();
    // A fatal check, since the loop indexes both lists by the length of one.
    ASSERT_EQ(there.edits.size(), here.edits.size());
    for (std::size_t i = 0; i < here.edits.size(); ++i) {
        EXPECT_EQ(there.edits[i].path, here.edits[i].path);
        EXPECT_EQ(canonicalText(there.edits[i].value), canonicalText(here.edits[i].value)) << here.edits[i].path.file();
    }
    EXPECT_EQ(there.title, here.title);
    EXPECT_EQ(there.notes, here.notes);
}
