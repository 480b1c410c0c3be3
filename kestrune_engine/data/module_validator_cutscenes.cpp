/*
 * Checks each cut-scene by playing it through on paper: cutscenes() works out the stage size,
 * places the actors, and passes both to steps(), which follows "place" and "move" in list order.
 * The actor positions are shared and changed on the way, so a walk is judged from where the
 * earlier steps left its actor, and the steps have to be visited in order. A "together" list is
 * checked by steps() calling itself with a shorter set of verbs. The actions after the scene go to
 * actions(), and a last pass looks for scenes that start themselves again.
 */
#include "kestrune_engine/data/module_validator.hpp"
#include "kestrune_engine/data/module_validator_json.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/data/cutscene_def.hpp"
#include "kestrune_engine/data/module_info.hpp"
#include "kestrune_engine/data/record_reads.hpp"

namespace kestrune {

namespace {

using namespace validator_json;

const std::string kFile = "cutscenes.json";

// What may play at the same time inside "together", in the order its
// messages list them.
constexpr std::array<std::string_view, 7> kTogetherVerbs = {"move",     "show",  "hide",    "place",
                                                            "portrait", "sound", "set_tile"};

// An arena, or a stage whose map is unknown, is an arena's size.
constexpr int64_t kArenaSize = 11;

const std::string kPictureIdMessage = "must be a picture id (pictures/<id>.png; a-z, 0-9, _)";

// The position an object's "x" and "y" name, when both are whole numbers.
std::optional<Position> cellOf(const Json& object) {
    const Json* x = member(object, "x");
    const Json* y = member(object, "y");
    if (!isInt(x) || !isInt(y)) return std::nullopt;
    return Position{wholeNumber(*x), wholeNumber(*y)};
}

// The whole UTF-8 character that starts at byte `at` of a valid text.
std::string_view characterAt(std::string_view text, std::size_t at) {
    // The byte at `at` has to exist. Bytes of the form 10xxxxxx continue a character: for C3 A9
    // the end moves from at + 1 to at + 2, so both bytes are returned and the message is not cut
    // inside a character.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(at, end - at);
}

// One step of a walk. Wraps instead of overflowing for a position that a
// "place" step put at the edge of the number range.
int64_t stepped(int64_t value, int64_t by) {
    // Signed overflow is undefined, unsigned is not. A step of -1 becomes 2^64 - 1, and adding
    // that to 5 wraps round to 4.
    return static_cast<int64_t>(static_cast<uint64_t>(value) + static_cast<uint64_t>(by));
}

} // namespace

// Per scene the order is stage, actors, steps, closing actions: the stage gives the size for the
// position tests, and the actors have to be placed before the steps can move them.
void ModuleValidator::cutscenes() {
    for (const auto& [id, scene] : module_.cutscenes()) {
        const std::string s = "cutscenes[" + id + "]";
        const CutsceneStage& stage = scene.stage;
        int64_t width = kArenaSize;
        int64_t height = kArenaSize;
        if (stage.arena) refAt(kFile, s + ".stage", "arena", stage.arena);
        bool knownMap = false;
        if (stage.map) {
            const MapDef* map = module_.maps().find(*stage.map);
            if (map == nullptr) {
                // A name that isMap() accepts without a record in maps() gives no message; the
                // size then stays at 11 by 11.
                if (!isMap(*stage.map)) unknown(kFile, s + ".stage.map", tableFor("map"), *stage.map);
            } else {
                knownMap = true;
                width = map->grid.width();
                height = map->grid.height();
            }
        }
        if (knownMap && stage.at) pos(kFile, s + ".stage", *stage.at, width, height);

        // Made anew for each scene, so no actor or position carries over to the next one.
        ActorPositions actors;
        for (std::size_t i = 0; i < scene.actors.size(); ++i) {
            const CutsceneActor& actor = scene.actors[i];
            // An actor without an id is passed over whole, but i still counts it, so the paths of
            // later actors keep their place in the list.
            if (actor.id.empty()) continue;
            const std::string a = s + ".actors[" + std::to_string(i) + "]";
            // The duplicate is reported and then replaces the first: with a guard at (1,1) and
            // another at (5,5), the steps go on from (5,5).
            if (actors.contains(actor.id)) err(kFile, a, "duplicate actor id " + inQuotes(actor.id));
            actors[actor.id] = actor.at;
            pos(kFile, a, actor.at, width, height);
            refAt(kFile, a, "npc", actor.npc);
            refAt(kFile, a, "monster", actor.monster);
            // Only a number above the limit is reported at this point: with partyMax 4, member 5
            // is too many.
            if (isInt(actor.party) && wholeNumber(*actor.party) > module_.rules().partyMax) {
                err(kFile, a + ".party",
                    "member " + std::to_string(wholeNumber(*actor.party)) + " is more than partyMax " +
                        std::to_string(module_.rules().partyMax));
            }
            // An empty portrait is allowed and means none.
            if (actor.portrait && !actor.portrait->empty() && !isPictureId(*actor.portrait)) {
                err(kFile, a + ".portrait", kPictureIdMessage);
            }
        }
        if (scene.steps.empty()) warn(kFile, s + ".steps", "cut-scene has no steps");
        // The stage counts as a map stage as soon as a map is named, even an unknown one, so a
        // wrong map name does not also bring up camera errors.
        steps(s + ".steps", scene.steps, actors, width, height, stage.map.has_value(), false);
        // These are ordinary actions with the verbs of action(), not steps.
        actions(kFile, s + ".then", scene.then);
    }

    // Reported after everything else about the scenes: a scene whose end
    // starts it again never lets the game go on.
    for (const auto& [sceneId, scene] : module_.cutscenes()) {
        // Clang 14 cannot capture a structured binding in a lambda, so the
        // id gets a name of its own.
        const std::string& id = sceneId;
        // Looks at the list's own actions only, not into the branches of an "if", where the
        // restart hangs on a condition.
        const bool restarts = std::any_of(scene.then.begin(), scene.then.end(), [&id](const Json* action) {
            const Json* target = member(*action, "cutscene");
            return target != nullptr && target->is_string() && str(*target) == id;
        });
        if (restarts) err(kFile, "cutscenes[" + id + "].then", "cut-scene starts itself again (endless loop)");
    }
}

// Checks a list of steps and moves the entries of actors as it goes; the caller sees those changes
// afterwards. Width and height bound the positions, mapStage allows the camera, and together
// narrows the verbs to those that may run at once. A faulty step is left with continue, so the
// ones after it are still checked.
void ModuleValidator::steps(std::string_view path, const ActionList& list, ActorPositions& actors, int64_t width,
                            int64_t height, bool mapStage, bool together) {
    // A string with something in it besides white space.
    const auto filled = [](const Json* value) {
        return value != nullptr && value->is_string() && !trimmed(str(*value)).empty();
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& step = *list[i];
        const std::string q = std::string(path) + "[" + std::to_string(i) + "]";

        const std::optional<std::string_view> found = CutsceneDef::stepVerbOf(step);
        // No result can mean no verb or several, so the keys are gathered again to choose the
        // message.
        if (!found) {
            std::vector<std::string_view> verbs;
            for (auto it = step.begin(); step.is_object() && it != step.end(); ++it) {
                if (isOneOf(it.key(), CutsceneDef::stepVerbs)) verbs.push_back(it.key());
            }
            if (verbs.empty()) {
                // Inside "together" the message offers only the verbs that would be accepted
                // there.
                const std::span<const std::string_view> allowed =
                    together ? std::span<const std::string_view>(kTogetherVerbs) : CutsceneDef::stepVerbs;
                err(kFile, q, "step needs one of: " + joinNames(allowed, ", "));
            } else {
                err(kFile, q, "step has several verbs [" + joinNames(verbs, ", ") + "]");
            }
            continue;
        }
        const std::string verb(*found);
        const std::string verbPath = q + "." + verb;
        const Json& value = step.at(verb);

        // The key is optional but may not be blank once it is there. The condition has no effect
        // on the tracking: a "move" or "place" with an "if" shifts its actor as though it had run.
        if (const Json* test = member(step, "if")) {
            if (filled(test)) {
                condition(kFile, q + ".if", str(*test));
            } else {
                err(kFile, q + ".if", "if needs a condition, e.g. has_item(\"key\")");
            }
        }
        // "together" is not in the short list itself, so one inside another stops here and steps()
        // never goes more than one level deep.
        if (together && !isOneOf(verb, kTogetherVerbs)) {
            err(kFile, verbPath,
                inQuotes(verb) + " cannot be played together (allowed: " + joinNames(kTogetherVerbs, ", ") + ")");
            continue;
        }
        // The actor a step names, when the scene has one by that name.
        const auto actor = [&](const Json& name) -> Position* {
            // find() adds no entry for an unknown name. The pointer returned leads into actors, so
            // writing through it moves the actor for all later steps.
            if (name.is_string()) {
                const auto it = actors.find(str(name));
                if (it != actors.end()) return &it->second;
            }
            err(kFile, verbPath, "unknown actor " + inQuotes(name.is_string() ? str(name) : compactText(name)));
            return nullptr;
        };

        if (verb == "move") {
            Position* at = actor(value);
            if (at == nullptr) continue;
            const Json* walk = member(step, "path");
            if (!filled(walk)) {
                err(kFile, q + ".path", "move needs a \"path\" of N/E/S/W letters, e.g. \"NNE\"");
                continue;
            }
            // The walk is done on a copy and written back at its end. From (3,5), "NNE" goes to
            // (3,4), (3,3) and (4,3), as y grows to the south.
            Position reached = *at;
            // Small letters work as well, and the spaces skipped below may group them, as in "nn
            // e".
            const std::string letters = toUpperCase(str(*walk));
            for (std::size_t c = 0; c < letters.size(); ++c) {
                const char letter = letters[c];
                if (letter == ' ') continue;
                if (letter == 'N') {
                    reached.y = stepped(reached.y, -1);
                } else if (letter == 'E') {
                    reached.x = stepped(reached.x, 1);
                } else if (letter == 'S') {
                    reached.y = stepped(reached.y, 1);
                } else if (letter == 'W') {
                    reached.x = stepped(reached.x, -1);
                } else {
                    err(kFile, q + ".path",
                        "unknown direction " + inQuotes(characterAt(letters, c)) + " (use N, E, S, W)");
                    // The letters before the unknown one still count: "NNX" from (3,5) ends at
                    // (3,3), which is then tested and kept.
                    break;
                }
            }
            // Only where the walk ends is tested: the stage shows the actor
            // walking off and back in between.
            if (reached.x < 0 || reached.x >= width || reached.y < 0 || reached.y >= height) {
                // On a width of 11 the last column is 10, so one step east from there is reported.
                // The position outside is kept all the same, and later moves start from it.
                err(kFile, q + ".path",
                    "the move leaves the stage at (" + std::to_string(reached.x) + "," + std::to_string(reached.y) +
                        ")");
            }
            *at = reached;
            const Json* ms = given(step, "ms");
            // Zero is allowed, and so is leaving the key out.
            if (ms != nullptr && !(isInt(ms) && wholeNumber(*ms) >= 0)) {
                err(kFile, q + ".ms", "ms must be a whole number >= 0");
            }
        } else if (verb == "say") {
            // An empty speaker is the narrator.
            if (!(value.is_string() && str(value).empty()) && actor(value) == nullptr) continue;
            // Only the narrator or a known actor gets this far; with an unknown speaker the rest
            // of the step is not checked.
            const Json* text = member(step, "text");
            if (filled(text)) {
                textTokens(kFile, q + ".text", str(*text));
            } else {
                err(kFile, q + ".text", "say needs \"text\"");
            }
            const Json* wait = given(step, "wait");
            // A number has to be written as one: 500 passes, the string "500" does not.
            if (wait != nullptr && !(wait->is_string() && str(*wait) == "key") &&
                !(isInt(wait) && wholeNumber(*wait) >= 0)) {
                err(kFile, q + ".wait", "wait is \"key\" (default) or milliseconds");
            }
            const Json* window = given(step, "window");
            if (window != nullptr && !window->is_boolean()) err(kFile, q + ".window", "expected true/false");
            const Json* portrait = given(step, "portrait");
            // An empty string passes along with a picture id; anything else is an error.
            if (portrait != nullptr && !(portrait->is_string() && str(*portrait).empty()) &&
                !(portrait->is_string() && isPictureId(str(*portrait)))) {
                err(kFile, q + ".portrait", kPictureIdMessage);
            }
        } else if (verb == "wait") {
            if (!(isInt(&value) && wholeNumber(value) >= 0)) {
                err(kFile, verbPath, "wait needs milliseconds (a whole number >= 0)");
            }
        } else if (verb == "show" || verb == "hide") {
            // Called for its message alone. Hiding leaves the position in place, so a hidden actor
            // can still be moved and checked.
            actor(value);
        } else if (verb == "place") {
            Position* at = actor(value);
            if (at == nullptr) continue;
            const std::optional<Position> cell = cellOf(step);
            if (!cell) {
                err(kFile, q, "place needs \"x\" and \"y\"");
                continue;
            }
            // A cell outside the stage is reported but still becomes the actor's position, so the
            // next move is judged from there.
            pos(kFile, q, *cell, width, height);
            *at = *cell;
        } else if (verb == "portrait") {
            if (!value.is_string()) {
                // The empty string is a command of its own here, so it skips the picture id test.
                err(kFile, verbPath, "portrait needs a picture id, or \"\" to hide it");
            } else if (!str(value).empty() && !isPictureId(str(value))) {
                err(kFile, verbPath, kPictureIdMessage);
            }
        } else if (verb == "sound" || verb == "music") {
            // A name is required, so an empty string fails; whether such a sound exists is not
            // tested.
            if (!value.is_string() || str(value).empty()) err(kFile, verbPath, "expected a name");
        } else if (verb == "set_tile") {
            const std::optional<Position> cell = cellOf(value);
            const Json* tile = member(value, "tile");
            if (!cell || tile == nullptr || !tile->is_string()) {
                err(kFile, verbPath, "set_tile needs {\"x\", \"y\", \"tile\"}");
                continue;
            }
            ref(kFile, verbPath, str(*tile), tableFor("tile"));
            // Here the stage size is at hand, so the position is tested as well, unlike in the
            // action of the same name.
            pos(kFile, verbPath, *cell, width, height);
        } else if (verb == "camera") {
            // Tested before the cell, so a camera in an arena gets this one message whatever its
            // value.
            if (!mapStage) {
                err(kFile, verbPath, "camera works on a map stage only");
                continue;
            }
            const std::optional<Position> cell = cellOf(value);
            if (!cell) {
                err(kFile, verbPath, "camera needs {\"x\", \"y\"}");
                continue;
            }
            pos(kFile, verbPath, *cell, width, height);
        } else if (verb == "together") {
            if (!value.is_array() || value.empty()) {
                err(kFile, verbPath, "together needs a list of steps");
                continue;
            }
            // Holds pointers into the step's own JSON, which outlives the call below.
            ActionList inner;
            std::set<std::string> moved;
            for (const Json& element : value) {
                if (!element.is_object()) continue;
                inner.push_back(&element);
                const Json* mover = member(element, "move");
                // insert() tells whether the name was new, so the first move passes and each
                // further one for the same actor is reported; three moves give two messages.
                if (mover != nullptr && mover->is_string() && !moved.insert(str(*mover)).second) {
                    err(kFile, verbPath, "actor " + inQuotes(str(*mover)) + " moves twice in one together");
                }
            }
            // The same actors are passed on, so a walk inside the list counts for the steps that
            // follow it.
            steps(verbPath, inner, actors, width, height, mapStage, true);
        }
    }
}

} // namespace kestrune
