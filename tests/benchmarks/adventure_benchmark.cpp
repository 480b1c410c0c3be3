// How long one attempt of the adventure generator takes: the world, the
// plot, the finish, then the verify bot's load, validation and replay, on
// the fantasy template. The generator tries up to eight seeds behind a busy
// dialog, so one attempt must stay well under 50 ms at the form's defaults
// (64 x 64, 5 towns, 5 dungeons, 3 key pieces, 2 side quests) and well
// under 300 ms, its replay under 100 ms, at the largest world (256 x 256,
// 12 towns, 12 dungeons, 4 key pieces, 6 side quests).
//
// Then the same over a module that already holds an adventure whose town
// the author changed: taking that run away (once per attempt) and a whole
// attempt after it.
//
// With --survey, runs the whole generator at the form's defaults over every
// setting, shape and wrapping for that many seeds each and counts the seeds
// the bot skipped, by reason.
//
// Usage: adventure_benchmark [runs] | adventure_benchmark --survey [seeds]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/adventure_runner.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/verify_bot.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

using namespace kestrune;
using benchmark::millisecondsOf;

namespace {

struct Size {
    const char* name;
    int64_t side;
    int64_t places;
    int64_t keys;
    int64_t sides;
};

const Size kDefaults{"form's defaults, 64 x 64", 64, 5, 3, 2};
const Size kLargest{"largest, 256 x 256", 256, 12, 4, 6};

WorldParams worldOf(const Size& size, const std::string& shape, bool wrap) {
    WorldParams world;
    world.width = size.side;
    world.height = size.side;
    world.towns = size.places;
    world.dungeons = size.places;
    world.shape = shape;
    world.wrap = wrap;
    return world;
}

PlotParams plotOf(const Size& size) {
    PlotParams plot;
    plot.keys = size.keys;
    plot.sides = size.sides;
    return plot;
}


void timeAttempts(const std::shared_ptr<const GenFiles>& base, const Size& size, const std::string& shape, bool wrap,
                  int runs) {
    std::vector<double> world, plot, finish, texts, load, replay, attempt, runner;
    int failed = 0;
    std::size_t steps = 0;
    for (int run = 0; run < runs; ++run) {
        const int64_t seed = 1000 + 37 * run;
        const WorldParams worldParams = worldOf(size, shape, wrap);
        GenWork work(base, "2025-01-02", Json::object(), seed, "adventure");
        std::vector<WorldSite> sites;
        Plot made;
        GenResult result;
        world.push_back(millisecondsOf([&] { sites = generateWorld(work, worldParams); }));
        plot.push_back(millisecondsOf([&] { made = generatePlot(work, worldParams.id, sites, plotOf(size)); }));
        finish.push_back(millisecondsOf([&] { result = work.finish("Generate adventure", "maps/world.json"); }));
        texts.push_back(millisecondsOf([&] {
            std::size_t bytes = 0;
            for (const auto& [path, value] : result.files) bytes += value ? compactText(*value).size() : 0;
            if (bytes == 0) std::exit(1);
        }));
        const GenFiles files = testing::applied(*base, result);
        // The replay is the difference of two timings: the fastest of three
        // each keeps a stray pause of the machine out of it.
        double loading = 0;
        double whole = 0;
        VerifyReport report;
        for (int i = 0; i < 3; ++i) {
            const double once = millisecondsOf([&] { verifyPlot(files, Plot{}, seed); });
            const double played = millisecondsOf([&] { report = verifyPlot(files, made, seed); });
            loading = i == 0 ? once : std::min(loading, once);
            whole = i == 0 ? played : std::min(whole, played);
        }
        if (!report.problems.empty()) {
            ++failed;
            if (std::getenv("KESTRUNE_BENCHMARK_VERBOSE")) std::fprintf(stderr, "%s\n", report.toString().c_str());
        }
        load.push_back(loading);
        replay.push_back(whole - loading);
        attempt.push_back(world.back() + plot.back() + finish.back() + whole);
        steps = made.steps.size();
        int attempts = 0;
        const double all = millisecondsOf([&] {
            generateAdventure(base, "2025-01-02", Json::object(), plotOf(size), {}, seed, worldParams,
                              [&attempts](int, int64_t) { ++attempts; });
        });
        runner.push_back(all / attempts);
    }
    std::printf("%s, %s%s: %d runs, %zu steps in the last walkthrough, %d seeds the bot turned away\n", size.name,
                shape.c_str(), wrap ? " (wrapping)" : "", runs, steps, failed);
    benchmark::report("  world", world);
    benchmark::report("  plot", plot);
    benchmark::report("  finish", finish);
    benchmark::report("  (compact texts of the result, which the bot does not need)", texts);
    benchmark::report("  load, validation and the game's start", load);
    benchmark::report("  replay of the walkthrough", replay);
    benchmark::report("  one attempt, the above but the texts", attempt);
    benchmark::report("  the runner, per attempt", runner);
}

// What the editor's generator does first in every attempt: take away what
// the adventure that showed the world made.
void forgetWorldRun(GenWork& work) {
    const auto recorded = work.files().find("generator.json");
    if (recorded == work.files().end()) return;
    const GenRecord record = GenRecord::fromJsonOrEmpty(recorded->second);
    if (const GenRun* run = record.runFor("maps/world.json")) work.removeRun(*run, {"maps/world.json"});
}

void timeRegeneration(const std::shared_ptr<const GenFiles>& base, const Size& size, int runs) {
    const WorldParams worldParams = worldOf(size, "island", false);
    const GenResult first = generateAdventure(base, "2025-01-02", Json::object(), plotOf(size), {}, 4242, worldParams);
    GenFiles once = testing::applied(*base, first);
    // The author renames the first person of the first town.
    for (auto& [path, value] : once) {
        const bool town = path.starts_with("maps/") && path != "maps/world.json";
        if (town && value.contains("npcs") && !value["npcs"].empty()) {
            value["npcs"][0]["name"] = "Hand Named";
            break;
        }
    }
    const auto edited = std::make_shared<const GenFiles>(std::move(once));
    std::vector<double> removal, runner;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        const int64_t seed = 1000 + 37 * run;
        // The fastest of several keeps a stray pause of the machine out of
        // so short a time.
        double fastest = 0;
        for (int i = 0; i < 20; ++i) {
            GenWork work(edited, "2025-01-02", Json::object(), seed, "adventure");
            const double once = millisecondsOf([&] { forgetWorldRun(work); });
            fastest = i == 0 ? once : std::min(fastest, once);
        }
        removal.push_back(fastest);
        int attempts = 0;
        const double all = millisecondsOf([&] {
            try {
                generateAdventure(edited, "2025-01-02", Json::object(), plotOf(size), forgetWorldRun, seed,
                                  worldParams, [&attempts](int, int64_t) { ++attempts; });
            } catch (const std::exception&) {
                ++failed;
            }
        });
        runner.push_back(all / attempts);
    }
    std::printf("%s, island, over an earlier adventure with a town edited by hand: %d runs, %d found no seed\n",
                size.name, runs, failed);
    benchmark::report("  taking the earlier run away", removal, 3);
    benchmark::report("  the runner, per attempt", runner);
}

void survey(int seeds) {
    int runs = 0;
    int attempts = 0;
    int failures = 0;
    int withSkips = 0;
    for (const char* style :
         {"fantasy", "scifi", "modern", "postapoc", "cyberpunk", "western", "pirate", "horror", "steampunk"}) {
        const auto files = std::make_shared<const GenFiles>(testing::templateFiles(style));
        for (int k = 0; k < seeds; ++k) {
            const int64_t seed = 1 + (k * 7919) % 999999;
            for (const char* shape : {"island", "continent", "archipelago"}) {
                for (const bool wrap : {false, true}) {
                    ++runs;
                    std::vector<int64_t> tried;
                    try {
                        const GenResult result =
                            generateAdventure(files, "2025-01-02", Json::object(), plotOf(kDefaults), {}, seed,
                                              worldOf(kDefaults, shape, wrap),
                                              [&tried](int, int64_t s) { tried.push_back(s); });
                        for (const std::string& note : result.notes) {
                            if (note.starts_with("Seeds skipped: ")) {
                                ++withSkips;
                                std::printf("%s %lld %s%s: %s\n", style, static_cast<long long>(seed), shape,
                                            wrap ? " (wrapping)" : "", note.c_str());
                            }
                        }
                    } catch (const std::exception& e) {
                        ++failures;
                        std::printf("%s %lld %s%s failed: %s\n", style, static_cast<long long>(seed), shape,
                                    wrap ? " (wrapping)" : "", e.what());
                    }
                    attempts += static_cast<int>(tried.size());
                }
            }
        }
    }
    std::printf("%d runs, %d attempts, %d runs skipped a seed, %d runs failed\n", runs, attempts, withSkips,
                failures);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--survey") == 0) {
        survey(argc > 2 ? std::max(1, std::atoi(argv[2])) : 20);
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const auto base = std::make_shared<const GenFiles>(testing::templateFiles("fantasy"));
    timeAttempts(base, kDefaults, "island", false, runs);
    for (const auto& [shape, wrap] : {std::pair{"island", false}, std::pair{"continent", false},
                                      std::pair{"archipelago", false}, std::pair{"island", true}}) {
        timeAttempts(base, kLargest, shape, wrap, runs);
    }
    timeRegeneration(base, kDefaults, runs);
    timeRegeneration(base, kLargest, runs);
    return 0;
}
