#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kestrune_engine/gen/finish_gen.hpp"
#include "kestrune_engine/gen/finish_module.hpp"
#include "tests/kestrune_engine/gen/finish_fixture.hpp"

using kestrune::FinishGap;
using kestrune::GenFiles;
using kestrune::Json;
using kestrune::findGaps;
using kestrune::testing::filledRows;
using kestrune::testing::finishMap;

namespace {

std::vector<std::string> textsOf(const std::vector<FinishGap>& gaps, const std::string& kind = "") {
    std::vector<std::string> out;
    for (const FinishGap& gap : gaps) {
        if (kind.empty() || gap.kind == kind) out.push_back(gap.text);
    }
    return out;
}

Json worldWith(const std::string& entrances) {
    Json map = finishMap("world", "world", filledRows(8, 8));
    map["name"] = "The Vale";
    map["entrances"] = Json::parse(entrances);
    return map;
}

Json town(const std::string& id, const std::string& extra = "{}") {
    Json map = finishMap(id, "town", filledRows(4, 4));
    map.update(Json::parse(extra));
    return map;
}

Json dungeon(const std::string& id, const std::string& extra = "{}") {
    Json d = Json{{"id", id}, {"levels", Json::array({Json::object()})}};
    d.update(Json::parse(extra));
    return d;
}

} // namespace

TEST(FindGaps, AnEmptyModuleLacksAWorldAndAnEnding) {
    EXPECT_EQ(textsOf(findGaps({})), (std::vector<std::string>{
                                         "There is no world map.",
                                         "Nothing ends the game with a victory (no end_game action).",
                                     }));
    const auto gaps = findGaps({});
    EXPECT_EQ(gaps[0], (FinishGap{"world", "There is no world map.", std::nullopt, std::nullopt}));
}

TEST(FindGaps, EntrancesToMissingPlacesAreNamedByCellAndTarget) {
    GenFiles files;
    files["maps/world.json"] = worldWith(R"([{"x":3,"y":4,"target":"lost_keep"},{"x":1,"y":1,"target":5},
        {"x":2,"y":2},{"x":5,"y":5,"target":"vale_town"}])");
    files["maps/vale_town.json"] = town("vale_town", R"({"name":"Vale Town","npcs":[{"id":"a","job":"Hi."}]})");
    const auto gaps = findGaps(files);
    const std::vector<FinishGap> targets = [&] {
        std::vector<FinishGap> out;
        for (const auto& gap : gaps) {
            if (gap.kind == "targets") out.push_back(gap);
        }
        return out;
    }();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], (FinishGap{"targets",
                                     "The entrance at (3,4) of The Vale leads to \"lost_keep\", which does not exist.",
                                     "maps/world.json", "lost_keep"}));
}

TEST(FindGaps, PlacesAndSitesNeedAWorldMap) {
    GenFiles files;
    files["maps/keep.json"] = town("keep", R"({"npcs":[{"id":"a","job":"Hi."}]})");
    files["dungeons/crypt.json"] = dungeon("crypt", R"({"name":"Old Crypt"})");
    EXPECT_EQ(textsOf(findGaps(files)), (std::vector<std::string>{
                                            "There is no world map.",
                                            "Nothing ends the game with a victory (no end_game action).",
                                        }));

    // With a world map: a town that only another town leads to is placed;
    // a dungeon that nothing leads to is not, and other world maps never count.
    files["maps/world.json"] = worldWith(R"([{"x":1,"y":1,"target":"keep"},{"x":2,"y":2,"target":"isles"}])");
    files["maps/isles.json"] = finishMap("isles", "world", filledRows(4, 4));
    files["module.json"] = Json::parse(R"({"start":{"map":"world","x":0,"y":0}})");
    files["maps/inn.json"] = town("inn", R"({"npcs":[{"id":"b","job":"Hi."}]})");
    files["maps/keep.json"]["entrances"] = Json::parse(R"([{"x":1,"y":1,"target":"inn"}])");
    const auto gaps = findGaps(files);
    EXPECT_EQ(textsOf(gaps, "place"), std::vector<std::string>{"Old Crypt has no entrance on any map."});
    EXPECT_EQ(gaps[0].file, "dungeons/crypt.json");
    EXPECT_EQ(gaps[0].subject, "crypt");
    // The second world map counts as a town in the sentence.
    EXPECT_EQ(textsOf(gaps, "sites"), std::vector<std::string>{"The world map has 2 town(s) and 0 dungeon(s)."});
}

TEST(FindGaps, TheWorldMapIsTheStartMapElseTheFirstById) {
    GenFiles files;
    files["maps/west.json"] = finishMap("west", "world", filledRows(4, 4));
    files["maps/east.json"] = finishMap("east", "world", filledRows(4, 4));
    files["maps/hub.json"] = town("hub");
    for (const auto& [start, world] : std::vector<std::pair<std::string, std::string>>{
             {"west", "west"}, {"hub", "east"}, {"nowhere", "east"}}) {
        files["module.json"] = Json{{"start", {{"map", start}, {"x", 0}, {"y", 0}}}};
        EXPECT_EQ(kestrune::finish::Module(files).worldId(), world) << start;
        // The sites sentence is about the world map.
        bool found = false;
        for (const auto& gap : findGaps(files)) found = found || (gap.kind == "sites" && gap.file == "maps/" + world + ".json");
        EXPECT_TRUE(found) << start;
    }
}

TEST(FindGaps, EveryPeopleGapPrecedesEveryTalkGap) {
    GenFiles files;
    files["maps/world.json"] = worldWith(R"([{"x":1,"y":1,"target":"a_town"},{"x":2,"y":1,"target":"b_town"},
        {"x":3,"y":1,"target":"c_town"}])");
    files["maps/a_town.json"] = town("a_town", R"({"name":"Ash","npcs":[{"id":"ann","name":"Ann"},{"id":"bo"}]})");
    files["maps/b_town.json"] = town("b_town", R"({"npcs":["just a text"]})");
    files["maps/c_town.json"] = town("c_town", R"({"npcs":[{"id":"cy","topics":[]}]})");
    const auto gaps = findGaps(files);
    std::vector<std::string> order;
    for (const auto& gap : gaps) {
        if (gap.kind == "people" || gap.kind == "talk") order.push_back(gap.text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{
                         "b_town has no people.",
                         "Ann in Ash has nothing to say.",
                         "bo in Ash has nothing to say.",
                         "cy in c_town has nothing to say.",
                     }));
    EXPECT_EQ(gaps.back().kind, "story");
}

TEST(FindGaps, SilentIsNothingToSayOrDo) {
    const std::vector<std::pair<std::string, bool>> rows = {
        {R"({"id":"a","topics":[],"job":"   "})", true},
        {R"({"id":"a","job":null,"shop":null})", true},
        {R"({"id":"a","topics":[{"words":["hi"],"text":"Hello."}]})", false},
        {R"({"id":"a","job":"I bake."})", false},
        {R"({"id":"a","shop":"bakery"})", false},
        {R"({"id":"a","join":true})", false},
        {R"({"id":"a","joinClass":"fighter"})", false},
        {R"({"id":"a","monster":"rat"})", false},
        {R"({"id":"a","actions":[]})", false},
    };
    for (const auto& [person, silent] : rows) {
        EXPECT_EQ(kestrune::finish::silent(Json::parse(person)), silent) << person;
    }
}

TEST(FindGaps, AnEndGameOutsideTheRunRecordIsAnEnding) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"cutscenes.json", R"({"cutscenes":[{"id":"c","steps":[{"actions":[{"end_game":"victory"}]}]}]})"},
        {"maps/hub.json", R"({"id":"hub","events":[{"actions":[{"end_game":"defeat"}]}]})"},
        {"maps/hub.json", R"({"id":"hub","npcs":[{"id":"k","job":"Hi.","actions":[[{"end_game":null}]]}]})"},
    };
    for (const auto& [path, value] : rows) {
        GenFiles files;
        files[path] = Json::parse(value);
        EXPECT_EQ(textsOf(findGaps(files), "story"), std::vector<std::string>{}) << value;
    }
    GenFiles recorded;
    recorded["generator.json"] = Json::parse(R"({"runs":[{"params":{"end_game":"victory"}}]})");
    recorded["items.json"] = Json::parse(R"({"items":[{"id":"end_game","name":"end_game"}]})");
    EXPECT_EQ(textsOf(findGaps(recorded), "story").size(), 1u);
}

TEST(FindGaps, BrokenContentReadsAsAbsentAndNeverThrows) {
    const std::vector<std::string> broken = {"null", "7", "\"text\"", "{\"a\":1}", "[1,\"x\",null,[]]", "true"};
    for (const std::string& value : broken) {
        const Json v = Json::parse(value);
        GenFiles files;
        files["module.json"] = Json{{"start", v}, {"maps", v}};
        Json world = worldWith("[]");
        world["entrances"] = v;
        world["kind"] = "world";
        files["maps/world.json"] = world;
        Json hub = town("hub");
        hub["npcs"] = v;
        hub["entrances"] = v;
        hub["name"] = v;
        files["maps/hub.json"] = hub;
        files["maps/odd.json"] = v;
        files["dungeons/pit.json"] = Json{{"id", "pit"}, {"levels", v}, {"name", v}};
        files["dungeons/bad.json"] = v;
        files["maps/Upper.json"] = town("Upper");
        files["tiles.json"] = v;
        std::vector<FinishGap> gaps;
        ASSERT_NO_THROW(gaps = findGaps(files)) << value;
        // Only a non-empty list of levels fills a dungeon; a file that is an
        // object is a (bare) dungeon or map of its own.
        const std::size_t asObject = v.is_object() ? 1 : 0;
        EXPECT_EQ(textsOf(gaps, "levels").size(), (v.is_array() && !v.empty() ? 0u : 1u) + asObject) << value;
        // Non-object people never count as people.
        EXPECT_EQ(textsOf(gaps, "people").size(), 1u + asObject) << value;
        // Maps whose file name is no id are no maps of the module.
        for (const auto& gap : gaps) EXPECT_NE(gap.file, "maps/Upper.json") << value;
    }
}

// A map or dungeon that did not parse stands as null, as a run's base files
// hold it: it is there, so nothing asks for it to be made again, but nothing
// of it can be read.
TEST(FindGaps, APlaceThatDidNotParseIsThereButTellsNothing) {
    GenFiles files;
    files["module.json"] = Json::parse(R"({"start":{"map":"world","x":0,"y":0}})");
    files["maps/world.json"] = nullptr;
    files["maps/keep.json"] = nullptr;
    files["dungeons/crypt.json"] = nullptr;
    files["maps/ash.json"] = town("ash", R"({"npcs":[{"id":"a","job":"Hi."}],"entrances":[
        {"x":1,"y":1,"target":"keep"},{"x":2,"y":2,"target":"crypt"},{"x":3,"y":3,"target":"gone"}]})");
    files["dungeons/pit.json"] = dungeon("pit");
    const auto gaps = findGaps(files);
    // No world to make, and a world map that cannot be read has no sites
    // to count nor entrances to judge the places by; the files that cannot
    // be read may hold the ending.
    EXPECT_EQ(textsOf(gaps), (std::vector<std::string>{
                                 "The entrance at (3,3) of ash leads to \"gone\", which does not exist.",
                             }));
    EXPECT_EQ(kestrune::finish::Module(files).worldId(), "world");

    // The world map is the start's map, else the first that can be read and
    // is one; only without such a map can one that did not parse be it.
    struct Case {
        std::string start;
        bool readableWorld;
        std::optional<std::string> world;
    };
    const Case cases[] = {
        {"world", true, "world"}, {"world", false, "world"}, {"ash", true, "vale"},
        {"ash", false, "keep"},   {"keep", true, "keep"},    {"", false, "keep"},
    };
    for (const Case& c : cases) {
        files["module.json"] = c.start.empty() ? Json::object() : Json{{"start", {{"map", c.start}}}};
        files["maps/world.json"] = nullptr;
        files.erase("maps/vale.json");
        if (c.readableWorld) files["maps/vale.json"] = worldWith("[]");
        EXPECT_EQ(kestrune::finish::Module(files).worldId(), c.world) << c.start << " " << c.readableWorld;
        EXPECT_TRUE(textsOf(findGaps(files), "world").empty()) << c.start << " " << c.readableWorld;
    }
}

// A town whose map did not parse beside a world that leads into it, and a
// crypt that only the town leads into: the town may hold the crypt's
// entrance, be a town or a dungeon for the world's count, and hold the
// ending, so none of those is a gap; what the files that parsed tell is.
TEST(FindGaps, NoGapIsFoundThatAFileThatDidNotParseCouldHideOrFill) {
    GenFiles files;
    files["module.json"] = Json::parse(R"({"start":{"map":"world","x":0,"y":0}})");
    files["maps/world.json"] = worldWith(R"([{"x":1,"y":1,"target":"ash"},{"x":2,"y":2,"target":"gone"}])");
    files["dungeons/crypt.json"] = dungeon("crypt", R"({"levels":[]})");
    const std::vector<std::string> readable = {
        "The entrance at (2,2) of The Vale leads to \"gone\", which does not exist.", "crypt has no levels."};
    files["maps/ash.json"] = town("ash", R"({"npcs":[{"id":"a","job":"Hi."}],
        "entrances":[{"x":1,"y":1,"target":"crypt"}]})");
    EXPECT_EQ(textsOf(findGaps(files)), (std::vector<std::string>{
                                             readable[0],
                                             "The world map has 1 town(s) and 0 dungeon(s).",
                                             readable[1],
                                             "Nothing ends the game with a victory (no end_game action).",
                                         }));
    // As it read when the town's map did not parse: crypt had no way in and
    // the world no site.
    files["maps/ash.json"] = nullptr;
    EXPECT_EQ(textsOf(findGaps(files)), readable);

    // A dungeon that did not parse holds no entrance, so a place is still
    // told by the maps; any other file may hold the ending.
    files["maps/ash.json"] = town("ash", R"({"npcs":[{"id":"a","job":"Hi."}]})");
    files["dungeons/pit.json"] = nullptr;
    EXPECT_EQ(textsOf(findGaps(files), "place"), std::vector<std::string>{"crypt has no entrance on any map."});
    EXPECT_EQ(textsOf(findGaps(files), "story"), std::vector<std::string>{});
    files.erase("dungeons/pit.json");
    files["cutscenes.json"] = nullptr;
    EXPECT_EQ(textsOf(findGaps(files), "story"), std::vector<std::string>{});
    // The record of runs is no content of the game.
    files.erase("cutscenes.json");
    files["generator.json"] = nullptr;
    EXPECT_EQ(textsOf(findGaps(files), "story").size(), 1u);
}

// Every cell of the author's maps that a fix may read, checked before a
// finish starts in the words its run would fail with, naming the file and
// what in it: whatever the loader reads as no integer is refused.
TEST(FindGaps, AFinishIsRefusedACellItWouldReadAndCannot) {
    GenFiles files;
    files["module.json"] = Json::parse(R"({"start":{"map":"world","x":1,"y":1}})");
    files["maps/world.json"] = worldWith(R"([{"x":1,"y":1,"target":"ash"},{"x":2,"y":2,"target":"crypt"}])");
    files["maps/ash.json"] = town("ash", R"({"exit":{"map":"world","x":1,"y":1},
        "entrances":[{"x":1,"y":2,"target":"cellar"}]})");
    const auto refusal = [&files] {
        std::vector<std::string> paths;
        for (const auto& [path, value] : files) paths.push_back(path);
        return kestrune::finishCellRefusal(paths, kestrune::lookupIn(files));
    };
    files["maps/world.json"]["start"] = Json{{"x", 1}, {"y", 1}};
    ASSERT_EQ(refusal(), std::nullopt);
    // 3.0 is cell 3, as the loader reads it.
    files["maps/ash.json"]["entrances"][0]["x"] = 3.0;
    EXPECT_EQ(refusal(), std::nullopt);

    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"maps/ash.json", "/entrances/0/x", "entrance to \"cellar\" in maps/ash.json: \"x\""},
        {"maps/world.json", "/entrances/1/y", "entrance to \"crypt\" in maps/world.json: \"y\""},
        {"maps/ash.json", "/exit/y", "\"exit\" in maps/ash.json: \"y\""},
        {"maps/world.json", "/start/x", "\"start\" in maps/world.json: \"x\""},
        {"module.json", "/start/x", "\"start\" in module.json: \"x\""},
    };
    for (const auto& [file, at, what] : cases) {
        for (const Json& bad : {Json(2.5), Json(1e300), Json("2"), Json(nullptr)}) {
            const GenFiles good = files;
            files[file][Json::json_pointer(at)] = bad;
            EXPECT_EQ(refusal(), what + " is not a whole number") << bad.dump();
            files = good;
        }
    }
}
