/*
 * Tests CutsceneEditorModel by stepping through small scenes, clicking on the stage and reading
 * back the JSON and the undo labels. The current step decides what a click means: a move step
 * edits the walk, a place step sets the target, and another kind of step takes a click for the
 * chosen actor only when it is the first. On a map stage clicks are in view cells around the
 * camera, while the document uses world cells. Fixture collects the played ids and the messages
 * from the model's two callbacks.
 */
#include "kestrune_editor/ui/map/cutscene_editor_model.hpp"

#include <gtest/gtest.h>

#include "kestrune_editor/schema/entity_specs.hpp"
#include "tests/kestrune_editor/ui/forms/form_test_support.hpp"

namespace kestrune {
namespace {

using testing::FormSession;

Json J(const char* text) { return Json::parse(text); }

const JsonPath scenePath("cutscenes.json", {std::string("cutscenes"), int64_t{0}});

// Adds the scene and the arena pit to the shared form module, which also brings the map town used
// below. Only pit's first row is stored, with wall at (0, 0).
ModuleDocument::FileTable sceneModule(const Json& scene) {
    ModuleDocument::FileTable files = testing::formModule();
    files.emplace_back("cutscenes.json", Json{{"cutscenes", Json::array({scene})}});
    files.emplace_back("arenas.json", J(R"({"arenas": [{"id": "pit", "legend": {".": "grass", "#": "wall"},
                                             "rows": ["#.........."]}]})"));
    return files;
}

// The model is built on the session and declared after it, so it is destroyed first. The callbacks
// hold this, so a fixture has to stay where it was constructed.
struct Fixture {
    explicit Fixture(const Json& scene) : session(sceneModule(scene)) {
        session.validate();
        model = std::make_unique<CutsceneEditorModel>(
            *session, scenePath, [this](const std::string& id) { played.push_back(id); },
            [this](const std::string& text) { messages.push_back(text); });
    }
    // Takes a dotted path below the scene and turns a part that starts with a digit into an array
    // index: actors.1.x becomes the keys actors, 1 and x. An empty path gives the scene itself,
    // and an object key that starts with a digit cannot be reached.
    std::string at(const std::string& keys) const {
        JsonPath p = scenePath;
        std::size_t start = 0;
        while (start < keys.size()) {
            const std::size_t dot = keys.find('.', start);
            const std::string key = keys.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!key.empty() && key[0] >= '0' && key[0] <= '9') {
                p = p.child(int64_t{std::stoll(key)});
            } else {
                p = p.child(key);
            }
            // The loop has to stop here: npos + 1 wraps to 0, and it would start over without end.
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return session.at(p);
    }
    void click(Cell view) {
        model->click(view);
        model->build();
    }
    std::optional<std::string> lastStep() { return session->history().undoLabel(); }

    FormSession session;
    std::unique_ptr<CutsceneEditorModel> model;
    std::vector<std::string> played;
    std::vector<std::string> messages;
};

TEST(CutsceneEditorModel, NewSceneMovesTheHeroBeforeTheFirstStep) {
    Fixture f(cutsceneSpec().create("intro"));
    EXPECT_EQ(f.model->stepText(), "Step 1 of 1");
    EXPECT_EQ(f.model->nextLine(), "Next: Narration: \"Once upon a time...\"");
    EXPECT_EQ(f.model->hint(), "Click a square to put the chosen actor there.");
    EXPECT_EQ(f.model->actor(), "hero");
    EXPECT_TRUE(f.model->showsActorChoice());
    EXPECT_EQ(f.model->state().camera, (Cell{0, 0}));
    // The camera cell is drawn in the middle of the 11 by 11 view. World is view minus 5 here, so
    // the click on (0, 0) below writes (-5, -5).
    EXPECT_EQ(f.model->viewOf(Cell{0, 0}), (Cell{5, 5}));
    EXPECT_EQ(f.model->tileAt(Cell{0, 0}), std::nullopt);  // no map grid: black
    EXPECT_EQ(f.model->title(), "Cut-scene intro");
    f.click({0, 0});
    EXPECT_EQ(f.lastStep(), "Move actor");
    // Both coordinates land in one undo step, and the actor's other keys stay.
    EXPECT_EQ(f.at("actors.0"), R"({"id":"hero","party":"leader","x":-5,"y":-5})");
    f.click({11, 0});  // outside the stage
    EXPECT_EQ(f.lastStep(), "Move actor");
    EXPECT_EQ(f.session.steps(), 1);
}

TEST(CutsceneEditorModel, SliderTextsAndEnds) {
    Fixture f(J(R"({"id": "s", "steps": [{"wait": 1}, {"wait": 2}, {"wait": 3}]})"));
    std::vector<std::string> labels, texts;
    // Three steps have four positions: one before each step, and the end at 3.
    for (int k = 0; k <= 3; ++k) {
        // The slider's fraction is dropped, so 2.3 shows position 2.
        f.model->setStep(k + 0.3);
        labels.push_back(f.model->sliderLabel());
        texts.push_back(f.model->stepText());
        EXPECT_EQ(f.model->canPrevious(), k > 0);
        EXPECT_EQ(f.model->canNext(), k < 3);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"before step 1", "before step 2", "before step 3", "the end"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"Step 1 of 3", "Step 2 of 3", "Step 3 of 3", "End (3 steps)"}));
    EXPECT_EQ(f.model->nextLine(), "End");
    EXPECT_EQ(f.model->hint(), "The scene ends here; then its \"Then\" actions run.");
    // At the end there is nowhere to go, so the position stays 3.
    f.model->next();
    EXPECT_EQ(f.model->step(), 3);
    // Deleting steps elsewhere pulls the step back at the next build.
    f.session->remove(scenePath.child(std::string("steps")).child(int64_t{2}));
    f.model->build();
    // Two steps are left, so position 3 becomes 2, the new end.
    EXPECT_EQ(f.model->step(), 2);
}

TEST(CutsceneEditorModel, ClicksLayAWalkOnAnArenaStage) {
    // The path is in lowercase with a space, yet it is read as north and then east: (2, 2), (2,
    // 1), (3, 1). This stage has no camera, and its view cells are the arena's own cells.
    Fixture f(J(R"({"id": "s", "stage": {"arena": "pit"}, "actors": [{"id": "hero", "x": 2, "y": 2}],
                    "steps": [{"move": "hero", "path": "n e"}]})"));
    EXPECT_EQ(f.model->state().camera, std::nullopt);
    EXPECT_EQ(f.model->tileAt(Cell{0, 0}), "wall");
    EXPECT_EQ(f.model->tileAt(Cell{1, 0}), "grass");
    const StageView view = f.model->view();
    EXPECT_EQ(view.pathFrom, (Cell{2, 2}));
    EXPECT_EQ(view.path, (std::vector<Cell>{{2, 1}, {3, 1}}));
    EXPECT_EQ(f.model->hint(), "Click the squares to walk; click the previous square to take a step back.");
    f.click({4, 1});
    // (4, 1) is next to the end of the walk and adds an E; the path is written back in capitals
    // without spaces.
    EXPECT_EQ(f.at("steps.0.path"), "\"NEE\"");
    EXPECT_EQ(f.lastStep(), "Set cutscenes[0].steps[0].path");
    f.click({3, 1});
    EXPECT_EQ(f.at("steps.0.path"), "\"NE\"");
    const int steps = f.session.steps();
    f.click({3, 1});  // the end of the walk itself
    // The walk ends at (3, 1), two cells away from this one.
    f.click({1, 1});  // not next to the end
    EXPECT_EQ(f.session.steps(), steps);
    // Although this is the first step, the clicks went to the walk and not to the actor's starting
    // place.
    EXPECT_EQ(f.at("actors.0"), R"({"id":"hero","x":2,"y":2})");
}

TEST(CutsceneEditorModel, PlaceStepsTakeBothCoordinatesAsOneStep) {
    // The 5 is not a step: it is left out of the count but keeps its place in the list, so the
    // place step is the second of two and is stored at index 2.
    Fixture f(J(R"({"id": "s", "actors": [{"id": "guard"}],
                    "steps": [5, {"say": "", "text": "x"}, {"place": "guard", "x": 1, "y": 1}]})"));
    EXPECT_EQ(f.model->stepCount(), 2);
    f.model->next();
    EXPECT_EQ(f.model->nextLine(), "Next: Put guard on (1,1)");
    EXPECT_EQ(f.model->hint(), "Click the square to put guard on.");
    EXPECT_FALSE(f.model->showsActorChoice());
    EXPECT_EQ(f.model->view().chosen, std::nullopt);
    f.click({4, 4});
    // Both coordinates change and are grouped; the next click keeps x 4 and so writes y alone,
    // under the plain label.
    EXPECT_EQ(f.lastStep(), "Place actor");
    EXPECT_EQ(f.at("steps.2"), R"({"place":"guard","x":4,"y":4})");
    f.click({4, 7});
    EXPECT_EQ(f.lastStep(), "Set cutscenes[0].steps[2].y");
    // A step that is neither move nor place, after the first, takes no clicks.
    Fixture g(J(R"({"id": "s", "actors": [{"id": "a"}], "steps": [{"wait": 1}, {"wait": 2}]})"));
    g.model->next();
    const int steps = g.session.steps();
    g.click({1, 1});
    EXPECT_EQ(g.session.steps(), steps);
}

TEST(CutsceneEditorModel, RepeatedActorIdsAreShownAndMovedAsOne) {
    Fixture f(J(R"({"id": "s", "actors": [{"id": "hero", "x": 1, "y": 1, "sprite": "first"},
                                           {"id": "hero", "x": 6, "y": 6, "sprite": "second"}],
                    "steps": [{"wait": 1}]})"));
    // The later entry with a repeated id wins: one hero is drawn, at (6, 6) and with the second
    // sprite.
    const StageView before = f.model->view();
    ASSERT_EQ(before.actors.size(), 1u);
    EXPECT_EQ(before.actors[0].at, (Cell{6, 6}));
    EXPECT_EQ(before.actors[0].sprite, "second");
    f.click({3, 4});
    // The entry that moved is the one drawn, so the stage follows the click.
    EXPECT_EQ(f.at("actors.1.x"), "3");
    EXPECT_EQ(f.at("actors.0.x"), "1");
    EXPECT_EQ(f.model->view().actors[0].at, (Cell{3, 4}));
}

TEST(CutsceneEditorModel, StageMapIsLookedUpInTheDocument) {
    Fixture f(J(R"({"id": "s", "stage": {"map": "town", "x": 1, "y": 1, "npcs": true},
                    "actors": [{"id": "a", "npc": "ann", "x": 0, "y": 0}, {"id": "b", "hidden": true}]})"));
    // The camera at world (1, 1) puts that cell at view (5, 5); view (0, 0) is then world (-4,
    // -4), outside the map.
    EXPECT_EQ(f.model->tileAt(Cell{5, 5}), "grass");  // world (1, 1)
    EXPECT_EQ(f.model->tileAt(Cell{0, 0}), std::nullopt);
    const StageView view = f.model->view();
    ASSERT_EQ(view.npcs.size(), 1u);  // ann plays in the scene: drawn once, as the actor
    EXPECT_EQ(view.npcs[0].id, "bob");
    EXPECT_EQ(view.npcs[0].sprite, "party");
    // A hidden actor is listed apart from the drawn ones.
    ASSERT_EQ(view.hiddenActors.size(), 1u);
    EXPECT_EQ(view.hiddenActors[0].id, "b");
    ASSERT_EQ(view.actors.size(), 1u);
    EXPECT_EQ(view.actors[0].sprite, "npc_villager");  // the loaded module's person

    // A map id that reads as a path finds no file of the document.
    Fixture g(J(R"({"id": "s", "stage": {"map": "../maps/town"}})"));
    EXPECT_FALSE(g.model->grid().has_value());
}

TEST(CutsceneEditorModel, TheStageMapsPeopleStandWhereTheGameReadsThem) {
    Fixture f(J(R"({"id": "s", "stage": {"map": "town", "x": 1, "y": 1, "npcs": true}})"));
    // At 2.0 a person stands on cell 2; at 2.5 on none ("expected an integer").
    f.session->set(JsonPath("maps/town.json", {std::string("npcs")}),
                   J(R"([{"id": "ann", "x": 2.0, "y": 1.0}, {"id": "bob", "x": 2.5, "y": 1}])"));
    const StageView view = f.model->view();
    ASSERT_EQ(view.npcs.size(), 1u);
    EXPECT_EQ(view.npcs[0].id, "ann");
    // The position is in world cells, not in view cells around the camera at (1, 1).
    EXPECT_EQ(view.npcs[0].at, (Cell{2, 1}));
}

TEST(CutsceneEditorModel, PlayRefusesIdsThatAreNotPlainIds) {
    struct Row {
        const char* id;
        bool plays;
    };
    // The refused ids show a leading dash, a capital, a leading digit, an empty text, a space and
    // a trailing newline.
    const Row rows[] = {{"intro", true}, {"act_2", true}, {"--help", false}, {"Intro", false},
                        {"2nd", false},  {"", false},     {"a b", false},    {"intro\n", false}};
    for (const Row& row : rows) {
        Fixture f(Json{{"id", row.id}});
        f.model->play();
        EXPECT_EQ(f.played.size(), row.plays ? 1u : 0u) << row.id;
        // A refused id gives exactly one message in place of the play call.
        EXPECT_EQ(f.messages.size(), row.plays ? 0u : 1u) << row.id;
    }
    Fixture f(Json{{"id", "-x"}});
    f.model->play();
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0],
              "Cannot play the cut-scene: its id \"-x\" is not a valid id (a lowercase letter, then lowercase letters, "
              "digits and _).");
    Fixture none(J(R"({"id": 5})"));
    EXPECT_EQ(none.model->playId(), std::nullopt);
}

TEST(CutsceneEditorModel, ZoomIsNotRounded) {
    Fixture f(J("{}"));
    for (int i = 0; i < 3; ++i) f.model->zoomIn();
    // From 44: 44 × 1.25 × 1.25 × 1.25 = 85.9375, kept exact. The next step would be about 107.4
    // and is held at 96.
    EXPECT_DOUBLE_EQ(f.model->cellSize(), 85.9375);
    f.model->zoomIn();
    f.model->zoomIn();
    EXPECT_DOUBLE_EQ(f.model->cellSize(), 96);
    Fixture g(J("{}"));
    g.model->zoomOut();
    EXPECT_DOUBLE_EQ(g.model->cellSize(), 35.2);
    for (int i = 0; i < 10; ++i) g.model->zoomOut();
    // From 35.2 the fourth further step would be about 14.4, so the size is held at 16 from there
    // on.
    EXPECT_DOUBLE_EQ(g.model->cellSize(), 16);
    // An empty scene reads as one without steps.
    EXPECT_EQ(g.model->stepText(), "End (0 steps)");
    EXPECT_EQ(g.model->title(), "Cut-scene ");
}

TEST(CutsceneEditorModel, LastLineAfterASayStep) {
    Fixture f(J(R"({"id": "s", "actors": [{"id": "hero", "portrait": "face"}], "steps": [{"say": "hero", "text": "Hello"}]})"));
    EXPECT_EQ(f.model->lastLine(), std::nullopt);
    // The say step has to be passed before its line and the speaker's portrait show up.
    f.model->next();
    EXPECT_EQ(f.model->lastLine(), "Last line: hero: Hello");
    EXPECT_EQ(f.model->state().portrait, "face");
}

} // namespace
} // namespace kestrune
