#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrune {

// One voice of a synthesised sound: a wave that slides from one pitch to
// another over its time span, with a short attack and a linear fade.
struct Tone {
    enum class Wave { square, triangle, saw, noise };
    Wave wave = Wave::square;
    int startHz = 440, endHz = 440;
    int startMs = 0, lengthMs = 100;
    int volume = 60;  // percent of full scale
    int attackMs = 4;
};

// WAV file bytes (RIFF, 16-bit mono PCM at 22050 Hz) of the mixed tones.
// With a length, the samples cover exactly that many milliseconds (tones
// past it are cut); without, they run to the end of the last tone.
std::vector<std::uint8_t> synthesise(const std::vector<Tone>& tones, int lengthMs = 0);

// The tones of one engine sound.
std::vector<Tone> engineSoundTones(const std::string& id);

}  // namespace kestrune
