/*
 * Takes the store's file list once and checks each read against it before asking the store.
 */
#include "kestrune_editor/doc/store_module_source.hpp"

#include <utility>

namespace kestrune {

StoreModuleSource::StoreModuleSource(DirectoryFileStore store, std::set<std::string, std::less<>> files)
    : store_(std::move(store)), files_(std::move(files)) {}

StoreModuleSource StoreModuleSource::open(DirectoryFileStore store) {
    // The list is taken before the store is moved into the new source.
    auto files = store.list();
    return StoreModuleSource(std::move(store), std::move(files));
}

std::optional<Bytes> StoreModuleSource::readBytes(std::string_view path) const {
    if (files_.find(path) == files_.end()) return std::nullopt;
    return store_.readBytes(path);
}

} // namespace kestrune
