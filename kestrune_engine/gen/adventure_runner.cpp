#include "kestrune_engine/gen/adventure_runner.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kestrune_engine/gen/verify_bot.hpp"

namespace kestrune {

namespace {

constexpr int kAttempts = 8;
constexpr int64_t kLastSeed = 999999;
const std::string kTool = "adventure";
const std::string kTitle = "Generate adventure";

// The i-th seed from the first, counting on from 999999 to 1.
int64_t seedAt(int64_t first, int i) {
    const int64_t shifted = (first + i - 1) % kLastSeed;
    return (shifted < 0 ? shifted + kLastSeed : shifted) + 1;
}

// A built but unproven attempt: the run with its world and story, and the
// walkthrough that should win it.
struct Attempt {
    std::unique_ptr<GenWork> work;
    Plot plot;
};

Attempt build(const std::shared_ptr<const GenFiles>& files, const std::string& date, const Json& params,
              const PlotParams& plotParams, const GenSetup& setup, int64_t seed, const WorldParams& world) {
    Attempt attempt;
    attempt.work = std::make_unique<GenWork>(files, date, params, seed, kTool);
    if (setup) setup(*attempt.work);
    const std::vector<WorldSite> sites = generateWorld(*attempt.work, world);
    attempt.plot = generatePlot(*attempt.work, world.id, sites, plotParams);
    return attempt;
}

// The module as the finished run leaves it: the result's files over the
// input files, read in place. Both must outlive the lookup.
FileLookup laidOver(const GenFiles& files, const GenResult& result) {
    std::unordered_map<std::string, const Json*> changed;
    changed.reserve(result.files.size());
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

// Whether the walkthrough holds side quests, which a world whose only
// dungeon is the goal site never has, whatever was asked for.
bool hasSideQuests(const Plot& plot) {
    return std::any_of(plot.steps.begin(), plot.steps.end(),
                       [](const BotStep& step) { return step.kind == "talk" && step.note == "side quest"; });
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

std::string skippedEntry(int64_t seed, const std::string& reason) {
    return std::to_string(seed) + " (" + reason + ")";
}

} // namespace

GenResult generateAdventure(std::shared_ptr<const GenFiles> files, const std::string& date, const Json& params,
                            const PlotParams& plot, const GenSetup& setup, int64_t seed, const WorldParams& world,
                            const GenAttemptListener& onAttempt) {
    if (!files) files = std::make_shared<const GenFiles>();
    std::vector<std::string> skipped;
    for (int i = 0; i < kAttempts; ++i) {
        const int64_t attemptSeed = seedAt(seed, i);
        if (onAttempt) onAttempt(i, attemptSeed);

        Attempt attempt;
        try {
            attempt = build(files, date, params, plot, setup, attemptSeed, world);
        } catch (const GenStateError& e) {
            skipped.push_back(skippedEntry(attemptSeed, e.what()));
            continue;
        }
        GenResult result = attempt.work->finish(kTitle, "maps/" + world.id + ".json");
        const VerifyReport report = verifyPlot(laidOver(*files, result), attempt.plot, attemptSeed);
        if (!report.problems.empty()) {
            skipped.push_back(skippedEntry(attemptSeed, report.toString()));
            continue;
        }

        std::vector<std::string> notes = std::move(attempt.plot.notes);
        notes.push_back(std::string("Checked: a bot played the main quest") +
                        (hasSideQuests(attempt.plot) ? " and the side quests" : "") + " to the victory (" +
                        std::to_string(attempt.plot.steps.size()) + " steps).");
        if (!skipped.empty()) notes.push_back("Seeds skipped: " + joined(skipped, ", ") + ".");
        notes.insert(notes.end(), std::make_move_iterator(result.notes.begin()),
                     std::make_move_iterator(result.notes.end()));
        result.notes = std::move(notes);
        return result;
    }
    throw GenerationFailed("No playable adventure from seeds " + std::to_string(seed) + "\u2013" +
                           std::to_string(seedAt(seed, kAttempts - 1)) + ": " + joined(skipped, "; "));
}

std::unique_ptr<GenWork> buildAdventure(std::shared_ptr<const GenFiles> files, const std::string& date,
                                        const Json& params, const PlotParams& plot, const GenSetup& setup,
                                        int64_t seed, const WorldParams& world) {
    if (!files) files = std::make_shared<const GenFiles>();
    return build(files, date, params, plot, setup, seed, world).work;
}

} // namespace kestrune
