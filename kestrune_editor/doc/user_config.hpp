#pragma once

#include <optional>
#include <string>

#include "kestrune_engine/data/json.hpp"

namespace kestrune {

// The per-user folder of the editor's own files: APPDATA, else HOME, with
// "/kestrune_editor" appended. None when neither variable is set: the files
// are then kept in memory only, never in whatever folder the process was
// started from.
std::optional<std::string> userConfigFolder();

// A small JSON file of per-user state. Reading never fails (a missing or
// broken file reads as null); writing creates the folder and replaces the
// file, and a failed write is silent. Without a file path the value lives in
// memory for the run.
class UserConfigFile {
public:
    explicit UserConfigFile(std::optional<std::string> path);

    const std::optional<std::string>& path() const { return path_; }
    Json read() const;
    void write(const Json& value);

private:
    std::optional<std::string> path_;
    Json memory_;
};

} // namespace kestrune
