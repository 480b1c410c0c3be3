/*
 * Puts the creation wizards through the engine's own loader: a wizard's answers are checked, built
 * into edits and applied to files held in memory, and those files are then loaded and validated
 * again. The first test works on one module that grows from run to run, so later runs can name ids
 * that earlier ones made. The second goes the other way: it builds from answers the check has
 * refused and expects the loader to report errors for them, which keeps the two sets of rules in
 * step. Both tests share the helpers that apply a result and reload the files.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_editor/doc/module_template.hpp"
#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "tests/kestrune_editor/schema/wizards/creation_test_support.hpp"

using namespace kestrune;
using namespace kestrune::testing;

namespace {

using Files = std::vector<std::pair<std::string, Json>>;

// A path that is not there yet gets an empty object, so an edit may address a new file. The
// reference points into the vector: adding another file can move the elements and leave it
// dangling, so it has to be used before the next call.
Json& fileOf(Files& files, const std::string& path) {
    for (auto& [file, value] : files) {
        if (file == path) return value;
    }
    files.emplace_back(path, Json::object());
    return files.back().second;
}

// Applies the edits as the editor does: appends create a missing list.
void apply(Files& files, const WizardResult& result) {
    // Edits run in the order the wizard gave them, so a later one sees what an earlier one wrote.
    for (const WizardEdit& edit : result.edits) {
        // Looked up again for each edit, as fileOf may have grown the vector since the last one.
        Json* value = &fileOf(files, edit.path.file());
        const auto& keys = edit.path.keys();
        // Stops one key short, because the last key names the slot to write. With the keys "npcs",
        // 0, "topics" the walk ends on the first NPC, and the target is its topics.
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            // A name goes through operator[], which adds a missing member as null, so a path may
            // lead into an object that is not there yet.
            if (const auto* name = std::get_if<std::string>(&keys[i])) {
                value = &(*value)[*name];
            } else {
                // An index goes through at(), which throws when it is past the end, so a wrong
                // index fails the test instead of padding the list.
                value = &value->at(static_cast<std::size_t>(std::get<int64_t>(keys[i])));
            }
        }
        // A path without keys stands for the whole file. Otherwise the last key follows the same
        // rule as the walk: a name may be new, an index must exist.
        Json& target = keys.empty() ? *value
                       : std::holds_alternative<std::string>(keys.back())
                           ? (*value)[std::get<std::string>(keys.back())]
                           : value->at(static_cast<std::size_t>(std::get<int64_t>(keys.back())));
        if (edit.append) {
            if (target.is_null()) target = Json::array();
            target.push_back(edit.value);
        } else {
            target = edit.value;
        }
    }
}

// The module loaded and validated by the engine, and the ids its pickers
// would then offer.
struct Loaded {
    // Shared, because load() also hands the module inside this result to References. It is set
    // even when loading failed; the module in it may then be missing.
    std::shared_ptr<const ModuleLoadResult> result;
    FileContext context;
};

// The values are turned into text first, so the loader parses them as it would parse files. The
// reading lambda borrows the local source, which outlives the load it serves.
Loaded load(const Files& files) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [path, value] : files) texts.emplace_back(path, canonicalText(value));
    const MemoryModuleSource source = MemoryModuleSource::text(std::move(texts));
    Loaded loaded{std::make_shared<const ModuleLoadResult>(
                      ModuleLoader([&source](std::string_view path) { return source.readText(path); }).load()),
                  FileContext(files)};
    // Without a module there are no ids to collect. The caller has to look at the result's module
    // before it relies on the kinds.
    if (!loaded.result->module) return loaded;
    static const References::PathSet none;
    References::PathSet jsonFiles;
    for (const auto& entry : files) jsonFiles.insert(entry.first);
    // This shared pointer points at the module but shares ownership of the whole result, so the
    // module cannot go away while References holds it.
    const References references(std::shared_ptr<const GameModule>(loaded.result, &*loaded.result->module), &none, &none, jsonFiles);
    // The kinds filled here are the ones the wizards under test look ids up in. A wizard that
    // needs a further kind needs it added to this list.
    for (const RefKind kind : {RefKind::map, RefKind::place, RefKind::npc, RefKind::shop, RefKind::klass,
                               RefKind::monster, RefKind::item, RefKind::variable, RefKind::sprite, RefKind::tile}) {
        loaded.context.kinds[kind] = references.ids(kind);
    }
    return loaded;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

} // namespace

TEST(CreationWizards, WhatValidAnswersMakeLoadsWithoutErrors) {
    Files files = newModuleFiles("tale", ModuleTemplate::fantasy, "Tale");
    fileOf(files, "module.json")["maps"].push_back("port");
    files.emplace_back("maps/port.json", ModuleTemplates::map("port", "town", 20, 15, "grass"));
    Loaded loaded = load(files);
    ASSERT_TRUE(loaded.result->module);
    // The template and the added town must load without errors, or a later failure could not be
    // blamed on a wizard.
    ASSERT_TRUE(loaded.result->report.errors.empty()) << joined(loaded.result->report.errors);

    // The order of the runs matters. "Gnat" becomes the monster gnat, which the hostile Brute and
    // the fight event name later; the shop "Rest" becomes rest, which the Trader keeps; gate_open
    // is made before the events that test or set it.
    const struct {
        const Wizard* wizard;
        Json changes;
    } runs[] = {
        {&monsterWizard(), Json{{"name", "Cave Troll"}, {"strength", "boss"}, {"terrains", {"any"}}, {"flags", {"boss", "sleep"}}}},
        {&monsterWizard(), Json{{"name", "Gnat"}, {"strength", "weak"}}},
        {&shopWizard(), Json{{"name", "Iron Anvil"}, {"kind", "weapons"}, {"map", "port"}, {"x", 4}, {"y", 4}}},
        {&shopWizard(), Json{{"name", "Rest"}, {"kind", "inn"}}},
        {&npcWizard(), Json{{"name", "Old Tom"}, {"role", "recruit"}, {"joinClass", "fighter"}, {"pronoun", "he"}}},
        {&npcWizard(), Json{{"name", "Brute"}, {"role", "hostile"}, {"monster", "gnat"}, {"x", 9}, {"y", 9}}},
        {&npcWizard(), Json{{"name", "Watch"}, {"role", "guard"}, {"monster", "cave_troll"}, {"x", 2}, {"y", 8}}},
        {&npcWizard(), Json{{"name", "Trader"}, {"role", "shopkeeper"}, {"shop", "rest"}, {"map", "world"}}},
        {&variableWizard(), Json{{"type", "int"}, {"description", "Coins"}}},
        {&variableWizard(), Json{{"id", "gate_open"}}},
        {&questWizard(), Json{{"npc", "old_tom"}, {"item", "dagger"}, {"rewardItem", "torch"}}},
        {&questWizard(), Json{{"npc", "trader"}, {"keyword", "job"}}},
        {&eventWizard(), Json{{"message", "Welcome."}, {"if", "gate_open"}}},
        {&eventWizard(), Json{{"trigger", "use_item"}, {"item", "torch"}, {"w", 2}, {"h", 3}, {"outcome", "give item"}, {"give", "staff"}}},
        {&eventWizard(), Json{{"trigger", "enter"}, {"outcome", "gold"}, {"gold", -5}}},
        {&eventWizard(), Json{{"outcome", "teleport"}, {"to", "world"}, {"tx", 3}, {"ty", 4}}},
        {&eventWizard(), Json{{"trigger", "look"}, {"outcome", "fight"}, {"monster", "gnat"}, {"count", 2}}},
        {&eventWizard(), Json{{"trigger", "search"}, {"outcome", "set variable"}, {"variable", "gate_open"}, {"value", "true"}}},
        {&eventWizard(), Json{{"trigger", "turn"}, {"outcome", "end game"}, {"if", "quest >= 3"}, {"once", false}}},
    };
    for (const auto& run : runs) {
        // The preset puts a run in port unless its changes name another map, as the Trader's do
        // with world. The defaults come from the latest context, so new ids avoid those already
        // made.
        const Json values = answers(*run.wizard, loaded.context, run.changes, Json{{"map", "port"}});
        // A refusal ends the test here, since the following runs may depend on what this one
        // makes.
        ASSERT_EQ(run.wizard->check(loaded.context, values), std::nullopt) << run.wizard->title << " " << values.dump();
        const WizardResult result = run.wizard->build(loaded.context, values);
        apply(files, result);
        // Reloading gives the next run the ids just made.
        loaded = load(files);
        ASSERT_TRUE(loaded.result->module) << result.title;
        EXPECT_TRUE(loaded.result->report.errors.empty()) << result.title << "\n" << joined(loaded.result->report.errors);
        // The path to show must lead to something once the edits are in, or the editor would have
        // nothing to open.
        EXPECT_NE(FileContext(files).get(result.show), nullptr) << result.title;
    }
}

TEST(CreationWizards, WhatTheChecksRefuseTheModuleRefusesToo) {
    Files files = newModuleFiles("tale", ModuleTemplate::fantasy, "Tale");
    fileOf(files, "module.json")["maps"].push_back("port");
    files.emplace_back("maps/port.json", ModuleTemplates::map("port", "town", 20, 15, "grass"));
    const Loaded loaded = load(files);
    // Errors already in the module would make the final expectation pass for the wrong reason.
    ASSERT_TRUE(loaded.result->report.errors.empty()) << joined(loaded.result->report.errors);

    // The last case covers columns 18 to 22 of a map whose last column is 19.
    const struct {
        const Wizard* wizard;
        Json changes;
        std::string problem;
    } runs[] = {
        {&variableWizard(), Json{{"id", "gold"}},
         "Id: \"gold\" is a built-in name (gold, food, party_size, turn, level, map, x, y)"},
        {&variableWizard(), Json{{"type", "float"}}, "Type: one of bool, int, string"},
        {&shopWizard(), Json{{"kind", "bakery"}},
         "Kind: one of armour, food, guild, healer, inn, reagents, stable, tavern, weapons"},
        {&eventWizard(), Json{{"message", "Hi."}, {"trigger", "jump"}},
         "Trigger: one of descend, enter, klimb, look, search, step, turn, use_item"},
        {&eventWizard(), Json{{"message", "Hi."}, {"x", 18}, {"w", 5}},
         "An area of 5x1 at (18,7) runs past the edge of the map (20x15)"},
    };
    for (const auto& run : runs) {
        const Json values = answers(*run.wizard, loaded.context, run.changes, Json{{"map", "port"}});
        EXPECT_EQ(run.wizard->check(loaded.context, values), run.problem) << run.wizard->title << " " << values.dump();
        // Made all the same, the entity does not pass the loader.
        Files refused = files;
        const WizardResult result = run.wizard->build(loaded.context, values);
        // The edits go into a copy made for this run, so one refused entity cannot cause the
        // errors expected of the next.
        apply(refused, result);
        EXPECT_FALSE(load(refused).result->report.errors.empty()) << run.wizard->title << " " << values.dump();
    }
}
