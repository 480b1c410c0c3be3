/*
 * Wraps a map of files as a lookup; the returned pointers lead into that map, not to copies.
 */
#include "kestrune_engine/gen/file_lookup.hpp"

namespace kestrune {

FileLookup lookupIn(const std::map<std::string, Json>& files) {
    return [&files](const std::string& path) -> const Json* {
        const auto it = files.find(path);
        if (it == files.end() || it->second.is_null()) return nullptr;
        return &it->second;
    };
}

} // namespace kestrune
