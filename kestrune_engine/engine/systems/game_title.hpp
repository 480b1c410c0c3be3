#pragma once

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// The ending pages and the events a front end's title screen follows.
struct Game::TitleScreen {
    // An input once the ending is decided: the first shows the ending's
    // page, the next ends the pages with a title event, later ones do
    // nothing.
    static void endingInput(Game& game, const GameInput& input);
    // Tells a front end that the settings changed.
    static void settingsChanged(Game& game);
};

} // namespace kestrune
