// "Regenerate…" opens the generator with a run's answers: a tick that
// consented to replacing the author's work is not among them.

#include <string>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/generator_catalogue.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

FileContext contextOf(const Files& files) {
    FileContext context(files);
    context.kinds[RefKind::monster] = {"rat"};
    return context;
}

// The run that made the file, as the generated file's mark finds it.
GenRun runOf(const Files& files, const std::string& path) {
    const GenRecord record = GenRecord::fromJson(fileOf(files, "generator.json"));
    const GenRun* run = record.runFor(path);
    EXPECT_NE(run, nullptr) << path;
    return run != nullptr ? *run : GenRun{};
}

Files renamedByHand(Files files, const std::string& path, const std::string& name) {
    for (auto& [file, value] : files) {
        if (file == path) value["name"] = name;
    }
    return files;
}

// Edits the file by hand, then regenerates it from the preset of the run
// that made it: refused with the message until the box is ticked, then run
// with it ticked.
Files regeneratedOverAnEdit(const Wizard& generator, const Files& files, const std::string& path,
                            const std::string& refusal, const std::string& name) {
    const Files edited = renamedByHand(files, path, name);
    const FileContext context = contextOf(edited);
    const Json preset = regeneratePreset(runOf(edited, path));
    EXPECT_FALSE(preset.contains("replace")) << preset.dump();
    Json values = generator.initial(context, preset);
    EXPECT_EQ(generator.check(context, values), path + refusal);
    values["replace"] = true;
    EXPECT_EQ(generator.check(context, values), std::nullopt);
    const Files again = applied(edited, generator.build(context, values));
    // The record keeps the answer as it was given.
    EXPECT_EQ(runOf(again, path).params.value("replace", false), true);
    return again;
}

} // namespace

TEST(RegeneratePreset, AWelcomePageAdventureAsksBeforeItOverwritesAHandEdit) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext first = contextOf(module);
    Json values = adventureGenerator().initial(first, Json{{"replace", true}});
    values["seed"] = 4242;
    const Files generated = applied(module, adventureGenerator().build(first, values));
    const GenRun run = runOf(generated, "maps/world.json");
    EXPECT_EQ(run.params.value("replace", false), true);
    // Unedited, the preset runs again without asking.
    const FileContext unedited = contextOf(generated);
    EXPECT_EQ(adventureGenerator().check(unedited, adventureGenerator().initial(unedited, regeneratePreset(run))),
              std::nullopt);
    EXPECT_EQ(regeneratePreset(run)["seed"], run.seed);

    regeneratedOverAnEdit(adventureGenerator(), generated, "maps/world.json",
                          " was edited since it was generated. Tick \"Replace it\" or choose another id.",
                          "Hand Named Land");
}

TEST(RegeneratePreset, ADungeonRegeneratedWithReplaceTickedAsksAgainAfterTheNextEdit) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    const FileContext first = contextOf(module);
    Json values = dungeonGenerator().initial(first, Json::object());
    values["seed"] = 321;
    Files files = applied(module, dungeonGenerator().build(first, values));
    const GenRecord record = GenRecord::fromJson(fileOf(files, "generator.json"));
    const std::string path = "dungeons/" + record.runs.back().params["id"].get<std::string>() + ".json";
    for (const char* name : {"Hand Named Pit", "Hand Named Again"}) {
        SCOPED_TRACE(name);
        files = regeneratedOverAnEdit(dungeonGenerator(), files, path,
                                      " was edited since it was generated. Tick \"Replace my edits\".", name);
    }
}
