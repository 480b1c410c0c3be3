/*
 * Checks the model behind the editor's cutscene preview. A scene is JSON with a stage, actors and
 * steps, and sceneStateAt replays the steps from the beginning to give the actors, camera, changed
 * tiles, spoken line and portrait at a chosen point. Other functions turn a click into a walking
 * path, describe a step in one line and lead from what is shown back to the entry in the JSON.
 * Broken entries are skipped or read as defaults, so a half-written scene can still be shown.
 */
#include "kestrune_editor/map/cutscene_preview.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

Json J(const char* text) { return Json::parse(text); }

TEST(CutscenePreview, ClickPathExtendsStepsBackAndRefuses) {
    // An expected value of nothing means that the click is refused, which differs from an empty
    // string, the valid path of an actor that stays where it is.
    struct Row {
        const char* path;
        Cell click;
        std::optional<std::string> expected;
    };
    // All paths start at (2, 2), and N lowers y. The path "n e" ends at (3, 1), so a click on (4,
    // 1) adds an E and the result is cleaned up to NEE. After NS the actor is back at the start,
    // and a click on (2, 1), the cell before it, removes the S instead of adding another N. Clicks
    // on the end itself or on a diagonal cell are refused, and the unknown letter x is dropped.
    const Row rows[] = {
        {"", {2, 1}, "N"},        {"N", {2, 2}, ""},       {"n e", {4, 1}, "NEE"}, {"N", {3, 2}, std::nullopt},
        {"NS", {2, 1}, "N"},      {"N", {2, 1}, std::nullopt}, {"", {2, 2}, std::nullopt}, {"x", {1, 2}, "W"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(clickPath(Cell{2, 2}, Json(row.path), row.click), row.expected) << row.path;
    }
    // The first example in the brief: a click on the start itself with N walks back.
    EXPECT_EQ(clickPath(Cell{2, 2}, Json("N"), Cell{2, 2}), "");
    // A path that isn't a string counts as empty, so the walk ends where it starts.
    EXPECT_EQ(pathEnd(Cell{2, 2}, Json(7)), (Cell{2, 2}));
    // The starting cell is not part of the list, only the cells stepped on.
    EXPECT_EQ(pathCells(Cell{2, 2}, Json("n e")), (std::vector<Cell>{{2, 1}, {3, 1}}));
}

TEST(CutscenePreview, StageBeforeAStep) {
    const Json scene = J(R"({
        "stage": {"map": "town", "x": 3, "y": 4},
        "actors": [{"id": "hero", "x": 1, "y": 1, "portrait": "hero_face"}, {"id": "guard", "x": "2", "hidden": true},
                   {"id": ""}, "junk"],
        "steps": [{"move": "hero", "path": "EE"}, "junk", {"show": "guard"}, {"camera": {"x": 9, "y": 9}},
                  {"set_tile": {"x": 3, "y": 7, "tile": "door"}}, {"say": "hero", "text": "Hello"},
                  {"say": "", "text": "Later", "portrait": ""},
                  {"together": [{"move": "guard", "path": "S"}, {"place": "guard", "x": 8, "y": 8}]},
                  {"place": "ghost", "x": 1, "y": 1}, {"place": "hero", "x": 2.5, "y": 1}, {"show": "hero", "hide": "hero"}]})");
    EXPECT_EQ(sceneSteps(scene).size(), 10u);
    // A step below zero is raised to 0, the stage before anything has happened. Of four actor
    // entries two remain, as the empty id and the plain string are dropped, and guard's x falls
    // back to 0 because "2" is a string.
    const SceneState start = sceneStateAt(scene, -3);
    EXPECT_EQ(start.step, 0);
    ASSERT_EQ(start.actors.size(), 2u);
    EXPECT_EQ(start.actors[1].x, 0);
    EXPECT_FALSE(start.actors[1].visible);
    EXPECT_EQ(start.camera, (Cell{3, 4}));

    // Step 5 means that the first five valid steps have been played, with the junk entry not
    // counted. The hero has walked EE from x = 1 to 3, and the line of the fifth step brings in
    // the portrait from the hero's actor entry.
    const SceneState said = sceneStateAt(scene, 5);
    EXPECT_EQ(said.actor("hero")->x, 3);
    EXPECT_TRUE(said.actor("guard")->visible);
    EXPECT_EQ(said.camera, (Cell{9, 9}));
    EXPECT_EQ(said.tiles.at("3,7"), "door");
    EXPECT_EQ(said.line, "hero: Hello");
    EXPECT_EQ(said.portrait, "hero_face");

    // A number past the end is lowered to the 10 valid steps. The last three of them change
    // nothing: ghost is no actor, 2.5 is no cell, and a step with both show and hide has no clear
    // kind, so the hero stays visible at x = 3.
    const SceneState end = sceneStateAt(scene, 99);
    EXPECT_EQ(end.step, 10);
    EXPECT_EQ(end.line, "Later");
    // The narration carries an empty portrait of its own, which clears the picture. Narration
    // without that key leaves it, as a later test shows.
    EXPECT_EQ(end.portrait, std::nullopt);
    EXPECT_EQ(end.actor("guard")->x, 8);
    EXPECT_EQ(end.actor("guard")->y, 8);
    EXPECT_EQ(end.actor("hero")->x, 3);
    EXPECT_TRUE(end.actor("hero")->visible);

    // An arena stage has no camera, whatever the steps say.
    const Json arena = J(R"({"stage": {"arena": "pit"}, "steps": [{"camera": {"x": 1, "y": 1}}]})");
    EXPECT_EQ(sceneStateAt(arena, 1).camera, std::nullopt);
    EXPECT_EQ(sceneStateAt(J(R"({"steps": 5})"), 5).step, 0);
}

TEST(CutscenePreview, ActorsAndTheStageStandWhereTheGameReadsThem) {
    // The loader reads an actor's and the stage's 2.0 as 2, and gives 0 for
    // what it refuses ("expected an integer"); the scene player moves an
    // actor only for a step's whole numbers, as the module check asks.
    const Json scene = J(R"({"stage": {"map": "town", "x": 3.0, "y": 4.0},
        "actors": [{"id": "hero", "x": 2.0, "y": 1.0}, {"id": "ghost", "x": 2.5, "y": 1e300}],
        "steps": [{"place": "hero", "x": 5.0, "y": 5}]})");
    const SceneState start = sceneStateAt(scene, 0);
    EXPECT_EQ(start.camera, (Cell{3, 4}));
    EXPECT_EQ((Cell{start.actor("hero")->x, start.actor("hero")->y}), (Cell{2, 1}));
    EXPECT_EQ((Cell{start.actor("ghost")->x, start.actor("ghost")->y}), (Cell{0, 0}));
    const SceneState placed = sceneStateAt(scene, 1);
    // The step gives x as 5.0, which is not stored as a whole number, so the hero stays at (2, 1)
    // although y alone would be valid.
    EXPECT_EQ((Cell{placed.actor("hero")->x, placed.actor("hero")->y}), (Cell{2, 1}));
}

TEST(CutscenePreview, PortraitRulesOfSayingLines) {
    const Json scene = J(R"({"actors": [{"id": "ann", "portrait": "ann_face"}, {"id": "bob"}],
        "steps": [{"say": "ann", "text": "a"}, {"say": "", "text": "b"}, {"say": "bob", "text": "c"}]})");
    EXPECT_EQ(sceneStateAt(scene, 2).portrait, "ann_face");  // narration leaves it
    EXPECT_EQ(sceneStateAt(scene, 3).portrait, std::nullopt);  // bob has none
}

TEST(CutscenePreview, RepeatedActorIdsFollowTheLaterEntry) {
    const Json scene = J(R"({"actors": [{"id": "hero", "x": 1, "y": 1}, {"id": "guard"}, {"id": "hero", "x": 7, "y": 7}]})");
    const SceneState state = sceneStateAt(scene, 0);
    // The two hero entries become one actor, which keeps the place of the first in the list but
    // takes the cell of the later one.
    ASSERT_EQ(state.actors.size(), 2u);
    EXPECT_EQ(state.actors[0].id, "hero");
    EXPECT_EQ(state.actors[0].x, 7);
    // The entry a click moves is the one the preview shows.
    EXPECT_EQ(sceneActorEntry(scene, "hero"), 2);
    EXPECT_EQ(sceneActorEntry(scene, "guard"), 1);
    EXPECT_EQ(sceneActorEntry(scene, "ghost"), std::nullopt);
}

TEST(CutscenePreview, Summaries) {
    // Texts of up to 48 characters are shown in full. A text of 49 is cut to 47 with an ellipsis
    // added, which again makes 48.
    const std::string text48(48, 'a');
    const std::string text49(49, 'b');
    struct Row {
        Json step;
        std::string expected;
    };
    // Some keys win over others: a step with say and move is summed up as speech, whereas show
    // together with hide is unknown. Missing values are written as null rather than hidden, line
    // breaks become spaces, and a together step skips entries that aren't objects and joins the
    // rest with a plus sign.
    const Row rows[] = {
        {J(R"({"say": "", "text": "Once upon a time..."})"), "Narration: \"Once upon a time...\""},
        {J(R"({"say": "hero", "text": "Hi\nthere", "move": "x"})"), "hero: \"Hi there\""},
        {Json{{"say", ""}, {"text", text48}}, "Narration: \"" + text48 + "\""},
        {Json{{"say", "x"}, {"text", text49}}, "x: \"" + std::string(47, 'b') + "…\""},
        {J(R"({"move": "hero", "path": "NE"})"), "hero walks NE"},
        {J(R"({"move": "hero"})"), "hero walks "},
        {J(R"({"wait": 500})"), "Pause 500 ms"},
        {J(R"({"show": "a"})"), "Show a"},
        {J(R"({"hide": "a"})"), "Hide a"},
        {J(R"({"place": "guard", "x": 1, "y": 1})"), "Put guard on (1,1)"},
        {J(R"({"place": "guard", "x": 1})"), "Put guard on (1,null)"},
        {J(R"({"portrait": ""})"), "Hide the portrait"},
        {J(R"({"portrait": "face"})"), "Portrait face"},
        {J(R"({"sound": "boom"})"), "Sound boom"},
        {J(R"({"music": "tune"})"), "Music tune"},
        {J(R"({"set_tile": {"x": 2, "y": 3, "tile": "door"}})"), "Tile door at (2,3)"},
        {J(R"({"set_tile": 4})"), "Tile null at (null,null)"},
        {J(R"({"camera": {"x": 0, "y": 0}})"), "Camera to (0,0)"},
        {J(R"({"together": [{"show": "a"}, 3, {"wait": 1}]})"), "Together: Show a + Pause 1 ms"},
        {J(R"({"show": "a", "hide": "a"})"), "(unknown step)"},
        {J(R"({"text": "x"})"), "(unknown step)"},
    };
    for (const Row& row : rows) EXPECT_EQ(stepSummary(row.step), row.expected) << compactText(row.step);
}

TEST(CutscenePreview, StepPositionsCountOnlyObjects) {
    const Json scene = J(R"({"steps": [1, {"wait": 1}, "x", {"wait": 2}]})");
    // Turns the number of a shown step into its index in the stored array. The first object stands
    // at index 1 and the second at 3, because the number and the string between them are skipped
    // but still take up a place.
    EXPECT_EQ(sceneStepPosition(scene, 0), 1);
    EXPECT_EQ(sceneStepPosition(scene, 1), 3);
    EXPECT_EQ(sceneStepPosition(scene, 2), std::nullopt);
}

} // namespace
} // namespace kestrune
