#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kestrune {

// The one JSON value type of the code base. It keeps member order, which the
// canonical text and the problem report depend on.
using Json = nlohmann::ordered_json;

// Deepest nesting of objects and lists that a parsed text may have. Deeper
// texts are refused so that recursive readers cannot overflow the stack.
inline constexpr int kJsonMaxDepth = 512;

// A text that is not valid JSON. `what()` is the parser's message, without
// any offset; `offset` is the character (code point) offset where it failed.
class JsonParseError : public std::runtime_error {
public:
    JsonParseError(const std::string& message, std::size_t offset);
    std::size_t offset() const { return offset_; }
    // "invalid JSON: " + message + " (offset " + offset + ")"
    std::string problem() const;

private:
    std::size_t offset_;
};

// Parses a JSON text (valid UTF-8; decode file bytes with decodeUtf8Lenient
// first). Positive integers come back as signed integers; an unsigned value
// above the int64 range becomes a real. Throws JsonParseError.
Json parseJson(std::string_view text);

// Two-space indented encoding plus one final "\n": what is saved, compared
// for changes and validated.
std::string canonicalText(const Json& value);

// Encoding with no whitespace: what content hashes are computed over. Reals
// are written in the shortest form that reads back as the same double, in
// ECMAScript's notation with ".0" added when it has no point or exponent
// (2.0, 0.5, 1e+21, 0.000001, 1e-7, -0.0); a real that is not finite is null.
std::string compactText(const Json& value);

// A whole number in the int64 range (a JSON integer; never a real).
bool isWholeNumber(const Json& value);
// The value of a whole number; only valid where isWholeNumber holds.
int64_t wholeNumber(const Json& value);
// The whole number a value holds: a JSON integer, or a real whose fractional
// part is zero and that lies in the int64 range. None otherwise.
std::optional<int64_t> integralValue(const Json& value);

// Structural equality: member order is ignored, numbers compare by value
// (1 equals 1.0), values of different kinds are never equal.
bool jsonEquals(const Json& a, const Json& b);

} // namespace kestrune
