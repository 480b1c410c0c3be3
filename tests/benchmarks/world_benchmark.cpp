// How long one generation run takes to make the largest world the
// generators offer: 256 x 256 cells with 12 towns and 12 dungeons of up to
// 8 levels, each town with its townsfolk and each dungeon with its rooms.
// The adventure runner repeats this for up to eight candidate seeds behind
// one busy dialog, so one world must take well under a second. The module
// is the fantasy template, as a user starts it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/largest_world.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::IdleTimer;
using benchmark::millisecondsOf;


int main() {
    const auto files = std::make_shared<const GenFiles>(testing::templateFiles("fantasy"));

    for (const auto& kind : {std::pair{"island", false}, std::pair{"continent", false},
                             std::pair{"archipelago", false}, std::pair{"island", true}}) {
        // Named copies: the timed lambdas capture them.
        const char* const shape = kind.first;
        const bool wrap = kind.second;
        std::vector<double> world;
        std::vector<double> finishing;
        std::vector<double> whole;
        std::size_t sites = 0;
        std::size_t levels = 0;
        for (int run = 0; run < 10; ++run) {
            whole.push_back(millisecondsOf([&] {
                GenWork work(files, "2025-01-02", Json::object(), 1000 + run, "world");
                std::vector<WorldSite> made;
                world.push_back(millisecondsOf([&] { made = generateWorld(work, benchmark::largestWorld(shape, wrap)); }));
                sites = made.size();
                levels = 0;
                for (const WorldSite& site : made) {
                    if (site.kind == "town") continue;
                    levels += work.read("dungeons/" + site.target + ".json")->at("levels").size();
                }
                finishing.push_back(millisecondsOf([&] { work.finish("Generate world", "maps/world.json"); }));
            }));
        }
        std::printf("%s%s 256 x 256: %zu sites, %zu dungeon levels in the last run\n", shape,
                    wrap ? " (wrapping)" : "", sites, levels);
        benchmark::report("  generating the world", world, 1);
        benchmark::report("  finishing the run", finishing, 1);
        benchmark::report("  whole run", whole, 1);
    }

    // The dungeons at their deepest: twelve of eight levels in one run.
    std::vector<double> dungeons;
    for (int run = 0; run < 10; ++run) {
        GenWork work(files, "2025-01-02", Json::object(), 2000 + run, "dungeon");
        dungeons.push_back(millisecondsOf([&] {
            for (int j = 0; j < 12; ++j) {
                DungeonParams p;
                p.name = "Benchmark Depths " + std::to_string(j);
                p.kind = "tower";
                p.levels = 8;
                p.danger = 1 + j % 5;
                generateDungeon(work, p, "dungeon" + std::to_string(j));
            }
        }));
    }
    benchmark::report("12 dungeons of 8 levels (size 8, one room a level and the boss)", dungeons, 1);
    return 0;
}
