#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrune {

// A map that remembers the order in which its keys were first stored: the
// party's items, a map's permanent tile changes and open doors, a member's
// stats. Replacing a value keeps the key's place; a key stored again after
// it was erased goes to the end. Lookups are hashed, so the hot per-cell
// lookups of a map stay cheap however many changes it holds.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    template <class K>
    Value* find(const K& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    template <class K>
    const Value* find(const K& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    template <class K>
    bool contains(const K& key) const {
        return index_.find(key) != index_.end();
    }

    // Stores the value under the key: in place when the key is there,
    // otherwise at the end.
    void set(Key key, Value value) {
        const auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }

    // Removes the key; false when it was not there.
    template <class K>
    bool erase(const K& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, i] : index_) {
            if (i > at) --i;
        }
        return true;
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        std::size_t operator()(int64_t n) const { return std::hash<int64_t>{}(n); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<Key, std::size_t, Hash, std::equal_to<>> index_;
};

} // namespace kestrune
