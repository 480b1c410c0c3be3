/*
 * Gives the form tests a real EditorSession over JSON held in memory, with the validation timer
 * under the test's control. The session starts its timer through Timer, which only puts the
 * callback in a slot shared with FormSession, and validate() runs it from there. Star and arrow
 * reach the EditorSession, the dot reaches the helpers. formModule builds a fresh module on each
 * call.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_editor/ui/session_timer.hpp"
#include "kestrune_engine/data/json.hpp"

namespace kestrune::testing {

// A session over an in-memory module whose validation runs only when the
// test fires it.
class FormSession {
public:
    explicit FormSession(ModuleDocument::FileTable files) {
        auto timer = std::make_unique<Timer>(pending_);
        session_ = std::make_unique<EditorSession>(ModuleDocument::fromJson(files, DirectoryFileStore("unused")),
                                                   EditorSession::PathSet{}, std::move(timer));
    }

    EditorSession& operator*() { return *session_; }
    EditorSession* operator->() { return session_.get(); }
    EditorSession& session() { return *session_; }

    void validate() {
        // The slot is emptied before the callback runs, so a callback that starts the timer again
        // leaves its new entry in place. With nothing pending the call does nothing.
        if (*pending_) std::exchange(*pending_, nullptr)();
    }

    // The value at a path as compact JSON; "absent" when there is none.
    std::string at(const JsonPath& path) const {
        // A stored string comes out with its JSON quotes, so the text "absent" in the document
        // can't be mistaken for a missing value.
        const Json* value = session_->document().get(path);
        return value == nullptr ? "absent" : compactText(*value);
    }

    // Counts by undoing to the start and redoing the same number, so the document ends as it was.
    // Steps already undone before the call are not counted.
    int steps() {
        int count = 0;
        auto& history = session_->history();
        while (history.canUndo()) {
            history.undo();
            ++count;
        }
        for (int i = 0; i < count; ++i) history.redo();
        return count;
    }

private:
    class Timer final : public SessionTimer {
    public:
        explicit Timer(std::shared_ptr<std::function<void()>> pending) : pending_(std::move(pending)) {}
        // The delay is ignored, and a second start replaces the callback of the first.
        void start(int, std::function<void()> callback) override { *pending_ = std::move(callback); }
        void cancel() override { *pending_ = nullptr; }

    private:
        std::shared_ptr<std::function<void()>> pending_;
    };

    // Declared before session_, so it exists when the constructor hands it to Timer and is
    // destroyed after the session.
    std::shared_ptr<std::function<void()>> pending_ = std::make_shared<std::function<void()>>();
    std::unique_ptr<EditorSession> session_;
};

// A small module with a town of two people, two variables and an item.
inline ModuleDocument::FileTable formModule() {
    return {
        {"module.json", Json::parse(R"({"id": "tiny", "title": "Tiny", "theme": "pirate",
            "start": {"map": "town", "x": 1, "y": 1}, "maps": ["town"],
            "party": {"gold": 10, "members": [{"name": "Ann", "class": "fighter"}]}})")},
        {"rules.json", Json::parse(R"({"stats": [{"id": "str", "name": "STR"}], "partyMax": 1})")},
        {"classes.json", Json::parse(R"({"classes": [{"id": "fighter", "name": "Fighter", "weapons": ["*"]}]})")},
        {"tiles.json", Json::parse(R"({"tiles": [{"id": "grass", "flags": ["walk"]}]})")},
        {"items.json", Json::parse(R"({"items": [{"id": "key", "name": "Key"}, {"id": "sword", "name": "Sword"}]})")},
        {"variables.json", Json::parse(R"({"variables": [{"id": "door", "type": "bool", "initial": false},
            {"id": "count", "type": "int", "initial": 0}, {"id": "mood", "type": "string", "initial": ""}]})")},
        {"maps/town.json", Json::parse(R"({"id": "town", "name": "Town", "legend": {".": "grass"},
            "rows": ["...", "...", "..."], "npcs": [{"id": "ann", "name": "Ann", "x": 0, "y": 0, "note": 1},
                                                   {"id": "bob", "name": "Bob", "x": 1, "y": 0}]})")},
    };
}

} // namespace kestrune::testing
