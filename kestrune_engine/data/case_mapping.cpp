/*
 * Changes letter case in UTF-8 text without decoding all of it: mapCase() walks the bytes and
 * hands ASCII and Latin-1 code points to the single-character functions. Both keep a character
 * within its range, so the text's byte length never changes.
 */
#include "kestrune_engine/data/case_mapping.hpp"

namespace kestrune {

char32_t toLowerChar(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

char32_t toUpperChar(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

namespace {

template <typename Map>
std::string mapCase(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(map(b)));
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // Two-byte sequences of U+0080..U+00FF: the Latin-1 range.
            const char32_t cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            // For the bytes C3 89, cp is 0xC9; lower-casing gives 0xE9, written back as C3 A9.
            const char32_t mapped = map(cp);
            out.push_back(static_cast<char>(0xC0 | (mapped >> 6)));
            out.push_back(static_cast<char>(0x80 | (mapped & 0x3F)));
            ++i;
        } else {
            // Longer sequences and malformed bytes pass through one byte at a time.
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace

std::string toLowerCase(std::string_view text) { return mapCase(text, toLowerChar); }
std::string toUpperCase(std::string_view text) { return mapCase(text, toUpperChar); }

} // namespace kestrune
