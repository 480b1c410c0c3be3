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

// A generated world that a later run finds as the module's own files, as
// the finisher does: its towns and dungeons carry generator.json records.
struct PlotWorld {
    GenFiles files;
    std::vector<WorldSite> sites;

    std::vector<WorldSite> towns() const {
        std::vector<WorldSite> out;
        for (const WorldSite& site : sites) {
            if (site.kind == "town") out.push_back(site);
        }
        return out;
    }
    std::vector<WorldSite> dungeons() const {
        std::vector<WorldSite> out;
        for (const WorldSite& site : sites) {
            if (site.kind != "town") out.push_back(site);
        }
        return out;
    }
};

inline PlotWorld plotWorld(const WorldParams& world, GenFiles module, int64_t seed = 7) {
    const auto files = std::make_shared<const GenFiles>(std::move(module));
    GenWork work(files, "2025-01-02", Json::object(), seed, "world");
    PlotWorld out;
    out.sites = generateWorld(work, world);
    const GenResult result = work.finish("Generate world", "maps/" + world.id + ".json");
    for (auto& [path, value] : applied(*files, result)) out.files[path] = std::move(value);
    return out;
}

// One plot over the files, with the run it wrote into.
struct PlotRun {
    std::shared_ptr<const GenFiles> files;
    std::unique_ptr<GenWork> work;
    Plot plot;

    const Json& file(const std::string& path) const { return *work->read(path); }
    std::vector<std::string> loadErrors() {
        return testing::loadErrors(applied(*files, work->finish("Generate adventure", "maps/world.json")));
    }
};

inline PlotRun plotRun(GenFiles module, const std::vector<WorldSite>& sites, const PlotParams& params,
                       int64_t seed = 7) {
    PlotRun run;
    run.files = std::make_shared<const GenFiles>(std::move(module));
    run.work = std::make_unique<GenWork>(run.files, "2025-01-02", Json::object(), seed, "adventure");
    run.plot = generatePlot(*run.work, "world", sites, params);
    return run;
}

} // namespace kestrune::testing
