/*
 * Checks the music loops in the built-in voice and in each theme's, and the length handling of the
 * synthesiser they share. Each loop is tested first as a list of tones and then as a WAV file
 * turned back into samples, since loudness and the seam show only in the rendered sound. Voices
 * and tunes are told apart by comparing whole WAV files.
 */
#include "tools/asset_generator/music_art.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/asset_generator/asset_catalog.hpp"
#include "tools/asset_generator/sound_art.hpp"

namespace kestrune {
namespace {

// Samples per second. The expected sample counts below are worked out from it, so it has to match
// the rate at which synthesise renders.
constexpr int kRate = 22050;

std::vector<int> samplesOf(const std::vector<std::uint8_t>& wav) {
    std::vector<int> s;
    // Skips a 44-byte WAV header, then joins two bytes at a time, low byte first. The cast to
    // int16_t restores the sign: bytes FF FF give -1, not 65535.
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
        s.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(wav[i] | wav[i + 1] << 8)));
    return s;
}

// "" is the built-in voice; the others are the setting themes.
std::vector<std::string> voices() {
    std::vector<std::string> v = {""};
    for (const ThemeEntry& t : themeTable()) v.push_back(t.theme);
    return v;
}

TEST(MusicArt, EveryThemePlaysEveryTrack) {
    // The vectors are compared in order, so a theme must list the same tracks in the same
    // sequence.
    for (const ThemeEntry& t : themeTable()) EXPECT_EQ(t.music, musicTable()) << t.theme;
}

TEST(MusicArt, LoopsFitTheirLengthAndEndInSilence) {
    for (const std::string& theme : voices())
        for (const std::string& track : musicTable()) {
            const std::string name = track + " in " + (theme.empty() ? "the built-in voice" : theme);
            MusicLoop loop = musicLoop(track, theme);
            ASSERT_GT(loop.lengthMs, 2000) << name;
            EXPECT_LT(loop.lengthMs, 10000) << name;
            for (const Tone& t : loop.tones) {
                EXPECT_GE(t.startMs, 0) << name;
                EXPECT_GT(t.lengthMs, 0) << name;
                EXPECT_LE(t.startMs + t.lengthMs, loop.lengthMs) << name << ": a tone runs past the loop";
            }
            std::vector<int> s = samplesOf(synthesise(loop.tones, loop.lengthMs));
            // A loop of 3000 ms must give 3000 * 22050 / 1000 = 66150 samples, with no extra one
            // that would lengthen the gap at each repeat.
            ASSERT_EQ(s.size(), static_cast<std::size_t>(loop.lengthMs) * kRate / 1000) << name;
            int peak = 0;
            for (int v : s) peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 8000) << name << " is too quiet";
            // 32767 is the largest 16-bit sample, so a peak that reaches it counts as clipped.
            EXPECT_LT(peak, 32767) << name << " clips";
            // the seam: every voice has faded out when the loop starts again
            EXPECT_LT(std::abs(s.back()), 1500) << name;
            EXPECT_LT(std::abs(s.front()), 1500) << name;
        }
}

TEST(MusicArt, EachThemeHasItsOwnVoiceAndEachTrackItsOwnTune) {
    for (const std::string& track : musicTable()) {
        // Rendered once per track and then compared with every theme. This finds a theme that
        // falls back to the built-in voice, but does not compare the themes with one another.
        const std::vector<std::uint8_t> builtIn = [&] {
            MusicLoop l = musicLoop(track, "");
            return synthesise(l.tones, l.lengthMs);
        }();
        for (const ThemeEntry& t : themeTable()) {
            MusicLoop l = musicLoop(track, t.theme);
            EXPECT_NE(synthesise(l.tones, l.lengthMs), builtIn) << t.theme << " plays the built-in " << track;
        }
    }
    for (const std::string& theme : voices())
        for (std::size_t a = 0; a < musicTable().size(); ++a)
            for (std::size_t b = a + 1; b < musicTable().size(); ++b) {
                MusicLoop la = musicLoop(musicTable()[a], theme), lb = musicLoop(musicTable()[b], theme);
                EXPECT_NE(synthesise(la.tones, la.lengthMs), synthesise(lb.tones, lb.lengthMs))
                    << theme << ": " << musicTable()[a] << " and " << musicTable()[b];
            }
}

TEST(MusicArt, UnknownTrackOrThemeThrows) {
    EXPECT_THROW(musicLoop("battle", ""), std::invalid_argument);
    // "fantasy" is a font style but no music theme, so it must be refused like any unknown name.
    EXPECT_THROW(musicLoop("town", "fantasy"), std::invalid_argument);
}

TEST(SoundArt, LengthSetsTheSampleCountExactly) {
    Tone t;
    t.startMs = 0, t.lengthMs = 500;
    struct Case {
        int lengthMs;
        std::size_t samples;
    };
    // At 22050 samples a second the three cases come to 11026, 22050 and 4410 samples for the same
    // 500 ms tone.
    const Case cases[] = {
        {0, 500 * kRate / 1000 + 1},  // no length: to the end of the last tone and one sample more
        {1000, 1000 * kRate / 1000},  // longer: silence after the tone
        {200, 200 * kRate / 1000},    // shorter: the tone is cut
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> wav = synthesise({t}, c.lengthMs);
        EXPECT_EQ(samplesOf(wav).size(), c.samples) << c.lengthMs;
        // The RIFF size field at offset 4 is little-endian and leaves out the 8 bytes of the tag
        // and the field itself. A wrong value here would show a header written for the tone's
        // length instead of the requested one.
        std::uint32_t riff = wav[4] | wav[5] << 8 | wav[6] << 16 | static_cast<std::uint32_t>(wav[7]) << 24;
        EXPECT_EQ(riff + 8, wav.size()) << c.lengthMs;
    }
}

}  // namespace
}  // namespace kestrune
