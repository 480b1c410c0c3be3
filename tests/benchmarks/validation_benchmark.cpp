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
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::IdleTimer;
using benchmark::millisecondsOf;

namespace {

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
    benchmark::report("opening (copy, tree and first run)", opening, 1);
    benchmark::report("parsing every file once", parsing, 1);
    benchmark::report("validation run after a one-file edit", validation, 1);
    benchmark::report("the same run from scratch (every file encoded and parsed)", fromScratch, 1);
    benchmark::report("edit with tree rebuild", tree, 1);
    std::sort(parsing.begin(), parsing.end());
    std::sort(validation.begin(), validation.end());
    std::printf("run after a one-file edit / parsing once: %.2f (medians)\n",
                validation[validation.size() / 2] / parsing[parsing.size() / 2]);
    return 0;
}
