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
// A map or dungeon whose value is null did not parse: it is there, so no gap
// asks for it to be made again, but it has no gaps of its own.
std::vector<FinishGap> findGaps(const GenFiles& files);
// The same over the files a lookup finds at these paths, read in place, so
// that an open document's files need no copy, and the files of the module
// that did not parse.
std::vector<FinishGap> findGaps(std::vector<std::string> paths, FileLookup files,
                                std::vector<std::string> unreadable = {});

// The first of the files that did not parse (in the order given) that a
// finish with these fixes ticked could not do without: every one when the
// story is ticked, since its play-test loads the whole module and refuses
// any error of it; the world map when a fix that makes or fills it is ticked
// ("world", "place", "sites") and the world map, as the finisher sees it,
// did not parse. None when the finish can go ahead.
std::optional<std::string> finishBlockedBy(const std::set<std::string>& fixes, std::vector<std::string> paths,
                                           FileLookup files, const std::vector<std::string>& unreadable);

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

// The module files a finish run may write whatever fixes are ticked, besides
// the maps and dungeons it makes or fills: what a world (with its towns and
// dungeons) and a plot write.
std::set<std::string> finishWrites();

} // namespace kestrune
