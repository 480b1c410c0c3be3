#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrune {

// One step from a JSON value into a part of it: a text names a member of an
// object, a whole number an element of a list. The text "2" and the number 2
// are different keys.
using JsonKey = std::variant<std::string, int64_t>;

// The address of a value in an open module: a module file and the keys that
// lead from the file's root to the value. Immutable; `child` and `parent`
// make new paths.
class JsonPath {
public:
    explicit JsonPath(std::string file, std::vector<JsonKey> keys = {});

    const std::string& file() const { return file_; }
    const std::vector<JsonKey>& keys() const { return keys_; }

    JsonPath child(JsonKey key) const;
    // Only for a path with keys; the root's parent is the root itself.
    JsonPath parent() const;
    // Only for a path with keys.
    const JsonKey& last() const;
    bool isRoot() const { return keys_.empty(); }

    // The keys as the validator prints them: "npcs[2].topics[0].text",
    // "[3].id"; "" for the root.
    std::string pathString() const;
    // The file alone for the root, else the file, ": " and `pathString`.
    std::string toString() const;

    bool operator==(const JsonPath& other) const = default;
    std::size_t hashCode() const;

    // Keys read from a path text: runs of characters other than ".", "[" and
    // "]" are text keys, "[" digits "]" is a number key, anything else is
    // skipped. An id in brackets ("npcs[bob]") stays a text key.
    static JsonPath parse(std::string file, std::string_view pathText);

    // The place a problem line names ("maps/town.json: npcs[bob]: duplicate
    // npc id"), or none when the line does not begin with a known file and
    // ": ". A line whose second part holds a blank names the file's root.
    static std::optional<JsonPath> fromMessage(std::string_view message,
                                               const std::set<std::string, std::less<>>& knownFiles);

private:
    std::string file_;
    std::vector<JsonKey> keys_;
};

} // namespace kestrune

template <>
struct std::hash<kestrune::JsonPath> {
    std::size_t operator()(const kestrune::JsonPath& path) const noexcept { return path.hashCode(); }
};
