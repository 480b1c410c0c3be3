#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/data/cutscene_def.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune {

class Game;

// One actor of the running cut-scene.
struct SceneActor {
    std::string id;
    // Shown before its lines.
    std::string name;
    std::optional<std::string> portrait;
    // Stage cell.
    int64_t x = 0;
    int64_t y = 0;
};

// Steps through one cut-scene; made when the scene starts and dropped when
// it ends. The engine keeps no clock: a timed step makes `advance` return
// its milliseconds, and a front end with a clock advances the scene again
// after that delay.
class CutscenePlayer {
public:
    // At step 0, nothing waiting. A later actor with the same id replaces an
    // earlier one.
    CutscenePlayer(const CutsceneDef& scene, const std::vector<SceneActor>& cast) : def(scene) {
        for (const SceneActor& actor : cast) actors.insert_or_assign(actor.id, actor);
    }

    // Runs steps until one waits: returns the delay of a timed step, or none
    // when the scene waits for a key or a window or has finished.
    std::optional<int64_t> advance(Game& game);

    const CutsceneDef& def;
    std::map<std::string, SceneActor> actors;
    // The portrait shown beside spoken lines.
    std::optional<std::string> portrait;
    // The next step to run.
    int64_t index = 0;
    // The last advance stopped on a line that waits for a key, or on a text
    // window; every step has run.
    bool waitKey = false;
    bool waitWindow = false;
    bool finished = false;

private:
    // A walk under way: the actor and the path letters (N, E, S, W) left.
    struct Walk {
        SceneActor* actor = nullptr;
        std::string path;
        int64_t ms = 0;
    };

    std::optional<int64_t> run(const Json& step, Game& game);
    std::optional<int64_t> say(const Json& step, Game& game);
    void instant(const Json& step, Game& game);
    // Whether the step's condition, when it has one, holds.
    static bool wanted(const Json& step, Game& game);
    // One cell of every walk; the longest step time, or none without walks.
    std::optional<int64_t> stepWalks();
    SceneActor* actorNamed(const Json* id);

    std::vector<Walk> walks;
};

} // namespace kestrune
