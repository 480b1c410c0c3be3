/*
 * Keeps a module's files in a vector, which holds their order, and a hash map from path to
 * position in it, which serves lookups. Both reads go through find: readBytes hands out a copy,
 * while storedBytes returns a view that is good only as long as the source keeps those bytes.
 */
#include "kestrune_engine/data/memory_module_source.hpp"

namespace kestrune {

MemoryModuleSource::MemoryModuleSource(Table files) {
    files_.reserve(files.size());
    index_.reserve(files.size());
    for (auto& [path, bytes] : files) {
        // The path is copied into the index, so it can still be moved into files_ below;
        // files_.size() is the position a new entry will get.
        const auto [it, added] = index_.try_emplace(path, files_.size());
        if (added) {
            files_.emplace_back(std::move(path), std::move(bytes));
        } else {
            files_[it->second].second = std::move(bytes);
        }
    }
}

MemoryModuleSource MemoryModuleSource::text(std::vector<std::pair<std::string, std::string>> texts) {
    // Texts are UTF-8 std::strings already: their bytes are the encoding.
    return MemoryModuleSource(std::move(texts));
}

const Bytes* MemoryModuleSource::find(std::string_view path) const {
    const auto it = index_.find(std::string(path));
    return it == index_.end() ? nullptr : &files_[it->second].second;
}

std::optional<Bytes> MemoryModuleSource::readBytes(std::string_view path) const {
    const Bytes* bytes = find(path);
    if (bytes == nullptr) return std::nullopt;
    return *bytes;
}

std::optional<std::string_view> MemoryModuleSource::storedBytes(std::string_view path) const {
    const Bytes* bytes = find(path);
    if (bytes == nullptr) return std::nullopt;
    return std::string_view(*bytes);
}

} // namespace kestrune
