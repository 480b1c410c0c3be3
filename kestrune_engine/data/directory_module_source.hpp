#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "kestrune_engine/data/module_source.hpp"

namespace kestrune {

// A module folder on disk. The folder is listed once, when the source is
// made; reads are limited to the listed files, so no path given to
// `readBytes` can reach outside the folder.
class DirectoryModuleSource : public ModuleSource {
public:
    // Most files a listed folder may hold.
    static constexpr std::size_t maxFiles = 10000;

    // Lists the folder recursively without following links. Throws
    // ModulePackageException "Folder not found: <folder>" or "Folder has too
    // many files."; a failure of the listing itself is passed on.
    explicit DirectoryModuleSource(std::string_view folder);

    // The folder's absolute path with "/" separators, ending in "/".
    const std::string& root() const { return root_; }
    // The module paths of the folder's files, sorted.
    const std::set<std::string, std::less<>>& files() const { return files_; }

    // None for a path that is not listed or a file that cannot be read.
    std::optional<Bytes> readBytes(std::string_view path) const override;

private:
    std::string root_;
    std::set<std::string, std::less<>> files_;
};

} // namespace kestrune
