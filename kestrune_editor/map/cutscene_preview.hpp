#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/map/grid_edit.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// One actor on the stage: its square and whether it is seen.
struct ActorView {
    std::string id;
    int64_t x = 0;
    int64_t y = 0;
    bool visible = true;
};

// How the stage stands before a step of a cut-scene.
struct SceneState {
    // How many steps were applied: the number (from 0) of the next step.
    int64_t step = 0;
    // By actor id, in the order the ids first appear in "actors".
    std::vector<ActorView> actors;
    // The square the 11 × 11 view is centred on; none without a stage map.
    std::optional<Cell> camera;
    // Squares re-tiled by earlier steps: "x,y" to tile id.
    std::map<std::string, std::string> tiles;
    std::optional<std::string> portrait;
    // The last line said or narrated.
    std::optional<std::string> line;

    // The actor with the id; null when the scene has none.
    const ActorView* actor(const std::string& id) const;
};

// The entries of a JSON list that are objects, in order; empty for anything
// that is not a list.
std::vector<const Json*> jsonObjects(const Json* list);

// The scene's steps: the object entries of "steps".
std::vector<const Json*> sceneSteps(const Json& scene);
// The position in the whole "steps" list of step number `number` (counting
// only the object entries); none past the end.
std::optional<int64_t> sceneStepPosition(const Json& scene, int64_t number);

// The entry of "actors" that stands for an actor id. The scene may list an
// id twice; the later entry replaces the earlier one, as the game does, so
// the preview shows it and clicks move it. Returns its position in the whole
// "actors" list; none when no object entry has that id.
std::optional<int64_t> sceneActorEntry(const Json& scene, const std::string& id);

// The stage before step k (clamped to 0 … the number of steps).
SceneState sceneStateAt(const Json& scene, int64_t k);

// One line of English for a step object.
std::string stepSummary(const Json& step);

// The letters N, E, S and W of a walk path, upper-cased, in order; empty
// when the path is not a text.
std::vector<char> pathLetters(const Json& path);
// The square reached after each letter (the start itself not included).
std::vector<Cell> pathCells(Cell start, const Json& path);
// The square reached after the last letter; the start without letters.
Cell pathEnd(Cell start, const Json& path);
// The walk after a click on a square next to its end: one step more, or one
// step back when the click is on the square the last step came from; none
// when the click changes nothing. Always upper-case letters only.
std::optional<std::string> clickPath(Cell start, const Json& path, Cell click);

} // namespace kestrune
