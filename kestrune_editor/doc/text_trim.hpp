#pragma once

#include <string_view>

namespace kestrune {

// A dialog field's text without the blanks (spaces, tabs, line breaks)
// around it.
inline std::string_view trimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

} // namespace kestrune
