/*
 * Turns the JSON of one cut-scene into what the page shows, and turns clicks on the stage into
 * document edits. build() reads the scene afresh and fills steps_, state_, grid_ and the actor ids
 * for the current step_; the getters then answer from these members and from the scene itself.
 * steps_ holds pointers rather than copies of the JSON, so after an edit build() has to run before
 * the steps are read again. Edits go through the session by JSON path, and click() leaves the
 * members as they are until the next build().
 */
#include "kestrune_editor/ui/map/cutscene_editor_model.hpp"

#include <algorithm>
#include <cmath>

#include "kestrune_editor/doc/module_templates.hpp"
#include "kestrune_editor/doc/references.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/map/grid_page_model.hpp"
#include "kestrune_engine/data/cutscene_def.hpp"
#include "kestrune_engine/data/game_module.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

namespace kestrune {

using validator_json::member;

namespace {

// Null is accepted, so that the result of member() can be passed straight in. A value of another
// type counts as no text, since get<std::string>() would throw on it.
std::optional<std::string> textOf(const Json* value) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Treats "" like a missing value: an empty map id leaves the stage to its arena, and an empty
// sprite falls through to the npc or monster.
std::optional<std::string> nonEmptyTextOf(const Json* value) {
    auto text = textOf(value);
    if (text && text->empty()) return std::nullopt;
    return text;
}

} // namespace

// The build here makes the getters usable before the first paint. The position starts at 0, before
// the first step.
CutsceneEditorModel::CutsceneEditorModel(EditorSession& session, JsonPath path, Play onPlay, Message onMessage)
    : session_(session), path_(std::move(path)), onPlay_(std::move(onPlay)), onMessage_(std::move(onMessage)) {
    build();
}

// Looked up by path at each call, so it follows edits. When the scene has been removed or is not
// an object, the empty object lets the callers run on without null checks.
const Json& CutsceneEditorModel::scene() const {
    const Json* value = session_.document().get(path_);
    return value != nullptr && value->is_object() ? *value : emptyJsonObject();
}

const Json& CutsceneEditorModel::stage() const {
    const Json* value = member(scene(), "stage");
    return value != nullptr && value->is_object() ? *value : emptyJsonObject();
}

// Tells only that a map is named, not that its file exists. A stage naming a missing map therefore
// has no grid; it does not fall back to the arena.
bool CutsceneEditorModel::mapStage() const { return nonEmptyTextOf(member(stage(), "map")).has_value(); }

const Json* CutsceneEditorModel::stageMapFile() const {
    const auto id = nonEmptyTextOf(member(stage(), "map"));
    if (!id) return nullptr;
    // The stage names a map by id: it is looked up among the document's
    // parsed files, never opened as a path.
    const Json* content = session_.document().file("maps/" + *id + ".json");
    // A file whose root is not an object counts as missing.
    return content != nullptr && content->is_object() ? content : nullptr;
}

// A map wins when the stage names both a map and an arena.
std::optional<GridEdit> CutsceneEditorModel::readGrid() const {
    if (mapStage()) {
        const Json* map = stageMapFile();
        if (map == nullptr) return std::nullopt;
        // At the map's own size, as the map page reads it.
        return GridEdit::fromJson(*map, wholeNumberAt(*map, "width"), wholeNumberAt(*map, "height"));
    }
    const Json* arenaId = member(stage(), "arena");
    if (arenaId == nullptr) return std::nullopt;
    const Json* arenas = session_.document().get(JsonPath("arenas.json", {std::string("arenas")}));
    for (const Json* arena : jsonObjects(arenas)) {
        const Json* id = member(*arena, "id");
        // The ids are compared as JSON values, so they need not be texts. The first arena that
        // matches is taken, and it is read at the fixed 11 × 11 size, while a map brings its own
        // width and height.
        if (id != nullptr && jsonEquals(*id, *arenaId)) return GridEdit::fromJson(*arena, 11, 11);
    }
    return std::nullopt;
}

// The order counts: stepCount() reads steps_, so the steps come before the clamp, and the state is
// worked out for the clamped step.
void CutsceneEditorModel::build() {
    const Json& s = scene();
    steps_ = sceneSteps(s);
    // Steps may have gone since the last build: position 5 in a scene cut to 3 steps becomes 3.
    // The count itself is a valid position, the end after the last step.
    step_ = std::clamp<int64_t>(step_, 0, stepCount());
    state_ = sceneStateAt(s, step_);
    grid_ = readGrid();
    actorIds_.clear();
    for (const Json* entry : jsonObjects(member(s, "actors"))) {
        // An actor without a text id cannot be chosen, so it is left out of the list.
        if (auto id = textOf(member(*entry, "id"))) actorIds_.push_back(*id);
    }
    // The choice is kept while the actor still exists. Otherwise the first actor takes over, and
    // with no actors nothing is chosen.
    if (actor_ && std::find(actorIds_.begin(), actorIds_.end(), *actor_) == actorIds_.end()) actor_.reset();
    if (!actor_ && !actorIds_.empty()) actor_ = actorIds_.front();
}

// At the first position the step stays, but the build still runs and picks up changes to the
// document.
void CutsceneEditorModel::previous() {
    if (canPrevious()) --step_;
    build();
}

void CutsceneEditorModel::next() {
    if (canNext()) ++step_;
    build();
}

// Rounds before limiting: in a scene of 3 steps, 1.6 gives position 2 and 7.0 gives 3, the end.
void CutsceneEditorModel::setStep(double value) {
    if (!std::isfinite(value)) return;
    // The inner clamp keeps the value within what llround can return as an integer; the outer one
    // fits it to the steps.
    step_ = std::clamp<int64_t>(static_cast<int64_t>(std::llround(std::clamp(value, 0.0, 1e9))), 0, stepCount());
    build();
}

// step_ counts from 0 and the text from 1: position 1 reads "before step 2".
std::string CutsceneEditorModel::sliderLabel() const {
    return step_ < stepCount() ? "before step " + std::to_string(step_ + 1) : "the end";
}

std::string CutsceneEditorModel::stepText() const {
    const int64_t n = stepCount();
    if (step_ < n) return "Step " + std::to_string(step_ + 1) + " of " + std::to_string(n);
    return "End (" + std::to_string(n) + " steps)";
}

// An unknown id is ignored, so actor_ stays one of actorIds_.
void CutsceneEditorModel::chooseActor(const std::string& id) {
    if (std::find(actorIds_.begin(), actorIds_.end(), id) != actorIds_.end()) actor_ = id;
}

// The factors 1.25 and 0.8 undo each other: 44 grows to 55 and shrinks back to 44. At a limit they
// do not: 96 stays 96 on zooming in, and the next step out gives 76.8.
void CutsceneEditorModel::zoomIn() { cellSize_ = std::clamp(cellSize_ * 1.25, 16.0, 96.0); }
void CutsceneEditorModel::zoomOut() { cellSize_ = std::clamp(cellSize_ * 0.8, 16.0, 96.0); }

std::optional<std::string> CutsceneEditorModel::playId() const { return textOf(member(scene(), "id")); }

void CutsceneEditorModel::play() {
    const auto id = playId();
    if (!id) return;
    // The id goes to the engine as an argument of its own; one that is not a
    // plain id (such as one starting with "-") could be read as an option.
    if (!isValidId(*id)) {
        // The message callback defaults to null, and calling an empty std::function would throw.
        if (onMessage_) {
            onMessage_("Cannot play the cut-scene: its id \"" + *id +
                       "\" is not a valid id (a lowercase letter, then lowercase letters, digits and _).");
        }
        return;
    }
    if (onPlay_) onPlay_(*id);
}

// With a camera, its square sits in the middle of the window, at view square 5: for a camera at x
// = 20, view squares 0 to 10 show world squares 15 to 25. Without one, view and world squares are
// the same.
Cell CutsceneEditorModel::toWorld(Cell view) const {
    if (!state_.camera) return view;
    return Cell{view.x + state_.camera->x - 5, view.y + state_.camera->y - 5};
}

// The inverse of toWorld(). With the camera at x = 20, world square 25 is view square 10, and 26
// would be 11, which is out of view.
std::optional<Cell> CutsceneEditorModel::viewOf(Cell world) const {
    const Cell view = state_.camera ? Cell{world.x - state_.camera->x + 5, world.y - state_.camera->y + 5} : world;
    if (view.x < 0 || view.y < 0 || view.x >= kViewSize || view.y >= kViewSize) return std::nullopt;
    return view;
}

// The state's tiles are keyed by world square as "x,y", such as "3,4". They win over the grid,
// which holds the stage as its file has it.
std::optional<std::string> CutsceneEditorModel::tileAt(Cell view) const {
    const Cell world = toWorld(view);
    auto changed = state_.tiles.find(std::to_string(world.x) + "," + std::to_string(world.y));
    if (changed != state_.tiles.end()) return changed->second;
    if (grid_) return grid_->idAt(world.x, world.y);
    return std::nullopt;
}

// Position n stands before steps_[n], so the index needs no shift. At the end there is no next
// step and the result is null.
const Json* CutsceneEditorModel::nextStep() const {
    if (step_ < 0 || step_ >= stepCount()) return nullptr;
    return steps_[static_cast<std::size_t>(step_)];
}

// Empty both at the end of the scene and for a step in which no verb is found; the callers treat
// the two alike.
std::optional<std::string> CutsceneEditorModel::nextVerb() const {
    const Json* step = nextStep();
    if (step == nullptr) return std::nullopt;
    const auto verb = CutsceneDef::stepVerbOf(*step);
    return verb ? std::optional<std::string>(std::string(*verb)) : std::nullopt;
}

// Tries the actor's own sprite first, then the npc, then the monster, and ends at "party". The npc
// is searched through the maps of the whole module, not just the stage map, and the first person
// with the id wins.
std::string CutsceneEditorModel::actorSprite(const Json& actor) const {
    if (auto sprite = nonEmptyTextOf(member(actor, "sprite"))) return *sprite;
    const GameModule* module = session_.references().module();
    // Without a module the npc and monster ids cannot be looked up, and the actor falls back to
    // "party".
    if (module != nullptr) {
        if (auto npc = textOf(member(actor, "npc"))) {
            for (const auto& [mapId, map] : module->maps()) {
                for (const NpcDef& person : map.npcs) {
                    if (person.id == *npc) return person.sprite;
                }
            }
        }
        if (auto monster = textOf(member(actor, "monster"))) {
            if (const MonsterDef* def = module->monsters().find(*monster)) return def->sprite;
        }
    }
    return "party";
}

// Puts the drawing together from state_ and the current JSON without changing the model. The walk
// is filled in only when the next step is a move and its actor is in the state.
StageView CutsceneEditorModel::view() const {
    StageView out;
    const Json& s = scene();
    const std::vector<const Json*> actorJson = jsonObjects(member(s, "actors"));
    const Json* step = nextStep();
    if (step != nullptr && nextVerb() == "move") {
        if (auto id = textOf(member(*step, "move"))) {
            if (const ActorView* walker = state_.actor(*id)) {
                out.pathFrom = Cell{walker->x, walker->y};
                const Json* walk = member(*step, "path");
                // A move without a path yet still sets pathFrom, and a null value stands in for
                // the path.
                out.path = pathCells(*out.pathFrom, walk != nullptr ? *walk : Json());
            }
        }
    }
    const Json* npcFlag = member(stage(), "npcs");
    // The type is checked before get<bool>(), which would throw on a text or number. Anything but
    // true leaves the people of the map out.
    if (mapStage() && npcFlag != nullptr && npcFlag->is_boolean() && npcFlag->get<bool>()) {
        if (const Json* map = stageMapFile()) {
            for (const Json* person : jsonObjects(member(*map, "npcs"))) {
                const auto x = wholeNumberAt(*person, "x");
                const auto y = wholeNumberAt(*person, "y");
                if (!x || !y) continue;
                const Json* id = member(*person, "id");
                // A person who plays in the scene is drawn once, as the actor.
                const bool acting = id != nullptr && std::any_of(actorJson.begin(), actorJson.end(), [&](const Json* a) {
                    const Json* npc = member(*a, "npc");
                    return npc != nullptr && jsonEquals(*npc, *id);
                });
                if (acting) continue;
                out.npcs.push_back({Cell{*x, *y},
                                    textOf(member(*person, "sprite")).value_or("party"),
                                    textOf(id).value_or("")});
            }
        }
    }
    for (const ActorView& actor : state_.actors) {
        if (actor.visible) {
            // The same entry a click moves: the last with the id.
            const auto entry = sceneActorEntry(s, actor.id);
            // An actor in the state without an entry in the scene is still drawn, with the "party"
            // sprite.
            const Json* object = entry ? &s.at("actors").at(static_cast<std::size_t>(*entry)) : nullptr;
            out.actors.push_back({Cell{actor.x, actor.y}, object != nullptr ? actorSprite(*object) : "party", actor.id});
        } else {
            out.hiddenActors.push_back({Cell{actor.x, actor.y}, std::string(), actor.id});
        }
    }
    // The chosen actor is marked only before the first step, the position at which click() can
    // move its start.
    if (step_ == 0 && actor_) {
        if (const ActorView* chosen = state_.actor(*actor_)) out.chosen = *chosen;
    }
    return out;
}

// The next step decides what a click does: a move extends or shortens its path, a place step gets
// its target square, and otherwise, before the first step, the chosen actor's start moves.
// Elsewhere a click changes nothing.
void CutsceneEditorModel::click(Cell view) {
    if (view.x < 0 || view.y < 0 || view.x >= kViewSize || view.y >= kViewSize) return;
    const Cell world = toWorld(view);
    const Json& s = scene();
    const Json* step = nextStep();
    const std::optional<std::string> verb = nextVerb();
    // step_ is an index into steps_, while the edit needs the step's index in the JSON array, so
    // the one is translated into the other.
    const auto position = sceneStepPosition(s, step_);
    if (step != nullptr && position) {
        const JsonPath stepPath = path_.child(std::string("steps")).child(*position);
        if (verb == "move") {
            const Json* who = member(*step, "move");
            const ActorView* walker = who->is_string() ? state_.actor(who->get<std::string>()) : nullptr;
            if (walker == nullptr) return;
            const Json* walk = member(*step, "path");
            // A path that is missing or not a text counts as empty, so the click begins a new one.
            const Json current = walk != nullptr && walk->is_string() ? *walk : Json("");
            if (auto walked = clickPath(Cell{walker->x, walker->y}, current, world)) {
                session_.set(stepPath.child(std::string("path")), *walked);
            }
            // Returns even when the click changed nothing. Falling through at position 0 would
            // move the chosen actor's start instead.
            return;
        }
        if (verb == "place") {
            if (!member(*step, "place")->is_string()) return;
            // Both coordinates are set in one group, so that they form a single edit.
            session_.group("Place actor", [&] {
                session_.set(stepPath.child(std::string("x")), world.x);
                session_.set(stepPath.child(std::string("y")), world.y);
            });
            return;
        }
    }
    if (step_ != 0 || !actor_) return;
    const auto entry = sceneActorEntry(s, *actor_);
    if (!entry) return;
    const JsonPath actorPath = path_.child(std::string("actors")).child(*entry);
    session_.group("Move actor", [&] {
        session_.set(actorPath.child(std::string("x")), world.x);
        session_.set(actorPath.child(std::string("y")), world.y);
    });
}

std::string CutsceneEditorModel::nextLine() const {
    const Json* step = nextStep();
    return step == nullptr ? std::string("End") : "Next: " + stepSummary(*step);
}

std::optional<std::string> CutsceneEditorModel::lastLine() const {
    if (!state_.line) return std::nullopt;
    return "Last line: " + *state_.line;
}

// Checks the cases in the same order as click(): when the very first step is a move, the hint
// speaks of walking and not of the chosen actor.
std::string CutsceneEditorModel::hint() const {
    const Json* step = nextStep();
    if (step == nullptr) return "The scene ends here; then its \"Then\" actions run.";
    const auto verb = nextVerb();
    if (verb == "move") return "Click the squares to walk; click the previous square to take a step back.";
    if (verb == "place") {
        const Json* who = member(*step, "place");
        // A target that is not a text is shown as compact JSON.
        return "Click the square to put " + (who->is_string() ? who->get<std::string>() : compactText(*who)) + " on.";
    }
    if (step_ == 0) return "Click a square to put the chosen actor there.";
    return {};
}

std::string CutsceneEditorModel::title() const {
    return "Cut-scene " + textOf(member(scene(), "id")).value_or("");
}

} // namespace kestrune
