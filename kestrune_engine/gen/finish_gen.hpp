#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/file_lookup.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/seed_tries.hpp"

namespace kestrune {

// What an adventure an author began still lacks, one thing a record, with
// the sentence the finish generator shows for it.
struct FinishGap {
    // One of finishKinds(); the fix of the same name fills it.
    std::string kind;
    std::string text;
    // The map or dungeon file the gap is about; none for "world" and "story".
    std::optional<std::string> file;
    // The place or person id; none for "world", "sites" and "story".
    std::optional<std::string> subject;

    friend bool operator==(const FinishGap&, const FinishGap&) = default;
};

// The kinds of gap in the order they are reported, offered and fixed.
inline constexpr std::array<std::string_view, 8> kFinishKinds = {
    "world", "targets", "place", "sites", "levels", "people", "talk", "story"};

// The gaps of a module's files, in the order of kFinishKinds and, within a
// kind, in the order found (maps and dungeons by ascending id, entrances
// and people in list order). Reads only; never fails on the files' content.
// A file whose value is null did not parse. A map or dungeon of them is
// there, so no gap asks for it to be made again, but it has no gaps of its
// own; and no gap is found that such a file could hide or fill: no "place"
// while a map did not parse (it may hold the entrance), no "sites" while an
// entrance of the world map leads to a place that did not parse (it cannot
// be told a town or a dungeon), and no "story" while any file of the game's
// content did not parse (it may hold the ending).
std::vector<FinishGap> findGaps(const GenFiles& files);
// The same over the files a lookup finds at these paths, read in place, so
// that an open document's files need no copy, and the files of the module
// that did not parse.
std::vector<FinishGap> findGaps(std::vector<std::string> paths, FileLookup files,
                                std::vector<std::string> unreadable = {});

// Why a finish may not begin over files that all parsed: the first cell of
// the author's maps that a fix may read and could not, in the words its run
// would fail with (`cellRefusal`), found before any answer is lost to a run
// that fails. The fixes read module.json's start and each map's start, exit
// and entrances; none when every one of them is a cell.
std::optional<std::string> finishCellRefusal(std::vector<std::string> paths, FileLookup files);

// The settings of one finish run, as the finish generator's form gives them.
struct FinishParams {
    // The ticked kinds of gap, each the name of a fix.
    std::set<std::string> fixes;
    // How many towns and dungeons the world map should have at least.
    int64_t towns = 4;
    int64_t dungeons = 4;
    // The most levels a generated dungeon may have.
    int64_t maxLevels = 3;
    PlotParams plot;

    // The same settings with towns, dungeons and maxLevels held to the
    // ranges of the world it makes or fills (kWorldTowns, kWorldDungeons,
    // kDungeonLevels) and the plot's counts to theirs, as the finisher reads
    // them.
    FinishParams clamped() const;
};

// Fills the ticked gaps of the module over eight consecutive seeds from
// `seed` (1 follows 999999), recording the run under the tool "finish" with
// `wizardParams` as its answers. Without "story" the first seed whose fixes
// go through is returned as it is; with it, the first whose story the
// verify bot wins. The result shows the world map, else module.json.
//
// Only a state error of a seed's fixes or a lost game skips the seed; any
// other error ends the run at once. Throws GenerationFailed when the
// finished module does not load or validate (the author's content is the
// same for every seed) and when no seed gives a playable finish. The
// attempts share the input files and nothing else, so the call may run off
// the user-interface thread.
GenResult finishAdventure(std::shared_ptr<const GenFiles> files, const FinishParams& params, const std::string& date,
                          const Json& wizardParams, int64_t seed, const GenAttemptListener& onAttempt = {});

// The fixes for exactly this seed, unproven and unfinished: what
// finishAdventure makes of the seed before the bot plays it.
std::unique_ptr<GenWork> buildFinish(std::shared_ptr<const GenFiles> files, const FinishParams& params,
                                     const std::string& date, const Json& wizardParams, int64_t seed);

} // namespace kestrune
