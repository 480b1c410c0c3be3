// Taking an earlier run away: the places that stay lead into or name, and
// what the notes say of places and of later runs' things that go.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/grid_codec.hpp"
#include "kestrune_engine/gen/town_gen.hpp"
#include "kestrune_engine/gen/townsfolk.hpp"
#include "kestrune_engine/gen/world_gen.hpp"
#include "tests/kestrune_engine/gen/gen_fixture.hpp"

using kestrune::GenFiles;
using kestrune::GenItem;
using kestrune::GenRun;
using kestrune::GenWork;
using kestrune::Json;
using kestrune::jsonHash;
using kestrune::testing::applied;
using kestrune::testing::genModule;
using kestrune::testing::loadErrors;

namespace {

std::shared_ptr<const GenFiles> filesOf(GenFiles files) { return std::make_shared<const GenFiles>(std::move(files)); }

GenItem whole(const std::string& path, const Json& value) { return {path, std::nullopt, std::nullopt, jsonHash(value)}; }

GenItem entity(const std::string& path, const std::string& list, const Json& value) {
    return {path, list, value.at("id").get<std::string>(), jsonHash(value)};
}

// A world the run writes again, two towns and a dungeon the run made, a
// shop whose keeper stands in the first town and a hand-made map.
struct Made {
    GenFiles files;
    GenRun run;
};

Made madeModule(const Json& handMade) {
    const Json inner = Json::parse(R"({"id":"inner","name":"Inner","npcs":[{"id":"keeper","shop":"forge"}],
        "exit":{"map":"world","x":1,"y":1}})");
    const Json outer = Json::parse(R"({"id":"outer","name":"Outer","exit":{"map":"world","x":2,"y":2}})");
    const Json mine = Json::parse(R"({"id":"mine","name":"Old Mine","levels":[]})");
    const Json forge = Json::parse(R"({"id":"forge","name":"Forge","kind":"weapons"})");
    const Json lamp = Json::parse(R"j({"id":"lamp","name":"Lamp","use":[{"teleport":{"map":"mine","x":1,"y":1}}]})j");
    Made made;
    made.files = {
        {"module.json", Json::parse(R"({"id":"m","maps":["world","inner","outer","hand"],"dungeons":["mine"]})")},
        {"maps/world.json", Json::parse(R"({"id":"world","kind":"world","entrances":[
            {"x":1,"y":1,"target":"inner"},{"x":2,"y":2,"target":"outer"},{"x":3,"y":3,"target":"mine"}]})")},
        {"maps/inner.json", inner},
        {"maps/outer.json", outer},
        {"dungeons/mine.json", mine},
        {"shops.json", Json{{"shops", Json::array({forge})}}},
        {"items.json", Json{{"items", Json::array({lamp})}}},
        {"maps/hand.json", handMade},
    };
    made.run.id = "run_1";
    made.run.tool = "world";
    made.run.main = "maps/world.json";
    made.run.items = {whole("maps/world.json", made.files["maps/world.json"]),
                      whole("maps/inner.json", inner),
                      whole("maps/outer.json", outer),
                      whole("dungeons/mine.json", mine),
                      entity("shops.json", "shops", forge),
                      entity("items.json", "items", lamp)};
    return made;
}


// The fixture's module with a town Brammoor that run_1 made, shops and all.
GenFiles withTown() {
    const auto files = std::make_shared<const GenFiles>(genModule());
    GenWork work(files, "", Json::object(), 7, "town");
    kestrune::TownParams params;
    params.name = "Brammoor";
    params.services = {"weapons", "inn"};
    const std::string id = kestrune::generateTown(work, params);
    work.params()["id"] = id;
    return applied(*files, work.finish("Generate town Brammoor", "maps/" + id + ".json"));
}

// A hand-made map of the world's ground and nothing else of it, listed in
// module.json, whose one person carries the topic given.
void addHandMade(GenFiles& files, const Json& topic) {
    Json hand = files.at("maps/world.json");
    hand["id"] = "hand";
    hand["name"] = "Hand Made";
    for (const char* key : {"kind", "start", "entrances", "objects", "events"}) hand.erase(key);
    hand["exit"] = Json{{"map", "world"}, {"x", 1}, {"y", 1}};
    Json guide{{"id", "guide"}, {"name", "Guide"}, {"x", 2}, {"y", 2}};
    if (!topic.is_null()) guide["topics"] = Json::array({topic});
    hand["npcs"] = Json::array({guide});
    files["maps/hand.json"] = hand;
    files["module.json"]["maps"].push_back("hand");
}

// The town made again under its id, another name and seed: the old run taken
// away as the town form's Regenerate does, keeping the town's file for the
// new town to be written over.
kestrune::GenResult townAgain(const GenFiles& files, const std::string& town, GenFiles* after = nullptr) {
    const auto shared = std::make_shared<const GenFiles>(files);
    GenWork work(shared, "", Json{{"id", town}}, 4534, "town");
    const kestrune::GenRecord record = kestrune::GenRecord::fromJson(files.at("generator.json"));
    const std::string path = "maps/" + town + ".json";
    work.removeRun(*record.runFor(path), {path});
    kestrune::TownParams params;
    params.name = "Oakhollow";
    params.id = town;
    params.services = {"weapons", "inn"};
    kestrune::generateTown(work, params);
    kestrune::GenResult result = work.finish("Generate town Oakhollow", path);
    if (after != nullptr) *after = applied(files, result);
    return result;
}

const Json* personIn(const Json& map, const std::string& id) {
    for (const Json& npc : map.at("npcs")) {
        if (npc.at("id") == id) return &npc;
    }
    return nullptr;
}

// Whether the cell of the map holds a walkable tile of the files' tiles and
// no one else.
bool standsFree(const GenFiles& files, const Json& map, const Json& person) {
    const kestrune::TileGrid grid = kestrune::decodeGrid(map);
    const std::string& tile = grid.at(person.at("x").get<int64_t>(), person.at("y").get<int64_t>());
    bool walkable = false;
    for (const Json& definition : files.at("tiles.json").at("tiles")) {
        if (definition.at("id") != tile) continue;
        const Json flags = definition.value("flags", Json::array());
        walkable = std::find(flags.begin(), flags.end(), "walk") != flags.end();
    }
    int here = 0;
    for (const Json& npc : map.at("npcs")) here += npc.at("x") == person.at("x") && npc.at("y") == person.at("y");
    return walkable && here == 1;
}

} // namespace

// However a file that stays leads into a place the run made, or names a
// person of it, the place stays with what it holds and names; the places
// nothing leads into go.
TEST(GenWorkRemoval, APlaceThatAStayingFileLeadsIntoOrWhosePersonItNamesIsKept) {
    struct Case {
        const char* what;
        const char* hand;
        const char* cutscenes = nullptr;
    };
    const Case cases[] = {
        {"an exit", R"({"id":"hand","exit":{"map":"inner","x":0,"y":0}})"},
        {"an entrance", R"({"id":"hand","entrances":[{"x":0,"y":0,"target":"inner"}]})"},
        {"a teleport", R"({"id":"hand","npcs":[{"id":"guide","topics":[{"words":["go"],
            "actions":[{"teleport":{"map":"inner","x":1,"y":1}}]}]}]})"},
        {"a condition", R"j({"id":"hand","npcs":[{"id":"guide","topics":[{"words":["go"],
            "if":"visited(\"inner\")","text":"Back again."}]}]})j"},
        {"its person joining", R"({"id":"hand","npcs":[{"id":"guide","topics":[{"words":["come"],
            "actions":[{"join":"keeper"}]}]}]})"},
        {"its person in the party", R"j({"id":"hand","npcs":[{"id":"guide","topics":[{"words":["smith"],
            "if":"in_party(\"keeper\")","text":"Your smith is welcome."}]}]})j"},
        {"its person on a stage", R"({"id":"hand"})", R"({"cutscenes":[{"id":"farewell",
            "stage":{"map":"hand","x":1,"y":1},"actors":[{"id":"smith","npc":"keeper","x":1,"y":1}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Made made = madeModule(Json::parse(c.hand));
        if (c.cutscenes != nullptr) made.files["cutscenes.json"] = Json::parse(c.cutscenes);
        GenWork work(filesOf(made.files), "", Json::object(), 1, "world");
        // outer, mine and the lamp go; inner stays, and its keeper's shop.
        EXPECT_EQ(work.removeRun(made.run, {"maps/world.json"}), 3);
        ASSERT_NE(work.read("maps/inner.json"), nullptr);
        EXPECT_EQ(*work.read("maps/inner.json"), made.files.at("maps/inner.json"));
        EXPECT_EQ(work.read("maps/outer.json"), nullptr);
        EXPECT_EQ(work.read("dungeons/mine.json"), nullptr);
        EXPECT_EQ(work.read("shops.json")->at("shops").size(), 1u);
        EXPECT_TRUE(work.read("items.json")->at("items").empty());
        // Kept as an edited place is: still listed, its id still taken.
        EXPECT_EQ(work.read("module.json")->at("maps"), Json::parse(R"(["world","inner","hand"])"));
        EXPECT_TRUE(work.placeIds().contains("inner"));
        EXPECT_EQ(work.placeId("Inner"), "inner_2");
        EXPECT_TRUE(work.npcIds().contains("keeper"));
        EXPECT_EQ(work.log(), (std::vector<std::string>{"Kept what the files that stay still use: inner "
                                                         "(maps/inner.json); forge (shops.json)."}));
    }
}

// What a kept thing names is kept in turn, place or entity, along a chain.
TEST(GenWorkRemoval, WhatAKeptThingLeadsIntoIsKeptInTurn) {
    const Made made = madeModule(Json::parse(R"({"id":"hand","npcs":[{"id":"trader","topics":[
        {"words":["lamp"],"actions":[{"give":"lamp"}]}]}]})"));
    GenWork work(filesOf(made.files), "", Json::object(), 1, "world");
    // The hand-made map gives the lamp, whose use leads into the mine.
    EXPECT_EQ(work.removeRun(made.run, {"maps/world.json"}), 3);
    EXPECT_NE(work.read("dungeons/mine.json"), nullptr);
    EXPECT_EQ(work.read("maps/inner.json"), nullptr);
    EXPECT_EQ(work.read("maps/outer.json"), nullptr);
    EXPECT_EQ(work.read("items.json")->at("items").size(), 1u);
    EXPECT_TRUE(work.read("shops.json")->at("shops").empty()) << "its keeper went with the inner town";
    EXPECT_EQ(work.log(), (std::vector<std::string>{"Kept what the files that stay still use: mine "
                                                     "(dungeons/mine.json); lamp (items.json)."}));

    // Nothing stays that leads anywhere: every place goes, and the note
    // line with them. A place listed twice stays listed once, as one
    // deletion unlists one entry; the world keeps no entrance into what went.
    Made alone = madeModule(Json::parse(R"({"id":"hand"})"));
    alone.files["module.json"]["maps"].push_back("outer");
    GenWork clean(filesOf(alone.files), "", Json::object(), 1, "world");
    EXPECT_EQ(clean.removeRun(alone.run, {"maps/world.json"}), 5);
    EXPECT_TRUE(clean.log().empty());
    EXPECT_EQ(clean.read("module.json")->at("maps"), Json::parse(R"(["world","hand","outer"])"));
    EXPECT_EQ(clean.read("module.json")->at("dungeons"), Json::array());
    clean.finish("Generate world", std::string("maps/world.json"));
    EXPECT_EQ(clean.read("maps/world.json")->at("entrances"), Json::array());
}

// A run that moves the start clears it, and the respawn point that follows
// it, before it takes the old run away: what only they named goes with the
// rest. A start the run leaves where it is keeps what it names.
TEST(GenWorkRemoval, WhatOnlyAStartTheRunMovesNamedGoes) {
    Made made = madeModule(Json::parse(R"({"id":"hand"})"));
    made.files["module.json"]["start"] = Json::parse(R"({"map":"inner","x":1,"y":1})");
    made.files["rules.json"] = Json::parse(R"({"death":{"mode":"respawn","map":"outer","x":2,"y":2}})");
    for (const bool moves : {true, false}) {
        SCOPED_TRACE(moves ? "moved" : "left");
        GenWork work(filesOf(made.files), "", Json::object(), 1, "world");
        if (moves) kestrune::clearStartToMove(work);
        const int count = work.removeRun(made.run, {"maps/world.json"});
        if (moves) {
            EXPECT_EQ(count, 5);
            EXPECT_EQ(work.read("maps/inner.json"), nullptr);
            EXPECT_EQ(work.read("maps/outer.json"), nullptr);
            EXPECT_TRUE(work.log().empty());
            EXPECT_TRUE(work.read("module.json")->at("start").is_null());
            EXPECT_TRUE(work.read("rules.json")->at("death").at("map").is_null());
        } else {
            EXPECT_EQ(count, 2);
            EXPECT_EQ(work.log(), (std::vector<std::string>{"Kept what the files that stay still use: inner "
                                                             "(maps/inner.json); outer (maps/outer.json); forge "
                                                             "(shops.json)."}));
        }
    }
}

// After a run that rewrote a map, the notes name the places that an
// entrance led to before it and none leads to now; places the run took
// away are not named, and nothing is changed for it.
TEST(GenWorkRemoval, TheNotesNamePlacesThatLostTheirWayIn) {
    // Outer stays, since the hand-made map's exit leads there, but only
    // the world led into it.
    const Made made = madeModule(Json::parse(R"({"id":"hand","exit":{"map":"outer","x":0,"y":0}})"));
    GenWork work(filesOf(made.files), "", Json::object(), 1, "world");
    work.removeRun(made.run, {"maps/world.json"});
    // The new world leads into a new town only.
    work.putFile("maps/world.json", Json::parse(R"({"id":"world","kind":"world","entrances":[
        {"x":5,"y":5,"target":"fresh"}]})"));
    work.putFile("maps/fresh.json", Json::parse(R"({"id":"fresh"})"));
    const auto result = work.finish("Generate world", std::string("maps/world.json"));
    ASSERT_FALSE(result.notes.empty());
    EXPECT_EQ(result.notes.back(), "No entrance leads to maps/outer.json any more: \"Finish my adventure…\" can put "
                                   "it on the world map.");
    EXPECT_EQ(*work.read("maps/outer.json"), made.files.at("maps/outer.json"));

    // Entrances of the wrong kind, which the validator reports, are passed
    // over: a note never fails the run.
    GenFiles odd = made.files;
    odd["maps/hand.json"]["entrances"] = "none";
    odd["maps/outer.json"]["entrances"] = Json::array({Json{{"x", 1}, {"y", 1}, {"target", 7}}, 3});
    GenWork tolerant(filesOf(odd), "", Json::object(), 1, "world");
    tolerant.putFile("maps/world.json", Json::parse(R"({"id":"world","kind":"world"})"));
    EXPECT_NO_THROW(tolerant.finish("Generate world", std::string("maps/world.json")));

    // A run that changes no map has nothing to say of entrances.
    GenWork quiet(filesOf(made.files), "", Json::object(), 1, "world");
    quiet.putEntity("items.json", "items", Json{{"id", "rope"}});
    EXPECT_TRUE(quiet.finish("Generate world").notes.empty());
}

// A later run's things in a file that goes, whole or written again, go
// with it: the notes count them by run.
TEST(GenWorkRemoval, TheNotesCountWhatLaterRunsHadAddedToAFileThatGoes) {
    const Json ann = Json::parse(R"({"id":"ann","name":"Ann"})");
    const Json bob = Json::parse(R"({"id":"bob","name":"Bob"})");
    const Json cid = Json::parse(R"({"id":"cid","name":"Cid"})");
    GenFiles files{
        {"module.json", Json::parse(R"({"id":"m","maps":["world","t"]})")},
        {"maps/world.json", Json::parse(R"({"id":"world","kind":"world"})")},
        {"maps/t.json", Json{{"id", "t"}, {"name", "Brook"}, {"npcs", Json::array({ann, bob})}}},
    };
    GenRun made;
    made.id = "run_1";
    made.tool = "town";
    made.main = "maps/t.json";
    // The townsfolk run left the town as generated.
    made.items = {whole("maps/t.json", files.at("maps/t.json"))};
    GenRun folk;
    folk.id = "run_2";
    folk.tool = "folk";
    folk.main = "maps/t.json";
    // Cid was one of them, but is gone since.
    folk.items = {entity("maps/t.json", "npcs", ann), entity("maps/t.json", "npcs", bob),
                  entity("maps/t.json", "npcs", cid)};
    // The finisher put one more.
    const Json dan = Json::parse(R"({"id":"dan","name":"Dan"})");
    files["maps/t.json"]["npcs"].push_back(dan);
    made.items.front().hash = jsonHash(files.at("maps/t.json"));
    GenRun finish;
    finish.id = "run_3";
    finish.tool = "finish";
    finish.items = {entity("maps/t.json", "npcs", dan)};
    kestrune::GenRecord record;
    record.runs = {made, folk, finish};
    files["generator.json"] = record.toJson();

    for (const bool writtenAgain : {true, false}) {
        SCOPED_TRACE(writtenAgain ? "written again" : "taken away");
        GenWork work(filesOf(files), "", Json::object(), 1, "town");
        work.removeRun(made, writtenAgain ? std::set<std::string>{"maps/t.json"} : std::set<std::string>{});
        EXPECT_EQ(work.log(), (std::vector<std::string>{"Took away with the old files what later runs had added to "
                                                         "them: 2 by Generate townsfolk (maps/t.json); 1 by Finish my "
                                                         "adventure (maps/t.json)."}));
    }
}

// A town made again with another name and seed gives its townsfolk new
// ids; a person of the old town whom a staying file names comes into the new
// town under their id, as they were but for where they stand: on a free
// walkable cell of the new town. The notes name them, and the module loads
// without an error.
TEST(GenWorkRemoval, APersonOfATownMadeAgainWhomAStayingFileNamesComesIntoTheNewTown) {
    const GenFiles made = withTown();
    const std::string town = "brammoor";
    const Json& old = made.at("maps/brammoor.json");
    std::string person;
    for (const Json& npc : old.at("npcs")) {
        if (!npc.contains("shop") && !npc.contains("guard")) person = npc.at("id");
    }
    ASSERT_TRUE(person.starts_with("brammoor_")) << person;
    const Json was = *personIn(old, person);

    struct Case {
        const char* what;
        Json topic;
        const char* cutscenes = nullptr;
    };
    const Case cases[] = {
        {"joining", Json{{"words", {"come"}}, {"text", "Go on."}, {"actions", {Json{{"join", person}}}}}},
        {"in the party", Json{{"words", {"friend"}}, {"text", "Hello."}, {"if", "in_party(\"" + person + "\")"}}},
        {"taken off the map", Json{{"words", {"go"}}, {"text", "Off."}, {"actions", {Json{{"remove_npc", person}}}}}},
        {"acting in a cut-scene", nullptr,
         R"({"cutscenes":[{"id":"farewell","stage":{"map":"hand","x":1,"y":1},
            "actors":[{"id":"guest","npc":"PERSON","x":1,"y":1}],"steps":[{"say":"guest","text":"Bye."}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenFiles files = made;
        addHandMade(files, c.topic);
        if (c.cutscenes != nullptr) {
            std::string text = c.cutscenes;
            text.replace(text.find("PERSON"), 6, person);
            files["cutscenes.json"] = Json::parse(text);
        }
        ASSERT_EQ(loadErrors(files), std::vector<std::string>{});

        GenFiles after;
        const kestrune::GenResult result = townAgain(files, town, &after);
        EXPECT_EQ(loadErrors(after), std::vector<std::string>{});
        const Json& now = after.at("maps/brammoor.json");
        EXPECT_EQ(now.at("name"), "Oakhollow");
        const Json* carried = personIn(now, person);
        ASSERT_NE(carried, nullptr);
        Json moved = was;
        moved["x"] = carried->at("x");
        moved["y"] = carried->at("y");
        EXPECT_EQ(*carried, moved);
        EXPECT_TRUE(standsFree(after, now, *carried));
        // No one else of the old town came along.
        for (const Json& npc : old.at("npcs")) {
            const std::string id = npc.at("id");
            if (id != person && id.starts_with("brammoor_") && !npc.contains("shop")) {
                EXPECT_EQ(personIn(now, id), nullptr) << id;
            }
        }
        EXPECT_NE(std::find(result.notes.begin(), result.notes.end(),
                            "Kept what the files that stay still use: " + person + " (maps/brammoor.json)."),
                  result.notes.end())
            << ::testing::PrintToString(result.notes);
    }

    // Named by nothing, nobody of the old town comes along.
    GenFiles files = made;
    addHandMade(files, nullptr);
    GenFiles after;
    const kestrune::GenResult result = townAgain(files, town, &after);
    EXPECT_EQ(personIn(after.at("maps/brammoor.json"), person), nullptr);
    EXPECT_TRUE(result.notes.empty()) << ::testing::PrintToString(result.notes);
}

// A carried person keeps what they name in turn: a keeper their shop. The
// new town's own keeper of that kind takes another id, so both stand there.
TEST(GenWorkRemoval, ACarriedKeeperKeepsTheirShop) {
    GenFiles files = withTown();
    const std::string keeper = "brammoor_weapons_keeper";
    ASSERT_NE(personIn(files.at("maps/brammoor.json"), keeper), nullptr);
    addHandMade(files, Json{{"words", {"come"}}, {"text", "Go on."}, {"actions", {Json{{"join", keeper}}}}});
    GenFiles after;
    const kestrune::GenResult result = townAgain(files, "brammoor", &after);
    EXPECT_EQ(loadErrors(after), std::vector<std::string>{});
    const Json& now = after.at("maps/brammoor.json");
    ASSERT_NE(personIn(now, keeper), nullptr);
    EXPECT_EQ(personIn(now, keeper)->at("shop"), "brammoor_weapons");
    ASSERT_NE(personIn(now, keeper + "_2"), nullptr);
    EXPECT_EQ(personIn(now, keeper + "_2")->at("shop"), "brammoor_weapons_2");
    EXPECT_EQ(result.notes.front(), "Kept what the files that stay still use: " + keeper +
                                        " (maps/brammoor.json); brammoor_weapons (shops.json).");
}

// A person owed to a file that the run wrote with someone of their id
// already does not come a second time; nor into a file the run left alone.
TEST(GenWorkRemoval, AFileWithSomeoneOfTheIdAlreadyKeepsItsOwn) {
    GenFiles files = withTown();
    const std::string keeper = "brammoor_inn_keeper";
    addHandMade(files, Json{{"words", {"come"}}, {"text", "Go on."}, {"actions", {Json{{"join", keeper}}}}});
    const kestrune::GenRecord record = kestrune::GenRecord::fromJson(files.at("generator.json"));
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written" : "left alone");
        GenWork work(std::make_shared<const GenFiles>(files), "", Json::object(), 2, "town");
        work.removeRun(*record.runFor("maps/brammoor.json"), {"maps/brammoor.json"});
        EXPECT_EQ(work.log(), std::vector<std::string>{"Kept what the files that stay still use: " + keeper +
                                                       " (maps/brammoor.json); brammoor_inn (shops.json)."});
        const Json other{{"id", keeper}, {"name", "Someone Else"}, {"x", 3}, {"y", 3}};
        if (written) work.putFile("maps/brammoor.json", Json{{"id", "brammoor"}, {"npcs", Json::array({other})}});
        const GenFiles after = applied(files, work.finish("Generate town"));
        const Json& map = after.at("maps/brammoor.json");
        EXPECT_EQ(std::count_if(map.at("npcs").begin(), map.at("npcs").end(),
                                [&](const Json& npc) { return npc.at("id") == keeper; }),
                  1);
        if (written) {
            EXPECT_EQ(*personIn(map, keeper), other);
        }
    }
}

// A place kept because a staying file named one of its people is judged
// again when the next run of the same file is taken away: once nothing names
// it, it goes with what it kept and what later runs put into it, and the
// notes say so. While it is still named it stays.
TEST(GenWorkRemoval, WhatAnEarlierRunKeptGoesOnceNothingNamesIt) {
    const Json join = Json::parse(R"({"id":"hand","npcs":[{"id":"guide","topics":[{"words":["come"],
        "actions":[{"join":"keeper"}]}]}]})");
    const Made made = madeModule(join);
    kestrune::GenRecord first;
    first.runs = {made.run};
    GenFiles files = made.files;
    files["generator.json"] = first.toJson();

    // The world made again keeps inner and its keeper's shop for the join.
    GenWork again(filesOf(files), "", Json::object(), 2, "world");
    again.removeRun(made.run, {"maps/world.json"});
    again.putFile("maps/world.json", Json::parse(R"({"id":"world","kind":"world","entrances":[]})"));
    files = applied(files, again.finish("Generate world", std::string("maps/world.json")));
    // The finisher then put a person into inner.
    GenWork finish(filesOf(files), "", Json::object(), 3, "finish");
    finish.putEntity("maps/inner.json", "npcs", Json{{"id", "dan"}, {"name", "Dan"}});
    files = applied(files, finish.finish("Finish adventure"));
    const kestrune::GenRecord record = kestrune::GenRecord::fromJson(files.at("generator.json"));
    ASSERT_EQ(record.runs.size(), 3u);
    EXPECT_EQ(record.runs[0].items.size(), 2u) << "inner and the forge, kept";

    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "still named" : "named by nothing");
        GenFiles now = files;
        if (!named) now["maps/hand.json"] = Json::parse(R"({"id":"hand"})");
        GenWork third(filesOf(now), "", Json::object(), 4, "world");
        const int count = third.removeRun(*record.runFor("maps/world.json"), {"maps/world.json"});
        if (named) {
            EXPECT_EQ(count, 0);
            EXPECT_NE(third.read("maps/inner.json"), nullptr);
            EXPECT_EQ(third.log(), (std::vector<std::string>{"Kept what the files that stay still use: inner "
                                                              "(maps/inner.json); forge (shops.json)."}));
        } else {
            EXPECT_EQ(count, 2);
            EXPECT_EQ(third.read("maps/inner.json"), nullptr);
            EXPECT_TRUE(third.read("shops.json")->at("shops").empty());
            EXPECT_EQ(third.read("module.json")->at("maps"), Json::parse(R"(["world","hand"])"));
            EXPECT_EQ(third.log(),
                      (std::vector<std::string>{
                          "Took away what earlier runs had kept, which nothing uses now: inner (maps/inner.json); "
                          "forge (shops.json).",
                          "Took away with the old files what later runs had added to them: 1 by Finish my adventure "
                          "(maps/inner.json)."}));
        }
    }
}

// A person a later townsfolk run added, whom a staying file names, comes
// into the new town still recorded as that run made them, and the count of
// what went with the old town leaves them out.
TEST(GenWorkRemoval, ACarriedPersonOfALaterRunStaysThatRunsAndIsNotCountedAsGone) {
    GenFiles files = withTown();
    GenWork folk(std::make_shared<const GenFiles>(files), "", Json::object(), 9, "folk");
    ASSERT_EQ(kestrune::populateTown(folk, "brammoor", 3, "", {}), 3);
    files = applied(files, folk.finish("Generate 3 townsfolk", std::string("maps/brammoor.json")));
    kestrune::GenRecord record = kestrune::GenRecord::fromJson(files.at("generator.json"));
    ASSERT_EQ(record.runs.size(), 2u);
    const GenItem added = record.runs[1].items.front();
    // As if the run had put them on the town's way in, where nobody of the
    // new town may stand: they must move.
    Json& town = files["maps/brammoor.json"];
    for (Json& npc : town["npcs"]) {
        if (npc["id"] != *added.id) continue;
        npc["x"] = town["start"]["x"];
        npc["y"] = town["start"]["y"];
        record.runs[1].items.front().hash = jsonHash(npc);
    }
    record.runs[0].items.front().hash = jsonHash(town);
    files["generator.json"] = record.toJson();
    addHandMade(files, Json{{"words", {"come"}}, {"text", "Go on."}, {"actions", {Json{{"join", *added.id}}}}});

    GenFiles after;
    const kestrune::GenResult result = townAgain(files, "brammoor", &after);
    EXPECT_EQ(loadErrors(after), std::vector<std::string>{});
    const Json* carried = personIn(after.at("maps/brammoor.json"), *added.id);
    ASSERT_NE(carried, nullptr);
    EXPECT_NE(Json({carried->at("x"), carried->at("y")}), Json({town["start"]["x"], town["start"]["y"]}));
    EXPECT_TRUE(standsFree(after, after.at("maps/brammoor.json"), *carried));
    EXPECT_EQ(result.notes.back(), "Took away with the old files what later runs had added to them: 2 by Generate "
                                   "townsfolk (maps/brammoor.json).");
    const kestrune::GenRecord now = kestrune::GenRecord::fromJson(after.at("generator.json"));
    const auto match = now.find("maps/brammoor.json", std::string("npcs"), *added.id);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->run->tool, "folk");
    EXPECT_FALSE(kestrune::GenRecord::edited(*match->item, kestrune::lookupIn(after)));
}

// The same for a world made again over a person that the author put on it:
// the world run, and the adventure's, write their world map again as a town
// run writes its town.
TEST(GenWorkRemoval, APersonOfAWorldMadeAgainWhomAStayingFileNamesComesIntoTheNewWorld) {
    kestrune::WorldParams params;
    params.id = "world";
    params.width = 32;
    params.height = 32;
    params.towns = 1;
    params.dungeons = 0;
    const auto makeWorld = [&](const GenFiles& files, int64_t seed) {
        GenWork work(std::make_shared<const GenFiles>(files), "", Json::object(), seed, "world");
        if (const auto recorded = files.find("generator.json"); recorded != files.end()) {
            const kestrune::GenRecord record = kestrune::GenRecord::fromJson(recorded->second);
            work.removeRun(*record.runFor("maps/world.json"), {"maps/world.json"});
        }
        kestrune::generateWorld(work, params);
        return work.finish("Generate world", std::string("maps/world.json"));
    };
    GenFiles files = applied(genModule(), makeWorld(genModule(), 7));
    Json& world = files["maps/world.json"];
    const Json hermit{{"id", "hermit"}, {"name", "Hermit"}, {"x", world["start"]["x"]}, {"y", world["start"]["y"]}};
    world["npcs"].push_back(hermit);
    addHandMade(files, Json{{"words", {"come"}}, {"text", "Go on."}, {"actions", {Json{{"join", "hermit"}}}}});
    ASSERT_EQ(loadErrors(files), std::vector<std::string>{});

    const kestrune::GenResult result = makeWorld(files, 8);
    const GenFiles after = applied(files, result);
    EXPECT_EQ(loadErrors(after), std::vector<std::string>{});
    const Json* carried = personIn(after.at("maps/world.json"), "hermit");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->at("name"), "Hermit");
    EXPECT_TRUE(standsFree(after, after.at("maps/world.json"), *carried));
    EXPECT_NE(std::find(result.notes.begin(), result.notes.end(),
                        "Kept what the files that stay still use: hermit (maps/world.json)."),
              result.notes.end())
        << ::testing::PrintToString(result.notes);
}
