#pragma once

#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <vector>

namespace kestrune {

// A set that keeps its values in the order they were first inserted, so
// that iterating it never depends on hashing. Reading the order after an
// erase tidies it, so a set that values were erased from is read on one
// thread at a time, as the run that owns it is.
template <class T>
class InsertionSet {
public:
    InsertionSet() = default;
    InsertionSet(std::initializer_list<T> values) {
        for (const auto& v : values) insert(v);
    }

    // False when the value was already held (it keeps its first place).
    bool insert(const T& value) {
        if (!members_.try_emplace(value, order_.size()).second) return false;
        order_.push_back(value);
        return true;
    }

    // The value's place is emptied the next time the order is read, so that
    // taking many values away costs one pass instead of one each. A value
    // inserted again takes a new place at the end.
    bool erase(const T& value) {
        if (members_.erase(value) == 0) return false;
        ++stale_;
        return true;
    }

    bool contains(const T& value) const { return members_.contains(value); }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    const std::vector<T>& values() const {
        compact();
        return order_;
    }
    auto begin() const { return values().begin(); }
    auto end() const { return values().end(); }

private:
    // Drops the places of erased values; a place is live when its value
    // still points to it.
    void compact() const {
        if (stale_ == 0) return;
        std::size_t kept = 0;
        for (std::size_t at = 0; at < order_.size(); ++at) {
            const auto live = members_.find(order_[at]);
            if (live == members_.end() || live->second != at) continue;
            live->second = kept;
            if (kept != at) order_[kept] = std::move(order_[at]);
            ++kept;
        }
        order_.resize(kept);
        stale_ = 0;
    }

    // The order and the places are brought up to date when read.
    mutable std::vector<T> order_;
    mutable std::unordered_map<T, std::size_t> members_;
    mutable std::size_t stale_ = 0;
};

} // namespace kestrune
