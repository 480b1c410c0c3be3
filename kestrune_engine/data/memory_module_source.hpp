#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kestrune_engine/data/module_source.hpp"

namespace kestrune {

// A module held in memory: a table from module path to bytes, in the order
// given. The source owns its own copy, so later changes to the caller's
// table do not show; pass the table by move to avoid the copy.
class MemoryModuleSource : public ModuleSource {
public:
    using Table = std::vector<std::pair<std::string, Bytes>>;

    // A path given twice keeps its first place and takes the later bytes.
    explicit MemoryModuleSource(Table files);

    // A source whose bytes are the UTF-8 encoding of each text.
    static MemoryModuleSource text(std::vector<std::pair<std::string, std::string>> texts);

    const Table& files() const { return files_; }

    std::optional<Bytes> readBytes(std::string_view path) const override;

protected:
    std::optional<std::string_view> storedBytes(std::string_view path) const override;

private:
    const Bytes* find(std::string_view path) const;

    Table files_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace kestrune
