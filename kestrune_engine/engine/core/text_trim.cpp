/*
 * Trims white space in two passes: first ASCII bytes, then UTF-16 units, the second only when an
 * end that is to be trimmed is not ASCII after the first.
 */
#include "kestrune_engine/engine/core/text_trim.hpp"

#include "kestrune_engine/data/utf.hpp"

namespace kestrune {

namespace {

bool asciiSpace(char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Without the cast, bytes from 0x80 up would be negative where char is signed and would pass as
// ASCII.
bool isAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

std::string trimmed(std::string_view text, bool front) {
    // Plain ASCII ends, the usual case, are trimmed without conversion.
    std::size_t first = 0;
    std::size_t last = text.size();
    while (front && first < last && asciiSpace(text[first])) ++first;
    while (last > first && asciiSpace(text[last - 1])) --last;
    text = text.substr(first, last - first);
    // The empty test must come first, as front() and back() need a character. For "a", a no-break
    // space and a plain space, the first pass drops the plain space, and the non-ASCII byte now at
    // the end leads to the conversion.
    if (text.empty() || ((!front || isAscii(text.front())) && isAscii(text.back()))) return std::string(text);
    const std::u16string units = toUtf16(text);
    std::size_t from = 0;
    std::size_t to = units.size();
    while (front && from < to && isTrimmedSpace(units[from])) ++from;
    while (to > from && isTrimmedSpace(units[to - 1])) --to;
    return fromUtf16(std::u16string_view(units).substr(from, to - from));
}

} // namespace

// All of it lies in the Basic Multilingual Plane: one code unit a character.
bool isTrimmedSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
           c == 0xFEFF;
}

std::string trimText(std::string_view text) {
    return trimmed(text, true);
}

std::string trimEnd(std::string_view text) {
    return trimmed(text, false);
}

} // namespace kestrune
