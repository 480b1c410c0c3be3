#pragma once

#include <cstdint>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The player's settings, kept for a front end; the game itself only turns
// the sound on and off.
struct Settings {
    int64_t music = 6;
    int64_t sfx = 10;
    bool sound = true;
    bool uppercase = false;
    // Not used by the engine; always null.
    Json idle = nullptr;

    Json toJson() const {
        Json out = Json::object();
        out["music"] = music;
        out["sfx"] = sfx;
        out["sound"] = sound;
        out["uppercase"] = uppercase;
        out["idle"] = idle;
        return out;
    }
};

} // namespace kestrune
