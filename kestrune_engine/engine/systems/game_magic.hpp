#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// Magic: casting and mixing reagents.
struct Game::Magic {
    static void cast(Game& game);
    static void mix(Game& game);
};

} // namespace kestrune
