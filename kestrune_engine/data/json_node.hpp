#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrune_engine/data/int_range.hpp"
#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/validation_report.hpp"

namespace kestrune {

// A reading cursor on one JSON value of one module file. Getters return the
// value when it has the expected type; otherwise they record a problem in the
// shared report and return a default. Nothing here throws.
//
// The cursor does not own its value: the parsed JSON must outlive it.
class JsonNode {
public:
    // `value` may be null for an absent value; a JSON null counts as absent.
    JsonNode(const Json* value, std::string file, std::string path, ValidationReport* report);

    // The value under the cursor, or nullptr when absent (missing or null).
    const Json* value() const { return value_; }
    bool present() const { return value_ != nullptr; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    ValidationReport& report() const { return *report_; }

    // The value as an object, or an empty object.
    const Json& map() const;
    // True when the value is an object holding the key (null included).
    bool has(std::string_view key) const;
    // The child on a key (absent when missing or not an object).
    JsonNode operator[](std::string_view key) const;
    // The child on a list item (absent when out of range or not a list).
    JsonNode at(std::size_t index) const;

    std::vector<JsonNode> items(bool required = false) const;
    std::vector<std::pair<std::string, JsonNode>> entries(bool required = false) const;

    std::string str(std::string_view key, std::optional<std::string> def = std::nullopt) const;
    std::optional<std::string> optStr(std::string_view key) const;
    int64_t integer(std::string_view key, std::optional<int64_t> def = std::nullopt,
                    std::optional<int64_t> min = std::nullopt, std::optional<int64_t> max = std::nullopt) const;
    double number(std::string_view key) const;
    bool boolean(std::string_view key, bool def = false) const;
    IntRange range(std::string_view key, IntRange def = {}) const;
    std::vector<int64_t> intList(std::string_view key, const std::vector<int64_t>& def) const;
    // The cursor's own value as text keys to whole numbers, in key order.
    std::vector<std::pair<std::string, int64_t>> intMap() const;
    std::vector<std::string> strList(std::string_view key, bool required = false) const;

    // Warns about every key outside the set that does not begin with "_".
    void allowKeys(std::span<const std::string_view> allowed) const;
    void allowKeys(std::initializer_list<std::string_view> allowed) const;

    // An error at the cursor's own file and path.
    void error(std::string_view message) const;

    // The path of a child key.
    std::string childPath(std::string_view key) const;

private:
    const Json* lookup(std::string_view key) const;
    std::string indexPath(std::size_t index) const;

    const Json* value_;
    std::string file_;
    std::string path_;
    ValidationReport* report_;
};

} // namespace kestrune
