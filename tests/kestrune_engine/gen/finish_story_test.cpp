#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"

namespace kestrune {
namespace {

using finish::FillerTestAccess;
using testing::addPlace;
using testing::filledRows;
using testing::finishMap;
using testing::finishModule;
using testing::FinishRun;
using Rows = std::vector<std::string>;

void put(Rows& rows, int64_t x, int64_t y, char tile) {
    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = tile;
}

// A dungeon the story can use: levels with rooms. What they hold does not
// matter for choosing the sites.
Json lair(const std::string& id, const std::string& name) {
    return Json{{"id", id}, {"name", name}, {"levels", Json::array({Json::object()})},
                {"rooms", Json::array({Json{{"id", "hall"}}})}};
}

// A world map of the rows, the party starting at (1,1), its entrances given.
GenFiles worldOf(const Rows& rows, const std::string& entrances) {
    GenFiles files = finishModule();
    Json world = finishMap("world", "world", rows);
    world["name"] = "The Vale";
    world["entrances"] = Json::parse(entrances);
    addPlace(files, "maps", world);
    files["module.json"]["start"] = Json{{"map", "world"}, {"x", 1}, {"y", 1}};
    return files;
}

std::string storyError(GenFiles files) {
    FinishRun run(std::move(files));
    try {
        run.fixAll({"story"});
    } catch (const GenStateError& e) {
        return e.what();
    }
    return "no error";
}

TEST(FinishStory, AStoryNeedsAWorldMapATownAndADungeonWithRooms) {
    EXPECT_EQ(storyError(finishModule()), "a story needs a world map");

    // The only dungeon has levels but no rooms: no site, and not named as
    // left out either.
    GenFiles files = worldOf(filledRows(12, 12), R"([{"x":4,"y":4,"target":"ash"},{"x":8,"y":8,"target":"pit"}])");
    addPlace(files, "maps", finishMap("ash", "town", filledRows(8, 8)));
    Json pit = lair("pit", "The Pit");
    pit["rooms"] = Json::array();
    addPlace(files, "dungeons", pit);
    EXPECT_EQ(storyError(files),
              "a story needs a town and a dungeon (with rooms) on the world map; tick \"sites\"");
    FinishRun run(files);
    EXPECT_TRUE(FillerTestAccess::storySites(run.f(), "world").leftOut.empty());
    EXPECT_EQ(FillerTestAccess::storySites(run.f(), "world").sites.size(), 1u);
}

TEST(FinishStory, SitesAreThePlacesOnFootNearestFirstAndDeeperMoreDangerous) {
    // Grass with a ring of mountains around (20,8); ten dungeon entrances
    // along y = 4 at x = 2, 4, ..., 20, listed farthest first; a town
    // entrance on water beside the grass, one inside the ring, and one to
    // another world map.
    Rows rows = filledRows(24, 12);
    for (int64_t y = 7; y <= 9; ++y) {
        for (int64_t x = 19; x <= 21; ++x) put(rows, x, y, '^');
    }
    put(rows, 20, 8, '.');
    put(rows, 6, 10, '~');
    std::string entrances = R"([{"x":20,"y":8,"target":"walled"},{"x":9,"y":1,"target":"far_town"},)";
    entrances += R"({"x":6,"y":10,"target":"wet"},{"x":3,"y":2,"target":"isles"})";
    for (int i = 9; i >= 0; --i) {
        entrances.append(R"(,{"x":)").append(std::to_string(2 + 2 * i)).append(R"(,"y":4,"target":"d)");
        entrances.append(std::to_string(i)).append("\"}");
    }
    GenFiles files = worldOf(rows, entrances + "]");
    for (const char* town : {"walled", "far_town", "wet"}) addPlace(files, "maps", finishMap(town, "town", filledRows(4, 4)));
    files["maps/walled.json"]["name"] = "Walled Town";
    addPlace(files, "maps", finishMap("isles", "world", filledRows(4, 4)));
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i);
        addPlace(files, "dungeons", lair(std::string("d").append(n), std::string("Pit ").append(n)));
    }

    FinishRun run(files);
    const auto found = FillerTestAccess::storySites(run.f(), "world");
    EXPECT_EQ(found.leftOut, std::vector<std::string>{"Walled Town"});
    std::vector<std::string> targets;
    std::vector<int64_t> tiers;
    for (const WorldSite& site : found.sites) {
        targets.push_back(site.target);
        tiers.push_back(site.tier);
        EXPECT_EQ(site.kind, site.target.starts_with("d") ? "dungeon" : "town") << site.target;
    }
    // far_town is 8 steps away, wet 14; d0 is 4 steps away and d9 22.
    EXPECT_EQ(targets, (std::vector<std::string>{"far_town", "wet", "d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7",
                                                 "d8", "d9"}));
    EXPECT_EQ(tiers, (std::vector<int64_t>{1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(found.sites[2].name, "Pit 0");
    EXPECT_EQ(found.sites[2].cell, (Position{2, 4}));
    // The terrain around the cell: off the edge of the map lies the sea.
    EXPECT_EQ(found.sites[1].terrain, "coast");
    EXPECT_EQ(found.sites[6].terrain, "plains");
}

TEST(FinishStory, TheStoryJoinsTheSitesFixAndKeepsTheAuthorsIntro) {
    // The author's town stands behind mountains that no fix opens.
    Rows rows = filledRows(32, 32);
    for (int64_t y = 26; y <= 30; ++y) {
        for (int64_t x = 26; x <= 30; ++x) put(rows, x, y, '^');
    }
    put(rows, 28, 28, 'T');
    GenFiles files = worldOf(rows, R"([{"x":28,"y":28,"target":"walled"}])");
    Json walled = finishMap("walled", "town", filledRows(8, 8));
    walled["name"] = "Walled Town";
    walled["exit"] = Json{{"map", "world"}, {"x", 28}, {"y", 28}};
    addPlace(files, "maps", walled);
    files["module.json"]["creation"] = Json{{"intro", Json::array({"My own beginning."})}};
    FinishParams params;
    params.towns = 2;
    params.dungeons = 2;
    params.plot.keys = 1;
    params.plot.sides = 0;
    // Neither asks for the story's texts, yet the story always writes them
    // where the author wrote none, and the author's intro always stays.
    params.plot.story = false;
    params.plot.intent.keepStory = false;
    FinishRun run(files, params);
    const std::optional<Plot> plot = run.fixAll({"sites", "story"});
    ASSERT_TRUE(plot);
    EXPECT_FALSE(plot->steps.empty());
    const std::vector<std::string> summaries = {"Added 1 town(s) and 2 dungeon(s) to the world map.", "Added the story."};
    EXPECT_EQ(run.f().notes(), summaries);
    const std::vector<std::string>& log = run.work->log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2), summaries);
    EXPECT_EQ(log.back(), "Left out of the story (not reachable on foot from the start): Walled Town.");

    const Json& module = run.file("module.json");
    EXPECT_EQ(module.at("creation").at("intro"), Json::array({"My own beginning."}));
    EXPECT_TRUE(module.at("endings").at("victory").at("text").is_array());
    EXPECT_TRUE(module.at("endings").at("defeat").at("text").is_array());
    for (const BotStep& step : plot->steps) EXPECT_NE(step.place, "walled") << step.toString();
    EXPECT_EQ(testing::loadErrors(run.finished()), std::vector<std::string>{});
}

} // namespace
} // namespace kestrune
