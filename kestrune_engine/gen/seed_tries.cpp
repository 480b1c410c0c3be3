/*
 * Helps runners that try several seeds until a bot can finish the story. seedTry and seedRange
 * count and name the seeds, laidOver shows an attempt's changed files over the input without
 * copying them, and skippedEntry and provenNotes turn the outcome into text.
 */
#include "kestrune_engine/gen/seed_tries.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace kestrune {

namespace {

constexpr int64_t kLastSeed = 999999;

// Whether the walkthrough holds side quests. Asking for some is not enough:
// a world whose only dungeon is the goal site has none, and side givers of
// the author's add them though none were asked for.
bool playsSideQuests(const Plot& plot) {
    return std::any_of(plot.steps.begin(), plot.steps.end(),
                       [](const BotStep& step) { return step.kind == "talk" && step.note == "side quest"; });
}

// One step of kind "assume" is enough to make the note mention the author's own parts.
bool assumesOwnParts(const Plot& plot) {
    return std::any_of(plot.steps.begin(), plot.steps.end(), [](const BotStep& step) { return step.kind == "assume"; });
}

} // namespace

int64_t seedTry(int64_t first, int i) {
    // Works from zero so that the remainder wraps 999999 to 1: first 999998 with i = 3 gives
    // 1000000 % 999999 = 1, so seed 2. A negative remainder is lifted first, which turns a first
    // seed of 0 into 999999.
    const int64_t shifted = (first + i - 1) % kLastSeed;
    return (shifted < 0 ? shifted + kLastSeed : shifted) + 1;
}

std::string seedRange(int64_t first) {
    return std::to_string(first) + "\u2013" + std::to_string(seedTry(first, kSeedTries - 1));
}

FileLookup laidOver(const GenFiles& files, const GenResult& result) {
    std::unordered_map<std::string, const Json*> changed;
    changed.reserve(result.files.size());
    // A file without a value is stored as nullptr rather than left out, so that the lookup finds
    // it and does not fall through to the input file of the same path.
    for (const auto& [path, value] : result.files) changed[path] = value ? &*value : nullptr;
    return [&files, changed = std::move(changed)](const std::string& path) -> const Json* {
        const Json* value = nullptr;
        if (const auto it = changed.find(path); it != changed.end()) {
            value = it->second;
        } else if (const auto base = files.find(path); base != files.end()) {
            value = &base->second;
        }
        return value && !value->is_null() ? value : nullptr;
    };
}

std::string skippedEntry(int64_t seed, const std::string& reason) {
    return std::to_string(seed) + " (" + reason + ")";
}

std::string joinedTexts(const std::vector<std::string>& texts, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += texts[i];
    }
    return joined;
}

std::vector<std::string> provenNotes(Plot plot, const std::vector<std::string>& skipped,
                                     std::vector<std::string> runNotes) {
    // Moves only the notes out. The steps stay in place and are still read below for the wording
    // and the count.
    std::vector<std::string> notes = std::move(plot.notes);
    notes.push_back(std::string("Checked: a bot played the main quest") +
                    (playsSideQuests(plot) ? " and the side quests" : "") + " to the victory (" +
                    (assumesOwnParts(plot) ? "your own parts assumed, " : "") + std::to_string(plot.steps.size()) +
                    " steps).");
    if (!skipped.empty()) notes.push_back("Seeds skipped: " + joinedTexts(skipped, ", ") + ".");
    notes.insert(notes.end(), std::make_move_iterator(runNotes.begin()), std::make_move_iterator(runNotes.end()));
    return notes;
}

} // namespace kestrune
