// A generator's form refuses, while it is open, a run that would write a
// file that did not parse; the files it checks are all those its run writes.

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/schema/generators/finish_generator.hpp"
#include "kestrune_editor/schema/generators/place_generators.hpp"
#include "kestrune_editor/schema/generators/world_generators.hpp"
#include "kestrune_engine/gen/adventure_runner.hpp"
#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_editor/schema/generators/generator_test_support.hpp"
#include "tests/kestrune_editor/schema/wizard_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

struct Generator {
    const Wizard* form;
    std::set<std::string> writes;
    // What the answers need besides the form's start to pass the check and
    // make a run that writes much: the town and the dungeon get an entrance
    // on the world, the finisher fills every gap.
    Json preset;
};

Json everyFix() {
    Json fixes = Json::array();
    for (const std::string_view kind : kFinishKinds) fixes.push_back(std::string(kind));
    return Json{{"fixes", fixes}};
}

std::vector<Generator> generators() {
    const Json onTheWorld{{"map", "world"}, {"x", 12}, {"y", 14}};
    return {
        {&finishGenerator(), finishWrites(), everyFix()},
        {&worldGenerator(), worldWrites(), Json{{"replace", true}}},
        {&adventureGenerator(), adventureWrites(), Json{{"replace", true}}},
        {&townGenerator(), townWrites(), onTheWorld},
        {&dungeonGenerator(), dungeonWrites(), onTheWorld},
        {&folkGenerator(), {}, Json{{"map", "town"}}},
    };
}

bool isPlace(const std::string& path) { return path.starts_with("maps/") || path.starts_with("dungeons/"); }

// The template's files with a small open town, seen by a form, the file
// given unparsed.
FileContext contextWith(const Files& files, const std::string& broken = "") {
    FileContext context(files);
    context.put("maps/town.json", Json{{"id", "town"},
                                       {"kind", "town"},
                                       {"width", 20},
                                       {"height", 15},
                                       {"legend", {{".", "grass"}}},
                                       {"rows", std::vector<std::string>(15, std::string(20, '.'))}});
    context.kinds[RefKind::monster] = {"rat"};
    if (!broken.empty()) {
        context.erase(broken);
        context.broken = {broken};
    }
    return context;
}

// The town the newest town run made.
std::string townId(const Files& files) {
    const Json runs = fileOf(files, "generator.json")["runs"];
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if ((*run)["tool"] == "town") return (*run)["params"]["id"];
    }
    ADD_FAILURE() << "no town run";
    return "";
}

std::optional<std::string> checkOf(const Generator& generator, const FileContext& context) {
    return generator.form->check(context, generator.form->initial(context, generator.preset));
}

// The files the generator's run over the module writes besides the places
// it makes or fills, as the run itself gives them.
std::set<std::string> filesWritten(const Generator& generator, const Files& module) {
    const FileContext context = contextWith(module);
    Json values = generator.form->initial(context, generator.preset);
    values["seed"] = 4242;
    std::set<std::string> files;
    for (const WizardEdit& edit : generator.form->build(context, values).edits) {
        if (!isPlace(edit.path.file())) files.insert(edit.path.file());
    }
    return files;
}

} // namespace

TEST(GeneratorWrites, AFileARunWritesThatDidNotParseIsRefusedWhileTheFormIsOpen) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    for (const Generator& generator : generators()) {
        SCOPED_TRACE(generator.form->title);
        ASSERT_EQ(checkOf(generator, contextWith(module)), std::nullopt);
        const std::set<std::string> files = filesWritten(generator, module);
        // Every run records itself.
        EXPECT_TRUE(files.contains("generator.json"));
        for (const std::string& file : files) {
            EXPECT_EQ(checkOf(generator, contextWith(module, file)),
                      file + " could not be read: fix or remove it first");
        }
    }
    // A file the run never writes stays the author's to mend later (but for
    // the adventure, whose play-test reads every file).
    const std::pair<const Wizard*, const char*> spared[] = {{&folkGenerator(), "shops.json"},
                                                            {&townGenerator(), "arenas.json"},
                                                            {&dungeonGenerator(), "shops.json"},
                                                            {&worldGenerator(), "items.json"}};
    const std::vector<Generator> all = generators();
    for (const auto& [form, file] : spared) {
        const auto generator =
            std::find_if(all.begin(), all.end(), [form = form](const Generator& g) { return g.form == form; });
        ASSERT_NE(generator, all.end());
        EXPECT_EQ(checkOf(*generator, contextWith(module, file)), std::nullopt) << form->title << " " << file;
    }
}

TEST(GeneratorWrites, EveryFileARunWritesIsAmongThoseItsFormChecksOrAPlaceOfIt) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    Files files = module;
    for (const Generator& generator : generators()) {
        SCOPED_TRACE(generator.form->title);
        FileContext context(files);
        context.kinds[RefKind::monster] = {"rat"};
        Json preset = generator.preset;
        if (generator.form == &folkGenerator()) preset = Json{{"map", townId(files)}};
        Json values = generator.form->initial(context, preset);
        values["seed"] = 4242;
        ASSERT_EQ(generator.form->check(context, values), std::nullopt);
        const WizardResult result = generator.form->build(context, values);
        for (const WizardEdit& edit : result.edits) {
            const std::string& path = edit.path.file();
            EXPECT_TRUE(isPlace(path) || path == "generator.json" || generator.writes.contains(path)) << path;
        }
        // Each run goes over the last; the townsfolk go into the town run's town.
        files = applied(files, result);
    }
}

// A map or dungeon that did not parse keeps its id from every new place a
// run makes, so that no result lands on a file the module could not take.
TEST(GeneratorWrites, ANewPlaceNeverTakesTheIdOfAFileThatDidNotParse) {
    const Files module = templateModule(ModuleTemplate::fantasy);
    for (const auto& [generator, broken] : {std::pair{&townGenerator(), "maps/ashford.json"},
                                            std::pair{&dungeonGenerator(), "dungeons/ashford.json"}}) {
        SCOPED_TRACE(broken);
        FileContext context(module);
        context.kinds[RefKind::monster] = {"rat"};
        context.broken = {broken};
        Json values = generator->initial(context, Json{{"name", "Ashford"}});
        ASSERT_EQ(generator->check(context, values), std::nullopt);
        const WizardResult result = generator->build(context, values);
        EXPECT_EQ(result.show.file(), std::string(broken).replace(std::string(broken).find("ashford"), 7, "ashford_2"));
        for (const WizardEdit& edit : result.edits) EXPECT_NE(edit.path.file(), broken);
    }
}
