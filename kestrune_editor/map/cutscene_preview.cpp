/*
 * Works out what a cutscene looks like after a number of its steps, and describes steps and
 * walking paths as text for the editor. sceneStateAt sets up the actors and the camera from the
 * scene, then replays the steps in order on a Stage, so each state is computed from the start and
 * nothing is kept between calls. Steps are numbered among the objects of the "steps" list only,
 * and sceneStepPosition turns such a number back into a list position. The path functions share
 * pathLetters, so the preview, the drawn cells and click editing read a path the same way.
 */
#include "kestrune_editor/map/cutscene_preview.hpp"

#include <algorithm>

#include "kestrune_engine/data/cutscene_def.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

// Safe to call on any JSON value: null means that the object or the key is missing. A key that is
// present with a JSON null gives a pointer to that null, and callers such as the "portrait" branch
// of say rely on the difference.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// An actor's or the stage's cell, read as the loader reads a position (an
// unreadable one is 0, as the game plays it).
int64_t wholeOr0(const Json& object, const char* key) { return wholeNumberAt(object, key).value_or(0); }

// A step's cell, as the game's scene player and the module check read a
// step: JSON whole numbers only (a step's 3.0 is refused there, and the
// player moves nothing for it).
std::optional<Cell> wholeCell(const Json* object) {
    if (object == nullptr) return std::nullopt;
    const Json* x = member(*object, "x");
    const Json* y = member(*object, "y");
    if (x == nullptr || y == nullptr || !isWholeNumber(*x) || !isWholeNumber(*y)) return std::nullopt;
    return Cell{wholeNumber(*x), wholeNumber(*y)};
}

std::optional<std::string> nonEmptyText(const Json* value) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    std::string text = value->get<std::string>();
    if (text.empty()) return std::nullopt;
    return text;
}

// A value as a summary writes it: a text as it stands, anything else as
// compact JSON, an absent value as "null".
std::string written(const Json* value) {
    if (value == nullptr) return "null";
    if (value->is_string()) return value->get<std::string>();
    return compactText(*value);
}

// Rows count downwards, so north lowers y and south raises it. Nothing keeps the cell inside a
// map.
Cell go(Cell cell, char letter) {
    switch (letter) {
    case 'N': return Cell{cell.x, cell.y - 1};
    case 'E': return Cell{cell.x + 1, cell.y};
    case 'S': return Cell{cell.x, cell.y + 1};
    case 'W': return Cell{cell.x - 1, cell.y};
    default: return cell;
    }
}

std::string shortened(const Json& step) {
    const Json* text = member(step, "text");
    std::string line = text != nullptr && text->is_string() ? text->get<std::string>() : std::string();
    for (char& c : line) {
        if (c == '\n') c = ' ';
    }
    // Length is measured in UTF-16 units, not bytes, so accented letters do not shorten the line
    // early. A text of 48 units stays whole, while one of 49 becomes its first 47 units and the
    // ellipsis, 48 in all.
    const std::u16string units = toUtf16(line);
    if (units.size() <= 48) return line;
    return fromUtf16(units.substr(0, 47)) + "…";
}

// The working state of a replay. Actors and portraits must be filled in before the first apply,
// because steps only change actors that exist and never add one.
struct Stage {
    SceneState state;
    // Each actor's own portrait by id, used when that actor speaks in a step without a "portrait"
    // key. It stays apart from state.portrait, which is the one on show now.
    std::map<std::string, std::optional<std::string>> portraits;

    ActorView* actor(const Json* id) {
        if (id == nullptr || !id->is_string()) return nullptr;
        const std::string name = id->get<std::string>();
        for (ActorView& view : state.actors) {
            if (view.id == name) return &view;
        }
        return nullptr;
    }

    // Expects an object, as jsonObjects delivers. A step with an unknown verb changes nothing, and
    // neither do verbs without a branch here, such as wait, sound and music. Steps that name an
    // unknown actor are skipped in the same way.
    void apply(const Json& step) {
        const auto verb = CutsceneDef::stepVerbOf(step);
        if (!verb) return;
        const std::string key(*verb);
        const Json* value = member(step, key.c_str());
        if (key == "move") {
            if (ActorView* view = actor(value)) {
                // Only the end of the walk matters for the state. An actor at (2, 3) with the path
                // "EES" ends on (4, 4), and a missing path reads as null and leaves it in place.
                const Cell end = pathEnd(Cell{view->x, view->y}, step.value("path", Json()));
                view->x = end.x;
                view->y = end.y;
            }
        } else if (key == "show" || key == "hide") {
            if (ActorView* view = actor(value)) view->visible = key == "show";
        } else if (key == "place") {
            ActorView* view = actor(value);
            if (auto cell = wholeCell(&step); view != nullptr && cell) {
                view->x = cell->x;
                view->y = cell->y;
            }
        } else if (key == "portrait") {
            // An empty text, or anything that is no string, takes the portrait away.
            state.portrait = nonEmptyText(value);
        } else if (key == "set_tile") {
            const Json* tile = value != nullptr ? member(*value, "tile") : nullptr;
            if (auto cell = wholeCell(value); cell && tile != nullptr && tile->is_string()) {
                // Keyed by "x,y", so a later tile on the same cell replaces the earlier one.
                state.tiles[std::to_string(cell->x) + "," + std::to_string(cell->y)] = tile->get<std::string>();
            }
        } else if (key == "camera") {
            // Moves a camera only if the scene already has one, which it gets from a stage with a
            // map.
            if (auto cell = wholeCell(value); cell && state.camera) state.camera = *cell;
        } else if (key == "say") {
            // A "portrait" key on the step wins, even when its value is empty and so clears the
            // picture. Without the key, a speaking actor brings its own portrait, or none if it
            // has none. A speaker who is no actor leaves the current portrait as it is.
            if (const Json* portrait = member(step, "portrait")) {
                state.portrait = nonEmptyText(portrait);
            } else if (const ActorView* view = actor(value)) {
                state.portrait = portraits[view->id];
            }
            std::string line;
            if (auto speaker = nonEmptyText(value)) line = *speaker + ": ";
            const Json* text = member(step, "text");
            if (text != nullptr && text->is_string()) line += text->get<std::string>();
            // No other verb touches the line, so it stays in the state until the next say step.
            state.line = std::move(line);
        } else if (key == "together") {
            // The inner steps are applied one after another, so if two of them change the same
            // thing, the later one decides the result. An inner together goes through the same
            // call again.
            for (const Json* inner : jsonObjects(value)) apply(*inner);
        }
    }
};

} // namespace

// The pointer goes into this state's own list, so the state must be kept for as long as the result
// is used.
const ActorView* SceneState::actor(const std::string& id) const {
    for (const ActorView& view : actors) {
        if (view.id == id) return &view;
    }
    return nullptr;
}

// The results point into the given list, which must outlive them and not be edited meanwhile.
// Entries that are no objects are dropped, so an index here can be lower than the position in the
// list.
std::vector<const Json*> jsonObjects(const Json* list) {
    std::vector<const Json*> out;
    if (list == nullptr || !list->is_array()) return out;
    for (const Json& entry : *list) {
        if (entry.is_object()) out.push_back(&entry);
    }
    return out;
}

std::vector<const Json*> sceneSteps(const Json& scene) { return jsonObjects(member(scene, "steps")); }

// For steps [object, 5, object], number 1 gives position 2, because the 5 takes no number. A
// negative number or one past the last step gives none.
std::optional<int64_t> sceneStepPosition(const Json& scene, int64_t number) {
    const Json* steps = member(scene, "steps");
    if (steps == nullptr || !steps->is_array() || number < 0) return std::nullopt;
    int64_t seen = 0;
    for (std::size_t i = 0; i < steps->size(); ++i) {
        if (!(*steps)[i].is_object()) continue;
        if (seen == number) return static_cast<int64_t>(i);
        ++seen;
    }
    return std::nullopt;
}

std::optional<int64_t> sceneActorEntry(const Json& scene, const std::string& id) {
    const Json* actors = member(scene, "actors");
    if (actors == nullptr || !actors->is_array() || id.empty()) return std::nullopt;
    std::optional<int64_t> found;
    for (std::size_t i = 0; i < actors->size(); ++i) {
        const Json* actorId = member((*actors)[i], "id");
        if (actorId != nullptr && actorId->is_string() && actorId->get<std::string>() == id) {
            // The search goes on after a match, so the last entry with the id wins, as it does
            // when sceneStateAt replaces a repeated actor.
            found = static_cast<int64_t>(i);
        }
    }
    return found;
}

// k is how many steps have been played: 0 is the opening picture, and the state after the step
// numbered 0 needs k = 1.
SceneState sceneStateAt(const Json& scene, int64_t k) {
    Stage stage;
    SceneState& state = stage.state;
    for (const Json* entry : jsonObjects(member(scene, "actors"))) {
        const auto id = nonEmptyText(member(*entry, "id"));
        if (!id) continue;
        ActorView view{*id, wholeOr0(*entry, "x"), wholeOr0(*entry, "y"), true};
        const Json* hidden = member(*entry, "hidden");
        // Only a JSON true hides the actor; a 1 or the text "true" leaves it visible.
        view.visible = !(hidden != nullptr && hidden->is_boolean() && hidden->get<bool>());
        // A repeated id replaces the earlier entry but keeps its place.
        bool replaced = false;
        for (ActorView& existing : state.actors) {
            if (existing.id == *id) {
                existing = view;
                replaced = true;
            }
        }
        if (!replaced) state.actors.push_back(view);
        stage.portraits[*id] = nonEmptyText(member(*entry, "portrait"));
    }
    const Json* stageJson = member(scene, "stage");
    if (stageJson != nullptr && stageJson->is_object()) {
        const Json* map = member(*stageJson, "map");
        // The camera starts on the stage's cell only if "map" is present and not null. Without it,
        // later camera steps have no effect.
        if (map != nullptr && !map->is_null()) state.camera = Cell{wholeOr0(*stageJson, "x"), wholeOr0(*stageJson, "y")};
    }
    const std::vector<const Json*> steps = sceneSteps(scene);
    // A k below 0 counts as 0 and one beyond the end as all steps; state.step reports the number
    // really used.
    const int64_t n = std::clamp<int64_t>(k, 0, static_cast<int64_t>(steps.size()));
    for (int64_t i = 0; i < n; ++i) stage.apply(*steps[static_cast<std::size_t>(i)]);
    state.step = n;
    return state;
}

std::string stepSummary(const Json& step) {
    const auto verb = CutsceneDef::stepVerbOf(step);
    if (!verb) return "(unknown step)";
    const std::string key(*verb);
    const Json* value = member(step, key.c_str());
    // Reads a field of the verb's own value, for verbs whose value is an object. A missing field,
    // or a value that is no object, is written as "null".
    auto part = [&](const char* name) { return written(value != nullptr ? member(*value, name) : nullptr); };
    if (key == "say") {
        std::string quoted = "\"";
        quoted += shortened(step);
        quoted += '"';
        if (value != nullptr && value->is_string() && value->get<std::string>().empty()) return "Narration: " + quoted;
        return written(value) + ": " + quoted;
    }
    if (key == "move") {
        const Json* path = member(step, "path");
        return written(value) + " walks " + (path != nullptr ? written(path) : std::string());
    }
    if (key == "wait") return "Pause " + written(value) + " ms";
    if (key == "show") return "Show " + written(value);
    if (key == "hide") return "Hide " + written(value);
    if (key == "place") {
        return "Put " + written(value) + " on (" + written(member(step, "x")) + "," + written(member(step, "y")) + ")";
    }
    if (key == "portrait") {
        if (value != nullptr && value->is_string() && value->get<std::string>().empty()) return "Hide the portrait";
        return "Portrait " + written(value);
    }
    if (key == "sound") return "Sound " + written(value);
    if (key == "music") return "Music " + written(value);
    if (key == "set_tile") return "Tile " + part("tile") + " at (" + part("x") + "," + part("y") + ")";
    if (key == "camera") return "Camera to (" + part("x") + "," + part("y") + ")";
    // together
    std::string out = "Together: ";
    bool first = true;
    // Describes each inner step with this same function, so a show of "mira" and a wait of 500
    // read "Together: Show mira + Pause 500 ms".
    for (const Json* inner : jsonObjects(value)) {
        if (!first) out += " + ";
        out += stepSummary(*inner);
        first = false;
    }
    return out;
}

// Lower case is accepted and any other character is skipped, so "n2 e" gives N and E. A value that
// is no text gives an empty path.
std::vector<char> pathLetters(const Json& path) {
    std::vector<char> out;
    if (!path.is_string()) return out;
    for (char c : path.get_ref<const std::string&>()) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper == 'N' || upper == 'E' || upper == 'S' || upper == 'W') out.push_back(upper);
    }
    return out;
}

// One cell per letter, without the start cell: from (2, 3), "EES" gives (3, 3), (4, 3) and (4, 4).
std::vector<Cell> pathCells(Cell start, const Json& path) {
    std::vector<Cell> out;
    Cell at = start;
    for (char letter : pathLetters(path)) {
        at = go(at, letter);
        out.push_back(at);
    }
    return out;
}

Cell pathEnd(Cell start, const Json& path) {
    const std::vector<Cell> cells = pathCells(start, path);
    return cells.empty() ? start : cells.back();
}

// Edits a path by a click beside its end. From (2, 3) with "EE" the end is (4, 3): a click on (4,
// 2) gives "EEN", one on (3, 3) gives "E", and one on (6, 3) or on the end itself gives none. The
// returned path has capital letters only, without the characters that pathLetters skips.
std::optional<std::string> clickPath(Cell start, const Json& path, Cell click) {
    const std::vector<char> letters = pathLetters(path);
    const std::vector<Cell> cells = pathCells(start, path);
    const Cell end = cells.empty() ? start : cells.back();
    char direction = 0;
    for (char letter : {'N', 'E', 'S', 'W'}) {
        if (go(end, letter) == click) {
            direction = letter;
            break;
        }
    }
    if (direction == 0) return std::nullopt;
    // With a single letter the cell before the end is the start itself, which is not in cells.
    const Cell previous = cells.size() >= 2 ? cells[cells.size() - 2] : start;
    // Stepping back must be tested before a letter is added, or the click would append the
    // opposite direction. Undoing the only letter returns an empty text, which is a valid path and
    // not the same as none.
    if (!letters.empty() && previous == click) return std::string(letters.begin(), letters.end() - 1);
    std::string out(letters.begin(), letters.end());
    out += direction;
    return out;
}

} // namespace kestrune
