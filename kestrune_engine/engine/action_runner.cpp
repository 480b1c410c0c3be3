#include "kestrune_engine/engine/action_runner.hpp"

#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

void ActionRunner::run(const ActionList& actions, Game& game) {
    for (const Json* action : actions) {
        if (action) one(*action, game);
    }
}

bool ActionRunner::test(std::optional<std::string_view> condition, Game& game) {
    return game.conditions().test(condition, game);
}

const Expr& ActionRunner::parsed(std::string_view text, Game& game) {
    return game.conditions().parsed(text);
}

// The verbs come with the action rules; until then an action changes nothing.
void ActionRunner::one(const Json& /*action*/, Game& /*game*/) {}

} // namespace kestrune
