// How long a creation wizard takes on a module of the size the adventure
// generator makes, from the confirm button to the new entity in the tree:
// the answers' check (which walks the people of every map for ids), the
// build and its one undo step (with the tree rebuilt), and that step's
// undo. All of it runs on the user-interface thread and must stay well
// below a noticeable pause.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/schema/wizards/creation_wizards.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/session_wizard_context.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::millisecondsOf;

int main() {
    std::function<void()> pending;
    EditorSession session(ModuleDocument::fromJson(testing::largeModule(), DirectoryFileStore("unused")),
                          EditorSession::PathSet{}, std::make_unique<HandTimer>(&pending));
    std::printf("%zu files, %zu errors\n", session.document().filePaths().size(), session.errorCount());

    const std::pair<const Wizard*, Json> runs[] = {
        {&npcWizard(), Json{{"name", "Old Tom"}, {"role", "guard"}, {"monster", "monster_3"}}},
        {&monsterWizard(), Json{{"name", "Cave Troll"}, {"strength", "boss"}, {"flags", {"boss"}}}},
        {&shopWizard(), Json{{"name", "Iron Anvil"}, {"map", "town_3"}, {"x", 5}, {"y", 6}}},
        {&eventWizard(), Json{{"message", "A draft."}, {"outcome", "set variable"}, {"variable", "flag_3"}}},
        {&questWizard(), Json{{"npc", "town_3_person_2"}, {"item", "item_4"}, {"rewardItem", "item_5"}}},
        {&variableWizard(), Json{{"type", "int"}}},
    };
    std::vector<double> allChecks;
    std::vector<double> allApplies;
    std::vector<double> allUndos;
    for (const auto& entry : runs) {
        // Named copies: lambdas below capture them.
        const Wizard* wizard = entry.first;
        const Json& changes = entry.second;
        std::vector<double> checks;
        std::vector<double> applies;
        std::vector<double> undos;
        for (int run = 0; run < 15; ++run) {
            const SessionWizardContext context(session);
            Json values = wizard->initial(context, Json{{"map", "town_3"}});
            for (const auto& [key, value] : changes.items()) values[key] = value;
            std::optional<std::string> problem;
            checks.push_back(millisecondsOf([&] { problem = wizard->check(context, values); }));
            if (problem) {
                std::printf("%s refused: %s\n", wizard->title.c_str(), problem->c_str());
                return 1;
            }
            applies.push_back(millisecondsOf([&] { applyWizard(session, *wizard, values); }));
            undos.push_back(millisecondsOf([&] { session.undo(); }));
        }
        const std::string what = wizard->title;
        benchmark::report((what + ": check").c_str(), checks, 2);
        benchmark::report((what + ": build and apply").c_str(), applies, 2);
        benchmark::report((what + ": undo").c_str(), undos, 2);
        allChecks.insert(allChecks.end(), checks.begin(), checks.end());
        allApplies.insert(allApplies.end(), applies.begin(), applies.end());
        allUndos.insert(allUndos.end(), undos.begin(), undos.end());
    }
    benchmark::report("every wizard: check", allChecks, 2);
    benchmark::report("every wizard: build and apply", allApplies, 2);
    benchmark::report("every wizard: undo", allUndos, 2);
    return 0;
}
