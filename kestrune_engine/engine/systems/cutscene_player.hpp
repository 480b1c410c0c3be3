#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/data/cutscene_def.hpp"

namespace kestrune {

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
// it ends.
class CutscenePlayer {
public:
    // At step 0, nothing waiting. A later actor with the same id replaces an
    // earlier one.
    CutscenePlayer(const CutsceneDef& scene, const std::vector<SceneActor>& cast) : def(scene) {
        for (const SceneActor& actor : cast) actors.insert_or_assign(actor.id, actor);
    }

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
};

} // namespace kestrune
