#pragma once

// What the runners that prove a story share: the eight seeds they try, the
// module a finished attempt leaves for the bot, and the notes of a proven
// attempt.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kestrune_engine/gen/file_lookup.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"

namespace kestrune {

// Told of each attempt as it begins: its number (0..7) and its seed.
using GenAttemptListener = std::function<void(int attempt, int64_t seed)>;

// How many consecutive seeds a runner tries.
inline constexpr int kSeedTries = 8;

// The i-th seed from the first, counting on from 999999 to 1.
int64_t seedTry(int64_t first, int i);

// "<first>–<eighth seed tried>", as failure messages name the seeds tried.
std::string seedRange(int64_t first);

// The module as a finished attempt leaves it: the result's files over the
// input files, read in place, a null value counting as no file. Both must
// outlive the lookup.
FileLookup laidOver(const GenFiles& files, const GenResult& result);

// "<seed> (<reason>)", one entry of the seeds skipped.
std::string skippedEntry(int64_t seed, const std::string& reason);

// The texts joined by the separator.
std::string joinedTexts(const std::vector<std::string>& texts, const std::string& separator);

// The notes of an attempt the bot won: the plot's own lines, the line that
// tells what the bot played, the seeds skipped before it (when any), then
// the run's notes.
std::vector<std::string> provenNotes(Plot plot, const std::vector<std::string>& skipped,
                                     std::vector<std::string> runNotes);

} // namespace kestrune
