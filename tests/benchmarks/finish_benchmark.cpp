// How long the finisher takes over one seed. It makes a new view of the
// module before nearly every fix, so that view must share the run's files
// rather than copy them: well under a millisecond on a module of the size
// the adventure generator makes, with a change set touching every town.
// Then every fix but the story over the fantasy template as a user starts
// it (a world map with no sites yet): the finish runner repeats this for up
// to eight seeds behind one busy dialog, so one seed must stay well under
// 200 ms.
//
// Then the whole finish runner with every fix and the story, at the form's
// defaults (2 key pieces, 2 side quests): one seed that the bot wins, and
// the worst case, eight seeds that the bot each loses. In that one the
// author marked their own quest giver, who stands where nobody can reach
// him, so every seed is built, finished, loaded, validated and played up to
// its first step.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "tests/benchmarks/benchmark_timing.hpp"
#include "tests/benchmarks/large_module.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

using namespace kestrune;
using benchmark::millisecondsOf;
using finish::FillerTestAccess;
using testing::addPlace;
using testing::filledRows;
using testing::finishMap;

namespace {

const std::vector<std::string> kAllButStory = {"world", "targets", "place", "sites", "levels", "people", "talk"};

FinishParams allButStory() {
    FinishParams params;
    params.fixes = {kAllButStory.begin(), kAllButStory.end()};
    return params;
}

FinishParams everyFix() {
    FinishParams params;
    params.fixes = {kFinishKinds.begin(), kFinishKinds.end()};
    params.plot.keys = 2;
    params.plot.sides = 2;
    return params;
}

// The fantasy template with a town of the author's that no map leads to
// yet, whose keeper gives the quest from a cell ringed by water.
GenFiles unreachableGiver() {
    GenFiles files = testing::templateFiles("fantasy");
    std::vector<std::string> rows = filledRows(16, 16);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{7, 8}, {9, 8}, {8, 7}, {8, 9}}) {
        rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '~';
    }
    Json ash = finishMap("ash", "town", rows);
    ash["name"] = "Ash";
    ash["exit"] = Json{{"map", "ash"}, {"x", 1}, {"y", 1}};
    ash["npcs"] = Json::parse(R"([{"id":"keeper","name":"Keeper","x":8,"y":8,"job":"I keep the gate."}])");
    ash["legend"] = Json{{".", "grass"}, {"~", "water"}};
    addPlace(files, "maps", ash);
    return files;
}

} // namespace

int main() {
    {
        const auto module = testing::largeModule();
        const auto files = std::make_shared<const GenFiles>(module.begin(), module.end());
        GenWork work(files, "2025-01-02", Json::object(), 1, "finish");
        for (int t = 0; t < 36; ++t) work.edit("maps/town_" + std::to_string(t) + ".json")["music"] = "town";
        finish::Filler filler(work, allButStory());
        const int repeats = 1000;
        std::vector<double> refresh;
        for (int round = 0; round < 10; ++round) {
            refresh.push_back(millisecondsOf([&] {
                for (int i = 0; i < repeats; ++i) FillerTestAccess::refresh(filler);
            }));
        }
        std::printf("large module: %zu files, %zu changed\n", files->size(), work.changedPaths().size());
        benchmark::report("  making the view", refresh, 4, repeats);
        std::vector<double> gaps;
        for (int round = 0; round < 10; ++round) {
            gaps.push_back(millisecondsOf([&] { findGaps(filler.m()); }));
        }
        benchmark::report("  finding the gaps", gaps, 2);
    }

    {
        const auto files = std::make_shared<const GenFiles>(testing::templateFiles("fantasy"));
        std::vector<double> fixes;
        std::vector<double> whole;
        std::size_t changed = 0;
        for (int seed = 1; seed <= 10; ++seed) {
            whole.push_back(millisecondsOf([&] {
                GenWork work(files, "2025-01-02", Json::object(), seed, "finish");
                finish::Filler filler(work, allButStory());
                fixes.push_back(millisecondsOf([&] {
                    filler.run();
                }));
                changed = work.finish("Finish adventure").files.size();
            }));
        }
        std::printf("fantasy template, every fix but the story: %zu files changed in the last run\n", changed);
        benchmark::report("  the fixes", fixes, 1);
        benchmark::report("  whole seed (run made and finished)", whole, 1);
    }

    {
        const auto files = std::make_shared<const GenFiles>(testing::templateFiles("fantasy"));
        std::vector<double> times;
        std::size_t changed = 0;
        for (int seed = 1; seed <= 10; ++seed) {
            times.push_back(millisecondsOf([&] {
                const GenResult result = finishAdventure(files, everyFix(), "2025-01-02", Json::object(), seed);
                for (const std::string& note : result.notes) {
                    if (note.starts_with("Checked: ") && seed == 10) std::printf("  %s\n", note.c_str());
                }
                changed = result.files.size();
            }));
        }
        std::printf("fantasy template, every fix and the story, won: %zu files changed in the last run\n", changed);
        benchmark::report("  the whole finish", times, 1);
    }

    {
        FinishParams params = everyFix();
        params.plot.intent.giver = "keeper";
        const auto files = std::make_shared<const GenFiles>(unreachableGiver());
        std::vector<double> times;
        std::string failure;
        for (int seed = 1; seed <= 5; ++seed) {
            times.push_back(millisecondsOf([&] {
                try {
                    finishAdventure(files, params, "2025-01-02", Json::object(), seed * 100);
                    failure = "won";
                } catch (const GenerationFailed& e) {
                    failure = e.what();
                }
            }));
        }
        std::printf("fantasy template, every fix and the story, eight seeds lost:\n  %.160s...\n", failure.c_str());
        benchmark::report("  the whole failed finish", times, 1);
    }
    return 0;
}
