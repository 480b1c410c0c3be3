#pragma once

// The finisher's run over one generation run: its fixes and the operations
// they share on a world map. Not for use outside the finisher.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/finish_module.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune::finish {

struct FillerTestAccess;

// The cell of an entrance of maps/<mapId>.json as `requiredCell` reads it:
// a refusal names the entrance and the map's file.
Position entranceCell(const Json& entrance, const std::string& mapId);

// One finish run: applies the ticked fixes, one kind of gap after the
// other, to the files of one generation run. Made for one seed, used once.
//
// Summary lines go to notes(), which the run puts before the generation
// run's log; warnings go to that log at once and so follow every summary.
class Filler {
public:
    Filler(GenWork& work, FinishParams params);
    Filler(const Filler&) = delete;
    Filler& operator=(const Filler&) = delete;

    GenWork& work() { return work_; }
    const FinishParams& params() const { return params_; }
    // The view as of the latest refresh.
    const Module& m() const { return *m_; }
    const std::vector<std::string>& notes() const { return notes_; }

    bool on(std::string_view kind) const;
    std::optional<std::string> worldId() const { return m().worldId(); }

    // Applies the ticked fixes in the order of kFinishKinds, then puts the
    // notes before the run's log. The plot of the story fix when "story" is
    // ticked, else none.
    std::optional<Plot> run();

private:
    friend struct FillerTestAccess;

    struct WorldGrid {
        TileGrid grid;
        Position start;
        CellSet reach;
    };

    // What the story can be told over: the town sites, then the dungeon
    // sites, each nearest the start first; and the places that were left
    // out because nobody can walk to them.
    struct StorySites {
        std::vector<WorldSite> sites;
        std::vector<std::string> leftOut;
    };

    void refresh();

    // The map's grid, its start cell and the cells reachable on foot from it.
    WorldGrid worldGrid(const std::string& mapId) const;
    Position startCell(const std::string& mapId, const Json& map, const TileGrid& grid) const;
    bool plain(const std::string& tile) const;
    // The module's first definition of the tile as the run sees it now, else
    // the run's added copy, else the built-in one; nullptr when none has it.
    const Json* tileDef(const std::string& tile) const;
    int64_t danger(const std::string& mapId, Position cell) const;
    std::vector<Position> freeCells(const std::string& mapId, int64_t count, const std::string& stream);
    void entrance(const std::string& mapId, Position cell, const std::string& target, const std::string& tile);
    std::string newTown(const std::string& mapId, Position cell, const std::string& stream,
                        const std::optional<std::string>& id = std::nullopt, const std::string& size = "village");
    std::string newDungeon(const std::string& mapId, Position cell, const std::string& stream,
                           const std::optional<std::string>& id = std::nullopt);
    std::string region(const std::optional<std::string>& mapId) const;
    // Where the party steps out of a place made for the author's entrance at
    // the cell of the grid: onto the entrance itself; when the entrance lies
    // off the map, onto the walkable cell of the map nearest to where it is
    // held to the map (the first in reading order among equals), else that
    // cell, so that the new place's exit never leads off the map.
    Position exitCell(const TileGrid& grid, Position entrance) const;

    // The map the id names, which these operations require.
    const Json& requiredMap(const std::string& mapId) const;
    // Terrain and danger of a new site at the cell of the map.
    std::pair<std::string, int64_t> siteSetting(const std::string& mapId, Position cell) const;
    // Levels of a generated dungeon: deeper the more dangerous, within 1..8.
    static int64_t levelCount(int64_t siteDanger, int64_t maxLevels);
    // Makes a dungeon as every fix does: 8 cells a side, one room a level
    // and a boss, as deep as its danger asks; its kind from the roll and the
    // terrain, its name the given one or a new one of that kind.
    std::string makeDungeon(const std::string& terrain, int64_t siteDanger, int64_t roll,
                            const std::optional<std::string>& name, const std::optional<std::string>& id,
                            const std::string& stream);

    void world();
    void targets(const std::vector<FinishGap>& gaps);
    void place(const std::vector<FinishGap>& gaps);
    void sites();
    void levels(const std::vector<FinishGap>& gaps);
    void people(const std::vector<FinishGap>& gaps);
    void talk(const std::vector<FinishGap>& gaps);
    StorySites storySites(const std::string& worldMap) const;
    Plot story();

    // The gaps of the kind in the current view.
    std::vector<FinishGap> gapsOf(std::string_view kind) const;

    GenWork& work_;
    FinishParams params_;
    std::optional<Module> m_;
    std::vector<std::string> notes_;
};

} // namespace kestrune::finish
