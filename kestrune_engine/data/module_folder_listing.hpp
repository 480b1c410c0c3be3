#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kestrune {

// True when a segment of a "/"-separated path begins with "." (hidden files
// and folders, and the temporary files of an interrupted save).
bool hasHiddenSegment(std::string_view path);

// The module paths of every file below a folder, sorted: recursive, never
// following a link (file links are skipped, directory links not entered),
// leaving out hidden paths and everything that is never part of a module.
// With a limit, more files than that throw ModulePackageException with
// "Folder has too many files.".
std::set<std::string, std::less<>> listModuleFolder(const std::filesystem::path& folder,
                                                    std::optional<std::size_t> maxFiles = std::nullopt);

} // namespace kestrune
