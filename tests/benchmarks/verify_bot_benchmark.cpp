// How long the verify bot takes to prove a walkthrough on the largest world
// the generators make: 256 x 256 cells with 12 towns and 12 dungeons. The
// adventure runner asks the bot once per candidate seed, and the replay
// must stay well under 100 ms there, some 40 floods of the world included.
//
// The walkthrough is written by hand from the world's sites: for every town
// a talk to its first person (a flood of the world, then of the town) and a
// reach of its gate, for every dungeon a reach of its gate, and a few far
// cells of the world; steps that do not hold on the world made (a site cut
// off by water) are dropped before timing, so that every step is played.
//
// Usage: verify_bot_benchmark [runs]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/verify_bot.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/largest_world.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

using namespace kestrune;
using benchmark::millisecondsOf;

namespace {


std::vector<BotStep> handWritten(const GenFiles& files, const std::vector<WorldSite>& sites) {
    std::vector<BotStep> steps;
    for (const WorldSite& site : sites) {
        if (site.kind == "town") {
            const Json& town = files.at("maps/" + site.target + ".json");
            if (!town.contains("npcs") || town["npcs"].empty()) continue;
            const std::string npc = town["npcs"][0]["id"];
            steps.push_back(BotStep::talk(site.target, npc, {"name", "job"}, "townsfolk"));
        }
        steps.push_back(BotStep::reach("world", site.cell.x, site.cell.y, true, site.name));
    }
    for (const int64_t far : {17, 101, 180, 240}) steps.push_back(BotStep::reach("world", far, far, true, "far"));
    return steps;
}

// Drops the step that stops the replay until every step is played.
std::vector<BotStep> passing(const GenFiles& files, std::vector<BotStep> steps, int64_t seed) {
    for (;;) {
        Plot plot;
        plot.steps = steps;
        const VerifyReport report = verifyPlot(files, plot, seed);
        if (report.problems.empty()) return steps;
        const auto failing = std::find_if(steps.begin(), steps.end(), [&report](const BotStep& step) {
            return report.problems[0].rfind("step \"" + step.toString() + "\"", 0) == 0;
        });
        if (failing != steps.end() && std::getenv("KESTRUNE_BENCHMARK_VERBOSE")) {
            std::fprintf(stderr, "dropped: %s\n", report.problems[0].c_str());
        }
        if (failing == steps.end()) {
            std::fprintf(stderr, "the module does not verify: %s\n", report.toString().c_str());
            std::exit(1);
        }
        steps.erase(failing);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const auto base = std::make_shared<const GenFiles>(testing::templateFiles("fantasy"));

    for (const auto& kind : {std::pair{"island", false}, std::pair{"continent", false},
                             std::pair{"archipelago", false}, std::pair{"island", true}}) {
        const char* const shape = kind.first;
        const bool wrap = kind.second;
        std::vector<double> loading;
        std::vector<double> whole;
        std::size_t played = 0;
        std::size_t written = 0;
        std::size_t worldFloods = 0;
        for (int run = 0; run < runs; ++run) {
            const int64_t seed = 3000 + run;
            GenWork work(base, "2025-01-02", Json::object(), seed, "world");
            const std::vector<WorldSite> sites = generateWorld(work, benchmark::largestWorld(shape, wrap));
            const GenResult result = work.finish("Generate world", "maps/world.json");
            const GenFiles files = testing::applied(*base, result);
            const std::vector<BotStep> all = handWritten(files, sites);
            Plot plot;
            plot.steps = passing(files, all, seed);
            written = all.size();
            played = plot.steps.size();
            // A talk floods the world and then the town; a reach the world.
            worldFloods = played;
            // Loading, validation and the game's start alone, then all of it.
            loading.push_back(millisecondsOf([&] { verifyPlot(files, Plot{}, seed); }));
            whole.push_back(millisecondsOf([&] {
                if (!verifyPlot(files, plot, seed).problems.empty()) std::exit(1);
            }));
        }
        std::vector<double> replay;
        for (std::size_t i = 0; i < whole.size(); ++i) replay.push_back(whole[i] - loading[i]);
        std::printf("%s%s 256 x 256: %zu of %zu hand-written steps played in the last run (%zu floods of the world)\n",
                    shape, wrap ? " (wrapping)" : "", played, written, worldFloods);
        benchmark::report("  load, validation and the game's start", loading, 1);
        benchmark::report("  replay of the walkthrough", replay, 1);
        benchmark::report("  whole verifyPlot", whole, 1);
    }
    return 0;
}
