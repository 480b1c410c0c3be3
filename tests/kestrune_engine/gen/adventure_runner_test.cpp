/*
 * Runs the adventure generator from template files and checks both the adventure it returns and
 * the seeds it tries on the way. The tests call generateAdventure with a fixed seed; several
 * compare its files and notes with the same seed built on its own, through madeByHand or
 * buildAdventure. Setup hooks make chosen seeds fail, and a callback records each seed tried. A
 * GenStateError or a refusal by the bot moves the run on to the next seed, eight failures end in
 * GenerationFailed, and a GenTypeError or runtime_error ends it at once. The input files are
 * shared as const between attempts and threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kestrune_engine/gen/adventure_runner.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

namespace kestrune {
namespace {

using testing::templateFiles;
using Seeds = std::vector<int64_t>;

// Fixed, so that the date cannot make two compared runs differ.
const std::string kDate = "2025-01-02";

// The adventure form's default answers.
WorldParams formWorld(const std::string& shape = "island", bool wrap = false) {
    // Width, height and id keep their defaults here. The tests rely on that id being "world",
    // since they expect maps/world.json as the file to show.
    WorldParams world;
    world.towns = 5;
    world.dungeons = 5;
    world.shape = shape;
    world.wrap = wrap;
    return world;
}

PlotParams formPlot() {
    PlotParams plot;
    plot.keys = 3;
    plot.sides = 2;
    return plot;
}

// The numbers repeat formWorld and formPlot, but the world and plot are built from those structs.
// A test may change the structs and leave these answers alone, or pass an empty object.
Json formAnswers(const std::string& style) {
    return Json{{"id", "world"}, {"names", style}, {"keys", 3}, {"sides", 2}, {"towns", 5}, {"dungeons", 5}};
}

// One const copy behind a shared pointer lets many runs, also on other threads, read the same
// files.
std::shared_ptr<const GenFiles> shared(const std::string& style) {
    return std::make_shared<const GenFiles>(templateFiles(style));
}

// The module's files as canonical texts.
std::map<std::string, std::string> textsOf(const GenFiles& files) {
    // Keyed by path, so two sets of files compare equal whatever order they were built in.
    std::map<std::string, std::string> out;
    for (const auto& [path, value] : files) out.emplace(path, canonicalText(value));
    return out;
}

// The run's files as canonical texts, in their order; "-" for a deletion.
std::vector<std::pair<std::string, std::string>> textsOf(const GenResult& result) {
    // A vector and not a map, so that comparing two results also compares the order of their
    // files.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [path, value] : result.files) out.emplace_back(path, value ? canonicalText(*value) : "-");
    return out;
}

// Gives the first such note, or an empty string when there is none, which then fails the caller's
// starts_with check.
std::string checkedLine(const std::vector<std::string>& notes) {
    for (const std::string& note : notes) {
        if (note.starts_with("Checked: ")) return note;
    }
    return "";
}

// Each seed named here is turned away while it is being built, after the
// run was already changed; the other seeds are left alone.
GenSetup refusing(Seeds seeds) {
    // The seeds are copied into the hook because it outlives this call.
    return [seeds](GenWork& work) {
        if (std::find(seeds.begin(), seeds.end(), work.seed()) == seeds.end()) return;
        // Both changes come before the throw, so an attempt that shared its work with the next
        // would show this file and title in the winning result.
        work.putFile("maps/left_over.json", Json{{"id", "left_over"}});
        work.edit("module.json")["title"] = "Left over";
        throw GenStateError("this seed is turned away");
    };
}

// Nine styles times thirteen rows make 117 full runs, each played by the bot.
TEST(AdventureRunner, EverySettingGivesAPlayableAdventureAtTheFormsDefaults) {
    struct Shape {
        int64_t seed;
        const char* shape;
        bool wrap;
    };
    // Every shape, wrapping and not, at two seeds each; the last row's first
    // seed gives a world whose sealed gate the key cannot open from the one
    // cell that reaches it, which the bot turns away for the next seed.
    const std::vector<Shape> shapes = {
        {1, "island", false},         {2024, "island", false},    {77, "island", true},
        {999998, "island", true},     {777, "continent", false},  {58001, "continent", false},
        {31337, "continent", true},   {4242, "continent", true},  {4242, "archipelago", false},
        {123456, "archipelago", false}, {999999, "archipelago", true}, {610, "archipelago", true},
        {150462, "continent", true}};
    for (const std::string style :
         {"fantasy", "scifi", "modern", "postapoc", "cyberpunk", "western", "pirate", "horror", "steampunk"}) {
        const auto files = shared(style);
        for (const Shape& row : shapes) {
            SCOPED_TRACE(style + " " + std::to_string(row.seed) + " " + row.shape + (row.wrap ? " wrapping" : ""));
            GenResult result;
            // An assert, because after a throw the result would still be empty and every check
            // below would fail for no reason of its own.
            ASSERT_NO_THROW(result = generateAdventure(files, kDate, formAnswers(style), formPlot(), {}, row.seed,
                                                       formWorld(row.shape, row.wrap)));
            EXPECT_EQ(result.title, "Generate adventure");
            EXPECT_EQ(result.show, "maps/world.json");
            ASSERT_FALSE(result.notes.empty());
            EXPECT_TRUE(result.notes.front().starts_with("Goal: ")) << result.notes.front();
            const std::string checked = checkedLine(result.notes);
            // The side quests belong in this line because formPlot asks for two and five dungeons
            // leave room for them.
            EXPECT_TRUE(checked.starts_with("Checked: a bot played the main quest and the side quests to the victory ("))
                << checked;
            // The seed returned is the one that won: the first, unless some were skipped.
            const bool skipped = std::any_of(result.notes.begin(), result.notes.end(), [](const std::string& note) {
                return note.starts_with("Seeds skipped: ");
            });
            // This checks both directions: a changed seed must be explained by a skipped line, and
            // a skipped line must come with a changed seed.
            EXPECT_EQ(result.seed == row.seed, !skipped) << result.seed;
        }
    }
}

// The walkthrough and the notes of one seed, made the way the runner makes
// them, for comparing the runner's notes against.
struct Made {
    // Kept apart from the finished run because the runner puts its "Checked" line between the
    // plot's notes and the run's own notes.
    Plot plot;
    GenResult finished;
};

// Makes a single attempt, without setup, bot or retry, so it matches the runner only when the
// first seed wins. The order matters: the world comes first because the plot needs its sites, and
// finish comes last to gather what both wrote.
Made madeByHand(const std::shared_ptr<const GenFiles>& files, const Json& answers, const PlotParams& plot,
                int64_t seed, const WorldParams& world) {
    GenWork work(files, kDate, answers, seed, "adventure");
    const std::vector<WorldSite> sites = generateWorld(work, world);
    Made made;
    made.plot = generatePlot(work, world.id, sites, plot);
    made.finished = work.finish("Generate adventure", "maps/" + world.id + ".json");
    return made;
}

TEST(AdventureRunner, NotesTellThePlotThenTheCheckThenTheRunsOwnLines) {
    struct Case {
        const char* what;
        int64_t dungeons;
        int64_t keys;
        int64_t sides;
        const char* middle;
    };
    const std::vector<Case> cases = {
        {"side quests asked and made", 5, 3, 2, " and the side quests"},
        {"none asked", 5, 3, 0, ""},
        // The only dungeon holds the goal, so there is none for side quests.
        {"asked but no dungeon for them", 1, 0, 2, ""},
    };
    const auto files = shared("fantasy");
    const Json answers = formAnswers("fantasy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldParams world = formWorld();
        world.dungeons = c.dungeons;
        PlotParams plot = formPlot();
        plot.keys = c.keys;
        plot.sides = c.sides;
        const GenResult result = generateAdventure(files, kDate, answers, plot, {}, 5, world);
        // The comparison is built from seed 5 alone, so it means nothing if the runner moved on to
        // another seed.
        ASSERT_EQ(result.seed, 5);
        const Made made = madeByHand(files, answers, plot, 5, world);

        // The expected list is put together in the order under test: plot notes, check line, run
        // notes. In the first case the check line reads "Checked: a bot played the main quest and
        // the side quests to the victory (N steps).", N being the number of steps in the plot's
        // walkthrough.
        std::vector<std::string> expected = made.plot.notes;
        expected.push_back(std::string("Checked: a bot played the main quest") + c.middle + " to the victory (" +
                           std::to_string(made.plot.steps.size()) + " steps).");
        expected.insert(expected.end(), made.finished.notes.begin(), made.finished.notes.end());
        EXPECT_EQ(result.notes, expected);
        // If finish gave no notes of its own, the list above would match without showing where
        // they go.
        EXPECT_FALSE(made.finished.notes.empty());
        EXPECT_EQ(textsOf(result), textsOf(made.finished));
    }
}

TEST(AdventureRunner, SkippedSeedsLeaveNothingBehind) {
    const auto files = shared("fantasy");
    const auto before = textsOf(*files);
    const Json answers = formAnswers("fantasy");
    // 999998 is turned away while it is built; 999999 is built whole, but a
    // second "dagger" makes its module fail validation, so the bot refuses it.
    const GenSetup refuse = refusing({999998});
    // The hook holds refuse by reference, so refuse must live as long as the run does. Calling it
    // first means 999998 throws before the check for 999999 is reached.
    const GenSetup setup = [&refuse](GenWork& work) {
        refuse(work);
        if (work.seed() == 999999) work.edit("items.json")["items"].push_back(Json{{"id", "dagger"}, {"name", "Dagger"}});
    };
    Seeds tried;
    const GenResult result = generateAdventure(files, kDate, answers, formPlot(), setup, 999998, formWorld(),
                                               [&tried](int attempt, int64_t seed) {
                                                   // Attempts count from 0, so each number equals how
                                                   // many seeds were recorded before it.
                                                   EXPECT_EQ(attempt, static_cast<int>(tried.size()));
                                                   tried.push_back(seed);
                                               });
    // Seeds go up by one, and 999999 is followed by 1, not by 0 or 1000000.
    EXPECT_EQ(tried, (Seeds{999998, 999999, 1}));
    EXPECT_EQ(result.seed, 1);

    std::string skipped;
    for (const std::string& note : result.notes) {
        if (note.starts_with("Seeds skipped: ")) skipped = note;
    }
    EXPECT_TRUE(skipped.starts_with("Seeds skipped: 999998 (this seed is turned away), 999999 (validation: "))
        << skipped;
    // Only the part that names the duplicate is looked for, as the validation text may hold more
    // around it.
    EXPECT_NE(skipped.find("duplicate id \"dagger\""), std::string::npos) << skipped;
    EXPECT_TRUE(skipped.ends_with(")."));
    // The skipped line follows the check and comes before the run's own.
    const auto at = std::find(result.notes.begin(), result.notes.end(), skipped);
    // An assert, because the next line reads the note before this one.
    ASSERT_NE(at, result.notes.begin());
    EXPECT_TRUE((at - 1)->starts_with("Checked: "));

    // Seed 1 built alone with the same setup is the reference. Had either refused seed left
    // anything in the run, such as left_over.json or the second dagger, the files would differ.
    std::unique_ptr<GenWork> winner = buildAdventure(files, kDate, answers, formPlot(), setup, 1, formWorld());
    const GenResult alone = winner->finish("Generate adventure", "maps/world.json");
    EXPECT_EQ(textsOf(result), textsOf(alone));
    EXPECT_EQ(textsOf(*files), before);
}

TEST(AdventureRunner, EightFailedSeedsNameEveryReasonInOrder) {
    // A world without dungeons has no place for the goal, whatever the seed.
    WorldParams world = formWorld();
    world.width = 32;
    world.height = 32;
    world.towns = 2;
    world.dungeons = 0;
    const auto files = shared("fantasy");
    Seeds tried;
    try {
        generateAdventure(files, kDate, Json::object(), formPlot(), {}, 999999, world,
                          [&tried](int, int64_t seed) { tried.push_back(seed); });
        // FAIL returns from the test, so the check of tried after the catch is reached only when
        // GenerationFailed was thrown.
        FAIL() << "no seed can win";
    } catch (const GenerationFailed& e) {
        std::string reasons;
        // Starting at 999999, the seven seeds that follow are 1 to 7, which makes eight attempts.
        // Each reason is the seed followed by its error text in brackets, joined by semicolons.
        for (const int64_t seed : {999999, 1, 2, 3, 4, 5, 6, 7}) {
            reasons += (reasons.empty() ? "" : "; ") + std::to_string(seed) + " (a story needs a town and a dungeon)";
        }
        // The range names the first and last seed tried, joined by an en dash, so after the wrap
        // it runs from a large number to a small one.
        EXPECT_EQ(std::string(e.what()), "No playable adventure from seeds 999999\u20137: " + reasons);
        EXPECT_EQ(e.message(), e.what());
    }
    EXPECT_EQ(tried, (Seeds{999999, 1, 2, 3, 4, 5, 6, 7}));

    // buildAdventure makes one attempt and lets its GenStateError out as it is, where the runner
    // would collect it. The inner catch checks the text and throws again so that EXPECT_THROW
    // still sees the type.
    EXPECT_THROW(
        {
            try {
                buildAdventure(files, kDate, Json::object(), formPlot(), {}, 3, world);
            } catch (const GenStateError& e) {
                EXPECT_STREQ(e.what(), "a story needs a town and a dungeon");
                throw;
            }
        },
        GenStateError);
}

TEST(AdventureRunner, AnyOtherErrorEndsTheRunAtThatAttempt) {
    const auto files = shared("fantasy");
    const GenSetup refuse = refusing({10});
    // The first seed is turned away; the second meets a file of the wrong
    // kind, which no later seed would mend.
    const GenSetup setup = [&refuse](GenWork& work) {
        refuse(work);
        // Seed 11 is the second attempt, so this error comes up after one ordinary skip, which
        // shows that an earlier retry does not change how it is treated.
        if (work.seed() == 11) throw GenTypeError("module.json: \"maps\" is not a list");
    };
    Seeds tried;
    EXPECT_THROW(generateAdventure(files, kDate, Json::object(), formPlot(), setup, 10, formWorld(),
                                   [&tried](int, int64_t seed) { tried.push_back(seed); }),
                 GenTypeError);
    EXPECT_EQ(tried, (Seeds{10, 11}));

    // Both runs record into the same list, so the 10 and 11 of the first must go before the second
    // starts.
    tried.clear();
    // This hook throws whatever the seed, so a runner that retried would have recorded 11 as well.
    const GenSetup broken = [](GenWork&) { throw std::runtime_error("out of memory"); };
    EXPECT_THROW(generateAdventure(files, kDate, Json::object(), formPlot(), broken, 10, formWorld(),
                                   [&tried](int, int64_t seed) { tried.push_back(seed); }),
                 std::runtime_error);
    // The seed is recorded although the setup hook threw, so the callback runs before the hook
    // does.
    EXPECT_EQ(tried, (Seeds{10}));
}

TEST(AdventureRunner, APlaceThatDidNotParseIsNamedAsOneThatCouldNotBeRead) {
    // The editor gives a run a map that did not parse as null.
    GenFiles files = templateFiles("fantasy");
    // The path stays in the files with a null value, and the module lists the map. The message
    // must tell this apart from a path that is absent, hence the check below that it does not say
    // "file not found".
    files["maps/graystead.json"] = nullptr;
    files["module.json"]["maps"].push_back("graystead");
    try {
        generateAdventure(std::make_shared<const GenFiles>(files), kDate, Json::object(), formPlot(), {}, 17,
                          formWorld());
        FAIL() << "no seed can win";
    } catch (const GenerationFailed& e) {
        const std::string message = e.what();
        // The bad map is part of the input, so each seed fails on it alike; looking at the first
        // one, 17, is enough.
        EXPECT_NE(message.find("17 (validation: maps/graystead.json: could not be read"), std::string::npos) << message;
        EXPECT_EQ(message.find("file not found"), std::string::npos) << message;
    }
}

// Uses the seed, shape and wrapping of the last row in the first test, where the bot turns a seed
// away, so that a run with a retry is compared too.
TEST(AdventureRunner, TheSameInputsGiveTheSameAdventureOnAnyThread) {
    const auto files = shared("pirate");
    const Json answers = formAnswers("pirate");
    const auto run = [&] {
        return generateAdventure(files, kDate, answers, formPlot(), {}, 150462, formWorld("continent", true));
    };
    const GenResult first = run();
    // Runs on other threads at once share the input files and nothing else.
    std::vector<GenResult> others(3);
    // Each thread writes only to its own index in others and errors. Both vectors get their full
    // size before the first thread starts, so no element moves while threads are running.
    std::vector<std::string> errors(others.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < others.size(); ++i) {
        // The index is captured by value because the loop changes it while earlier threads may
        // still be running.
        threads.emplace_back([&others, &errors, &run, i] {
            try {
                // An exception that left the thread's function would end the whole program, so it
                // is caught here and kept as text for the main thread to compare.
                others[i] = run();
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    }
    // All threads are joined before others and errors are read.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(errors, std::vector<std::string>(others.size()));
    for (const GenResult& other : others) {
        EXPECT_EQ(textsOf(other), textsOf(first));
        EXPECT_EQ(other.notes, first.notes);
        EXPECT_EQ(other.seed, first.seed);
    }
}

} // namespace
} // namespace kestrune
