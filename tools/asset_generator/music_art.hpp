#pragma once

#include <string>
#include <vector>

#include "tools/asset_generator/sound_art.hpp"

namespace kestrune {

// One music track as a seamless loop: its voices and the exact length after
// which it starts again.
struct MusicLoop {
    std::vector<Tone> tones;
    int lengthMs = 0;
};

// The loop of a track ("overworld", "town", "dungeon") in the voice of a
// theme ("" for the built-in fantasy music). Throws for an unknown track or
// theme.
MusicLoop musicLoop(const std::string& track, const std::string& theme);

}  // namespace kestrune
