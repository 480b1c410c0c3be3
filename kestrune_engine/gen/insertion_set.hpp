#pragma once

#include <unordered_set>
#include <vector>

namespace kestrune {

// A set that keeps its values in the order they were first inserted, so
// that iterating it never depends on hashing.
template <class T>
class InsertionSet {
public:
    InsertionSet() = default;
    InsertionSet(std::initializer_list<T> values) {
        for (const auto& v : values) insert(v);
    }

    // False when the value was already held (it keeps its first place).
    bool insert(const T& value) {
        if (!members_.insert(value).second) return false;
        order_.push_back(value);
        return true;
    }

    bool erase(const T& value) {
        if (members_.erase(value) == 0) return false;
        std::erase(order_, value);
        return true;
    }

    bool contains(const T& value) const { return members_.contains(value); }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const std::vector<T>& values() const { return order_; }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }

private:
    std::vector<T> order_;
    std::unordered_set<T> members_;
};

} // namespace kestrune
