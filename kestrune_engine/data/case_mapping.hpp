#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// Letter case of ASCII and Latin-1 letters (what the 8x8 fonts can draw);
// every other character is left as it is.
std::string toLowerCase(std::string_view text);
std::string toUpperCase(std::string_view text);

// Same for one code point.
char32_t toLowerChar(char32_t c);
char32_t toUpperChar(char32_t c);

} // namespace kestrune
