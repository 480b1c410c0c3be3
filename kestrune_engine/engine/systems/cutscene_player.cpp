/*
 * Runs the JSON steps of a cut-scene in order until one has to wait. advance() first moves the
 * walks under way by one cell, then gives steps to run(), which sends spoken lines to say() and
 * most others to instant(). A "move" only queues a walk there, and stepWalks() carries it out cell
 * by cell. Walks hold pointers into the actors map, so an actor must not be erased while a walk of
 * it is queued.
 */
#include "kestrune_engine/engine/systems/cutscene_player.hpp"

#include <algorithm>

#include "kestrune_engine/data/case_mapping.hpp"
#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/core/int_math.hpp"
#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

namespace {

const Json* memberOf(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const std::string* textOf(const Json* value) {
    return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

std::optional<int64_t> wholeOf(const Json* value) {
    if (!value || !isWholeNumber(*value)) return std::nullopt;
    return wholeNumber(*value);
}

// A non-empty text, or none.
std::optional<std::string> pictureOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return text;
}

} // namespace

std::optional<int64_t> CutscenePlayer::advance(Game& game) {
    waitKey = false;
    waitWindow = false;
    if (finished) return std::nullopt;
    if (!walks.empty()) {
        // While any walk still has cells left, each call moves them and returns, so the next step
        // starts only when all paths are used up.
        if (const auto delay = stepWalks()) return delay;
    }
    while (index < static_cast<int64_t>(def.steps.size())) {
        const Json* step = def.steps[static_cast<std::size_t>(index)];
        // Counted before the step runs, so that the next advance goes on after a step that waited
        // instead of repeating it.
        ++index;
        const std::optional<int64_t> result = step ? run(*step, game) : std::nullopt;
        if (waitKey || waitWindow) return std::nullopt;
        // A delay of 0 or less does not stop the scene; the loop goes straight on to the next
        // step.
        if (result && *result > 0) return result;
    }
    finished = true;
    return std::nullopt;
}

bool CutscenePlayer::wanted(const Json& step, Game& game) {
    const std::string* condition = textOf(memberOf(step, "if"));
    return !condition || ActionRunner::test(*condition, game);
}

std::optional<int64_t> CutscenePlayer::run(const Json& step, Game& game) {
    if (!wanted(step, game)) return std::nullopt;
    if (const Json* together = memberOf(step, "together"); together && together->is_array()) {
        // All walks of the group are queued before the single stepWalks, so they take their first
        // cell together. The elements go through instant, so a "say" or "wait" among them neither
        // speaks nor waits.
        for (const Json& element : *together) {
            if (element.is_object() && wanted(element, game)) instant(element, game);
        }
        return stepWalks();
    }
    // Tested before "wait" because a spoken line can carry a "wait" of its own, which say() reads
    // as the line's delay.
    if (step.contains("say")) return say(step, game);
    if (step.contains("wait")) return wholeOf(memberOf(step, "wait")).value_or(0);
    instant(step, game);
    if (step.contains("move")) return stepWalks();
    return std::nullopt;
}

std::optional<int64_t> CutscenePlayer::say(const Json& step, Game& game) {
    const std::string* speakerId = textOf(memberOf(step, "say"));
    SceneActor* speaker = nullptr;
    if (speakerId && !speakerId->empty()) {
        speaker = actorNamed(memberOf(step, "say"));
        // A line of an actor the cast lacks is left out.
        if (!speaker) return std::nullopt;
    }
    const std::string* textValue = textOf(memberOf(step, "text"));
    const std::string text = textValue ? *textValue : std::string();
    const std::string name = speaker ? speaker->name : std::string();

    const Json* stepPortrait = memberOf(step, "portrait");
    // A "portrait" key decides even when it is null or empty, which clears the picture. Without
    // the key the speaker's own portrait is taken, and a line without a speaker leaves the earlier
    // picture in place.
    if (stepPortrait) {
        const std::string* picture = textOf(stepPortrait);
        portrait = picture ? pictureOf(*picture) : std::nullopt;
    } else if (speaker) {
        portrait = pictureOf(speaker->portrait);
    }

    if (const Json* window = memberOf(step, "window"); window && window->is_boolean() && window->get<bool>()) {
        game.sceneWindow(name, text, portrait);
        waitWindow = true;
        return std::nullopt;
    }
    game.sceneSay(name, text);
    // A line with a whole-number "wait" is timed and sets no key flag; a "wait" of 0 therefore
    // lets the scene run on at once.
    if (const auto wait = wholeOf(memberOf(step, "wait"))) return wait;
    waitKey = true;
    return std::nullopt;
}

SceneActor* CutscenePlayer::actorNamed(const Json* id) {
    const std::string* name = textOf(id);
    if (!name) return nullptr;
    const auto it = actors.find(*name);
    return it == actors.end() ? nullptr : &it->second;
}

void CutscenePlayer::instant(const Json& step, Game& game) {
    if (step.contains("move")) {
        SceneActor* actor = actorNamed(memberOf(step, "move"));
        const std::string* pathText = textOf(memberOf(step, "path"));
        if (!actor || !pathText) return;
        std::string path;
        // Other characters are dropped, so "n2e" becomes "NE". A path with no usable letter queues
        // no walk.
        for (const char c : toUpperCase(*pathText)) {
            if (c == 'N' || c == 'E' || c == 'S' || c == 'W') path += c;
        }
        if (path.empty()) return;
        walks.push_back(Walk{actor, std::move(path), wholeOf(memberOf(step, "ms")).value_or(def.stepMs)});
        return;
    }
    if (step.contains("show") || step.contains("hide")) return;
    if (step.contains("place")) {
        SceneActor* actor = actorNamed(memberOf(step, "place"));
        const auto column = wholeOf(memberOf(step, "x"));
        const auto row = wholeOf(memberOf(step, "y"));
        // The actor moves only when both coordinates are whole numbers; half a position changes
        // nothing.
        if (actor && column && row) {
            actor->x = *column;
            actor->y = *row;
        }
        return;
    }
    if (const std::string* picture = textOf(memberOf(step, "portrait"))) {
        portrait = pictureOf(*picture);
        return;
    }
    if (textOf(memberOf(step, "sound"))) {
        game.sfx();
        return;
    }
    // "music", "set_tile" and "camera" are a front end's; the game's state
    // does not change.
}

std::optional<int64_t> CutscenePlayer::stepWalks() {
    // Used-up walks are removed at the start of the next call, so the last cell still gets its
    // delay: a path "NE" gives two delays and then none.
    std::erase_if(walks, [](const Walk& walk) { return walk.path.empty(); });
    if (walks.empty()) return std::nullopt;
    int64_t longest = 0;
    for (Walk& walk : walks) {
        const char letter = walk.path.front();
        walk.path.erase(walk.path.begin());
        switch (letter) {
        case 'N': walk.actor->y = saturatingSum(walk.actor->y, -1); break;
        case 'S': walk.actor->y = saturatingSum(walk.actor->y, 1); break;
        case 'E': walk.actor->x = saturatingSum(walk.actor->x, 1); break;
        case 'W': walk.actor->x = saturatingSum(walk.actor->x, -1); break;
        default: break;
        }
        // Walks of 100 and 250 ms moving together return 250, and both take their next cell after
        // that one delay.
        longest = std::max(longest, walk.ms);
    }
    return longest;
}

} // namespace kestrune
