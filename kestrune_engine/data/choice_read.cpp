/*
 * Reads a string and tests it against a fixed list of choices, reporting a miss but still
 * returning the value.
 */
#include "kestrune_engine/data/choice_read.hpp"

namespace kestrune {

std::string readChoice(const JsonNode& node, std::string_view key, std::optional<std::string> def,
                       std::span<const std::string_view> choices) {
    std::string value = node.str(key, std::move(def));
    for (std::string_view c : choices) {
        // A default that str() returns is tested too, so it must itself be among the choices or it
        // is reported.
        if (value == c) return value;
    }
    std::string message = "must be one of ";
    bool first = true;
    for (std::string_view c : choices) {
        if (!first) message += "/";
        message += c;
        first = false;
    }
    node.report().error(node.file(), node.childPath(key), message);
    return value;
}

std::string readChoice(const JsonNode& node, std::string_view key, std::optional<std::string> def,
                       std::initializer_list<std::string_view> choices) {
    // The span only borrows the list's array, which outlives this call.
    return readChoice(node, key, std::move(def), std::span<const std::string_view>(choices.begin(), choices.size()));
}

} // namespace kestrune
