#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kestrune_engine/gen/file_lookup.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"

namespace kestrune {

// What the replay of a walkthrough found: nothing when the game was won,
// else the one problem that stopped it.
struct VerifyReport {
    std::vector<std::string> problems;

    // "ok" without problems, else the problems joined by "; ".
    std::string toString() const;
};

// Loads the module's files with the engine's own loader and validator,
// refuses any validation error, and replays the plot's walkthrough in a
// game built with the seed: a bot proves with floods that each place can be
// reached on foot, puts the party there and types what a player would. The
// first failing step ends the replay. Nothing is thrown: a failed load, a
// step that raises an error or a game that keeps asking for input become
// the report's problem. A null value in `files` is a deleted file.
VerifyReport verifyPlot(const GenFiles& files, const Plot& plot, int64_t seed);

// The same over a lookup, so that a run's changes can be laid over the
// module's files without copying them. The lookup's values are read in
// place and must stay unchanged during the call. The files in `unreadable`
// are there but did not parse: the loader reports each one it reads as
// "could not be read", not as missing.
VerifyReport verifyPlot(const FileLookup& files, const Plot& plot, int64_t seed,
                        const std::set<std::string>& unreadable = {});

} // namespace kestrune
