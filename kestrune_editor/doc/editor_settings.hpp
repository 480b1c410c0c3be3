#pragma once

#include <optional>
#include <string>

#include "kestrune_editor/doc/user_config.hpp"

namespace kestrune {

// The editor's per-user settings ("settings.json"): nothing is cached, every
// read reads the file and every change rewrites it. Keys the editor does not
// know are kept.
class EditorSettings {
public:
    // Over the default file; in memory only when there is no user folder.
    EditorSettings();
    explicit EditorSettings(std::optional<std::string> file);

    // The engine executable the user picked, if any.
    std::optional<std::string> gameExe() const;
    void setGameExe(const std::optional<std::string>& path);

    const std::optional<std::string>& file() const { return file_.path(); }

private:
    static std::optional<std::string> defaultFile();
    Json load() const;

    UserConfigFile file_;
};

} // namespace kestrune
