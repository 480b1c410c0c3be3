#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_builder.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

namespace kestrune::testing {

// A run over a module with a plot builder on its world map.
struct PlotBench {
    std::shared_ptr<const GenFiles> files;
    std::unique_ptr<GenWork> work;
    std::vector<WorldSite> sites;
    std::unique_ptr<PlotBuilder> builder;

    PlotBuilder& b() { return *builder; }
    const Json& file(const std::string& path) const { return *work->read(path); }
};

inline PlotBench plotBench(GenFiles module = genModule(), int64_t seed = 7, std::vector<WorldSite> sites = {},
                           PlotParams params = {}) {
    PlotBench bench;
    bench.files = std::make_shared<const GenFiles>(std::move(module));
    bench.work = std::make_unique<GenWork>(bench.files, "2025-01-02", Json::object(), seed, "adventure");
    bench.sites = std::move(sites);
    bench.builder = std::make_unique<PlotBuilder>(*bench.work, "world", bench.sites, std::move(params));
    return bench;
}

// The same, after generating a world into the module first.
inline PlotBench worldPlotBench(GenFiles module, const WorldParams& world, int64_t seed = 7, PlotParams params = {}) {
    PlotBench bench;
    bench.files = std::make_shared<const GenFiles>(std::move(module));
    bench.work = std::make_unique<GenWork>(bench.files, "2025-01-02", Json::object(), seed, "adventure");
    bench.sites = generateWorld(*bench.work, world);
    bench.builder = std::make_unique<PlotBuilder>(*bench.work, world.id, bench.sites, std::move(params));
    return bench;
}

// An 11 by 11 room from its rows; "." is floor and "#" wall unless the
// legend says otherwise.
inline Json room(const std::string& id, const std::vector<std::string>& rows,
                 Json legend = Json{{".", "grass"}, {"#", "wall"}}) {
    Json r = Json::object();
    r["id"] = id;
    r["legend"] = std::move(legend);
    r["rows"] = rows;
    return r;
}

} // namespace kestrune::testing
