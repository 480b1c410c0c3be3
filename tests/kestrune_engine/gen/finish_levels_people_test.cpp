/*
 * Runs the levels, people and talk fixes on small hand-made modules and checks what they write
 * into the author's files. Each test starts from finishModule, adds a plain world map and a few
 * places, ticks only the fixes it needs and then reads the changed files back through the run.
 * Most of the expected numbers follow from the size of a town or from how far a dungeon lies from
 * the party's start, so the map sizes and cells chosen here matter. The results are mostly loaded
 * as a whole module too.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kestrune_engine/gen/finish_filler.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"
#include "tests/kestrune_engine/gen/rumour_ways.hpp"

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

// The keys come in the object's own order, which lets the talk test see that new keys go behind
// the author's.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> out;
    for (const auto& entry : object.items()) out.push_back(entry.key());
    return out;
}

// A world map of grass, 64 x 64, the party starting in its corner.
void addWorld(GenFiles& files, const std::string& entrances) {
    Json world = finishMap("world", "world", filledRows(64, 64));
    world["name"] = "The Vale";
    world["entrances"] = Json::parse(entrances);
    addPlace(files, "maps", world);
    // The start is the point from which danger grows, so an entrance at (40,30) counts as far
    // away.
    files["module.json"]["start"] = Json{{"map", "world"}, {"x", 0}, {"y", 0}};
}

} // namespace

TEST(FinishLevels, ADungeonKeepsOnlyItsIdAndName) {
    GenFiles files = finishModule();
    addWorld(files, R"([{"x":40,"y":30,"target":"deep"}])");
    addPlace(files, "dungeons", Json::parse(R"({"id":"crypt","name":"Old Crypt","music":"dread","levels":[]})"));
    // A text in place of the list counts as no levels, so this dungeon is filled just like the one
    // with an empty list.
    addPlace(files, "dungeons", Json::parse(R"({"id":"deep","levels":"none yet"})"));
    FinishRun run(files);
    run.fixAll({"levels"});

    // Named as the author left them: the nameless one by its id.
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Generated levels for Old Crypt, deep."});
    const Json& crypt = run.file("dungeons/crypt.json");
    EXPECT_EQ(crypt.at("id"), "crypt");
    EXPECT_EQ(crypt.at("name"), "Old Crypt");
    // The null default lets this pass whether the key was dropped or given a new value; only the
    // author's "dread" must not survive.
    EXPECT_NE(crypt.value("music", Json()), "dread");
    // No world entrance: danger 2, two of at most three levels.
    EXPECT_EQ(crypt.at("levels").size(), 2u);
    // Far from the start: danger 5 and the most levels.
    const Json& deep = run.file("dungeons/deep.json");
    EXPECT_EQ(deep.at("levels").size(), 3u);
    // The note still calls this dungeon by its id, but the file itself has been given a name.
    EXPECT_TRUE(deep.at("name").is_string());
    EXPECT_EQ(loadErrors(run.finished()), std::vector<std::string>{});
}

TEST(FinishPeople, TownsGetFolkByTheirSize) {
    GenFiles files = finishModule();
    addWorld(files, "[]");
    struct Row {
        std::string id;
        int w;
        int h;
        bool sized;
        std::size_t folk;
    };
    // The number of folk grows with the area: 400 cells give 3, 1024 give 5 and 2304 give 10. Ash
    // and dale are equally large and must get equally many.
    const std::vector<Row> rows = {
        {"ash", 20, 20, true, 3}, {"birch", 32, 32, true, 5}, {"cedar", 48, 48, true, 10}, {"dale", 20, 20, false, 3}};
    for (const Row& row : rows) {
        Json map = finishMap(row.id, "town", filledRows(row.w, row.h));
        // Dale goes without "width" and "height", so its size has to be read from its rows.
        if (row.sized) {
            map["width"] = row.w;
            map["height"] = row.h;
        }
        addPlace(files, "maps", map);
    }
    FinishRun run(files);
    run.fixAll({"people"});
    // The sum over the four rows: 3 + 5 + 10 + 3 = 21.
    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Added 21 townsfolk to 4 town(s)."});
    for (const Row& row : rows) EXPECT_EQ(run.file("maps/" + row.id + ".json").at("npcs").size(), row.folk) << row.id;
    EXPECT_EQ(loadErrors(run.finished()), std::vector<std::string>{});
}

TEST(FinishPeople, RumoursPointTowardsSitesAtEitherEndOfTheNumbers) {
    // Entrance cells far beyond any map are held far out, so the town's
    // people still tell the way to them.
    const struct {
        // Used for both x and y. The smallest number lies north-west of every town and the largest
        // south-east, and a plain subtraction of cells would overflow near these ends.
        int64_t at;
        const char* way;
    } cases[] = {{std::numeric_limits<int64_t>::min(), "north-west"},
                 {std::numeric_limits<int64_t>::max(), "south-east"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        GenFiles files = finishModule();
        addWorld(files, Json::array({Json{{"x", c.at}, {"y", c.at}, {"target", "deep"}}}).dump());
        addPlace(files, "dungeons", Json::parse(R"({"id":"deep","name":"Deep Hole"})"));
        Json ash = finishMap("ash", "town", filledRows(20, 20));
        // No world entrance leads to ash, so this exit is what ties the town to a cell of the
        // world map.
        ash["exit"] = Json{{"map", "world"}, {"x", 12}, {"y", 14}};
        addPlace(files, "maps", ash);
        FinishRun run(files);
        run.fixAll({"levels", "people"});

        // Every rumour tells of the one dungeon; those that give a way give
        // the same.
        const std::vector<std::string> ways = kestrune::testing::rumouredWays(run.file("maps/ash.json"), "Deep Hole");
        // Without this guard an empty list would equal the empty expected list below, and the test
        // would pass with no rumour told.
        ASSERT_FALSE(ways.empty());
        EXPECT_EQ(ways, std::vector<std::string>(ways.size(), c.way));
    }
}

TEST(FinishTalk, SilentPeopleGetOnlyWhatTheyLack) {
    GenFiles files = finishModule();
    addWorld(files, "[]");
    Json ash = finishMap("ash", "town", filledRows(12, 12));
    // Ann has an empty topic list, bo a blank job and a null "unknown"; both are silent. Cy has a
    // real job and must be left alone.
    ash["npcs"] = Json::parse(R"([
        {"id":"ann","name":"Ann","x":2,"y":2,"look":"a tall woman","topics":[]},
        {"id":"cy","name":"Cy","x":6,"y":6,"job":"I mend nets."},
        {"id":"bo","name":"Bo","x":4,"y":4,"job":"  ","unknown":null}])");
    addPlace(files, "maps", ash);
    FinishRun run(files);
    // Copies taken before the run, to be compared with the same sets once the fix is done.
    const auto ids = run.work->npcIds().values();
    const auto names = run.work->names().taken;
    run.fixAll({"talk"});

    EXPECT_EQ(run.f().notes(), std::vector<std::string>{"Gave 2 of your people a job and topics."});
    const Json& npcs = run.file("maps/ash.json").at("npcs");
    const Json& ann = npcs[0];
    const Json& bo = npcs[2];
    // "topics" was there, though empty, and is filled in its place; "job" and "unknown" were
    // missing and go to the end.
    EXPECT_EQ(keysOf(ann), (std::vector<std::string>{"id", "name", "x", "y", "look", "topics", "job", "unknown"}));
    EXPECT_EQ(ann.at("look"), "a tall woman");
    // Bo's blank "job" and null "unknown" are replaced where they stand, while "topics" and the
    // "look" he never had are appended.
    EXPECT_EQ(keysOf(bo), (std::vector<std::string>{"id", "name", "x", "y", "job", "unknown", "topics", "look"}));
    for (const Json* person : {&ann, &bo}) {
        EXPECT_FALSE(person->at("job").get<std::string>().empty());
        EXPECT_FALSE(person->at("unknown").get<std::string>().empty());
        EXPECT_FALSE(person->at("topics").empty());
    }
    // Each from its own stream.
    EXPECT_NE(ann.at("topics"), bo.at("topics"));
    // Cy equals the author's own entry, value for value.
    EXPECT_EQ(npcs[1], files.at("maps/ash.json").at("npcs")[1]);
    // The made-up people that lent their lines hold no id or name.
    EXPECT_EQ(run.work->npcIds().values(), ids);
    EXPECT_EQ(run.work->names().taken, names);
    EXPECT_EQ(loadErrors(run.finished()), std::vector<std::string>{});
}
