#include "kestrune_editor/doc/game_exe.hpp"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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

bool isTrustedExecutable(const std::string& file) {
#ifdef _WIN32
    (void)file;
    return true;
#else
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path given = fs::absolute(toFsPath(file), ec);
    if (ec) return false;
    const fs::path resolved = fs::canonical(given, ec);
    if (ec) return false;
    const uid_t user = ::geteuid();
    const auto ownedWell = [user](const struct stat& info) { return info.st_uid == user || info.st_uid == 0; };
    struct stat info {};
    if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !ownedWell(info) ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return false;
    }
    // Every folder the path passes through, as written (so that a link's
    // own folder counts) and with links resolved.
    const auto foldersTrusted = [&](const fs::path& path) {
        fs::path folder;
        for (auto part = path.begin(); part != path.end(); ++part) {
            if (std::next(part) == path.end()) break; // the file itself
            folder /= *part;
            if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !ownedWell(info)) return false;
            // A folder others may write to lets them put their own program
            // in place, unless it is the system's shared kind (sticky and
            // owned by root, like /tmp), where nobody can replace another
            // user's entries.
            const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
            if (othersWrite && !((info.st_mode & S_ISVTX) != 0 && info.st_uid == 0)) return false;
        }
        return true;
    };
    return foldersTrusted(given) && foldersTrusted(resolved);
#endif
}

std::optional<std::string> findGameExe(const EditorSettings& settings, const std::string& editorExe) {
    for (const auto& candidate : gameExeCandidates(editorExe, settings.gameExe())) {
        std::error_code ec;
        const auto path = toFsPath(candidate);
        // The build-folder candidates lie well above the editor's folder,
        // possibly in places other users can write to: a program there is
        // never started.
        if (std::filesystem::is_regular_file(path, ec) && isTrustedExecutable(candidate)) {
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
