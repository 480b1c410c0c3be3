// How long one validation run of the editor session takes on a module of
// the size the adventure generator makes. The session validates 300 ms after
// the latest change, on the user-interface thread, so a run must stay well
// below that pause. The module tree, rebuilt on every change, is timed too.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;

namespace {

// Never fires: only the run that the session starts when it is made counts.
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
    const auto files = testing::largeModule();
    std::size_t bytes = 0;
    for (const auto& [path, value] : files) bytes += canonicalText(value).size();

    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::vector<double> validation;
    std::vector<double> tree;
    for (int run = 0; run < 9; ++run) {
        EditorSession* made = nullptr;
        std::unique_ptr<EditorSession> session;
        validation.push_back(millisecondsOf([&] {
            session = std::make_unique<EditorSession>(ModuleDocument::fromJson(files, DirectoryFileStore("unused")),
                                                      EditorSession::PathSet{}, std::make_unique<IdleTimer>());
        }));
        made = session.get();
        errors = made->errorCount();
        warnings = made->warningCount();
        if (run == 0) {
            for (const auto& problem : made->problems()) std::printf("  %s\n", problem.message.c_str());
        }
        tree.push_back(millisecondsOf([&] { buildModuleTree(made->document()); }));
    }
    std::printf("%zu files, %zu bytes of canonical text, %zu errors, %zu warnings\n", files.size(), bytes, errors,
                warnings);
    report("session made and validated", validation);
    report("module tree", tree);
    return 0;
}
