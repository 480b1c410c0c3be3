#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

void Game::readerInput(const GameInput& input) {
    if (readers.empty()) return;
    Reader& window = readers.front();
    if (const auto* step = dynamic_cast<const DirectionInput*>(&input)) {
        switch (step->direction()) {
        case Direction::north: window.scroll(-1); return;
        case Direction::south: window.scroll(1); return;
        case Direction::west: window.previousPage(); return;
        case Direction::east: break;
        }
    }
    if (dynamic_cast<const CancelInput*>(&input)) {
        readers.pop_front();
        return;
    }
    // East, a key or Enter turns the page; past the last page the window
    // closes.
    if (!window.nextPage()) readers.pop_front();
}

} // namespace kestrune
