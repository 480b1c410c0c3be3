// How long renaming an id takes on a module of the size the adventure
// generator makes. The rename command walks the whole module twice (once to
// count the references for its dialog, once to rename) and applies the
// changed files as one undo step, all on the user-interface thread, so it
// must stay well below a noticeable pause.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/rename.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/shell/entity_commands.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::IdleTimer;
using benchmark::millisecondsOf;

namespace {

} // namespace

int main() {
    EditorSession session(ModuleDocument::fromJson(testing::largeModule(), DirectoryFileStore("unused")),
                          EditorSession::PathSet{}, std::make_unique<IdleTimer>());
    std::string message;
    EntityCommandHooks hooks;
    hooks.message = [&message](const std::string& text) { message = text; };
    std::string answer;
    hooks.askRename = [&answer](const std::string&, const std::set<std::string>&, int64_t) { return answer; };
    EntityCommands commands(session, hooks);

    std::vector<double> counting;
    std::vector<double> pass;
    std::vector<double> command;
    std::vector<double> undo;
    // A variable used by every town's people, and a map named by the world
    // and by every town's exit.
    const struct {
        RefKind kind;
        const char* id;
        JsonPath path;
    } targets[] = {
        {RefKind::variable, "flag_3", JsonPath("variables.json", {"variables", 3})},
        {RefKind::map, "world", JsonPath("maps/world.json")},
    };
    for (const auto& target : targets) {
        for (int run = 0; run < 7; ++run) {
            const RenameFiles files = renameFilesOf(session.document());
            int64_t count = 0;
            counting.push_back(millisecondsOf([&] { count = countReferences(files, target.kind, target.id); }));
            pass.push_back(millisecondsOf([&] { renameId(files, target.kind, target.id, "renamed_id"); }));
            answer = "renamed_id";
            command.push_back(millisecondsOf([&] { commands.rename(target.path); }));
            undo.push_back(millisecondsOf([&] { session.undo(); }));
            if (run == 0) {
                std::printf("%s: %lld places; %s\n", target.id, static_cast<long long>(count), message.c_str());
            }
        }
    }
    benchmark::report("countReferences", counting, 1);
    benchmark::report("renameId", pass, 1);
    benchmark::report("rename command (count, rename, one undo step, tree)", command, 1);
    benchmark::report("undo of the rename", undo, 1);
    return 0;
}
