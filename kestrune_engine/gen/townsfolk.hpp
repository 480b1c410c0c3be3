#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/engine/core/rng.hpp"
#include "kestrune_engine/gen/content_kit.hpp"
#include "kestrune_engine/gen/count_range.hpp"
#include "kestrune_engine/gen/folk_pack.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"

namespace kestrune {

class GenWork;

// The ranges a town's wealth tier, which stocks its shops, and its number of
// townsfolk are held to.
inline constexpr CountRange kTownTier = kWealthTier;
inline constexpr CountRange kTownFolk{0, 30};

// A dungeon the townsfolk can tell of: its name and its entrance on the map
// that holds the town's entrance.
struct KnownSite {
    std::string name;
    Position cell;
};

// A town as the town generator lays it out and its people talk about it.
struct TownParams {
    std::string name;
    // The town map id; none: a new id from the name.
    std::optional<std::string> id;
    std::string size = "village";  // "hamlet", "village", "town", "city"
    std::string terrain = "plains";
    // The name of the map holding the entrance; "these parts" when empty.
    std::string region;
    int64_t tier = 1;
    std::vector<std::string> services;
    int64_t folk = 6;
    // The map holding the entrance and the entrance cell there.
    std::optional<std::string> map;
    std::optional<Position> cell;
    std::vector<KnownSite> known;
    // The entrance map's size when it wraps, else 0.
    int64_t wrapWidth = 0;
    int64_t wrapHeight = 0;

    // The same town with the tier held to kTownTier and folk to kTownFolk,
    // as the town generator reads them.
    TownParams clamped() const;
};

// One townsperson of the role at the cell, as an entry of a map's "npcs".
// Draws its name from the run's name generator and everything else from
// `rng`, in a fixed order.
Json townsfolk(GenWork& work, Rng& rng, const FolkPack& pack, const TownParams& params, Position cell,
               const FolkRole& role, std::string_view movement = "fixed",
               const std::optional<std::string>& guardMonster = std::nullopt);

// The rumour topic about dungeons nearby, as a list of one topic; empty
// (with no draw) when the town knows of no dungeon. With `all` (the tavern
// keeper) it tells of the first three known sites, else of one of the five
// nearest. Shared by the townsfolk and the town generator.
Json rumourTopics(Rng& rng, const FolkPack& pack, const TownParams& params, bool all = false);

// "he", "she" or "they", weighted 45, 45 and 10.
std::string randomPronoun(Rng& rng);

// The cells of a town map where people may stand, with the cells already
// taken and the map's grid.
struct TownCells {
    std::vector<Position> free;
    std::vector<Position> used;
    TileGrid grid;
};

// GenArgumentError "no map <id>" when the map is missing or not an object.
TownCells openTownCells(GenWork& work, const std::string& mapId);

// The town an existing town map stands for, as its people talk of it: the
// map's name (its id when it has none), its exit cell, the region and the
// dungeons known there, a village's services and the defaults besides.
// GenTypeError for an exit object without numeric "x" and "y".
TownParams townParamsOf(const Json& map, const std::string& mapId, const std::string& region,
                        const std::vector<KnownSite>& known);

// Puts up to `count` (held to kTownFolk) townsfolk on free cells of an existing
// town map, never next to anyone or anything already there; returns how
// many it placed.
int64_t populateTown(GenWork& work, const std::string& mapId, int64_t count, const std::string& region,
                     const std::vector<KnownSite>& known);

} // namespace kestrune
