// The finish run: the ticked fixes in their order over one seed, and the
// runner that tries seeds until the bot wins the story.

#include <algorithm>
#include <utility>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/verify_bot.hpp"

namespace kestrune {

FinishParams FinishParams::clamped() const {
    FinishParams p = *this;
    p.towns = kWorldTowns.hold(towns);
    p.dungeons = kWorldDungeons.hold(dungeons);
    p.maxLevels = kDungeonLevels.hold(maxLevels);
    p.plot = plot.clamped();
    return p;
}

namespace finish {

std::vector<FinishGap> Filler::gapsOf(std::string_view kind) const {
    std::vector<FinishGap> gaps;
    for (FinishGap& gap : findGaps(m())) {
        if (gap.kind == kind) gaps.push_back(std::move(gap));
    }
    return gaps;
}

std::optional<Plot> Filler::run() {
    refresh();
    // The places that entrances lead to are those missing before a world
    // map was made.
    std::vector<FinishGap> missing = gapsOf("targets");
    if (on("world") && !worldId()) world();
    refresh();
    if (on("targets")) targets(missing);
    refresh();
    if (on("place")) place(gapsOf("place"));
    refresh();
    if (on("sites")) sites();
    refresh();
    if (on("levels")) levels(gapsOf("levels"));
    refresh();
    if (on("people")) people(gapsOf("people"));
    refresh();
    if (on("talk")) talk(gapsOf("talk"));
    refresh();
    std::optional<Plot> plot;
    if (on("story")) plot = story();
    // Summaries first; the warnings the fixes logged follow them.
    std::vector<std::string>& log = work_.log();
    log.insert(log.begin(), notes_.begin(), notes_.end());
    return plot;
}

} // namespace finish

namespace {

const std::string kTool = "finish";
const std::string kTitle = "Finish adventure";

// The finished run with its world map to show, else module.json (also
// when the world map did not parse: there is nothing of it to show).
GenResult withShow(GenResult result, const GenWork& work) {
    const finish::Module view(work);
    const std::optional<std::string> world = view.worldId();
    result.show = world && view.map(*world) ? "maps/" + *world + ".json" : "module.json";
    return result;
}

// A seed's run with its fixes applied, and the story's walkthrough when
// one was added.
struct Attempt {
    std::unique_ptr<GenWork> work;
    std::optional<Plot> plot;
};

Attempt build(const std::shared_ptr<const GenFiles>& files, const FinishParams& params, const std::string& date,
              const Json& wizardParams, int64_t seed) {
    Attempt attempt;
    attempt.work = std::make_unique<GenWork>(files, date, wizardParams, seed, kTool);
    finish::Filler filler(*attempt.work, params);
    attempt.plot = filler.run();
    return attempt;
}

// Problems of the author's own content, which no other seed would mend.
bool sameForEverySeed(const std::string& problem) {
    return problem.starts_with("validation") || problem.starts_with("the module did not load");
}

} // namespace

GenResult finishAdventure(std::shared_ptr<const GenFiles> files, const FinishParams& params, const std::string& date,
                          const Json& wizardParams, int64_t seed, const GenAttemptListener& onAttempt) {
    if (!files) files = std::make_shared<const GenFiles>();
    std::vector<std::string> skipped;
    for (int i = 0; i < kSeedTries; ++i) {
        const int64_t attemptSeed = seedTry(seed, i);
        if (onAttempt) onAttempt(i, attemptSeed);

        Attempt attempt;
        try {
            attempt = build(files, params, date, wizardParams, attemptSeed);
        } catch (const GenStateError& e) {
            skipped.push_back(skippedEntry(attemptSeed, e.what()));
            continue;
        }
        GenResult result = withShow(attempt.work->finish(kTitle), *attempt.work);
        // Without a story there is nothing to play.
        if (!attempt.plot) return result;

        const VerifyReport report =
            verifyPlot(laidOver(*files, result), *attempt.plot, attemptSeed, attempt.work->unreadable());
        if (report.problems.empty()) {
            result.notes = provenNotes(std::move(*attempt.plot), skipped, std::move(result.notes));
            return result;
        }
        const std::string& problem = report.problems.front();
        if (sameForEverySeed(problem)) {
            throw GenerationFailed("The finished module does not validate (" + problem +
                                   "). Fix the errors in the Problems panel first, or untick \"story\".");
        }
        skipped.push_back(skippedEntry(attemptSeed, problem));
    }
    throw GenerationFailed("No playable finish from seeds " + seedRange(seed) + ": " + joinedTexts(skipped, "; "));
}

std::unique_ptr<GenWork> buildFinish(std::shared_ptr<const GenFiles> files, const FinishParams& params,
                                     const std::string& date, const Json& wizardParams, int64_t seed) {
    if (!files) files = std::make_shared<const GenFiles>();
    return build(files, params, date, wizardParams, seed).work;
}

} // namespace kestrune
