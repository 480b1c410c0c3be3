#include <algorithm>

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

void Game::updatePresence() {
    for (const auto& npc : npcs) {
        const std::string& id = npc->def.id;
        const bool joined = std::any_of(party.members.begin(), party.members.end(),
                                        [&id](const PartyMember& m) { return m.npc == id; });
        npc->present = !npc->defeated && !joined && ActionRunner::test(npc->def.condition, *this);
    }
}

} // namespace kestrune
