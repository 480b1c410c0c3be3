/*
 * Exercises loading a cutscene from JSON and the queries made on the loaded record. ReadFixture
 * holds a JSON literal and gathers messages under the name f.json; fromJson(f.root()) fills the
 * record and goes on reading after a problem. Bad input is therefore checked from two sides: the
 * exact messages in their order, and what the record still holds afterwards.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/cutscene_def.hpp"
#include "tests/kestrune_engine/data/read_fixture.hpp"

using namespace kestrune;
using kestrune::testing::Lines;
using kestrune::testing::ReadFixture;

TEST(CutsceneDef, StepVerbOf) {
    // The first key decides: wait is a verb, yet it is not found when the non-verb move stands
    // before it. An empty object, an unknown first key or a non-object gives no verb.
    const std::vector<std::pair<const char*, std::optional<std::string_view>>> cases = {
        {R"({"say":"hi","move":[1]})", "say"},
        {R"({"move":[1],"wait":2})", std::nullopt},
        {R"({"wait":2,"text":"x"})", "wait"},
        {R"({"together":[]})", "together"},
        {R"({"set_tile":{}})", "set_tile"},
        {R"({})", std::nullopt},
        {R"({"speak":"x"})", std::nullopt},
        {R"(["say"])", std::nullopt},
    };
    for (const auto& [json, verb] : cases) {
        EXPECT_EQ(CutsceneDef::stepVerbOf(Json::parse(json)), verb) << json;
    }
}

TEST(CutsceneDef, AllStepsOpensOneLevelOfTogether) {
    // Five steps come out of three: a together step is listed itself, followed by its object
    // children. The bare 3 is skipped without an error, the nested together stays closed, and a
    // together that is not a list is listed with nothing after it.
    ReadFixture f(R"({"id":"c","stage":{"arena":"field"},"steps":[
        {"together":[{"move":"a"},3,{"move":"b","together":[{"wait":1}]}]},
        {"wait":1},
        {"together":"no list"}]})");
    const CutsceneDef c = CutsceneDef::fromJson(f.root());
    EXPECT_TRUE(f.errors().empty());
    const auto all = c.allSteps();
    std::vector<std::string> texts;
    for (const Json* step : all) texts.push_back(step->dump());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         R"({"together":[{"move":"a"},3,{"move":"b","together":[{"wait":1}]}]})", R"({"move":"a"})",
                         R"({"move":"b","together":[{"wait":1}]})", R"({"wait":1})", R"({"together":"no list"})"}));
}

TEST(CutsceneDef, PortraitIdsInOrderOfFirstUse) {
    ReadFixture f(R"({"id":"c","stage":{"arena":"a"},
        "actors":[{"id":"x","x":0,"y":0,"sprite":"s","portrait":"king"},{"id":"y","x":0,"y":0,"sprite":"s","portrait":""},
                  {"id":"z","x":0,"y":0,"sprite":"s","portrait":"queen"}],
        "steps":[{"portrait":"jester"},{"portrait":"king"},{"together":[{"portrait":"fool"}]},{"portrait":""},{"portrait":4}]})");
    const CutsceneDef c = CutsceneDef::fromJson(f.root());
    // Actors come before steps, including steps inside together. The second king is a duplicate,
    // and the empty strings and the number 4 are not ids.
    EXPECT_EQ(c.portraitIds(), (std::vector<std::string>{"king", "queen", "jester", "fool"}));
}

TEST(CutsceneDef, ActorAndStageProblems) {
    ReadFixture f(R"({"id":"c","steps":[{"wait":1},"oops"],"actors":[
        {"id":"a","x":1,"y":1,"party":0},
        {"id":"b","x":1,"y":1,"party":"all"},
        {"id":"c","x":1,"y":1,"party":"leader","sprite":"s"},
        {"id":"d","x":1,"y":1},
        {"id":"e","x":1,"y":1,"sprite":5},
        {"id":"f","x":1,"y":1,"party":2,"name":"Sam"}],"stepMs":-5,"skippable":false})");
    const CutsceneDef c = CutsceneDef::fromJson(f.root());
    // The order is stage, actors, steps, stepMs, although steps come first in the JSON. Actor 4
    // gets two messages because its wrongly typed sprite is reported and then does not count as a
    // source.
    EXPECT_EQ(f.errors(), (Lines{"f.json: stage: stage needs exactly one of \"arena\" or \"map\"",
                                 "f.json: actors[0].party: party is \"leader\" or a member number (1, 2, ...)",
                                 "f.json: actors[1].party: party is \"leader\" or a member number (1, 2, ...)",
                                 "f.json: actors[2]: actor needs exactly one of \"sprite\", \"npc\", \"monster\" or \"party\"",
                                 "f.json: actors[3]: actor needs exactly one of \"sprite\", \"npc\", \"monster\" or \"party\"",
                                 "f.json: actors[4].sprite: expected a string",
                                 "f.json: actors[4]: actor needs exactly one of \"sprite\", \"npc\", \"monster\" or \"party\"",
                                 "f.json: steps[1]: action must be an object", "f.json: stepMs: must be >= 0 (got -5)"}));
    // Faulty actors stay in the list, so indexes still match the JSON, and party 0 keeps its
    // value. The step that is not an object is dropped, leaving one of two.
    ASSERT_EQ(c.actors.size(), 6u);
    ASSERT_NE(c.actors[0].party, nullptr);
    EXPECT_EQ(*c.actors[0].party, 0);
    EXPECT_EQ(*c.actors[5].party, 2);
    EXPECT_EQ(c.steps.size(), 1u);
    EXPECT_FALSE(c.skippable);
    EXPECT_FALSE(c.music.has_value());
}

TEST(CutsceneStage, PositionOnlyForMapStages) {
    struct Case {
        const char* json;
        std::optional<Position> at;
        Lines errors;
    };
    // The presence of map decides whether a position is read. An arena alone ignores x without
    // complaint, while arena plus map is an error but still yields the position. A missing x is
    // reported and becomes 0.
    const std::vector<Case> cases = {
        {R"({"map":"town","y":2})", Position{0, 2}, {"f.json: x: missing integer"}},
        {R"({"map":"town","x":3,"y":2})", Position{3, 2}, {}},
        {R"({"arena":"a","x":3})", std::nullopt, {}},
        {R"({"arena":"a","map":"m","x":1,"y":1})", Position{1, 1},
         {"f.json: stage needs exactly one of \"arena\" or \"map\""}},
    };
    for (const auto& c : cases) {
        ReadFixture f(c.json);
        EXPECT_EQ(CutsceneStage::fromJson(f.root()).at, c.at) << c.json;
        EXPECT_EQ(f.errors(), c.errors) << c.json;
    }
}
