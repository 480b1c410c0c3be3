#pragma once

#include <optional>
#include <string_view>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/record_reads.hpp"
#include "kestrune_engine/engine/core/expr.hpp"

namespace kestrune {

class Game;

// Interprets the action lists and condition texts of module data against a
// game. Conditions are parsed once through the game's cache.
class ActionRunner {
public:
    // Runs each action in order.
    static void run(const ActionList& actions, Game& game);

    // True for no condition and for a blank one; otherwise the truth of the
    // parsed expression against the game. Throws ExprError for a text that
    // does not parse.
    static bool test(std::optional<std::string_view> condition, Game& game);

    // The parsed form of a condition text, from the game's cache.
    static Expr parsed(std::string_view text, Game& game);

private:
    static void one(const Json& action, Game& game);
};

} // namespace kestrune
