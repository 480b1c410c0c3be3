#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "kestrune_editor/doc/directory_file_store.hpp"
#include "kestrune_engine/data/module_source.hpp"

namespace kestrune {

// A module source over the editor's folder store with the file list taken
// once, when the source is opened: only those files can be read through it,
// and a file added to the folder later is not seen.
class StoreModuleSource : public ModuleSource {
public:
    // Lists the store's folder once.
    static StoreModuleSource open(DirectoryFileStore store);

    const DirectoryFileStore& store() const { return store_; }
    const std::set<std::string, std::less<>>& files() const { return files_; }

    // The store's bytes of a listed file; none for any other path, without
    // touching the disk. Read failures pass on.
    std::optional<Bytes> readBytes(std::string_view path) const override;

private:
    StoreModuleSource(DirectoryFileStore store, std::set<std::string, std::less<>> files);

    DirectoryFileStore store_;
    std::set<std::string, std::less<>> files_;
};

} // namespace kestrune
