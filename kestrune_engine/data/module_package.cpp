/*
 * Turns raw paths into module paths and picks out the ones that carry no module content. When a
 * package is read, a regular entry's name is normalised first and only the result goes to the
 * clutter check, which can therefore look for '/' alone. Packing refuses a path that normalising
 * would change.
 */
#include "kestrune_engine/data/module_package.hpp"

#include <vector>

namespace kestrune {

std::optional<std::string> ModulePackage::normalizePath(std::string_view path) {
    std::string slashed(path);
    for (char& c : slashed) {
        if (c == '\\') c = '/';
    }
    // A NUL character would cut the path short wherever the system reads it.
    if (slashed.empty() || slashed.front() == '/' || slashed.find(':') != std::string::npos ||
        slashed.find('\0') != std::string::npos) {
        return std::nullopt;
    }

    std::vector<std::string_view> segments;
    std::string_view rest(slashed);
    // Every turn handles the text up to the next slash and the last turn has no slash left:
    // "a\.\b//c" gives "a", ".", "b", "" and "c", and ends up as "a/b/c".
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment == "..") return std::nullopt;
        if (!segment.empty() && segment != ".") segments.push_back(segment);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (segments.empty()) return std::nullopt;

    std::string result;
    result.reserve(slashed.size());
    for (const auto segment : segments) {
        if (!result.empty()) result += '/';
        result.append(segment);
    }
    return result;
}

bool ModulePackage::ignored(std::string_view modulePath) {
    if (modulePath.starts_with("__MACOSX/")) return true;
    const std::size_t slash = modulePath.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? modulePath : modulePath.substr(slash + 1);
    return name.starts_with('.') || name == "Thumbs.db" || name == "desktop.ini";
}

} // namespace kestrune
