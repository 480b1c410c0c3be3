#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kestrune_engine/data/json.hpp"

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

    // The paragraphs of a "text" value: a list gives one paragraph per entry
    // (texts as they are, anything else in its text form); a text is split
    // at blank lines, each piece trimmed and empty pieces dropped; any other
    // value gives none.
    static std::vector<std::string> paragraphsOf(const Json& text);

    // The wrapped lines: a picture with text first leaves an empty line,
    // paragraphs are separated by an empty line.
    const std::vector<std::string>& lines();
    // 1 when a picture shows above text, else 0.
    int64_t textStart() const { return image && !paragraphs.empty() ? 1 : 0; }
    bool hasMore() { return top < maxTop(); }

    // Turns a page forward, keeping the last line of the page at the top;
    // false, without moving, on the last page.
    bool nextPage();
    void previousPage() { scroll(-(rows - 1)); }
    // Moves the top by the lines, within the text.
    void scroll(int64_t lines);

private:
    int64_t maxTop();
};

} // namespace kestrune
