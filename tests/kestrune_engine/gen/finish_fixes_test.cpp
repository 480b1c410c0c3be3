/*
 * Checks the gap finder and the finisher against each other: the gaps found in a half-made
 * adventure are filled by a run, and the result has to load without errors. FinishRun builds a
 * filler with the ticked fixes, runs it over its GenWork and then applies the finished work to the
 * original files. The story is never ticked here, so in the first test it is the one gap left
 * afterwards. The second test puts module templates through the same fixes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"
#include "tests/kestrune_engine/gen/template_files.hpp"

using kestrune::FinishGap;
using kestrune::FinishParams;
using kestrune::GenFiles;
using kestrune::Json;
using kestrune::testing::addPlace;
using kestrune::testing::filledRows;
using kestrune::testing::finishMap;
using kestrune::testing::finishModule;
using kestrune::testing::FinishRun;
using kestrune::testing::loadErrors;

namespace {

// Ticking a kind that has no gap is allowed: the begun adventure reports no "sites" gap, yet its
// run ticks that fix as well.
const std::vector<std::string> kAllButStory = {"world", "targets", "place", "sites", "levels", "people", "talk"};

// An adventure as an author leaves it half made: two towns and a dungeon
// that nothing joins, an entrance down into a mine that was never made, a
// town without people, a silent person and an empty dungeon.
GenFiles begunAdventure() {
    GenFiles files = finishModule();
    files["tiles.json"]["tiles"].push_back(Json::parse(R"({"id":"mine_shaft","flags":["walk"]})"));
    Json ash = finishMap("ash", "town", filledRows(16, 16));
    ash["name"] = "Ashford";
    ash["legend"]["M"] = "mine_shaft";
    // The M stands in column 3 of row 3, the cell the entrance below names as x 3, y 3; if one
    // moves, the other has to follow.
    ash["rows"][3] = "...M............";
    // With no world map to leave to, the exit leads back into the town itself.
    ash["exit"] = Json{{"map", "ash"}, {"x", 8}, {"y", 15}};
    ash["entrances"] = Json::parse(R"([{"x":3,"y":3,"target":"old_mine"}])");
    // She has neither job nor topics nor anything else to do, which makes her silent and gives the
    // "talk" gap.
    ash["npcs"] = Json::parse(R"([{"id":"mara","name":"Mara","x":8,"y":8}])");
    addPlace(files, "maps", ash);
    addPlace(files, "maps", finishMap("birch", "town", filledRows(20, 20)));
    addPlace(files, "dungeons", Json::parse(R"({"id":"barrow","name":"The Barrow","levels":[]})"));
    return files;
}

std::map<std::string, std::string> textsOf(const std::map<std::string, Json>& files) {
    std::map<std::string, std::string> out;
    for (const auto& [path, value] : files) out[path] = kestrune::canonicalText(value);
    return out;
}

std::vector<std::string> kindsOf(const std::vector<FinishGap>& gaps) {
    std::vector<std::string> out;
    for (const FinishGap& gap : gaps) out.push_back(gap.kind);
    return out;
}

} // namespace

TEST(FinishFixes, ABegunAdventureIsFilledAndStillLoads) {
    // No "place" or "sites" gap is expected, because both are judged by a world map and there is
    // none yet.
    const GenFiles files = begunAdventure();
    EXPECT_EQ(kindsOf(kestrune::findGaps(files)),
              (std::vector<std::string>{"world", "targets", "levels", "people", "talk", "story"}));

    FinishRun run(files);
    run.fixAll(kAllButStory);
    EXPECT_EQ(run.f().notes(), (std::vector<std::string>{
                                   "Made the world map \"world\" with 4 towns and 4 dungeons.",
                                   "Generated 1 place(s) that entrances led to.",
                                   "Put 3 of your place(s) on the world map: Ashford, birch, The Barrow.",
                                   "Generated levels for The Barrow.",
                                   "Added 3 townsfolk to 1 town(s).",
                                   "Gave 1 of your people a job and topics.",
                               }));
    const auto finished = run.finished();
    EXPECT_EQ(loadErrors(finished), std::vector<std::string>{});
    // What is left is the story alone.
    EXPECT_EQ(kindsOf(kestrune::findGaps(GenFiles(finished.begin(), finished.end()))),
              std::vector<std::string>{"story"});

    // The same files, settings and seed give the same files.
    FinishRun again(files);
    // Both runs use the fixture's default seed, so a difference can only come from the run itself.
    again.fixAll(kAllButStory);
    EXPECT_EQ(textsOf(again.finished()), textsOf(finished));
}

TEST(FinishFixes, EveryTemplateTakesEveryFix) {
    for (const char* style :
         {"fantasy", "scifi", "modern", "postapoc", "western", "cyberpunk", "pirate", "horror", "steampunk"}) {
        FinishRun run(kestrune::testing::templateFiles(style));
        run.fixAll(kAllButStory);
        // The sites fix speaks first, so no note of a newly made world map may come before it.
        EXPECT_EQ(run.f().notes().front(), "Added 4 town(s) and 4 dungeon(s) to the world map.") << style;
        EXPECT_EQ(loadErrors(run.finished()), std::vector<std::string>{}) << style;
    }
}
