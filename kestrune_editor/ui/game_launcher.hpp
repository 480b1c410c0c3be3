#pragma once

#include <optional>
#include <string>

namespace kestrune {

// Starts the engine executable on a module folder, optionally on one
// cut-scene, as a process of its own: with an argument list and the
// executable's folder as working folder, never through a shell. Returns once
// the process has started; fails with the reason when it cannot be started.
void launchGame(const std::string& executable, const std::string& moduleFolder,
                const std::optional<std::string>& cutscene);

} // namespace kestrune
