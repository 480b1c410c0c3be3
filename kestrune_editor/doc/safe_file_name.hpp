#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// A text made safe for a file name: every UTF-16 code unit other than an
// ASCII letter, digit, ".", "_" or "-" becomes "_"; the empty text gives "x".
std::string safeFileName(std::string_view text);

} // namespace kestrune
