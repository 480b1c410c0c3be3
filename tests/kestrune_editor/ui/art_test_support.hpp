#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_editor/doc/module_document.hpp"
#include "kestrune_editor/ui/editor_session.hpp"
#include "kestrune_engine/data/json.hpp"
#include "tests/kestrune_editor/doc/module_folder.hpp"
#include "tests/kestrune_engine/render/test_png.hpp"

namespace kestrune::testing {

// A PNG file of the size, for imports.
inline std::string pngOf(int width, int height) { return solidPng(width, height, Rgba{200, 40, 40, 255}); }

// The JSON files of a small module whose art names are chosen to collide:
// a class sprite "hero", NPC sprites "guard" and "guard_2", a monster whose
// sprite climbs out of the folder, a tile image "grass" and a read action
// that shows the picture "sign".
inline std::vector<std::pair<std::string, std::string>> artModuleFiles() {
    return {
        {"module.json", R"({"id": "art", "title": "Art", "start": {"map": "town", "x": 1, "y": 1},
            "maps": ["town"], "music": {"town": "town_theme"},
            "party": {"gold": 10, "members": [{"name": "Ann", "class": "fighter"}]}})"},
        {"rules.json", R"({"stats": [{"id": "str", "name": "STR"}], "partyMax": 1})"},
        {"classes.json", R"({"classes": [{"id": "fighter", "name": "Fighter", "sprite": "hero", "weapons": ["*"]}]})"},
        {"tiles.json", R"({"tiles": [{"id": "grass", "flags": ["walk"], "image": "grass"}]})"},
        {"items.json", R"({"items": [{"id": "note", "name": "Note", "kind": "other",
            "use": [{"read": "A sign.", "image": "sign"}]}]})"},
        {"monsters.json", R"({"monsters": [{"id": "imp", "name": "Imp", "sprite": "../../evil"}]})"},
        {"arenas.json", R"({"arenas": []})"},
        {"maps/town.json", R"({"id": "town", "name": "Town", "legend": {".": "grass"},
            "rows": ["...", "...", "..."], "npcs": [{"id": "gus", "name": "Gus", "x": 0, "y": 0, "sprite": "guard"},
                                                   {"id": "gil", "name": "Gil", "x": 1, "y": 0, "sprite": "guard_2"}]})"},
    };
}

// The module above in a folder of its own, plus extra files, opened in a
// session whose first validation has run (so a module is loaded).
class ArtFixture {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;

    ArtFixture(std::initializer_list<std::pair<std::string, std::string>> extra = {}) : ArtFixture(Files(extra)) {}
    explicit ArtFixture(const Files& extra) {
        for (const auto& [path, bytes] : artModuleFiles()) folder.write(path, bytes);
        for (const auto& [path, bytes] : extra) folder.write(path, bytes);
        open();
    }

    // Opens the folder again, as the editor would after the files changed.
    void open(EditorSession::PathSet builtin = {}, std::shared_ptr<const AssetSource> assets = nullptr) {
        session.reset();
        session = std::make_unique<EditorSession>(ModuleDocument::open(DirectoryFileStore(folder.str())),
                                                  std::move(builtin), nullptr, std::move(assets));
        session->addListener([this] { ++notified; });
    }

    const EditorSession::PathSet& assets() const { return session->document().assets(); }

    ModuleFolder folder;
    std::unique_ptr<EditorSession> session;
    int notified = 0;
};

} // namespace kestrune::testing
