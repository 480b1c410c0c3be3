#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

namespace kestrune::finish {

// The filler's own operations, for tests that drive them one at a time.
struct FillerTestAccess {
    static void refresh(Filler& f) { f.refresh(); }
    static auto worldGrid(const Filler& f, const std::string& id) { return f.worldGrid(id); }
    static bool plain(const Filler& f, const std::string& tile) { return f.plain(tile); }
    static int64_t danger(const Filler& f, const std::string& id, Position cell) { return f.danger(id, cell); }
    static std::vector<Position> freeCells(Filler& f, const std::string& id, int64_t count, const std::string& stream) {
        return f.freeCells(id, count, stream);
    }
    static void entrance(Filler& f, const std::string& id, Position cell, const std::string& target,
                         const std::string& tile) {
        f.entrance(id, cell, target, tile);
    }
    static std::string newDungeon(Filler& f, const std::string& id, Position cell, const std::string& stream) {
        return f.newDungeon(id, cell, stream);
    }
    static int64_t levelCount(int64_t danger, int64_t maxLevels) { return Filler::levelCount(danger, maxLevels); }

    static auto storySites(const Filler& f, const std::string& world) { return f.storySites(world); }
};

} // namespace kestrune::finish

namespace kestrune::testing {

// A map of the rows: "." grass, "~" water, "^" mountains, "T" a town
// entrance tile; its size comes from the rows.
inline Json finishMap(const std::string& id, const std::optional<std::string>& kind,
                      const std::vector<std::string>& rows) {
    Json map = Json::object();
    map["id"] = id;
    if (kind) map["kind"] = *kind;
    map["legend"] = Json{{".", "grass"}, {"~", "water"}, {"^", "mountains"}, {"T", "town"}};
    map["rows"] = rows;
    return map;
}

// Rows of one tile, w wide and h high.
inline std::vector<std::string> filledRows(int w, int h, char tile = '.') {
    return std::vector<std::string>(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), tile));
}

// Puts a map or dungeon file into the module and lists it in module.json.
inline void addPlace(GenFiles& files, const std::string& list, const Json& place) {
    const std::string id = place.at("id");
    files[list + "/" + id + ".json"] = place;
    Json& listed = files["module.json"][list];
    if (!listed.is_array()) listed = Json::array();
    listed.push_back(id);
}

// The small generator module with water, mountains and the town tile
// defined and no world map yet: an adventure as an author begins one.
inline GenFiles finishModule() {
    GenFiles files = genModule();
    files.erase("maps/world.json");
    files["module.json"]["maps"] = Json::array();
    files["module.json"].erase("start");
    Json& tiles = files["tiles.json"]["tiles"];
    tiles.push_back(Json::parse(R"({"id":"water"})"));
    tiles.push_back(Json::parse(R"({"id":"mountains"})"));
    tiles.push_back(Json::parse(R"({"id":"town","flags":["walk"],"special":"entrance"})"));
    return files;
}

// One finish run over the files, its view made.
struct FinishRun {
    std::shared_ptr<const GenFiles> files;
    std::unique_ptr<GenWork> work;
    std::unique_ptr<finish::Filler> filler;
    FinishParams params;

    explicit FinishRun(GenFiles module, FinishParams params = {}, int64_t seed = 11)
        : files(std::make_shared<const GenFiles>(std::move(module))),
          work(std::make_unique<GenWork>(files, "2025-03-04", Json::object(), seed, "finish")),
          filler(std::make_unique<finish::Filler>(*work, params)),
          params(std::move(params)) {}

    finish::Filler& f() { return *filler; }
    const Json& file(const std::string& path) const {
        static const Json none;
        const Json* value = work->read(path);
        return value ? *value : none;
    }
    // Runs the finisher with these fixes ticked and the other settings as
    // made; f() is then that run's filler.
    std::optional<Plot> fixAll(const std::vector<std::string>& kinds) {
        FinishParams ticked = params;
        ticked.fixes = {kinds.begin(), kinds.end()};
        filler = std::make_unique<finish::Filler>(*work, std::move(ticked));
        return filler->run();
    }
    // The module as the editor would save it after the run.
    std::map<std::string, Json> finished() { return applied(*files, work->finish("Finish adventure")); }
};

} // namespace kestrune::testing
