#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/data/position.hpp"
#include "kestrune_engine/gen/count_range.hpp"
#include "kestrune_engine/gen/dungeon_gen.hpp"
#include "kestrune_engine/gen/tile_grid.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"

namespace kestrune {

class GenWork;
class NameGen;

// The ranges generateWorld holds a world's sides and its numbers of towns
// and dungeons to; the most levels of its dungeons are held to
// kDungeonLevels.
inline constexpr CountRange kWorldSide{24, 256};
inline constexpr CountRange kWorldTowns{1, 12};
inline constexpr CountRange kWorldDungeons{0, 12};

// A world to generate. generateWorld holds the numbers within their ranges
// (see clamped()) before it reads them.
struct WorldParams {
    // The world map's id: the file is maps/<id>.json.
    std::string id = "world";
    // The region name; none: a generated one.
    std::optional<std::string> name;
    int64_t width = 64;
    int64_t height = 64;
    int64_t towns = 4;
    int64_t dungeons = 4;
    int64_t maxLevels = 3;
    // A torus without a sea border.
    bool wrap = false;
    // Moves the module's start, and the death respawn point, next to the
    // first town.
    bool moveStart = true;
    // "island", "continent" or "archipelago"; anything else acts as "island".
    std::string shape = "island";
    // "temperate", "arid" or "wet"; anything else acts as "temperate".
    std::string climate = "temperate";

    // The same world with the sizes, towns, dungeons and maxLevels held to
    // their ranges above, so that no count near the integer limit reaches
    // the arithmetic.
    WorldParams clamped() const;
};

// A town or dungeon entrance of a generated world.
struct WorldSite {
    Position cell;
    // "town", else the dungeon kind.
    std::string kind;
    // The terrain tag of the cell when the site was placed.
    std::string terrain;
    std::string name;
    // The town map or dungeon the entrance leads to.
    std::string target;
    // Towns only: "city", "town", "village" or "hamlet".
    std::string size;
    // Dungeons: danger 1..5 by nearness to the first town; 1 for towns.
    int64_t tier = 1;
};

// Makes a whole world map in the run: terrain, towns and dungeon entrances
// with roads and tracks between them, their names, and the town map or
// dungeon behind every entrance. Returns the towns in placing order (the
// first is the capital), then the dungeons. Throws GenStateError "no room
// for a town" when not even the capital could be placed.
std::vector<WorldSite> generateWorld(GenWork& work, const WorldParams& params);

// Clears what a world run that moves the start sets again next to its first
// town: module.json's start and the map of the respawn point that follows it.
// Called before the run takes an earlier one away, so that the removal judges
// what the module names once the run has set them: a town that only the old
// start named is not kept for it.
void clearStartToMove(GenWork& work);

// "mountains", "coast", "hills", "swamp", "desert", "forest" or "plains",
// from the 7 x 7 cells around the cell.
std::string terrainTagAt(const TileGrid& grid, Position cell);

// A dungeon kind that suits the terrain among the kinds the names can name;
// `roll` (0 or more) chooses among the candidates.
std::string siteKindFor(const NameGen& names, const std::string& terrain, int64_t roll);

// The dungeons the entrances of a map lead to; empty for a missing map.
std::vector<KnownSite> knownSites(const GenWork& work, const std::string& mapId);

} // namespace kestrune
