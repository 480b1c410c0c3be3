#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

// The key guide behind "?": pages made afresh from the module's terms each
// time they are needed.
struct Game::Instructions {
    // A help page: a title, an empty line, the body, an empty line and a
    // footer.
    using Page = std::vector<std::string>;

    // Opens the help pages at the first page.
    static Help openHelp(Game& game);
    // Escape closes; west turns back; anything else turns on, closing after
    // the last page.
    static void helpInput(Game& game, const GameInput& input);
    static std::vector<Page> helpPages(const Game& game);
    // The guide's entries, each one or more lines.
    static std::vector<std::vector<std::string>> keyGuide(const Game& game);
    // What each command letter does, in letter order.
    static std::vector<std::pair<char, std::string>> commandHelp(const Game& game);
    // One entry wrapped to the page's width, the lines after the first
    // indented.
    static std::vector<std::string> hanging(std::string_view text, int64_t indent);
    // The label of a command letter without the "-" that keeps its echo open.
    static std::string cmdName(const Game& game, char letter);
};

} // namespace kestrune
