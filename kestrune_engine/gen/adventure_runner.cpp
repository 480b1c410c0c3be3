/*
 * Runs world and plot generation seed by seed until one attempt passes the verify bot. Each pass
 * of the loop goes from build to finish to verifyPlot, and a fresh Attempt per seed keeps a failed
 * build from leaking into the next. Failures gather as text in one list, which ends up either in
 * the winner's notes or in the final exception.
 */
#include "kestrune_engine/gen/adventure_runner.hpp"

#include <utility>
#include <vector>

#include "kestrune_engine/gen/verify_bot.hpp"

namespace kestrune {

namespace {

const std::string kTool = "adventure";
const std::string kTitle = "Generate adventure";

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
    // The setup must come before world generation, which already works on what it prepared; an
    // empty function is skipped.
    if (setup) setup(*attempt.work);
    const std::vector<WorldSite> sites = generateWorld(*attempt.work, world);
    attempt.plot = generatePlot(*attempt.work, world.id, sites, plotParams);
    return attempt;
}

} // namespace

GenResult generateAdventure(std::shared_ptr<const GenFiles> files, const std::string& date, const Json& params,
                            const PlotParams& plot, const GenSetup& setup, int64_t seed, const WorldParams& world,
                            const GenAttemptListener& onAttempt) {
    if (!files) files = std::make_shared<const GenFiles>();
    std::vector<std::string> skipped;
    for (int i = 0; i < kSeedTries; ++i) {
        const int64_t attemptSeed = seedTry(seed, i);
        if (onAttempt) onAttempt(i, attemptSeed);

        Attempt attempt;
        // The try covers the build alone, so a GenStateError thrown while finishing or verifying
        // ends the whole call instead of moving on to the next seed.
        try {
            attempt = build(files, date, params, plot, setup, attemptSeed, world);
        } catch (const GenStateError& e) {
            skipped.push_back(skippedEntry(attemptSeed, e.what()));
            continue;
        }
        // Finishing comes before the check because the bot plays the input files with this result
        // laid over them.
        GenResult result = attempt.work->finish(kTitle, "maps/" + world.id + ".json");
        const VerifyReport report =
            verifyPlot(laidOver(*files, result), attempt.plot, attemptSeed, attempt.work->unreadable());
        if (!report.problems.empty()) {
            skipped.push_back(skippedEntry(attemptSeed, report.toString()));
            continue;
        }

        // The plot is moved from here, which is fine only because verifyPlot has already used it.
        result.notes = provenNotes(std::move(attempt.plot), skipped, std::move(result.notes));
        return result;
    }
    throw GenerationFailed("No playable adventure from seeds " + seedRange(seed) + ": " + joinedTexts(skipped, "; "));
}

// Makes one attempt without a retry, so a GenStateError reaches the caller. The plot is dropped
// and only the work is handed over.
std::unique_ptr<GenWork> buildAdventure(std::shared_ptr<const GenFiles> files, const std::string& date,
                                        const Json& params, const PlotParams& plot, const GenSetup& setup,
                                        int64_t seed, const WorldParams& world) {
    if (!files) files = std::make_shared<const GenFiles>();
    return build(files, date, params, plot, setup, seed, world).work;
}

} // namespace kestrune
