#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/game.hpp"

namespace kestrune {

void Game::chests(const std::function<bool(int64_t index, const MapObject& chest)>& visit) {
    if (!current) return;
    const std::vector<MapObject>& objects = current->def.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MapObject& object = objects[i];
        const auto index = static_cast<int64_t>(i);
        if (object.type != "chest" || current->openedChests.contains(index)) continue;
        // Tested as the walk reaches the chest: a condition that draws draws
        // once per walk, and not at all after the walk has stopped.
        if (!ActionRunner::test(object.condition, *this)) continue;
        if (!visit(index, object)) return;
    }
}

void Game::refreshChests() {
    chests([](int64_t, const MapObject&) { return true; });
}

// Doors are opened only by the door rules, which close them again.
void Game::tickDoors() {}

} // namespace kestrune
