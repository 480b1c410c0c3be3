// How long the plot builder takes on the largest world the generators offer:
// 256 x 256 cells with 12 towns and 12 dungeons, four key pieces and six
// side quests. The adventure runner builds a plot for each of up to eight
// candidate seeds behind one busy dialog, so one plot must take well under
// 50 ms. The world itself is made once per seed and not timed here; each
// timed plot starts from a copy of the run that made it.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/largest_world.hpp"

using namespace kestrune;
using benchmark::millisecondsOf;


int main() {
    const auto module = std::make_shared<const GenFiles>(testing::templateFiles("fantasy"));
    PlotParams params;
    params.keys = 4;
    params.sides = 6;

    for (const bool wrap : {false, true}) {
        std::vector<double> plots;
        std::vector<double> finished;
        std::size_t steps = 0;
        int skipped = 0;
        for (int64_t seed = 1; seed <= 12; ++seed) {
            // The world run's result becomes the module the plot run finds,
            // so that every timed plot starts from the same files.
            GenWork world(module, "2025-01-02", Json::object(), seed, "world");
            const std::vector<WorldSite> sites = generateWorld(world, benchmark::largestWorld("island", wrap));
            const auto files = std::make_shared<const GenFiles>(
                testing::applied(*module, world.finish("Generate world", "maps/world.json")));
            for (int repeat = 0; repeat < 3; ++repeat) {
                GenWork work(files, "2025-01-02", Json::object(), seed, "adventure");
                try {
                    Plot plot;
                    plots.push_back(millisecondsOf([&] { plot = generatePlot(work, "world", sites, params); }));
                    steps = plot.steps.size();
                    finished.push_back(millisecondsOf([&] { work.finish("Generate adventure", "maps/world.json"); }));
                } catch (const GenStateError&) {
                    ++skipped;
                }
            }
        }
        std::printf(
            "256 x 256%s, 12 towns, 12 dungeons, keys 4, sides 6: %zu plots, %d skipped, %zu steps in the last\n",
            wrap ? " (wrapping)" : "", plots.size(), skipped, steps);
        if (plots.empty()) continue;
        benchmark::report("  generatePlot", plots, 2);
        benchmark::report("  finishing the run", finished, 2);
    }
    return 0;
}
