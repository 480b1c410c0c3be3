#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/data/utf.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace kestrune {

namespace {

// Counts code points of valid UTF-8 up to a byte position.
std::size_t codePointOffset(std::string_view text, std::size_t bytes) {
    if (bytes > text.size()) bytes = text.size();
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Refuses texts nested deeper than the limit before the recursive parser and
// the readers see them. Brackets inside strings do not count.
void checkDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth) {
                throw JsonParseError("nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels",
                                     codePointOffset(text, i));
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] parse
// error at line 1, column 2: "; the user sees only what follows.
std::string cleanParserMessage(const std::string& what) {
    std::string message = what;
    const auto bracket = message.find("] ");
    if (!message.empty() && message[0] == '[' && bracket != std::string::npos) {
        message = message.substr(bracket + 2);
    }
    const auto colon = message.find(": ");
    if (message.rfind("parse error", 0) == 0 && colon != std::string::npos) {
        message = message.substr(colon + 2);
    }
    return message;
}

// A number too large for a finite real (1e4000) is valid JSON that the parser
// refuses; such numbers are read as the largest finite real of their sign.
std::string clampHugeNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out.push_back(c);
            if (c == '\\' && i + 1 < text.size()) {
                out.push_back(text[i + 1]);
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out.push_back(c);
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-')) {
                ++end;
            }
            const std::string token(text.substr(i, end - i));
            const double d = std::strtod(token.c_str(), nullptr);
            if (std::isinf(d)) {
                out += d < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
            } else {
                out += token;
            }
            i = end;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

void normaliseNumbers(Json& value) {
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) normaliseNumbers(child);
    } else if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            value = static_cast<double>(u);
        } else {
            value = static_cast<int64_t>(u);
        }
    }
}

// A real in the number-to-text form of ECMAScript (shortest round-trip
// digits, plain notation from 1e-6 up to below 1e21, exponent form outside),
// with ".0" appended to a form that has neither a point nor an exponent.
// Content hashes recorded in generator.json are computed over this form, so
// it must not depend on the JSON library's own choice of notation.
std::string realText(double d) {
    if (!std::isfinite(d)) return "null";
    if (d == 0) return std::signbit(d) ? "-0.0" : "0.0";
    std::string out = d < 0 ? "-" : "";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(d), std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (const char c : sci.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // position of the decimal point
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out.push_back('.');
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out += n - 1 >= 0 ? "e+" : "e-";
        out += std::to_string(n - 1 >= 0 ? n - 1 : 1 - n);
    }
    return out;
}

// Lone surrogate escapes ("\ud83d") are valid JSON but name no character.
// A string holds such a code unit as the three bytes its UTF-8 form would
// take (ED A0 80 to ED BF BF, which valid UTF-8 never contains), and the
// writers give it back as the same escape, so the text survives a read and
// a write unchanged.
bool isSurrogateAt(std::string_view text, std::size_t i) {
    if (i + 2 >= text.size()) return false;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    return static_cast<unsigned char>(text[i]) == 0xED && b1 >= 0xA0 && b1 <= 0xBF && b2 >= 0x80 && b2 <= 0xBF;
}

void writeString(std::string_view text, std::string& out) {
    static const char* const hex = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out.push_back(hex[u >> 4]);
                out.push_back(hex[u & 0xF]);
            } else if (isSurrogateAt(text, i)) {
                const unsigned unit = 0xD000u | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                      (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
                out += "\\u";
                for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(unit >> shift) & 0xF]);
                i += 2;
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

// Texts made in code may hold malformed UTF-8; files never do. Malformed
// sequences become U+FFFD, and nothing else changes: a byte-order mark at the
// start of a value is a character of the value like any other.
std::string validText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t segment = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isSurrogateAt(text, i)) continue;
        out += toValidUtf8(text.substr(segment, i - segment));
        out.append(text.substr(i, 3));
        i += 2;
        segment = i + 1;
    }
    out += toValidUtf8(text.substr(segment));
    return out;
}

void writeText(std::string_view text, std::string& out) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            writeString(validText(text), out);
            return;
        }
    }
    writeString(text, out);
}

void newline(int indent, int depth, std::string& out) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

// One writer for both encodings, so that saved files and content hashes
// write every value, reals included, the same way. A negative indent gives
// the compact form.
void writeValue(const Json& value, int indent, int depth, std::string& out) {
    switch (value.type()) {
    case Json::value_t::object: {
        if (value.empty()) {
            out += "{}";
            break;
        }
        out.push_back('{');
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out.push_back(',');
            first = false;
            if (indent >= 0) newline(indent, depth + 1, out);
            writeText(it.key(), out);
            out += indent >= 0 ? ": " : ":";
            writeValue(it.value(), indent, depth + 1, out);
        }
        if (indent >= 0) newline(indent, depth, out);
        out.push_back('}');
        break;
    }
    case Json::value_t::array: {
        if (value.empty()) {
            out += "[]";
            break;
        }
        out.push_back('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) out.push_back(',');
            first = false;
            if (indent >= 0) newline(indent, depth + 1, out);
            writeValue(element, indent, depth + 1, out);
        }
        if (indent >= 0) newline(indent, depth, out);
        out.push_back(']');
        break;
    }
    case Json::value_t::string:
        writeText(value.get_ref<const std::string&>(), out);
        break;
    case Json::value_t::number_float:
        out += realText(value.get<double>());
        break;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<int64_t>());
        break;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<uint64_t>());
        break;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    default:
        out += "null";
        break;
    }
}

// The parser refuses lone surrogate escapes, so before parsing each one is
// replaced by a marker character followed by a private-use character that
// carries the code unit, and after parsing the markers are turned into the
// code units' three-byte form. The marker itself (U+10FFFF, a noncharacter)
// is doubled wherever the text holds it, so no text can be mistaken for a
// marked one.
constexpr std::string_view kMarker = "\xF4\x8F\xBF\xBF";
constexpr char32_t kUnitBase = 0xF0000;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape at i, or -1 when there is none.
int escapedUnit(std::string_view text, std::size_t i) {
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return -1;
    int unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexDigit(text[k]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

std::string fourByteUtf8(char32_t cp) {
    std::string out;
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return out;
}

// A text with its lone surrogate escapes marked, and where the bytes moved:
// after `end` bytes of the marked text, the original had `delta` more.
struct MarkedText {
    struct Shift {
        std::size_t end;
        std::ptrdiff_t delta;
    };
    std::string text;
    std::vector<Shift> shifts;

    // The byte position in the original text of one in the marked text.
    std::size_t original(std::size_t at) const {
        std::ptrdiff_t delta = 0;
        for (const Shift& shift : shifts) {
            if (shift.end > at) break;
            delta = shift.delta;
        }
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + delta);
    }
};

// None when the text holds no lone surrogate escape (the common case: then
// nothing is copied).
std::optional<MarkedText> markLoneSurrogates(std::string_view text) {
    if (text.find("\\u") == std::string_view::npos) return std::nullopt;
    MarkedText marked;
    marked.text.reserve(text.size() + 16);
    bool lone = false;
    bool inString = false;
    std::ptrdiff_t delta = 0;
    const auto substitute = [&](std::size_t length, const std::string& replacement) {
        marked.text += replacement;
        delta += static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(replacement.size());
        marked.shifts.push_back({marked.text.size(), delta});
    };
    const std::string doubledMarker = std::string(kMarker) + std::string(kMarker);
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (!inString || (c != '\\' && !text.substr(i).starts_with(kMarker))) {
            if (c == '"') inString = !inString;
            marked.text.push_back(c);
            ++i;
            continue;
        }
        if (c != '\\') {
            substitute(kMarker.size(), doubledMarker);
            i += kMarker.size();
            continue;
        }
        const int unit = escapedUnit(text, i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            // Any other escape, or a broken one that the parser reports.
            const std::size_t length = unit < 0 ? std::min<std::size_t>(2, text.size() - i) : 6;
            marked.text.append(text.substr(i, length));
            i += length;
            continue;
        }
        if (unit <= 0xDBFF) {
            const int low = escapedUnit(text, i + 6);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                if (unit == 0xDBFF && low == 0xDFFF) {
                    substitute(12, doubledMarker); // the marker itself, escaped
                } else {
                    marked.text.append(text.substr(i, 12));
                }
                i += 12;
                continue;
            }
        }
        lone = true;
        substitute(6, std::string(kMarker) + fourByteUtf8(kUnitBase + static_cast<char32_t>(unit - 0xD800)));
        i += 6;
    }
    if (!lone) return std::nullopt;
    return marked;
}

void unmarkText(std::string& text) {
    if (text.find(kMarker) == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!std::string_view(text).substr(i).starts_with(kMarker) || i + 8 > text.size()) {
            out.push_back(text[i++]);
            continue;
        }
        const auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + 4 + k])); };
        const char32_t cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        if (cp == 0x10FFFF) {
            out += kMarker;
        } else {
            const char32_t unit = 0xD800 + (cp - kUnitBase);
            out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
        i += 8;
    }
    text = std::move(out);
}

void unmarkValue(Json& value) {
    if (value.is_string()) {
        unmarkText(value.get_ref<std::string&>());
    } else if (value.is_array()) {
        for (auto& element : value) unmarkValue(element);
    } else if (value.is_object()) {
        bool markedKey = false;
        for (auto it = value.begin(); it != value.end(); ++it) {
            unmarkValue(it.value());
            if (it.key().find(kMarker) != std::string::npos) markedKey = true;
        }
        if (!markedKey) return;
        Json rebuilt = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            std::string key = it.key();
            unmarkText(key);
            rebuilt[key] = std::move(it.value());
        }
        value = std::move(rebuilt);
    }
}

} // namespace

JsonParseError::JsonParseError(const std::string& message, std::size_t offset)
    : std::runtime_error(message), offset_(offset) {}

std::string JsonParseError::problem() const {
    return "invalid JSON: " + std::string(what()) + " (offset " + std::to_string(offset_) + ")";
}

Json parseJson(std::string_view text) {
    // The one byte-order mark a file may begin with is dropped when the file
    // is read; a second one is not JSON, though the parser would skip it.
    if (text.starts_with("\xEF\xBB\xBF")) throw JsonParseError("unexpected byte-order mark", 0);
    checkDepth(text);
    const std::optional<MarkedText> marked = markLoneSurrogates(text);
    const std::string_view source = marked ? std::string_view(marked->text) : text;
    Json value;
    try {
        value = Json::parse(source.begin(), source.end());
    } catch (const Json::parse_error& e) {
        std::size_t failedAt = e.byte > 0 ? e.byte - 1 : 0;
        if (marked) failedAt = marked->original(failedAt);
        throw JsonParseError(cleanParserMessage(e.what()), codePointOffset(text, failedAt));
    } catch (const Json::out_of_range&) {
        const std::string clamped = clampHugeNumbers(source);
        try {
            value = Json::parse(clamped);
        } catch (const Json::exception& e) {
            throw JsonParseError(cleanParserMessage(e.what()), 0);
        }
    }
    if (marked) unmarkValue(value);
    normaliseNumbers(value);
    return value;
}

std::string canonicalText(const Json& value) {
    std::string out;
    writeValue(value, 2, 0, out);
    out.push_back('\n');
    return out;
}

std::string compactText(const Json& value) {
    std::string out;
    writeValue(value, -1, 0, out);
    return out;
}

bool isWholeNumber(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    }
    return value.is_number_integer();
}

int64_t wholeNumber(const Json& value) {
    if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
    return value.get<int64_t>();
}

std::optional<int64_t> integralValue(const Json& value) {
    if (isWholeNumber(value)) return wholeNumber(value);
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // 2^63 is the first double above the int64 range.
    if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return static_cast<int64_t>(d);
}

bool jsonEquals(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !jsonEquals(it.value(), *other)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!jsonEquals(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_number() && b.is_number()) {
        if (isWholeNumber(a) && isWholeNumber(b)) return wholeNumber(a) == wholeNumber(b);
        if (a.is_number_float() || b.is_number_float()) {
            // A whole number equals a real of the same value; compare exactly
            // where the whole number cannot be represented as a double.
            const Json& real = a.is_number_float() ? a : b;
            const Json& other = a.is_number_float() ? b : a;
            if (other.is_number_float()) return real.get<double>() == other.get<double>();
            const auto whole = integralValue(real);
            if (!whole) return false;
            if (isWholeNumber(other)) return *whole == wholeNumber(other);
            return false;
        }
        return a == b;
    }
    return a == b;
}

} // namespace kestrune
