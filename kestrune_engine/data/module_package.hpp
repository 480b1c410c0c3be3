#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kestrune_engine/data/memory_module_source.hpp"

namespace kestrune {

// The module package format and the rules by which a path names a module
// file. Module paths are relative, "/" separated and compared exactly.
class ModulePackage {
public:
    // The module path that a path names: backslashes become "/", empty and
    // "." segments are dropped. None for an empty or absolute path, a path
    // holding ":", a NUL character or "..", or one that names nothing.
    static std::optional<std::string> normalizePath(std::string_view path);

    // True for system clutter that is never part of a module: anything under
    // "__MACOSX/", and files named ".*", "Thumbs.db" or "desktop.ini".
    static bool ignored(std::string_view modulePath);

    // What a package may hold when it is read.
    struct Limits {
        std::size_t maxEntries;
        std::uint64_t maxBytes;
    };
    static constexpr Limits packageLimits{10000, 536870912};

    // The ZIP archive of a table of module files, entries in code-unit order
    // of their paths, names in UTF-8. Throws ModulePackageException without
    // "module.json" or for a path that is not a normalised module path.
    static Bytes encode(const std::map<std::string, Bytes>& files);

    // The module files of a ZIP archive, keyed by path below the module's
    // root (the archive's root, or its one top folder holding module.json).
    // Refuses unsafe paths and too many or too large entries, both by what
    // the directory declares and by what extraction actually yields. Works
    // in memory only. Throws ModulePackageException; damaged entry data
    // fails with the ZIP reader's message.
    static MemoryModuleSource decode(std::string_view bytes);
    // The same with other limits than the package format's own.
    static MemoryModuleSource decode(std::string_view bytes, const Limits& limits);

private:
    // "" when the paths hold module.json, "<folder>/" when exactly one top
    // folder holds it, none otherwise.
    static std::optional<std::string> rootPrefix(const std::vector<std::string>& paths);
};

} // namespace kestrune
