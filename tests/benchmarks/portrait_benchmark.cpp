// How long one portrait takes to draw. The portrait dialog redraws its
// preview on every change, on the user-interface thread, so drawing one
// portrait (backdrop, figure, both relight passes, frame) must stay well
// under 5 ms. The preview's stored PNG and the saved, compressed PNG are
// timed too.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/portrait_drawing.hpp"
#include "kestrune_engine/gen/portrait/zlib_encoder.hpp"

using namespace kestrune;

namespace {

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* what, std::vector<double> times, int perRun) {
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.3f ms, fastest %.3f ms, slowest %.3f ms (per portrait)\n", what,
                times[times.size() / 2] / perRun, times.front() / perRun, times.back() / perRun);
}

// A spread of looks: every race, age, sex, outfit and headwear, some held
// things and marks, both holding sides.
std::vector<Look> looks() {
    std::vector<Look> all;
    for (int i = 0; i < 200; ++i) {
        Look look;
        look.setting = static_cast<Bg>(i % kBgCount);
        look.race = static_cast<Race>(i % kRaceCount);
        look.age = static_cast<Age>((i / 4) % kAgeCount);
        look.fem = i % 3 == 0;
        look.skin = 0xE8B898;
        look.hairColor = 0x5A3A20 + static_cast<uint32_t>(i);
        look.hatColor = 0x6A4A2E;
        look.cloth = 0x2A4A8A;
        look.trim = 0xC8A040;
        look.accent = i % 5 == 0 ? 0 : 0x30B0C8;
        look.eyes = 0x1E140E;
        look.hair = static_cast<Hair>(i % kHairCount);
        look.beard = static_cast<Beard>(i % kBeardCount);
        look.hat = static_cast<Hat>(i % kHatCount);
        look.outfit = static_cast<Out>(i % kOutCount);
        look.props = {static_cast<Prop>(i % kPropCount), static_cast<Prop>((i * 7 + 3) % kPropCount)};
        look.expression = static_cast<Ex>(i % kExCount);
        look.marks.insert(static_cast<Mk>(i % kMkCount));
        look.left = i % 2 == 1;
        all.push_back(look);
    }
    return all;
}

} // namespace

int main() {
    const std::vector<Look> all = looks();
    const int count = static_cast<int>(all.size());
    std::vector<double> drawing;
    std::vector<double> preview;
    std::vector<double> saved;
    std::size_t sink = 0;
    for (int run = 0; run < 7; ++run) {
        drawing.push_back(millisecondsOf([&] {
            for (const Look& look : all) sink += drawPortrait(look).pixels[4000];
        }));
        preview.push_back(millisecondsOf([&] {
            for (const Look& look : all) sink += drawPortrait(look).png().size();
        }));
        saved.push_back(millisecondsOf([&] {
            for (const Look& look : all) sink += drawPortrait(look).png(zlibLevel6).size();
        }));
    }
    report("drawPortrait", drawing, count);
    report("drawPortrait + stored PNG (preview)", preview, count);
    report("drawPortrait + level-6 PNG (save)", saved, count);
    std::printf("(%zu)\n", sink);
    return 0;
}
