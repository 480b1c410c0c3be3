/*
 * Tests the whole finish: seeds are tried in turn until one gives a result, and a story is proven
 * by a bot that plays it to the victory. The helpers finishOf and failureOf call finishAdventure
 * and collect, through its progress callback, the seeds it tried. Expected notes and files often
 * come from a second run with the winning seed, through FinishRun or buildFinish, so these tests
 * rely on a run being fully determined by its files, settings and seed. Other cases pin down which
 * failures move on to the next seed and which end the search at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

namespace kestrune {
namespace {

using testing::addPlace;
using testing::filledRows;
using testing::finishMap;
using testing::finishModule;
using testing::FinishRun;
using testing::loadErrors;
using Seeds = std::vector<int64_t>;

// The same date that FinishRun gives its GenWork, so runs made either way start alike.
const std::string kDate = "2025-03-04";

// An author's bare world of grass, 32 by 32, with the party on it.
GenFiles bareWorld() {
    // There is no town or dungeon in it, so all the sites a finished result has were added by the
    // run.
    GenFiles files = finishModule();
    Json world = finishMap("world", "world", filledRows(32, 32));
    world["name"] = "The Vale";
    addPlace(files, "maps", world);
    files["module.json"]["start"] = Json{{"map", "world"}, {"x", 2}, {"y", 2}};
    return files;
}

// Keys and side quests are set to zero so that a story is the bare main quest unless a test asks
// for more.
FinishParams ticked(std::vector<std::string> fixes, int64_t towns = 2, int64_t dungeons = 2) {
    FinishParams params;
    params.fixes = {fixes.begin(), fixes.end()};
    params.towns = towns;
    params.dungeons = dungeons;
    params.plot.keys = 0;
    params.plot.sides = 0;
    return params;
}

// The seeds stand in the order they were tried, the winning one last.
struct Finished {
    GenResult result;
    Seeds tried;
};

Finished finishOf(const GenFiles& files, const FinishParams& params, int64_t seed) {
    Finished out;
    // The settings recorded for the run are this fixed object, whatever the params say; a test
    // below looks for it in generator.json.
    out.result = finishAdventure(std::make_shared<const GenFiles>(files), params, kDate, Json{{"towns", 2}}, seed,
                                 [&out](int, int64_t s) { out.tried.push_back(s); });
    return out;
}

// Runs the finisher expecting it to fail; the failure's text and the seeds
// tried.
template <typename Error>
std::pair<std::string, Seeds> failureOf(const GenFiles& files, const FinishParams& params, int64_t seed) {
    // Declared outside the try block so that the seeds tried before the throw are still known in
    // the handler.
    Seeds tried;
    try {
        finishAdventure(std::make_shared<const GenFiles>(files), params, kDate, Json::object(), seed,
                        [&tried](int, int64_t s) { tried.push_back(s); });
    } catch (const Error& e) {
        return {e.what(), tried};
    }
    // Reached only if the finish succeeded. The test is marked as failed but goes on, with an
    // empty text for the caller to compare.
    ADD_FAILURE() << "no failure";
    return {"", tried};
}

std::vector<std::pair<std::string, std::string>> textsOf(const GenResult& result) {
    std::vector<std::pair<std::string, std::string>> out;
    // A path that has no value is written as "-", which keeps it in the comparison instead of
    // dropping it.
    for (const auto& [path, value] : result.files) out.emplace_back(path, value ? canonicalText(*value) : "-");
    return out;
}

// Gives an empty text if there is no such line, which the tests use to show that nothing was
// played.
std::string checkedLine(const std::vector<std::string>& notes) {
    const auto it = std::find_if(notes.begin(), notes.end(), [](const std::string& n) { return n.starts_with("Checked: "); });
    return it == notes.end() ? "" : *it;
}

TEST(FinishRunner, NothingTickedChangesNothing) {
    FinishRun run(bareWorld());
    // With no fix ticked there is no plot either, so the run returns nothing rather than an empty
    // one.
    EXPECT_EQ(run.fixAll({}), std::nullopt);
    EXPECT_TRUE(run.work->changedPaths().empty());
    EXPECT_TRUE(run.work->log().empty());
    EXPECT_TRUE(run.f().notes().empty());
}

TEST(FinishRunner, WithoutAStoryTheFirstSeedIsReturnedUnplayed) {
    struct Case {
        GenFiles files;
        std::vector<std::string> fixes;
        std::string show;
    };
    // A module with a town but no world map, so ticking "world" has something to make.
    GenFiles town = finishModule();
    addPlace(town, "maps", finishMap("ash", "town", filledRows(20, 20)));
    town["module.json"]["start"] = Json{{"map", "ash"}, {"x", 1}, {"y", 1}};
    // The file to show is the world map where the fixes add to it or make it, and module.json
    // where only people are added.
    const std::vector<Case> cases = {
        {bareWorld(), {"sites", "people"}, "maps/world.json"},
        {town, {"people", "world"}, "maps/world.json"},
        {town, {"people"}, "module.json"},
    };
    for (const Case& c : cases) {
        const Finished finished = finishOf(c.files, ticked(c.fixes), 999999);
        // Without a story there is nothing for a bot to prove, so the first seed is final even
        // though it is the last before the seeds wrap around.
        EXPECT_EQ(finished.tried, Seeds{999999});
        EXPECT_EQ(finished.result.seed, 999999);
        EXPECT_EQ(finished.result.title, "Finish adventure");
        EXPECT_EQ(finished.result.show, c.show);
        EXPECT_EQ(checkedLine(finished.result.notes), "");

        // The fixes' summaries come first, then the run's own lines.
        FinishRun alone(c.files, ticked(c.fixes), 999999);
        // The same fixes run by hand with the same seed, to learn the summaries that the full
        // result has to begin with.
        alone.fixAll(c.fixes);
        const std::vector<std::string>& notes = finished.result.notes;
        // Has to hold before the next check, which would otherwise build its range past the end of
        // the notes.
        ASSERT_GE(notes.size(), alone.f().notes().size());
        EXPECT_EQ(std::vector<std::string>(notes.begin(), notes.begin() + alone.f().notes().size()), alone.f().notes());

        const auto files = testing::applied(c.files, finished.result);
        EXPECT_EQ(loadErrors(files), std::vector<std::string>{}) << c.show;
        const GenRecord record = GenRecord::fromJson(files.at("generator.json"));
        // Stops here if there is no run, as back() on an empty list is undefined.
        ASSERT_FALSE(record.runs.empty());
        EXPECT_EQ(record.runs.back().tool, "finish");
        EXPECT_EQ(record.runs.back().params, (Json{{"towns", 2}}));
    }
}

TEST(FinishRunner, EightSeedsWithoutAStoryNameEveryReason) {
    // No world map, and none ticked: every seed's story fails the same way.
    const auto [message, tried] = failureOf<GenerationFailed>(finishModule(), ticked({"people", "story"}), 999998);
    // Eight seeds in all. After 999999 the count goes on at 1, not at 0 or 1000000.
    EXPECT_EQ(tried, (Seeds{999998, 999999, 1, 2, 3, 4, 5, 6}));
    std::vector<std::string> reasons;
    // Each seed is named with its own reason, even when the reasons are all the same.
    for (const int64_t seed : tried) reasons.push_back(std::to_string(seed) + " (a story needs a world map)");
    EXPECT_EQ(message, "No playable finish from seeds 999998\u20136: " + joinedTexts(reasons, "; "));
}

TEST(FinishRunner, OnlyAStateErrorTriesTheNextSeed) {
    // A start whose "x" is a text fails every seed alike: once is enough.
    GenFiles textStart = bareWorld();
    // The number is written as a text, which the finisher refuses instead of converting it.
    textStart["module.json"]["start"]["x"] = "2";
    const auto [typeMessage, typeTried] = failureOf<GenTypeError>(textStart, ticked({"sites", "story"}), 40);
    EXPECT_EQ(typeMessage, "\"start\" in module.json: \"x\" is not a whole number");
    EXPECT_EQ(typeTried, Seeds{40});

    // Content of the author's that does not validate is the same for every
    // seed: the bot's first refusal ends the search.
    GenFiles twice = bareWorld();
    // The module already defines an item with this id, so the second one makes the finished module
    // invalid whatever the seed adds.
    twice["items.json"]["items"].push_back(Json{{"id", "dagger"}, {"name", "Dagger"}});
    const auto [message, tried] = failureOf<GenerationFailed>(twice, ticked({"sites", "story"}), 40);
    EXPECT_EQ(tried, Seeds{40});
    EXPECT_TRUE(message.starts_with("The finished module does not validate (validation: ")) << message;
    EXPECT_NE(message.find("duplicate id \"dagger\""), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("). Fix the errors in the Problems panel first, or untick \"story\".")) << message;

    // A town that did not parse, as the editor gives it, could not be read;
    // it is not missing.
    GenFiles unread = bareWorld();
    // Null stands for a file that did not parse. The place is listed in module.json too, so the
    // message must call it unreadable and not missing.
    unread["maps/keep.json"] = nullptr;
    unread["module.json"]["maps"].push_back("keep");
    const auto [unreadMessage, unreadTried] = failureOf<GenerationFailed>(unread, ticked({"sites", "story"}), 40);
    EXPECT_TRUE(unreadMessage.starts_with(
        "The finished module does not validate (validation: maps/keep.json: could not be read"))
        << unreadMessage;
}

TEST(FinishRunner, TheCheckLineTellsWhatTheBotPlayed) {
    struct Case {
        const char* what;
        int64_t dungeons;
        int64_t sides;
        bool goalVar;
        const char* middle;
        const char* assumed;
    };
    // The middle part depends on the side quests made, not on those asked for. With one dungeon
    // and two side quests asked, the goal takes the dungeon and the line speaks of the main quest
    // alone.
    const std::vector<Case> cases = {
        {"side quests asked and made", 3, 2, false, " and the side quests", ""},
        {"none asked", 3, 0, false, "", ""},
        // The one dungeon holds the goal: no side quest, whatever was asked.
        {"asked but no dungeon for them", 1, 2, false, "", ""},
        {"the author's variable", 2, 0, true, "", "your own parts assumed, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenFiles files = bareWorld();
        FinishParams params = ticked({"sites", "story"}, 2, c.dungeons);
        params.plot.sides = c.sides;
        if (c.goalVar) {
            // The variable has to exist in the author's files, since the plot only refers to it by
            // id. As nothing in the module sets it, the bot has to assume it, and the line says
            // so.
            files["variables.json"] = Json::parse(R"({"variables":[{"id":"deed_done","type":"bool","initial":false}]})");
            params.plot.intent.goalVar = "deed_done";
        }
        const Finished finished = finishOf(files, params, 7);
        const GenResult& result = finished.result;
        // The first seed has to win, or the notes would also hold a line about skipped seeds that
        // the expected list below lacks.
        ASSERT_EQ(finished.tried, Seeds{7});
        EXPECT_EQ(result.show, "maps/world.json");

        // What it played: the walkthrough of the winning seed's run.
        FinishRun same(files, params, result.seed);
        const std::optional<Plot> plot = same.fixAll({"sites", "story"});
        ASSERT_TRUE(plot);
        // Taken after fixAll, as finish turns what the run has gathered so far into the result.
        const std::vector<std::string> runNotes = same.work->finish("Finish adventure").notes;
        // The order is fixed: the plot's notes, then the check line, then the run's own lines.
        std::vector<std::string> expected = plot->notes;
        std::string checked = "Checked: a bot played the main quest";
        checked.append(c.middle).append(" to the victory (").append(c.assumed);
        checked.append(std::to_string(plot->steps.size())).append(" steps).");
        expected.push_back(checked);
        expected.insert(expected.end(), runNotes.begin(), runNotes.end());
        EXPECT_EQ(result.notes, expected);
        // The run's lines: the summaries, then what the run logged.
        ASSERT_GE(runNotes.size(), 2u);
        std::string sites = "Added 2 town(s) and ";
        sites.append(std::to_string(c.dungeons)).append(" dungeon(s) to the world map.");
        EXPECT_EQ(runNotes[0], sites);
        EXPECT_EQ(runNotes[1], "Added the story.");
        EXPECT_EQ(loadErrors(testing::applied(files, result)), std::vector<std::string>{});
    }
}

TEST(FinishRunner, ASeedSkippedForAStateErrorIsNamedAfterTheCheck) {
    // The author's only town is a corridor with room for two people three
    // steps apart: a rescue needs a third, which fits only where the first
    // two happen to stand.
    GenFiles files = bareWorld();
    // This entrance makes ash one of the world map's towns. As one town is asked for, the finish
    // has none to add and the story must use this one.
    files["maps/world.json"]["entrances"] = Json::parse(R"([{"x":6,"y":6,"target":"ash"}])");
    // Water rings two rows of seven grass cells, so people can stand on 14 cells at most.
    Json ash = finishMap("ash", "town", {"~~~~~~~~~", "~.......~", "~.......~", "~~~~~~~~~"});
    ash["name"] = "Ash";
    ash["exit"] = Json{{"map", "world"}, {"x", 6}, {"y", 6}};
    addPlace(files, "maps", ash);
    FinishParams params = ticked({"sites", "story"}, 1, 1);
    params.plot.goal = "rescue";
    // The seed is chosen for its outcome: 6 places the first two people so that no third fits, and
    // 7 leaves room. A change in how random numbers are drawn may call for another seed here.
    const Finished finished = finishOf(files, params, 6);
    EXPECT_EQ(finished.tried, (Seeds{6, 7}));
    const GenResult& result = finished.result;
    EXPECT_EQ(result.seed, 7);
    // The line names the skipped seed together with the reason it failed.
    const auto skipped = std::find(result.notes.begin(), result.notes.end(),
                                   "Seeds skipped: 6 (no room for people in ash).");
    ASSERT_NE(skipped, result.notes.end());
    EXPECT_TRUE((skipped - 1)->starts_with("Checked: a bot played the main quest to the victory ("));
    // One town was asked for and ash already counts, so none is added; the one dungeon is new.
    EXPECT_EQ(*(skipped + 1), "Added 0 town(s) and 1 dungeon(s) to the world map.");
    EXPECT_EQ(loadErrors(testing::applied(files, result)), std::vector<std::string>{});
}

TEST(FinishRunner, EveryTemplateIsFinishedWithAPlayableStory) {
    // The form's defaults with every gap ticked, as a user who just made a
    // module from a template would run it.
    FinishParams params;
    // All kinds, the story included. The ticked helper is not used here, as it would lower the
    // counts of towns and dungeons and turn off keys and side quests.
    params.fixes = {kFinishKinds.begin(), kFinishKinds.end()};
    params.plot.keys = 2;
    params.plot.sides = 2;
    for (const char* style :
         {"fantasy", "scifi", "modern", "postapoc", "western", "cyberpunk", "pirate", "horror", "steampunk"}) {
        SCOPED_TRACE(style);
        const GenFiles files = testing::templateFiles(style);
        GenResult result;
        ASSERT_NO_THROW(result = finishOf(files, params, 1000).result);
        // The plot's notes come before everything else, so a result with a story opens with its
        // goal.
        EXPECT_TRUE(result.notes.front().starts_with("Goal: ")) << result.notes.front();
        EXPECT_TRUE(checkedLine(result.notes).starts_with(
            "Checked: a bot played the main quest and the side quests to the victory ("))
            << checkedLine(result.notes);
        const auto finished = testing::applied(files, result);
        EXPECT_EQ(loadErrors(finished), std::vector<std::string>{});
        // Nothing is left to fill.
        EXPECT_EQ(findGaps(GenFiles(finished.begin(), finished.end())), std::vector<FinishGap>{});
    }
}

TEST(FinishRunner, TheSameInputsGiveTheSameFiles) {
    const GenFiles files = bareWorld();
    FinishParams params = ticked({"sites", "levels", "people", "talk", "story"}, 3, 3);
    // One key and one side quest bring more of the story's parts into the comparison than the bare
    // main quest would.
    params.plot.keys = 1;
    params.plot.sides = 1;
    const GenResult first = finishOf(files, params, 321).result;
    const GenResult again = finishOf(files, params, 321).result;
    EXPECT_EQ(textsOf(again), textsOf(first));
    EXPECT_EQ(again.notes, first.notes);

    // The winning seed alone, unproven, makes the same files.
    std::unique_ptr<GenWork> winner =
        buildFinish(std::make_shared<const GenFiles>(files), params, kDate, Json{{"towns", 2}}, first.seed);
    EXPECT_EQ(textsOf(winner->finish("Finish adventure")), textsOf(first));

    // Fixed across processes and builds.
    std::string all;
    // Path and text both go into the hash, in the order of the result's files, so a renamed, moved
    // or changed file alters it.
    for (const auto& [path, text] : textsOf(first)) all += path + "\n" + text;
    // Two runs in one process can agree and still depend on something like hash order; a fixed
    // value catches that. Every intended change to the generated content changes this value too.
    EXPECT_EQ(bytesHash(all), "e8fa5896") << first.seed;
}

TEST(FinishRunner, CountsBeyondTheirRangeActAsItsEnds) {
    // Towns 1..12, dungeons 0..12, levels 1..8.
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    // Narrowing to 32 bits would turn the largest 64-bit number into -1, which acts as the lower
    // end, 1 town, instead of 12. Both ends are therefore tested at full width.
    constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
    // Files, seed and ticked fix stay the same from call to call, so the three counts are all that
    // can make two results differ.
    const auto made = [](int64_t towns, int64_t dungeons, int64_t levels) {
        FinishParams params = ticked({"sites"}, towns, dungeons);
        params.maxLevels = levels;
        return testing::madeTexts(finishOf(bareWorld(), params, 3).result);
    };
    // Each row pairs the counts asked for with the counts they must act as: -1 towns, -1 dungeons
    // and 0 levels give the same files as 1, 0 and 1.
    const std::vector<std::pair<std::vector<int64_t>, std::vector<int64_t>>> rows = {
        {{kMost, kMost, kMost}, {12, 12, 8}},
        {{std::numeric_limits<int>::max(), 13, 9}, {12, 12, 8}},
        {{kLeast, kLeast, kLeast}, {1, 0, 1}},
        {{-1, -1, 0}, {1, 0, 1}},
    };
    for (const auto& [asked, same] : rows) {
        SCOPED_TRACE(asked[0]);
        EXPECT_EQ(made(asked[0], asked[1], asked[2]), made(same[0], same[1], same[2]));
    }
}

} // namespace
} // namespace kestrune
