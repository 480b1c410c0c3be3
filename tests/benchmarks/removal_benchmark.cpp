// How long taking an earlier run away takes when what it made names itself
// in a long chain: an earlier run made N items, each naming the one before
// it, and a hand-made map names the last, so every one of them is kept, one
// after another. Then the same N items when nothing names them, so every
// one goes. The whole regeneration's share of it: the run is made over the
// module, the old run taken away and the new run finished.
//
// Last, an earlier run that made N places, a world leading into all of them
// and a later run that put one person into each: nothing names them, so all
// of them go. The removal and the finish that follows are timed apart.
//
// Usage: removal_benchmark [runs]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

using namespace kestrune;
using benchmark::millisecondsOf;

namespace {

std::string itemId(int i) { return "chain_" + std::to_string(i); }

struct Chain {
    std::shared_ptr<const GenFiles> files;
    GenRun run;
};

// N items made by run_1, each giving the one before it when used; when
// `named`, a person on a hand-made map gives the last.
Chain chainOf(int n, bool named) {
    GenFiles files = testing::genModule();
    Json items = Json::array();
    GenRun run;
    run.id = "run_1";
    run.tool = "adventure";
    run.main = "maps/world.json";
    run.items.push_back({"maps/world.json", std::nullopt, std::nullopt, jsonHash(files["maps/world.json"])});
    for (int i = 0; i < n; ++i) {
        Json item{{"id", itemId(i)}, {"name", "Link " + std::to_string(i)}, {"kind", "consumable"}, {"price", 1}};
        if (i > 0) item["use"] = Json::array({Json{{"give", itemId(i - 1)}}});
        run.items.push_back({"items.json", std::string("items"), itemId(i), jsonHash(item)});
        items.push_back(std::move(item));
    }
    files["items.json"]["items"] = std::move(items);
    if (named) {
        files["maps/hand.json"] = Json{{"id", "hand"},
                                       {"name", "Handmade"},
                                       {"npcs", Json::array({Json{{"id", "sage"},
                                                                  {"topics", Json::array({Json{
                                                                                 {"words", Json::array({"job"})},
                                                                                 {"actions", Json::array({Json{
                                                                                                 {"give", itemId(n - 1)}}})}}})}}})}};
        files["module.json"]["maps"].push_back("hand");
    }
    return {std::make_shared<const GenFiles>(std::move(files)), std::move(run)};
}

void measure(int n, bool named, int runs) {
    const Chain chain = chainOf(n, named);
    std::vector<double> times;
    std::size_t left = 0;
    for (int r = 0; r < runs; ++r) {
        times.push_back(millisecondsOf([&] {
            GenWork work(chain.files, "2025-01-02", Json::object(), 7, "adventure");
            work.removeRun(chain.run, {"maps/world.json"});
            left = work.read("items.json")->at("items").size();
            work.finish("Generate adventure", std::string("maps/world.json"));
        }));
    }
    char what[160];
    std::snprintf(what, sizeof what, "%d items in a chain, %s (%zu left)", n,
                  named ? "the last named by a hand-made map" : "none named", left);
    benchmark::report(what, times, 1);
}

std::string townId(int i) { return "town_" + std::to_string(i); }

struct Places {
    std::shared_ptr<const GenFiles> files;
    GenRun run;
};

Places placesOf(int n) {
    GenFiles files = testing::genModule();
    Json& world = files["maps/world.json"];
    world["entrances"] = Json::array();
    GenRun made;
    made.id = "run_1";
    made.tool = "adventure";
    made.main = "maps/world.json";
    GenRun folk;
    folk.id = "run_2";
    folk.tool = "folk";
    folk.main = "maps/" + townId(n - 1) + ".json";
    std::vector<GenItem> towns;
    for (int i = 0; i < n; ++i) {
        const std::string id = townId(i);
        const std::string path = "maps/" + id + ".json";
        const Json settler{{"id", id + "_settler"}, {"name", "Settler " + std::to_string(i)}};
        Json town{{"id", id},
                  {"name", "Town " + std::to_string(i)},
                  {"exit", Json{{"map", "world"}, {"x", 1}, {"y", 1}}},
                  {"npcs", Json::array({Json{{"id", id + "_elder"}, {"name", "Elder " + std::to_string(i)}},
                                        settler})}};
        // The later run's person counts as generated in the town's hash.
        towns.push_back({path, std::nullopt, std::nullopt, jsonHash(town)});
        folk.items.push_back({path, std::string("npcs"), settler.at("id").get<std::string>(), jsonHash(settler)});
        files[path] = std::move(town);
        files["module.json"]["maps"].push_back(id);
        world["entrances"].push_back(Json{{"x", i % 6}, {"y", i % 4}, {"target", id}});
    }
    made.items.push_back({"maps/world.json", std::nullopt, std::nullopt, jsonHash(world)});
    for (GenItem& town : towns) made.items.push_back(std::move(town));
    GenRecord record;
    record.runs = {made, folk};
    files["generator.json"] = record.toJson();
    return {std::make_shared<const GenFiles>(std::move(files)), std::move(made)};
}

void measurePlaces(int n, int runs) {
    const Places places = placesOf(n);
    std::vector<double> removals;
    std::vector<double> finishes;
    std::size_t left = 0;
    for (int r = 0; r < runs; ++r) {
        GenWork work(places.files, "2025-01-02", Json::object(), 7, "adventure");
        removals.push_back(millisecondsOf([&] { work.removeRun(places.run, {"maps/world.json"}); }));
        finishes.push_back(
            millisecondsOf([&] { work.finish("Generate adventure", std::string("maps/world.json")); }));
        left = work.read("module.json")->at("maps").size();
    }
    char what[160];
    std::snprintf(what, sizeof what, "%d places that all go (%zu listed after), removal", n, left);
    benchmark::report(what, removals, 1);
    std::snprintf(what, sizeof what, "%d places that all go, finish", n);
    benchmark::report(what, finishes, 1);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    for (const int n : {10000, 40000}) {
        measure(n, true, runs);
        measure(n, false, runs);
    }
    for (const int n : {1000, 2000, 4000, 8000}) measurePlaces(n, runs);
    return 0;
}
