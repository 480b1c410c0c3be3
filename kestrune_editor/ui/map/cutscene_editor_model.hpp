#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/doc/json_path.hpp"
#include "kestrune_editor/map/cutscene_preview.hpp"
#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class EditorSession;

// What the stage shows, in world squares: the people of the stage map, the
// actors seen and hidden, the walk of the next step and the chosen actor.
struct StageView {
    struct Figure {
        Cell at;
        std::string sprite;
        std::string id;
    };
    std::vector<Figure> npcs;
    std::vector<Figure> actors;
    std::vector<Figure> hiddenActors;
    std::vector<Cell> path;
    std::optional<Cell> pathFrom;
    std::optional<ActorView> chosen;
};

// The cut-scene page without its widgets: the step the stage stands before,
// the chosen actor, the zoom, what the stage and status lines show, and the
// edits that clicks on the stage make through the session.
class CutsceneEditorModel {
public:
    // Starts a play test of the cut-scene with this id.
    using Play = std::function<void(const std::string& id)>;
    using Message = std::function<void(const std::string& text)>;

    // The stage is an 11 × 11 window.
    static constexpr int64_t kViewSize = 11;

    CutsceneEditorModel(EditorSession& session, JsonPath path, Play onPlay, Message onMessage = nullptr);

    const JsonPath& path() const { return path_; }
    // The scene object, else an empty object.
    const Json& scene() const;
    // The scene's stage object, else an empty object.
    const Json& stage() const;
    bool mapStage() const;
    // The tiles of the stage map (looked up in the document by the map's id)
    // or of the stage arena; none without either. Read at every build.
    const std::optional<GridEdit>& grid() const { return grid_; }

    // Called before every paint: clamps the step and settles the chosen actor.
    void build();
    const SceneState& state() const { return state_; }

    // --- Toolbar.
    int64_t stepCount() const { return static_cast<int64_t>(steps_.size()); }
    int64_t step() const { return step_; }
    void previous();
    void next();
    // The slider's value, rounded to the nearest position.
    void setStep(double value);
    bool canPrevious() const { return step_ > 0; }
    bool canNext() const { return step_ < stepCount(); }
    // "before step 2" or "the end".
    std::string sliderLabel() const;
    // "Step 2 of 3" or "End (3 steps)".
    std::string stepText() const;
    const std::vector<std::string>& actorIds() const { return actorIds_; }
    const std::optional<std::string>& actor() const { return actor_; }
    void chooseActor(const std::string& id);
    // The "Place:" drop-down shows only before the first step.
    bool showsActorChoice() const { return step_ == 0 && !actorIds_.empty(); }
    double cellSize() const { return cellSize_; }
    void zoomIn();
    void zoomOut();
    // The scene's id when it is a text: the play button shows only then.
    std::optional<std::string> playId() const;
    // Plays the scene; an id the engine could take for something else than
    // an id is refused with a message.
    void play();

    // --- Stage.
    Cell toWorld(Cell view) const;
    // The view square showing a world square; none out of view.
    std::optional<Cell> viewOf(Cell world) const;
    std::optional<std::string> tileAt(Cell view) const;
    StageView view() const;
    // A primary press on a view square.
    void click(Cell view);

    // --- Status lines and inspector.
    std::string nextLine() const;
    std::optional<std::string> lastLine() const;
    std::string hint() const;
    std::string title() const;

private:
    const Json* nextStep() const;
    std::optional<std::string> nextVerb() const;
    std::string actorSprite(const Json& actor) const;
    const Json* stageMapFile() const;
    std::optional<GridEdit> readGrid() const;

    EditorSession& session_;
    JsonPath path_;
    Play onPlay_;
    Message onMessage_;

    int64_t step_ = 0;
    std::optional<std::string> actor_;
    double cellSize_ = 44;

    std::vector<const Json*> steps_;
    std::vector<std::string> actorIds_;
    SceneState state_;
    std::optional<GridEdit> grid_;
};

} // namespace kestrune
