/*
 * Names a place in a module file as the file plus a list of keys, text for object members and
 * numbers for list slots. Paths are values: child and parent build new ones and leave the original
 * alone. toString writes the form "file: keys", and fromMessage reads it back from the front of a
 * message, using parse for the keys.
 */
#include "kestrune_editor/doc/json_path.hpp"

#include <stdexcept>

#include <charconv>
#include <utility>

namespace kestrune {

namespace {

bool isPathPunctuation(char c) { return c == '.' || c == '[' || c == ']'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The shifted seed makes the order of the keys count, so a path and its reversal mix differently.
void combineHash(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

JsonPath::JsonPath(std::string file, std::vector<JsonKey> keys)
    : file_(std::move(file)), keys_(std::move(keys)) {}

JsonPath JsonPath::child(JsonKey key) const {
    std::vector<JsonKey> keys = keys_;
    keys.push_back(std::move(key));
    return JsonPath(file_, std::move(keys));
}

JsonPath JsonPath::parent() const {
    // The parent of a root is the root itself, so a loop climbing upwards must stop on the empty
    // key list.
    if (keys_.empty()) return *this;
    return JsonPath(file_, std::vector<JsonKey>(keys_.begin(), keys_.end() - 1));
}

const JsonKey& JsonPath::last() const {
    // A root has no last key; asking is a caller's mistake, never undefined.
    if (keys_.empty()) throw std::out_of_range("the root of " + file_ + " has no last key");
    return keys_.back();
}

std::string JsonPath::pathString() const {
    std::string text;
    for (const JsonKey& key : keys_) {
        if (const auto* index = std::get_if<int64_t>(&key)) {
            text += '[';
            text += std::to_string(*index);
            text += ']';
        } else {
            // A dot goes only between keys: "rows", 2, "name" gives rows[2].name, with none before
            // the first key or before a bracket.
            if (!text.empty()) text += ".";
            text += std::get<std::string>(key);
        }
    }
    return text;
}

std::string JsonPath::toString() const {
    if (keys_.empty()) return file_;
    return file_ + ": " + pathString();
}

std::size_t JsonPath::hashCode() const {
    std::size_t seed = std::hash<std::string>{}(file_);
    for (const JsonKey& key : keys_) {
        // The kind of key is mixed in too, which keeps the number 2 and the text "2" apart even if
        // their own hashes agree.
        combineHash(seed, key.index());
        if (const auto* index = std::get_if<int64_t>(&key)) {
            combineHash(seed, std::hash<int64_t>{}(*index));
        } else {
            combineHash(seed, std::hash<std::string>{}(std::get<std::string>(key)));
        }
    }
    return seed;
}

// Takes any text without failing: rows[2].name gives "rows", 2 and "name", while stray dots and
// brackets are skipped, so empty text gives the root.
JsonPath JsonPath::parse(std::string file, std::string_view pathText) {
    std::vector<JsonKey> keys;
    std::size_t i = 0;
    while (i < pathText.size()) {
        const char c = pathText[i];
        if (c == '[') {
            std::size_t end = i + 1;
            while (end < pathText.size() && isDigit(pathText[end])) ++end;
            // Only digits closed by a bracket make a number key. Otherwise just the opening
            // bracket is dropped and the rest is read as text, so [abc] gives the text key "abc".
            if (end > i + 1 && end < pathText.size() && pathText[end] == ']') {
                int64_t index = 0;
                const auto [ptr, ec] = std::from_chars(pathText.data() + i + 1, pathText.data() + end, index);
                if (ec == std::errc()) {
                    keys.emplace_back(index);
                } else {
                    // Too large for a number key: keep the digits as a text key
                    // rather than invent a different index.
                    keys.emplace_back(std::string(pathText.substr(i + 1, end - i - 1)));
                }
                i = end + 1;
                continue;
            }
            ++i;
        } else if (isPathPunctuation(c)) {
            ++i;
        } else {
            std::size_t end = i;
            while (end < pathText.size() && !isPathPunctuation(pathText[end])) ++end;
            keys.emplace_back(std::string(pathText.substr(i, end - i)));
            i = end;
        }
    }
    return JsonPath(std::move(file), std::move(keys));
}

std::optional<JsonPath> JsonPath::fromMessage(std::string_view message,
                                              const std::set<std::string, std::less<>>& knownFiles) {
    const std::size_t fileEnd = message.find(": ");
    if (fileEnd == std::string_view::npos) return std::nullopt;
    const std::string_view file = message.substr(0, fileEnd);
    if (knownFiles.find(file) == knownFiles.end()) return std::nullopt;
    const std::string_view rest = message.substr(fileEnd + 2);
    const std::size_t pathEnd = rest.find(": ");
    if (pathEnd != std::string_view::npos) {
        const std::string_view pathText = rest.substr(0, pathEnd);
        // A space marks ordinary wording instead of keys. "a.json: rows[2]: too long" leads to
        // rows[2], but "a.json: not an object: text" leads to the root of a.json, as does a
        // message with no second separator.
        if (pathText.find(' ') == std::string_view::npos) return parse(std::string(file), pathText);
    }
    return JsonPath(std::string(file));
}

} // namespace kestrune
