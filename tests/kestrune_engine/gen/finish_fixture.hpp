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

    // Runs one fix as the finisher does: over a fresh view, with the gaps of
    // its kind that the view shows.
    static void fix(Filler& f, const std::string& kind) {
        f.refresh();
        std::vector<FinishGap> gaps;
        for (FinishGap& gap : findGaps(f.m())) {
            if (gap.kind == kind) gaps.push_back(std::move(gap));
        }
        if (kind == "world") {
            if (!gaps.empty()) f.world();
        } else if (kind == "targets") {
            f.targets(gaps);
        } else if (kind == "place") {
            f.place(gaps);
        } else if (kind == "sites") {
            f.sites();
        } else if (kind == "levels") {
            f.levels(gaps);
        } else if (kind == "people") {
            f.people(gaps);
        } else if (kind == "talk") {
            f.talk(gaps);
        }
    }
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

    explicit FinishRun(GenFiles module, FinishParams params = {}, int64_t seed = 11)
        : files(std::make_shared<const GenFiles>(std::move(module))),
          work(std::make_unique<GenWork>(files, "2025-03-04", Json::object(), seed, "finish")),
          filler(std::make_unique<finish::Filler>(*work, std::move(params))) {}

    finish::Filler& f() { return *filler; }
    const Json& file(const std::string& path) const {
        static const Json none;
        const Json* value = work->read(path);
        return value ? *value : none;
    }
    // Runs the fixes in the finisher's order.
    void fixAll(const std::vector<std::string>& kinds) {
        for (const std::string& kind : kinds) finish::FillerTestAccess::fix(*filler, kind);
    }
    // The module as the editor would save it after the run.
    std::map<std::string, Json> finished() { return applied(*files, work->finish("Finish adventure")); }
};

} // namespace kestrune::testing
