/*
 * Turns lists of tones into the bytes of a mono 16-bit WAV file and holds the tone recipes of the
 * engine's sounds. engineSoundTones looks up a recipe by id, and synthesise adds up the voices of
 * a list in one buffer, then writes the header and the clipped samples. The synthesis uses
 * integers alone, so equal input gives equal bytes on every machine.
 */
#include "tools/asset_generator/sound_art.hpp"

#include <algorithm>
#include <stdexcept>

#include "tools/asset_generator/canvas.hpp"

namespace kestrune {

namespace {

// Samples per second. Times in milliseconds are multiplied by it as int, which holds up to about
// 97 seconds.
constexpr int kRate = 22050;

// Writes the low byte first whatever the host's byte order: 22050, or 0x5622, becomes 22 56 00 00
// in four bytes.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, const char* text) {
    for (const char* p = text; *p; ++p) out.push_back(static_cast<std::uint8_t>(*p));
}

}  // namespace

// A positive lengthMs fixes the length and cuts off tones that run past it; otherwise the latest
// tone end decides. An empty list without a length still gives one silent sample.
std::vector<std::uint8_t> synthesise(const std::vector<Tone>& tones, int lengthMs) {
    int totalMs = 0;
    for (const Tone& t : tones) totalMs = std::max(totalMs, t.startMs + t.lengthMs);
    // A loop ends exactly at its length, so that playing it again leaves no
    // gap; a single sound keeps one sample after its last tone.
    const int samples = lengthMs > 0 ? lengthMs * kRate / 1000 : totalMs * kRate / 1000 + 1;
    // 32-bit sums leave room for overlapping voices to exceed the 16-bit range until the final
    // clamp.
    std::vector<std::int32_t> mixBuffer(static_cast<std::size_t>(samples), 0);

    // Numbers the tones so that each noise voice starts from its own seed, yet the same list
    // repeats exactly. Reordering a list therefore changes its noise.
    std::uint32_t voice = 0;
    for (const Tone& t : tones) {
        ++voice;
        const int first = t.startMs * kRate / 1000;
        const int count = t.lengthMs * kRate / 1000;
        // At least one sample, since the envelope divides by it.
        const int attack = std::max(1, t.attackMs * kRate / 1000);
        std::uint32_t phase = 0, noise = 0x2545F491u ^ hash32(voice), held = 0;
        for (int i = 0; i < count && first + i < samples; ++i) {
            // Pitch in milli-hertz, slid linearly; all in integers so every
            // machine writes the same samples.
            long long mhz = 1000LL * t.startHz + (1000LL * (t.endHz - t.startHz) * i) / std::max(1, count);
            // A full turn of the 32-bit phase is one wave cycle. 440 Hz gives a step of 85704562,
            // so the phase wraps about every 50 samples.
            std::uint32_t step = static_cast<std::uint32_t>((mhz << 32) / (1000LL * kRate));
            std::uint32_t before = phase;
            phase += step;
            int value = 0;  // -32767 .. 32767
            switch (t.wave) {
                case Tone::Wave::square: value = (phase >> 31) ? 32767 : -32767; break;
                case Tone::Wave::saw: value = static_cast<int>(phase >> 16) - 32768; break;
                case Tone::Wave::triangle: {
                    int p = static_cast<int>(phase >> 16);  // 0 .. 65535
                    // Rises from -32767 at p = 0 to 32767 at the middle, then falls back at the
                    // same rate.
                    value = p < 32768 ? p * 2 - 32767 : (65535 - p) * 2 - 32767;
                    break;
                }
                case Tone::Wave::noise:
                    // a new random level each time the phase wraps: pitched noise
                    if (phase < before || i == 0) {
                        // The level is held until the next wrap, so the frequency sets how coarse
                        // the noise is: at 3000 Hz it changes about every 7 samples.
                        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
                        held = noise;
                    }
                    value = static_cast<int>(held >> 16) - 32768;
                    break;
            }
            // Climbs from 0 to 1000 over the attack, then falls in a straight line towards 0 at
            // the tone's end, which avoids a click there.
            long long env = i < attack ? (1000LL * i) / attack : (1000LL * (count - i)) / std::max(1, count - attack);
            // Volume is in percent and the envelope in thousandths: a full-scale 32767 at volume
            // 50 and envelope 1000 gives 16383.
            long long s = value * static_cast<long long>(t.volume) * env / (100LL * 1000LL);
            mixBuffer[static_cast<std::size_t>(first + i)] += static_cast<std::int32_t>(s);
        }
    }

    std::vector<std::uint8_t> out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    putText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    putLe(out, 36 + dataBytes, 4);
    putText(out, "WAVEfmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together with the sample format.
    putLe(out, kRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    putText(out, "data");
    putLe(out, dataBytes, 4);
    for (std::int32_t s : mixBuffer) {
        // Clipping flattens peaks that are too loud; without it the narrowing cast would wrap them
        // to the opposite sign.
        int v = std::clamp(s, -32767, 32767);
        putLe(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    }
    return out;
}

std::vector<Tone> engineSoundTones(const std::string& id) {
    using W = Tone::Wave;
    auto tone = [](W w, int f0, int f1, int at, int len, int vol) {
        Tone t;
        t.wave = w, t.startHz = f0, t.endHz = f1, t.startMs = at, t.lengthMs = len, t.volume = vol;
        return t;
    };
    // Each note lasts half as long again as the gap to the next, so neighbours overlap. With 90
    // the starts are 0, 90, 180 and 270, and the last note ends at 405.
    auto notes = [&](W w, std::initializer_list<int> hz, int each, int vol) {
        std::vector<Tone> v;
        int at = 0;
        for (int f : hz) v.push_back(tone(w, f, f, at, each + each / 2, vol)), at += each;
        return v;
    };
    if (id == "attack_hit") return {tone(W::noise, 3000, 1200, 0, 90, 55), tone(W::square, 140, 60, 0, 130, 35)};
    if (id == "attack_miss") return {tone(W::noise, 2600, 700, 0, 170, 30)};
    if (id == "blocked") return {tone(W::square, 110, 100, 0, 80, 40), tone(W::square, 110, 100, 110, 80, 40)};
    if (id == "cannon") return {tone(W::noise, 500, 80, 0, 600, 70), tone(W::square, 70, 30, 0, 350, 40)};
    if (id == "chest") {
        auto v = std::vector<Tone>{tone(W::saw, 180, 300, 0, 220, 25)};
        // The notes are moved back by 220 ms to begin just as the creak ends.
        for (auto t : notes(W::triangle, {784, 988, 1319}, 70, 45)) t.startMs += 220, v.push_back(t);
        return v;
    }
    // The thud starts 10 ms before the creak stops, so no gap separates them.
    if (id == "door") return {tone(W::saw, 160, 90, 0, 280, 30), tone(W::noise, 300, 120, 270, 90, 50)};
    if (id == "error") return {tone(W::square, 220, 220, 0, 120, 40), tone(W::square, 165, 165, 130, 160, 40)};
    if (id == "gold") return {tone(W::triangle, 988, 988, 0, 70, 50), tone(W::triangle, 1319, 1319, 70, 260, 50)};
    if (id == "heal") return notes(W::triangle, {523, 659, 784, 1047}, 90, 45);
    if (id == "ladder")
        return {tone(W::square, 300, 280, 0, 40, 30), tone(W::square, 340, 320, 120, 40, 30),
                tone(W::square, 380, 360, 240, 40, 30)};
    if (id == "level_up") {
        auto v = notes(W::square, {523, 659, 784}, 110, 35);
        // 330 is three steps of 110, so the long final note falls on the next beat, with a softer
        // voice an octave below it.
        v.push_back(tone(W::square, 1047, 1047, 330, 450, 35));
        v.push_back(tone(W::triangle, 523, 523, 330, 450, 30));
        return v;
    }
    if (id == "monster_death") return {tone(W::square, 420, 55, 0, 450, 40), tone(W::noise, 900, 200, 0, 300, 25)};
    if (id == "player_death") return notes(W::triangle, {392, 330, 262, 196}, 220, 50);
    if (id == "player_hurt") return {tone(W::square, 320, 140, 0, 160, 40), tone(W::noise, 1800, 600, 0, 100, 30)};
    if (id == "portal")
        return {tone(W::triangle, 200, 1200, 0, 650, 40), tone(W::triangle, 300, 1500, 60, 600, 25)};
    if (id == "slow") return {tone(W::triangle, 160, 110, 0, 320, 45)};
    if (id == "spell") return {tone(W::triangle, 600, 1400, 0, 350, 40), tone(W::square, 1600, 2200, 120, 260, 15)};
    if (id == "spell_fail") return {tone(W::square, 420, 90, 0, 300, 30), tone(W::noise, 4000, 1500, 0, 260, 25)};
    if (id == "splash") return {tone(W::noise, 2400, 350, 0, 420, 50)};
    if (id == "step") return {tone(W::noise, 700, 300, 0, 40, 35)};
    if (id == "talk") return {tone(W::square, 700, 700, 0, 40, 25), tone(W::square, 920, 920, 60, 50, 25)};
    if (id == "trap")
        return {tone(W::square, 900, 900, 0, 25, 40), tone(W::noise, 1500, 300, 30, 220, 50),
                tone(W::square, 300, 120, 30, 200, 30)};
    if (id == "unlock") return {tone(W::square, 1200, 1200, 0, 25, 35), tone(W::square, 1650, 1650, 80, 40, 35)};
    // An unknown id is an error rather than silence, so a misspelt name shows up when the sound is
    // made.
    throw std::invalid_argument("no engine sound " + id);
}

}  // namespace kestrune
