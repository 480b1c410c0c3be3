#include "kestrune_editor/doc/game_exe.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kestrune_engine/data/file_path.hpp"

namespace kestrune {

std::string gameExeName() {
#ifdef _WIN32
    return "kestrune_engine.exe";
#else
    return "kestrune_engine";
#endif
}

std::vector<std::string> gameExeCandidates(const std::string& editorExe, const std::optional<std::string>& saved) {
    const std::string exe = withForwardSlashes(editorExe);
    const auto slash = exe.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
    const std::string name = gameExeName();

    std::vector<std::string> candidates;
    if (saved) candidates.push_back(*saved);
    candidates.push_back(folder + "/" + name);
    const std::string bases[] = {folder + "/../../../../../..", folder + "/..", folder};
    for (const auto& base : bases) {
        for (const char* configuration : {"Release", "Debug", "Profile"}) {
            candidates.push_back(base + "/build/" + configuration + "/" + name);
        }
    }
    return candidates;
}

std::optional<std::string> findGameExe(const EditorSettings& settings, const std::string& editorExe) {
    for (const auto& candidate : gameExeCandidates(editorExe, settings.gameExe())) {
        std::error_code ec;
        const auto path = toFsPath(candidate);
        if (std::filesystem::is_regular_file(path, ec)) {
            const auto absolute = std::filesystem::absolute(path, ec);
            return fromFsPath((ec ? path : absolute).lexically_normal());
        }
    }
    return std::nullopt;
}

std::vector<std::string> gameArguments(const std::string& moduleFolder, const std::optional<std::string>& cutscene) {
    std::string folder = moduleFolder;
#ifdef _WIN32
    std::replace(folder.begin(), folder.end(), '/', '\\');
#endif
    std::vector<std::string> arguments{folder};
    if (cutscene) {
        arguments.push_back("--cutscene");
        arguments.push_back(*cutscene);
    }
    return arguments;
}

std::string gameWorkingFolder(const std::string& executable) {
    const auto cut = executable.find_last_of("/\\");
    if (cut == std::string::npos) return ".";
    if (cut == 0) return executable.substr(0, 1);
    return executable.substr(0, cut);
}

} // namespace kestrune
