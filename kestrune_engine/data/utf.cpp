/*
 * Converts between UTF-8 and UTF-16 and measures and compares UTF-8 text in UTF-16 units.
 * Everything that reads UTF-8 beyond plain ASCII goes through one decoder, so malformed bytes are
 * split up and replaced in the same way for conversion, repair and length. No input makes a
 * conversion fail; bad sequences turn into U+FFFD instead.
 */
#include "kestrune_engine/data/utf.hpp"

#include <cstdint>

namespace kestrune {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `i` and advances past it; a malformed sequence
// yields U+FFFD and advances by its maximal valid prefix (at least one byte).
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    // Limits for the first continuation byte only. The narrowed values below refuse longer
    // encodings than needed (E0, F0), the surrogates U+D800 to U+DFFF (ED) and values above
    // U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        // Reached by stray continuation bytes, by C0 and C1, which could only encode ASCII in two
        // bytes, and by F5 and above.
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 1; n < length; ++n, ++k) {
        if (k >= s.size()) {
            i = k;
            return kReplacement;
        }
        const unsigned char b = byte(k);
        const unsigned char low = n == 1 ? lo : 0x80;
        const unsigned char high = n == 1 ? hi : 0xBF;
        if (b < low || b > high) {
            // The offending byte is not consumed, so it is read again as a possible start: E2 41
            // gives U+FFFD and then "A".
            i = k;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = k;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // For U+20AC the three bytes are E2, 82 and AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isAscii(std::string_view s) {
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

} // namespace

std::string decodeUtf8Lenient(std::string_view bytes) {
    // Removes one byte order mark, and only at the very start.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return toValidUtf8(bytes);
}

std::string toValidUtf8(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t start = i;
        const char32_t cp = nextCodePoint(bytes, i);
        if (cp == kReplacement && !(i - start == 3 && bytes.substr(start, 3) == "\xEF\xBF\xBD")) {
            appendUtf8(out, kReplacement);
        } else {
            // Valid sequences are copied byte for byte. A single bad byte grows to the three bytes
            // of U+FFFD, so the result can be longer than the input.
            out.append(bytes.substr(start, i - start));
        }
    }
    return out;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // The byte count is an upper bound, as no sequence gives more units than it has bytes.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = nextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form, so it is replaced.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// Gives the size toUtf16 would return, without building the string.
std::size_t utf16Length(std::string_view utf8) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        count += nextCodePoint(utf8, i) >= 0x10000 ? 2 : 1;
    }
    return count;
}

// UTF-16 order differs from byte order above U+FFFF: U+10000 starts with the unit D800 and so
// sorts before U+FF01, although its UTF-8 bytes sort after. For two ASCII texts both orders agree,
// so the conversion is skipped.
bool utf16Less(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b)) return a < b;
    return toUtf16(a) < toUtf16(b);
}

} // namespace kestrune
