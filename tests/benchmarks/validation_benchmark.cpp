// How long one validation run of the editor session takes on a module of
// the size the adventure generator makes. The session validates 300 ms after
// the latest change, on the user-interface thread, so a run must stay well
// below that pause. The module tree, rebuilt on every change, is timed too.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/doc/module_tree.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/memory_module_source.hpp"
#include "kestrune_engine/data/module_loader.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;

namespace {

// Fired by hand: each firing is one validation step.
class HandTimer : public SessionTimer {
public:
    explicit HandTimer(std::function<void()>* pending) : pending_(pending) {}
    void start(int, std::function<void()> callback) override { *pending_ = std::move(callback); }
    void cancel() override { *pending_ = nullptr; }

private:
    std::function<void()>* pending_;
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
    std::vector<std::string> texts;
    for (const auto& [path, value] : files) {
        texts.push_back(canonicalText(value));
        bytes += texts.back().size();
    }
    // What a run must be measured against: parsing the module's JSON once.
    std::vector<double> parsing;
    for (int run = 0; run < 15; ++run) {
        parsing.push_back(millisecondsOf([&] {
            for (const std::string& text : texts) (void)parseJson(text);
        }));
    }

    std::function<void()> pending;
    std::vector<double> opening;
    std::vector<double> validation;
    std::vector<double> tree;
    std::unique_ptr<EditorSession> session;
    for (int run = 0; run < 5; ++run) {
        opening.push_back(millisecondsOf([&] {
            session = std::make_unique<EditorSession>(ModuleDocument::fromJson(files, DirectoryFileStore("unused")),
                                                      EditorSession::PathSet{}, std::make_unique<HandTimer>(&pending));
        }));
    }
    const auto& problems = session->problems();
    for (std::size_t i = 0; i < std::min<std::size_t>(problems.size(), 10); ++i) {
        std::printf("  %s\n", problems[i].message.c_str());
    }
    for (int run = 0; run < 15; ++run) {
        // One keystroke's change: the tree is rebuilt, then the delayed run.
        tree.push_back(millisecondsOf(
            [&] { session->set(JsonPath("maps/town_3.json", {"npcs", 2, "name"}), "Name " + std::to_string(run)); }));
        validation.push_back(millisecondsOf([&] { std::exchange(pending, nullptr)(); }));
    }
    // The same run as it was before unchanged files were kept between runs:
    // every file encoded and parsed again.
    std::vector<double> fromScratch;
    for (int run = 0; run < 15; ++run) {
        fromScratch.push_back(millisecondsOf([&] {
            const MemoryModuleSource source = session->document().toSource();
            (void)source.loader().load();
        }));
    }
    const std::size_t errors = session->errorCount();
    const std::size_t warnings = session->warningCount();
    std::printf("%zu files, %zu bytes of canonical text, %zu errors, %zu warnings\n", files.size(), bytes, errors,
                warnings);
    report("opening (copy, tree and first run)", opening);
    report("parsing every file once", parsing);
    report("validation run after a one-file edit", validation);
    report("the same run from scratch (every file encoded and parsed)", fromScratch);
    report("edit with tree rebuild", tree);
    std::sort(parsing.begin(), parsing.end());
    std::sort(validation.begin(), validation.end());
    std::printf("run after a one-file edit / parsing once: %.2f (medians)\n",
                validation[validation.size() / 2] / parsing[parsing.size() / 2]);
    return 0;
}
