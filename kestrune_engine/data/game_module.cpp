/*
 * Gathers actions and picture ids from across a module's records. allActions flattens the nested
 * action trees into one list of pointers, which pictureIds then filters; portraitIds asks the
 * cut-scenes instead. The pointers lead into JSON the module holds, so they must not outlive it.
 */
#include "kestrune_engine/data/game_module.hpp"

#include <unordered_set>

namespace kestrune {

namespace {

// Declared ahead because walkList and walkAction call each other.
void walkList(const Json& list, std::vector<const Json*>& out);

// The action, then its nested branches, "then" wholly before "else".
void walkAction(const Json& action, std::vector<const Json*>& out) {
    // The parent goes in before its branches: action A with "then" [B] and "else" [C] gives A, B,
    // C.
    out.push_back(&action);
    for (const char* branch : {"then", "else"}) {
        const auto it = action.find(branch);
        if (it != action.end() && it->is_array()) walkList(*it, out);
    }
}

void walkList(const Json& list, std::vector<const Json*>& out) {
    for (const Json& action : list) {
        if (action.is_object()) walkAction(action, out);
    }
}

void walk(const ActionList& actions, std::vector<const Json*>& out) {
    for (const Json* action : actions) walkAction(*action, out);
}

// Collects ids without empties or repeats, in order of first appearance: adding "b", "", "a", "b"
// gives "b", "a".
class IdSet {
public:
    void add(const std::string& id) {
        if (!id.empty() && seen_.insert(id).second) ids_.push_back(id);
    }
    // Moves the list out, so call it once, after the last add.
    std::vector<std::string> take() { return std::move(ids_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> ids_;
};

} // namespace

std::vector<const Json*> GameModule::allActions() const {
    std::vector<const Json*> out;
    for (const auto& [id, item] : c_.items) walk(item.use, out);
    for (const auto& [id, map] : c_.maps) {
        for (const NpcDef& npc : map.npcs) {
            for (const Topic& topic : npc.topics) {
                walk(topic.actions, out);
                if (topic.yes) walk(topic.yes->actions, out);
                if (topic.no) walk(topic.no->actions, out);
            }
        }
        for (const EventDef& event : map.events) walk(event.actions, out);
    }
    for (const auto& [id, dungeon] : c_.dungeons) {
        for (const DungeonRoom& room : dungeon.rooms) {
            for (const EventDef& event : room.events) walk(event.actions, out);
        }
    }
    // Only the closing actions are walked; a cut-scene's steps are presentation, not actions.
    for (const auto& [id, cutscene] : c_.cutscenes) walk(cutscene.then, out);
    return out;
}

std::vector<std::string> GameModule::pictureIds() const {
    IdSet ids;
    for (const Json* action : allActions()) {
        if (!action->contains("read")) continue;
        const auto image = action->find("image");
        // A "read" action without an image, or with one that is not a string, adds nothing.
        if (image != action->end() && image->is_string()) ids.add(image->get_ref<const std::string&>());
    }
    return ids.take();
}

std::vector<std::string> GameModule::portraitIds() const {
    IdSet ids;
    for (const auto& [id, cutscene] : c_.cutscenes) {
        for (const std::string& portrait : cutscene.portraitIds()) ids.add(portrait);
    }
    return ids.take();
}

} // namespace kestrune
