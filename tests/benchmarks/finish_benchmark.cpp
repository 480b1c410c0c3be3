// How long the finisher takes over one seed. It makes a new view of the
// module before nearly every fix, so that view must share the run's files
// rather than copy them: well under a millisecond on a module of the size
// the adventure generator makes, with a change set touching every town.
// Then every fix but the story over the fantasy template as a user starts
// it (a world map with no sites yet): the finish runner repeats this for up
// to eight seeds behind one busy dialog, so one seed must stay well under
// 200 ms.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

using namespace kestrune;
using benchmark::millisecondsOf;
using finish::FillerTestAccess;

namespace {

const std::vector<std::string> kAllButStory = {"world", "targets", "place", "sites", "levels", "people", "talk"};

FinishParams allButStory() {
    FinishParams params;
    params.fixes = {kAllButStory.begin(), kAllButStory.end()};
    return params;
}

} // namespace

int main() {
    {
        const auto module = testing::largeModule();
        const auto files = std::make_shared<const GenFiles>(module.begin(), module.end());
        GenWork work(files, "2025-01-02", Json::object(), 1, "finish");
        for (int t = 0; t < 36; ++t) work.edit("maps/town_" + std::to_string(t) + ".json")["music"] = "town";
        finish::Filler filler(work, allButStory());
        const int repeats = 1000;
        std::vector<double> refresh;
        for (int round = 0; round < 10; ++round) {
            refresh.push_back(millisecondsOf([&] {
                for (int i = 0; i < repeats; ++i) FillerTestAccess::refresh(filler);
            }));
        }
        std::printf("large module: %zu files, %zu changed\n", files->size(), work.changedPaths().size());
        benchmark::report("  making the view", refresh, 4, repeats);
        std::vector<double> gaps;
        for (int round = 0; round < 10; ++round) {
            gaps.push_back(millisecondsOf([&] { findGaps(filler.m()); }));
        }
        benchmark::report("  finding the gaps", gaps, 2);
    }

    {
        const auto files = std::make_shared<const GenFiles>(testing::templateFiles("fantasy"));
        std::vector<double> fixes;
        std::vector<double> whole;
        std::size_t changed = 0;
        for (int seed = 1; seed <= 10; ++seed) {
            whole.push_back(millisecondsOf([&] {
                GenWork work(files, "2025-01-02", Json::object(), seed, "finish");
                finish::Filler filler(work, allButStory());
                fixes.push_back(millisecondsOf([&] {
                    for (const std::string& kind : kAllButStory) FillerTestAccess::fix(filler, kind);
                }));
                changed = work.finish("Finish adventure").files.size();
            }));
        }
        std::printf("fantasy template, every fix but the story: %zu files changed in the last run\n", changed);
        benchmark::report("  the fixes", fixes, 1);
        benchmark::report("  whole seed (run made and finished)", whole, 1);
    }
    return 0;
}
