#include "kestrune_engine/engine/systems/game_title.hpp"

namespace kestrune {

// An ending has a single page, so the input that would turn it ends the
// pages instead.
void Game::TitleScreen::endingInput(Game& game, const GameInput& /*input*/) {
    if (!game.endingShown) {
        game.endingShown = game.ending;
        return;
    }
    if (game.endingDone) return;
    game.endingDone = true;
    game.events.push_back(GameEvent::title);
}

void Game::TitleScreen::settingsChanged(Game& game) {
    game.events.push_back(GameEvent::settings);
}

} // namespace kestrune
