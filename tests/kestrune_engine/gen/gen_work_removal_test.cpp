// Taking an earlier run away: the places that stay lead into or name, and
// what the notes say of places and of later runs' things that go.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/content_hash.hpp"
#include "kestrune_engine/gen/gen_record.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

using kestrune::GenFiles;
using kestrune::GenItem;
using kestrune::GenRun;
using kestrune::GenWork;
using kestrune::Json;
using kestrune::jsonHash;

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
