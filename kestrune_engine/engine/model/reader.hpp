#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// A paged text window: a sign, a book, a letter or a cut-scene's window.
// While any is open it takes every input.
struct Reader {
    // One entry per paragraph, placeholders already filled.
    std::vector<std::string> paragraphs;
    // A picture shown with the text.
    std::optional<std::string> image;
    // The first line shown.
    int64_t top = 0;
    // The wrapping width and the lines shown at once.
    int64_t columns = 36;
    int64_t rows = 14;
    // The wrapped lines, made on first use, and the width they were made for.
    std::optional<std::vector<std::string>> lineCache;
    int64_t cacheWidth = -1;
};

} // namespace kestrune
