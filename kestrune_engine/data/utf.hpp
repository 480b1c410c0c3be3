#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune {

// Decodes file bytes as UTF-8 without failing: each malformed sequence becomes
// U+FFFD and one leading byte-order mark is dropped. The result is valid UTF-8.
std::string decodeUtf8Lenient(std::string_view bytes);

// The same without dropping anything: each malformed sequence becomes
// U+FFFD, every other character (a byte-order mark included) stays.
std::string toValidUtf8(std::string_view bytes);

// UTF-8 to UTF-16 code units (malformed input becomes U+FFFD).
std::u16string toUtf16(std::string_view utf8);

// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string fromUtf16(std::u16string_view utf16);

// Length of a text in UTF-16 code units.
std::size_t utf16Length(std::string_view utf8);

// Compares two texts by their UTF-16 code units.
bool utf16Less(std::string_view a, std::string_view b);

} // namespace kestrune
