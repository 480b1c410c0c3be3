// How long one generation run takes to make a city with its townsfolk. The
// adventure runner makes up to eight candidate runs with a world, a dozen
// towns and a dozen dungeons each, so one city must stay well under 50 ms.
// Every run shares one snapshot of the module's files; the figures include
// making the run over a module of the size the adventure generator makes.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"

using namespace kestrune;
using benchmark::HandTimer;
using benchmark::IdleTimer;
using benchmark::millisecondsOf;

namespace {

TownParams city(int i) {
    TownParams p;
    p.name = "Benchmark City " + std::to_string(i);
    p.size = "city";
    p.services = {"weapons", "armour", "food", "healer", "inn", "tavern", "reagents", "guild", "stable"};
    p.folk = 30;
    p.region = "The Wide Vale";
    p.known = {{"Old Mine", {10, 4}}, {"Deep Crypt", {40, 70}}, {"Ash Tower", {200, 9}}};
    p.map = "world";
    p.cell = Position{20, 20};
    return p;
}

} // namespace

int main() {
    const auto large = testing::largeModule();
    const auto files = std::make_shared<const GenFiles>(large.begin(), large.end());

    std::vector<double> making;
    std::vector<double> town;
    std::vector<double> finishing;
    std::vector<double> whole;
    std::size_t people = 0;
    for (int run = 0; run < 30; ++run) {
        std::unique_ptr<GenWork> work;
        whole.push_back(millisecondsOf([&] {
            making.push_back(millisecondsOf(
                [&] { work = std::make_unique<GenWork>(files, "2025-01-02", Json::object(), 100 + run, "town"); }));
            std::string id;
            town.push_back(millisecondsOf([&] { id = generateTown(*work, city(run)); }));
            people = work->read("maps/" + id + ".json")->at("npcs").size();
            finishing.push_back(millisecondsOf([&] { work->finish("Generate town", "maps/" + id + ".json"); }));
        }));
    }
    std::printf("%zu files in the shared snapshot; a city of 56 x 32 with %zu people\n", files->size(), people);
    benchmark::report("making the run", making, 2);
    benchmark::report("generating the city", town, 2);
    benchmark::report("finishing the run", finishing, 2);
    benchmark::report("whole run", whole, 2);
    return 0;
}
