#pragma once

#include <cstdint>
#include <string>

namespace kestrune {

// What the game tells a front end, appended to Game::events in order. None
// carries data.
enum class GameEvent {
    // A sound.
    sound,
    // Combat effects to show.
    effect,
    // The settings changed.
    settings,
    // The ending pages are finished.
    title,
};

// A fight or spell effect at one arena cell.
struct EffectFrame {
    int64_t x = 0;
    int64_t y = 0;
    // "fx_hit", "fx_miss", "fx_bolt" or "fx_magic".
    std::string effect;
    bool flash = false;

    // The effect, "@", the column, ",", the row, and "!" when it flashes.
    std::string toString() const {
        return effect + "@" + std::to_string(x) + "," + std::to_string(y) + (flash ? "!" : "");
    }
};

} // namespace kestrune
