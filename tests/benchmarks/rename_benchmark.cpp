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
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;

namespace {

class IdleTimer : public SessionTimer {
public:
    void start(int, std::function<void()>) override {}
    void cancel() override {}
};

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", what, times[times.size() / 2],
                times.front(), times.back());
}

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
    report("countReferences", counting);
    report("renameId", pass);
    report("rename command (count, rename, one undo step, tree)", command);
    report("undo of the rename", undo);
    return 0;
}
