#include "tools/asset_generator/music_art.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace kestrune {

namespace {

using W = Tone::Wave;
using Scale = std::array<int, 7>;

constexpr Scale kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr Scale kPhrygian = {0, 1, 3, 5, 7, 8, 10};
constexpr Scale kLydian = {0, 2, 4, 6, 7, 9, 11};
constexpr Scale kMixolydian = {0, 2, 4, 5, 7, 9, 10};
constexpr Scale kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
constexpr Scale kLocrian = {0, 1, 3, 5, 6, 8, 10};

// How one setting plays: its key, its two modes (the bright one for the
// open land and the towns, the dark one below ground), its pace and its
// instruments. Patterns are one bar of eight steps.
struct Style {
    const char* theme;
    int root;  // MIDI note of the lead's tonic
    Scale bright, dark;
    int stepMs;
    W lead;
    int leadVol;
    W bass;
    int bassVol;
    const char* bassPattern;  // "1" root, "3" third, "5" fifth, "6" sixth, "8" octave, "-" hold, "." rest
    const char* drums;        // "k" kick, "s" snare, "h" hat, "t" tick, "o" tock, "." nothing
    int swingPct = 0;         // how late the off-beats come, in percent of a step
    int bendPct = 0;          // the lead slides up into each note from this far below
    bool octaveDouble = false;  // a quiet voice an octave above the lead
    bool arpeggio = false;      // a quiet chord arpeggio on every step
    bool organ = false;         // the chord held under each bar
    bool musicBox = false;      // the lead plays an octave up, plucked
};

const std::array<Style, 9>& styles() {
    static const std::array<Style, 9> table = {{
        // fantasy: a plain folk tune on soft voices
        {"", 62, kMajor, kMinor, 170, W::triangle, 38, W::triangle, 34, "1...5...", "........"},
        // synth: bright saw lead, pulsing bass and a sparkling arpeggio
        {"scifi", 64, kLydian, kPhrygian, 150, W::saw, 20, W::square, 16, "1.8.1.8.", "h.h.h.h.", 0, 0, false,
         true},
        // crime jazz: muted horn, walking bass, brushes, swung
        {"modern", 62, kDorian, kHarmonicMinor, 180, W::square, 18, W::triangle, 36, "1.3.5.6.", ".h.h.h.h", 33},
        // dusty twang: a bent string over a slow bass
        {"postapoc", 57, kMixolydian, kMinor, 200, W::saw, 20, W::triangle, 34, "1...1.5.", "k.......", 0, 4},
        // harmonica over a boom-chick bass
        {"western", 60, kMajor, kDorian, 170, W::square, 20, W::triangle, 34, "1.5.1.5.", "k..hk.h.", 20, 2},
        // synthwave: pumping octave bass, drum machine
        {"cyberpunk", 57, kMinor, kPhrygian, 130, W::square, 18, W::saw, 18, "18181818", "k.h.s.h.", 0, 0, false,
         true},
        // jig and shanty: a whistle doubled at the octave, lilting
        {"pirate", 62, kMajor, kDorian, 140, W::triangle, 32, W::square, 14, "1.5.1.5.", "k..k..s.", 33, 0, true},
        // organ and music box
        {"horror", 57, kHarmonicMinor, kLocrian, 210, W::triangle, 30, W::square, 12, "1-------", "........", 0, 0,
         false, false, true, true},
        // calliope and clockwork: doubled pipes, oompah bass, ticking
        {"steampunk", 60, kMajor, kHarmonicMinor, 150, W::square, 18, W::triangle, 34, "1.5.1.5.", "t.o.t.o.", 0, 0,
         true},
    }};
    return table;
}

// A track: the lead's melody (four bars of eight steps; "1" to "9" are the
// scale's degrees counted from the tonic, "-" holds, "." rests) and the
// chord of each bar as a 0-based scale degree.
struct Track {
    const char* id;
    const char* melody;
    std::array<int, 4> chords;
    bool dark;
    int paceNum, paceDen;  // the style's step length is scaled by this
    int drumsPct;          // the drums' loudness
};

const std::array<Track, 3>& tracks() {
    static const std::array<Track, 3> table = {{
        // travelling: rising figures, I V IV V
        {"overworld", "1-3-5-8-7-5-2-5-6-4-6-8-7-6-5---", {0, 4, 3, 4}, false, 1, 1, 100},
        // at rest among people: I IV V I, a little slower
        {"town", "5-3-1-3-4-6-8-6-5-7-9-7-8---5---", {0, 3, 4, 0}, false, 6, 5, 60},
        // below ground: sparse, in the dark mode, i i VI v
        {"dungeon", "1---.-3-2---1---6---.-5-5---.---", {0, 0, 5, 4}, true, 5, 4, 100},
    }};
    return table;
}

// Equal-tempered pitch in whole hertz, from a table of the fourth octave in
// milli-hertz, so that every machine computes the same numbers.
int hz(int midi) {
    static const long long octave4[12] = {261626, 277183, 293665, 311127, 329628, 349228,
                                          369994, 391995, 415305, 440000, 466164, 493883};
    int shift = midi / 12 - 5;
    long long mhz = octave4[midi % 12];
    mhz = shift >= 0 ? mhz << shift : mhz >> -shift;
    return static_cast<int>((mhz + 500) / 1000);
}

// The MIDI note of a 0-based scale degree (7 is the tonic an octave up).
int noteOf(const Scale& scale, int root, int degree) {
    return root + 12 * (degree / 7) + scale[static_cast<std::size_t>(degree % 7)];
}

Tone voice(W wave, int midi, int startMs, int endMs, int volume, int attackMs) {
    Tone t;
    t.wave = wave, t.startHz = t.endHz = hz(midi), t.startMs = startMs, t.lengthMs = endMs - startMs;
    t.volume = volume, t.attackMs = attackMs;
    return t;
}

// Degrees of a bass pattern's letters over a chord root.
int bassDegree(char c, int chord) {
    switch (c) {
        case '3': return chord + 2;
        case '5': return chord + 4;
        case '6': return chord + 5;
        case '8': return chord + 7;
        default: return chord;
    }
}

void addDrum(std::vector<Tone>& out, char c, int at, int volumePct) {
    auto hit = [&](W wave, int f0, int f1, int len, int vol) {
        Tone t;
        t.wave = wave, t.startHz = f0, t.endHz = f1, t.startMs = at, t.lengthMs = len, t.attackMs = 1;
        t.volume = vol * volumePct / 100;
        out.push_back(t);
    };
    switch (c) {
        case 'k': hit(W::square, 110, 45, 70, 22), hit(W::noise, 240, 60, 60, 16); break;
        case 's': hit(W::noise, 4200, 1800, 90, 16); break;
        case 'h': hit(W::noise, 9000, 9000, 25, 7); break;
        case 't': hit(W::square, 2400, 2400, 10, 9); break;
        case 'o': hit(W::square, 1600, 1600, 12, 9); break;
        default: break;
    }
}

}  // namespace

MusicLoop musicLoop(const std::string& trackId, const std::string& theme) {
    const Style* style = nullptr;
    for (const Style& s : styles())
        if (theme == s.theme) style = &s;
    if (!style) throw std::invalid_argument("no music style for theme " + theme);
    const Track* track = nullptr;
    for (const Track& t : tracks())
        if (trackId == t.id) track = &t;
    if (!track) throw std::invalid_argument("no music track " + trackId);

    const Scale& scale = track->dark ? style->dark : style->bright;
    const int step = style->stepMs * track->paceNum / track->paceDen;
    const int steps = 32;
    // Off-beats come late by the swing; the bar lines stay where they are,
    // so the loop's length is the plain sum of its steps.
    auto at = [&](int i) { return i * step + (i % 2 ? step * style->swingPct / 100 : 0); };
    MusicLoop loop;
    loop.lengthMs = steps * step;
    std::vector<Tone>& out = loop.tones;

    const int leadRoot = style->root + (style->musicBox ? 12 : 0);
    const char* m = track->melody;
    if (std::string(m).size() != static_cast<std::size_t>(steps)) throw std::logic_error("melody of the wrong length");
    for (int i = 0; i < steps; ++i) {
        if (m[i] < '1' || m[i] > '9') continue;
        int end = i + 1;
        while (end < steps && m[end] == '-') ++end;
        int note = noteOf(scale, leadRoot, m[i] - '1');
        Tone t = voice(style->lead, note, at(i), at(end), style->leadVol, style->musicBox ? 2 : 12);
        if (style->bendPct) t.startHz = t.endHz * (100 - style->bendPct) / 100;
        out.push_back(t);
        if (style->octaveDouble) out.push_back(voice(W::triangle, note + 12, at(i), at(end), style->leadVol / 3, 12));
    }

    // Below ground the bass turns into a held drone and only the kick stays.
    const char* bass = track->dark ? "1-------" : style->bassPattern;
    int bassRoot = style->root - 24;
    if (bassRoot < 36) bassRoot += 12;
    for (int bar = 0; bar < 4; ++bar) {
        const int chord = track->chords[static_cast<std::size_t>(bar)];
        for (int s = 0; s < 8; ++s) {
            char c = bass[s];
            if (c == '-' || c == '.') continue;
            int end = s + 1;
            while (end < 8 && bass[end] == '-') ++end;
            int first = bar * 8 + s;
            out.push_back(voice(style->bass, noteOf(scale, bassRoot, bassDegree(c, chord)), at(first),
                                at(bar * 8 + end), style->bassVol, 6));
        }
        if (style->organ)
            for (int d : {0, 2, 4})
                out.push_back(voice(W::square, noteOf(scale, style->root - 12, chord + d), at(bar * 8),
                                    at(bar * 8 + 8), 6, 60));
        for (int s = 0; s < 8; ++s) {
            int i = bar * 8 + s;
            if (style->arpeggio && !track->dark) {
                static const int arp[4] = {0, 2, 4, 7};
                out.push_back(voice(W::triangle, noteOf(scale, style->root + 12, chord + arp[s % 4]), at(i),
                                    at(i + 1), 8, 3));
            }
            char d = style->drums[s];
            if (track->dark && d != 'k') continue;
            addDrum(out, d, at(i), track->drumsPct);
        }
    }
    return loop;
}

}  // namespace kestrune
