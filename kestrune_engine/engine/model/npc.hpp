#pragma once

#include <cstdint>

#include "kestrune_engine/data/npc_def.hpp"

namespace kestrune {

// A person of the current map. Held by shared pointer, so that a fight or a
// conversation can name the person while the list of people changes.
struct Npc {
    const NpcDef& def;
    // The present cell.
    int64_t x = 0;
    int64_t y = 0;
    bool hostile = false;
    // Recomputed from defeat, membership and the person's condition.
    bool present = true;
    bool engaged = false;
    bool defeated = false;
    int64_t patience = 0;
    int64_t backOff = 0;

    // On the home cell, present, hostile exactly when the person's movement
    // is "hostile".
    explicit Npc(const NpcDef& person)
        : def(person), x(person.at.x), y(person.at.y), hostile(person.movement == "hostile") {}
};

} // namespace kestrune
