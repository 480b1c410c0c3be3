#include "kestrune_engine/data/directory_module_source.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kestrune_engine/data/file_path.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"

namespace kestrune {

namespace fs = std::filesystem;

namespace {

std::string slashed(std::string text) {
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

bool hasDotSegment(std::string_view modulePath) {
    std::size_t start = 0;
    while (start <= modulePath.size()) {
        if (start < modulePath.size() && modulePath[start] == '.') return true;
        const std::size_t slash = modulePath.find('/', start);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return false;
}

} // namespace

DirectoryModuleSource::DirectoryModuleSource(std::string_view folder) {
    const fs::path base = toFsPath(folder);
    std::error_code ec;
    if (!fs::is_directory(base, ec)) {
        throw ModulePackageException("Folder not found: " + std::string(folder));
    }
    const fs::path absolute = fs::absolute(base);
    root_ = slashed(fromFsPath(absolute));
    if (root_.empty() || root_.back() != '/') root_ += '/';

    // The default options follow no directory links; file links are skipped
    // below by looking at the entry itself, never at its target.
    for (auto it = fs::recursive_directory_iterator(absolute); it != fs::recursive_directory_iterator(); ++it) {
        const fs::directory_entry& entry = *it;
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) continue;
        const std::string full = slashed(fromFsPath(entry.path()));
        if (!full.starts_with(root_)) continue;
        const std::string_view relative = std::string_view(full).substr(root_.size());

        if (fs::is_directory(status)) {
            // Nothing below a hidden folder or "__MACOSX" can be listed, so
            // the walk does not descend into them.
            const std::string name = fromFsPath(entry.path().filename());
            if (name.starts_with('.') || relative == "__MACOSX") it.disable_recursion_pending();
            continue;
        }
        if (!fs::is_regular_file(status)) continue;

        auto path = ModulePackage::normalizePath(relative);
        if (!path || hasDotSegment(*path) || ModulePackage::ignored(*path)) continue;
        files_.insert(std::move(*path));
        if (files_.size() > maxFiles) throw ModulePackageException("Folder has too many files.");
    }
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
