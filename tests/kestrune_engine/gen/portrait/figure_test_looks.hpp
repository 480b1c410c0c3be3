#pragma once

#include <vector>

#include "kestrune_engine/gen/portrait/look.hpp"
#include "kestrune_engine/gen/portrait/pixels.hpp"

namespace kestrune::testing {

// A plain look with distinct colours, so that probes can tell the parts
// of the figure apart.
inline Look plainLook(Race race = Race::human, Age age = Age::adult, bool fem = false) {
    Look look;
    look.race = race;
    look.age = age;
    look.fem = fem;
    look.skin = 0xE8B898;
    look.hairColor = 0x5A3A20;
    look.hatColor = 0x8A2420;
    look.cloth = 0x2A4A8A;
    look.trim = 0x3A6A3A;  // not the gold of buttons and ties
    look.eyes = 0x1E140E;
    look.hair = Hair::bald;
    return look;
}

// The columns of the row that hold the colour.
inline std::vector<int> columnsOf(const Pic& pic, int y, uint32_t colour) {
    std::vector<int> columns;
    for (int x = 0; x < Pic::w; ++x) {
        if (pic.at(x, y) == colour) columns.push_back(x);
    }
    return columns;
}

inline int countOf(const Pic& pic, uint32_t colour) {
    int n = 0;
    for (uint32_t p : pic.pixels) n += p == colour ? 1 : 0;
    return n;
}

inline std::vector<int> range(int from, int to) {
    std::vector<int> values;
    for (int v = from; v <= to; ++v) values.push_back(v);
    return values;
}

} // namespace kestrune::testing
