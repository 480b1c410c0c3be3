#include "kestrune_engine/data/module_folder_listing.hpp"

#include <system_error>

#include "kestrune_engine/data/file_path.hpp"
#include "kestrune_engine/data/module_package.hpp"
#include "kestrune_engine/data/module_package_exception.hpp"

namespace kestrune {

namespace fs = std::filesystem;

bool hasHiddenSegment(std::string_view path) {
    std::size_t start = 0;
    while (start < path.size()) {
        if (path[start] == '.') return true;
        const std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return false;
}

std::set<std::string, std::less<>> listModuleFolder(const fs::path& folder, std::optional<std::size_t> maxFiles) {
    std::set<std::string, std::less<>> files;
    const fs::path absolute = fs::absolute(folder);
    std::error_code ec;
    if (!fs::is_directory(absolute, ec)) return files;

    // The default options follow no directory links; file links are skipped
    // by looking at the entry itself, never at its target.
    for (auto it = fs::recursive_directory_iterator(absolute); it != fs::recursive_directory_iterator(); ++it) {
        const fs::directory_entry& entry = *it;
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) continue;
        const std::string relative = fromFsPath(entry.path().lexically_relative(absolute));
        if (fs::is_directory(status)) {
            // Nothing below a hidden folder or "__MACOSX" can be listed, so
            // the walk does not descend into them.
            if (fromFsPath(entry.path().filename()).starts_with('.') || relative == "__MACOSX") {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        auto path = ModulePackage::normalizePath(relative);
        if (!path || hasHiddenSegment(*path) || ModulePackage::ignored(*path)) continue;
        files.insert(std::move(*path));
        if (maxFiles && files.size() > *maxFiles) throw ModulePackageException("Folder has too many files.");
    }
    return files;
}

} // namespace kestrune
