#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/count_range.hpp"
#include "kestrune_engine/gen/file_lookup.hpp"
#include "kestrune_engine/gen/insertion_set.hpp"
#include "kestrune_engine/gen/tile_kit.hpp"

namespace kestrune {

// The range a wealth tier is held to: better stock the higher it is.
inline constexpr CountRange kWealthTier{1, 5};

// The range a danger is held to: one tier of monsters each, the weakest
// first.
inline constexpr CountRange kDangerTier{1, 5};

// The read-only view through which generators read a module's vocabulary.
// It reads plain JSON through the run's live file view, so it sees the files
// as the run has changed them so far; only module.json and rules.json are
// taken once, when the kit is made. Nothing here draws random numbers.
//
// Lists of objects point at the live values: callers change files through
// the run, never through them. A present value of the wrong kind where a
// list, number or text is needed throws GenTypeError.
class ContentKit {
public:
    explicit ContentKit(FileLookup files);

    const FileLookup& files() const { return files_; }
    const Json& module() const { return module_; }
    const Json& rules() const { return rules_; }

    // The objects of the list under the key in the file, in file order;
    // empty for an absent file, a file that is not an object or no such key.
    std::vector<const Json*> list(const std::string& path, std::string_view key) const;

    std::vector<const Json*> tiles() const;

    // Monsters that are neither peaceful nor bound to water, weakest first;
    // equal strengths keep their file order.
    std::vector<const Json*> landMonsters() const;

    // Mean hp x mean damage x hit chance; 10, 3 and 50 % where not given as
    // two-number ranges and a number.
    static double strength(const Json& monster);

    // The ids of the non-boss land monsters that suit a danger (held to
    // kDangerTier): the t-th of as many equal parts as there are tiers,
    // weakest first, at least one.
    std::vector<std::string> monsterTier(int64_t danger) const;
    // Tier t - 1 followed by the monsters of tier t not already listed.
    std::vector<std::string> monstersFor(int64_t danger) const;
    // The strongest boss among the land monsters, else the strongest land
    // monster; none when there are no land monsters.
    std::optional<std::string> strongest() const;

    // Items of the kind with an integer price above 0, cheapest first; equal
    // prices keep their file order.
    std::vector<const Json*> itemsOf(std::string_view kind) const;
    // The cheapest items of the kind for a wealth tier (held to kWealthTier)
    // that a shop of the given kind offers in the game, every one with a
    // letter: item id -> price, cheapest first.
    std::vector<std::pair<std::string, int64_t>> stockFor(std::string_view shopKind, std::string_view kind,
                                                          int64_t tier) const;

    InsertionSet<std::string> variableIds() const;
    std::optional<std::string> theme() const;
    int64_t partyMax() const;
    std::vector<std::string> mapIds() const;
    std::vector<std::string> dungeonIds() const;
    InsertionSet<std::string> placeIds() const;
    InsertionSet<std::string> shopIds() const;
    // The text ids of the people on every map listed in module.json.
    InsertionSet<std::string> npcIds() const;
    std::vector<std::string> arenaIds() const;
    // Names the name generator must not repeat: maps and their people,
    // dungeons, shops; letter case kept.
    InsertionSet<std::string> usedNames() const;

    // The present file of a map or dungeon when it is an object.
    const Json* mapFile(const std::string& id) const;
    const Json* dungeonFile(const std::string& id) const;

    // A new tile kit over the tiles and arenas as they are now.
    TileKit tileKit() const;

private:
    const Json* objectFile(const std::string& path) const;

    FileLookup files_;
    Json module_;
    Json rules_;
};

} // namespace kestrune
