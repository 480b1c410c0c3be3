#pragma once

#include <string>
#include <string_view>

namespace kestrune {

// White space as the trimming of typed and module texts counts it, beyond
// ASCII too (a no-break or ideographic space is trimmed like a plain one).
bool isTrimmedSpace(char16_t c);

// The text without white space at either end.
std::string trimText(std::string_view text);
// The text without white space at its end.
std::string trimEnd(std::string_view text);

} // namespace kestrune
