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

std::shared_ptr<Npc> Game::npcAt(int64_t column, int64_t row) const {
    if (!current || npcs.empty()) return nullptr;
    const auto cell = current->normalize(column, row);
    if (!cell) return nullptr;
    for (const auto& npc : npcs) {
        if (npc->present && npc->x == cell->x && npc->y == cell->y) return npc;
    }
    return nullptr;
}

// People keep still until their movement rules are in place.
void Game::moveNpcs() {}

} // namespace kestrune
