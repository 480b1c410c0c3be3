#include "kestrune_engine/engine/systems/game_cutscene.hpp"

#include "kestrune_engine/engine/action_runner.hpp"
#include "kestrune_engine/engine/model/reader.hpp"

namespace kestrune {

void Game::Scenes::sceneInput(Game& game, const GameInput& input) {
    if (!game.scene) return;
    if (dynamic_cast<const CancelInput*>(&input)) {
        if (game.scene->def.skippable) endScene(game);
        return;
    }
    if (game.scene->waitKey) advanceScene(game);
}

void Game::Scenes::resumeScene(Game& game) {
    if (game.scene && game.scene->waitWindow && game.readers.empty()) advanceScene(game);
}

void Game::Scenes::startQueuedScene(Game& game) {
    // A scene that ends at once ends inside this loop, and its end asks for
    // the next scene again: that call finds the loop running and returns, so
    // the loop takes the next scene instead of recursing.
    if (game.startingScenes_) return;
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(game.startingScenes_);

    int endedAtOnce = 0;
    while (!game.scene && !game.sceneQueue.empty()) {
        const std::string id = std::move(game.sceneQueue.front());
        game.sceneQueue.pop_front();
        const CutsceneDef* def = game.module().cutscenes().find(id);
        if (!def) continue;
        game.savedPrompt = game.log.takeOpenLine();
        game.log.gap();
        game.scene = std::make_unique<CutscenePlayer>(*def, castOf(game, *def));
        game.log.setHold(false);
        game.scene->advance(game);
        if (game.scene->waitKey) game.log.setHold(true);
        if (!game.scene->finished) continue;
        endScene(game);
        if (++endedAtOnce >= kChainLimit) {
            // The rest of the chain is dropped; the game is at its prompt.
            game.sceneQueue.clear();
        }
    }
}

void Game::Scenes::advanceScene(Game& game) {
    if (!game.scene) return;
    game.log.setHold(false);
    game.scene->advance(game);
    if (game.scene->waitKey) game.log.setHold(true);
    if (game.scene->finished) endScene(game);
}

void Game::Scenes::endScene(Game& game) {
    if (!game.scene) return;
    // The scene is dropped before its closing actions run, which may queue
    // scenes; its definition belongs to the module and stays.
    const CutsceneDef& def = game.scene->def;
    game.scene.reset();
    game.log.setHold(false);
    game.log.gap();
    ActionRunner::run(def.then, game);
    const std::optional<std::string> saved = std::move(game.savedPrompt);
    game.savedPrompt.reset();
    if (saved) {
        if (*saved == MessageLog::kCommandMark) {
            game.done();
        } else {
            game.log.gap();
            game.log.prompt(*saved);
        }
    }
    startQueuedScene(game);
}

std::vector<SceneActor> Game::Scenes::castOf(Game& game, const CutsceneDef& scene) {
    std::vector<SceneActor> cast;
    const std::vector<PartyMember>& members = game.party.members;
    for (const CutsceneActor& actor : scene.actors) {
        std::optional<std::string> fallback;
        if (actor.sprite) {
            // A plain sprite has no name of its own.
        } else if (actor.npc) {
            if (const NpcDef* person = npcDef(game, *actor.npc)) fallback = person->name;
        } else if (actor.monster) {
            if (const MonsterDef* monster = game.module().monsters().find(*actor.monster)) fallback = monster->name;
        } else if (actor.party) {
            const Json& who = *actor.party;
            if (who.is_string() && who.get_ref<const std::string&>() == "leader") {
                if (!members.empty()) fallback = members.front().name;
            } else if (isWholeNumber(who)) {
                // A member the party does not have leaves the actor out.
                const int64_t n = wholeNumber(who);
                if (n < 1 || n > static_cast<int64_t>(members.size())) continue;
                fallback = members[static_cast<std::size_t>(n - 1)].name;
            }
        }
        SceneActor made;
        made.id = actor.id;
        made.name = actor.name ? *actor.name : fallback ? *fallback : actor.id;
        made.portrait = actor.portrait;
        made.x = actor.at.x;
        made.y = actor.at.y;
        cast.push_back(std::move(made));
    }
    return cast;
}

const NpcDef* Game::Scenes::npcDef(const Game& game, std::string_view npcId) {
    for (const auto& npc : game.npcs) {
        if (npc->def.id == npcId) return &npc->def;
    }
    for (const auto& [mapId, map] : game.module().maps()) {
        for (const NpcDef& person : map.npcs) {
            if (person.id == npcId) return &person;
        }
    }
    return nullptr;
}

void Game::sceneSay(std::string_view name, std::string_view text) {
    const std::string filled = fillName(text);
    if (name.empty()) {
        say(filled);
    } else {
        log.add(std::string(name) + " says:");
        // Spoken as people speak, which fills the filled text once more: a
        // placeholder that the first filling brought in is filled too.
        speak({filled});
    }
    log.gap();
}

void Game::sceneWindow(std::string_view name, std::string_view text, std::optional<std::string> portrait) {
    read(name, Reader::paragraphsOf(Json(std::string(text))), std::move(portrait));
}

} // namespace kestrune
