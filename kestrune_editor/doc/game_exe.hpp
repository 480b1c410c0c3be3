#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kestrune_editor/doc/editor_settings.hpp"

namespace kestrune {

// The engine executable's file name on this platform.
std::string gameExeName();

// Where the engine executable is looked for, in order: the remembered path,
// beside the editor, then the build output folders (Release, Debug, Profile)
// of three bases relative to the editor's own folder. The process's current
// folder is never searched, so starting the editor from a folder that holds
// a program of that name cannot make it run.
std::vector<std::string> gameExeCandidates(const std::string& editorExe, const std::optional<std::string>& saved);

// Whether only the user (and the system) can change what runs from a path:
// the file and every folder on its way, as written and with links
// resolved, are owned by the user or by root and writable by nobody else
// (a sticky folder of root's, like /tmp, excepted).
bool isTrustedExecutable(const std::string& file);

// The absolute path of the first candidate that is a file and trusted, or
// none.
std::optional<std::string> findGameExe(const EditorSettings& settings, const std::string& editorExe);

// The arguments the engine is started with: the module folder (in the
// platform's separator form) and, for a cut-scene, "--cutscene" and its id.
std::vector<std::string> gameArguments(const std::string& moduleFolder, const std::optional<std::string>& cutscene);

// The folder the engine runs in: the one holding the executable.
std::string gameWorkingFolder(const std::string& executable);

} // namespace kestrune
