/*
 * Decodes a source's files into text for a loader, preferring bytes already held in memory to a
 * fresh copy.
 */
#include "kestrune_engine/data/module_source.hpp"

#include "kestrune_engine/data/module_loader.hpp"
#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

std::optional<std::string> ModuleSource::readText(std::string_view path) const {
    // A stored empty file still counts as found, because only an empty optional falls through.
    if (const auto stored = storedBytes(path)) return decodeUtf8Lenient(*stored);
    const auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return decodeUtf8Lenient(*bytes);
}

ModuleLoader ModuleSource::loader() const {
    return ModuleLoader([this](std::string_view path) { return readText(path); });
}

std::optional<std::string_view> ModuleSource::storedBytes(std::string_view) const {
    return std::nullopt;
}

} // namespace kestrune
