#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// The module package format and the rules by which a path names a module
// file. Module paths are relative, "/" separated and compared exactly.
class ModulePackage {
public:
    // The module path that a path names: backslashes become "/", empty and
    // "." segments are dropped. None for an empty or absolute path, a path
    // holding ":" or "..", or one that names nothing.
    static std::optional<std::string> normalizePath(std::string_view path);

    // True for system clutter that is never part of a module: anything under
    // "__MACOSX/", and files named ".*", "Thumbs.db" or "desktop.ini".
    static bool ignored(std::string_view modulePath);
};

} // namespace kestrune
