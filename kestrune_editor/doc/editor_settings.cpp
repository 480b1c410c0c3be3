/*
 * Keeps the engine executable's path under the "gameExe" key of a JSON settings file. Reading and
 * changing both start from load, and setGameExe writes the whole object back with that one key set
 * or erased.
 */
#include "kestrune_editor/doc/editor_settings.hpp"

namespace kestrune {

std::optional<std::string> EditorSettings::defaultFile() {
    const auto folder = userConfigFolder();
    if (!folder) return std::nullopt;
    return *folder + "/settings.json";
}

EditorSettings::EditorSettings() : EditorSettings(defaultFile()) {}

EditorSettings::EditorSettings(std::optional<std::string> file) : file_(std::move(file)) {}

Json EditorSettings::load() const {
    Json value = file_.read();
    // A list or a bare text in the file counts as empty settings, so callers can look up keys
    // without checking the type.
    return value.is_object() ? value : Json::object();
}

std::optional<std::string> EditorSettings::gameExe() const {
    const Json settings = load();
    const auto it = settings.find("gameExe");
    // Anything but a text there cannot name a file.
    if (it == settings.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void EditorSettings::setGameExe(const std::optional<std::string>& path) {
    Json settings = load();
    if (path) {
        settings["gameExe"] = *path;
    } else {
        settings.erase("gameExe");
    }
    file_.write(settings);
}

} // namespace kestrune
