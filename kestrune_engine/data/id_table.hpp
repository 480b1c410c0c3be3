#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrune {

// Records by id in a fixed order (file order, or the order of module.json),
// with lookups by id. Read-only once its module is built.
template <class Record>
class IdTable {
public:
    using Entry = std::pair<std::string, Record>;

    // Adds a record at the end, or, when the id is there already, replaces
    // that record and keeps its place. False when the id was there.
    bool put(std::string id, Record record) {
        const auto found = index_.find(id);
        if (found != index_.end()) {
            entries_[found->second].second = std::move(record);
            return false;
        }
        index_.emplace(id, entries_.size());
        entries_.emplace_back(std::move(id), std::move(record));
        return true;
    }

    // The record of the id, or nullptr.
    const Record* find(std::string_view id) const {
        const auto found = index_.find(id);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    bool contains(std::string_view id) const { return index_.find(id) != index_.end(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

} // namespace kestrune
