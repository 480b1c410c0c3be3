/*
 * Serves a module's files from a folder on disk. The constructor fixes the absolute root and the
 * set of listed paths; a read looks its path up in that set before joining it to the root, so
 * files added later are not served.
 */
#include "kestrune_engine/data/directory_module_source.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kestrune_engine/data/file_path.hpp"
#include "kestrune_engine/data/module_folder_listing.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"

namespace kestrune {

namespace fs = std::filesystem;

DirectoryModuleSource::DirectoryModuleSource(std::string_view folder) {
    const fs::path base = toFsPath(folder);
    std::error_code ec;
    // With the error code, a folder that cannot be examined is reported as not found instead of
    // raising a filesystem error.
    if (!fs::is_directory(base, ec)) {
        throw ModulePackageException("Folder not found: " + std::string(folder));
    }
    const fs::path absolute = fs::absolute(base);
    root_ = withForwardSlashes(fromFsPath(absolute));
    // readBytes appends module paths directly, and a root such as "/" already ends in the
    // separator.
    if (root_.empty() || root_.back() != '/') root_ += '/';

    files_ = listModuleFolder(absolute, maxFiles);
}

std::optional<Bytes> DirectoryModuleSource::readBytes(std::string_view path) const {
    if (files_.find(path) == files_.end()) return std::nullopt;
    const fs::path file = toFsPath(root_ + std::string(path));
    // A listed file that has since been replaced by a link is not followed.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace kestrune
